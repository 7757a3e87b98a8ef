// CStatic: a window of the system's "Static" class (labels, etched lines).
#pragma once

#include "window.h"

class CStatic : public CWnd {
public:
    using CWnd::Create;
    // style: WS_ and SS_ flags; WS_CHILD is added. Statics usually have no id.
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
