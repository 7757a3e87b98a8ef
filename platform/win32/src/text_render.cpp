/*
 * Paints a laid-out run in a frame that turns with the font's escapement. PlaceBaseline turns the
 * reference point and alignment into an origin and two perpendicular unit directions, along the
 * text and up across it. PaintTextRun then works in distances along and across, and maps them to
 * pixels only when it paints. The background cell goes first, then the glyphs, then the
 * underlines, because later pixels cover earlier ones.
 */
#include "text_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vp::impl {
namespace {

// TA_CENTER (6) contains the bit of TA_RIGHT (2), so masking with it isolates the whole horizontal
// choice; TA_BASELINE (24) does the same for TA_BOTTOM (8).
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
    // The second modulo brings negative angles into 0 to 3599: -900 becomes 2700.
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
    // The sine is negated because y grows downwards. At 900 tenths the text runs along (0, -1), up
    // the screen, and the glyph tops point along (-1, 0), to the left.
    line.m_dy = -s;
    line.m_ux = -s;
    line.m_uy = -c;
    double along = 0;
    switch (align & kHorizontalAlignMask) {
        case TA_RIGHT: along = -width; break;
        // Integer division keeps the shift in whole pixels: a width of 101 moves the origin back
        // by 50.
        case TA_CENTER: along = -width / 2; break;
        default: break;
    }
    double across = 0;
    switch (align & kVerticalAlignMask) {
        case TA_BASELINE: break;
        case TA_BOTTOM: across = font.Metrics().m_descent; break;
        // With top alignment the baseline lies one ascent below the reference point, so the shift
        // runs against the up direction: for level text, m_oy becomes y + ascent.
        default: across = -font.Metrics().m_ascent; break;
    }
    line.m_ox = x + along * line.m_dx + across * line.m_ux;
    line.m_oy = y + along * line.m_dy + across * line.m_uy;
    return line;
}

bool InsideClip(const RECT* clip, int x, int y) {
    // The right and bottom edges are exclusive, as in other Windows rectangles.
    return !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}

// Paints the pixels whose centres lie inside a rectangle of the baseline's
// frame: along the text [along0, along1), across it (up) [across0, across1).
void PaintFrameRect(DeviceContext& dc, const Baseline& line, double along0, double along1, double across0,
                    double across1, COLORREF colour, const RECT* clip) {
    if (along1 <= along0 || across1 <= across0) {
        return;
    }
    // The extremes over the four turned corners give an upright box around the rectangle, which
    // limits the pixels that have to be tested.
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (double along : {along0, along1}) {
        for (double across : {across0, across1}) {
            double px = line.m_ox + along * line.m_dx + across * line.m_ux;
            double py = line.m_oy + along * line.m_dy + across * line.m_uy;
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    RECT bounds = DcClipRect(dc);
    if (clip) {
        bounds.left = std::max(bounds.left, clip->left);
        bounds.top = std::max(bounds.top, clip->top);
        bounds.right = std::min(bounds.right, clip->right);
        bounds.bottom = std::min(bounds.bottom, clip->bottom);
    }
    int left = std::max<double>(bounds.left, std::floor(minX));
    int top = std::max<double>(bounds.top, std::floor(minY));
    int right = std::min<double>(bounds.right, std::ceil(maxX));
    int bottom = std::min<double>(bounds.bottom, std::ceil(maxY));
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            // The pixel's centre is taken back into the frame by dot products with the two
            // directions, which works because they are perpendicular and of unit length. The test
            // is needed for slanted text, whose upright box also holds pixels outside the
            // rectangle.
            double rx = px + 0.5 - line.m_ox;
            double ry = py + 0.5 - line.m_oy;
            double along = rx * line.m_dx + ry * line.m_dy;
            double across = rx * line.m_ux + ry * line.m_uy;
            if (along > along0 && along < along1 && across > across0 && across < across1) {
                PaintDcPixel(dc, px, py, colour);
            }
        }
    }
}

