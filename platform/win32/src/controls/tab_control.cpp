// The tab control ("SysTabControl32"): a row of tabs along the top over a
// raised pane. A click on another tab asks the parent (TCN_SELCHANGING,
// which may refuse) and then tells it (TCN_SELCHANGE).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/control_theme.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

constexpr const char* kTabClassName = WC_TABCONTROLA;
// Room around a tab's text, and where the row starts.
constexpr int kTextPadX = 6;
constexpr int kTextPadY = 3;
constexpr int kRowIndent = 2;
// How far the selected tab stands out: above the row and to each side.
constexpr int kSelectedRise = 2;
// The pane's frame and the gap inside it to the display area.
constexpr int kPaneInset = 4;

struct TabItem {
    std::string m_text;  // code page 932
    LPARAM m_param = 0;
};

// What one control window remembers. m_selection is an index into m_items, or -1 for none, so each
// insertion or deletion has to move it along with the tab it names.
struct TabControl {
    std::vector<TabItem> m_items;
    int m_selection = -1;
    bool m_focused = false;
};

// State is kept by window handle from WM_NCCREATE to WM_NCDESTROY. The map is allocated once and
// never freed, so it still exists for windows that get messages while static objects are destroyed
// at exit. A map also keeps a pointer to one entry valid while entries of other windows come and
// go.
std::map<HWND, TabControl>& Tabs() {
    static auto* g_tabs = new std::map<HWND, TabControl>;
    return *g_tabs;
}

TabControl* FindTab(HWND hwnd) {
    auto it = Tabs().find(hwnd);
    return it == Tabs().end() ? nullptr : &it->second;
}

