// The common control "tooltips_class32": tools by window or by rectangle,
// mouse messages relayed by the tools' owner, the tip shown after the hover
// delay as a popup in the info colours and hidden when the pointer leaves.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "controls/system_classes.h"

namespace vp::impl {
namespace {

// All three timers belong to the tip window. Setting one that already runs restarts it, which is
// how the hover delay begins again, and a timer repeats until it is killed.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kAutoPopTimer = 2;
// While a tip shows, the pointer is looked at this often to hide it on leaving.
constexpr UINT_PTR kLeaveTimer = 3;
constexpr UINT kLeaveCheck = 100;
// The tip sits this far below the pointer's hot spot, clear of the cursor.
constexpr int kBelowPointer = 20;
constexpr int kMarginX = 3;
constexpr int kMarginY = 2;

// The pair m_hwnd and m_id names a tool. With TTF_IDISHWND m_id is itself a window handle and that
// window's rectangle counts; otherwise m_rect does, in client coordinates of m_hwnd.
struct Tool {
    UINT m_flags = 0;
    HWND m_hwnd = nullptr;
    UINT_PTR m_id = 0;
    RECT m_rect{};
    std::string m_text;  // code page 932
};

// m_current is an index into m_tools, so deleting a tool has to correct it. The pointer first
// reaches a tool (m_current), then the show timer brings up the tip (m_shown); m_suppressed holds
// it back until Leave.
struct ToolTipState {
    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_initial = -1;  // -1: the default, from the double-click time
    int m_autoPop = -1;
    int m_reshow = -1;
    int m_current = -1;       // the tool under the pointer, -1 none
    bool m_shown = false;
    bool m_suppressed = false;  // a button went down over the current tool: no tip until it is left
};

std::map<HWND, ToolTipState>& States() {
    static auto* g_toolTips = new std::map<HWND, ToolTipState>;
    return *g_toolTips;
}

// Delays in milliseconds. With a double-click time of 500 the defaults are 500 before showing,
// 5000 until the tip goes by itself and 100 on moving to the next tool. Anything but the two named
// cases gets the initial delay.
int DelayOf(const ToolTipState& state, WPARAM which) {
    int base = static_cast<int>(GetDoubleClickTime());
    switch (which) {
        case TTDT_AUTOPOP:
            return state.m_autoPop >= 0 ? state.m_autoPop : base * 10;
        case TTDT_RESHOW:
            return state.m_reshow >= 0 ? state.m_reshow : base / 5;
        default:
            return state.m_initial >= 0 ? state.m_initial : base;
    }
}

void SetDelay(ToolTipState& state, WPARAM which, int value) {
    switch (which) {
        // One value sets all three in the same proportions as the defaults: 300 gives 300, 3000
        // and 60. A negative one puts them back to their defaults.
        case TTDT_AUTOMATIC:
            state.m_initial = value;
            state.m_autoPop = value < 0 ? -1 : value * 10;
            state.m_reshow = value < 0 ? -1 : value / 5;
            break;
        case TTDT_AUTOPOP:
            state.m_autoPop = value;
            break;
        case TTDT_RESHOW:
            state.m_reshow = value;
            break;
        case TTDT_INITIAL:
            state.m_initial = value;
            break;
        default:
            break;
    }
}

// Copies the text, so the caller's string is needed only during the call. A null or callback text
// gives an empty string, and Show puts up no tip for that.
std::string TextOf(const TOOLINFOA& info) {
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKA) {
        return std::string();
    }
    if (IS_INTRESOURCE(info.lpszText)) {
        char buffer[1024];
        int length = LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)), buffer,
                                 sizeof buffer);
        return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
    }
    return info.lpszText;
}

// Without TTS_NOPREFIX a single '&' is a mnemonic mark and goes; "&&" shows one.
std::string ShownText(HWND tip, const std::string& text) {
    if (GetWindowLongA(tip, GWL_STYLE) & TTS_NOPREFIX) {
        return text;
    }
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the next character as it is, so "Save && &Close" becomes "Save
        // & Close"; a mark at the very end is dropped. Going byte by byte works in code page 932
        // because no trail byte equals '&'.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == '&') {
            continue;
        }
        shown += text[i];
    }
    return shown;
}

