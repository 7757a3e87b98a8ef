// The "ListBox" class: a single-selection list of texts, one row each, in
// the control's font. A click selects, a double-click selects and tells the
// parent (LBN_DBLCLK with LBS_NOTIFY); the arrows, page keys, HOME and END
// move the selection, a character typed selects the next item that starts
// with it (LBS_WANTKEYBOARDINPUT offers the keys to the parent first); the
// wheel and, with WS_VSCROLL, a SCROLLBAR child at the right edge scroll the
// rows.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/own_frame.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

// Keeps the state of a list box window in a map keyed by its HWND: WM_CREATE adds the record,
// WM_NCDESTROY erases it, and a message that finds no record goes to DefWindowProcA. ListBoxProc
// looks the record up and passes it to the helpers. Input from the person goes through
// SelectByPerson, which scrolls, repaints and notifies, while the LB_ messages change the record
// without telling the parent. Geometry is worked out afresh from the client area and the font, so
// nothing cached can go stale. RegisterListBoxClass has to run before such a window can be created
// from this class.
constexpr const char* kListBoxClassName = "ListBox";
constexpr int kScrollBarId = 1;
// Pixels left free at the left and right of a row's text.
constexpr int kTextMargin = 2;
constexpr int kWheelRows = 3;

struct ListItem {
    std::string m_text;  // code page 932
    LPARAM m_data = 0;
};

// m_selected is -1 when no row is selected, otherwise an index into m_items. m_top is the index of
// the first row shown. m_scrollBar stays null without WS_VSCROLL, and the helpers take null to
// mean that no width is reserved.
struct ListBox {
    std::vector<ListItem> m_items;
    int m_selected = -1;
    int m_top = 0;
    bool m_focused = false;
    HWND m_scrollBar = nullptr;
};

// The map is allocated once and not freed, so no destructor runs at exit. Map nodes don't move, so
// a ListBox pointer survives the creation or destruction of other list boxes, but not the
// WM_NCDESTROY of its own window.
std::map<HWND, ListBox>& ListBoxes() {
    static auto* g_listBoxes = new std::map<HWND, ListBox>;
    return *g_listBoxes;
}

ListBox* Find(HWND hwnd) {
    auto it = ListBoxes().find(hwnd);
    return it == ListBoxes().end() ? nullptr : &it->second;
}

int Count(const ListBox& list) { return static_cast<int>(list.m_items.size()); }

// The frame is drawn inside the client area by Paint, so rows and scroll bar must be inset by this
// width. The client edge wins over WS_BORDER, in the same order as Paint tests them.
int FrameWidth(HWND hwnd) {
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        return 2;
    }
    return (GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER) ? 1 : 0;
}

// The rows' area: inside the frame, left of the scroll bar.
RECT RowArea(HWND hwnd, const ListBox& list) {
    RECT area{};
    GetClientRect(hwnd, &area);
    int frame = FrameWidth(hwnd);
    InflateRect(&area, -frame, -frame);
    if (list.m_scrollBar) {
        area.right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    return area;
}

// Font height plus 2 pixels, or 16 if the metrics can't be read.
int ItemHeight(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    int height = 16;
    {
        // The inner block ends the font scope before the DC is released.
        ControlFontScope font(hwnd, dc);
        TEXTMETRICA metrics{};
        if (GetTextMetricsA(dc, &metrics)) {
            height = static_cast<int>(metrics.tmHeight) + 2;
        }
    }
    ReleaseDC(hwnd, dc);
    return height;
}

// Counts whole rows: an area 100 pixels high with 18-pixel rows gives 5. The result is at least 1,
// even for a window too small for a row, so paging and scrolling have a usable row count.
int VisibleRows(HWND hwnd, const ListBox& list) {
    RECT area = RowArea(hwnd, list);
    return std::max(1, static_cast<int>(area.bottom - area.top) / ItemHeight(hwnd));
}

// The largest first row that still fills the view: 10 rows with 4 visible give 6. It is 0 when all
// rows fit.
int MaxTop(HWND hwnd, const ListBox& list) { return std::max(0, Count(list) - VisibleRows(hwnd, list)); }

// The result isn't clipped: a row above m_top gets a top edge above the area, and a row further
// down may lie below it.
RECT ItemRect(HWND hwnd, const ListBox& list, int index) {
    RECT area = RowArea(hwnd, list);
    int height = ItemHeight(hwnd);
    int top = area.top + (index - list.m_top) * height;
    return RECT{area.left, top, area.right, top + height};
}

int ItemAt(HWND hwnd, const ListBox& list, POINT point) {
    RECT area = RowArea(hwnd, list);
    // Rejecting points outside the area first keeps the division below from seeing a negative
    // offset. A row cut off at the bottom still counts as hit.
    if (!PtInRect(&area, point)) {
        return -1;
    }
    int index = list.m_top + (point.y - area.top) / ItemHeight(hwnd);
    return index < Count(list) ? index : -1;
}

void UpdateScrollBar(HWND hwnd, const ListBox& list) {
    if (!list.m_scrollBar) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range is inclusive, and a scroll bar stops at nMax - nPage + 1. With 10 rows and 4
    // visible that is 9 - 4 + 1 = 6, the same limit as MaxTop.
    info.nMax = std::max(0, Count(list) - 1);
    info.nPage = static_cast<UINT>(VisibleRows(hwnd, list));
    info.nPos = list.m_top;
    SetScrollInfo(list.m_scrollBar, SB_CTL, &info, TRUE);
}

// Clamps any requested row, so callers may pass values below 0 or past the end.
void SetTop(HWND hwnd, ListBox& list, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, list));
    if (top != list.m_top) {
        list.m_top = top;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Runs even when the top row stays, because the row count or the page size may have changed.
    UpdateScrollBar(hwnd, list);
}

