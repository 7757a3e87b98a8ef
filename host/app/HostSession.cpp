/*
 * Runs one plug-in from start to end for the program and its scripts. Start creates the windows,
 * opens the module and its profile, then calls the plug-in's init and, if that accepts, load. From
 * then on m_loaded lets About through and makes Quit go by way of close and release, while m_ended
 * makes a finished Quit final. Problems go to the error stream or back to the caller as text, and
 * the exit code tells which kind of step failed.
 */
#include "HostSession.h"

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/system.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostServices.h"
#include "HostReport.h"
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>

#include "RasterBaseMap.h"
#endif
#include "ScriptDialogActions.h"
#include "ScriptRunner.h"

// The plug-in receives a pointer to this record, so both sides must agree on its layout; a packing
// or field change that alters the size stops the build here.
static_assert(sizeof(tagPLUGININFO) == 280, "the info record is 280 bytes");

#ifdef _WIN32
// The user's application data, as Windows programs keep their settings.
std::string DefaultProfilePath(const std::string& moduleName) {
    const char* data = std::getenv("APPDATA");
    std::string folder = data && *data ? data : ".";
    return folder + "\\Alveron\\" + moduleName + ".ini";
}
#else
std::string DefaultProfilePath(const std::string& moduleName) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // With HOME unset or empty, the account database gives the folder, and /tmp serves when
        // the user has no entry there.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config/alveron/" + moduleName + ".ini";
}
#endif

int HostSession::Start(const HostOptions& options) {
#ifndef _WIN32
    // A base map that cannot be shown ends the run before any window opens
    // or any plug-in loads.
    if (!options.baseMapPath.empty()) {
        std::string mapError;
        std::unique_ptr<RasterBaseMap> map = RasterBaseMap::Open(options.baseMapPath, &mapError);
        if (!map) {
            m_errors << "alveron: " << mapError << "\n";
            return HOST_EXIT_LOAD;
        }
        m_host.Map().SetBaseMap(std::move(map));
    }
    if (options.noUxTheme) vp::SetUxThemeAvailable(false);
    if (options.classicTheme) vp::SetVisualStyleActive(false);
#endif
    m_host.SetVersion(options.hostVersion);
    m_host.CreateWindows();
    if (options.showFrame) m_host.Frame().ShowFrame();
    // Installed before the plug-in is called, because init and load may already open dialogs. The
    // operator keeps a reference to this session.
    InstallDialogOperator(*this);

    std::string error;
    std::string path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
    if (!m_module.Open(path, &error)) {
        m_errors << "alveron: " << error << "\n";
        return HOST_EXIT_LOAD;
    }
    std::string profilePath =
        options.profilePath.empty() ? DefaultProfilePath(m_module.ModuleName()) : options.profilePath;
    // Opened before init, so the settings are in place at the plug-in's first call. The
    // FindProfile call below relies on this success, as it uses the pointer unchecked.
    if (!m_host.Profiles().OpenProfile(PLUGIN_ID, m_module.ModuleName(), profilePath, &error)) {
        m_errors << "alveron: " << error << "\n";
        return HOST_EXIT_LOAD;
    }
    for (const std::string& unread : m_host.Profiles().FindProfile(PLUGIN_ID)->UnreadLines()) {
        m_errors << "alveron: profile " << profilePath << ":" << unread << " (the line is kept, not read)\n";
    }

    m_info = tagPLUGININFO{};
    if (m_module.Entry().init(&m_info, PLUGIN_ID) == 0) {
        // Refused: the plug-in said why in its own message box; the host
        // goes on without it.
        m_refused = true;
    } else {
        // m_loaded is set after load returns, so an About call made from inside load still answers
        // false.
        m_module.Entry().load();
        m_loaded = true;
        m_host.Search().Announce();
    }
    // Messages queued during the start are handled first, so a dialog they open still counts in
    // the failure check. On HOST_EXIT_MODAL the plug-in stays loaded, and Quit still closes it.
    vp::PumpMessages();
    vp::ModalDriver& driver = vp::GetModalDriver();
    if (driver.HasFailure()) {
        m_errors << "alveron: while starting the plug-in: " << driver.Failure() << "\n";
        return HOST_EXIT_MODAL;
    }
    return HOST_EXIT_OK;
}

bool HostSession::Quit() {
    if (m_ended) return true;
    // A refused or never opened plug-in gets no close or release call, and m_closed stays empty.
    if (!m_loaded) {
        m_ended = true;
        return true;
    }
    int closed = m_module.Entry().close();
    // The answer is kept even when it is 0. In that case nothing is torn down, the plug-in keeps
    // running and Quit can be called again.
    m_closed = closed;
    if (closed == 0) return false;
    // The 3D view's hooks hear it close while the plug-in is still there.
    m_host.View3d().Close();
    m_module.Entry().release();
    m_loaded = false;
    m_ended = true;
    return true;
}

bool HostSession::About() {
    if (!m_loaded) return false;
    m_module.Entry().about();
    return true;
}

bool HostSession::RunMenu(int positionCode, int index, std::string* error) {
    std::vector<const MenuItem*> items = m_host.Registry().MenuItems(positionCode);
    // The test for index < 1 comes first because a negative value cast to size_t would turn huge.
    // With 3 items, index 3 reads items[2], while 0 and 4 are refused.
    if (index < 1 || static_cast<size_t>(index) > items.size()) {
        *error = "no menu item " + std::to_string(index) + " under position code " + std::to_string(positionCode) +
                 " (" + std::to_string(items.size()) + " registered)";
        return false;
    }
    const MenuItem& item = *items[static_cast<size_t>(index - 1)];
    if (!m_host.Registry().MenuEnabled(item)) {
        *error = "menu item " + std::to_string(index) + " under position code " + std::to_string(positionCode) +
                 " is disabled";
        return false;
    }
    m_host.Registry().RunMenu(item);
    return true;
}

void HostSession::Search(const std::string& text) {
    std::string error;
    if (!m_host.Search().Run(text, &error)) m_errors << "alveron: search: " << error << "\n";
}

std::string HostSession::Report() const { return BuildHostReport(*this); }

bool HostSession::WriteReport(const std::string& path, std::string* error) const {
    std::string text = Report();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may fail to reach the disk only at the flush, so the file is closed before the
    // stream state is tested.
    out.close();
    if (!out) {
        *error = "cannot write report " + path;
        return false;
    }
    return true;
}

int HostSession::RunScript(const std::string& text, const std::string& fileName, bool quitAtEnd) {
    ScriptRunner runner(*this, fileName, quitAtEnd);
    return runner.Run(text);
}

int HostSession::RunScriptFile(const std::string& path) {
    std::error_code failed;
    std::ifstream in;
    // The error_code form reports failure without throwing. Folders are ruled out here because
    // opening one as a stream can succeed on some systems. An empty file passes and runs as an
    // empty script.
    if (std::filesystem::is_regular_file(path, failed)) in.open(path, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        m_errors << "alveron: cannot read script " << path << "\n";
        return HOST_EXIT_USAGE;
    }
    return RunScript(text, path);
}
