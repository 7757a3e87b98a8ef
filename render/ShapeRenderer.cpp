// Drawing one figure onto a device context of the map view, in the fill
// pass (interiors) and the outline pass (lines, frames, text, selection
// marks, hit records). Positions are projected with StoragePosToPixel at
// draw time; the figure keeps the screen boxes of its last drawing.
#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/DashPlotter.h"
#include "render/FillPattern.h"
#include "render/GdiSelect.h"
#include "render/HitRecords.h"
#include "render/LineStyle.h"
#include "render/ShapeMarks.h"

#include <PluginIf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

POINT Project(UINT view, double lat, double lon, const RECT* viewRect) {
    POINT pixel = {0, 0};
    StoragePosToPixel(view, tagGEOPOS{lat, lon}, &pixel, viewRect);
    return pixel;
}

// The geographic box of the figure overlaps the view's, boundaries included.
bool OverlapsView(double north, double south, double east, double west, const LayerDrawRecord& record) {
    return north >= record.southEast.lat && south <= record.northWest.lat && west <= record.southEast.lon &&
           east >= record.northWest.lon;
}

bool InsideView(double lat, double lon, const LayerDrawRecord& record) {
    return OverlapsView(lat, lat, lon, lon, record);
}

// Kinds 1 and 2: the centre and the pixel size measured through the centre
// lines. The size keeps the signs of the figure's extents: Box() has the
// corners in the figure's own order (its handles are named by them), and
// ScreenBox() is the box as it is seen.
struct BoxProjection {
    int cx, cy, w, h;
    RECT Box() const { return RECT{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}; }
    RECT ScreenBox() const { return NormalisedRect(Box()); }
};

BoxProjection ProjectBox(UINT view, const CDrawShape& shape, double dLat, double dLon, const RECT* viewRect) {
    double lat = shape.m_centerLat + dLat;
    double lon = shape.m_centerLon + dLon;
    POINT centre = Project(view, lat, lon, viewRect);
    POINT east = Project(view, lat, lon + shape.m_auxLon / 2, viewRect);
    POINT west = Project(view, lat, lon - shape.m_auxLon / 2, viewRect);
    POINT south = Project(view, lat - shape.m_auxLat / 2, lon, viewRect);
    POINT north = Project(view, lat + shape.m_auxLat / 2, lon, viewRect);
    return BoxProjection{centre.x, centre.y, static_cast<int>(east.x - west.x), static_cast<int>(south.y - north.y)};
}

// The geographic box of a rectangle or ellipse, centre ± extent / 2 (either
// sign), overlaps the view.
bool BoxOverlapsView(const CDrawShape& shape, const LayerDrawRecord& record) {
    double northSouth[2] = {shape.m_centerLat + shape.m_auxLat / 2, shape.m_centerLat - shape.m_auxLat / 2};
    double eastWest[2] = {shape.m_centerLon + shape.m_auxLon / 2, shape.m_centerLon - shape.m_auxLon / 2};
    return OverlapsView(std::max(northSouth[0], northSouth[1]), std::min(northSouth[0], northSouth[1]),
                        std::max(eastWest[0], eastWest[1]), std::min(eastWest[0], eastWest[1]), record);
}

// The text box on screen, centred on (tx, ty) with the box's pixel size; a
// negative size leaves its corners the other way round (see NormalisedRect).
RECT PlaceTextBox(const CTextAttr& text, int tx, int ty) {
    RECT box;
    box.left = tx - text.m_boxWidth / 2;
    box.top = ty - text.m_boxHeight / 2;
    box.right = box.left + text.m_boxWidth;
    box.bottom = box.top + text.m_boxHeight;
    return box;
}

// The text box and the anchor pixel together.
RECT TextAreaExtent(const RECT& box, int cx, int cy) {
    RECT anchor = {cx, cy, cx + 1, cy + 1};
    RECT extent;
    UnionRect(&extent, &box, &anchor);
    return extent;
}

// The corner of the text box that the leader line runs to.
POINT LeaderCorner(const RECT& box, int cx, int cy, int tx, int ty) {
    return POINT{cx <= tx ? box.left : box.right, cy <= ty ? box.top : box.bottom};
}

// A text area's anchor and text box centre on screen, moved by (dLat, dLon).
struct TextAreaPixels {
    POINT anchor;
    POINT centre;
};

