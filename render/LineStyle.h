// Line style codes, their dash rules and the GDI pen styles that go with them.
#pragma once

#include <windows.h>

enum LineStyle {
    LS_SOLID = 1,
    LS_DASH = 11,          // 3u on, 2u off
    LS_LONG_DASH = 12,     // 5u on, 5u off
    LS_DOT = 13,           // u on, u off
    LS_DASH_DOT = 14,      // u on, 2u off, 4u on, 2u off
    LS_DASH_DOT_DOT = 15,  // u on, 2u off, u on, 2u off, 5u on, 2u off
    LS_DOUBLE = 21,        // always on, each dot painted twice beside the path
};

// Whether the pixel with running counter n is painted, for dash unit u (the
// line width). Codes outside the table have no rule and paint nothing.
bool DashRuleHolds(int style, int unit, long long counter);

// The GDI pen style of a code: PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT,
// PS_DASHDOTDOT; -1 for codes without one (12, 21 and unknown codes).
int GdiPenStyle(int style);

// A geometric pen of the style's GDI form (solid where there is none, as
// drag feedback needs some pen), width and colour. The caller deletes it.
HPEN CreateStylePen(int style, int width, COLORREF colour);
