// The full part's hue–saturation field and luminance bar: the field is a
// bitmap made once, the bar painted a row at a time in the current colour.
#include "dialogs/colour_mixer.h"

#include <algorithm>

namespace vp::impl {
namespace {

// Turns a point in the two pictures into hue, saturation or luminance, and those values back into
// marker positions. Both directions work from the rectangles in the header, so picture, markers
// and mouse handling stay in step when a rectangle changes. MakeHueSatField renders the field
// once; PaintMixer copies it on each paint and redraws the bar, whose colours depend on the
// current hue and saturation. FieldHueSat and LumBarLum read a mouse position through the same
// column and row formulas that coloured the pixels.
constexpr int kFieldWidth = kMixerField.right - kMixerField.left;
constexpr int kFieldHeight = kMixerField.bottom - kMixerField.top;
constexpr int kBarHeight = kMixerLumBar.bottom - kMixerLumBar.top;
constexpr int kCrossGap = 3;
constexpr int kCrossArm = 6;

// Column 0 gives hue 0 and the last column, 199, gives 239; 240 would be red again and is outside
// HlsToRgb's range.
int HueAtColumn(int x) { return x * (kHlsMax - 1) / (kFieldWidth - 1); }
// Dividing by the height less one makes both ends exact: row 0 gives 240 and row 149 gives 0.
int SatAtRow(int y) { return kHlsMax - y * kHlsMax / (kFieldHeight - 1); }
int LumAtRow(int y) { return kHlsMax - y * kHlsMax / (kBarHeight - 1); }

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A cross with a gap in the middle, so the colour under it stays visible.
void PaintCross(HDC dc, POINT at) {
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT arms[] = {
        {at.x - kCrossGap - kCrossArm, at.y - 1, at.x - kCrossGap, at.y + 2},
        {at.x + kCrossGap + 1, at.y - 1, at.x + kCrossGap + 1 + kCrossArm, at.y + 2},
        {at.x - 1, at.y - kCrossGap - kCrossArm, at.x + 2, at.y - kCrossGap},
        {at.x - 1, at.y + kCrossGap + 1, at.x + 2, at.y + kCrossGap + 1 + kCrossArm},
    };
    // Near an edge an arm would reach over the sunken frame, so each is cut to the field; one
    // wholly outside becomes empty and paints nothing.
    for (RECT arm : arms) {
        IntersectRect(&arm, &arm, &kMixerField);
        FillRect(dc, &arm, black);
    }
    DeleteObject(black);
}

// Polygon's pen also draws the end points, so the arrow covers columns 441 to 448, the same eight
// that PaintMixer clears.
void PaintArrow(HDC dc, int y) {
    int tip = kMixerLumBar.right + 3;  // clear of the bar's edge
    const POINT points[] = {{tip, y}, {tip + kMixerArrowWidth - 1, y - kMixerArrowWidth / 2},
                            {tip + kMixerArrowWidth - 1, y + kMixerArrowWidth / 2}};
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace

// Null when the bitmap cannot be made.
HBITMAP MakeHueSatField() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kFieldWidth;
    info.bmiHeader.biHeight = -kFieldHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP field = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!field || !bits) {
        return field;
    }
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < kFieldHeight; ++y) {
        for (int x = 0; x < kFieldWidth; ++x) {
            COLORREF colour = HlsToRgb(Hls{HueAtColumn(x), SatAtRow(y), kHlsMax / 2});
            // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds it in the
            // lowest byte, so the channels are repacked: RGB(255, 0, 0) is stored as 0x00FF0000.
            // Rows of whole DWORDs need no padding, which lets y * width + x address them.
            pixels[y * kFieldWidth + x] = static_cast<DWORD>(GetRValue(colour)) << 16 |
                                          static_cast<DWORD>(GetGValue(colour)) << 8 | GetBValue(colour);
        }
    }
    return field;
}

void PaintMixer(HDC dc, HBITMAP field, const Hls& hls) {
    RECT frame = kMixerField;
    InflateRect(&frame, 2, 2);
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    frame = kMixerLumBar;
    InflateRect(&frame, 2, 2);
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if (HDC source = CreateCompatibleDC(dc)) {
        HGDIOBJ old = SelectObject(source, field);
        BitBlt(dc, kMixerField.left, kMixerField.top, kFieldWidth, kFieldHeight, source, 0, 0, SRCCOPY);
        // The bitmap must be out of the DC before the DC goes, or the caller could not delete it
        // later.
        SelectObject(source, old);
        DeleteDC(source);
    }
    // The inverse of HueAtColumn and SatAtRow. Both ways truncate, so the cross can sit a pixel
    // left of the click: column 100 gives hue 120, which maps back to column 99.
    PaintCross(dc, POINT{kMixerField.left + hls.m_hue * (kFieldWidth - 1) / (kHlsMax - 1),
                         kMixerField.top + (kHlsMax - hls.m_sat) * (kFieldHeight - 1) / kHlsMax});
    for (int y = 0; y < kBarHeight; ++y) {
        RECT row{kMixerLumBar.left, kMixerLumBar.top + y, kMixerLumBar.right, kMixerLumBar.top + y + 1};
        Fill(dc, row, HlsToRgb(Hls{hls.m_hue, hls.m_sat, LumAtRow(y)}));
    }
    // Wipes the arrow's earlier position. The strip runs 8 pixels past both ends of the bar
    // because the arrow reaches 4 rows above and below its tip.
    RECT arrows{kMixerLumBar.right + 3, kMixerLumBar.top - kMixerArrowWidth,
                kMixerLumBar.right + 3 + kMixerArrowWidth, kMixerLumBar.bottom + kMixerArrowWidth};
    Fill(dc, arrows, GetSysColor(COLOR_BTNFACE));
    PaintArrow(dc, kMixerLumBar.top + (kHlsMax - hls.m_lum) * (kBarHeight - 1) / kHlsMax);
}

// Sets hue and saturation and leaves the luminance alone. Clamping comes first, so a drag beyond
// the field holds the nearest edge's value. The casts give std::clamp one type, as POINT and RECT
// hold LONG.
void FieldHueSat(POINT point, Hls* hls) {
    hls->m_hue = HueAtColumn(std::clamp(static_cast<int>(point.x - kMixerField.left), 0, kFieldWidth - 1));
    hls->m_sat = SatAtRow(std::clamp(static_cast<int>(point.y - kMixerField.top), 0, kFieldHeight - 1));
}

int LumBarLum(int y) { return LumAtRow(std::clamp(y - static_cast<int>(kMixerLumBar.top), 0, kBarHeight - 1)); }

}  // namespace vp::impl