TextAreaPixels ProjectTextArea(UINT view, const CDrawShape& shape, double dLat, double dLon, const RECT* viewRect) {
    return TextAreaPixels{Project(view, shape.m_centerLat + dLat, shape.m_centerLon + dLon, viewRect),
                          Project(view, shape.m_auxLat + dLat, shape.m_auxLon + dLon, viewRect)};
}

bool LeaderDrawn(const CTextAttr& text, const RECT& box, int cx, int cy) {
    return text.m_showLeader && !PtInRect(&box, POINT{cx, cy});
}

// The fill colour with the compositor's tag: pure black cannot be told
// from "not painted", and the lowest blue bit says opaque (1) or blended (0).
COLORREF TaggedFillColour(const LineFillAttr& attr) {
    COLORREF colour = attr.fillColor == 0 ? 0x010101 : attr.fillColor;
    return attr.fillPattern == 1 ? (colour & ~0x10000u) : (colour | 0x10000u);
}

RECT ClientRectOf(UINT view) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(HPI_GetHwnd(view), &client);
    return client;
}

// Either a GDI pen's lines or the dash plotter's, for one figure.
class LineDrawer {
public:
    LineDrawer(HDC dc, bool plotted) : m_dc(dc), m_plotted(plotted) {}
    DashPlotter& Plotter() { return m_plotter; }
    void MoveTo(int x, int y) {
        if (m_plotted) {
            m_plotter.MoveTo(x, y);
        } else {
            MoveToEx(m_dc, x, y, nullptr);
        }
    }
    void LineTo(int x, int y) {
        if (m_plotted) {
            m_plotter.LineTo(x, y);
        } else {
            ::LineTo(m_dc, x, y);
        }
    }

private:
    HDC m_dc;
    bool m_plotted;
    DashPlotter m_plotter;
};

// A geometric pen of the figure's style and width, with round caps and joins.
HPEN CreateFigurePen(int style, int width, COLORREF colour) {
    int gdiStyle = GdiPenStyle(style);
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    DWORD penStyle = PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | static_cast<DWORD>(gdiStyle < 0 ? PS_SOLID : gdiStyle);
    return ExtCreatePen(penStyle, static_cast<DWORD>(width < 0 ? 0 : width), &brush, 0, nullptr);
}

HPEN CreateNullPen(int width) {
    LOGBRUSH brush = {BS_SOLID, 0, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_NULL, static_cast<DWORD>(width < 0 ? 0 : width), &brush, 0, nullptr);
}

// The points in use, projected, in array order.
std::vector<POINT> ProjectPointsInUse(UINT view, const CDrawShape& shape, double dLat, double dLon,
                                      const RECT* viewRect) {
    std::vector<POINT> pixels;
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        const CShapePoint& point = shape.m_points[i];
        if (point.m_inUse) {
            pixels.push_back(Project(view, point.m_lat + dLat, point.m_lon + dLon, viewRect));
        }
    }
    return pixels;
}

// The pen a line-type figure is drawn with: a selected text line shows its
// path as a 1-pixel red guide line instead.
struct PathPen {
    COLORREF colour;
    int style;
    int width;
};

PathPen PathPenOf(const CDrawShape& shape) {
    if (shape.m_kind == SK_TEXTLINE && shape.m_selected) {
        return PathPen{MARK_RED, LS_SOLID, 1};
    }
    return PathPen{shape.m_lineFill.lineColor, shape.m_lineFill.lineStyle, shape.m_lineFill.lineWidth};
}

// Grows a box (min and max, no +1) to take in a pixel.
void GrowBox(RECT* box, const POINT& p) {
    box->left = std::min(box->left, p.x);
    box->top = std::min(box->top, p.y);
    box->right = std::max(box->right, p.x);
    box->bottom = std::max(box->bottom, p.y);
}

constexpr RECT kEmptyExtent = {99999, 99999, -99999, -99999};

bool IsBoxKind(int kind) { return kind == SK_RECT || kind == SK_ELLIPSE || kind == SK_TEXT; }
bool IsPathKind(int kind) { return kind == SK_LINE || kind == SK_AREA || kind == SK_TEXTLINE; }

// The handle positions of a frame: centre lines for boxes, midpoints else.
void DrawFrameAndHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour) {
    DrawSelectionFrame(dc, frame, colour);
    DrawHandles(dc, frame, midX, midY, colour);
}

}  // namespace

int CDrawShape::DrawBoxAt(UINT view, HDC dc, int cx, int cy, int grey, int fillPass) {
    return DrawBox(view, dc, cx, cy, m_screenX, m_screenY, grey, fillPass);
}

