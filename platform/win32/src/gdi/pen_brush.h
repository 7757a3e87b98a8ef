// Pens and brushes: the GDI objects, and the plain descriptions the
// rasterizer paints with.
#pragma once

#include <windows.h>

#include "gdi/object.h"

namespace vp::impl {

struct PenInfo {
    int m_style = PS_SOLID;  // PS_SOLID .. PS_INSIDEFRAME
    bool m_geometric = false;
    int m_width = 1;         // geometric pens only; cosmetic pens are one pixel
    COLORREF m_colour = RGB(0, 0, 0);
    UINT m_endCap = PS_ENDCAP_ROUND;
    UINT m_join = PS_JOIN_ROUND;
    bool m_extended = false;  // made by ExtCreatePen
};

class Pen : public GdiObject {
public:
    explicit Pen(const PenInfo& info) : GdiObject(GdiType::Pen), m_info(info) {}
    int Describe(int size, void* out) const override;

    PenInfo m_info;
};

struct BrushInfo {
    UINT m_style = BS_SOLID;  // BS_SOLID, BS_NULL or BS_PATTERN
    COLORREF m_colour = RGB(255, 255, 255);
    // BS_PATTERN: the 8 x 8 pattern by row. A monochrome pattern keeps its
    // bits (1 = background colour) and is coloured when painted.
    bool m_monoPattern = true;
    bool m_patternBits[64] = {};
    COLORREF m_patternColours[64] = {};
};

class Brush : public GdiObject {
public:
    explicit Brush(const BrushInfo& info) : GdiObject(GdiType::Brush), m_info(info) {}
    int Describe(int size, void* out) const override;

    BrushInfo m_info;
    HBITMAP m_patternSource = nullptr;  // reported by GetObjectA
};

Pen* FindPen(HPEN pen);
Brush* FindBrush(HBRUSH brush);
// Also takes the (HBRUSH)(COLOR_xxx + 1) form window classes and FillRect
// accept. False for anything else.
bool ResolveBrush(HBRUSH brush, BrushInfo* out);

// The stock object of that index, made on first use; null for an unknown one.
HGDIOBJ StockObject(int index);
// The 1 x 1 monochrome bitmap a new memory context holds.
HBITMAP DefaultMemoryBitmap();

}  // namespace vp::impl
