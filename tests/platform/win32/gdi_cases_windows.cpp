// The GDI comparison's cases drawn by the system's GDI (run under Wine):
// one PPM picture a case, named after it, into the folder given, for the
// Linux build's gdi_cases_compare to set beside the stand-in's.
#include "../gdi_cases.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: gdi_cases_windows FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (const gdicases::GdiCase& gdiCase : gdicases::Cases()) {
        const std::string path = folder + "/" + gdiCase.m_name + ".ppm";
        if (!gdicases::WritePpm(path, gdicases::Draw(gdiCase))) {
            std::printf("cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d cases written\n", written);
    return 0;
}
