// CToolTipCtrl: wrapper of a "tooltips_class32" control.
#pragma once

#include "window.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
public:
    using CWnd::Create;
    // A popup owned by parent; style adds TTS_ALWAYSTIP, TTS_NOPREFIX.
    BOOL Create(CWnd* parent, DWORD style = 0);

    // Without a rectangle and id the tool is the window itself; otherwise
    // the rectangle of window's client area, known by id.
    BOOL AddTool(CWnd* window, LPCSTR text, LPCRECT toolRect = nullptr, UINT_PTR toolId = 0);
    // The text is the string resource textId of the resource module.
    BOOL AddTool(CWnd* window, UINT textId, LPCRECT toolRect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* window, UINT_PTR toolId = 0);
    int GetToolCount() const;
    // Hands a mouse message of the tools' windows to the control.
    void RelayEvent(LPMSG msg);
    void Activate(BOOL activate);
    // The initial delay; the others follow it.
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD which, int time);
    int GetDelayTime(DWORD which) const;

private:
    void FillInToolInfo(TOOLINFOA& info, CWnd* window, LPCRECT toolRect, UINT_PTR toolId) const;
};