int CDrawShape::DrawBox(UINT view, HDC dc, int cx, int cy, int a, int b, int grey, int fillPass) {
    if (fillPass && m_lineFill.fillPattern == 0) {
        return 0;
    }
    if (!IsBoxKind(m_kind)) {
        return 0;
    }
    if (m_lineFill.lineWidth < 0) {
        m_lineFill.lineWidth = 1;
    }
    int width = m_lineFill.lineWidth;
    GdiObject<HPEN> solidPen(CreateFigurePen(LS_SOLID, width, m_lineFill.lineColor));
    GdiObject<HPEN> nullPen(CreateNullPen(width));
    ScopedSelect selectPen(dc, width != 0 ? solidPen.Get() : nullPen.Get());

    COLORREF tagged = TaggedFillColour(m_lineFill);
    SetTextColor(dc, tagged);
    SetBkColor(dc, 0);
    SetBkMode(dc, TRANSPARENT);
    // The box: a figure box around the centre, or the text box at (a, b),
    // with its corners in the figure's order; everything is drawn in the
    // box as seen.
    RECT box = m_kind == SK_TEXT ? PlaceTextBox(m_textAttr, a, b) : RECT{cx - a / 2, cy - b / 2, cx + a / 2, cy + b / 2};
    RECT seen = NormalisedRect(box);
    bool leader = m_kind == SK_TEXT && LeaderDrawn(m_textAttr, seen, cx, cy);
    POINT corner = leader ? LeaderCorner(seen, cx, cy, a, b) : POINT{0, 0};
    if (m_kind == SK_TEXT) {
        m_textAttr.m_screenRect = box;
    }

    GdiObject<HBRUSH> patternBrush(m_lineFill.fillPattern >= 1 ? CreateFillPatternBrush(m_lineFill.fillPattern)
                                                                : nullptr);
    if (patternBrush.Get()) {
        // Rectangles and ellipses anchor their pattern at the top-left corner.
        POINT origin = m_kind == SK_TEXT ? POINT{cx - a / 2, cy - b / 2} : POINT{seen.left, seen.top};
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    }
    ScopedSelect selectBrush(dc, patternBrush.Get() ? static_cast<HGDIOBJ>(patternBrush.Get())
                                                    : GetStockObject(HOLLOW_BRUSH));

    if (m_lineFill.lineStyle == LS_SOLID) {
        HGDIOBJ passObject = fillPass ? GetStockObject(NULL_PEN) : GetStockObject(HOLLOW_BRUSH);
        ScopedSelect selectPass(dc, passObject);
        switch (m_kind) {
            case SK_RECT:
                Rectangle(dc, seen.left, seen.top, seen.right, seen.bottom);
                break;
            case SK_ELLIPSE:
                Ellipse(dc, seen.left, seen.top, seen.right, seen.bottom);
                break;
            case SK_TEXT:
                if (leader) {
                    MoveToEx(dc, cx, cy, nullptr);
                    LineTo(dc, corner.x, corner.y);
                }
                if (m_textAttr.m_showFrame) {
                    Rectangle(dc, seen.left, seen.top, seen.right, seen.bottom);
                }
                break;
        }
    } else {
        DashPlotter plotter;
        plotter.Start(dc, m_lineFill.lineColor, width, m_lineFill.lineStyle, ClientRectOf(view));
        std::vector<POINT> outline;
        if (m_kind == SK_RECT || m_kind == SK_TEXT) {
            outline = {{seen.left, seen.top}, {seen.right, seen.top}, {seen.right, seen.bottom},
                       {seen.left, seen.bottom}};
        } else {
            // The ellipse as 37 points, 10 degrees apart, the last on the first.
            double halfWidth = std::fabs(a / 2.0), halfHeight = std::fabs(b / 2.0);
            for (int angle = 0; angle <= 360; angle += 10) {
                double theta = angle * kPi / 180.0;
                outline.push_back(POINT{static_cast<LONG>(cx + std::cos(theta) * halfWidth),
                                        static_cast<LONG>(cy + std::sin(theta) * halfHeight)});
            }
        }
        if (leader) {
            plotter.MoveTo(cx, cy);
            plotter.LineTo(corner.x, corner.y);
        }
        if (fillPass) {
            ScopedSelect selectNull(dc, GetStockObject(NULL_PEN));
            Polygon(dc, outline.data(), static_cast<int>(outline.size()));
        } else if (m_kind != SK_TEXT || m_textAttr.m_showFrame) {
            plotter.MoveTo(outline[0].x, outline[0].y);
            for (size_t i = 1; i < outline.size(); ++i) {
                plotter.LineTo(outline[i].x, outline[i].y);
            }
            if (m_kind != SK_ELLIPSE) {
                plotter.LineTo(outline[0].x, outline[0].y);
            }
        }
    }
    if (!fillPass && m_kind == SK_TEXT) {
        HFONT font = nullptr;
        if (m_textAttr.m_font.MakeFont(dc, &font)) {
            ScopedSelect selectFont(dc, font);
            SetBkMode(dc, TRANSPARENT);
            m_textAttr.DrawTextBox(dc);
        } else {
            SetBkMode(dc, TRANSPARENT);
            m_textAttr.DrawTextBox(dc);
        }
        if (font) {
            DeleteObject(font);
        }
    }
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));

    if (!fillPass && m_selected) {
        COLORREF mark = MarkColour(grey);
        if (m_kind == SK_TEXT) {
            if (leader) {
                DrawFilledMark(dc, cx, cy, mark);
                GdiObject<HPEN> dotted(CreatePen(PS_DOT, 1, mark));
                ScopedSelect selectDotted(dc, dotted);
                MoveToEx(dc, cx, cy, nullptr);
                LineTo(dc, corner.x, corner.y);
            }
            DrawFrameAndHandles(dc, seen, a, b, mark);
        } else {
            DrawFrameAndHandles(dc, seen, cx, cy, mark);
        }
    }
    m_screenX = a;
    m_screenY = b;
    return 1;
}

