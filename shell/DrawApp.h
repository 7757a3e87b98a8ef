// The module's application object: its name captions the plug-in's message
// boxes, and every message the host's loop takes passes through it, the
// map's shortcut keys first.
#pragma once

#include <afxwin.h>

class CDrawApp : public CWinApp {
public:
    CDrawApp() : CWinApp("Draw") {}
    BOOL PreTranslateMessage(MSG* msg) override;
};
