// alveron: the simulated Alveron host. For now it runs headless scripts
// only; the interactive window comes later.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostSession.h"

int main(int argc, char** argv) {
    // A write past the file size limit then fails with an error that the
    // plug-in reports, instead of killing the host with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(args, &options, &error)) {
        std::cerr << "alveron: " << error << "\n" << HOST_USAGE;
        return HOST_EXIT_USAGE;
    }
    if (options.scriptPath.empty()) {
        std::cerr << "alveron: the interactive front end is not available yet; run a script with --script FILE\n"
                  << HOST_USAGE;
        return HOST_EXIT_USAGE;
    }
    HostSession session;
    int started = session.Start(options);
    if (started != HOST_EXIT_OK) return started;
    return session.RunScriptFile(options.scriptPath);
}
