#include "text/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gdi/bitmap.h"

namespace vp::impl {
namespace {

// The pixels of a context as PaintDcPixel paints them, with the surface and
// its clip found once: nothing else draws while a run is painted.
class RunPixels {
public:
    explicit RunPixels(DeviceContext& dc)
        : m_surface(DcSurface(dc)), m_clip(DcSurfaceClip(dc)), m_origin(dc.m_origin) {}
    void Paint(int x, int y, COLORREF colour) {
        // Widened: a position near int's edge lands off the surface, not round it.
        long long sx = static_cast<long long>(x) + m_origin.x;
        long long sy = static_cast<long long>(y) + m_origin.y;
        if (sx >= m_clip.left && sx < m_clip.right && sy >= m_clip.top && sy < m_clip.bottom) {
            m_surface.SetPixel(static_cast<int>(sx), static_cast<int>(sy), colour);
        }
    }

private:
    Bitmap& m_surface;
    RECT m_clip;
    POINT m_origin;
};

constexpr UINT kHorizontalAlignMask = TA_CENTER;  // TA_LEFT, TA_RIGHT, TA_CENTER
constexpr UINT kVerticalAlignMask = TA_BASELINE;  // TA_TOP, TA_BOTTOM, TA_BASELINE

// The baseline in the context's coordinates (y down): the origin of the
// first character, the direction the text runs (d) and the direction the
// glyphs' tops point (u).
struct Baseline {
    double m_ox = 0, m_oy = 0;
    double m_dx = 1, m_dy = 0;
    double m_ux = 0, m_uy = -1;
};

// Exact for the right angles, so turned text lands on whole pixels.
void DirectionOf(int escapement, double* c, double* s) {
    int tenths = ((escapement % 3600) + 3600) % 3600;
    switch (tenths) {
        case 0: *c = 1, *s = 0; return;
        case 900: *c = 0, *s = 1; return;
        case 1800: *c = -1, *s = 0; return;
        case 2700: *c = 0, *s = -1; return;
        default: break;
    }
    double angle = tenths * std::numbers::pi / 1800.0;
    *c = std::cos(angle);
    *s = std::sin(angle);
}

Baseline PlaceBaseline(const Font& font, int x, int y, UINT align, int width) {
    double c = 0, s = 0;
    DirectionOf(font.LogFont().lfEscapement, &c, &s);
    Baseline line;
    line.m_dx = c;
    line.m_dy = -s;
    line.m_ux = -s;
    line.m_uy = -c;
    double along = 0;
    switch (align & kHorizontalAlignMask) {
        case TA_RIGHT: along = -width; break;
        case TA_CENTER: along = -width / 2; break;
        default: break;
    }
    double across = 0;
    switch (align & kVerticalAlignMask) {
        case TA_BASELINE: break;
        case TA_BOTTOM: across = font.Metrics().m_descent; break;
        default: across = -font.Metrics().m_ascent; break;
    }
    line.m_ox = x + along * line.m_dx + across * line.m_ux;
    line.m_oy = y + along * line.m_dy + across * line.m_uy;
    return line;
}

// What a run can paint: the context's clip, and the ETO_CLIPPED rectangle.
RECT PaintableRect(const DeviceContext& dc, const RECT* clip) {
    RECT bounds = DcClipRect(dc);
    if (clip) {
        bounds.left = std::max(bounds.left, clip->left);
        bounds.top = std::max(bounds.top, clip->top);
        bounds.right = std::min(bounds.right, clip->right);
        bounds.bottom = std::min(bounds.bottom, clip->bottom);
    }
    return bounds;
}

// Whether any of a glyph's possible ink at origin (x, y) falls in bounds.
bool InkCanShow(const GlyphInkBox& ink, long x, long y, const RECT& bounds) {
    if (!ink.m_known) {
        return true;
    }
    return x + ink.m_left < bounds.right && x + ink.m_right > bounds.left && y - ink.m_top < bounds.bottom &&
           y - ink.m_bottom > bounds.top;
}

// Paints the pixels whose centres lie inside a rectangle of the baseline's
// frame: along the text [along0, along1), across it (up) [across0, across1).
void PaintFrameRect(DeviceContext& dc, const Baseline& line, double along0, double along1, double across0,
                    double across1, COLORREF colour, const RECT* clip) {
    if (along1 <= along0 || across1 <= across0) {
        return;
    }
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (double along : {along0, along1}) {
        for (double across : {across0, across1}) {
            double px = line.m_ox + along * line.m_dx + across * line.m_ux;
            double py = line.m_oy + along * line.m_dy + across * line.m_uy;
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    RECT bounds = PaintableRect(dc, clip);
    // Clamped on both sides before narrowing: a run can reach far past int.
    auto within = [](double v, LONG low, LONG high) {
        return static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
    };
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) {
        return;
    }
    int left = within(std::floor(minX), bounds.left, bounds.right);
    int top = within(std::floor(minY), bounds.top, bounds.bottom);
    int right = within(std::ceil(maxX), bounds.left, bounds.right);
    int bottom = within(std::ceil(maxY), bounds.top, bounds.bottom);
    RunPixels pixels(dc);
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            double rx = px + 0.5 - line.m_ox;
            double ry = py + 0.5 - line.m_oy;
            double along = rx * line.m_dx + ry * line.m_dy;
            double across = rx * line.m_ux + ry * line.m_uy;
            if (along > along0 && along < along1 && across > across0 && across < across1) {
                pixels.Paint(px, py, colour);
            }
        }
    }
}

// Only the rows and columns of the bitmap that land inside bounds are visited.
void PaintGlyph(RunPixels& pixels, const GlyphBitmap& glyph, long originX, long originY, COLORREF colour,
                const RECT& bounds) {
    const long long x0 = static_cast<long long>(originX) + glyph.m_left;
    const long long y0 = static_cast<long long>(originY) - glyph.m_top;
    const int firstColumn = static_cast<int>(std::clamp<long long>(bounds.left - x0, 0, glyph.m_width));
    const int endColumn = static_cast<int>(std::clamp<long long>(bounds.right - x0, 0, glyph.m_width));
    const int firstRow = static_cast<int>(std::clamp<long long>(bounds.top - y0, 0, glyph.m_rows));
    const int endRow = static_cast<int>(std::clamp<long long>(bounds.bottom - y0, 0, glyph.m_rows));
    for (int j = firstRow; j < endRow; ++j) {
        for (int i = firstColumn; i < endColumn; ++i) {
            if (glyph.m_ink[static_cast<size_t>(j) * glyph.m_width + i]) {
                pixels.Paint(static_cast<int>(x0 + i), static_cast<int>(y0 + j), colour);
            }
        }
    }
}

}  // namespace