void PaintGlyph(DeviceContext& dc, const GlyphBitmap& glyph, long originX, long originY, COLORREF colour,
                const RECT* clip) {
    for (int j = 0; j < glyph.m_rows; ++j) {
        for (int i = 0; i < glyph.m_width; ++i) {
            // The ink is stored row by row, m_width entries to a row.
            if (!glyph.m_ink[static_cast<size_t>(j) * glyph.m_width + i]) {
                continue;
            }
            int px = static_cast<int>(originX + glyph.m_left + i);
            // m_top counts upwards from the baseline origin, hence the subtraction: with the
            // origin at 20 and m_top 12, the first row lands at 8.
            int py = static_cast<int>(originY - glyph.m_top + j);
            if (InsideClip(clip, px, py)) {
                PaintDcPixel(dc, px, py, colour);
            }
        }
    }
}

}  // namespace

void PaintTextRun(DeviceContext& dc, const Font& font, int x, int y, UINT align, const std::vector<LaidChar>& chars,
                  const TextRunOptions& options) {
    const FontMetrics& metrics = font.Metrics();
    // The full width must be known before the baseline is placed, since right and centre alignment
    // shift the origin by it.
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
    // The unturned face supplies the widths of upright glyphs, read from the x advance alone. That
    // advance is in 64ths of a pixel and is rounded to the nearest: 672 becomes 11.
    std::shared_ptr<FaceInstance> level = font.Vertical() ? font.Face(0) : nullptr;
    // The centre line of the cell, which upright glyphs straddle.
    const double cellCentre = (metrics.m_ascent - metrics.m_descent) / 2.0;
    double along = 0;
    for (const LaidChar& c : chars) {
        FaceInstance* face = c.m_upright ? upright.get() : turned.get();
        // A missing face skips only the painting; the advance below still applies, so later
        // characters keep their places.
        if (face) {
            double gAlong = along;
            double gAcross = 0;
            if (c.m_upright) {
                // The glyph's own x axis runs across the text, its top
                // points back along it.
                int glyphWidth = level ? static_cast<int>((level->Advance(c.m_glyph).m_x + 32) >> 6) : 0;
                gAlong = along + metrics.m_uprightAscent;
                // Centres the glyph on the cell: ascent 14 and descent 2 put the centre at 6, so a
                // glyph 16 wide starts at -2 and reaches 14.
                gAcross = cellCentre - glyphWidth / 2.0;
            }
            // Each glyph is rounded from the unrounded running position, so rounding errors do not
            // add up along a slanted run.
            long gx = std::lround(line.m_ox + gAlong * line.m_dx + gAcross * line.m_ux);
            long gy = std::lround(line.m_oy + gAlong * line.m_dy + gAcross * line.m_uy);
            PaintGlyph(dc, *face->Bitmap(c.m_glyph), gx, gy, textColour, options.m_clip);
        }
        along += c.m_advance;
    }
    // Across grows upwards, so a line below the baseline is negative: offset 2 and thickness 1
    // cover -3 to -2.
    const double lineTop = -metrics.m_underlineOffset;
    const double lineBottom = lineTop - metrics.m_underlineThickness;
    if (font.LogFont().lfUnderline) {
        PaintFrameRect(dc, line, 0, width, lineBottom, lineTop, textColour, options.m_clip);
    }
    for (size_t index : options.m_underlinedChars) {
        // Indexes outside the run are ignored.
        if (index >= chars.size()) {
            continue;
        }
        // Summed afresh for each index, so the indexes may come in any order.
        double start = 0;
        for (size_t i = 0; i < index; ++i) {
            start += chars[i].m_advance;
        }
        PaintFrameRect(dc, line, start, start + chars[index].m_advance, lineBottom, lineTop, textColour,
                       options.m_clip);
    }
}

}  // namespace vp::impl
