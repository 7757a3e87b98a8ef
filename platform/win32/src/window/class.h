// Registered window classes.
#pragma once

#include <windows.h>

#include <string>

namespace vp::impl {

struct WindowClass {
    ATOM m_atom = 0;
    std::string m_name;
    HINSTANCE m_instance = nullptr;  // null: a class of the system, found from every instance
    UINT m_style = 0;
    WNDPROC m_proc = nullptr;
    int m_windowExtra = 0;
    HICON m_icon = nullptr;
    HCURSOR m_cursor = nullptr;
    HBRUSH m_background = nullptr;
    int m_liveWindows = 0;  // a class in use cannot be unregistered
};

// The instance's own class first, then the system's; className may be an atom.
WindowClass* FindWindowClass(HINSTANCE instance, LPCSTR className);

}  // namespace vp::impl
