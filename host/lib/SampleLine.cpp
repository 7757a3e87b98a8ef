#include "SampleLine.h"

namespace {

constexpr int LONG_DASH_ON = 5;
constexpr int LONG_DASH_OFF = 5;
constexpr int DOUBLE_LINE_ABOVE = 1;  // rows above y of the upper line
constexpr int DOUBLE_LINE_GAP = 3;

void Stroke(HDC dc, int x, int y, int length) {
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + length, y);  // the end point is not painted: exactly length pixels
}

// -1 for a code that is not drawn with a pen style of the system's.
int PenStyleOf(int styleCode) {
    switch (styleCode) {
        case SAMPLE_LINE_SOLID:
        case SAMPLE_LINE_LONG_DASH:
        case SAMPLE_LINE_DOUBLE:
            return PS_SOLID;
        case SAMPLE_LINE_DASH:
            return PS_DASH;
        case SAMPLE_LINE_DOT:
            return PS_DOT;
        case SAMPLE_LINE_DASH_DOT:
            return PS_DASHDOT;
        case SAMPLE_LINE_DASH_DOT_DOT:
            return PS_DASHDOTDOT;
        default:
            return -1;
    }
}

}  // namespace

void DrawSampleLine(HDC dc, int x, int y, int length, int styleCode, COLORREF colour) {
    int penStyle = PenStyleOf(styleCode);
    if (!dc || length <= 0 || penStyle < 0) return;
    HPEN pen = CreatePen(penStyle, 1, colour);
    if (!pen) return;
    POINT position{};
    GetCurrentPositionEx(dc, &position);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    // The gaps of styled pens show what lies beneath.
    int previousMode = SetBkMode(dc, TRANSPARENT);
    switch (styleCode) {
        case SAMPLE_LINE_LONG_DASH:
            for (int at = 0; at < length; at += LONG_DASH_ON + LONG_DASH_OFF)
                Stroke(dc, x + at, y, length - at < LONG_DASH_ON ? length - at : LONG_DASH_ON);
            break;
        case SAMPLE_LINE_DOUBLE:
            Stroke(dc, x, y - DOUBLE_LINE_ABOVE, length);
            Stroke(dc, x, y - DOUBLE_LINE_ABOVE + DOUBLE_LINE_GAP, length);
            break;
        default:
            Stroke(dc, x, y, length);
            break;
    }
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousPen);
    MoveToEx(dc, position.x, position.y, nullptr);
    DeleteObject(pen);
}
