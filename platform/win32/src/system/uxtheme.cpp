// The visual-style library's functions, served through GetProcAddress.
#include <uxtheme.h>
#include <vplatform/system.h>

#include <map>
#include <memory>
#include <string>

#include "common/Cp932.h"
#include "system/handle_table.h"
#include "system/modules.h"
#include "system/theme.h"

namespace vp::impl {
namespace {

constexpr LONG kOk = 0;
// The cast to LONG makes the failure codes negative, so a caller can test the sign.
constexpr LONG kInvalidArgument = static_cast<LONG>(0x80070057);
constexpr LONG kInvalidHandle = static_cast<LONG>(0x80070006);

// State shared by the exported functions and the lookups for the drawing code. The two maps are
// keyed by window and are not cleared when a window is destroyed, so their readers check IsWindow
// as well.
struct ThemeState {
    bool m_visualStyleActive = true;
    HandleTable<ThemeData> m_themes;
    std::map<HWND, HTHEME> m_lastOpened;  // what GetWindowTheme answers
    std::map<HWND, DWORD> m_dialogTexture;
};

// Allocated once and never deleted, so theme handles can still be closed during static
// destruction.
ThemeState& State() {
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
    // A theme opened without a window works for drawing but has no window for GetWindowTheme to
    // find it by.
    if (hwnd) {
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
    // This needs data->m_window, so it must come before Remove, which deletes the record.
    auto last = state.m_lastOpened.find(data->m_window);
    // Only the newest handle for a window is recorded. If A and then B are opened, closing A
    // leaves B as the answer; closing B first leaves none, as A is not brought back.
    if (last != state.m_lastOpened.end() && last->second == theme) {
        state.m_lastOpened.erase(last);
    }
    state.m_themes.Remove(HandleValue(theme));
    return kOk;
}

HTHEME WINAPI GetWindowTheme(HWND hwnd) {
    ThemeState& state = State();
    auto it = state.m_lastOpened.find(hwnd);
    // The window may have been destroyed while its theme was still open, so an entry alone is not
    // enough.
    if (it == state.m_lastOpened.end() || !IsWindow(hwnd)) {
        return nullptr;
    }
    return it->second;
}

LONG WINAPI EnableThemeDialogTexture(HWND hwnd, DWORD flags) {
    if (!IsWindow(hwnd)) {
        return kInvalidHandle;
    }
    // Replaces the flags of an earlier call rather than adding to them.
    State().m_dialogTexture[hwnd] = flags;
    return kOk;
}

// The visual style's push button: a 1-pixel border with cut corners and a
// face in two tones, by state.
struct ButtonLook {
    COLORREF border;
    COLORREF faceTop;
    COLORREF faceBottom;
    COLORREF text;
};

// A state without a case of its own gets the normal look, so any number is accepted.
ButtonLook LookOf(int state) {
    switch (state) {
        case PBS_HOT: return {RGB(60, 127, 177), RGB(234, 246, 253), RGB(190, 230, 253), RGB(0, 0, 0)};
        case PBS_PRESSED: return {RGB(44, 98, 139), RGB(229, 244, 252), RGB(152, 209, 239), RGB(0, 0, 0)};
        case PBS_DISABLED: return {RGB(173, 178, 181), RGB(244, 244, 244), RGB(244, 244, 244), RGB(131, 131, 131)};
        default: return {RGB(112, 112, 112), RGB(242, 242, 242), RGB(221, 221, 221), RGB(0, 0, 0)};
    }
}

// Right and bottom are exclusive, so a one-pixel line is drawn by passing left + 1 or top + 1. The
// brush lives for this one call.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT area = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// UTF-32 text (wchar_t here) as code page 932 for the "A" text calls.
bool WideToCp932(LPCWSTR text, int length, std::string* cp932) {
    std::string utf8;
    // A negative length reads up to the terminating zero; otherwise exactly length characters are
    // taken, including any zero among them.
    for (int i = 0; length < 0 ? text[i] != 0 : i < length; ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three UTF-8 bytes carry 4, 6 and 6 bits: U+3042 becomes E3 81 82.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // One character above U+FFFF fails the whole text, and DrawThemeText then draws
            // nothing.
            return false;
        }
    }
    return Utf8ToCp932(utf8, cp932);
}

// The first class of a theme's list names the parts it draws.
bool FirstClassIs(const ThemeData& theme, const wchar_t* name) {
    // Without a semicolon find gives npos and substr takes the whole list; "TOOLBAR;BUTTON" gives
    // "TOOLBAR".
    std::wstring first = theme.m_classList.substr(0, theme.m_classList.find(L';'));
    if (first.size() != std::char_traits<wchar_t>::length(name)) {
        return false;
    }
    for (size_t i = 0; i < first.size(); ++i) {
        // Only the theme's side is raised to upper case, so name must be passed in capitals.
        wchar_t c = first[i] >= L'a' && first[i] <= L'z' ? static_cast<wchar_t>(first[i] - 32) : first[i];
        if (c != name[i]) {
            return false;
        }
    }
    return true;
}

// The two-tone face with its cut-corner border, by push-button state.
// The visual style's check box and radio button: a 13-pixel mark in the
// push button's border colours, a light field and a dark mark.
struct MarkLook {
    COLORREF border;
    COLORREF field;
    COLORREF mark;
};

// Check and radio states come in fours (normal, hot, pressed, disabled):
// unchecked 1-4, checked 5-8, mixed 9-12.
MarkLook MarkLookOf(int state) {
    // State 6 gives (6 - 1) % 4 = 1, the hot colours, whether the mark is checked or not. Callers
    // pass 1 to 12; DrawThemeBackground checks that.
    int column = (state - 1) % 4;
    switch (column) {
        case 1: return {RGB(60, 127, 177), RGB(233, 247, 254), RGB(33, 33, 33)};
        case 2: return {RGB(44, 98, 139), RGB(204, 228, 247), RGB(33, 33, 33)};
        case 3: return {RGB(173, 178, 181), RGB(244, 244, 244), RGB(141, 141, 141)};
        default: return {RGB(112, 112, 112), RGB(255, 255, 255), RGB(33, 33, 33)};
    }
}

void DrawCheckPart(HDC dc, const RECT& r, int state) {
    MarkLook look = MarkLookOf(state);
    // The border colour fills the whole square and the field then covers all but a one-pixel
    // frame.
    Fill(dc, r.left, r.top, r.right, r.bottom, look.border);
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, look.field);
    // The other half of the state: 0 for unchecked, 1 for checked, 2 for mixed. State 6 gives 5 /
    // 4 = 1, so a tick is drawn.
    int row = (state - 1) / 4;
    // Centres a 7 by 7 mark: in a 13-pixel box it starts 3 pixels in.
    int left = r.left + (r.right - r.left - 7) / 2;
    int top = r.top + (r.bottom - r.top - 7) / 2;
    if (row == 1) {
        // The tick: seven columns three pixels tall, lowest at the third.
        static const int kColumnTop[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int column = 0; column < 7; ++column) {
            // Column 2 starts at row 4 and covers rows 4 to 6, the bottom of the 7-pixel square;
            // column 6 starts at row 0.
            Fill(dc, left + column, top + kColumnTop[column], left + column + 1, top + kColumnTop[column] + 3,
                 look.mark);
        }
    } else if (row == 2) {
        // The mixed mark is a 5 by 5 square, one pixel in from each side of the 7-pixel area.
        Fill(dc, left + 1, top + 1, left + 6, top + 6, look.mark);
    }
}

void DrawRadioPart(HDC dc, const RECT& r, int state) {
    MarkLook look = MarkLookOf(state);
    HPEN pen = CreatePen(PS_SOLID, 1, look.border);
    HBRUSH field = CreateSolidBrush(look.field);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, field);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
    // Only the checked row gets a dot; states 9 to 12 draw the same empty ring as 1 to 4, with the
    // colours of their column.
    if ((state - 1) / 4 == 1) {
        HBRUSH dot = CreateSolidBrush(look.mark);
        SelectObject(dc, dot);
        SelectObject(dc, GetStockObject(NULL_PEN));
        int w = r.right - r.left;
        int h = r.bottom - r.top;
        // The dot takes about the middle third: for a 13-pixel box, w / 3 is 4 and the ellipse's
        // bounds run from 4 to 10. The null pen keeps the border colour off it.
        Ellipse(dc, r.left + w / 3, r.top + h / 3, r.right - w / 3 + 1, r.bottom - h / 3 + 1);
        // The dot's brush must be out of the device context before it is deleted.
        SelectObject(dc, field);
        DeleteObject(dot);
    }
    // The caller's pen and brush go back first, since GDI objects should not be deleted while
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(field);
}

