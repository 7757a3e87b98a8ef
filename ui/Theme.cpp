/*
 * Draws push-button frames with the Windows visual style when it can, and with the classic frame
 * otherwise. All calls go through one shared table of function pointers, null until BindTheme
 * fills it, so each use tests its pointer first. A button's image is drawn between
 * BeginThemedButton and EndThemedButton, which takes the handle the first returned.
 */
#include "ui/Theme.h"

#include <vsstyle.h>

ThemeFunctions g_theme;

namespace {

// A name the library does not export leaves null in the slot.
template <class Fn>
void Bind(HMODULE module, LPCSTR name, Fn* slot) {
    // Through the generic function type, as every bound entry point is.
    *slot = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

void BindTheme() {
    g_theme = ThemeFunctions();
    // The library stays loaded for the life of the plug-in.
    HMODULE module = LoadLibraryA("UxTheme.dll");
    if (!module) {
        return;
    }
    Bind(module, "EnableThemeDialogTexture", &g_theme.enableThemeDialogTexture);
    Bind(module, "DrawThemeEdge", &g_theme.drawThemeEdge);
    Bind(module, "DrawThemeBackground", &g_theme.drawThemeBackground);
    Bind(module, "DrawThemeText", &g_theme.drawThemeText);
    Bind(module, "DrawThemeParentBackground", &g_theme.drawThemeParentBackground);
    Bind(module, "GetWindowTheme", &g_theme.getWindowTheme);
    Bind(module, "OpenThemeData", &g_theme.openThemeData);
    Bind(module, "CloseThemeData", &g_theme.closeThemeData);
    if (!g_theme.openThemeData) {
        return;
    }
    // OpenThemeData gives null when no visual style is active, even though the library loaded.
    HTHEME probe = g_theme.openThemeData(GetDesktopWindow(), L"WINDOW");
    if (!probe) {
        g_theme = ThemeFunctions();
    } else if (g_theme.closeThemeData) {
        g_theme.closeThemeData(probe);
    }
}

HTHEME BeginThemedButton(HWND window, HDC dc, const RECT& rect, bool pressed, bool disabled) {
    HTHEME theme = g_theme.openThemeData ? g_theme.openThemeData(window, L"BUTTON") : nullptr;
    if (theme && g_theme.drawThemeBackground) {
        // Pressed wins over disabled when both are set.
        int state = pressed ? PBS_PRESSED : (disabled ? PBS_DISABLED : PBS_NORMAL);
        g_theme.drawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
        return theme;
    }
    RECT frame = rect;
    DrawFrameControl(dc, &frame, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    // Not necessarily null: a theme that opened without a background function is still handed
    // back, so that it gets closed.
    return theme;
}

void EndThemedButton(HTHEME theme) {
    if (theme && g_theme.closeThemeData) {
        g_theme.closeThemeData(theme);
    }
}
