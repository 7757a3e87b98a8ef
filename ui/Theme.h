// The visual-style functions, bound at run time so that the plug-in runs
// on systems without them. Each pointer is null when the function is not
// available or no visual style is active.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#ifdef _WIN32
// The shapes of the library's functions, from their declarations; naming
// them in decltype imports nothing.
using PFN_EnableThemeDialogTexture = decltype(&EnableThemeDialogTexture);
using PFN_DrawThemeEdge = decltype(&DrawThemeEdge);
using PFN_DrawThemeBackground = decltype(&DrawThemeBackground);
using PFN_DrawThemeText = decltype(&DrawThemeText);
using PFN_DrawThemeParentBackground = decltype(&DrawThemeParentBackground);
using PFN_GetWindowTheme = decltype(&GetWindowTheme);
using PFN_OpenThemeData = decltype(&OpenThemeData);
using PFN_CloseThemeData = decltype(&CloseThemeData);
#endif

struct ThemeFunctions {
    PFN_EnableThemeDialogTexture enableThemeDialogTexture = nullptr;
    PFN_DrawThemeEdge drawThemeEdge = nullptr;
    PFN_DrawThemeBackground drawThemeBackground = nullptr;
    PFN_DrawThemeText drawThemeText = nullptr;
    PFN_DrawThemeParentBackground drawThemeParentBackground = nullptr;
    PFN_GetWindowTheme getWindowTheme = nullptr;
    PFN_OpenThemeData openThemeData = nullptr;
    PFN_CloseThemeData closeThemeData = nullptr;
};

extern ThemeFunctions g_theme;

// Loads "UxTheme.dll" and looks the functions up; probes the desktop for a
// visual style and clears every pointer when there is none.
void BindTheme();

// A push-button frame in rect: the visual style's push button (pressed,
// disabled or normal) when one is active, the classic frame otherwise.
// Returns the theme to close with EndThemedButton once the button's image is
// drawn, or null.
HTHEME BeginThemedButton(HWND window, HDC dc, const RECT& rect, bool pressed, bool disabled);
void EndThemedButton(HTHEME theme);