void DrawButtonFace(HDC dc, const RECT& r, int state) {
    ButtonLook look = LookOf(state);
    // For a height of 21 the middle is row 10: the top tone covers rows 1 to 9 and the bottom tone
    // rows 10 to 19, leaving rows 0 and 19 + 1 to the border.
    int middle = r.top + (r.bottom - r.top) / 2;
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, middle, look.faceTop);
    Fill(dc, r.left + 1, middle, r.right - 1, r.bottom - 1, look.faceBottom);
    // The border, its corner pixels left out.
    Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, look.border);
    // Each side stops one pixel short of the corners, so whatever was drawn there before shows
    // through and the button looks rounded.
    Fill(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, look.border);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, look.border);
    Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, look.border);
}

// The drop arrow: a small triangle pointing down, centred.
void DrawDropGlyph(HDC dc, const RECT& r, int state) {
    COLORREF colour = state == CBXS_DISABLED ? RGB(161, 161, 146) : RGB(64, 64, 64);
    int cx = r.left + (r.right - r.left) / 2;
    // The glyph is four rows tall, so it starts two rows above the middle.
    int top = r.top + (r.bottom - r.top) / 2 - 2;
    for (int row = 0; row < 4; ++row) {
        // The rows are 7, 5, 3 and 1 pixels wide, which keeps the point exactly on cx.
        int half = 3 - row;
        Fill(dc, cx - half, top + row, cx + half + 1, top + row + 1, colour);
    }
}