// The text's extent in the control's font.
SIZE TextExtent(HWND hwnd, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = ControlFont(hwnd);
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE extent{0, 0};
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    if (!text.empty()) {
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    // The height comes from the font and not from the string, so empty text still gives a full
    // line height. RowHeight relies on this when it measures "".
    extent.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    DeleteDC(dc);
    return extent;
}

// Font height, padding above and below, and the space into which the selected tab rises. With a 13
// pixel font: 13 + 2 * 3 + 2 = 21. The pane starts at this y.
int RowHeight(HWND hwnd) { return TextExtent(hwnd, "").cy + 2 * kTextPadY + kSelectedRise; }

// The tab's rectangle as it stands unselected, in client coordinates.
RECT ItemRect(HWND hwnd, const TabControl& tab, int index) {
    // Widths are added from the left until the index is reached. With texts 30 and 40 wide and a
    // row height of 21, tab 0 is {2, 2, 44, 21} and tab 1 is {44, 2, 96, 21}; the right edge is
    // exclusive, so neighbours share no pixel.
    int x = kRowIndent;
    int height = RowHeight(hwnd);
    for (int i = 0; i < static_cast<int>(tab.m_items.size()); ++i) {
        int width = TextExtent(hwnd, tab.m_items[static_cast<size_t>(i)].m_text).cx + 2 * kTextPadX;
        if (i == index) {
            return RECT{x, kSelectedRise, x + width, height};
        }
        x += width;
    }
    return RECT{0, 0, 0, 0};
}

// The selected tab rises above the row and overlaps its neighbours.
RECT DrawnRect(HWND hwnd, const TabControl& tab, int index) {
    RECT rect = ItemRect(hwnd, tab, index);
    if (index == tab.m_selection) {
        // Tab 1 at {44, 2, 96, 21} becomes {42, 0, 98, 22} when selected. The extra pixel at the
        // bottom laps over the pane's top edge.
        InflateRect(&rect, kSelectedRise, 0);
        rect.top -= kSelectedRise;
        rect.bottom += 1;
    }
    return rect;
}

// Answers the tab at a client point, or -1. The selected tab is tested first by its drawn shape,
// the rest by their plain one: if tab 1 is selected and starts at x = 42, a click at x = 43 goes
// to it although tab 0 runs to 44.
int HitTest(HWND hwnd, const TabControl& tab, POINT point) {
    // The selected tab lies over the others.
    if (tab.m_selection >= 0) {
        RECT selected = DrawnRect(hwnd, tab, tab.m_selection);
        if (PtInRect(&selected, point)) {
            return tab.m_selection;
        }
    }
    for (int i = 0; i < static_cast<int>(tab.m_items.size()); ++i) {
        RECT rect = ItemRect(hwnd, tab, i);
        if (PtInRect(&rect, point)) {
            return i;
        }
    }
    return -1;
}

// The display area inside the pane for a window rectangle, or back.
void AdjustRect(HWND hwnd, bool larger, RECT* rect) {
    // Swapping the sign makes the two directions exact inverses. With a row of 21, the window
    // rectangle {0, 0, 200, 100} gives the display area {4, 25, 196, 96}, and a call with larger
    // set turns that back.
    int row = RowHeight(hwnd);
    int sign = larger ? -1 : 1;
    rect->left += sign * kPaneInset;
    rect->right -= sign * kPaneInset;
    rect->top += sign * (row + kPaneInset);
    rect->bottom -= sign * kPaneInset;
}

// Sends WM_NOTIFY and waits for the parent's answer, so the header can live on the stack. Without
// a parent the answer is 0, which Choose takes as consent.
LRESULT Notify(HWND hwnd, UINT code) {
    NMHDR header{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
    HWND parent = GetParent(hwnd);
    return parent ? SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

// A person's choice of a tab: the parent may refuse it.
void Choose(HWND hwnd, int index) {
    TabControl* tab = FindTab(hwnd);
    // Callers may pass an index off either end, as the arrow keys do at the first and last tab;
    // that and the tab already selected end here without a notification.
    if (!tab || index < 0 || index >= static_cast<int>(tab->m_items.size()) || index == tab->m_selection) {
        return;
    }
    if (Notify(hwnd, TCN_SELCHANGING)) {
        return;
    }
    // The parent may have destroyed the control while it handled the message, which erases the
    // entry, so the old pointer must not be used.
    tab = FindTab(hwnd);
    if (!tab) {
        return;
    }
    // The selection changes before TCN_SELCHANGE goes out, so a parent that sends TCM_GETCURSEL
    // from its handler gets the new tab.
    tab->m_selection = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, TCN_SELCHANGE);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The parts of the client area that no visible sibling covers: with
// WS_CLIPSIBLINGS the pages lying over the pane keep their pixels.
std::vector<RECT> UncoveredParts(HWND hwnd) {
    // Starts with the whole client area and cuts each visible sibling out of the parts left so
    // far. The result can be empty, and then nothing is painted.
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<RECT> parts{client};
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CLIPSIBLINGS)) {
        return parts;
    }
    RECT own;
    GetWindowRect(hwnd, &own);
    for (HWND other = GetWindow(hwnd, GW_HWNDFIRST); other; other = GetWindow(other, GW_HWNDNEXT)) {
        if (other == hwnd || !IsWindowVisible(other)) {
            continue;
        }
        RECT hole;
        GetWindowRect(other, &hole);
        OffsetRect(&hole, -own.left, -own.top);
        std::vector<RECT> left;
        for (const RECT& part : parts) {
            RECT overlap;
            if (!IntersectRect(&overlap, &part, &hole)) {
                left.push_back(part);
                continue;
            }
            // What is left of a part around the overlap: a full-width strip above and below, and
            // the pieces beside it. Cutting {20, 30, 60, 70} from {0, 0, 100, 100} leaves {0, 0,
            // 100, 30}, {0, 70, 100, 100}, {0, 30, 20, 70} and {60, 30, 100, 70}, none of which
            // overlap.
            const RECT pieces[4] = {
                {part.left, part.top, part.right, overlap.top},
                {part.left, overlap.bottom, part.right, part.bottom},
                {part.left, overlap.top, overlap.left, overlap.bottom},
                {overlap.right, overlap.top, part.right, overlap.bottom},
            };
            for (const RECT& piece : pieces) {
                if (piece.right > piece.left && piece.bottom > piece.top) {
                    left.push_back(piece);
                }
            }
        }
        parts = left;
    }
    return parts;
}

void PaintClassic(HWND hwnd, const TabControl& tab, HDC dc, const RECT& client) {
    RECT pane = client;
    pane.top = RowHeight(hwnd);
    DrawEdge(dc, &pane, EDGE_RAISED, BF_RECT);
    for (int pass = 0; pass < 2; ++pass) {
        // The others first, the selected one over them.
        for (int i = 0; i < static_cast<int>(tab.m_items.size()); ++i) {
            if ((i == tab.m_selection) != (pass == 1)) {
                continue;
            }
            RECT rect = DrawnRect(hwnd, tab, i);
            Fill(dc, rect, GetSysColor(COLOR_BTNFACE));
            RECT edge = rect;
            DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
            if (i == tab.m_selection) {
                // Joined to the pane: its top edge is gone under the tab.
                RECT join{rect.left + 2, pane.top, rect.right - 2, pane.top + 2};
                Fill(dc, join, GetSysColor(COLOR_BTNFACE));
            }
        }
    }
}

void PaintThemed(HWND hwnd, const TabControl& tab, const ControlTheme& theme, HDC dc, const RECT& client) {
    RECT pane = client;
    pane.top = RowHeight(hwnd);
    theme.DrawBackground(dc, TABP_PANE, 0, pane);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(tab.m_items.size()); ++i) {
            if ((i == tab.m_selection) != (pass == 1)) {
                continue;
            }
            // Selected wins over disabled, so a disabled control still shows which tab is current.
            int state = i == tab.m_selection ? TIS_SELECTED : IsWindowEnabled(hwnd) ? TIS_NORMAL : TIS_DISABLED;
            theme.DrawBackground(dc, TABP_TABITEM, state, DrawnRect(hwnd, tab, i));
        }
    }
}