// Scrolls by the least amount needed. With 5 visible rows and top 0, index 7 gives top 3, so rows
// 3 to 7 show. An index of -1 leaves the view alone.
void ScrollIntoView(HWND hwnd, ListBox& list, int index) {
    if (index < 0) {
        return;
    }
    int rows = VisibleRows(hwnd, list);
    if (index < list.m_top) {
        SetTop(hwnd, list, index);
    } else if (index >= list.m_top + rows) {
        SetTop(hwnd, list, index - rows + 1);
    }
}

// SendMessageA returns after the parent has handled the message. The parent may destroy this
// window meanwhile, which erases its record, so callers must not touch the ListBox afterwards
// without checking.
void Notify(HWND hwnd, WORD code) {
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & LBS_NOTIFY)) {
        return;
    }
    if (HWND parent = GetParent(hwnd)) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
    }
}

// Selects as the person does: the parent hears of a change.
void SelectByPerson(HWND hwnd, ListBox& list, int index) {
    // Keys may ask for a row out of range: UP on row 0 asks for -1 and stays at 0. The empty list
    // is handled apart because std::clamp needs a lower bound no greater than the upper one.
    index = Count(list) == 0 ? -1 : std::clamp(index, 0, Count(list) - 1);
    // Done before the comparison, so choosing the row already selected still brings it back into
    // view after wheel scrolling.
    ScrollIntoView(hwnd, list, index);
    if (index != list.m_selected) {
        list.m_selected = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        // Must stay last, since the record may be gone when this returns.
        Notify(hwnd, LBN_SELCHANGE);
    }
}

void Paint(HWND hwnd, const ListBox& list) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &client, window);
    DeleteObject(window);
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        RECT frame = client;
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    } else if (GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(dc, &client, frame);
        DeleteObject(frame);
    }
    RECT area = RowArea(hwnd, list);
    int saved = SaveDC(dc);
    // Keeps a partly visible last row from painting over the frame. RestoreDC below removes the
    // clip again.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    {
        ControlFontScope font(hwnd, dc);
        SetBkMode(dc, TRANSPARENT);
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        // One more than the whole rows, so that the row cut off at the bottom is drawn too: in 100
        // pixels with 18-pixel rows, the sixth shows its upper 10.
        int rows = VisibleRows(hwnd, list) + 1;
        for (int index = list.m_top; index < Count(list) && index < list.m_top + rows; ++index) {
            RECT row = ItemRect(hwnd, list, index);
            bool selected = index == list.m_selected;
            if (selected) {
                HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
                FillRect(dc, &row, highlight);
                DeleteObject(highlight);
            }
            SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT text{row.left + kTextMargin, row.top, row.right - kTextMargin, row.bottom};
            const std::string& shown = list.m_items[static_cast<size_t>(index)].m_text;
            // DT_NOPREFIX draws an ampersand as it is instead of underlining the next character.
            DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (selected && list.m_focused) {
                DrawFocusRect(dc, &row);
            }
        }
    }
    RestoreDC(dc, saved);
    EndPaint(hwnd, &paint);
}

