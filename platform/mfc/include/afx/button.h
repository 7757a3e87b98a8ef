// CButton: a window of the system's "Button" class.
#pragma once

#include "window.h"

class CButton : public CWnd {
public:
    using CWnd::Create;
    // style: WS_ and BS_ flags; WS_CHILD is added.
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // The check state with BST_PUSHED and BST_FOCUS.
    UINT GetState() const;
    // TRUE shows the button pressed, FALSE releases it.
    void SetState(BOOL highlight);
    // The BS_ style (the low word of the window style, as MFC answers it).
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};
