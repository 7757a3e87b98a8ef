// The single-line edit control, class "EDIT". The text is code page 932;
// every position the control keeps (caret, selection ends, the scroll
// start) lies on a character boundary, so a double-byte character is moved
// over, selected and deleted whole.
#include "controls/system_classes.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>

#include "text/encoding.h"

namespace vp::impl {
namespace {

constexpr const char* kEditClassName = "Edit";
// What Windows allows before EM_LIMITTEXT, and what a limit of 0 means.
constexpr size_t kDefaultLimit = 30000;
constexpr size_t kLargestLimit = 0x7FFFFFFE;
// Pixels between the frame and the text.
constexpr int kTextMargin = 1;

struct EditState {
    std::string m_text;
    size_t m_anchor = 0;  // the selection's fixed end
    size_t m_caret = 0;   // the selection's moving end, where typing goes
    size_t m_limit = kDefaultLimit;
    int m_scroll = 0;  // pixels of text left of the visible area
    HFONT m_font = nullptr;
    unsigned char m_pendingLead = 0;  // a lead byte waiting for its trail byte
    bool m_focused = false;
    bool m_dragging = false;
};

std::map<HWND, EditState>& Edits() {
    static auto* g_edits = new std::map<HWND, EditState>;
    return *g_edits;
}

EditState* FindEdit(HWND hwnd) {
    auto it = Edits().find(hwnd);
    return it == Edits().end() ? nullptr : &it->second;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

bool IsLead(const std::string& text, size_t at) {
    return at + 1 < text.size() && IsCp932LeadByte(static_cast<unsigned char>(text[at]));
}

// The boundary at or before `at`: text is walked from its start because a
// trail byte may look like a lead byte.
size_t BoundaryAtOrBefore(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    size_t start = 0;
    while (start < at) {
        size_t next = start + (IsLead(text, start) ? 2 : 1);
        if (next > at) {
            break;
        }
        start = next;
    }
    return start;
}

size_t PreviousBoundary(const std::string& text, size_t at) {
    return at == 0 ? 0 : BoundaryAtOrBefore(text, at - 1);
}

size_t NextBoundary(const std::string& text, size_t at) {
    return at >= text.size() ? text.size() : at + (IsLead(text, at) ? 2 : 1);
}

// The longest run of whole characters from text that takes at most `room` bytes.
std::string WholeCharacters(const std::string& text, size_t room) {
    return text.substr(0, BoundaryAtOrBefore(text, std::min(room, text.size())));
}

size_t SelectionStart(const EditState& edit) { return std::min(edit.m_anchor, edit.m_caret); }
size_t SelectionEnd(const EditState& edit) { return std::max(edit.m_anchor, edit.m_caret); }

void FillWithSysColor(HDC dc, const RECT& rect, int index) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(index));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
    }
}

// The area the text is drawn in: the client area inside the frame.
RECT TextArea(HWND hwnd) {
    RECT area{};
    GetClientRect(hwnd, &area);
    int frame = 0;
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        frame = 2;
    } else if (StyleOf(hwnd) & WS_BORDER) {
        frame = 1;
    }
    InflateRect(&area, -(frame + kTextMargin), -frame);
    return area;
}

// Measures with the control's font in a context of the control.
class TextMeasure {
public:
    TextMeasure(HWND hwnd, const EditState& edit) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        m_previous = SelectObject(m_dc, edit.m_font ? edit.m_font : GetStockObject(SYSTEM_FONT));
    }
    ~TextMeasure() {
        SelectObject(m_dc, m_previous);
        ReleaseDC(m_hwnd, m_dc);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int Width(const std::string& text, size_t length) const {
        if (length == 0) {
            return 0;
        }
        SIZE size{};
        GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(length), &size);
        return size.cx;
    }
    int Height() const {
        TEXTMETRICA metrics{};
        GetTextMetricsA(m_dc, &metrics);
        return metrics.tmHeight;
    }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Keeps the caret inside the visible area by moving the scroll start.
