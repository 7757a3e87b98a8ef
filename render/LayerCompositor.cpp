// Drawing a layer's figures over the map. Opaque fills go straight onto
// the map; semi-transparent and patterned fills are drawn into the fill
// surface, blended into a copy of the map pixels under the figure and
// copied back. Outlines always go straight onto the map.
#include "common/Saturate.h"
#include "model/Document.h"
#include "render/FigureInView.h"
#include "render/GdiSelect.h"
#include "render/OffscreenSurface.h"

#include <PluginIf.h>

namespace {

constexpr int kBlendWeight = 127;

// Made on first use, remade when the view's size changes.
OffscreenSurface g_backgroundSurface;
OffscreenSurface g_fillSurface;
// Where the fill surface may hold painted pixels: everything else of it is
// 0, so clearing this much clears it all.
RECT g_fillPainted = {0, 0, 0, 0};
int g_fillPaintedAll = 1;

// The fill surface back to 0, clearing only what was painted since it was
// last clear.
void ClearFillSurface() {
    if (g_fillPaintedAll) {
        g_fillSurface.Clear(0);
    } else {
        g_fillSurface.ClearArea(g_fillPainted, 0);
    }
    g_fillPainted = RECT{0, 0, 0, 0};
    g_fillPaintedAll = 0;
}

// What a fill pass may have painted: its dirty rectangle grown by the
// figure's pen. A text area's leader line is drawn in the fill pass too,
// and the plotted styles paint squares of the pen's width; the double line
// puts them a width to either side of the path, so nothing reaches further
// than two widths (and a pixel) from the rectangle.
RECT PaintedByFill(const CDrawShape& shape, const RECT& dirty) {
    RECT painted = dirty;
    if (painted.left >= painted.right || painted.top >= painted.bottom) {
        return RECT{0, 0, 0, 0};
    }
    // The width is whatever the figure stores: grown in 64 bits, clamped.
    long long grow = 2LL * (shape.m_lineFill.lineWidth > 0 ? shape.m_lineFill.lineWidth : 1) + 2;
    return RECT{SaturateInt(painted.left - grow), SaturateInt(painted.top - grow), SaturateInt(painted.right + grow),
                SaturateInt(painted.bottom + grow)};
}

bool PrepareSurfaces(const RECT& view) {
    int width = view.right - view.left, height = view.bottom - view.top;
    if (g_backgroundSurface.IsValid() && g_backgroundSurface.Width() == width &&
        g_backgroundSurface.Height() == height) {
        return g_fillSurface.IsValid();
    }
    HWND window = HPI_GetHwnd(HPI_GetActiveView());
    if (!g_backgroundSurface.Create(window, view.left, view.top, view.right, view.bottom, 24)) {
        return false;
    }
    g_fillPaintedAll = 1;
    return g_fillSurface.Create(window, view.left, view.top, view.right, view.bottom, 24) != 0;
}

}  // namespace

void CDrawLayer::Draw(UINT view, const LayerDrawRecord& record) {
    LayerDrawRecord outlineRecord = record;
    const RECT& viewRect = record.viewRect;
    if (!PrepareSurfaces(viewRect)) {
        return;
    }
    HDC screen = record.dc;
    ClearFillSurface();
    HDC fillDc = g_fillSurface.Select();
    SetBrushOrgEx(fillDc, 0, 0, nullptr);
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        // A figure that cannot show leaves nothing, pixels, hit records
        // or screen fields, so it is passed over before any work.
        const CDrawShape& seen = std::as_const(m_shapes)[i];
        if (!seen.m_inUse || !FigureMayShow(view, seen, record)) {
            continue;
        }
        // Noted written only when the draw changed what it leaves on it.
        CDrawnShape drawn(m_shapes, i);
        CDrawShape& shape = drawn.Shape();
        int pattern = shape.m_lineFill.fillPattern;
        if (pattern == 1 || pattern > 2) {
            RECT dirty = EmptyDirtyRect();
            ClearFillSurface();
            int painted = shape.DrawFill(fillDc, view, record, &dirty);
            g_fillPainted = PaintedByFill(shape, dirty);
            if (painted) {
                RECT area;
                if (IntersectRect(&area, &viewRect, &dirty)) {
                    int width = area.right - area.left, height = area.bottom - area.top;
                    g_backgroundSurface.CopyFrom(screen, area.left, area.top, area.left, area.top, width, height);
                    g_backgroundSurface.BlendFrom(g_fillSurface, kBlendWeight, &area);
                    g_backgroundSurface.CopyTo(screen, area.left, area.top, area.left, area.top, width, height);
                }
            }
        } else {
            RECT unused = EmptyDirtyRect();
            shape.DrawFill(screen, view, record, &unused);
        }
        shape.DrawOutline(view, outlineRecord);
    }
    g_fillSurface.Deselect();
}
