// The host's composition root: the one object that owns the host's
// services and hands each the others it needs. The process has one
// (g_host); only what the system calls without a context of its own reaches
// it through that name: the HPI_ functions and the host's window procedures.
// Everything else is given the services it needs.
#pragma once

#include "HostFrame.h"
#include "HostWindows.h"
#include "MapSession.h"
#include "PluginRegistry.h"
#include "ProfileStore.h"
#include "Search.h"
#include "SearchBox.h"
#include "View3dWindow.h"

class HostServices {
public:
    static constexpr int DEFAULT_VERSION = 7840;

    HostServices() = default;
    // The services hold references into this object.
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    void SetVersion(int version) { m_version = version; }
    int Version() const { return m_version; }
    // Creates the main window and its parts once.
    void CreateWindows();
    const HostWindows& Windows() const { return m_windows; }
    // The main window went: no call may reach its parts after.
    void ForgetWindows() { m_windows = HostWindows{}; }

    PluginRegistry& Registry() { return m_registry; }
    const PluginRegistry& Registry() const { return m_registry; }
    ProfileStore& Profiles() { return m_profiles; }
    const ProfileStore& Profiles() const { return m_profiles; }
    MapSession& Map() { return m_map; }
    const MapSession& Map() const { return m_map; }
    HostView3d& View3d() { return m_view3d; }
    const HostView3d& View3d() const { return m_view3d; }
    HostFrame& Frame() { return m_frame; }
    const HostFrame& Frame() const { return m_frame; }
    SearchRegistry& Search() { return m_search; }
    const SearchRegistry& Search() const { return m_search; }
    HostSearchBox& SearchBox() { return m_searchBox; }
    const HostSearchBox& SearchBox() const { return m_searchBox; }

private:
    int m_version = DEFAULT_VERSION;
    HostWindows m_windows;
    // In the order each needs the ones before it.
    PluginRegistry m_registry{m_windows};
    ProfileStore m_profiles;
    MapSession m_map{m_windows, m_registry};
    HostView3d m_view3d{m_windows, m_registry, m_map};
    HostFrame m_frame{m_windows, m_registry, m_map, m_view3d};
    SearchRegistry m_search{m_registry};
    HostSearchBox m_searchBox{m_windows, m_search, m_map};
};

extern HostServices g_host;
