// A plug-in module loaded by the system (dlopen, or LoadLibraryA on
// Windows: host/win32/PluginModule.cpp), and its five entry points.
#pragma once

#include <PluginIf.h>

#include <string>

struct PluginEntryPoints {
    int(WINAPI* init)(tagPLUGININFO* info, unsigned id) = nullptr;
    int (*load)() = nullptr;
    int (*close)() = nullptr;
    void (*release)() = nullptr;
    int (*about)() = nullptr;
    // Optional, beyond the five: writes the plug-in's drawing as JSON to a
    // path (the script runner's `dump`). Null when the module has none. A
    // Windows module exports it by ordinal alone.
    int (*dumpDrawing)(const char* path) = nullptr;
};

class PluginModule {
public:
    PluginModule() = default;
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    // The module stays mapped for the life of the process: its code may be
    // called back until the very end, and its statics outlive the session.

    // False with a message naming the file (and any missing entry point).
    bool Open(const std::string& path, std::string* error);
    const PluginEntryPoints& Entry() const { return m_entry; }
    const std::string& Path() const { return m_path; }
    // The file name without its extension: "Draw" for Draw.hpl.
    std::string ModuleName() const;

private:
    std::string m_path;
    void* m_handle = nullptr;
    PluginEntryPoints m_entry;
};

// Draw.hpl in the folder of the running executable.
std::string DefaultPluginPath();
