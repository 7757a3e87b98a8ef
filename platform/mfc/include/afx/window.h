// CWnd and message maps.
//
// A CWnd is attached to one platform window. Windows that vmfc creates use
// its own window class, whose procedure finds the CWnd of the window and
// hands the message to WindowProc; message maps route WM_COMMAND and the
// other messages to member functions.
#pragma once

#include <windows.h>
#include <windowsx.h>

#include "cstring.h"
#include "runtime_class.h"

class CWnd;
class CDataExchange;

typedef LRESULT (*AFX_MSG_HANDLER)(CWnd* target, WPARAM wparam, LPARAM lparam);

struct AFX_MSGMAP_ENTRY {
    UINT message;  // 0 ends the table
    UINT code;     // WM_COMMAND: notification code
    UINT id;       // WM_COMMAND: first control or command id
    UINT lastId;
    AFX_MSG_HANDLER handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*baseMap)();
    const AFX_MSGMAP_ENTRY* entries;
};

#define DECLARE_MESSAGE_MAP()                  \
protected:                                     \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                    \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }            \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                             \
        using ThisClass [[maybe_unused]] = theClass;                                              \
        static const AFX_MSGMAP* (*const baseMapFn)() = &baseClass::GetThisMessageMap;            \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                          \
    {0, 0, 0, 0, nullptr}};                        \
    static const AFX_MSGMAP map = {baseMapFn, entries}; \
    return &map;                                   \
    }

#define VP_AFX_HANDLER(body) [](CWnd * target, WPARAM wparam, LPARAM lparam) -> LRESULT { \
    (void)wparam; (void)lparam; auto* self = static_cast<ThisClass*>(target); (void)self; body }


#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, (id), (id), VP_AFX_HANDLER(self->memberFxn(); return 0;)},
#define ON_COMMAND_RANGE(id, lastId, memberFxn) \
    {WM_COMMAND, 0, (id), (lastId), VP_AFX_HANDLER(self->memberFxn(LOWORD(wparam)); return 0;)},
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, (code), (id), (id), VP_AFX_HANDLER(self->memberFxn(); return 0;)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_MESSAGE(message, memberFxn) \
    {(message), 0, 0, 0, VP_AFX_HANDLER(return self->memberFxn(wparam, lparam);)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, VP_AFX_HANDLER(self->OnDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, VP_AFX_HANDLER(self->OnClose(); return 0;)},
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, VP_AFX_HANDLER(self->OnSize((UINT)wparam, LOWORD(lparam), HIWORD(lparam)); return 0;)},
#define ON_WM_MOVE() \
    {WM_MOVE, 0, 0, 0, VP_AFX_HANDLER(self->OnMove(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); return 0;)},

class CWnd : public CObject {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The CWnd attached to hwnd, if any.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The attached CWnd, or a temporary wrapper that lives until the window
    // is destroyed.
    static CWnd* FromHandle(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();

    // className null: vmfc's own window class.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    // Takes `remove` off the style and puts `add` on; TRUE when the style
    // changed. Non-zero flags are SetWindowPos flags applied after it.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    LRESULT SendMessage(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
        return ::SendMessageA(m_hWnd, msg, wparam, lparam);
    }
    BOOL PostMessage(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
        return ::PostMessageA(m_hWnd, msg, wparam, lparam);
    }

    // Sees each message the loop takes for this window or one inside it,
    // before it is dispatched; TRUE means the message was dealt with.
    virtual BOOL PreTranslateMessage(MSG* /*msg*/) { return FALSE; }
    // Message handling: the window procedure of vmfc windows calls this.
    virtual LRESULT WindowProc(UINT msg, WPARAM wparam, LPARAM lparam);
    // Looks the message up in the message maps; TRUE when a handler ran.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wparam, LPARAM lparam);
    // Moves the members to the controls (FALSE) or back with their checks
    // (TRUE) through DoDataExchange; FALSE when a check failed, after its
    // message was shown and the control in question took the focus.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* /*dx*/) {}

    // Called after the window is gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

    // Handlers the message-map macros call.
    void OnDestroy() {}
    void OnClose() { DestroyWindow(); }
    void OnSize(UINT, int, int) {}
    void OnMove(int, int) {}

    // The procedure vmfc installs; public for dialogs and subclassing.
    static LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Makes this object the one the next created window attaches to.
    void PrepareToAttach();
    // The object PrepareToAttach named, once: null when none is waiting.
    static CWnd* TakePendingAttach();
    // Forgets PrepareToAttach when no window took this object (its window
    // could not be made), so that a later window does not attach to it.
    void CancelPendingAttach();

    WNDPROC m_superProc = nullptr;  // procedure of a subclassed window
    bool m_temporary = false;       // made by FromHandle, deleted with the window
    friend struct AfxWindowMap;
};