void ScrollToCaret(HWND hwnd, EditState& edit) {
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        edit.m_scroll = 0;
        return;
    }
    RECT area = TextArea(hwnd);
    int visible = std::max(1, static_cast<int>(area.right - area.left));
    TextMeasure measure(hwnd, edit);
    int caretX = measure.Width(edit.m_text, edit.m_caret);
    int textWidth = measure.Width(edit.m_text, edit.m_text.size());
    if (caretX - edit.m_scroll >= visible) {
        edit.m_scroll = caretX - visible + 1;
    } else if (caretX < edit.m_scroll) {
        edit.m_scroll = caretX;
    }
    // Nothing is left scrolled away when the text has become short.
    edit.m_scroll = std::max(0, std::min(edit.m_scroll, textWidth - visible + 1));
}

void Changed(HWND hwnd, EditState& edit) {
    ScrollToCaret(hwnd, edit);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The boundary nearest to a client x.
size_t PositionAt(HWND hwnd, const EditState& edit, int x) {
    RECT area = TextArea(hwnd);
    int target = x - area.left + edit.m_scroll;
    TextMeasure measure(hwnd, edit);
    size_t at = 0;
    int atX = 0;
    while (at < edit.m_text.size()) {
        size_t next = NextBoundary(edit.m_text, at);
        int nextX = measure.Width(edit.m_text, next);
        if (target < (atX + nextX + 1) / 2) {
            break;
        }
        at = next;
        atX = nextX;
    }
    return at;
}

// Replaces the selection with `inserted`, cut to the limit and, without
// ES_AUTOHSCROLL, to what fits the visible width; false when nothing changed.
bool ReplaceSelection(HWND hwnd, EditState& edit, std::string inserted, bool typed) {
    size_t start = SelectionStart(edit);
    size_t end = SelectionEnd(edit);
    size_t kept = edit.m_text.size() - (end - start);
    size_t room = edit.m_limit > kept ? edit.m_limit - kept : 0;
    bool cut = inserted.size() > room;
    inserted = WholeCharacters(inserted, room);
    if (typed && !(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        RECT area = TextArea(hwnd);
        TextMeasure measure(hwnd, edit);
        std::string rest = edit.m_text.substr(0, start) + edit.m_text.substr(end);
        while (!inserted.empty()) {
            std::string candidate = rest;
            candidate.insert(start, inserted);
            if (measure.Width(candidate, candidate.size()) < area.right - area.left) {
                break;
            }
            inserted.resize(BoundaryAtOrBefore(inserted, inserted.size() - 1));
            cut = true;
        }
    }
    if (cut) {
        Notify(hwnd, EN_MAXTEXT);
    }
    if (inserted.empty() && start == end) {
        return false;
    }
    edit.m_text.replace(start, end - start, inserted);
    edit.m_anchor = edit.m_caret = start + inserted.size();
    Changed(hwnd, edit);
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
    return true;
}

void MoveCaret(HWND hwnd, EditState& edit, size_t to, bool extend) {
    edit.m_caret = to;
    if (!extend) {
        edit.m_anchor = to;
    }
    Changed(hwnd, edit);
}

void OnChar(HWND hwnd, EditState& edit, WPARAM code) {
    if (StyleOf(hwnd) & ES_READONLY) {
        return;
    }
    std::string typed;
    if (code > 0xFF) {
        typed = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
        edit.m_pendingLead = 0;
    } else if (edit.m_pendingLead) {
        typed = {static_cast<char>(edit.m_pendingLead), static_cast<char>(code)};
        edit.m_pendingLead = 0;
    } else if (IsCp932LeadByte(static_cast<unsigned char>(code))) {
        edit.m_pendingLead = static_cast<unsigned char>(code);
        return;
    } else if (code == VK_BACK) {
        if (SelectionStart(edit) == SelectionEnd(edit)) {
            edit.m_anchor = PreviousBoundary(edit.m_text, edit.m_caret);
        }
        ReplaceSelection(hwnd, edit, "", true);
        return;
    } else if (code < 0x20 || code == 0x7F) {
        // Enter, Tab, Escape and the control keys belong to the dialog.
        return;
    } else {
        typed = std::string(1, static_cast<char>(code));
    }
    ReplaceSelection(hwnd, edit, typed, true);
}

bool OnKeyDown(HWND hwnd, EditState& edit, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool selection = SelectionStart(edit) != SelectionEnd(edit);
    switch (key) {
        case VK_LEFT:
            if (selection && !shift) {
                MoveCaret(hwnd, edit, SelectionStart(edit), false);
            } else {
                MoveCaret(hwnd, edit, PreviousBoundary(edit.m_text, edit.m_caret), shift);
            }
            return true;
        case VK_RIGHT:
            if (selection && !shift) {
                MoveCaret(hwnd, edit, SelectionEnd(edit), false);
            } else {
                MoveCaret(hwnd, edit, NextBoundary(edit.m_text, edit.m_caret), shift);
            }
            return true;
        case VK_HOME:
            MoveCaret(hwnd, edit, 0, shift);
            return true;
        case VK_END:
            MoveCaret(hwnd, edit, edit.m_text.size(), shift);
            return true;
        case VK_DELETE:
            if (StyleOf(hwnd) & ES_READONLY) {
                return true;
            }
            if (!selection) {
                edit.m_anchor = edit.m_caret;
                edit.m_caret = NextBoundary(edit.m_text, edit.m_caret);
            }
            ReplaceSelection(hwnd, edit, "", false);
            return true;
        default:
            return false;
    }
}

void DrawRun(HDC dc, const std::string& text, size_t from, size_t to, int x, int y, int height, bool selected,
             const TextMeasure& measure, bool enabled) {
    if (to <= from) {
        return;
    }
    int left = x + measure.Width(text, from);
    int right = x + measure.Width(text, to);
    if (selected) {
        RECT back{left, y, right, y + height};
        FillWithSysColor(dc, back, COLOR_HIGHLIGHT);
    }
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOutA(dc, left, y, text.data() + from, static_cast<int>(to - from));
}

void Paint(HWND hwnd, EditState& edit) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillWithSysColor(dc, client, COLOR_WINDOW);
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        RECT frame = client;
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    } else if (StyleOf(hwnd) & WS_BORDER) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(dc, &client, frame);
        DeleteObject(frame);
    }
    RECT area = TextArea(hwnd);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    {
        TextMeasure measure(hwnd, edit);
        int height = measure.Height();
        int x = area.left - edit.m_scroll;
        int y = area.top + std::max(0, static_cast<int>(area.bottom - area.top) - height) / 2;
        int saved = SaveDC(dc);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        SelectObject(dc, edit.m_font ? edit.m_font : GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        bool showSelection = edit.m_focused || (StyleOf(hwnd) & ES_NOHIDESEL);
        size_t start = showSelection ? SelectionStart(edit) : edit.m_text.size();
        size_t end = showSelection ? SelectionEnd(edit) : edit.m_text.size();
        DrawRun(dc, edit.m_text, 0, start, x, y, height, false, measure, enabled);
        DrawRun(dc, edit.m_text, start, end, x, y, height, true, measure, enabled);
        DrawRun(dc, edit.m_text, end, edit.m_text.size(), x, y, height, false, measure, enabled);
        if (edit.m_focused && enabled) {
            // The caret: a line one pixel wide just left of the next character.
            int caretX = x + measure.Width(edit.m_text, edit.m_caret);
            RECT caret{caretX, y, caretX + 1, y + height};
            FillWithSysColor(dc, caret, COLOR_WINDOWTEXT);
        }
        RestoreDC(dc, saved);
    }
    EndPaint(hwnd, &paint);
}

