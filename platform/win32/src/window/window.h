// The window records and the tree they form under the desktop.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vp::impl {

struct WindowClass;

struct Window {
    HWND m_handle = nullptr;
    HWND m_parent = nullptr;        // the desktop for top-level windows; null only for the desktop
    HWND m_owner = nullptr;         // a top-level window made with a parent belongs to it
    std::vector<HWND> m_children;   // z-order, topmost first
    WindowClass* m_class = nullptr; // null: made without a class name
    WNDPROC m_proc = nullptr;
    std::string m_text;             // code page 932
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    RECT m_rect{};                  // the whole window, in the parent's client coordinates
    RECT m_client{};                // the client area, in the window's own coordinates (WM_NCCALCSIZE)
    int m_id = 0;
    HINSTANCE m_instance = nullptr;
    intptr_t m_userData = 0;
    std::vector<BYTE> m_extra;      // the class's window extra bytes
    bool m_destroying = false;      // WM_DESTROY sent, record not yet gone
    // Painting: the update region as a bounding rectangle, client coordinates.
    bool m_hasUpdate = false;
    bool m_erase = false;
    RECT m_update{};
    bool m_frameDirty = false;      // the caption and borders need WM_NCPAINT
    bool m_captionActive = false;   // as the last WM_NCACTIVATE said
};

// Null for a handle that is not a live window.
Window* FindWindowRecord(HWND hwnd);
HWND DesktopHandle();
void SetDesktopSize(int width, int height);
// Every live window, creation order (the desktop first).
std::vector<HWND> AllWindows();

// True when hwnd is ancestor itself or lies below it.
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
// The top-level window (child of the desktop) that hwnd lies in.
HWND TopLevelOf(HWND hwnd);
// Screen position of the window's client origin.
POINT ClientOriginOnScreen(HWND hwnd);
// Screen position of the window's top-left corner.
POINT WindowOriginOnScreen(HWND hwnd);
// Asks the window for its client area (WM_NCCALCSIZE) after its size or
// frame changed; the frame then needs painting.
void RecalcClientArea(HWND hwnd);

UINT ClassStyleOf(const Window& window);
HCURSOR ClassCursorOf(const Window& window);
std::string ClassNameOf(const Window& window);

// Puts a top-level window above its siblings (activation does).
void BringToTop(HWND hwnd);

// Windows that must see every window go away (focus, capture, messages).
void ForgetFocusAndCaptureIn(HWND hwnd);
void DiscardMessagesFor(HWND hwnd);

}  // namespace vp::impl