int FindTool(const ToolTipState& state, HWND hwnd, UINT_PTR id) {
    for (size_t i = 0; i < state.m_tools.size(); ++i) {
        if (state.m_tools[i].m_hwnd == hwnd && state.m_tools[i].m_id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A hidden window holds no tool, and neither does one whose position cannot be read. The right and
// bottom edges are outside.
bool ToolContains(const Tool& tool, POINT screen) {
    if (tool.m_flags & TTF_IDISHWND) {
        HWND window = reinterpret_cast<HWND>(tool.m_id);
        RECT rect;
        return IsWindowVisible(window) && GetWindowRect(window, &rect) && PtInRect(&rect, screen);
    }
    POINT client = screen;
    return IsWindowVisible(tool.m_hwnd) && ScreenToClient(tool.m_hwnd, &client) && PtInRect(&tool.m_rect, client);
}

// Where tools overlap, the one added first wins.
int ToolAt(const ToolTipState& state, POINT screen) {
    for (size_t i = 0; i < state.m_tools.size(); ++i) {
        if (ToolContains(state.m_tools[i], screen)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Climbs out of child windows and stops at the first without WS_CHILD, so an owned popup counts as
// its own top and its owner does not.
HWND TopLevelWindowOf(HWND hwnd) {
    while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// Without TTS_ALWAYSTIP tips show only for tools of the active window.
bool MayShow(HWND tip, const ToolTipState& state, const Tool& tool) {
    if (!state.m_active) {
        return false;
    }
    if (GetWindowLongA(tip, GWL_STYLE) & TTS_ALWAYSTIP) {
        return true;
    }
    HWND holder = (tool.m_flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.m_id) : tool.m_hwnd;
    // GetActiveWindow knows only the calling thread's windows, so while another program is in
    // front these tips stay away.
    return TopLevelWindowOf(holder) == GetActiveWindow();
}

HFONT TipFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Takes the tip off but keeps m_current, m_suppressed and the show timer; callers that also want
// the wait ended kill that timer themselves.
void Hide(HWND tip, ToolTipState& state) {
    KillTimer(tip, kAutoPopTimer);
    KillTimer(tip, kLeaveTimer);
    if (state.m_shown) {
        state.m_shown = false;
        ShowWindow(tip, SW_HIDE);
    }
}

// The pointer left every tool (or the tool went): nothing waits or shows.
void Leave(HWND tip, ToolTipState& state) {
    KillTimer(tip, kShowTimer);
    Hide(tip, state);
    state.m_current = -1;
    state.m_suppressed = false;
}

void Show(HWND tip, ToolTipState& state) {
    if (state.m_current < 0 || state.m_current >= static_cast<int>(state.m_tools.size())) {
        return;
    }
    const Tool& tool = state.m_tools[static_cast<size_t>(state.m_current)];
    if (!MayShow(tip, state, tool) || tool.m_text.empty()) {
        return;
    }
    std::string text = ShownText(tip, tool.m_text);
    // The text travels as window text: Paint reads it back from there, with the marks already
    // removed.
    SetWindowTextA(tip, text.c_str());
    SIZE extent{0, 0};
    HDC dc = GetDC(tip);
    HGDIOBJ previous = SelectObject(dc, TipFont());
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(tip, dc);
    // Margins on both sides plus one pixel of frame on each: a text of 50 by 13 gets a tip of 58
    // by 19.
    int width = extent.cx + 2 * kMarginX + 2;
    int height = extent.cy + 2 * kMarginY + 2;
    POINT pointer;
    GetCursorPos(&pointer);
    // Kept on the screen: pushed left off the right edge, above the pointer off the bottom.
    int x = std::clamp(static_cast<int>(pointer.x), 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    int y = pointer.y + kBelowPointer;
    if (y + height > GetSystemMetrics(SM_CYSCREEN)) {
        y = std::max(0, static_cast<int>(pointer.y) - height);
    }
    // Shown without activation, so the active window keeps the keyboard and MayShow still finds it
    // active.
    SetWindowPos(tip, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(tip, nullptr, TRUE);
    state.m_shown = true;
    SetTimer(tip, kAutoPopTimer, static_cast<UINT>(DelayOf(state, TTDT_AUTOPOP)), nullptr);
    SetTimer(tip, kLeaveTimer, kLeaveCheck, nullptr);
}

void PointerAt(HWND tip, ToolTipState& state, POINT screen) {
    int tool = ToolAt(state, screen);
    if (tool < 0) {
        Leave(tip, state);
        return;
    }
    if (tool == state.m_current) {
        // Still over the same tool: the wait for the tip starts again on each move.
        if (!state.m_shown && !state.m_suppressed) {
            SetTimer(tip, kShowTimer, static_cast<UINT>(DelayOf(state, TTDT_INITIAL)), nullptr);
        }
        return;
    }
    // Moving from one tool to another while a tip shows brings the next one sooner.
    bool wasShown = state.m_shown;
    // Leave clears m_shown, so it had to be read before; it also lifts the suppression, as this is
    // a new tool.
    Leave(tip, state);
    state.m_current = tool;
    int delay = wasShown ? DelayOf(state, TTDT_RESHOW) : DelayOf(state, TTDT_INITIAL);
    SetTimer(tip, kShowTimer, static_cast<UINT>(delay), nullptr);
}

void Relay(HWND tip, ToolTipState& state, const MSG& msg) {
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    switch (msg.message) {
        case WM_MOUSEMOVE:
            // Mouse messages carry client coordinates of their window; a message without one is
            // taken to be in screen coordinates already.
            if (msg.hwnd) {
                ClientToScreen(msg.hwnd, &screen);
            }
            PointerAt(tip, state, screen);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            KillTimer(tip, kShowTimer);
            Hide(tip, state);
            // PointerAt starts no wait while this is set; moving off the tool clears it through
            // Leave.
            state.m_suppressed = state.m_current >= 0;
            break;
        default:
            break;
    }
}

void Paint(HWND tip) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(tip, &paint);
    if (!dc) {
        return;
    }
    RECT client;
    GetClientRect(tip, &client);
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(dc, &client, back);
    DeleteObject(back);
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_INFOTEXT));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
    char text[1024];
    int length = GetWindowTextA(tip, text, sizeof text);
    HGDIOBJ previous = SelectObject(dc, TipFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT area = client;
    // Takes off the same margin and frame that Show added, which leaves the measured extent for
    // the text.
    InflateRect(&area, -(kMarginX + 1), -(kMarginY + 1));
    DrawTextA(dc, text, length, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    SelectObject(dc, previous);
    EndPaint(tip, &paint);
}

LRESULT ToolTipMessage(HWND tip, ToolTipState& state, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case TTM_ADDTOOLA: {
            const auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
            if (!info) {
                return FALSE;
            }
            Tool tool;
            tool.m_flags = info->uFlags;
            tool.m_hwnd = info->hwnd;
            tool.m_id = info->uId;
            tool.m_rect = info->rect;
            tool.m_text = TextOf(*info);
            int existing = FindTool(state, tool.m_hwnd, tool.m_id);
            // Adding a known tool replaces it in place, so indexes stay right and the pair remains
            // unique.
            if (existing >= 0) {
                state.m_tools[static_cast<size_t>(existing)] = tool;
            } else {
                state.m_tools.push_back(tool);
            }
            return TRUE;
        }
        case TTM_DELTOOLA: {
            const auto* info = reinterpret_cast<const TOOLINFOA*>(lparam);
            int index = info ? FindTool(state, info->hwnd, info->uId) : -1;
            if (index < 0) {
                return 0;
            }
            if (index == state.m_current) {
                Leave(tip, state);
            } else if (index < state.m_current) {
                // Later tools move down one place: with tool 3 current, deleting tool 1 makes it
                // tool 2.
                --state.m_current;
            }
            state.m_tools.erase(state.m_tools.begin() + index);
            return 0;
        }
        case TTM_ACTIVATE:
            state.m_active = wparam != 0;
            if (!state.m_active) {
                Leave(tip, state);
            }
            return 0;
        case TTM_SETDELAYTIME:
            // Read as a signed 16-bit value, so a low word of 0xFFFF is -1 and restores the
            // default.
            SetDelay(state, wparam, static_cast<int>(static_cast<short>(LOWORD(lparam))));
            return 0;
        case TTM_GETDELAYTIME:
            return DelayOf(state, wparam);
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(state.m_tools.size());
        case TTM_POP:
            // This sets no suppression, so after a pop the next relayed move over the same tool
            // can start the wait again.
            KillTimer(tip, kShowTimer);
            Hide(tip, state);
            return 0;
        case TTM_RELAYEVENT:
            if (const auto* relayed = reinterpret_cast<const MSG*>(lparam)) {
                Relay(tip, state, *relayed);
            }
            return 0;
        default:
            return 0;
    }
}

LRESULT CALLBACK ToolTipProc(HWND tip, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        States()[tip] = ToolTipState{};
        return DefWindowProcA(tip, msg, wparam, lparam);
    }
    auto it = States().find(tip);
    if (it == States().end()) {
        return DefWindowProcA(tip, msg, wparam, lparam);
    }
    ToolTipState& state = it->second;
    switch (msg) {
        case WM_NCDESTROY:
            // state is a reference into this entry, so nothing may use it after the erase.
            States().erase(it);
            return 0;
        case WM_PAINT:
            Paint(tip);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER: {
            POINT pointer;
            GetCursorPos(&pointer);
            if (wparam == kShowTimer) {
                // Timers repeat, and this one is to fire once per wait.
                KillTimer(tip, kShowTimer);
                // The pointer may have gone without a relayed move to say so.
                if (state.m_current >= 0 && ToolAt(state, pointer) == state.m_current) {
                    Show(tip, state);
                } else {
                    Leave(tip, state);
                }
            } else if (wparam == kAutoPopTimer) {
                Hide(tip, state);
                // Without this the next move over the same tool would start the wait again and
                // bring the tip back; it stays away until the pointer has left.
                state.m_suppressed = true;
            } else if (wparam == kLeaveTimer && ToolAt(state, pointer) != state.m_current) {
                Leave(tip, state);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // A pointer that reaches the tip itself hides it.
            KillTimer(tip, kShowTimer);
            Hide(tip, state);
            return 0;
        default:
            if (msg >= WM_USER) {
                return ToolTipMessage(tip, state, msg, wparam, lparam);
            }
            return DefWindowProcA(tip, msg, wparam, lparam);
    }
}

}  // namespace

// Does not look first: RegisterClassA fails for a name the module already registered and leaves
// that class as it was.
void RegisterToolTipClass() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ToolTipProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = TOOLTIPS_CLASSA;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
