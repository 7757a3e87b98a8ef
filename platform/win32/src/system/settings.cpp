// Screen size, system metrics and the classic system colours.
#include "system/settings.h"

#include <vplatform/system.h>

#include <algorithm>

#include "window/window.h"

namespace vp::impl {
namespace {

struct Screen {
    int m_width = 1280;
    int m_height = 800;
};

Screen g_screen;

// Windows' classic scheme, by COLOR_ index.
constexpr COLORREF kClassicColours[] = {
    RGB(212, 208, 200),  // 0 scroll bar
    RGB(58, 110, 165),   // 1 desktop
    RGB(10, 36, 106),    // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(212, 208, 200),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(212, 208, 200),  // 10 active border
    RGB(212, 208, 200),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(10, 36, 106),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(212, 208, 200),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(212, 208, 200),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(64, 64, 64),     // 21 3D dark shadow
    RGB(212, 208, 200),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 0, 128),      // 26 hot-tracked item
    RGB(166, 202, 240),  // 27 active caption gradient
    RGB(192, 192, 192),  // 28 inactive caption gradient
};

}  // namespace

int ScreenWidth() { return g_screen.m_width; }
int ScreenHeight() { return g_screen.m_height; }

}  // namespace vp::impl

void vp::SetScreenSize(int width, int height) {
    // A screen needs at least one pixel; anything else is kept as asked.
    impl::g_screen.m_width = std::max(width, 1);
    impl::g_screen.m_height = std::max(height, 1);
    impl::SetDesktopSize(impl::g_screen.m_width, impl::g_screen.m_height);
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return vp::impl::ScreenWidth();
        case SM_CYSCREEN:
            return vp::impl::ScreenHeight();
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CYVTHUMB:
            return 16;
        // The frame's metrics of the classic look.
        case SM_CYCAPTION:
        case SM_CYMENU:
            return 19;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return 18;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
        case SM_CXDRAG:
        case SM_CYDRAG:
            return 4;
        default:
            return 0;
    }
}

DWORD WINAPI GetSysColor(int index) {
    constexpr int kCount = static_cast<int>(sizeof vp::impl::kClassicColours / sizeof vp::impl::kClassicColours[0]);
    return index >= 0 && index < kCount ? vp::impl::kClassicColours[index] : 0;
}

// Windows' default; the tooltips' delays and the scroll bars' repeat follow it.
UINT WINAPI GetDoubleClickTime() { return 500; }

// Of the system's parameters only those the platform's windows follow.
BOOL WINAPI SystemParametersInfoA(UINT action, UINT /*param*/, void* value, UINT /*update*/) {
    switch (action) {
        case SPI_GETMENUSHOWDELAY:
            if (!value) return FALSE;
            *static_cast<DWORD*>(value) = 400;  // Windows' default
            return TRUE;
        default:
            return FALSE;
    }
}
