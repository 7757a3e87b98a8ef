// The Windows host's entry: alveron.exe hands its command line to
// PluginIf.dll, which holds the whole host, so that the plug-in's imports
// and the host's own code reach the one host object of the process.
#include <windows.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>

#include <string>
#include <vector>

#include "AlveronMain.h"
#include "HostServices.h"
#include "HostSession.h"

namespace {

// How long the loop sleeps at most between looks at the session: a quit the
// frame asked for is taken within this time.
constexpr DWORD TURN_WAIT_MS = 50;

// The host's windows on the desktop, the person answering every question in
// the system's own windows, until the person quits (the plug-in may ask to
// save first and refuse).
int RunDesktop(const HostOptions& options) {
    vp::GetModalDriver().SetInteractive(true);
    HostOptions shown = options;
    shown.showFrame = true;
    HostSession session(g_host);
    int started = session.Start(shown);
    if (started != HOST_EXIT_OK) return started;
    while (!session.Ended()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, TURN_WAIT_MS, QS_ALLINPUT);
        vp::PumpMessages();
        bool quit = session.Host().Frame().TakeQuitRequest();
        int code = 0;
        if (vp::QuitPosted(&code)) {
            MSG msg;
            PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            quit = true;
        }
        if (quit) session.Quit();
    }
    return HOST_EXIT_OK;
}

}  // namespace

// Arguments in the system's code page, as the C runtime hands them to main.
extern "C" __declspec(dllexport) int AlveronMain(int argc, char** argv) {
    return RunAlveron(std::vector<std::string>(argv + 1, argv + argc), RunDesktop);
}