void PaintPart(HWND hwnd, const TabControl& tab, const ControlTheme& theme, HDC dc, const RECT& client) {
    Fill(dc, RECT{client.left, client.top, client.right, RowHeight(hwnd)}, GetSysColor(COLOR_BTNFACE));
    if (theme.IsOpen()) {
        PaintThemed(hwnd, tab, theme, dc, client);
    } else {
        RECT inside = client;
        inside.top = RowHeight(hwnd);
        Fill(dc, inside, GetSysColor(COLOR_BTNFACE));
        PaintClassic(hwnd, tab, dc, client);
    }
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF colour = SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (int i = 0; i < static_cast<int>(tab.m_items.size()); ++i) {
        RECT rect = ItemRect(hwnd, tab, i);
        if (i == tab.m_selection) {
            // The selected tab's text rides up with it.
            OffsetRect(&rect, 0, -kSelectedRise / 2);
        }
        const std::string& text = tab.m_items[static_cast<size_t>(i)].m_text;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i == tab.m_selection && tab.m_focused) {
            InflateRect(&rect, -2, -2);
            DrawFocusRect(dc, &rect);
        }
    }
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

void Paint(HWND hwnd, HDC dc) {
    const TabControl* tab = FindTab(hwnd);
    if (!tab) {
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    ControlFontScope font(hwnd, dc);
    ControlTheme theme(hwnd, L"TAB");
    for (const RECT& part : UncoveredParts(hwnd)) {
        // Each part is painted under its own clip region. IntersectClipRect can only narrow the
        // region, so without RestoreDC the second part would be cut down to its overlap with the
        // first, which is empty.
        int saved = SaveDC(dc);
        IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
        PaintPart(hwnd, *tab, theme, dc, client);
        RestoreDC(dc, saved);
    }
}

// Answers the index the tab got, or -1 without an item. A selection on or after that place moves
// up by one, so the same tab stays selected: inserting at 1 while 2 is selected makes it 3.
LRESULT InsertItem(HWND hwnd, TabControl& tab, WPARAM index, const TCITEMA* item) {
    if (!item) {
        return -1;
    }
    TabItem entry;
    if ((item->mask & TCIF_TEXT) && item->pszText) {
        entry.m_text = item->pszText;
    }
    if (item->mask & TCIF_PARAM) {
        entry.m_param = item->lParam;
    }
    // An index past the end appends, and so does -1, which is the largest value once it is
    // unsigned.
    size_t at = std::min(static_cast<size_t>(index), tab.m_items.size());
    tab.m_items.insert(tab.m_items.begin() + static_cast<std::ptrdiff_t>(at), entry);
    int position = static_cast<int>(at);
    if (tab.m_selection < 0) {
        tab.m_selection = 0;
    } else if (position <= tab.m_selection) {
        ++tab.m_selection;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return position;
}

LRESULT GetItem(const TabControl& tab, WPARAM index, TCITEMA* item) {
    if (!item || index >= tab.m_items.size()) {
        return FALSE;
    }
    const TabItem& entry = tab.m_items[index];
    // Text is copied only into a buffer with room, cut to leave a place for the terminating null:
    // cchTextMax 4 turns "Pages" into "Pag".
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        std::string text = entry.m_text.substr(0, static_cast<size_t>(item->cchTextMax - 1));
        std::copy(text.begin(), text.end(), item->pszText);
        item->pszText[text.size()] = '\0';
    }
    if (item->mask & TCIF_PARAM) {
        item->lParam = entry.m_param;
    }
    return TRUE;
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The entry must exist before the lookup below, so that this message and the later ones find
    // it. Messages that come before WM_NCCREATE have no entry and get default handling.
    if (msg == WM_NCCREATE) {
        Tabs()[hwnd] = TabControl{};
    }
    TabControl* tab = FindTab(hwnd);
    if (!tab) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            if (dc) {
                Paint(hwnd, dc);
                EndPaint(hwnd, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            SetControlFont(hwnd, reinterpret_cast<HFONT>(wparam));
            if (LOWORD(lparam)) {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ControlFont(hwnd));
        // In a dialog the arrow keys would otherwise move the focus to another control and not
        // reach WM_KEYDOWN here.
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN: {
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            int index = HitTest(hwnd, *tab, point);
            if (index >= 0) {
                SetFocus(hwnd);
                Choose(hwnd, index);
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wparam == VK_LEFT || wparam == VK_RIGHT) {
                // Off the ends this passes -1 or the item count, which Choose ignores, so the
                // selection does not wrap round. With nothing selected, the right arrow gives 0.
                Choose(hwnd, tab->m_selection + (wparam == VK_LEFT ? -1 : 1));
                return 0;
            }
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            tab->m_focused = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TCM_INSERTITEMA:
            return InsertItem(hwnd, *tab, wparam, reinterpret_cast<const TCITEMA*>(lparam));
        case TCM_GETITEMA:
            return GetItem(*tab, wparam, reinterpret_cast<TCITEMA*>(lparam));
        case TCM_DELETEITEM:
            if (wparam >= tab->m_items.size()) {
                return FALSE;
            }
            tab->m_items.erase(tab->m_items.begin() + static_cast<std::ptrdiff_t>(wparam));
            // Deleting the selected tab leaves none selected.
            if (static_cast<int>(wparam) == tab->m_selection) {
                tab->m_selection = -1;
            } else if (static_cast<int>(wparam) < tab->m_selection) {
                --tab->m_selection;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_DELETEALLITEMS:
            tab->m_items.clear();
            tab->m_selection = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(tab->m_items.size());
        case TCM_GETCURSEL:
            return tab->m_selection;
        case TCM_SETCURSEL: {
            // A program's choice: no notifications.
            if (wparam >= tab->m_items.size()) {
                return -1;
            }
            int previous = tab->m_selection;
            tab->m_selection = static_cast<int>(wparam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return previous;
        }
        case TCM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lparam);
            if (!rect || wparam >= tab->m_items.size()) {
                return FALSE;
            }
            *rect = ItemRect(hwnd, *tab, static_cast<int>(wparam));
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lparam);
            if (!info) {
                return -1;
            }
            int index = HitTest(hwnd, *tab, info->pt);
            info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
            return index;
        }
        case TCM_ADJUSTRECT: {
            auto* rect = reinterpret_cast<RECT*>(lparam);
            if (rect) {
                AdjustRect(hwnd, wparam != 0, rect);
            }
            return 0;
        }
        // The last message a window gets. The tab pointer dangles after the erase, so only the
        // handle is used from here on.
        case WM_NCDESTROY:
            Tabs().erase(hwnd);
            ForgetControlFont(hwnd);
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterTabControlClass() {
    WNDCLASSA existing;
    // Asking with a null module finds the classes the system itself provides; one already there is
    // kept.
    if (GetClassInfoA(nullptr, kTabClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = TabProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kTabClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
