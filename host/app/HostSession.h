// One run of the host: loads the plug-in, starts it, serves its commands
// (menus, About, search, report) and quits it. The alveron program and the
// tests drive the host through this class.
#pragma once

#include <PluginIf.h>

#include <iostream>
#include <optional>
#include <string>

#include "HostOptions.h"
#include "PluginModule.h"

class HostServices;

enum HostExitCode {
    HOST_EXIT_OK = 0,
    HOST_EXIT_LOAD = 1,    // plug-in or profile could not be loaded
    HOST_EXIT_USAGE = 2,   // bad command line or script line
    HOST_EXIT_MODAL = 3,   // a question nobody answered, or answers left over
};

class HostSession {
public:
    static constexpr UINT PLUGIN_ID = 1;

    // The session runs the plug-in in host, the services its HPI_ calls reach.
    explicit HostSession(HostServices& host, std::ostream& errors = std::cerr) : m_host(host), m_errors(errors) {}

    // Creates the windows, loads the plug-in and its profile and starts it.
    // HOST_EXIT_OK, or the exit code after one message on the error stream.
    int Start(const HostOptions& options);

    // Runs script text (fileName names it in messages); the exit code. A
    // script ends with a quit unless it is one of several pieces that a
    // caller runs in turn (quitAtEnd false).
    int RunScript(const std::string& text, const std::string& fileName, bool quitAtEnd = true);
    int RunScriptFile(const std::string& path);

    // Close; when it answers non-zero, Release and the host ends. True when
    // the host ended.
    bool Quit();
    bool Ended() const { return m_ended; }
    std::optional<int> Closed() const { return m_closed; }

    // The host's About command; false when no plug-in is running.
    bool About();
    // Runs the index-th (1-based) item under the position code; false with
    // a reason when there is no such item or it is disabled.
    bool RunMenu(int positionCode, int index, std::string* error);
    // The host's search command, text in code page 932. A hook answer that
    // had to be thrown away is reported on the error stream.
    void Search(const std::string& text);

    std::string Report() const;
    bool WriteReport(const std::string& path, std::string* error) const;

    const tagPLUGININFO& Info() const { return m_info; }
    bool PluginLoaded() const { return m_loaded; }
    bool PluginRefused() const { return m_refused; }
    const PluginModule& Module() const { return m_module; }
    std::ostream& Errors() { return m_errors; }
    HostServices& Host() { return m_host; }
    const HostServices& Host() const { return m_host; }

private:
    HostServices& m_host;
    std::ostream& m_errors;
    PluginModule m_module;
    tagPLUGININFO m_info{};
    bool m_loaded = false;   // Init accepted and Load was called
    bool m_refused = false;  // Init answered 0
    bool m_ended = false;
    std::optional<int> m_closed;
};

// $HOME/.config/alveron/<moduleName>.ini
std::string DefaultProfilePath(const std::string& moduleName);
