// The script's 3D view verb: open and close the view, turn, tilt and zoom
// it, and write its window's pixels.
#include <vplatform/input.h>
#include <vplatform/screen.h>

#include "HostServices.h"
#include "ScriptArgs.h"
#include "ScriptRunner.h"

namespace {

constexpr char USAGE[] =
    "view3d open | view3d close | view3d turn DEG | view3d tilt DEG | view3d zoom FACTOR | view3d screenshot PATH";

}  // namespace

// The first argument picks the branch, and each branch checks its arguments before it touches the
// view. With no arguments sub is empty, matches no branch and ends at the missing argument error.
bool ScriptRunner::VerbView3d(const ScriptCommand& command, std::string* error) {
    HostView3d& view = m_host.View3d();
    const std::string sub = command.args.empty() ? "" : command.args[0];
    if (sub == "open" || sub == "close") {
        if (command.args.size() != 1) {
            *error = std::string("view3d ") + sub + " takes no argument; usage: " + USAGE;
            return false;
        }
        if (sub == "open" && !view.Open()) {
            *error = "the 3D view's window could not be made";
            return false;
        }
        if (sub == "close" && !view.Close()) {
            *error = "no 3D view is open";
            return false;
        }
        return true;
    }
    if (sub == "screenshot") {
        // The path is the rest of the line.
        std::string path;
        // A path split over several arguments is joined again with single spaces: "my" and
        // "shot.png" give "my shot.png".
        for (size_t i = 1; i < command.args.size(); ++i) path += (i > 1 ? " " : "") + command.args[i];
        if (path.empty()) {
            *error = std::string("missing path; usage: ") + USAGE;
            return false;
        }
        if (!view.IsOpen() || !view.Window()) {
            *error = "no 3D view is open";
            return false;
        }
        // Messages still queued, repaints among them, are handled before the window's pixels are
        // written.
        vp::PumpMessages();
        return vp::WriteScreenshotPng(path, view.Window(), error);
    }
    if (sub == "turn" || sub == "tilt" || sub == "zoom") {
        double value = 0;
        // The count is tested first, so args[1] exists when it is parsed. Turn and tilt take
        // negative numbers and 0; zoom is a factor, so 0 and -2 are refused.
        if (command.args.size() != 2 || !ParseNumber(command.args[1], &value) || (sub == "zoom" && value <= 0)) {
            *error = std::string(sub == "zoom" ? "FACTOR must be a number above 0" : "DEG must be a number") +
                     "; usage: " + USAGE;
            return false;
        }
        // Checked after the number, so a malformed line gets the usage error whether or not a view
        // is open.
        if (!view.IsOpen()) {
            *error = "no 3D view is open";
            return false;
        }
        if (sub == "turn") view.Turn(value);
        if (sub == "tilt") view.Tilt(value);
        if (sub == "zoom") view.Zoom(value);
        return true;
    }
    *error = (sub.empty() ? std::string("missing argument") : "unknown argument '" + sub + "'") + "; usage: " + USAGE;
    return false;
}
