/*
 * Decides from a running counter which pixels of a styled line are painted, and turns the same
 * style codes into GDI pens. The dash rule keeps no state, so a caller can begin anywhere along a
 * line.
 */
#include "render/LineStyle.h"

bool DashRuleHolds(int style, int unit, long long counter) {
    // A zero unit would divide by zero below.
    if (unit <= 0) {
        return false;
    }
    // The periods of a wide unit pass int's range.
    const long long u = unit;
    switch (style) {
        case LS_SOLID:
        case LS_DOUBLE:
            return true;
        case LS_DASH:
            // With unit 2 the period is 10: counters 0 to 5 paint, 6 to 9 do not.
            return counter % (5 * u) < 3 * u;
        case LS_LONG_DASH:
            return (counter / (5 * u)) % 2 == 0;
        case LS_DOT:
            return (counter / u) % 2 == 0;
        case LS_DASH_DOT: {
            // k is the unit-wide slot within the period: with unit 2, counter 14 falls in slot 7,
            // a gap.
            long long k = (counter % (9 * u)) / u;
            return k != 1 && k != 2 && k != 7 && k != 8;
        }
        case LS_DASH_DOT_DOT: {
            long long k = (counter % (13 * u)) / u;
            return k != 1 && k != 2 && k != 4 && k != 5 && k != 11 && k != 12;
        }
        default:
            return false;
    }
}

int GdiPenStyle(int style) {
    switch (style) {
        case LS_SOLID: return PS_SOLID;
        case LS_DASH: return PS_DASH;
        case LS_DOT: return PS_DOT;
        case LS_DASH_DOT: return PS_DASHDOT;
        case LS_DASH_DOT_DOT: return PS_DASHDOTDOT;
        default: return -1;
    }
}

HPEN CreateStylePen(int style, int width, COLORREF colour) {
    int gdiStyle = GdiPenStyle(style);
    if (gdiStyle < 0) {
        // Long dashes and double lines have no GDI form: the nearest ones.
        gdiStyle = style == LS_LONG_DASH ? PS_DASH : PS_SOLID;
    }
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    // A geometric pen can be both dashed and wider than one pixel.
    return ExtCreatePen(PS_GEOMETRIC | gdiStyle, static_cast<DWORD>(width), &brush, 0, nullptr);
}