// Fills the strip that RowArea leaves free. In a 200 by 100 client area with frame 2 and bar width
// 17, the bar starts at x 181, y 2 and is 96 high.
void LayOutScrollBar(HWND hwnd, const ListBox& list) {
    if (!list.m_scrollBar) {
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    int frame = FrameWidth(hwnd);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(list.m_scrollBar, client.right - frame - width, frame, width, client.bottom - 2 * frame, TRUE);
    UpdateScrollBar(hwnd, list);
}

// Targets aren't checked here, as SetTop clamps them: a page up from row 2 ends at row 0.
void OnScroll(HWND hwnd, ListBox& list, WPARAM wparam) {
    int rows = VisibleRows(hwnd, list);
    switch (LOWORD(wparam)) {
        case SB_LINEUP:
            SetTop(hwnd, list, list.m_top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(hwnd, list, list.m_top + 1);
            break;
        case SB_PAGEUP:
            SetTop(hwnd, list, list.m_top - rows);
            break;
        case SB_PAGEDOWN:
            SetTop(hwnd, list, list.m_top + rows);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            SetTop(hwnd, list, static_cast<short>(HIWORD(wparam)));
            break;
        case SB_TOP:
            SetTop(hwnd, list, 0);
            break;
        case SB_BOTTOM:
            SetTop(hwnd, list, MaxTop(hwnd, list));
            break;
        default:
            break;
    }
}

// Returns false for keys it doesn't use, which then go to DefWindowProcA. Targets past either end
// are left to SelectByPerson to clamp.
bool OnKey(HWND hwnd, ListBox& list, WPARAM key) {
    int rows = VisibleRows(hwnd, list);
    int at = list.m_selected;
    switch (key) {
        case VK_UP:
            SelectByPerson(hwnd, list, at < 0 ? 0 : at - 1);
            return true;
        case VK_DOWN:
            SelectByPerson(hwnd, list, at + 1);
            return true;
        case VK_PRIOR:
            // A page step is one row less than the view: with 5 visible rows, row 7 goes to 3, and
            // NEXT takes it to 11.
            SelectByPerson(hwnd, list, at - (rows - 1));
            return true;
        case VK_NEXT:
            // With nothing selected the step counts from row 0, so 5 visible rows lead to row 4.
            SelectByPerson(hwnd, list, std::max(0, at) + rows - 1);
            return true;
        case VK_HOME:
            SelectByPerson(hwnd, list, 0);
            return true;
        case VK_END:
            SelectByPerson(hwnd, list, Count(list) - 1);
            return true;
        default:
            return false;
    }
}

// The next item after the selection, round to the start, whose text starts
// with `code` (a single-byte character; letters in either case).
int NextStartingWith(const ListBox& list, WPARAM code) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; };
    for (int step = 1; step <= Count(list); ++step) {
        int index = (std::max(list.m_selected, -1) + step) % Count(list);
        const std::string& text = list.m_items[static_cast<size_t>(index)].m_text;
        if (!text.empty() && lower(static_cast<unsigned char>(text[0])) == lower(static_cast<unsigned char>(code))) {
            return index;
        }
    }
    return -1;
}

// With LBS_WANTKEYBOARDINPUT the parent's answer to a key: -1 leaves it to
// the list, -2 means the parent dealt with it, an index puts the selection there first.
LRESULT OfferToParent(HWND hwnd, const ListBox& list, UINT msg, WPARAM key) {
    HWND parent = GetParent(hwnd);
    if (!parent || !(GetWindowLongA(hwnd, GWL_STYLE) & LBS_WANTKEYBOARDINPUT)) {
        return -1;
    }
    return SendMessageA(parent, msg, MAKEWPARAM(LOWORD(key), static_cast<WORD>(list.m_selected)),
                        reinterpret_cast<LPARAM>(hwnd));
}