void PaintTextRun(DeviceContext& dc, const Font& font, int x, int y, UINT align, const std::vector<LaidChar>& chars,
                  const TextRunOptions& options) {
    const FontMetrics& metrics = font.Metrics();
    const int width = TextWidth(chars);
    const Baseline line = PlaceBaseline(font, x, y, align, width);
    const COLORREF textColour = dc.m_state.m_textColour;
    if (options.m_fillCell) {
        PaintFrameRect(dc, line, 0, width, -metrics.m_descent, metrics.m_ascent, dc.m_state.m_bkColour,
                       options.m_clip);
    }
    const int escapement = font.LogFont().lfEscapement;
    std::shared_ptr<FaceInstance> turned = font.Face(escapement);
    // Upright glyphs of a vertical face turn a quarter less than the text.
    std::shared_ptr<FaceInstance> upright = font.Vertical() ? font.Face(escapement + 900) : nullptr;
    std::shared_ptr<FaceInstance> level = font.Vertical() ? font.Face(0) : nullptr;
    // The centre line of the cell, which upright glyphs straddle.
    const double cellCentre = (metrics.m_ascent - metrics.m_descent) / 2.0;
    const RECT paintable = PaintableRect(dc, options.m_clip);
    RunPixels pixels(dc);
    double along = 0;
    for (const LaidChar& c : chars) {
        FaceInstance* face = c.m_upright ? upright.get() : turned.get();
        if (face) {
            double gAlong = along;
            double gAcross = 0;
            if (c.m_upright) {
                // The glyph's own x axis runs across the text, its top
                // points back along it.
                int glyphWidth = level ? static_cast<int>((level->Advance(c.m_glyph).m_x + 32) >> 6) : 0;
                gAlong = along + metrics.m_uprightAscent;
                gAcross = cellCentre - glyphWidth / 2.0;
            }
            // Halves round up on both sides of 0, so text lands on the same
            // pixels wherever it is drawn.
            long gx = static_cast<long>(std::floor(line.m_ox + gAlong * line.m_dx + gAcross * line.m_ux + 0.5));
            long gy = static_cast<long>(std::floor(line.m_oy + gAlong * line.m_dy + gAcross * line.m_uy + 0.5));
            // A glyph that cannot show is never rasterized.
            if (InkCanShow(face->InkBox(c.m_glyph), gx, gy, paintable)) {
                PaintGlyph(pixels, *face->Bitmap(c.m_glyph), gx, gy, textColour, paintable);
            }
        }
        along += c.m_advance;
    }
    const double lineTop = -metrics.m_underlineOffset;
    const double lineBottom = lineTop - metrics.m_underlineThickness;
    if (font.LogFont().lfUnderline) {
        PaintFrameRect(dc, line, 0, width, lineBottom, lineTop, textColour, options.m_clip);
    }
    for (size_t index : options.m_underlinedChars) {
        if (index >= chars.size()) {
            continue;
        }
        double start = 0;
        for (size_t i = 0; i < index; ++i) {
            start += chars[i].m_advance;
        }
        PaintFrameRect(dc, line, start, start + chars[index].m_advance, lineBottom, lineTop, textColour,
                       options.m_clip);
    }
}

}  // namespace vp::impl
