/*
 * Turns the command line into an exit code: bad options print the reason and the usage, an empty
 * script path hands over to the front end, and otherwise a session must start before its script
 * runs.
 */
#include "AlveronMain.h"

#include <iostream>

#include "HostServices.h"
#include "HostSession.h"

int RunAlveron(const std::vector<std::string>& args, InteractiveFrontEnd runInteractive) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(args, &options, &error)) {
        std::cerr << "alveron: " << error << "\n" << HOST_USAGE;
        return HOST_EXIT_USAGE;
    }
    if (options.scriptPath.empty()) return runInteractive(options);
    HostSession session(g_host);
    int started = session.Start(options);
    if (started != HOST_EXIT_OK) return started;
    return session.RunScriptFile(options.scriptPath);
}