// The combo box: a read-only one wears a button's face, the drop button
// on its right only its arrow; an editable one has a border and a button.
bool DrawComboPart(HDC dc, int part, int state, const RECT& r) {
    // The combo states are passed straight to LookOf, which works because normal, hot, pressed and
    // disabled have the same numbers as for a push button. False means the part is unknown and
    // nothing was drawn.
    switch (part) {
        case CP_READONLY:
            DrawButtonFace(dc, r, state);
            return true;
        case CP_DROPDOWNBUTTONRIGHT:
            DrawDropGlyph(dc, r, state);
            return true;
        case CP_DROPDOWNBUTTON:
            DrawButtonFace(dc, r, state);
            DrawDropGlyph(dc, r, state);
            return true;
        case CP_BORDER: {
            // States other than disabled and normal, such as hot and focused, share the blue
            // border.
            COLORREF border = state == CBB_DISABLED ? RGB(175, 175, 175)
                              : state == CBB_NORMAL ? RGB(171, 173, 179) : RGB(61, 123, 173);
            Fill(dc, r.left, r.top, r.right, r.bottom, border);
            Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1,
                 GetSysColor(state == CBB_DISABLED ? COLOR_BTNFACE : COLOR_WINDOW));
            return true;
        }
        default:
            return false;
    }
}

// The visual style's tabs: a light pane with a grey border; a tab is a
// two-tone face, light blue when hot, and the selected one wears the pane's
// colour with no bottom border, so that it joins the pane.
constexpr COLORREF kTabBorder = RGB(137, 140, 149);
constexpr COLORREF kTabPane = RGB(252, 252, 252);

bool DrawTabPart(HDC dc, int part, int state, const RECT& r) {
    // The pane and body ignore the state; the body is the pane's colour without a border.
    if (part == TABP_PANE || part == TABP_BODY) {
        Fill(dc, r.left, r.top, r.right, r.bottom, part == TABP_PANE ? kTabBorder : kTabPane);
        if (part == TABP_PANE) {
            Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kTabPane);
        }
        return true;
    }
    // Rejects other parts and states before anything is drawn; the comparisons rely on the tab
    // parts and states being numbered in sequence.
    if (part < TABP_TABITEM || part > TABP_TOPTABITEM || state < TIS_NORMAL || state > TIS_FOCUSED) {
        return false;
    }
    // A focused tab is treated as the selected one.
    bool selected = state == TIS_SELECTED || state == TIS_FOCUSED;
    COLORREF top = selected ? kTabPane : state == TIS_HOT ? RGB(234, 246, 253) : RGB(243, 243, 243);
    COLORREF bottom = selected ? kTabPane : state == TIS_HOT ? RGB(216, 238, 252)
                                         : state == TIS_DISABLED ? RGB(243, 243, 243) : RGB(228, 228, 228);
    COLORREF border = state == TIS_HOT ? RGB(60, 127, 177) : kTabBorder;
    int middle = r.top + (r.bottom - r.top) / 2;
    // A selected tab's face runs to the last row, where the others leave room for the bottom
    // border.
    int base = selected ? r.bottom : r.bottom - 1;
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, middle, top);
    Fill(dc, r.left + 1, middle, r.right - 1, base, bottom);
    Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, border);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom, border);
    Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom, border);
    // Drawn last and over the full width, so it also replaces the lowest pixel of both side
    // borders, which may be in the hot colour.
    if (!selected) {
        Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, kTabBorder);
    }
    return true;
}