int CDrawShape::DrawFill(HDC dc, UINT view, const LayerDrawRecord& record, RECT* dirty) {
    if (IsPathKind(m_kind)) {
        if (m_kind != SK_AREA || m_lineFill.fillPattern <= 0 || m_points.GetSize() == 0) {
            return 0;
        }
        if (!OverlapsView(m_maxLat, m_minLat, m_maxLon, m_minLon, record)) {
            return 0;
        }
        std::vector<POINT> pixels = ProjectPointsInUse(view, *this, 0, 0, &record.viewRect);
        for (const POINT& pixel : pixels) {
            IncludePixel(dirty, pixel.x, pixel.y);
        }
        if (pixels.size() < 2) {
            return 0;
        }
        COLORREF tagged = TaggedFillColour(m_lineFill);
        ScopedSelect selectPen(dc, GetStockObject(NULL_PEN));
        GdiObject<HBRUSH> brush(m_lineFill.fillPattern > 1 ? CreateFillPatternBrush(m_lineFill.fillPattern)
                                                            : CreateSolidBrush(tagged));
        if (m_lineFill.fillPattern > 1) {
            SetTextColor(dc, tagged);
            SetBkColor(dc, 0);
            SetBkMode(dc, TRANSPARENT);
            SetBrushOrgEx(dc, pixels[0].x, pixels[0].y, nullptr);
        }
        ScopedSelect selectBrush(dc, brush);
        Polygon(dc, pixels.data(), static_cast<int>(pixels.size()));
        return 1;
    }
    if (m_kind == SK_RECT || m_kind == SK_ELLIPSE) {
        if (!BoxOverlapsView(*this, record)) {
            return 0;
        }
        BoxProjection box = ProjectBox(view, *this, 0, 0, &record.viewRect);
        if (!DrawBox(view, dc, box.cx, box.cy, box.w, box.h, 0, 1)) {
            return 0;
        }
        IncludeRect(dirty, box.ScreenBox());
        return 1;
    }
    if (m_kind == SK_TEXT) {
        auto [anchor, centre] = ProjectTextArea(view, *this, 0, 0, &record.viewRect);
        RECT textBox = NormalisedRect(PlaceTextBox(m_textAttr, centre.x, centre.y));
        RECT visible;
        if (!IntersectRect(&visible, &textBox, &record.viewRect)) {
            return 0;
        }
        if (!DrawBox(view, dc, anchor.x, anchor.y, centre.x, centre.y, 0, 1)) {
            return 0;
        }
        IncludeRect(dirty, TextAreaExtent(textBox, anchor.x, anchor.y));
        return 1;
    }
    return 0;
}

