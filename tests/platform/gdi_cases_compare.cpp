// The GDI comparison's cases drawn by the stand-in, compared pixel by pixel
// with the pictures the system's GDI drew of them (gdi_cases_windows.exe
// under Wine). The cases known to differ are listed in DIFFERENCES, one a
// line: the case's name, then why. Any other case that differs fails, and
// so does a listed one that no longer differs, so that the list stays true.
// With OURS, the stand-in's pictures are written there as well.
//   gdi_cases_compare WINDOWS_FOLDER DIFFERENCES [OURS]
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "gdi_cases.h"

namespace {

constexpr int kShownPixels = 4;

// The names the list gives, each with the rest of its line.
bool ReadDifferences(const std::string& path, std::map<std::string, std::string>* listed) {
    std::ifstream file(path);
    if (!file) {
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string name, why;
        words >> name;
        std::getline(words, why);
        (*listed)[name] = why;
    }
    return true;
}

std::string Hex(uint32_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(pixel));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::printf("usage: gdi_cases_compare WINDOWS_FOLDER DIFFERENCES [OURS]\n");
        return 2;
    }
    const std::string windowsFolder = argv[1];
    std::map<std::string, std::string> listed;
    if (!ReadDifferences(argv[2], &listed)) {
        std::printf("cannot read %s\n", argv[2]);
        return 2;
    }
    std::set<std::string> known;
    int failures = 0, same = 0, listedDiffering = 0;
    for (const gdicases::GdiCase& gdiCase : gdicases::Cases()) {
        known.insert(gdiCase.m_name);
        std::vector<uint32_t> ours = gdicases::Draw(gdiCase);
        if (argc == 4 && !gdicases::WritePpm(std::string(argv[3]) + "/" + gdiCase.m_name + ".ppm", ours)) {
            std::printf("cannot write %s/%s.ppm\n", argv[3], gdiCase.m_name.c_str());
            return 2;
        }
        std::vector<uint32_t> windows;
        if (!gdicases::ReadPpm(windowsFolder + "/" + gdiCase.m_name + ".ppm", &windows)) {
            std::printf("%s: no picture of Windows' in %s\n", gdiCase.m_name.c_str(), windowsFolder.c_str());
            ++failures;
            continue;
        }
        int differing = 0;
        std::string first;
        for (size_t i = 0; i < ours.size(); ++i) {
            if (ours[i] != windows[i] && ++differing <= kShownPixels) {
                first += " (" + std::to_string(i % gdicases::kCanvasSize) + "," +
                         std::to_string(i / gdicases::kCanvasSize) + ") ours " + Hex(ours[i]) + " windows " +
                         Hex(windows[i]);
            }
        }
        const bool isListed = listed.count(gdiCase.m_name) != 0;
        if (differing == 0) {
            ++same;
            if (isListed) {
                std::printf("%s: listed as differing but draws as Windows does now\n", gdiCase.m_name.c_str());
                ++failures;
            }
            continue;
        }
        if (isListed) {
            ++listedDiffering;
            std::printf("%s: %d pixels differ, as listed:%s\n", gdiCase.m_name.c_str(), differing,
                        listed[gdiCase.m_name].c_str());
            continue;
        }
        std::printf("%s: %d pixels differ, first:%s\n", gdiCase.m_name.c_str(), differing, first.c_str());
        ++failures;
    }
    for (const auto& entry : listed) {
        if (!known.count(entry.first)) {
            std::printf("%s: listed, but there is no such case\n", entry.first.c_str());
            ++failures;
        }
    }
    std::printf("%d cases draw as Windows does, %d differ as listed, %d failures\n", same, listedDiffering, failures);
    return failures == 0 ? 0 : 1;
}
