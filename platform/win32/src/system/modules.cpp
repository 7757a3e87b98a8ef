// LoadLibraryA, GetModuleHandleA, FreeLibrary and GetProcAddress over the
// built-in system modules; registered resource modules are found by name too.
#include "system/modules.h"

#include <vplatform/system.h>

#include <memory>

#include "system/handle_table.h"
#include "system/resources_internal.h"

namespace vp::impl {
namespace {

struct LoadedModule {
    SystemModule m_module;
    HMODULE m_handle = nullptr;
    int m_loads = 0;  // unloaded at zero: the handle then finds nothing
};

// Both handles come from NextHandleValue, so neither can match a registered resource module.
struct ModuleState {
    bool m_uxThemeAvailable = true;
    std::map<std::string, LoadedModule> m_builtIn;  // by ModuleKey
    HMODULE m_process = nullptr;
};

// Built on first use and never deleted, so it still works while other statics are destroyed.
// UxTheme starts with a load count of zero: GetModuleHandleA answers null for it until
// LoadLibraryA has been called.
ModuleState& State() {
    static ModuleState* g_modules = [] {
        auto* state = new ModuleState;
        LoadedModule uxTheme;
        uxTheme.m_module = MakeUxThemeModule();
        uxTheme.m_handle = ToHandle<HMODULE>(NextHandleValue());
        state->m_builtIn[ModuleKey(uxTheme.m_module.m_name)] = uxTheme;
        state->m_process = ToHandle<HMODULE>(NextHandleValue());
        return state;
    }();
    return *g_modules;
}

// Finds a module whether or not it is loaded, so callers check m_loads themselves. While UxTheme
// is switched off it is hidden by name here, but FindLoaded still accepts a handle taken earlier.
LoadedModule* FindBuiltIn(const std::string& name) {
    ModuleState& state = State();
    std::string key = ModuleKey(name);
    if (key == "uxtheme" && !state.m_uxThemeAvailable) {
        return nullptr;
    }
    auto it = state.m_builtIn.find(key);
    return it == state.m_builtIn.end() ? nullptr : &it->second;
}

LoadedModule* FindLoaded(HMODULE handle) {
    for (auto& [key, loaded] : State().m_builtIn) {
        if (loaded.m_handle == handle && loaded.m_loads > 0) {
            return &loaded;
        }
    }
    return nullptr;
}

}  // namespace
}  // namespace vp::impl

using namespace vp::impl;

void vp::SetUxThemeAvailable(bool available) { State().m_uxThemeAvailable = available; }

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    if (!name || !*name) {
        return nullptr;
    }
    if (LoadedModule* loaded = FindBuiltIn(name)) {
        // Loads are counted: after two loads and one free, the handle still works. It is the same
        // handle after a full unload and reload.
        ++loaded->m_loads;
        return loaded->m_handle;
    }
    // A registered resource module is already in the process.
    return FindModuleByName(name);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    if (LoadedModule* loaded = FindLoaded(module)) {
        --loaded->m_loads;
        return TRUE;
    }
    // A registered resource module reports success but stays registered; UnregisterModuleResources
    // is what removes it.
    return !ModuleNameOf(module).empty() ? TRUE : FALSE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (!name) {
        return State().m_process;
    }
    LoadedModule* loaded = FindBuiltIn(name);
    if (loaded) {
        // A built-in that is not loaded ends the search here, even if a resource module is
        // registered under the same name.
        return loaded->m_loads > 0 ? loaded->m_handle : nullptr;
    }
    return FindModuleByName(name);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    // Exports are by name; ordinals are not served.
    if (!name || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    // The process handle and resource modules have no entry in this search, so they yield null.
    const LoadedModule* loaded = FindLoaded(module);
    if (!loaded) {
        return nullptr;
    }
    auto it = loaded->m_module.m_exports.find(name);
    return it == loaded->m_module.m_exports.end() ? nullptr : it->second;
}
