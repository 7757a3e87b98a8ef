// The module registry, as the rest of the platform sees it.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

// "" for an instance that is not registered.
std::string ModuleNameOf(HINSTANCE instance);
// Case-insensitive, with or without a ".dll"/".hpl" style extension; null when unknown.
HINSTANCE FindModuleByName(const std::string& name);
// Compares module names the way LoadLibraryA does.
std::string ModuleKey(const std::string& name);

// A resource id from a name argument: MAKEINTRESOURCE values and "#123".
bool ResourceIdFromName(LPCSTR name, UINT* id);

}  // namespace vp::impl
