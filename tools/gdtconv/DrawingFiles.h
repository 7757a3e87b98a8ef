// The ".gdt" side of a conversion: the plug-in's own reader and writer on
// the one drawing (g_document), with the questions they would put to a
// person in a message box turned into errors.
#pragma once

#include <string>

// Reads the drawing at path into g_document. Throws ConvertError naming the
// file when it is missing, refused, not a drawing or damaged (nothing of a
// damaged file is kept).
void ReadDrawingFile(const std::string& path);

// Writes g_document to path: written beside it and renamed over it only
// when complete. Throws ConvertError naming the file on failure.
void WriteDrawingFile(const std::string& path);
