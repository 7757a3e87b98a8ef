#include "render/DashPlotter.h"

#include "render/LineStyle.h"

#include <cstdlib>

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DashPlotter::Start(HDC dc, COLORREF colour, int width, int style, const RECT& clientRect) {
    m_dc = dc;
    m_colour = colour;
    m_width = width;
    m_style = style;
    m_offsetX = width / 2 - 1;
    m_offsetY = width / 2;
    m_counter = 0;
    m_clip = clientRect;
    InflateRect(&m_clip, width - 1, width - 1);
    m_current = POINT{0, 0};
    m_fresh = false;
}

void DashPlotter::MoveTo(int x, int y) {
    m_current = POINT{x, y};
    m_fresh = true;
}

bool DashPlotter::Inside(int x, int y) const {
    return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
}

void DashPlotter::PaintDot(int x, int y, bool xMajor) {
    int w = m_width;
    if (m_style == LS_DOUBLE) {
        // Two dots, one width to either side of the path.
        int left = x - m_offsetX, top = y - m_offsetY;
        RECT first, second;
        if (xMajor) {
            first = RECT{left, top - w, left + w, top};
            second = RECT{left, top + w, left + w, top + 2 * w};
        } else {
            first = RECT{left - w, top, left, top + w};
            second = RECT{left + w, top, left + 2 * w, top + w};
        }
        FillSolidRect(m_dc, first, m_colour);
        FillSolidRect(m_dc, second, m_colour);
        return;
    }
    if (w <= 1) {
        SetPixelV(m_dc, x, y, m_colour);
        return;
    }
    RECT square = {x - m_offsetX, y - m_offsetY, x - m_offsetX + w, y - m_offsetY + w};
    FillSolidRect(m_dc, square, m_colour);
}

void DashPlotter::LineTo(int x, int y) {
    if (m_width <= 0) {
        m_current = POINT{x, y};
        m_fresh = false;
        return;
    }
    if (x == m_current.x && y == m_current.y) {
        if (m_fresh && m_style != LS_DOUBLE && DashRuleHolds(m_style, m_width, m_counter)) {
            PaintDot(x, y, false);
        }
        m_fresh = false;
        return;
    }
    int dx = std::abs(x - m_current.x);
    int dy = std::abs(y - m_current.y);
    bool xMajor = dx > dy;
    int major = xMajor ? dx : dy;
    int minor = xMajor ? dy : dx;
    // The walk runs from the new point back to the current one.
    int stepX = m_current.x > x ? 1 : -1;
    int stepY = m_current.y > y ? 1 : -1;
    int px = x, py = y;
    // The pixels carry the values old + d at (x, y) down to old at the
    // current point; the counter then stands at old + d - 1, so the next
    // segment's pattern runs on from this one's far end.
    int n = m_counter + major;
    int error = 2 * minor - major;
    for (;;) {
        if (Inside(px, py) && DashRuleHolds(m_style, m_width, n)) {
            PaintDot(px, py, xMajor);
        }
        --n;
        if ((xMajor ? px : py) == (xMajor ? m_current.x : m_current.y)) {
            break;
        }
        if (error >= 0) {
            if (xMajor) {
                py += stepY;
            } else {
                px += stepX;
            }
            error += 2 * (minor - major);
        } else {
            error += 2 * minor;
        }
        if (xMajor) {
            px += stepX;
        } else {
            py += stepY;
        }
    }
    m_counter += major - 1;
    m_current = POINT{x, y};
    m_fresh = false;
}
