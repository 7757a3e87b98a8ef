// The visual-style library's functions, served through GetProcAddress.
#include <uxtheme.h>
#include <vplatform/system.h>

#include <map>
#include <memory>
#include <string>

#include "handle_table.h"
#include "system_modules.h"
#include "theme.h"

namespace vp::impl {
namespace {

constexpr LONG kOk = 0;
// The failure codes are HRESULTs: E_NOTIMPL here, and ERROR_INVALID_HANDLE wrapped as an HRESULT
// below.
constexpr LONG kNotImplemented = static_cast<LONG>(0x80004001);
constexpr LONG kInvalidHandle = static_cast<LONG>(0x80070006);

// State shared by the exported functions and the lookups further down. m_themes holds the open
// themes, while the two maps are keyed by window and can still have entries for windows that no
// longer exist, which is why their readers also ask IsWindow.
struct ThemeState {
    bool m_visualStyleActive = true;
    HandleTable<ThemeData> m_themes;
    std::map<HWND, HTHEME> m_lastOpened;  // what GetWindowTheme answers
    std::map<HWND, DWORD> m_dialogTexture;
};

ThemeState& State() {
    // Created on first use and not deleted, so it remains usable while other statics are being
    // destroyed at exit.
    static ThemeState* g_themes = new ThemeState;
    return *g_themes;
}

HTHEME WINAPI OpenThemeData(HWND hwnd, LPCWSTR classList) {
    ThemeState& state = State();
    // A classic desktop: the library is there, but no theme is.
    if (!state.m_visualStyleActive || !classList || (hwnd && !IsWindow(hwnd))) {
        return nullptr;
    }
    auto theme = std::make_unique<ThemeData>();
    theme->m_window = hwnd;
    theme->m_classList = classList;
    HTHEME handle = ToHandle<HTHEME>(state.m_themes.Add(std::move(theme)));
    // A theme opened without a window is valid but is not recorded, so GetWindowTheme cannot find
    // it.
    if (hwnd) {
        // A second open for the same window replaces the recorded handle; the earlier theme stays
        // in the table until it is closed itself.
        state.m_lastOpened[hwnd] = handle;
    }
    return handle;
}

LONG WINAPI CloseThemeData(HTHEME theme) {
    ThemeState& state = State();
    const ThemeData* data = state.m_themes.Find(HandleValue(theme));
    if (!data) {
        return kInvalidHandle;
    }
    // Has to come before Remove, because data points at the table's entry.
    auto last = state.m_lastOpened.find(data->m_window);
    // Only the latest handle clears the record. After opening A then B, closing A leaves B as the
    // answer; closing B first leaves none, even though A is still open.
    if (last != state.m_lastOpened.end() && last->second == theme) {
        state.m_lastOpened.erase(last);
    }
    state.m_themes.Remove(HandleValue(theme));
    return kOk;
}

HTHEME WINAPI GetWindowTheme(HWND hwnd) {
    ThemeState& state = State();
    auto it = state.m_lastOpened.find(hwnd);
    if (it == state.m_lastOpened.end() || !IsWindow(hwnd)) {
        return nullptr;
    }
    return it->second;
}

LONG WINAPI EnableThemeDialogTexture(HWND hwnd, DWORD flags) {
    if (!IsWindow(hwnd)) {
        return kInvalidHandle;
    }
    // Kept for painting dialog backgrounds once there are device contexts.
    State().m_dialogTexture[hwnd] = flags;
    return kOk;
}

// The drawing calls need device contexts, which the rasterizer brings; until
// then they answer E_NOTIMPL so callers fall back to classic drawing.
LONG WINAPI DrawThemeBackground(HTHEME, HDC, int, int, const RECT*, const RECT*) { return kNotImplemented; }

LONG WINAPI DrawThemeEdge(HTHEME, HDC, int, int, const RECT*, UINT, UINT, RECT*) { return kNotImplemented; }

LONG WINAPI DrawThemeText(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) {
    return kNotImplemented;
}

LONG WINAPI DrawThemeParentBackground(HWND, HDC, const RECT*) { return kNotImplemented; }

template <class Function>
FARPROC Export(Function function) {
    // The cast drops the signature, so a caller must cast back to the matching PFN_ type before
    // calling.
    return reinterpret_cast<FARPROC>(function);
}

}  // namespace

// The pointer is borrowed from the table, so it should not be kept past CloseThemeData for that
// handle.
const ThemeData* FindTheme(HTHEME theme) { return State().m_themes.Find(HandleValue(theme)); }

// Answers 0 both for a window that never set flags and for one that is gone.
DWORD DialogTextureOf(HWND hwnd) {
    auto it = State().m_dialogTexture.find(hwnd);
    return it == State().m_dialogTexture.end() || !IsWindow(hwnd) ? 0 : it->second;
}

SystemModule MakeUxThemeModule() {
    // Each export keeps its PFN_ shape so a caller's cast back is exact.
    PFN_OpenThemeData open = OpenThemeData;
    PFN_CloseThemeData close = CloseThemeData;
    PFN_GetWindowTheme windowTheme = GetWindowTheme;
    PFN_EnableThemeDialogTexture texture = EnableThemeDialogTexture;
    PFN_DrawThemeBackground background = DrawThemeBackground;
    PFN_DrawThemeEdge edge = DrawThemeEdge;
    PFN_DrawThemeText text = DrawThemeText;
    PFN_DrawThemeParentBackground parentBackground = DrawThemeParentBackground;
    SystemModule module;
    module.m_name = "UxTheme.dll";
    // The lookup names must match what callers pass to GetProcAddress; a new function needs an
    // entry here as well as its definition.
    module.m_exports = {
        {"OpenThemeData", Export(open)},
        {"CloseThemeData", Export(close)},
        {"GetWindowTheme", Export(windowTheme)},
        {"EnableThemeDialogTexture", Export(texture)},
        {"DrawThemeBackground", Export(background)},
        {"DrawThemeEdge", Export(edge)},
        {"DrawThemeText", Export(text)},
        {"DrawThemeParentBackground", Export(parentBackground)},
    };
    return module;
}

}  // namespace vp::impl

// Only OpenThemeData consults this flag: turning it off refuses new themes, while handles already
// open keep working and GetWindowTheme still returns them.
void vp::SetVisualStyleActive(bool active) { vp::impl::State().m_visualStyleActive = active; }