void CDrawShape::DrawOutline(UINT view, const LayerDrawRecord& record) {
    HDC dc = record.dc;
    if (m_kind == SK_RECT || m_kind == SK_ELLIPSE) {
        if (!BoxOverlapsView(*this, record)) {
            return;
        }
        BoxProjection box = ProjectBox(view, *this, 0, 0, &record.viewRect);
        DrawBox(view, dc, box.cx, box.cy, box.w, box.h, 0, 0);
        m_screenRect = box.ScreenBox();
        // The record keeps the figure's corner order: the hit test names the
        // handles by it, and the handle edits move the stored edges they name.
        RECT corners = box.Box();
        g_hitRecords.AddRectRecord(corners.left, corners.top, corners.right, corners.bottom,
                                   m_kind == SK_RECT ? HIT_RECT_HANDLE : HIT_ELLIPSE_HANDLE, m_index, -1);
        return;
    }
    if (m_kind == SK_TEXT) {
        auto [anchor, centre] = ProjectTextArea(view, *this, 0, 0, &record.viewRect);
        RECT textBox = PlaceTextBox(m_textAttr, centre.x, centre.y);
        RECT visible;
        RECT seen = NormalisedRect(textBox);
        if (!IntersectRect(&visible, &seen, &record.viewRect)) {
            return;
        }
        DrawBox(view, dc, anchor.x, anchor.y, centre.x, centre.y, 0, 0);
        m_screenRect = TextAreaExtent(seen, anchor.x, anchor.y);
        if (m_textAttr.m_showLeader) {
            g_hitRecords.AddPointRecord(anchor.x, anchor.y, HIT_ANCHOR, m_index);
        }
        // In the box's own corner order, as the text box edits expect.
        g_hitRecords.AddRectRecord(textBox.left, textBox.top, textBox.right, textBox.bottom, HIT_TEXT_BODY, m_index,
                                   -1);
        g_hitRecords.AddRectRecord(textBox.left, textBox.top, textBox.right, textBox.bottom, HIT_TEXT_HANDLE,
                                   m_index, -1);
        return;
    }
    if (!IsPathKind(m_kind) || m_points.GetSize() == 0) {
        return;
    }
    if (!OverlapsView(m_maxLat, m_minLat, m_maxLon, m_minLon, record)) {
        return;
    }

    bool textLine = m_kind == SK_TEXTLINE;
    bool area = m_kind == SK_AREA;
    auto [colour, style, width] = PathPenOf(*this);
    GdiObject<HPEN> pen(CreateFigurePen(style, width, colour));
    GdiObject<HPEN> nullPen(CreateNullPen(width));
    ScopedSelect selectPen(dc, width != 0 ? pen.Get() : nullPen.Get());
    bool plotted = style != LS_SOLID;
    LineDrawer lines(dc, plotted);
    if (plotted) {
        lines.Plotter().Start(dc, colour, width, style, ClientRectOf(view));
    }
    bool drawLines = !textLine || m_selected;

    std::vector<POINT> pixels(static_cast<size_t>(m_points.GetSize()));
    for (int i = 0; i < m_points.GetSize(); ++i) {
        pixels[static_cast<size_t>(i)] = Project(view, m_points[i].m_lat, m_points[i].m_lon, &record.viewRect);
    }
    int first = -1, last = -1;
    for (int i = 0; i < m_points.GetSize(); ++i) {
        if (m_points[i].m_inUse) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        return;
    }
    int recordKind = area ? HIT_POLYGON_VERTEX : HIT_LINE_VERTEX;
    bool firstOutside = !InsideView(m_points[first].m_lat, m_points[first].m_lon, record);
    std::vector<POINT> textPath;
    int previous = -1;
    auto visit = [&](int i) {
        const POINT& p = pixels[static_cast<size_t>(i)];
        if (previous < 0) {
            m_screenRect = RECT{p.x, p.y, p.x, p.y};
            if (drawLines) lines.MoveTo(p.x, p.y);
        } else {
            GrowBox(&m_screenRect, p);
            if (drawLines) lines.LineTo(p.x, p.y);
        }
        if (m_selected) {
            DrawVertexMark(dc, p.x, p.y, MARK_RED);
        }
        // The first vertex pairs with itself (lines) or with the last one (areas).
        int pair = previous >= 0 ? previous : (area ? last : i);
        const POINT& q = pixels[static_cast<size_t>(pair)];
        if (i != first || !firstOutside) {
            g_hitRecords.AddRectRecord(p.x, p.y, q.x, q.y, recordKind, m_index, i);
        }
        textPath.push_back(p);
        previous = i;
    };
    for (int i = 0; i < m_points.GetSize(); ++i) {
        if (m_points[i].m_inUse) {
            visit(i);
        }
    }
    if (area) {
        // The closing step back to the first vertex: its record pairs it
        // with the last vertex again.
        const POINT& p = pixels[static_cast<size_t>(first)];
        if (drawLines) lines.LineTo(p.x, p.y);
        if (m_selected) DrawVertexMark(dc, p.x, p.y, MARK_RED);
        const POINT& q = pixels[static_cast<size_t>(last)];
        g_hitRecords.AddRectRecord(p.x, p.y, q.x, q.y, recordKind, m_index, first);
    }
    RECT bounds = m_screenRect;
    InflateRect(&bounds, MARK_INFLATE, MARK_INFLATE);
    g_hitRecords.AddRectRecord(bounds.left, bounds.top, bounds.right, bounds.bottom,
                               area ? HIT_POLYGON_HANDLE : HIT_LINE_HANDLE, m_index, 0);
    if (textLine) {
        HFONT font = nullptr;
        if (m_textAttr.m_font.MakeFont(dc, &font)) {
            SetBkMode(dc, TRANSPARENT);
            m_textAttr.m_font.DrawTextAlongPath(dc, font, m_textAttr.m_text, textPath.data(),
                                                static_cast<int>(textPath.size()));
            DeleteObject(font);
        }
    }
    if (m_selected) {
        DrawFrameAndHandles(dc, bounds, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, MARK_RED);
    }
}

