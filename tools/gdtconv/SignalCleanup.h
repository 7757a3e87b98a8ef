// A folder that goes away if the program is stopped by a signal (Ctrl-C,
// SIGTERM, SIGHUP) while it is there: the staging folder of a conversion,
// which could otherwise be left behind with everything written so far. The
// handler removes it with calls that are safe in a signal handler, then the
// signal takes its default course, so the exit status is the signal's.
#pragma once

#include <string>

// From now on a signal removes folder (a path to a folder, with whatever it
// holds). One folder at a time: a second call takes the place of the first.
void RemoveOnSignal(const std::string& folder);
// A signal no longer removes it (the folder is gone or no longer ours).
void ForgetOnSignal();
