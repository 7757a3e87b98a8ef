// Window creation, destruction and the tree.
#include "window/window.h"

#include <algorithm>
#include <memory>

#include "system/handle_table.h"
#include "system/settings.h"
#include "text/encoding.h"
#include "window/class.h"
#include "window/clipboard.h"
#include "window/paint.h"
#include "window/timer.h"

namespace vp::impl {
namespace {

// Holds the window records in a handle table and links them by handle into a tree under the
// desktop, which is built with the state on first use. CreateWindowExA stores and links a record
// before sending any message, so the window procedure can already use the handle while it answers
// WM_NCCREATE and WM_CREATE. DestroyWindow works in two passes, WM_DESTROY downwards and then
// WM_NCDESTROY upwards, and a record leaves the tree only in the second. Window procedures run
// inside SendMessageA and may destroy windows, so a handle is looked up again after such calls
// before its record is used.
struct WindowState {
    HandleTable<Window> m_windows;
    HWND m_desktop = nullptr;
};

WindowState& State();

// The desktop is put together by hand rather than through CreateWindowExA, which would call
// State() while its static is still being initialised. It has no class and no parent, and the null
// m_parent is what ends the walks up the tree.
WindowState* CreateState() {
    auto* state = new WindowState;
    auto desktop = std::make_unique<Window>();
    desktop->m_proc = DefWindowProcA;
    desktop->m_style = WS_VISIBLE;
    desktop->m_rect = RECT{0, 0, ScreenWidth(), ScreenHeight()};
    desktop->m_client = desktop->m_rect;
    // The handle exists only after Add has taken the record, so a plain pointer is kept to write
    // it back.
    Window* record = desktop.get();
    state->m_desktop = ToHandle<HWND>(state->m_windows.Add(std::move(desktop)));
    record->m_handle = state->m_desktop;
    return state;
}

WindowState& State() {
    // The state is allocated once and not deleted at exit, so calls made during static destruction
    // still find it.
    static WindowState* g_windows = CreateState();
    return *g_windows;
}

// A copy to walk: the procedures called on the way may change the list.
std::vector<HWND> Snapshot(const std::vector<HWND>& handles) { return handles; }

// WM_DESTROY goes to the window before its children.
void SendDestroyTopDown(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    // Set before the message, so that a DestroyWindow on this window from its own WM_DESTROY
    // handler returns FALSE instead of starting over.
    window->m_destroying = true;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    for (HWND child : Snapshot(window->m_children)) {
        Window* childRecord = FindWindowRecord(child);
        // A child whose destruction is already under way is skipped, so it does not get a second
        // WM_DESTROY.
        if (childRecord && !childRecord->m_destroying) {
            SendDestroyTopDown(child);
        }
    }
}

// Takes the window out of everything that refers to it: the parent's list, the class's count,
// queued messages, timers and the clipboard. The table entry goes last, because the steps before
// it still work from the live record. Lists of children thus hold no dead handles, which
// GetDlgItem and FindWindowExA rely on when they use a child's record unchecked.
void RemoveRecord(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    if (Window* parent = FindWindowRecord(window->m_parent)) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // Balances the increment in CreateWindowExA; a window without a class was not counted.
    if (window->m_class) {
        --window->m_class->m_liveWindows;
    }
    DiscardMessagesFor(hwnd);
    ForgetTimersOf(hwnd);
    ForgetClipboardWindow(hwnd);
    State().m_windows.Remove(HandleValue(hwnd));
}

// WM_NCDESTROY goes to the children before the window; then the record goes.
void FinishBottomUp(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    // Also marks a child that was added too late for the WM_DESTROY pass to reach it.
    window->m_destroying = true;
    // Each finished child erases itself from m_children, so the loop needs a copy.
    for (HWND child : Snapshot(window->m_children)) {
        FinishBottomUp(child);
    }
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    RemoveRecord(hwnd);
}

}  // namespace

// A null handle gives null without a table lookup, so loops that step to m_parent end by
// themselves after the desktop.
Window* FindWindowRecord(HWND hwnd) {
    return hwnd ? State().m_windows.Find(HandleValue(hwnd)) : nullptr;
}

HWND DesktopHandle() { return State().m_desktop; }

// Only the desktop's own rectangles change; the windows on it are neither moved nor told.
void SetDesktopSize(int width, int height) {
    if (Window* desktop = FindWindowRecord(DesktopHandle())) {
        desktop->m_rect = RECT{0, 0, width, height};
        desktop->m_client = desktop->m_rect;
    }
}

// The handles are copied out, so a caller may destroy windows while walking them, provided it
// looks each one up again as DestroyWindow does.
std::vector<HWND> AllWindows() {
    std::vector<HWND> handles;
    for (const auto& [value, record] : State().m_windows.All()) {
        handles.push_back(ToHandle<HWND>(value));
    }
    return handles;
}

// Climbs from hwnd towards the desktop, so the cost is the depth of the window and not the size of
// the tree. A dead or null hwnd gives false.
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
    for (Window* window = FindWindowRecord(hwnd); window; window = FindWindowRecord(window->m_parent)) {
        if (window->m_handle == ancestor) {
            return true;
        }
    }
    return false;
}

