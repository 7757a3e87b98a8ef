// The edit control, class "EDIT", single-line or ES_MULTILINE. The text is
// code page 932; every position the control keeps (caret, selection ends)
// lies on a character boundary, so a double-byte character is moved over,
// selected and deleted whole. A multi-line edit breaks its lines at "\r\n"
// only (no word wrapping) and scrolls by whole lines. The clipboard holds
// what is copied as CF_TEXT, in the same code page.
#include "controls/system_classes.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/own_frame.h"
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
    int m_scroll = 0;     // pixels of text left of the visible area
    int m_firstLine = 0;  // the top line shown by a multi-line edit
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
bool IsMultiLine(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

// Where each line starts: a multi-line edit breaks after every "\r\n", a
// single-line edit is one line whatever it holds.
std::vector<size_t> LineStarts(HWND hwnd, const std::string& text) {
    std::vector<size_t> starts{0};
    if (!IsMultiLine(hwnd)) {
        return starts;
    }
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        starts.push_back(at + 2);
    }
    return starts;
}

// The end of a line, before its line break.
size_t LineEnd(const std::vector<size_t>& starts, size_t line, const std::string& text) {
    return line + 1 < starts.size() ? starts[line + 1] - 2 : text.size();
}

size_t LineOf(const std::vector<size_t>& starts, size_t at) {
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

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

    int Width(const std::string& text, size_t length) const { return Width(text, 0, length); }
    // The width of the bytes from..to of text.
    int Width(const std::string& text, size_t from, size_t to) const {
        if (to <= from) {
            return 0;
        }
        SIZE size{};
        GetTextExtentPoint32A(m_dc, text.data() + from, static_cast<int>(to - from), &size);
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

// The client x of a line's first character. Text that fits is placed by
// the alignment style, the caret's column kept inside on the right; wider
// text scrolls as left-aligned text does.
int LineLeft(HWND hwnd, const EditState& edit, const RECT& area, int lineWidth) {
    int visible = area.right - area.left;
    DWORD style = StyleOf(hwnd);
    if (lineWidth < visible) {
        if (style & ES_RIGHT) {
            return area.right - 1 - lineWidth;
        }
        if (style & ES_CENTER) {
            return area.left + (visible - lineWidth) / 2;
        }
    }
    return area.left - edit.m_scroll;
}

// The client y of a line's top: a single line stands in the middle, the
// lines of a multi-line edit from the top of the area down.
int LineTop(HWND hwnd, const EditState& edit, const RECT& area, size_t line, int height) {
    if (IsMultiLine(hwnd)) {
        return area.top + (static_cast<int>(line) - edit.m_firstLine) * height;
    }
    return area.top + std::max(0, static_cast<int>(area.bottom - area.top) - height) / 2;
}

// Whole lines the area shows, at least one.
int VisibleLines(const RECT& area, int height) {
    return std::max(1, static_cast<int>(area.bottom - area.top) / std::max(1, height));
}

// The client position of the top-left of the character at `at`.
POINT CharPoint(HWND hwnd, const EditState& edit, const TextMeasure& measure, size_t at) {
    RECT area = TextArea(hwnd);
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    size_t line = LineOf(starts, at);
    size_t start = starts[line];
    int left = LineLeft(hwnd, edit, area, measure.Width(edit.m_text, start, LineEnd(starts, line, edit.m_text)));
    return POINT{left + measure.Width(edit.m_text, start, at), LineTop(hwnd, edit, area, line, measure.Height())};
}

// Keeps the caret inside the visible area by moving the scroll start and,
// in a multi-line edit, the top line.
void ScrollToCaret(HWND hwnd, EditState& edit) {
    RECT area = TextArea(hwnd);
    TextMeasure measure(hwnd, edit);
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    size_t line = LineOf(starts, edit.m_caret);
    if (IsMultiLine(hwnd)) {
        int rows = VisibleLines(area, measure.Height());
        int caretLine = static_cast<int>(line);
        if (caretLine < edit.m_firstLine) {
            edit.m_firstLine = caretLine;
        } else if (caretLine >= edit.m_firstLine + rows) {
            edit.m_firstLine = caretLine - rows + 1;
        }
        edit.m_firstLine = std::clamp(edit.m_firstLine, 0, std::max(0, static_cast<int>(starts.size()) - rows));
    }
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        edit.m_scroll = 0;
        return;
    }
    int visible = std::max(1, static_cast<int>(area.right - area.left));
    int caretX = measure.Width(edit.m_text, starts[line], edit.m_caret);
    int textWidth = measure.Width(edit.m_text, starts[line], LineEnd(starts, line, edit.m_text));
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

// The boundary nearest to a client point: on the line under y (the first
// or last line above or below the text), nearest to x; or, for `under`, the
// start of the character x falls on (the line's end past its last).
size_t PositionAt(HWND hwnd, const EditState& edit, int x, int y, bool under = false) {
    RECT area = TextArea(hwnd);
    TextMeasure measure(hwnd, edit);
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    size_t line = 0;
    if (IsMultiLine(hwnd)) {
        int height = std::max(1, measure.Height());
        int offset = y - area.top;
        int row = offset < 0 ? -((height - 1 - offset) / height) : offset / height;
        line = static_cast<size_t>(std::clamp(edit.m_firstLine + row, 0, static_cast<int>(starts.size()) - 1));
    }
    size_t start = starts[line];
    size_t end = LineEnd(starts, line, edit.m_text);
    int target = x - LineLeft(hwnd, edit, area, measure.Width(edit.m_text, start, end));
    size_t at = start;
    int atX = 0;
    while (at < end) {
        size_t next = NextBoundary(edit.m_text, at);
        int nextX = measure.Width(edit.m_text, start, next);
        if (target < (under ? nextX : (atX + nextX + 1) / 2)) {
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
    if (typed && !(StyleOf(hwnd) & (ES_AUTOHSCROLL | ES_MULTILINE))) {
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

// The caret's neighbours for Left and Right: a line break is passed whole.
size_t CharacterBefore(HWND hwnd, const std::string& text, size_t at) {
    if (IsMultiLine(hwnd) && at >= 2 && text.compare(at - 2, 2, "\r\n") == 0) {
        return at - 2;
    }
    return PreviousBoundary(text, at);
}

size_t CharacterAfter(HWND hwnd, const std::string& text, size_t at) {
    if (IsMultiLine(hwnd) && text.compare(at, 2, "\r\n") == 0) {
        return at + 2;
    }
    return NextBoundary(text, at);
}

bool IsReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

// Puts the selection on the clipboard as CF_TEXT; false when there is none.
bool CopySelection(HWND hwnd, const EditState& edit) {
    size_t start = SelectionStart(edit);
    size_t end = SelectionEnd(edit);
    if (start == end) {
        return false;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, end - start + 1);
    if (!memory) {
        return false;
    }
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    std::memcpy(bytes, edit.m_text.data() + start, end - start);
    bytes[end - start] = '\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) {
        GlobalFree(memory);
    }
    return put;
}

// The clipboard's CF_TEXT up to its terminator, never past its block.
bool ClipboardText(HWND hwnd, std::string* text) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(hwnd)) {
        return false;
    }
    bool found = false;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
            *text = std::string(bytes, strnlen(bytes, GlobalSize(memory)));
            GlobalUnlock(memory);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}

// A single-line edit takes the first line of what is pasted; the limit
// and, without ES_AUTOHSCROLL, the width cut it as they cut typing.
void Paste(HWND hwnd, EditState& edit) {
    std::string text;
    if (IsReadOnly(hwnd) || !ClipboardText(hwnd, &text)) {
        return;
    }
    if (!IsMultiLine(hwnd)) {
        text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    }
    // A lead byte at the end has lost its trail byte: it is no character.
    if (!text.empty() && BoundaryAtOrBefore(text, text.size() - 1) == text.size() - 1 &&
        IsCp932LeadByte(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    edit.m_pendingLead = 0;
    ReplaceSelection(hwnd, edit, text, true);
}

void Cut(HWND hwnd, EditState& edit) {
    if (!IsReadOnly(hwnd) && CopySelection(hwnd, edit)) {
        ReplaceSelection(hwnd, edit, "", false);
    }
}

// What a double-click takes together: a run of characters of one kind.
enum class CharKind { Space, Word, Punctuation, HalfWidthKana, Hiragana, Katakana, Ideograph, WideWord, WideSymbol };

CharKind KindAt(const std::string& text, size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (!IsLead(text, at)) {
        if (lead == ' ' || lead == '\t' || lead == '\r' || lead == '\n') {
            return CharKind::Space;
        }
        if ((lead >= '0' && lead <= '9') || (lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z') ||
            lead == '_') {
            return CharKind::Word;
        }
        return lead >= 0xA1 && lead <= 0xDF ? CharKind::HalfWidthKana : CharKind::Punctuation;
    }
    unsigned code = static_cast<unsigned>(lead) << 8 | static_cast<unsigned char>(text[at + 1]);
    if (code == 0x8140) {
        return CharKind::Space;  // the ideographic space
    }
    if (code == 0x815B) {
        return CharKind::Katakana;  // the long vowel mark lengthens katakana
    }
    if (code == 0x8158 || code >= 0x889F) {
        return CharKind::Ideograph;  // with the repetition mark
    }
    if (code >= 0x824F && code <= 0x829A) {
        return CharKind::WideWord;  // full-width digits and letters
    }
    if (code >= 0x829F && code <= 0x82F1) {
        return CharKind::Hiragana;
    }
    if (code >= 0x8340 && code <= 0x8396) {
        return CharKind::Katakana;
    }
    return CharKind::WideSymbol;
}

// Selects the run of one kind of character under a client point, within
// its line; on an empty line or past the text, places the caret.
void SelectWordAt(HWND hwnd, EditState& edit, int x, int y) {
    size_t at = PositionAt(hwnd, edit, x, y, true);
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    size_t line = LineOf(starts, at);
    size_t lineStart = starts[line];
    size_t lineEnd = LineEnd(starts, line, edit.m_text);
    if (at == lineEnd && at > lineStart) {
        at = PreviousBoundary(edit.m_text, at);
    }
    if (at == lineEnd) {
        MoveCaret(hwnd, edit, at, false);
        return;
    }
    CharKind kind = KindAt(edit.m_text, at);
    size_t start = at;
    while (start > lineStart) {
        size_t before = PreviousBoundary(edit.m_text, start);
        if (KindAt(edit.m_text, before) != kind) {
            break;
        }
        start = before;
    }
    size_t end = NextBoundary(edit.m_text, at);
    while (end < lineEnd && KindAt(edit.m_text, end) == kind) {
        end = NextBoundary(edit.m_text, end);
    }
    edit.m_anchor = start;
    MoveCaret(hwnd, edit, end, true);
}

// The control characters the keyboard's Ctrl gives: Ctrl+A selects
// everything, Ctrl+C, Ctrl+V and Ctrl+X are the clipboard's.
bool OnControlChar(HWND hwnd, EditState& edit, WPARAM code) {
    switch (code) {
        case 0x01:
            edit.m_anchor = 0;
            MoveCaret(hwnd, edit, edit.m_text.size(), true);
            return true;
        case 0x03:
            SendMessageA(hwnd, WM_COPY, 0, 0);
            return true;
        case 0x16:
            SendMessageA(hwnd, WM_PASTE, 0, 0);
            return true;
        case 0x18:
            SendMessageA(hwnd, WM_CUT, 0, 0);
            return true;
        default:
            return false;
    }
}

bool IsDigit(const std::string& typed) { return typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9'; }

void OnChar(HWND hwnd, EditState& edit, WPARAM code) {
    if (OnControlChar(hwnd, edit, code)) {
        edit.m_pendingLead = 0;
        return;
    }
    if (IsReadOnly(hwnd)) {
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
            edit.m_anchor = CharacterBefore(hwnd, edit.m_text, edit.m_caret);
        }
        ReplaceSelection(hwnd, edit, "", true);
        return;
    } else if (code == '\r' && IsMultiLine(hwnd)) {
        // Reaches a multi-line edit only when the dialog leaves RETURN to it.
        typed = "\r\n";
    } else if (code < 0x20 || code == 0x7F) {
        // Enter, Tab, Escape and the control keys belong to the dialog.
        return;
    } else {
        typed = std::string(1, static_cast<char>(code));
    }
    if ((StyleOf(hwnd) & ES_NUMBER) && !IsDigit(typed)) {
        return;
    }
    ReplaceSelection(hwnd, edit, typed, true);
}

// The caret on the line above or below, as near to its x as the line allows.
size_t VerticalNeighbour(HWND hwnd, const EditState& edit, int lines) {
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    int line = static_cast<int>(LineOf(starts, edit.m_caret)) + lines;
    if (line < 0) {
        return edit.m_caret;
    }
    if (line >= static_cast<int>(starts.size())) {
        return edit.m_caret;
    }
    TextMeasure measure(hwnd, edit);
    POINT caret = CharPoint(hwnd, edit, measure, edit.m_caret);
    return PositionAt(hwnd, edit, caret.x, caret.y + lines * measure.Height());
}

// Home and End: the caret's line in a multi-line edit (the whole text with
// Ctrl), the text otherwise.
size_t LineBoundary(HWND hwnd, const EditState& edit, bool end) {
    if (!IsMultiLine(hwnd) || GetKeyState(VK_CONTROL) < 0) {
        return end ? edit.m_text.size() : 0;
    }
    std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
    size_t line = LineOf(starts, edit.m_caret);
    return end ? LineEnd(starts, line, edit.m_text) : starts[line];
}

bool OnKeyDown(HWND hwnd, EditState& edit, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool selection = SelectionStart(edit) != SelectionEnd(edit);
    bool multi = IsMultiLine(hwnd);
    // A combo box's edit leaves the list keys to its combo box.
    if (!multi && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F4 ||
                   key == VK_RETURN || key == VK_ESCAPE)) {
        if (HWND combo = GetParent(hwnd); combo && FindComboBox(combo)) {
            SendMessageA(combo, WM_KEYDOWN, key, 0);
            return true;
        }
    }
    if (!multi && (key == VK_UP || key == VK_DOWN)) {
        // One line: up and down are left and right.
        key = key == VK_UP ? VK_LEFT : VK_RIGHT;
    }
    switch (key) {
        case VK_LEFT:
            if (selection && !shift) {
                MoveCaret(hwnd, edit, SelectionStart(edit), false);
            } else {
                MoveCaret(hwnd, edit, CharacterBefore(hwnd, edit.m_text, edit.m_caret), shift);
            }
            return true;
        case VK_RIGHT:
            if (selection && !shift) {
                MoveCaret(hwnd, edit, SelectionEnd(edit), false);
            } else {
                MoveCaret(hwnd, edit, CharacterAfter(hwnd, edit.m_text, edit.m_caret), shift);
            }
            return true;
        case VK_UP:
        case VK_DOWN:
            MoveCaret(hwnd, edit, VerticalNeighbour(hwnd, edit, key == VK_UP ? -1 : 1), shift);
            return true;
        case VK_HOME:
        case VK_END:
            MoveCaret(hwnd, edit, LineBoundary(hwnd, edit, key == VK_END), shift);
            return true;
        case VK_INSERT:
            // Ctrl+Insert copies, Shift+Insert pastes.
            if (control || shift) {
                SendMessageA(hwnd, control ? WM_COPY : WM_PASTE, 0, 0);
            }
            return true;
        case VK_DELETE:
            if (shift) {
                SendMessageA(hwnd, WM_CUT, 0, 0);
                return true;
            }
            if (IsReadOnly(hwnd)) {
                return true;
            }
            if (!selection) {
                edit.m_anchor = edit.m_caret;
                edit.m_caret = CharacterAfter(hwnd, edit.m_text, edit.m_caret);
            }
            ReplaceSelection(hwnd, edit, "", false);
            return true;
        default:
            return false;
    }
}

// Draws text[from, to) of the line that starts at lineStart and is drawn at x.
void DrawRun(HDC dc, const std::string& text, size_t lineStart, size_t from, size_t to, int x, int y, int height,
             bool selected, const TextMeasure& measure, bool enabled) {
    if (to <= from) {
        return;
    }
    int left = x + measure.Width(text, lineStart, from);
    int right = x + measure.Width(text, lineStart, to);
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
    // A frame only when the styles ask for one.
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
        int saved = SaveDC(dc);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        SelectObject(dc, edit.m_font ? edit.m_font : GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        bool showSelection = edit.m_focused || (StyleOf(hwnd) & ES_NOHIDESEL);
        size_t selStart = showSelection ? SelectionStart(edit) : edit.m_text.size();
        size_t selEnd = showSelection ? SelectionEnd(edit) : edit.m_text.size();
        std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
        size_t first = IsMultiLine(hwnd) ? static_cast<size_t>(edit.m_firstLine) : 0;
        for (size_t line = first; line < starts.size(); ++line) {
            int y = LineTop(hwnd, edit, area, line, height);
            if (y >= area.bottom) {
                break;
            }
            size_t start = starts[line];
            size_t end = LineEnd(starts, line, edit.m_text);
            int x = LineLeft(hwnd, edit, area, measure.Width(edit.m_text, start, end));
            size_t from = std::clamp(selStart, start, end);
            size_t to = std::clamp(selEnd, start, end);
            DrawRun(dc, edit.m_text, start, start, from, x, y, height, false, measure, enabled);
            DrawRun(dc, edit.m_text, start, from, to, x, y, height, true, measure, enabled);
            DrawRun(dc, edit.m_text, start, to, end, x, y, height, false, measure, enabled);
        }
        if (edit.m_focused && enabled) {
            // The caret: a line one pixel wide just left of the next character.
            POINT caret = CharPoint(hwnd, edit, measure, edit.m_caret);
            RECT bar{caret.x, caret.y, caret.x + 1, caret.y + height};
            FillWithSysColor(dc, bar, COLOR_WINDOWTEXT);
        }
        RestoreDC(dc, saved);
    }
    EndPaint(hwnd, &paint);
}

// What the edit asks of the dialog's keyboard: a multi-line edit wants
// every key but TAB, ESCAPE and, without ES_WANTRETURN, RETURN, which stay
// the dialog's. A combo box's edit wants RETURN and ESCAPE while the list
// is open, to close it.
LRESULT DialogCode(HWND hwnd, const MSG* msg) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    bool key = msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR);
    UINT vk = key ? static_cast<UINT>(msg->wParam) : 0;
    if (msg && msg->message == WM_CHAR) {
        vk = vk == '\r' ? VK_RETURN : vk == '\t' ? VK_TAB : vk == 0x1B ? VK_ESCAPE : 0;
    }
    if (IsMultiLine(hwnd)) {
        code |= DLGC_WANTALLKEYS;
        if (vk == VK_TAB || vk == VK_ESCAPE || (vk == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN))) {
            code &= ~DLGC_WANTALLKEYS;
        }
        return code;
    }
    HWND parent = GetParent(hwnd);
    if ((vk == VK_RETURN || vk == VK_ESCAPE) && parent && FindComboBox(parent) &&
        SendMessageA(parent, CB_GETDROPPEDSTATE, 0, 0)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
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
    if (LRESULT frame = 0; AnswerOwnFrame(hwnd, msg, lparam, &frame)) {
        return frame;
    }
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
            return DialogCode(hwnd, reinterpret_cast<const MSG*>(lparam));
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lparam);
            edit.m_text = WholeCharacters(text ? text : "", kLargestLimit);
            edit.m_anchor = edit.m_caret = 0;
            edit.m_scroll = 0;
            edit.m_firstLine = 0;
            edit.m_pendingLead = 0;
            DefWindowProcA(hwnd, msg, wparam, lparam);
            Changed(hwnd, edit);
            // As on Windows, a multi-line edit does not report text it was given.
            if (!IsMultiLine(hwnd)) {
                Notify(hwnd, EN_UPDATE);
                Notify(hwnd, EN_CHANGE);
            }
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
        case EM_POSFROMCHAR: {
            // Only an existing character has a position.
            if (wparam >= edit.m_text.size()) {
                return -1;
            }
            TextMeasure measure(hwnd, edit);
            POINT point = CharPoint(hwnd, edit, measure, BoundaryAtOrBefore(edit.m_text, wparam));
            return MAKELPARAM(point.x, point.y);
        }
        case EM_CHARFROMPOS: {
            size_t at = PositionAt(hwnd, edit, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            size_t line = LineOf(LineStarts(hwnd, edit.m_text), at);
            return MAKELPARAM(std::min<size_t>(at, 0xFFFF), std::min<size_t>(line, 0xFFFF));
        }
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(LineStarts(hwnd, edit.m_text).size());
        case EM_LINEFROMCHAR: {
            // -1: the line of the selection's start.
            size_t at = static_cast<int>(wparam) < 0 ? SelectionStart(edit) : static_cast<size_t>(wparam);
            return static_cast<LRESULT>(LineOf(LineStarts(hwnd, edit.m_text), at));
        }
        case EM_LINEINDEX: {
            std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
            // -1: the caret's line.
            size_t line = static_cast<int>(wparam) < 0 ? LineOf(starts, edit.m_caret) : static_cast<size_t>(wparam);
            return line < starts.size() ? static_cast<LRESULT>(starts[line]) : -1;
        }
        case EM_LINELENGTH: {
            std::vector<size_t> starts = LineStarts(hwnd, edit.m_text);
            size_t at = static_cast<int>(wparam) < 0 ? SelectionStart(edit) : std::min<size_t>(wparam, edit.m_text.size());
            size_t line = LineOf(starts, at);
            return static_cast<LRESULT>(LineEnd(starts, line, edit.m_text) - starts[line]);
        }
        case EM_GETFIRSTVISIBLELINE:
            return IsMultiLine(hwnd) ? edit.m_firstLine : 0;
        case EM_SCROLLCARET:
            Changed(hwnd, edit);
            return TRUE;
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
        case WM_COPY:
            CopySelection(hwnd, edit);
            return 0;
        case WM_CUT:
            Cut(hwnd, edit);
            return 0;
        case WM_PASTE:
            Paste(hwnd, edit);
            return 0;
        case WM_CLEAR:
            if (!IsReadOnly(hwnd)) {
                ReplaceSelection(hwnd, edit, "", false);
            }
            return 0;
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, edit, wparam) ? 0 : DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_SETFOCUS:
            edit.m_focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_SETFOCUS);
            if (ComboBox* combo = FindComboBox(GetParent(hwnd))) {
                ComboEditFocusChanged(*combo, true, reinterpret_cast<HWND>(wparam));
            }
            return 0;
        case WM_KILLFOCUS:
            edit.m_focused = false;
            edit.m_pendingLead = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_KILLFOCUS);
            if (ComboBox* combo = FindComboBox(GetParent(hwnd))) {
                ComboEditFocusChanged(*combo, false, reinterpret_cast<HWND>(wparam));
            }
            return 0;
        case WM_LBUTTONDOWN: {
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            bool extend = (wparam & MK_SHIFT) != 0;
            MoveCaret(hwnd, edit, PositionAt(hwnd, edit, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)), extend);
            edit.m_dragging = true;
            SetCapture(hwnd);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            SelectWordAt(hwnd, edit, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        case WM_MOUSEMOVE:
            if (edit.m_dragging && GetCapture() == hwnd) {
                MoveCaret(hwnd, edit, PositionAt(hwnd, edit, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)), true);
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
    // A double-click selects a word.
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = kEditClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
