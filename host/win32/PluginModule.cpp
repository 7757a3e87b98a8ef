// The plug-in module loaded by the system's loader; its imports of
// PluginIf.dll bind to the host's DLL already in the process.
#include "PluginModule.h"

#include <windows.h>

#include "SystemError.h"

namespace {

// The script runner's dump, which a Windows module exports without a name.
constexpr WORD DUMP_DRAWING_ORDINAL = 16;

// Stores the export called name in *out with the caller's function type. When the module lacks it,
// *out stays as it was and the name joins the list in *missing, so two failures read "Load,
// About".
template <typename Function>
bool Bind(HMODULE module, const char* name, Function* out, std::string* missing) {
    FARPROC symbol = GetProcAddress(module, name);
    if (!symbol) {
        *missing += (missing->empty() ? "" : ", ") + std::string(name);
        return false;
    }
    *out = reinterpret_cast<Function>(reinterpret_cast<void*>(symbol));
    return true;
}


}  // namespace

bool PluginModule::Open(const std::string& path, std::string* error) {
    m_path = path;
    // The path is examined before loading so that an absent file and a folder each get their own
    // message.
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        *error = "cannot load plug-in " + path + ": " + SystemErrorText(GetLastError());
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *error = "cannot load plug-in " + path + ": not a regular file";
        return false;
    }
    // A bare name would be searched for along the DLL path; a plug-in is a file.
    std::string file = path.find_first_of("\\/:") == std::string::npos ? ".\\" + path : path;
    // "Draw.hpl" is loaded as ".\Draw.hpl", while m_path and the messages keep the caller's
    // spelling.
    HMODULE module = LoadLibraryA(file.c_str());
    if (!module) {
        *error = "cannot load plug-in " + path + ": " + SystemErrorText(GetLastError());
        return false;
    }
    std::string missing;
    bool ok = Bind(module, "Init", &m_entry.init, &missing);
    // Bind stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the message would name just the first missing entry point.
    ok = Bind(module, "Load", &m_entry.load, &missing) && ok;
    ok = Bind(module, "Close", &m_entry.close, &missing) && ok;
    ok = Bind(module, "Release", &m_entry.release, &missing) && ok;
    ok = Bind(module, "About", &m_entry.about, &missing) && ok;
    if (!ok) {
        *error = path + " is not an Alveron plug-in: missing entry point " + missing;
        FreeLibrary(module);
        // Pointers bound before the failure lead into the module just freed, so they are cleared
        // with the rest.
        m_entry = PluginEntryPoints{};
        return false;
    }
    m_handle = module;
    // The dump is optional: without it the pointer is null and Open still succeeds.
    FARPROC dump = GetProcAddress(module, MAKEINTRESOURCEA(DUMP_DRAWING_ORDINAL));
    m_entry.dumpDrawing = reinterpret_cast<int (*)(const char*)>(reinterpret_cast<void*>(dump));
    return true;
}

// "C:\plug\Draw.hpl" gives "Draw" and "a.b.hpl" gives "a.b"; a name whose only dot comes first is
// kept whole.
std::string PluginModule::ModuleName() const {
    size_t slash = m_path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string DefaultPluginPath() {
    char self[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    // A length equal to the buffer's size means the path was cut off. The bare name returned then
    // is looked up by Open in the current folder.
    if (length == 0 || length >= sizeof self) return "Draw.hpl";
    std::string path(self, length);
    size_t slash = path.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "Draw.hpl";
}