LONG WINAPI DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
    const ThemeData* data = State().m_themes.Find(HandleValue(theme));
    if (!data) {
        return kInvalidHandle;
    }
    bool combo = FirstClassIs(*data, L"COMBOBOX");
    bool tab = FirstClassIs(*data, L"TAB");
    // Only COMBOBOX and TAB are told apart by class; for any other class the part number is read
    // as a button part. Check and radio states are limited here because MarkLookOf and the row
    // calculation count from 1.
    bool known = combo || tab || part == BP_PUSHBUTTON ||
                 ((part == BP_CHECKBOX || part == BP_RADIOBUTTON) && state >= 1 && state <= 12);
    if (!rect || !known) {
        return kInvalidArgument;
    }
    // Saving the device context lets the clip below be undone, so it does not affect the caller's
    // later drawing.
    int saved = SaveDC(dc);
    if (clip) {
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    }
    bool drawn = true;
    if (combo) {
        // Whether a combo or tab part exists is known only after this call, so a failure is
        // carried in drawn and the context is still restored.
        drawn = DrawComboPart(dc, part, state, *rect);
    } else if (tab) {
        drawn = DrawTabPart(dc, part, state, *rect);
    } else if (part == BP_CHECKBOX) {
        DrawCheckPart(dc, *rect, state);
    } else if (part == BP_RADIOBUTTON) {
        DrawRadioPart(dc, *rect, state);
    } else {
        DrawButtonFace(dc, *rect, state);
    }
    RestoreDC(dc, saved);
    return drawn ? kOk : kInvalidArgument;
}

LONG WINAPI DrawThemeEdge(HTHEME theme, HDC dc, int, int, const RECT* rect, UINT edge, UINT flags, RECT* content) {
    if (!State().m_themes.Find(HandleValue(theme))) {
        return kInvalidHandle;
    }
    if (!rect) {
        return kInvalidArgument;
    }
    RECT area = *rect;
    // BF_ADJUST makes DrawEdge shrink area to the space inside the edge, so it is added only when
    // the caller wants that back. The copy leaves the caller's rect untouched.
    DrawEdge(dc, &area, edge, flags | (content ? BF_ADJUST : 0));
    if (content) {
        *content = area;
    }
    return kOk;
}

LONG WINAPI DrawThemeText(HTHEME theme, HDC dc, int, int state, LPCWSTR text, int length, DWORD flags, DWORD,
                          const RECT* rect) {
    if (!State().m_themes.Find(HandleValue(theme))) {
        return kInvalidHandle;
    }
    std::string cp932;
    if (!text || !rect || !WideToCp932(text, length, &cp932)) {
        return kInvalidArgument;
    }
    // DrawTextA takes a rectangle it may write to, for instance with DT_CALCRECT, so it gets a
    // copy; a measured size does not reach the caller.
    RECT area = *rect;
    // The state is read as a push-button state whatever the theme's class: disabled text is grey,
    // all other text black.
    COLORREF previousColour = SetTextColor(dc, LookOf(state).text);
    int previousMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, cp932.data(), static_cast<int>(cp932.size()), &area, flags);
    // Both settings belong to the caller's device context and are put back.
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
    return kOk;
}

// The parent's background under a child: the dialog face colour.
LONG WINAPI DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rect) {
    if (!IsWindow(hwnd)) {
        return kInvalidHandle;
    }
    RECT area;
    // Without a rectangle the child's whole client area is filled.
    if (rect) {
        area = *rect;
    } else {
        GetClientRect(hwnd, &area);
    }
    Fill(dc, area.left, area.top, area.right, area.bottom, GetSysColor(COLOR_BTNFACE));
    return kOk;
}

template <class Function>
FARPROC Export(Function function) {
    // The pointer must be cast back to its own function type before it is called, as FARPROC does
    // not describe its arguments.
    return reinterpret_cast<FARPROC>(function);
}

}  // namespace

// The pointer is valid until CloseThemeData is called for the handle.
const ThemeData* FindTheme(HTHEME theme) { return State().m_themes.Find(HandleValue(theme)); }

DWORD DialogTextureOf(HWND hwnd) {
    auto it = State().m_dialogTexture.find(hwnd);
    // A destroyed window answers 0 even though its flags are still in the map.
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
    // ModuleKey turns this into "uxtheme", the key FindBuiltIn tests for availability; another
    // name would escape that switch.
    module.m_name = "UxTheme.dll";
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

// Affects only later OpenThemeData calls: themes already open keep their handles and can still be
// drawn with.
void vp::SetVisualStyleActive(bool active) { vp::impl::State().m_visualStyleActive = active; }
