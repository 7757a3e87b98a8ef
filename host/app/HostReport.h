// The host's state as a UTF-8 JSON report, for scripts and tests.
#pragma once

#include <string>

class HostSession;

std::string BuildHostReport(const HostSession& session);
