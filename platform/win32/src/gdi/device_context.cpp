// The device context record, its selected objects and the pixel seam.
#include "gdi/device_context.h"

#include <algorithm>

#include "gdi/bitmap.h"
#include "gdi/pen_brush.h"
#include "gdi/screen_surface.h"

namespace vp::impl {
namespace {

// Keeps the records behind HDCs and turns drawing in a context's own coordinates into pixels on a
// bitmap or the screen. Registering a context selects the default objects and raises their
// selection counts; destroying it lowers the counts of what is then selected. Painting, reading
// and filling share one path: DcSurface picks the pixels, DcSurfaceClip gives the permitted area
// in surface coordinates, and m_origin shifts the caller's position to match.
void Hold(HGDIOBJ object) {
    if (GdiObject* found = FindGdiObject(object)) {
        ++found->m_selections;
    }
}

void LetGo(HGDIOBJ object) {
    if (GdiObject* found = FindGdiObject(object)) {
        --found->m_selections;
    }
}

// Rectangles that do not meet come out inverted: spans 0..10 and 20..30 give left 20, right 10.
// Callers must test for left >= right or top >= bottom.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace

DeviceContext::~DeviceContext() = default;

int DeviceContext::Describe(int, void*) const { return 0; }

DeviceContext* FindDeviceContext(HDC dc) {
    return FindGdiObjectAs<DeviceContext>(AsGdiObject(dc), GdiType::DeviceContext);
}

HDC AddDeviceContext(std::unique_ptr<DeviceContext> dc) {
    DcState& state = dc->m_state;
    state.m_pen = reinterpret_cast<HPEN>(StockObject(BLACK_PEN));
    state.m_brush = reinterpret_cast<HBRUSH>(StockObject(WHITE_BRUSH));
    state.m_font = reinterpret_cast<HFONT>(StockObject(SYSTEM_FONT));
    Hold(state.m_pen);
    Hold(state.m_brush);
    Hold(state.m_font);
    if (dc->m_kind == DcKind::Memory) {
        state.m_bitmap = DefaultMemoryBitmap();
        Hold(state.m_bitmap);
        // Matches the 1 x 1 default bitmap. DcSurfaceClip cuts to this as well as to the bitmap's
        // size, so a larger bitmap selected later needs m_visible widened too.
        dc->m_visible = RECT{0, 0, 1, 1};
    }
    return reinterpret_cast<HDC>(AddGdiObject(std::move(dc)));
}

bool DestroyDeviceContext(HDC handle) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return false;
    }
    // Done before the record goes, since the handles to let go of are read from it.
    LetGo(dc->m_state.m_pen);
    LetGo(dc->m_state.m_brush);
    LetGo(dc->m_state.m_font);
    LetGo(dc->m_state.m_bitmap);
    return RemoveGdiObject(AsGdiObject(handle));
}

Bitmap& DcSurface(DeviceContext& dc) {
    if (dc.m_kind == DcKind::Memory) {
        if (Bitmap* bitmap = FindBitmap(dc.m_state.m_bitmap)) {
            return *bitmap;
        }
    }
    return ScreenSurface();
}

RECT DcSurfaceClip(DeviceContext& dc) {
    Bitmap& surface = DcSurface(dc);
    RECT clip = Intersect(dc.m_visible, RECT{0, 0, surface.Width(), surface.Height()});
    if (dc.m_state.m_hasClip) {
        RECT user = dc.m_state.m_clip;
        // The user's clip is in context coordinates: with origin (100, 50), a clip of (0, 0, 20,
        // 20) becomes (100, 50, 120, 70).
        OffsetRect(&user, dc.m_origin.x, dc.m_origin.y);
        clip = Intersect(clip, user);
    }
    // An inverted result becomes all zeros, so callers can detect emptiness from left and right
    // alone.
    if (clip.left >= clip.right || clip.top >= clip.bottom) {
        return RECT{0, 0, 0, 0};
    }
    return clip;
}

RECT DcClipRect(const DeviceContext& dc) {
    RECT clip = DcSurfaceClip(const_cast<DeviceContext&>(dc));
    // An empty clip is left at zeros, not shifted by the origin.
    if (clip.left < clip.right) {
        OffsetRect(&clip, -dc.m_origin.x, -dc.m_origin.y);
    }
    return clip;
}

void PaintDcPixel(DeviceContext& dc, int x, int y, COLORREF colour) {
    RECT clip = DcSurfaceClip(dc);
    // Widened: a position near int's edge lands off the surface, not round it.
    long long sx = static_cast<long long>(x) + dc.m_origin.x;
    long long sy = static_cast<long long>(y) + dc.m_origin.y;
    if (sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom) {
        DcSurface(dc).SetPixel(static_cast<int>(sx), static_cast<int>(sy), colour);
    }
}

COLORREF ReadDcPixel(DeviceContext& dc, int x, int y) {
    RECT clip = DcSurfaceClip(dc);
    // Widened: a position near int's edge lands off the surface, not round it.
    long long sx = static_cast<long long>(x) + dc.m_origin.x;
    long long sy = static_cast<long long>(y) + dc.m_origin.y;
    if (sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom) {
        return DcSurface(dc).Pixel(static_cast<int>(sx), static_cast<int>(sy));
    }
    return CLR_INVALID;
}

void FillDcRect(DeviceContext& dc, const RECT& rect, COLORREF colour) {
    RECT area = rect;
    OffsetRect(&area, dc.m_origin.x, dc.m_origin.y);
    area = Intersect(area, DcSurfaceClip(dc));
    Bitmap& surface = DcSurface(dc);
    int bits = surface.Format().m_bitsPerPixel;
    // The width test matters: Fill turns x1 - x0 into an unsigned length, and a negative one would
    // become huge.
    if ((bits == 24 || bits == 32) && area.left < area.right) {
        // Whole rows at a time on colour surfaces.
        SolidRowFill solid(bits / 8, colour);
        for (int y = area.top; y < area.bottom; ++y) {
            solid.Fill(surface.Row(y), area.left, area.right);
            // Fill writes straight into the row, past SetPixel's marking, so the damage has to be
            // reported here.
            surface.MarkWritten(y, area.left, area.right);
        }
        return;
    }
    // Monochrome surfaces come here, where SetPixel picks black or white. An empty area also
    // arrives and runs no inner pass.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            surface.SetPixel(x, y, colour);
        }
    }
}

}  // namespace vp::impl