HWND TopLevelOf(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    while (window && window->m_parent && window->m_parent != DesktopHandle()) {
        window = FindWindowRecord(window->m_parent);
    }
    // The desktop has no parent and is not a top-level window itself, so it gives null, as a dead
    // handle does.
    return window && window->m_parent ? window->m_handle : nullptr;
}

// Adds up, for the window and each ancestor below the desktop, the position in the parent's client
// area and the offset of its own client area. A top-level window at (100, 50) with a client offset
// of (4, 24), holding a frameless child at (10, 10), gives (114, 84) for the child.
POINT ClientOriginOnScreen(HWND hwnd) {
    POINT origin{0, 0};
    for (Window* window = FindWindowRecord(hwnd); window && window->m_parent;
         window = FindWindowRecord(window->m_parent)) {
        origin.x += window->m_rect.left + window->m_client.left;
        origin.y += window->m_rect.top + window->m_client.top;
    }
    return origin;
}

// m_rect counts from the parent's client origin, so that origin is added. The window's own client
// offset stays out of it, unlike in ClientOriginOnScreen.
POINT WindowOriginOnScreen(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->m_parent) {
        return POINT{0, 0};
    }
    POINT origin = ClientOriginOnScreen(window->m_parent);
    return POINT{origin.x + window->m_rect.left, origin.y + window->m_rect.top};
}

void RecalcClientArea(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->m_parent) {
        return;
    }
    RECT client = window->m_rect;
    // With FALSE as wParam, lParam points to a single RECT: the window rectangle goes in, in the
    // parent's coordinates, and the client rectangle comes back in the same ones.
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    window = FindWindowRecord(hwnd);
    if (!window) {
        return;
    }
    // Kept inside the window, as the system keeps it.
    const RECT& outer = window->m_rect;
    // Left and top are settled first, because they are the lower bounds for right and bottom; the
    // client area can then be empty but not inverted.
    client.left = std::clamp(client.left, outer.left, outer.right);
    client.right = std::clamp(client.right, client.left, outer.right);
    client.top = std::clamp(client.top, outer.top, outer.bottom);
    client.bottom = std::clamp(client.bottom, client.top, outer.bottom);
    // From the parent's coordinates to the window's own: a window at {100, 50, 300, 200} that
    // answers {104, 74, 296, 196} gets the client area {4, 24, 196, 146}.
    OffsetRect(&client, -outer.left, -outer.top);
    window->m_client = client;
    window->m_frameDirty = true;
}

// Moves the handle to the front of its parent's list, which is the top of the z-order. It neither
// repaints nor sends a message, and does nothing for the desktop, which has no siblings.
void BringToTop(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    Window* parent = window ? FindWindowRecord(window->m_parent) : nullptr;
    if (!parent) {
        return;
    }
    auto& siblings = parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    siblings.insert(siblings.begin(), hwnd);
}

UINT ClassStyleOf(const Window& window) { return window.m_class ? window.m_class->m_style : 0; }

HCURSOR ClassCursorOf(const Window& window) { return window.m_class ? window.m_class->m_cursor : nullptr; }

std::string ClassNameOf(const Window& window) { return window.m_class ? window.m_class->m_name : std::string(); }

}  // namespace vp::impl

