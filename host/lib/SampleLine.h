// The host's sample of a line style: a short horizontal stroke, as the
// style lists of plug-in dialogs show it.
#pragma once

#include <windows.h>

// Line style codes.
enum {
    SAMPLE_LINE_SOLID = 1,
    SAMPLE_LINE_DASH = 11,          // the system's dashed pen
    SAMPLE_LINE_LONG_DASH = 12,     // 5 pixels on, 5 off
    SAMPLE_LINE_DOT = 13,           // the system's dotted pen
    SAMPLE_LINE_DASH_DOT = 14,
    SAMPLE_LINE_DASH_DOT_DOT = 15,
    SAMPLE_LINE_DOUBLE = 21,        // two solid lines, 3 pixels apart
};

// Draws length pixels from (x, y) to the right in colour with cosmetic
// pens of width 1; only the strokes are painted, the gaps keep what was
// there. The double line runs on rows y - 1 and y + 2. Unknown codes draw
// nothing. The context's pen, background mode and position are restored.
void DrawSampleLine(HDC dc, int x, int y, int length, int styleCode, COLORREF colour);
