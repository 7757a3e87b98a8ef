// The platform's built-in system modules, found by LoadLibraryA.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace vp::impl {

struct SystemModule {
    std::string m_name;                       // as Windows spells it, e.g. "UxTheme.dll"
    std::map<std::string, FARPROC> m_exports;  // by name, case-sensitive
};

// The exports of the visual-style library.
SystemModule MakeUxThemeModule();

}  // namespace vp::impl
