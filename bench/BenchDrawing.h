// What several benchmarks share: a folder for their files and a drawing of
// mixed figures.
#pragma once

#include <filesystem>

// /dev/shm when there is one, so that the disk's own speed stays out of the
// figures; one folder a process.
std::filesystem::path BenchFolder();

// g_document becomes one layer of mixed figures as a user makes them:
// rectangles, ellipses, text areas with a few words, lines, areas and text
// lines of a handful of vertices each, around Japan.
void BuildMixedDrawing(int figures);