// Serves LB_GETTEXT and, with a zero buffer, LB_GETTEXTLEN. The returned length is in bytes
// without the terminator, while size + 1 bytes are copied, so the caller's buffer must hold one
// more than the length. An index of -1 becomes a huge WPARAM and fails the range test.
LRESULT CopyText(const ListBox& list, WPARAM index, LPARAM buffer) {
    if (index >= list.m_items.size()) {
        return LB_ERR;
    }
    const std::string& text = list.m_items[index].m_text;
    if (buffer) {
        std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT Insert(HWND hwnd, ListBox& list, int index, LPARAM text) {
    // An index out of range appends, which is how LB_ADDSTRING uses this with -1.
    if (index < 0 || index > Count(list)) {
        index = Count(list);
    }
    list.m_items.insert(list.m_items.begin() + index, ListItem{text ? reinterpret_cast<const char*>(text) : "", 0});
    // Keeps the same text selected: with row 2 selected, an insert at 1 or 2 moves the selection
    // to 3. No selection stays -1, as index is never negative here.
    if (list.m_selected >= index) {
        ++list.m_selected;
    }
    UpdateScrollBar(hwnd, list);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (LRESULT frame = 0; AnswerOwnFrame(hwnd, msg, lparam, &frame)) {
        return frame;
    }
    if (msg == WM_CREATE) {
        ListBox& created = ListBoxes()[hwnd];
        if (GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL) {
            created.m_scrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0,
                                                  hwnd, reinterpret_cast<HMENU>(kScrollBarId), nullptr, nullptr);
        }
        LayOutScrollBar(hwnd, created);
        return 0;
    }
    ListBox* list = Find(hwnd);
    if (!list) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    switch (msg) {
        case WM_NCDESTROY:
            ForgetControlFont(hwnd);
            ListBoxes().erase(hwnd);
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_SETFONT:
            SetControlFont(hwnd, reinterpret_cast<HFONT>(wparam));
            UpdateScrollBar(hwnd, *list);
            if (LOWORD(lparam)) {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ControlFont(hwnd));
        case WM_SIZE:
            LayOutScrollBar(hwnd, *list);
            SetTop(hwnd, *list, list->m_top);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            Paint(hwnd, *list);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            list->m_focused = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(hwnd);
            int index = ItemAt(hwnd, *list, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            if (index >= 0) {
                SelectByPerson(hwnd, *list, index);
                if (msg == WM_LBUTTONDBLCLK && IsWindow(hwnd)) {
                    Notify(hwnd, LBN_DBLCLK);
                }
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            int notches = static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA;
            SetTop(hwnd, *list, list->m_top - notches * kWheelRows);
            return 0;
        }
        case WM_VSCROLL:
            OnScroll(hwnd, *list, wparam);
            return 0;
        case WM_KEYDOWN: {
            LRESULT answer = OfferToParent(hwnd, *list, WM_VKEYTOITEM, wparam);
            if (answer == -2 || !IsWindow(hwnd)) {
                return 0;
            }
            if (answer >= 0) {
                SelectByPerson(hwnd, *list, static_cast<int>(answer));
            }
            if (OnKey(hwnd, *list, wparam)) {
                return 0;
            }
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        }
        case WM_CHAR: {
            LRESULT answer = OfferToParent(hwnd, *list, WM_CHARTOITEM, wparam);
            if (answer == -2 || !IsWindow(hwnd)) {
                return 0;
            }
            int index = answer >= 0 ? static_cast<int>(answer) : NextStartingWith(*list, wparam);
            if (index >= 0) {
                SelectByPerson(hwnd, *list, index);
            }
            return 0;
        }
        case LB_ADDSTRING:
            return Insert(hwnd, *list, -1, lparam);
        case LB_INSERTSTRING:
            return Insert(hwnd, *list, static_cast<int>(wparam), lparam);
        case LB_DELETESTRING: {
            if (wparam >= list->m_items.size()) {
                return LB_ERR;
            }
            int index = static_cast<int>(wparam);
            list->m_items.erase(list->m_items.begin() + index);
            if (list->m_selected == index) {
                list->m_selected = -1;
            } else if (list->m_selected > index) {
                --list->m_selected;
            }
            SetTop(hwnd, *list, list->m_top);
            InvalidateRect(hwnd, nullptr, TRUE);
            return Count(*list);
        }
        case LB_RESETCONTENT:
            list->m_items.clear();
            list->m_selected = -1;
            list->m_top = 0;
            UpdateScrollBar(hwnd, *list);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_SETCURSEL: {
            // Chosen by the program: no notification, and -1 clears the selection.
            int index = static_cast<int>(static_cast<intptr_t>(wparam));
            bool valid = index >= 0 && index < Count(*list);
            list->m_selected = valid ? index : -1;
            ScrollIntoView(hwnd, *list, list->m_selected);
            InvalidateRect(hwnd, nullptr, TRUE);
            return valid ? index : LB_ERR;
        }
        case LB_GETCURSEL:
            return list->m_selected < 0 ? LB_ERR : list->m_selected;
        case LB_GETCOUNT:
            return Count(*list);
        case LB_GETTEXT:
            return CopyText(*list, wparam, lparam);
        case LB_GETTEXTLEN:
            return CopyText(*list, wparam, 0);
        case LB_GETITEMDATA:
            return wparam < list->m_items.size() ? list->m_items[wparam].m_data : LB_ERR;
        case LB_SETITEMDATA:
            if (wparam >= list->m_items.size()) {
                return LB_ERR;
            }
            list->m_items[wparam].m_data = lparam;
            return TRUE;
        case LB_GETTOPINDEX:
            return list->m_top;
        case LB_SETTOPINDEX:
            if (wparam >= list->m_items.size() && !list->m_items.empty()) {
                return LB_ERR;
            }
            SetTop(hwnd, *list, static_cast<int>(wparam));
            return 0;
        case LB_GETITEMHEIGHT:
            return ItemHeight(hwnd);
        case LB_GETITEMRECT: {
            if (wparam >= list->m_items.size() || !lparam) {
                return LB_ERR;
            }
            *reinterpret_cast<RECT*>(lparam) = ItemRect(hwnd, *list, static_cast<int>(wparam));
            return TRUE;
        }
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterListBoxClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kListBoxClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be
    // sent.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ListBoxProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kListBoxClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
