// velmora_soak [--events N] [--seed S] [--script PATH]
//
// Plays N random events of a person (default 10,000) from seed S (default
// 1) through the host with Draw.hpl in this process, checking the drawing
// after each and, at the end, that saving and opening it again gives the
// same drawing. Prints the events, the time they took and the finding; a
// failure also writes the events as a script (to soak-failure.txt in the
// current folder, or to PATH whatever the result) that alveron replays:
//     mkdir /tmp/replay && cd /tmp/replay && alveron --profile p.ini --script PATH
// (the file names in its answers are relative to the folder it runs in).
#include "SoakRun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// A script longer than this is printed only in its last lines.
constexpr size_t SOAK_PRINTED_LINES = 300;
constexpr size_t SOAK_PRINTED_TAIL = 60;

int Usage() {
    std::cerr << "usage: velmora_soak [--events N] [--seed S] [--script PATH]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long events = 10000;
    unsigned long long seed = 1;
    std::string scriptPath = (std::filesystem::current_path() / "soak-failure.txt").string();
    bool keepScript = false;  // --script: the events are written whatever the result
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        try {
            if (option == "--events") {
                events = std::stol(value);
            } else if (option == "--seed") {
                seed = std::stoull(value);
            } else if (option == "--script") {
                scriptPath = std::filesystem::absolute(value).string();
                keepScript = true;
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            return Usage();
        }
    }
    auto start = std::chrono::steady_clock::now();
    SoakResult result;
    std::string folder;
    {
        SoakRun run(seed, DefaultPluginPath(argv[0]));
        folder = run.Folder().string();
        result = run.Run(events);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: seed %llu, %ld events (%ld questions answered) in %.1f s (%.0f events/s); at the end %d layers, "
                "%d figures; %s\n",
                seed, result.events, result.answers, seconds, result.events / seconds, result.layers, result.figures,
                result.finding.empty() ? "no finding" : "FAILED");
    if (result.finding.empty() && !keepScript) return 0;

    std::ofstream script(scriptPath);
    script << "# velmora_soak --seed " << seed << " --events " << events << ": " << result.events << " events\n";
    for (const std::string& line : result.script) script << line << "\n";
    script << "dump soak-dump.json\n";
    // The end of the script quits: the plug-in asks about unsaved changes.
    if (result.modified) script << "answer no\n";
    script.close();
    if (result.finding.empty()) return 0;
    std::printf("finding after event %ld: %s\n", result.events, result.finding.c_str());
    std::printf("the events as a script: %s (scratch folder kept: %s)\n", scriptPath.c_str(), folder.c_str());
    // The whole script when it is short, else its last events.
    size_t first = result.script.size() <= SOAK_PRINTED_LINES ? 0 : result.script.size() - SOAK_PRINTED_TAIL;
    std::printf("----%s\n", first ? " (its last lines)" : "");
    for (size_t i = first; i < result.script.size(); ++i) std::printf("%s\n", result.script[i].c_str());
    return 1;
}
