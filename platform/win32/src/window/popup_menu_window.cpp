// The popup menu's window and loop: the items in a raised frame, the one
// under the pointer (or moved to with the arrows) in the highlight colours.
// The menu holds the capture: a click on an enabled item chooses it, a
// press outside cancels, and the keys (arrows, RETURN, ESCAPE, mnemonics)
// are the menu's while it is up. The button that opened the menu is still
// down when it appears; its release chooses nothing.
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
// Measures in pixels. LayOut adds them into the menu's width and PaintMenu places the text by the
// same ones, so the two must change together.
constexpr int kFrame = 3;
constexpr int kCheckColumn = 20;
constexpr int kRightPadding = 20;
constexpr int kShortcutGap = 24;
constexpr int kMinimumItemHeight = 18;
constexpr int kSeparatorHeight = 8;

// The state of one menu while it is up. It lives on the stack of RunPopupMenuWindow, m_items and
// m_rects run in parallel, m_hot is -1 when no item is highlighted, and m_chosen stays 0 unless an
// enabled item was chosen.
struct PopupMenu {
    std::vector<PopupMenuEntry> m_items;
    std::vector<RECT> m_rects;  // client coordinates, one per item
    HFONT m_font = nullptr;
    UINT m_flags = 0;
    int m_hot = -1;
    bool m_pressed[3] = {false, false, false};  // a press made while the menu was up, per button
    bool m_done = false;
    UINT m_chosen = 0;
};