using namespace vp::impl;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                            LPVOID param) {
    // Stays null when no class name is given; the window then runs on DefWindowProcA and has no
    // extra bytes. A name that is given but not found fails the call.
    WindowClass* cls = nullptr;
    if (className) {
        cls = FindWindowClass(instance, className);
        if (!cls) {
            return nullptr;
        }
    }
    HWND parentHandle = DesktopHandle();
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        if (!FindWindowRecord(parent)) {
            return nullptr;
        }
        parentHandle = parent;
    } else if (parent) {
        if (!FindWindowRecord(parent)) {
            return nullptr;
        }
        // Ownership is between top-level windows, so a child passed as parent stands for the
        // top-level window it lies in. The desktop as parent gives no owner.
        owner = TopLevelOf(parent);
    }
    // The default in x decides for y as well, whatever y holds; width does the same for height.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = ScreenWidth() / 2;
        height = ScreenHeight() / 2;
    }
    // A negative size would turn m_rect inside out and break the bounds that RecalcClientArea
    // clamps to.
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto record = std::make_unique<Window>();
    Window* window = record.get();
    window->m_parent = parentHandle;
    window->m_owner = owner;
    window->m_class = cls;
    window->m_proc = cls ? cls->m_proc : DefWindowProcA;
    // Shown after WM_CREATE, as Windows does.
    window->m_style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window->m_exStyle = exStyle;
    window->m_rect = RECT{x, y, x + width, y + height};
    // The same argument is a control's id for a child and a menu otherwise. A menu is not kept in
    // the record, only passed on in the CREATESTRUCTA.
    window->m_id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<intptr_t>(menuOrId)) : 0;
    window->m_instance = instance;
    window->m_extra.assign(cls ? cls->m_windowExtra : 0, 0);
    HWND hwnd = ToHandle<HWND>(State().m_windows.Add(std::move(record)));
    window->m_handle = hwnd;
    if (cls) {
        ++cls->m_liveWindows;
    }
    // Children join the bottom of the z-order (so controls keep their
    // creation order), top-level windows the top.
    auto& siblings = FindWindowRecord(parentHandle)->m_children;
    siblings.insert((style & WS_CHILD) ? siblings.end() : siblings.begin(), hwnd);

    CREATESTRUCTA create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menuOrId;
    create.hwndParent = parent;
    create.cy = height;
    create.cx = width;
    create.y = y;
    create.x = x;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // Zero refuses the window. It has not seen WM_CREATE, so it gets WM_NCDESTROY alone and no
    // WM_DESTROY, unless its procedure has already destroyed it.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (FindWindowRecord(hwnd)) {
            SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
            RemoveRecord(hwnd);
        }
        return nullptr;
    }
    if (!FindWindowRecord(hwnd)) {
        return nullptr;
    }
    // Must come before WM_CREATE, so that a handler asking for the client area finds it worked
    // out.
    RecalcClientArea(hwnd);
    if (!FindWindowRecord(hwnd)) {
        return nullptr;
    }
    // From here on the window counts as created, so a refusal goes through the whole of
    // DestroyWindow, children and owned windows included.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FindWindowRecord(hwnd)) {
        return nullptr;
    }
    // WM_SIZE gives the client area's size, WM_MOVE its origin.
    const RECT client = window->m_client;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
    if (!FindWindowRecord(hwnd)) {
        return nullptr;
    }
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(x + client.left, y + client.top));
    if ((style & WS_VISIBLE) && FindWindowRecord(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    // Showing the window runs its procedure too, so the handle is returned only if the window
    // survived.
    return FindWindowRecord(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    // The m_destroying test stops handlers from re-entering the destruction of the same window;
    // the desktop cannot be destroyed at all.
    if (!window || window->m_destroying || hwnd == DesktopHandle()) {
        return FALSE;
    }
    // Owned windows go first, as on Windows.
    for (HWND other : AllWindows()) {
        // Destroying one owned window can take others with it, so each handle in the copied list
        // is looked up when its turn comes. The recursion deals with windows owned by owned
        // windows.
        Window* owned = FindWindowRecord(other);
        if (owned && owned->m_owner == hwnd && !owned->m_destroying) {
            DestroyWindow(other);
        }
    }
    window = FindWindowRecord(hwnd);
    // A handler of an owned window may have destroyed this one meanwhile; what the caller asked
    // for has then happened or is under way.
    if (!window || window->m_destroying) {
        return TRUE;
    }
    // Done while the record still has its place and visibility, which tell what area is uncovered.
    if (IsWindowVisible(hwnd)) {
        InvalidateParentArea(hwnd);
    }
    ForgetFocusAndCaptureIn(hwnd);
    SendDestroyTopDown(hwnd);
    FinishBottomUp(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }

HWND WINAPI GetDesktopWindow() { return DesktopHandle(); }

HWND WINAPI GetParent(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return nullptr;
    }
    // The desktop is not reported as the parent of a top-level window; such a window answers its
    // owner, or null without one.
    return (window->m_style & WS_CHILD) ? window->m_parent : window->m_owner;
}

// Relinks the window and answers its former parent. m_rect is left alone, so the same numbers now
// count from the new parent's client origin.
HWND WINAPI SetParent(HWND child, HWND newParent) {
    Window* window = FindWindowRecord(child);
    if (!window || child == DesktopHandle()) {
        return nullptr;
    }
    if (!newParent) {
        newParent = DesktopHandle();
    }
    // A window cannot move below itself.
    if (!FindWindowRecord(newParent) || IsSelfOrDescendant(child, newParent)) {
        return nullptr;
    }
    HWND oldParent = window->m_parent;
    if (Window* old = FindWindowRecord(oldParent)) {
        old->m_children.erase(std::remove(old->m_children.begin(), old->m_children.end(), child),
                              old->m_children.end());
    }
    // The new parent's top, as Windows places it.
    auto& siblings = FindWindowRecord(newParent)->m_children;
    siblings.insert(siblings.begin(), child);
    window->m_parent = newParent;
    // Without WS_CHILD, GetParent answers the owner instead of the desktop.
    if (newParent == DesktopHandle()) {
        window->m_style &= ~static_cast<DWORD>(WS_CHILD);
    }
    InvalidateRect(child, nullptr, TRUE);
    return oldParent;
}

// Looks at direct children only, topmost first, so among duplicate ids the one highest in the
// z-order is found.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* window = FindWindowRecord(dialog);
    if (!window) {
        return nullptr;
    }
    for (HWND child : window->m_children) {
        if (FindWindowRecord(child)->m_id == id) {
            return child;
        }
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && (window->m_style & WS_CHILD) ? window->m_id : 0;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    return parent != hwnd && FindWindowRecord(parent) && IsSelfOrDescendant(parent, hwnd);
}

// Child and owner come from the window's own record; the sibling relations are read from the
// parent's list, where "next" means further down the z-order. The desktop has no parent and so no
// siblings.
HWND WINAPI GetWindow(HWND hwnd, UINT relation) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return window->m_children.empty() ? nullptr : window->m_children.front();
    }
    if (relation == GW_OWNER) {
        return window->m_owner;
    }
    Window* parent = FindWindowRecord(window->m_parent);
    if (!parent) {
        return nullptr;
    }
    const auto& siblings = parent->m_children;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return it + 1 == siblings.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == siblings.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

HWND WINAPI FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    Window* window = FindWindowRecord(parent ? parent : DesktopHandle());
    if (!window) {
        return nullptr;
    }
    const auto& children = window->m_children;
    auto it = children.begin();
    if (childAfter) {
        it = std::find(children.begin(), children.end(), childAfter);
        if (it == children.end()) {
            return nullptr;
        }
        // The search starts below childAfter, so passing the last result back in finds the next
        // match.
        ++it;
    }
    for (; it != children.end(); ++it) {
        Window* child = FindWindowRecord(*it);
        if (className) {
            const WindowClass* cls = child->m_class;
            // A class can be named by its atom, carried in the pointer's value; it must then be
            // compared as a number and not read as a string.
            bool matches = IS_INTRESOURCE(className)
                               ? cls && cls->m_atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(className))
                               : EqualsIgnoreCase(ClassNameOf(*child), className);
            if (!matches) {
                continue;
            }
        }
        // Compares the stored text exactly, case included, without sending WM_GETTEXT. A null
        // windowName accepts any text.
        if (windowName && child->m_text != windowName) {
            continue;
        }
        return *it;
    }
    return nullptr;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!FindWindowRecord(hwnd) || !buffer || size <= 0) {
        return 0;
    }
    // Ended beforehand, so a procedure that handles WM_GETTEXT without writing leaves an empty
    // string.
    buffer[0] = '\0';
    LRESULT copied = SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    return static_cast<int>(copied);
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    return FindWindowRecord(hwnd) ? static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!FindWindowRecord(hwnd)) {
        return FALSE;
    }
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return 0;
    }
    return CopyTextToBuffer(ClassNameOf(*window), buffer, size);
}
