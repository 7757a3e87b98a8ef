/*
 * Ties CWnd objects to window handles and routes window messages to their handlers. AfxWndProc
 * finds the object in the permanent map, and WindowProc tries the message maps before the default
 * procedure. A window of the module's own class attaches on its first message, through
 * t_attachPending; one of another class is attached and subclassed after it is made. WM_NCDESTROY
 * ends the tie.
 */
#include "afx/window.h"

#include "afx/app.h"

#include <memory>
#include <unordered_map>

// The windows of this module: permanent CWnds attached by Attach, and the
// temporary wrappers FromHandle makes for windows nobody attached.
struct AfxWindowMap {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;

    // Erasing an entry deletes its wrapper, so a pointer from FromHandle is good only while its
    // window exists.
    void DropDeadTemporaries() {
        for (auto it = temporary.begin(); it != temporary.end();) {
            it = ::IsWindow(it->first) ? std::next(it) : temporary.erase(it);
        }
    }
};

namespace {

AfxWindowMap& WindowMap() {
    // Built on first use, so the order in which static objects are constructed does not matter.
    static AfxWindowMap map;
    return map;
}

// The CWnd that the window being created attaches to on its first message.
thread_local CWnd* t_attachPending = nullptr;

const char kAfxWndClass[] = "AfxWnd";

// Looks the class up first because registering the same name twice fails.
bool RegisterAfxClass() {
    WNDCLASSA existing;
    if (::GetClassInfoA(AfxGetInstanceHandle(), kAfxWndClass, &existing)) {
        return true;
    }
    WNDCLASSA wc = {};
    // Without CS_DBLCLKS the windows would get no double-click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CWnd::AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kAfxWndClass;
    return ::RegisterClassA(&wc) != 0;
}

}  // namespace

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // The root of the map chain: no base map, and only the zero entry that ends a list.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::CWnd() = default;

CWnd::~CWnd() {
    CancelPendingAttach();
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The object goes first: let the window go with it rather than
        // leave it calling into freed memory.
        HWND hwnd = m_hWnd;
        Detach();
        ::DestroyWindow(hwnd);
    } else if (m_hWnd) {
        Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto& map = WindowMap().permanent;
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) {
        return nullptr;
    }
    // An attached object is preferred; a wrapper is made only for a handle nobody attached.
    if (CWnd* wnd = FromHandlePermanent(hwnd)) {
        return wnd;
    }
    AfxWindowMap& map = WindowMap();
    map.DropDeadTemporaries();
    auto& slot = map.temporary[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
        slot->m_temporary = true;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND hwnd) {
    // One object holds one window and one window has one permanent object; a call that would break
    // this changes nothing.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) {
        return FALSE;
    }
    m_hWnd = hwnd;
    WindowMap().permanent[hwnd] = this;
    WindowMap().temporary.erase(hwnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    // A temporary wrapper has no entry in the permanent map, and erasing by handle could remove
    // another object's.
    if (hwnd && !m_temporary) {
        WindowMap().permanent.erase(hwnd);
    }
    m_hWnd = nullptr;
    return hwnd;
}

void CWnd::PrepareToAttach() { t_attachPending = this; }

CWnd* CWnd::TakePendingAttach() {
    CWnd* pending = t_attachPending;
    t_attachPending = nullptr;
    return pending;
}

void CWnd::CancelPendingAttach() {
    if (t_attachPending == this) {
        t_attachPending = nullptr;
    }
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    if (m_hWnd) {
        return FALSE;
    }
    bool ownClass = className == nullptr;
    if (ownClass) {
        if (!RegisterAfxClass()) {
            return FALSE;
        }
        className = kAfxWndClass;
        // Set before the window is made, so that the object already receives the messages sent
        // during creation.
        PrepareToAttach();
    }
    // For a child window this parameter carries the control id; for other windows the id is
    // dropped and no menu is given.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)) : nullptr;
    HWND hwnd = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top,
                                  parent ? parent->m_hWnd : nullptr, menuOrId, AfxGetInstanceHandle(), param);
    // If no message claimed the object, a pending pointer left behind would attach it to a later
    // window of this thread.
    CancelPendingAttach();
    if (!hwnd) {
        // The window may have attached before its creation failed.
        if (m_hWnd) {
            Detach();
        }
        return FALSE;
    }
    if (!ownClass) {
        // A window of someone else's class: subclass it so that messages
        // reach this object from now on.
        Attach(hwnd);
        // The previous procedure is kept because DefWindowProc passes unhandled messages on to it.
        m_superProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&CWnd::AfxWndProc)));
    }
    return m_hWnd == hwnd;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetStyle();
    // Removal comes first, so a bit named in both ends up set: style 5, remove 4, add 2 gives 3.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) {
        return FALSE;
    }
    HWND hwnd = m_hWnd;
    BOOL destroyed = ::DestroyWindow(hwnd);
    // A window joined only through Attach keeps its own procedure, so AfxWndProc never sees its
    // WM_NCDESTROY; its entry is removed here.
    if (m_hWnd == hwnd && !::IsWindow(hwnd)) {
        Detach();
    }
    return destroyed;
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    LPSTR buffer = text.GetBuffer(length + 1);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    // The length asked for earlier can be larger than the text, so the string measures itself
    // again.
    text.ReleaseBuffer();
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (OnWndMsg(msg, wparam, lparam, &result)) {
        return result;
    }
    return DefWindowProc(msg, wparam, lparam);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    *result = 0;
    if (msg == WM_COMMAND) {
        // The result stays 0 for a command, whatever its handler returns.
        return OnCommand(wparam, lparam);
    }
    // Goes from the object's own class towards its bases, and the first match wins, so a derived
    // handler hides the base's.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->message; ++entry) {
            if (entry->message == msg) {
                *result = entry->handler(this, wparam, lparam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
    UINT id = LOWORD(wparam);
    UINT code = HIWORD(wparam);
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->message; ++entry) {
            // Both ends of the id range count: an entry for 100 to 109 takes 104, and a single id
            // needs lastId equal to id.
            if (entry->message == WM_COMMAND && entry->code == code && id >= entry->id && id <= entry->lastId) {
                entry->handler(this, wparam, lparam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (m_superProc) {
        return ::CallWindowProcA(m_superProc, m_hWnd, msg, wparam, lparam);
    }
    return ::DefWindowProcA(m_hWnd, msg, wparam, lparam);
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd && t_attachPending) {
        wnd = t_attachPending;
        // Cleared before attaching, so windows made by this object's handlers do not claim it too.
        t_attachPending = nullptr;
        wnd->Attach(hwnd);
    }
    if (!wnd) {
        return ::DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    LRESULT result = wnd->WindowProc(msg, wparam, lparam);
    // This is the last message a window gets. The old procedure is forgotten so the object can be
    // used for another window, and nothing touches wnd after PostNcDestroy, so an override may
    // delete it.
    if (msg == WM_NCDESTROY) {
        wnd->Detach();
        wnd->m_superProc = nullptr;
        wnd->PostNcDestroy();
    }
    return result;
}
