// An entry point beyond the five the host needs: the host's script runner
// uses it, when a plug-in has it, for its `dump` verb.
#include "shell/DrawingDump.h"
#include "shell/Lifecycle.h"

#include <cstdio>

// Writes the drawing as UTF-8 JSON to the file at path (a path of the
// host's file system); 1 when written.
DRAW_EXPORT int DumpDrawing(const char* path) {
    std::string json = DumpDrawingJson();
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        return 0;
    }
    bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    written = std::fclose(file) == 0 && written;
    return written ? 1 : 0;
}
