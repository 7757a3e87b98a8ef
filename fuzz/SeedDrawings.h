// The drawings of the fuzzers' seed corpus, made in g_document. Every string
// is code page 932, as the plug-in stores it, whatever charset the file is
// built with: the fuzz build's compiler has no other execution charset than
// UTF-8, so the names the plug-in gives by default are replaced with their
// code page 932 bytes.
#pragma once

#include <string>
#include <vector>

struct SeedDrawing {
    std::string name;  // the file name without ".gdt"
    // Makes the drawing in g_document (cleared first).
    void (*make)();
};

// Empty, one layer, every figure kind, long strings and several layers.
const std::vector<SeedDrawing>& SeedDrawings();