// Leads MenuProc from a window to its menu. The map is allocated once and not destroyed at exit,
// so a late message can still look itself up.
std::map<HWND, PopupMenu*>& Menus() {
    static auto* g_menus = new std::map<HWND, PopupMenu*>;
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

// Ends the menu: m_done makes RunModalLoop stop at its next check. An item of -1 or one that is
// not enabled leaves 0 as the result, which means cancelled.
void Choose(PopupMenu& menu, int item) {
    menu.m_done = true;
    menu.m_chosen = item >= 0 && IsEnabled(menu.m_items[static_cast<size_t>(item)])
                        ? menu.m_items[static_cast<size_t>(item)].m_id
                        : 0;
}

// A separator clears the highlight, while a greyed item may take it. Repainting only on a change
// keeps plain pointer movement from redrawing the menu.
void SetHot(HWND hwnd, PopupMenu& menu, int item) {
    if (item >= 0 && IsSeparator(menu.m_items[static_cast<size_t>(item)])) {
        item = -1;
    }
    if (item != menu.m_hot) {
        menu.m_hot = item;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// The next item that is not a separator, round the menu.
void MoveHot(HWND hwnd, PopupMenu& menu, int step) {
    int count = static_cast<int>(menu.m_items.size());
    // With no highlight the start lies just outside the list, so a step down lands on the first
    // item and a step up on the last.
    int at = menu.m_hot < 0 ? (step > 0 ? -1 : count) : menu.m_hot;
    for (int k = 1; k <= count; ++k) {
        // The second addition of count is for negative remainders: with four items, going up from
        // 0 gives -1 % 4 = -1, then 3. After count steps without a find, as in a menu of
        // separators only, the highlight stays put.
        int candidate = ((at + step * k) % count + count) % count;
        if (!IsSeparator(menu.m_items[static_cast<size_t>(candidate)])) {
            SetHot(hwnd, menu, candidate);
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

void PaintMenu(HWND hwnd, const PopupMenu& menu) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The background is filled here because WM_ERASEBKGND is answered without drawing; this also
    // wipes the previous highlight.
    FillArea(dc, client, COLOR_MENU);
    RECT frame = client;
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    // The same choice of font as in LayOut, so the text fits the widths measured there.
    HGDIOBJ oldFont = SelectObject(dc, menu.m_font ? static_cast<HGDIOBJ>(menu.m_font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.m_items.size(); ++i) {
        const PopupMenuEntry& item = menu.m_items[i];
        const RECT& rect = menu.m_rects[i];
        if (IsSeparator(item)) {
            // Two one-pixel lines meet at the middle: a separator from 21 to 29 has mid 25, so the
            // shadow takes row 24 and the highlight row 25.
            int mid = (rect.top + rect.bottom) / 2;
            FillArea(dc, RECT{rect.left + 1, mid - 1, rect.right - 1, mid}, COLOR_BTNSHADOW);
            FillArea(dc, RECT{rect.left + 1, mid, rect.right - 1, mid + 1}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        bool hot = static_cast<int>(i) == menu.m_hot;
        if (hot) {
            FillArea(dc, rect, COLOR_HIGHLIGHT);
        }
        // Being disabled wins over being hot: a greyed item under the pointer gets the highlight
        // bar but keeps its grey text.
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
        // Label and shortcut share one rectangle, aligned to opposite sides. The label is drawn
        // with prefix handling, so its '&' becomes an underline; DT_NOPREFIX shows one in the
        // shortcut as it is.
        DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!shortcut.empty()) {
            DrawTextA(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Messages sent during CreateWindowExA come before the map entry is made, and those of the
    // teardown after it is erased; both go to the default handling and touch no menu state.
    auto found = Menus().find(hwnd);
    if (found == Menus().end()) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    PopupMenu& menu = *found->second;
    // The signed macros matter: under capture, points left of or above the menu arrive as negative
    // coordinates. Only the mouse cases use the point.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    RECT client{};
    GetClientRect(hwnd, &client);
    switch (msg) {
        case WM_PAINT:
            PaintMenu(hwnd, menu);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            // Outside the menu the highlight stays where it was, so an item reached with the
            // arrows is not lost.
            if (PtInRect(&client, point)) {
                SetHot(hwnd, menu, ItemAt(menu, point));
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            if (!PtInRect(&client, point)) {
                Choose(menu, -1);  // a press elsewhere closes the menu
            } else {
                menu.m_pressed[ButtonIndex(msg)] = true;
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            int button = ButtonIndex(msg);
            bool chooses = button == 0 || (menu.m_flags & TPM_RIGHTBUTTON);
            // The release of the opening button finds m_pressed still false, since its press came
            // before the menu. The right button chooses only with TPM_RIGHTBUTTON. A release on a
            // disabled item or on the frame uses up the press and leaves the menu open.
            if (menu.m_pressed[button] && chooses) {
                menu.m_pressed[button] = false;
                int item = ItemAt(menu, point);
                if (item >= 0 && IsEnabled(menu.m_items[static_cast<size_t>(item)])) {
                    Choose(menu, item);
                }
            }
            return 0;
        }
        case WM_KEYDOWN:
            switch (wparam) {
                case VK_UP:
                    MoveHot(hwnd, menu, -1);
                    break;
                case VK_DOWN:
                    MoveHot(hwnd, menu, 1);
                    break;
                case VK_RETURN:
                    // On a highlighted item that is disabled, RETURN does nothing and the menu
                    // stays; with no highlight it cancels.
                    if (menu.m_hot >= 0 && IsEnabled(menu.m_items[static_cast<size_t>(menu.m_hot)])) {
                        Choose(menu, menu.m_hot);
                    } else if (menu.m_hot < 0) {
                        Choose(menu, -1);
                    }
                    break;
                case VK_ESCAPE:
                    Choose(menu, -1);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CHAR: {
            // The range check comes first because isalnum is defined only for unsigned char values
            // and EOF. It also limits mnemonics to ASCII letters and digits.
            if (wparam > 0x7F || !std::isalnum(static_cast<int>(wparam))) {
                return 0;
            }
            char typed = static_cast<char>(std::tolower(static_cast<int>(wparam)));
            for (size_t i = 0; i < menu.m_items.size(); ++i) {
                // The first enabled item with the letter is chosen at once; later items sharing it
                // cannot be reached this way.
                if (IsEnabled(menu.m_items[i]) && MnemonicOf(menu.m_items[i].m_text) == typed) {
                    Choose(menu, static_cast<int>(i));
                    break;
                }
            }
            return 0;
        }
        // lparam is the window gaining the capture. The m_done test protects a choice already
        // made, which Choose with -1 would reset to 0.
        case WM_CAPTURECHANGED:
            // Someone else took the mouse: the menu closes, as on a press elsewhere.
            if (reinterpret_cast<HWND>(lparam) != hwnd && !menu.m_done) {
                Choose(menu, -1);
            }
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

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
SIZE LayOut(PopupMenu& menu) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, menu.m_font ? static_cast<HGDIOBJ>(menu.m_font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // A font 12 pixels high gives the minimum row of 18; one of 16 gives 22.
    int itemHeight = std::max<int>(kMinimumItemHeight, metrics.tmHeight + 6);
    int labelWidth = 0;
    int shortcutWidth = 0;
    for (const PopupMenuEntry& item : menu.m_items) {
        std::string label, shortcut;
        SplitText(item.m_text, &label, &shortcut);
        RECT rect{0, 0, 0, 0};
        // DT_CALCRECT only measures, and leaves out the prefix '&' just as drawing does. The
        // shortcut is measured by GetTextExtentPoint32A, which counts '&' as a character, in line
        // with its DT_NOPREFIX drawing.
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
    // A widest label of 60 and a widest shortcut of 40 plus its gap of 24 give 6 + 20 + 60 + 64 +
    // 20 = 170. Without shortcuts the gap is not added.
    int width = kFrame * 2 + kCheckColumn + labelWidth + shortcutWidth + kRightPadding;
    int top = kFrame;
    menu.m_rects.clear();
    for (const PopupMenuEntry& item : menu.m_items) {
        int height = IsSeparator(item) ? kSeparatorHeight : itemHeight;
        // Each row begins where the last one ended, so inside the frame every point belongs to
        // some item.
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

}  // namespace

// Blocks until the menu ends and answers the chosen item's m_id. 0 stands for a cancelled menu, an
// empty list, a window that could not be created or a loop that stopped early.
UINT RunPopupMenuWindow(const std::vector<PopupMenuEntry>& items, int x, int y, UINT flags) {
    if (items.empty()) {
        return 0;
    }
    RegisterMenuClass();
    PopupMenu menu;
    menu.m_items = items;
    menu.m_flags = flags;
    menu.m_font = CreateMenuFont();
    // LayOut reads the items and the font, so both are set before it; its size is in turn needed
    // to place the window.
    SIZE size = LayOut(menu);
    POINT at = Place(x, y, size, flags);
    HWND window = CreateWindowExA(0, kMenuClassName, "", WS_POPUP, at.x, at.y, size.cx, size.cy, nullptr, nullptr,
                                  nullptr, nullptr);
    if (window) {
        // The entry has to exist before the window is shown and takes the capture, or MenuProc
        // would not find the menu for the messages these cause.
        Menus()[window] = &menu;
        // Shown without activation, so the focus stays where it was; that is why the filter below
        // has to bring the keys over.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        SetCapture(window);
        // The pointer may already rest on an item.
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(window, &pointer);
        SetHot(window, menu, ItemAt(menu, pointer));
        // The keys go to the focused window; while the menu is up they are the menu's.
        RunModalLoop(window, [&menu] { return menu.m_done; }, [window](MSG* msg) {
            bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR;
            if (!key) {
                return false;
            }
            // Answering true keeps the loop from translating the key, so it is done here; the
            // WM_CHAR it posts comes round as a message of its own and reaches the mnemonics.
            // WM_KEYUP is swallowed.
            if (msg->message == WM_KEYDOWN) {
                TranslateMessage(msg);
            }
            if (msg->message != WM_KEYUP) {
                SendMessageA(window, msg->message, msg->wParam, msg->lParam);
            }
            return true;
        });
        // Erased before the capture is released and the window destroyed, so the messages those
        // send cannot reach the menu's state, which goes away with this function.
        Menus().erase(window);
        if (GetCapture() == window) {
            ReleaseCapture();
        }
        DestroyWindow(window);
    }
    // The font was made before the window, so it is deleted even when creating the window failed.
    if (menu.m_font) {
        DeleteObject(menu.m_font);
    }
    return menu.m_done ? menu.m_chosen : 0;
}

}  // namespace vp::impl
