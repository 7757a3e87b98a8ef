// The program's course, the same on every platform: the command line read,
// then a script run headless or the interactive front end of the platform.
#pragma once

#include <string>
#include <vector>

#include "HostOptions.h"

// The front end a person uses: runs the session until the person quits and
// answers the exit code.
using InteractiveFrontEnd = int (*)(const HostOptions& options);

int RunAlveron(const std::vector<std::string>& args, InteractiveFrontEnd runInteractive);
