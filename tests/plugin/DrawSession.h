// The real host with the real Draw.hpl, in this process: a fresh profile
// in a folder of its own, scripts run through the host's script runner, and
// the host's report and the plug-in's drawing read back as JSON.
#pragma once

#include "HostSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

class DrawSession {
public:
    explicit DrawSession(int hostVersion = 7840, const std::string& profileText = "");
    // The host started with options (its theme switches, its version); the
    // plug-in and the profile are the session's own.
    DrawSession(HostOptions options, const std::string& profileText);
    ~DrawSession();

    // HOST_EXIT_OK or the failure code of starting the host.
    int StartResult() const { return m_startResult; }
    // Runs script lines (without the quit that ends a script file); the
    // script runner's exit code.
    int Run(const std::string& script);
    nlohmann::json Report();
    // The drawing, through the script runner's dump verb.
    nlohmann::json Dump();

    HostSession& Host() { return m_session; }
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path PathIn(const std::string& name) const { return m_folder / name; }
    std::string Errors() const { return m_errors.str(); }

private:
    std::ostringstream m_errors;
    HostSession m_session;
    std::filesystem::path m_folder;
    int m_startResult;
};

// A new empty folder under the system's temporary folder.
std::filesystem::path NewTestFolder();
// Code page 932 text from UTF-8 source text.
std::string ToCp932(const std::string& utf8);
// Writes bytes to a file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// The bytes of a drawing file of one visible, empty layer (ASCII name).
std::string OneLayerFile(const std::string& name);
