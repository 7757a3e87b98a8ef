// Vector data from a GIS format into a ".gdt" drawing.
//
// Points become text areas, lines lines, polygons areas (their outer rings;
// holes are dropped with a warning), multi-geometries a figure per member.
// The fields that an export writes restore each figure as it was: its kind,
// every attribute, its layer and place in the layer, and where the geometry
// still agrees with them (nobody moved the figure) the stored positions
// exactly. A feature that lacks them takes the plug-in's defaults, its name
// from a "name" field and its look from an OGR style string.
#pragma once

struct ConvertOptions;
class Warnings;

// Throws ConvertError; the output file is untouched then.
void ImportDrawing(const ConvertOptions& options, Warnings& warnings);
