// The module registry: resources by instance handle, type and id.
#include <vplatform/resources.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "system/handle_table.h"
#include "system/resources_internal.h"
#include "text/encoding.h"

namespace vp::impl {
namespace {

// One registration: its name as given and its own copy of the entry array.
struct Module {
    std::string m_name;
    std::vector<vp::ResourceEntry> m_entries;
};

// Never deleted, so lookups still work during static destruction.
HandleTable<Module>& Modules() {
    static HandleTable<Module>* g_modules = new HandleTable<Module>;
    return *g_modules;
}

}  // namespace

std::string ModuleNameOf(HINSTANCE instance) {
    const Module* module = Modules().Find(HandleValue(instance));
    return module ? module->m_name : std::string();
}

// "C:\Lib\UxTheme.dll" becomes "uxtheme". The directory goes first, so that a dot in a folder name
// is not taken for the extension.
std::string ModuleKey(const std::string& name) {
    std::string key = ToLowerAscii(name);
    size_t slash = key.find_last_of("/\\");
    if (slash != std::string::npos) {
        key = key.substr(slash + 1);
    }
    size_t dot = key.rfind('.');
    // Only the last extension is cut, so "a.b.dll" gives "a.b"; a leading dot is kept, so ".dll"
    // does not become an empty key.
    if (dot != std::string::npos && dot > 0) {
        key = key.substr(0, dot);
    }
    return key;
}

HINSTANCE FindModuleByName(const std::string& name) {
    std::string key = ModuleKey(name);
    HINSTANCE found = nullptr;
    // The latest registration of a name wins.
    for (const auto& [value, module] : Modules().All()) {
        // All() runs in ascending handle order, so going on after a match leaves the newest one in
        // found.
        if (ModuleKey(module->m_name) == key) {
            found = ToHandle<HINSTANCE>(value);
        }
    }
    return found;
}

bool ResourceIdFromName(LPCSTR name, UINT* id) {
    if (IS_INTRESOURCE(name)) {
        *id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
        // Null also passes as an integer resource and gives id 0.
        return true;
    }
    // The first character must be a digit because strtoul would otherwise accept spaces or a sign.
    if (!name || name[0] != '#' || name[1] < '0' || name[1] > '9') {
        return false;
    }
    char* end = nullptr;
    unsigned long value = std::strtoul(name + 1, &end, 10);
    // The whole string must be a number that fits 16 bits: "#123" gives 123, while "#12x" and
    // "#70000" are refused.
    if (*end != '\0' || value > 0xFFFF) {
        return false;
    }
    *id = static_cast<UINT>(value);
    return true;
}

}  // namespace vp::impl

using namespace vp::impl;

HINSTANCE vp::RegisterModuleResources(LPCSTR moduleName, const ResourceEntry* entries, int count) {
    if (!moduleName || count < 0 || (count > 0 && !entries)) {
        return nullptr;
    }
    auto module = std::make_unique<Module>();
    module->m_name = moduleName;
    // Copies the entries but not what their data pointers refer to; that must outlive the
    // registration.
    module->m_entries.assign(entries, entries + count);
    return ToHandle<HINSTANCE>(Modules().Add(std::move(module)));
}

void vp::UnregisterModuleResources(HINSTANCE instance) { Modules().Remove(HandleValue(instance)); }

// The first entry that matches wins. The pointer is into the module's own vector and dies when the
// module is unregistered.
const vp::ResourceEntry* vp::FindModuleResource(HINSTANCE instance, ResourceType type, UINT id) {
    const Module* module = Modules().Find(HandleValue(instance));
    if (!module) {
        return nullptr;
    }
    for (const ResourceEntry& entry : module->m_entries) {
        if (entry.type == type && entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    const vp::ResourceEntry* entry = vp::FindModuleResource(instance, vp::RES_STRING, id);
    const auto* resource = entry ? static_cast<const vp::StringResource*>(entry->data) : nullptr;
    if (!resource || !resource->text) {
        // A missing string still leaves the caller an empty, terminated buffer, provided there is
        // room for the terminator.
        if (buffer && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    std::string_view text = resource->text;
    // In this case buffer is really the address of a pointer variable, despite its type, and the
    // result is the text's full length.
    if (buffer && size == 0) {
        // Windows' form: a pointer to the resource itself, read-only.
        *reinterpret_cast<LPCSTR*>(buffer) = resource->text;
        return static_cast<int>(text.size());
    }
    return CopyTextToBuffer(text, buffer, size);
}
