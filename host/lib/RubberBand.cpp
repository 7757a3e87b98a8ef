/*
 * Keeps a copy of the window's client pixels in a memory bitmap, draws an inverted outline over
 * the window and undoes it by copying back the rectangle it covered. Save has to come first, since
 * Draw and Erase do nothing without the copy. m_drawn links the calls: Draw records what it
 * covered, and the next Draw or Erase restores that area.
 */
#include "RubberBand.h"

#include <algorithm>
#include <vector>

namespace {

// The band inverts what it crosses, so it shows on every colour of map.
constexpr int BAND_ROP = R2_NOT;

// Right and bottom are exclusive, so equal edges mean no pixels, as in a zeroed m_drawn.
bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// The pixels a band through these points touches: the pen is one pixel
// wide and includes both corners.
RECT Bounds(const std::vector<POINT>& points) {
    // Needs at least one point to start from. Points (10, 20) and (4, 25) give left 4, top 20,
    // right 11, bottom 26.
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    bounds.right += 1;
    bounds.bottom += 1;
    return bounds;
}

}  // namespace

bool RubberBandPainter::Save(HWND window) {
    // An earlier copy goes first, so a failed Save leaves none behind and later draws do nothing.
    Release();
    RECT client{};
    if (!window || !GetClientRect(window, &client) || IsEmpty(client)) return false;
    HDC dc = GetDC(window);
    if (!dc) return false;
    m_memory = CreateCompatibleDC(dc);
    m_bitmap = m_memory ? CreateCompatibleBitmap(dc, client.right, client.bottom) : nullptr;
    bool saved = false;
    if (m_bitmap) {
        m_previousBitmap = SelectObject(m_memory, m_bitmap);
        saved = BitBlt(m_memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY) != FALSE;
    }
    ReleaseDC(window, dc);
    if (!saved) Release();
    return saved;
}

void RubberBandPainter::Release() {
    if (m_memory) {
        // A bitmap cannot be deleted properly while selected into a context, so the original one
        // goes back in first.
        if (m_previousBitmap) SelectObject(m_memory, m_previousBitmap);
        DeleteDC(m_memory);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
    m_memory = nullptr;
    m_bitmap = nullptr;
    m_previousBitmap = nullptr;
    m_drawn = RECT{};
}

void RubberBandPainter::Restore(HDC dc, const RECT& rect) {
    if (IsEmpty(rect)) return;
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_memory, rect.left, rect.top,
           SRCCOPY);
}

void RubberBandPainter::Erase(HWND window) {
    if (!m_memory) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    Restore(dc, m_drawn);
    m_drawn = RECT{};
    ReleaseDC(window, dc);
}

void RubberBandPainter::Draw(HWND window, const ToolState& state) {
    if (!m_memory || state.kind == ToolKind::None) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    // Restoring must precede drawing, or it would wipe out parts of the new band where the two
    // overlap.
    Restore(dc, m_drawn);
    m_drawn = RECT{};

    std::vector<POINT> points;
    if (state.kind == ToolKind::Line) {
        points = state.pixels;
        // The last segment follows the pointer; before the first fixed point there is nothing to
        // draw.
        if (!points.empty()) points.push_back(state.pointer);
    } else if (state.dragging) {
        // These are opposite corners in whatever order the drag made them; Bounds sorts them.
        points = {state.start, state.pointer};
    }
    if (!points.empty()) {
        int previousRop = SetROP2(dc, BAND_ROP);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ previousPen = SelectObject(dc, pen);
        // The hollow brush keeps the inside of a box or ellipse from being inverted too.
        HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        RECT bounds = Bounds(points);
        switch (state.kind) {
            case ToolKind::Line:
                Polyline(dc, points.data(), static_cast<int>(points.size()));
                break;
            case ToolKind::Box:
                Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
                break;
            case ToolKind::Ellipse:
                Ellipse(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
                break;
            case ToolKind::None:
                break;
        }
        // The pen has to be out of the context before it is deleted.
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        DeleteObject(pen);
        SetROP2(dc, previousRop);
        m_drawn = bounds;
    }
    ReleaseDC(window, dc);
}
