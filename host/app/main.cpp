// alveron: the simulated Alveron host. With --script it runs a script
// headless; without, it opens its desktop window when a display is there.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "AlveronMain.h"
#include "DesktopFrontEnd.h"
#include "HostServices.h"
#include "HostSession.h"

namespace {

// The desktop window, the plug-in in it, until the person quits.
int RunInteractive(const HostOptions& options) {
    HostSession session(g_host);
    DesktopFrontEnd frontEnd(session);
    std::string error;
    if (!frontEnd.Open(&error, options.scale)) {
        std::cerr << error << "\n";
        return DESKTOP_EXIT_NO_DISPLAY;
    }
    int started = frontEnd.StartSession(options);
    if (started != HOST_EXIT_OK) return started;
    return frontEnd.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit then fails with an error that the
    // plug-in reports, instead of killing the host with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    return RunAlveron(std::vector<std::string>(argv + 1, argv + argc), RunInteractive);
}
