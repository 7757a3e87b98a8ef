// CreatePen, ExtCreatePen and the brush makers.
#include "gdi/pen_brush.h"

#include <cstring>
#include <memory>

#include "gdi/bitmap.h"

namespace vp::impl {

// A null out only asks for the size. A buffer smaller than LOGPEN gets nothing and 0; otherwise
// the whole struct is copied, whatever the excess in size.
int Pen::Describe(int size, void* out) const {
    if (!out) {
        return static_cast<int>(sizeof(LOGPEN));
    }
    if (size < static_cast<int>(sizeof(LOGPEN))) {
        return 0;
    }
    LOGPEN info{};
    // Round caps and joins are zero bits, so a CreatePen pen reports its bare style. ExtCreatePen
    // stores caps and joins in their masked positions, so they can be ORed straight back.
    info.lopnStyle = static_cast<UINT>(m_info.m_style) | m_info.m_endCap | m_info.m_join |
                     (m_info.m_extended && m_info.m_geometric ? PS_GEOMETRIC : 0);
    info.lopnWidth.x = m_info.m_geometric ? m_info.m_width : (m_info.m_extended ? 1 : m_info.m_width);
    info.lopnColor = m_info.m_colour;
    std::memcpy(out, &info, sizeof info);
    return static_cast<int>(sizeof info);
}

int Brush::Describe(int size, void* out) const {
    if (!out) {
        return static_cast<int>(sizeof(LOGBRUSH));
    }
    if (size < static_cast<int>(sizeof(LOGBRUSH))) {
        return 0;
    }
    LOGBRUSH info{};
    info.lbStyle = m_info.m_style;
    // Null and pattern brushes still hold the default white in m_colour, which means nothing for
    // them, so 0 is reported.
    info.lbColor = m_info.m_style == BS_SOLID ? m_info.m_colour : 0;
    // Null except for pattern brushes. The brush does not own this bitmap and keeps the handle
    // only to report it.
    info.lbHatch = reinterpret_cast<ULONG_PTR>(m_patternSource);
    std::memcpy(out, &info, sizeof info);
    return static_cast<int>(sizeof info);
}

Pen* FindPen(HPEN pen) { return FindGdiObjectAs<Pen>(AsGdiObject(pen), GdiType::Pen); }

Brush* FindBrush(HBRUSH brush) { return FindGdiObjectAs<Brush>(AsGdiObject(brush), GdiType::Brush); }

// Small values are tested before the handle lookup, so 1 to 31 never reach FindBrush: (HBRUSH)6
// gives a solid brush of GetSysColor(5). On false, out is left untouched and the caller needs its
// own fallback, as Blit has with BS_NULL.
bool ResolveBrush(HBRUSH brush, BrushInfo* out) {
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // COLOR_xxx + 1: the system colours run from 0 to 30.
    if (value >= 1 && value <= 31) {
        *out = BrushInfo{};
        out->m_colour = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    const Brush* found = FindBrush(brush);
    if (!found) {
        return false;
    }
    *out = found->m_info;
    return true;
}

}  // namespace vp::impl

using namespace vp::impl;

namespace {

HPEN AddPen(const PenInfo& info) {
    return reinterpret_cast<HPEN>(AddGdiObject(std::make_unique<Pen>(info)));
}

HBRUSH AddBrush(const BrushInfo& info, HBITMAP source) {
    auto brush = std::make_unique<Brush>(info);
    brush->m_patternSource = source;
    return reinterpret_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

// A range test works because the Windows values are consecutive. PS_USERSTYLE and PS_ALTERNATE lie
// above PS_INSIDEFRAME and are refused.
bool StyleIsKnown(int style) { return style >= PS_SOLID && style <= PS_INSIDEFRAME; }

}  // namespace

HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    if (!StyleIsKnown(style)) {
        return nullptr;
    }
    PenInfo info;
    info.m_style = style;
    info.m_colour = colour;
    // Wider than one pixel is a geometric pen with round caps and joins;
    // a styled wide pen draws solid, as CreatePen does on Windows (an
    // inside-frame pen stays one).
    info.m_geometric = width > 1;
    info.m_width = width > 1 ? width : 1;
    // PS_DASH at width 3 is stored as PS_SOLID; at width 1 it stays PS_DASH.
    if (info.m_geometric && style != PS_NULL && style != PS_INSIDEFRAME) {
        info.m_style = PS_SOLID;
    }
    return AddPen(info);
}

HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
    (void)styles;
    int lineStyle = static_cast<int>(style & PS_STYLE_MASK);
    UINT type = style & PS_TYPE_MASK;
    // Caller-defined dash arrays are not supported: any styleCount but 0 fails, and styles is
    // never read.
    if (!StyleIsKnown(lineStyle) || styleCount != 0 || (type != PS_GEOMETRIC && type != PS_COSMETIC)) {
        return nullptr;
    }
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        return nullptr;
    }
    // Larger widths are refused rather than rasterized for ever.
    // A null pen draws nothing at any width, 0 included.
    bool drawsNothing = lineStyle == PS_NULL || brush->lbStyle == BS_NULL;
    // width is unsigned, so a negative int from the caller arrives far above 4096 and is refused
    // too. Cosmetic pens skip the test because their width is ignored.
    if (type == PS_GEOMETRIC && ((width < 1 && !drawsNothing) || width > 4096)) {
        return nullptr;
    }
    PenInfo info;
    info.m_extended = true;
    info.m_geometric = type == PS_GEOMETRIC;
    // A null brush makes a null pen, so the style alone records that nothing is drawn.
    info.m_style = brush->lbStyle == BS_NULL ? PS_NULL : lineStyle;
    info.m_width = info.m_geometric ? static_cast<int>(width) : 1;
    info.m_colour = brush->lbColor;
    info.m_endCap = style & PS_ENDCAP_MASK;
    info.m_join = style & PS_JOIN_MASK;
    return AddPen(info);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    BrushInfo info;
    info.m_colour = colour & 0x00FFFFFF;
    return AddBrush(info, nullptr);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    const Bitmap* source = FindBitmap(bitmap);
    // The pattern is the top-left 8 x 8 pixels. The rest of a larger bitmap is ignored; a smaller
    // one could not fill the pattern.
    if (!source || source->Width() < 8 || source->Height() < 8) {
        return nullptr;
    }
    // The brush keeps its own copy: the bitmap may be deleted afterwards.
    BrushInfo info;
    info.m_style = BS_PATTERN;
    info.m_monoPattern = source->Format().m_bitsPerPixel == 1;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            COLORREF colour = source->Pixel(x, y);
            // Pixel (3, 2) lands at index 2 * 8 + 3 = 19. Both arrays are filled whatever the
            // depth, and m_monoPattern records which kind the source was.
            info.m_patternBits[y * 8 + x] = colour == RGB(255, 255, 255);
            info.m_patternColours[y * 8 + x] = colour;
        }
    }
    return AddBrush(info, bitmap);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) {
        return nullptr;
    }
    switch (brush->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(brush->lbColor);
        case BS_NULL: {
            BrushInfo info;
            info.m_style = BS_NULL;
            return AddBrush(info, nullptr);
        }
        case BS_PATTERN:
            // For this style lbHatch carries a bitmap handle, in the same field where
            // Brush::Describe reports it.
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
        default:
            return nullptr;
    }
}