void CDrawShape::DrawMoved(UINT view, HDC dc, double dLat, double dLon) {
    if (IsBoxKind(m_kind)) {
        if (m_kind == SK_TEXT) {
            auto [anchor, centre] = ProjectTextArea(view, *this, dLat, dLon, nullptr);
            DrawBox(view, dc, anchor.x, anchor.y, centre.x, centre.y, 1, 0);
        } else {
            BoxProjection box = ProjectBox(view, *this, dLat, dLon, nullptr);
            DrawBox(view, dc, box.cx, box.cy, box.w, box.h, 1, 0);
        }
        return;
    }
    if (!IsPathKind(m_kind)) {
        return;
    }
    auto [colour, style, width] = PathPenOf(*this);
    GdiObject<HPEN> pen(CreateStylePen(style, width, colour));
    GdiObject<HPEN> nullPen(CreateNullPen(width));
    ScopedSelect selectPen(dc, width != 0 ? pen.Get() : nullPen.Get());
    std::vector<POINT> pixels = ProjectPointsInUse(view, *this, dLat, dLon, nullptr);
    if (pixels.empty()) {
        return;
    }
    RECT extent = kEmptyExtent;
    MoveToEx(dc, pixels[0].x, pixels[0].y, nullptr);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i > 0) {
            LineTo(dc, pixels[i].x, pixels[i].y);
        }
        GrowBox(&extent, pixels[i]);
    }
    if (m_kind == SK_AREA) {
        LineTo(dc, pixels[0].x, pixels[0].y);
    }
    if (m_selected) {
        for (const POINT& p : pixels) {
            DrawVertexMark(dc, p.x, p.y, MARK_GREY);
        }
        InflateRect(&extent, MARK_INFLATE, MARK_INFLATE);
        DrawFrameAndHandles(dc, extent, (extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2,
                            MARK_GREY);
    }
}

void CDrawShape::GetScreenExtent(UINT view, HDC /*dc*/, RECT* out) {
    if (IsPathKind(m_kind)) {
        RECT extent = kEmptyExtent;
        for (const POINT& p : ProjectPointsInUse(view, *this, 0, 0, nullptr)) {
            GrowBox(&extent, p);
        }
        *out = extent;
        return;
    }
    if (m_kind == SK_RECT || m_kind == SK_ELLIPSE) {
        *out = ProjectBox(view, *this, 0, 0, nullptr).ScreenBox();
        return;
    }
    if (m_kind == SK_TEXT) {
        auto [anchor, centre] = ProjectTextArea(view, *this, 0, 0, nullptr);
        *out = TextAreaExtent(NormalisedRect(PlaceTextBox(m_textAttr, centre.x, centre.y)), anchor.x, anchor.y);
        return;
    }
    *out = RECT{0, 0, 0, 0};
}
