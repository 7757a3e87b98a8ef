// A ".gdt" drawing out to a GIS format: every layer (or the one named), every
// figure in use with its geometry in WGS 84, its stored values as fields and
// its look as a style string.
#pragma once

struct ConvertOptions;
class Warnings;

// Throws ConvertError; nothing is left at the output then.
void ExportDrawing(const ConvertOptions& options, Warnings& warnings);
