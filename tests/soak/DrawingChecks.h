// What must hold of a drawing at every moment, read from the script
// runner's dump: the checks the soak makes after every event, and the part
// of the drawing a file keeps (to compare a saved drawing with its reopening).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Empty when the dumped drawing is well formed, else what is wrong with it:
// a coordinate that is not a finite number, a figure in use whose index is
// not its position, a selection flag that is not 0 or 1, a current layer out
// of range, an undo position beyond its snapshots.
std::string DrawingFault(const nlohmann::json& dump);

// The layers, figures and points in use with the fields a drawing file
// stores, in file order.
nlohmann::json StoredDrawing(const nlohmann::json& dump);
