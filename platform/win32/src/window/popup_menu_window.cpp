// The popup menu's window and loop: the items in a raised frame, the one
// under the pointer (or moved to with the arrows) in the highlight colours.
// The menu holds the capture: a click on an enabled item chooses it, a
// press outside cancels, and the keys (arrows, RETURN, ESCAPE, mnemonics)
// are the menu's while it is up. The button that opened the menu is still
// down when it appears; its release chooses nothing. An item with a submenu
// opens it beside itself when the pointer rests on it for the menu show
// delay, when it is pressed, or with the right arrow, Return or its
// mnemonic; the left arrow and Escape close the deepest submenu. The menu
// and its open submenus are one chain of levels, run by one loop: the top
// window holds the capture, and its mouse messages and keys are the chain's.
#include "window/popup_menu_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "window/modal_loop.h"

namespace vp::impl {
namespace {

constexpr const char* kMenuClassName = "#32768";
constexpr char kMenuFontFace[] = "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ Ｐゴシック
constexpr int kFrame = 3;
constexpr int kCheckColumn = 20;
constexpr int kRightPadding = 20;
constexpr int kShortcutGap = 24;
constexpr int kMinimumItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kArrowInset = 10;  // the submenu arrow's tip, from the item's right
constexpr UINT_PTR kShowTimer = 1;

// One open menu of the chain: the top menu, or a submenu.
struct PopupMenu {
    const std::vector<PopupMenuEntry>* m_items = nullptr;
    std::vector<RECT> m_rects;  // client coordinates, one per item
    HWND m_window = nullptr;
    int m_hot = -1;
};

struct MenuChain {
    std::vector<PopupMenu> m_levels;  // the top menu first
    HFONT m_font = nullptr;
    UINT m_flags = 0;
    bool m_pressed[3] = {false, false, false};  // a press made while the menu was up, per button
    bool m_done = false;
    UINT m_chosen = 0;
};

std::map<HWND, MenuChain*>& Menus() {
    static auto* g_menus = new std::map<HWND, MenuChain*>;
    return *g_menus;
}

bool IsSeparator(const PopupMenuEntry& item) { return (item.m_flags & MF_SEPARATOR) != 0; }

// A separator counts as not enabled, so this one test keeps it from being chosen by click, key or
// mnemonic.
bool IsEnabled(const PopupMenuEntry& item) {
    return !(item.m_flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// The text before the tab and the shortcut after it.
void SplitText(const std::string& text, std::string* label, std::string* shortcut) {
    // "Copy\tCtrl+C" splits into "Copy" and "Ctrl+C". Without a tab, npos makes the label the
    // whole text and the shortcut is empty.
    size_t tab = text.find('\t');
    *label = text.substr(0, tab);
    *shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Answers the lower-case character after the first single '&', or 0 if there is none. A doubled
// '&&' is a literal ampersand and is stepped over, so "A && &B" gives 'b'; an '&' at the very end
// is ignored.
char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            }
            ++i;
        }
    }
    return 0;
}

bool IsPopup(const PopupMenuEntry& item) { return (item.m_flags & MF_POPUP) != 0; }

const PopupMenuEntry& ItemOf(const PopupMenu& menu, int item) { return (*menu.m_items)[static_cast<size_t>(item)]; }

// Separators have rectangles too, so their index can come back; SetHot and IsEnabled sort them out
// afterwards.
int ItemAt(const PopupMenu& menu, POINT point) {
    for (size_t i = 0; i < menu.m_rects.size(); ++i) {
        if (PtInRect(&menu.m_rects[i], point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The deepest open menu whose window holds the screen point, -1 for none;
// the point comes back in that window's client coordinates.
int LevelAt(const MenuChain& chain, POINT* point) {
    for (size_t level = chain.m_levels.size(); level-- > 0;) {
        HWND window = chain.m_levels[level].m_window;
        RECT rect{};
        GetWindowRect(window, &rect);
        if (PtInRect(&rect, *point)) {
            ScreenToClient(window, point);
            return static_cast<int>(level);
        }
    }
    return -1;
}

void Choose(MenuChain& chain, const PopupMenu* menu, int item) {
    chain.m_done = true;
    chain.m_chosen = menu && item >= 0 && IsEnabled(ItemOf(*menu, item)) ? ItemOf(*menu, item).m_id : 0;
}

void SetHot(PopupMenu& menu, int item) {
    if (item >= 0 && IsSeparator(ItemOf(menu, item))) {
        item = -1;
    }
    if (item != menu.m_hot) {
        menu.m_hot = item;
        InvalidateRect(menu.m_window, nullptr, FALSE);
    }
}

// The next item that is not a separator, round the menu.
void MoveHot(PopupMenu& menu, int step) {
    int count = static_cast<int>(menu.m_items->size());
    int at = menu.m_hot < 0 ? (step > 0 ? -1 : count) : menu.m_hot;
    for (int k = 1; k <= count; ++k) {
        int candidate = ((at + step * k) % count + count) % count;
        if (!IsSeparator(ItemOf(menu, candidate))) {
            SetHot(menu, candidate);
            return;
        }
    }
}

void FillArea(HDC dc, const RECT& rect, int colourIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void PaintCheckMark(HDC dc, const RECT& item, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    int cx = item.left + kCheckColumn / 2;
    int cy = (item.top + item.bottom) / 2;
    MoveToEx(dc, cx - 4, cy, nullptr);
    LineTo(dc, cx - 1, cy + 3);
    LineTo(dc, cx + 5, cy - 4);
    // The old pen goes back first, because a pen still selected into a device context must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The triangle pointing right that tells an item opens a submenu.
void PaintSubmenuArrow(HDC dc, const RECT& item, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    int tip = item.right - kArrowInset;
    int cy = (item.top + item.bottom) / 2;
    POINT points[3] = {{tip - 4, cy - 4}, {tip, cy}, {tip - 4, cy + 4}};
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void PaintMenu(HWND hwnd, const PopupMenu& menu, HFONT font) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillArea(dc, client, COLOR_MENU);
    RECT frame = client;
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.m_items->size(); ++i) {
        const PopupMenuEntry& item = (*menu.m_items)[i];
        const RECT& rect = menu.m_rects[i];
        if (IsSeparator(item)) {
            int mid = (rect.top + rect.bottom) / 2;
            FillArea(dc, RECT{rect.left + 1, mid - 1, rect.right - 1, mid}, COLOR_BTNSHADOW);
            FillArea(dc, RECT{rect.left + 1, mid, rect.right - 1, mid + 1}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        bool hot = static_cast<int>(i) == menu.m_hot;
        if (hot) {
            FillArea(dc, rect, COLOR_HIGHLIGHT);
        }
        COLORREF colour = !IsEnabled(item) ? GetSysColor(COLOR_GRAYTEXT)
                          : hot            ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                           : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(dc, colour);
        if (item.m_flags & MF_CHECKED) {
            PaintCheckMark(dc, rect, colour);
        }
        std::string label, shortcut;
        SplitText(item.m_text, &label, &shortcut);
        RECT text{rect.left + kCheckColumn, rect.top, rect.right - kRightPadding, rect.bottom};
        DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!shortcut.empty()) {
            DrawTextA(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (IsPopup(item)) {
            PaintSubmenuArrow(dc, rect, colour);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// The answer indexes m_pressed: 0 left, 1 right, and 2 for everything else, which from MenuProc
// means the middle button.
int ButtonIndex(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return 1;
        default:
            return 2;
    }
}

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

void RegisterMenuClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kMenuClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    // With CS_DBLCLKS the second of two quick presses arrives as a double click, which is why
    // MenuProc treats those messages like ordinary presses.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MenuProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kMenuClassName;
    RegisterClassA(&wc);
}

// Lays the items out down the menu; answers the menu's size.
SIZE LayOut(PopupMenu& menu, HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    int itemHeight = std::max<int>(kMinimumItemHeight, metrics.tmHeight + 6);
    int labelWidth = 0;
    int shortcutWidth = 0;
    for (const PopupMenuEntry& item : *menu.m_items) {
        std::string label, shortcut;
        SplitText(item.m_text, &label, &shortcut);
        RECT rect{0, 0, 0, 0};
        DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &rect, DT_SINGLELINE | DT_CALCRECT);
        labelWidth = std::max<int>(labelWidth, rect.right);
        if (!shortcut.empty()) {
            SIZE size{};
            GetTextExtentPoint32A(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &size);
            shortcutWidth = std::max<int>(shortcutWidth, size.cx + kShortcutGap);
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    int width = kFrame * 2 + kCheckColumn + labelWidth + shortcutWidth + kRightPadding;
    int top = kFrame;
    menu.m_rects.clear();
    for (const PopupMenuEntry& item : *menu.m_items) {
        int height = IsSeparator(item) ? kSeparatorHeight : itemHeight;
        menu.m_rects.push_back(RECT{kFrame, top, width - kFrame, top + height});
        top += height;
    }
    return SIZE{width, top + kFrame};
}

// Where the menu's corner goes: aligned to the point as the flags say, and
// flipped to the point's other side where it would leave the screen.
POINT Place(int x, int y, SIZE size, UINT flags) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int left = (flags & TPM_RIGHTALIGN) ? x - size.cx : (flags & TPM_CENTERALIGN) ? x - size.cx / 2 : x;
    int top = (flags & TPM_BOTTOMALIGN) ? y - size.cy : (flags & TPM_VCENTERALIGN) ? y - size.cy / 2 : y;
    // On a screen 800 wide, a menu 170 wide opened at x 750 would end at 920, so it flips to begin
    // at 580.
    if (left + size.cx > screenWidth) {
        left = x - size.cx;
    }
    if (left < 0) {
        left = x;
    }
    if (top + size.cy > screenHeight) {
        top = y - size.cy;
    }
    if (top < 0) {
        top = y;
    }
    // Last resort when neither side of the point has room: the menu is pushed back onto the
    // screen. Zero wins in the outer max, so a menu larger than the screen shows its top left
    // part.
    left = std::max(0, std::min(left, screenWidth - static_cast<int>(size.cx)));
    top = std::max(0, std::min(top, screenHeight - static_cast<int>(size.cy)));
    return POINT{left, top};
}

HFONT CreateMenuFont() {
    LOGFONTA font{};
    font.lfHeight = -12;  // 9 points at 96 dots an inch
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", kMenuFontFace);
    return CreateFontIndirectA(&font);
}

// Where a submenu's corner goes: right of its item, its first item level
// with it; left of the menu where the screen ends.
POINT Beside(const RECT& item, SIZE size) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int left = item.right + kFrame;
    if (left + size.cx > screenWidth) {
        left = item.left - kFrame - size.cx;
    }
    int top = item.top - kFrame;
    left = std::max(0, std::min(left, screenWidth - static_cast<int>(size.cx)));
    top = std::max(0, std::min(top, screenHeight - static_cast<int>(size.cy)));
    return POINT{left, top};
}

// Shows a menu of the chain at `at` (placed there as the flags say), or
// beside the item `from` of the level above.
bool OpenLevel(MenuChain& chain, const std::vector<PopupMenuEntry>* items, POINT at, UINT flags, const RECT* from) {
    PopupMenu menu;
    menu.m_items = items;
    SIZE size = LayOut(menu, chain.m_font);
    POINT corner = from ? Beside(*from, size) : Place(at.x, at.y, size, flags);
    menu.m_window = CreateWindowExA(0, kMenuClassName, "", WS_POPUP, corner.x, corner.y, size.cx, size.cy, nullptr,
                                    nullptr, nullptr, nullptr);
    if (!menu.m_window) {
        return false;
    }
    Menus()[menu.m_window] = &chain;
    chain.m_levels.push_back(menu);
    ShowWindow(menu.m_window, SW_SHOWNOACTIVATE);
    return true;
}

// Closes the submenus below `level`.
void CloseBelow(MenuChain& chain, size_t level) {
    while (chain.m_levels.size() > level + 1) {
        HWND window = chain.m_levels.back().m_window;
        chain.m_levels.pop_back();
        Menus().erase(window);
        DestroyWindow(window);
    }
}

// Opens the submenu of the level's hot item in place of any open below it;
// from the keys its first item is hot, as Windows does.
void OpenSubmenu(MenuChain& chain, size_t level, bool selectFirst) {
    PopupMenu& menu = chain.m_levels[level];
    KillTimer(menu.m_window, kShowTimer);
    int hot = menu.m_hot;
    if (hot < 0 || !IsPopup(ItemOf(menu, hot)) || !IsEnabled(ItemOf(menu, hot)) || ItemOf(menu, hot).m_children.empty()) {
        CloseBelow(chain, level);
        return;
    }
    if (chain.m_levels.size() > level + 1 && chain.m_levels[level + 1].m_items == &ItemOf(menu, hot).m_children) {
        if (selectFirst && chain.m_levels[level + 1].m_hot < 0) MoveHot(chain.m_levels[level + 1], 1);
        return;  // already open
    }
    CloseBelow(chain, level);
    RECT item = menu.m_rects[static_cast<size_t>(hot)];
    POINT corners[2] = {{item.left, item.top}, {item.right, item.bottom}};
    ClientToScreen(menu.m_window, &corners[0]);
    ClientToScreen(menu.m_window, &corners[1]);
    item = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (OpenLevel(chain, &ItemOf(menu, hot).m_children, POINT{}, 0, &item) && selectFirst) {
        MoveHot(chain.m_levels.back(), 1);
    }
}

// How long the pointer rests on an item before its submenu opens, or before
// another item's submenu closes: the system's menu show delay.
UINT MenuShowDelay() {
    DWORD delay = 0;
    return SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0) ? delay : 0;
}

// The pointer over an item: it is hot; over a submenu's item, or another
// item of a menu that has a submenu open, the change waits for the delay.
void Hover(MenuChain& chain, size_t level, int item) {
    PopupMenu& menu = chain.m_levels[level];
    if (level + 1 < chain.m_levels.size() && item < 0) {
        return;  // between items the open submenu stays
    }
    bool changed = item != menu.m_hot;
    SetHot(menu, item);
    if (level > 0) {
        // Back in a submenu: its opener is hot again, and no change is due.
        PopupMenu& parent = chain.m_levels[level - 1];
        KillTimer(parent.m_window, kShowTimer);
        for (size_t i = 0; i < parent.m_items->size(); ++i) {
            if (&(*parent.m_items)[i].m_children == menu.m_items) SetHot(parent, static_cast<int>(i));
        }
    }
    if (changed) {
        KillTimer(menu.m_window, kShowTimer);
        bool opens = menu.m_hot >= 0 && IsPopup(ItemOf(menu, menu.m_hot));
        if (opens || level + 1 < chain.m_levels.size()) SetTimer(menu.m_window, kShowTimer, MenuShowDelay(), nullptr);
    }
}

void PressKey(MenuChain& chain, WPARAM key) {
    size_t level = chain.m_levels.size() - 1;
    PopupMenu& menu = chain.m_levels[level];
    switch (key) {
        case VK_UP:
            MoveHot(menu, -1);
            break;
        case VK_DOWN:
            MoveHot(menu, 1);
            break;
        case VK_RIGHT:
            OpenSubmenu(chain, level, true);
            break;
        case VK_LEFT:
            if (level > 0) CloseBelow(chain, level - 1);
            break;
        case VK_ESCAPE:
            if (level > 0) {
                CloseBelow(chain, level - 1);
            } else {
                Choose(chain, nullptr, -1);
            }
            break;
        case VK_RETURN:
            if (menu.m_hot >= 0 && IsPopup(ItemOf(menu, menu.m_hot))) {
                OpenSubmenu(chain, level, true);
            } else if (menu.m_hot >= 0 && IsEnabled(ItemOf(menu, menu.m_hot))) {
                Choose(chain, &menu, menu.m_hot);
            } else if (menu.m_hot < 0) {
                Choose(chain, nullptr, -1);
            }
            break;
        default:
            break;
    }
}

void TypeMnemonic(MenuChain& chain, WPARAM typedChar) {
    if (typedChar > 0x7F || !std::isalnum(static_cast<int>(typedChar))) {
        return;
    }
    char typed = static_cast<char>(std::tolower(static_cast<int>(typedChar)));
    size_t level = chain.m_levels.size() - 1;
    PopupMenu& menu = chain.m_levels[level];
    for (size_t i = 0; i < menu.m_items->size(); ++i) {
        const PopupMenuEntry& item = (*menu.m_items)[i];
        if (!IsEnabled(item) || MnemonicOf(item.m_text) != typed) continue;
        SetHot(menu, static_cast<int>(i));
        if (IsPopup(item)) {
            OpenSubmenu(chain, level, true);
        } else {
            Choose(chain, &menu, static_cast<int>(i));
        }
        break;
    }
}

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto found = Menus().find(hwnd);
    if (found == Menus().end()) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    MenuChain& chain = *found->second;
    size_t own = 0;
    while (own < chain.m_levels.size() && chain.m_levels[own].m_window != hwnd) ++own;
    if (own == chain.m_levels.size()) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    // The mouse is the top window's (it holds the capture); each point is
    // given to the open menu under it.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(hwnd, &point);
    switch (msg) {
        case WM_PAINT:
            PaintMenu(hwnd, chain.m_levels[own], chain.m_font);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER:
            if (wparam == kShowTimer) OpenSubmenu(chain, own, false);
            return 0;
        case WM_MOUSEMOVE: {
            int level = LevelAt(chain, &point);
            if (level >= 0) {
                Hover(chain, static_cast<size_t>(level), ItemAt(chain.m_levels[static_cast<size_t>(level)], point));
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            int level = LevelAt(chain, &point);
            if (level < 0) {
                Choose(chain, nullptr, -1);  // a press elsewhere closes the menu
                return 0;
            }
            chain.m_pressed[ButtonIndex(msg)] = true;
            PopupMenu& menu = chain.m_levels[static_cast<size_t>(level)];
            int item = ItemAt(menu, point);
            if (item >= 0 && IsPopup(ItemOf(menu, item))) {
                SetHot(menu, item);
                OpenSubmenu(chain, static_cast<size_t>(level), false);
            }
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            int button = ButtonIndex(msg);
            bool chooses = button == 0 || (chain.m_flags & TPM_RIGHTBUTTON);
            if (chain.m_pressed[button] && chooses) {
                chain.m_pressed[button] = false;
                int level = LevelAt(chain, &point);
                if (level < 0) return 0;
                PopupMenu& menu = chain.m_levels[static_cast<size_t>(level)];
                int item = ItemAt(menu, point);
                if (item >= 0 && !IsPopup(ItemOf(menu, item)) && IsEnabled(ItemOf(menu, item))) {
                    Choose(chain, &menu, item);
                }
            }
            return 0;
        }
        case WM_KEYDOWN:
            PressKey(chain, wparam);
            return 0;
        case WM_CHAR:
            TypeMnemonic(chain, wparam);
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the mouse: the menu closes, as on a press elsewhere.
            if (own == 0 && reinterpret_cast<HWND>(lparam) != hwnd && !chain.m_done) {
                Choose(chain, nullptr, -1);
            }
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

UINT RunPopupMenuWindow(const std::vector<PopupMenuEntry>& items, int x, int y, UINT flags) {
    if (items.empty()) {
        return 0;
    }
    RegisterMenuClass();
    MenuChain chain;
    chain.m_flags = flags;
    chain.m_font = CreateMenuFont();
    if (OpenLevel(chain, &items, POINT{x, y}, flags, nullptr)) {
        HWND window = chain.m_levels.front().m_window;
        SetCapture(window);
        // The pointer may already rest on an item.
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(window, &pointer);
        SetHot(chain.m_levels.front(), ItemAt(chain.m_levels.front(), pointer));
        // The keys go to the focused window; while the menu is up they are the menu's.
        RunModalLoop(window, [&chain] { return chain.m_done; }, [window](MSG* msg) {
            bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR;
            if (!key) {
                return false;
            }
            if (msg->message == WM_KEYDOWN) {
                TranslateMessage(msg);
            }
            if (msg->message != WM_KEYUP) {
                SendMessageA(window, msg->message, msg->wParam, msg->lParam);
            }
            return true;
        });
        CloseBelow(chain, 0);
        Menus().erase(window);
        if (GetCapture() == window) {
            ReleaseCapture();
        }
        DestroyWindow(window);
    }
    if (chain.m_font) {
        DeleteObject(chain.m_font);
    }
    return chain.m_done ? chain.m_chosen : 0;
}

}  // namespace vp::impl
