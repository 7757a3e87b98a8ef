// Writes a seed corpus of real drawing files, made by the writer: empty,
// one layer, every figure kind, long strings, several layers (SeedDrawings).
#include "fuzz/SeedDrawings.h"
#include "model/DrawingFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    for (const SeedDrawing& seed : SeedDrawings()) {
        seed.make();
        std::string path = folder + "/" + seed.name + ".gdt";
        if (!WriteDrawing(path.c_str())) {
            std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