void SetSelection(HWND hwnd, EditState& edit, WPARAM from, LPARAM to) {
    auto start = static_cast<int>(from);
    auto end = static_cast<int>(to);
    size_t size = edit.m_text.size();
    if (start == -1) {
        // Only the selection goes; the caret stays.
        edit.m_anchor = edit.m_caret;
    } else {
        size_t anchor = start < 0 ? size : std::min(static_cast<size_t>(start), size);
        size_t caret = end < 0 ? size : std::min(static_cast<size_t>(end), size);
        edit.m_anchor = BoundaryAtOrBefore(edit.m_text, anchor);
        edit.m_caret = BoundaryAtOrBefore(edit.m_text, caret);
    }
    Changed(hwnd, edit);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        EditState& edit = Edits()[hwnd];
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) {
            edit.m_text = create->lpszName;
        }
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    EditState* found = FindEdit(hwnd);
    if (!found) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    EditState& edit = *found;
    switch (msg) {
        case WM_NCDESTROY:
            Edits().erase(hwnd);
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lparam);
            edit.m_text = WholeCharacters(text ? text : "", kLargestLimit);
            edit.m_anchor = edit.m_caret = 0;
            edit.m_scroll = 0;
            edit.m_pendingLead = 0;
            DefWindowProcA(hwnd, msg, wparam, lparam);
            Changed(hwnd, edit);
            Notify(hwnd, EN_UPDATE);
            Notify(hwnd, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT:
            return CopyTextToBuffer(edit.m_text, reinterpret_cast<char*>(lparam), static_cast<int>(wparam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(edit.m_text.size());
        case WM_SETFONT:
            edit.m_font = reinterpret_cast<HFONT>(wparam);
            if (LOWORD(lparam)) {
                Changed(hwnd, edit);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(edit.m_font);
        case EM_GETSEL: {
            auto start = static_cast<DWORD>(SelectionStart(edit));
            auto end = static_cast<DWORD>(SelectionEnd(edit));
            if (wparam) *reinterpret_cast<DWORD*>(wparam) = start;
            if (lparam) *reinterpret_cast<DWORD*>(lparam) = end;
            return MAKELPARAM(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
        }
        case EM_SETSEL:
            SetSelection(hwnd, edit, wparam, lparam);
            return 0;
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lparam);
            ReplaceSelection(hwnd, edit, text ? text : "", false);
            return 0;
        }
        case EM_LIMITTEXT:
            edit.m_limit = wparam == 0 ? kLargestLimit : std::min(static_cast<size_t>(wparam), kLargestLimit);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(edit.m_limit);
        case EM_SETREADONLY: {
            LONG style = GetWindowLongA(hwnd, GWL_STYLE);
            SetWindowLongA(hwnd, GWL_STYLE, wparam ? style | ES_READONLY : style & ~ES_READONLY);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case WM_CHAR:
            OnChar(hwnd, edit, wparam);
            return 0;
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, edit, wparam) ? 0 : DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_SETFOCUS:
            edit.m_focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            edit.m_focused = false;
            edit.m_pendingLead = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            bool extend = (wparam & MK_SHIFT) != 0;
            MoveCaret(hwnd, edit, PositionAt(hwnd, edit, GET_X_LPARAM(lparam)), extend);
            edit.m_dragging = true;
            SetCapture(hwnd);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (edit.m_dragging && GetCapture() == hwnd) {
                MoveCaret(hwnd, edit, PositionAt(hwnd, edit, GET_X_LPARAM(lparam)), true);
            }
            return 0;
        case WM_LBUTTONUP:
            if (edit.m_dragging) {
                edit.m_dragging = false;
                if (GetCapture() == hwnd) {
                    ReleaseCapture();
                }
            }
            return 0;
        case WM_CAPTURECHANGED:
            edit.m_dragging = false;
            return 0;
        case WM_ERASEBKGND:
            // WM_PAINT fills the whole control.
            return 1;
        case WM_PAINT:
            Paint(hwnd, edit);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterEditClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kEditClassName, &existing)) {
        return;
    }
    // No CS_DBLCLKS: a second click places the caret again, as a press does.
    WNDCLASSA wc{};
    wc.lpfnWndProc = EditProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = kEditClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
