// One conversion: a ".gdt" drawing out to a GIS file, or a GIS file into a
// drawing, by which of IN and OUT is the drawing.
#pragma once

struct ConvertOptions;
class Warnings;

// Throws ConvertError.
void Convert(const ConvertOptions& options, Warnings& warnings);
