// The hidden window "MenuWnd": it receives the commands of the plug-in's own
// popup menus, after the menu has returned to the host.
#pragma once

#include <afxwin.h>

class CMenuWnd : public CWnd {
public:
    CMenuWnd() = default;

    DECLARE_MESSAGE_MAP()
};
