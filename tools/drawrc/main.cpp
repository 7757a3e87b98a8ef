// drawrc OUTPUT_FOLDER: writes the plug-in's resource table as the resource
// script of the Windows module, Draw.rc, with the bitmaps and cursors it
// names (.bmp, .cur) beside it, for windres.
#include "ResourceScript.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawrc OUTPUT_FOLDER\n");
        return 2;
    }
    std::string error;
    if (!WriteResourceScript(argv[1], &error)) {
        std::fprintf(stderr, "drawrc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
