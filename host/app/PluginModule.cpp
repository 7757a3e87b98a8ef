/*
 * Loads a plug-in file into the process and resolves its functions by name. Open checks the path,
 * maps the module and fills the entry table; the table is complete after success and holds no
 * pointers after a failed lookup. DefaultPluginPath supplies the path when the user gave none.
 */
#include "PluginModule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Adds the name to the list instead of stopping, so one message can name all that is missing, such
// as "Load, About".
template <typename Function>
bool Bind(void* handle, const char* name, Function* out, std::string* missing) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        *missing += (missing->empty() ? "" : ", ") + std::string(name);
        return false;
    }
    *out = reinterpret_cast<Function>(symbol);
    return true;
}

}  // namespace

bool PluginModule::Open(const std::string& path, std::string* error) {
    // Stored before any check, so Path() names the file even when loading fails.
    m_path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *error = "cannot load plug-in " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = "cannot load plug-in " + path + ": not a regular file";
        return false;
    }
    // dlopen searches the library path for a bare name; a plug-in is a file.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded afterwards.
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        *error = "cannot load plug-in " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    std::string missing;
    bool ok = Bind(m_handle, "Init", &m_entry.init, &missing);
    // Bind stands left of && so that it runs even when an earlier name was missing.
    ok = Bind(m_handle, "Load", &m_entry.load, &missing) && ok;
    ok = Bind(m_handle, "Close", &m_entry.close, &missing) && ok;
    ok = Bind(m_handle, "Release", &m_entry.release, &missing) && ok;
    ok = Bind(m_handle, "About", &m_entry.about, &missing) && ok;
    if (!ok) {
        *error = path + " is not an Alveron plug-in: missing entry point " + missing;
        dlclose(m_handle);
        m_handle = nullptr;
        // After dlclose the addresses already found are no longer valid, so the table is emptied.
        m_entry = PluginEntryPoints{};
        return false;
    }
    m_entry.dumpDrawing = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "DumpDrawing"));
    return true;
}

std::string PluginModule::ModuleName() const { return std::filesystem::path(m_path).stem().string(); }

// If the link cannot be read, the bare name is returned, which Open looks for in the current
// directory.
std::string DefaultPluginPath() {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return "Draw.hpl";
    return (self.parent_path() / "Draw.hpl").string();
}
