// Drawing one figure onto a device context of the map view, in the fill
// pass (interiors) and the outline pass (lines, frames, text, selection
// marks, hit records). Positions are projected with StoragePosToPixel at
// draw time; the figure keeps the screen boxes of its last drawing.
#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/DashPlotter.h"
#include "render/FigureInView.h"
#include "render/FillPattern.h"
#include "render/GdiSelect.h"
#include "render/HitRecords.h"
#include "render/LineStyle.h"
#include "render/ShapeMarks.h"

#include <PluginIf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// DrawBox's int flags, named where they are passed.
constexpr int kOutlinePass = 0;
constexpr int kFillPass = 1;
constexpr int kRedMarks = 0;
constexpr int kGreyMarks = 1;

POINT Project(UINT view, double lat, double lon, const RECT* viewRect) {
    POINT pixel = {0, 0};
    StoragePosToPixel(view, tagGEOPOS{lat, lon}, &pixel, viewRect);
    return pixel;
}

// The view's edges run on past ±180° (the host gives them so); its middle
// longitude is where figures are drawn nearest.
double ViewMiddleLon(const LayerDrawRecord& record) { return (record.northWest.lon + record.southEast.lon) / 2; }

// The geographic box of the figure, at the copy of the world nearest the
// view's middle, overlaps the view's, boundaries included.
bool OverlapsView(double north, double south, double east, double west, const LayerDrawRecord& record) {
    double shift = CopyShift((west + east) / 2, ViewMiddleLon(record));
    return north >= record.southEast.lat && south <= record.northWest.lat && west + shift <= record.southEast.lon &&
           east + shift >= record.northWest.lon;
}

bool InsideView(double lat, double lon, double shift, const LayerDrawRecord& record) {
    return lat >= record.southEast.lat && lat <= record.northWest.lat && lon + shift <= record.southEast.lon &&
           lon + shift >= record.northWest.lon;
}

// What every longitude of the figure is shifted by to draw it at the copy
// of the world nearest the view's middle: all alike, so that it keeps its
// shape past ±180°.
double FigureShift(const CDrawShape& shape, const LayerDrawRecord& record) {
    return CopyShift(FigureMiddleLon(shape), ViewMiddleLon(record));
}

// The same without a draw record, from the longitude at the view's centre.
double FigureShift(UINT view, const CDrawShape& shape, double dLon) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(HPI_GetHwnd(view), &client);
    tagGEOPOS middle = {0, 0};
    PixelToStoragePos(view, (client.left + client.right) / 2, (client.top + client.bottom) / 2, &middle);
    return CopyShift(FigureMiddleLon(shape) + dLon, middle.lon);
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

// A geometric solid pen of the figure's width and colour, with round caps
// and joins.
HPEN CreateFigurePen(int width, COLORREF colour) {
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    DWORD penStyle = PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID;
    return ExtCreatePen(penStyle, static_cast<DWORD>(width < 0 ? 0 : width), &brush, 0, nullptr);
}

HPEN CreateNullPen(int width) {
    LOGBRUSH brush = {BS_SOLID, 0, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_NULL, static_cast<DWORD>(width < 0 ? 0 : width), &brush, 0, nullptr);
}

// The lines of one figure: solid ones through the figure pen, every other
// style through the dash plotter, started once so that the dash pattern
// runs on along all of the figure's segments. The pen is selected for the
// stroker's lifetime either way (the null pen for width 0), so that GDI
// shapes of a solid figure are drawn with it.
class OutlineStroker {
public:
    OutlineStroker(UINT view, HDC dc, COLORREF colour, int style, int width)
        : m_dc(dc),
          m_plotted(style != LS_SOLID),
          m_pen(width != 0 ? CreateFigurePen(width, colour) : CreateNullPen(width)),
          m_selectPen(dc, m_pen) {
        if (m_plotted) {
            m_plotter.Start(dc, colour, width, style, ClientRectOf(view));
        }
    }
    OutlineStroker(const OutlineStroker&) = delete;
    OutlineStroker& operator=(const OutlineStroker&) = delete;

    bool Plotted() const { return m_plotted; }
    void MoveTo(const POINT& p) {
        if (m_plotted) {
            m_plotter.MoveTo(p.x, p.y);
        } else {
            MoveToEx(m_dc, p.x, p.y, nullptr);
        }
    }
    void LineTo(const POINT& p) {
        if (m_plotted) {
            m_plotter.LineTo(p.x, p.y);
        } else {
            ::LineTo(m_dc, p.x, p.y);
        }
    }
    void Segment(const POINT& from, const POINT& to) {
        MoveTo(from);
        LineTo(to);
    }
    // Through the points in order, and back to the first when closed.
    void Polyline(const std::vector<POINT>& points, bool closed) {
        MoveTo(points[0]);
        for (size_t i = 1; i < points.size(); ++i) {
            LineTo(points[i]);
        }
        if (closed) {
            LineTo(points[0]);
        }
    }

private:
    HDC m_dc;
    bool m_plotted;
    GdiObject<HPEN> m_pen;
    ScopedSelect m_selectPen;
    DashPlotter m_plotter;
};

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

// The extent GrowBox starts from in drag feedback: nothing in it yet.
constexpr RECT kEmptyExtent = {99999, 99999, -99999, -99999};

bool IsBoxKind(int kind) { return kind == SK_RECT || kind == SK_ELLIPSE || kind == SK_TEXT; }
bool IsPathKind(int kind) { return kind == SK_LINE || kind == SK_AREA || kind == SK_TEXTLINE; }

// The handle positions of a frame: centre lines for boxes, midpoints else.
void DrawFrameAndHandles(HDC dc, const RECT& frame, int midX, int midY, COLORREF colour) {
    DrawSelectionFrame(dc, frame, colour);
    DrawHandles(dc, frame, midX, midY, colour);
}

// The frame and handles of a line-type figure, around its bounds.
void DrawBoundsMarks(HDC dc, const RECT& bounds, COLORREF colour) {
    DrawFrameAndHandles(dc, bounds, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, colour);
}

// Where DrawBox draws a figure at pixel centre (cx, cy) with the size
// arguments (a, b): a figure box around the centre, or the text box at
// (a, b), with its corners in the figure's order (box) and as seen; and a
// text area's leader line, from the anchor (cx, cy) to corner.
struct BoxPlacement {
    int cx, cy, a, b;
    RECT box;
    RECT seen;
    bool leader;
    POINT corner;
};

BoxPlacement PlaceBoxFigure(const CDrawShape& shape, int cx, int cy, int a, int b) {
    bool text = shape.m_kind == SK_TEXT;
    RECT box = text ? PlaceTextBox(shape.m_textAttr, a, b) : RECT{cx - a / 2, cy - b / 2, cx + a / 2, cy + b / 2};
    RECT seen = NormalisedRect(box);
    bool leader = text && LeaderDrawn(shape.m_textAttr, seen, cx, cy);
    POINT corner = leader ? LeaderCorner(seen, cx, cy, a, b) : POINT{0, 0};
    return BoxPlacement{cx, cy, a, b, box, seen, leader, corner};
}

// The outline the plotter draws and the fill pass fills when the line is
// not solid: the four corners of the box as seen, or the ellipse as 37
// points, 10 degrees apart, the last on the first.
std::vector<POINT> PlottedBoxOutline(int kind, const BoxPlacement& place) {
    const RECT& seen = place.seen;
    if (kind != SK_ELLIPSE) {
        return {{seen.left, seen.top}, {seen.right, seen.top}, {seen.right, seen.bottom}, {seen.left, seen.bottom}};
    }
    std::vector<POINT> outline;
    double halfWidth = std::fabs(place.a / 2.0), halfHeight = std::fabs(place.b / 2.0);
    for (int angle = 0; angle <= 360; angle += 10) {
        double theta = angle * std::numbers::pi / 180.0;
        outline.push_back(POINT{static_cast<LONG>(place.cx + std::cos(theta) * halfWidth),
                                static_cast<LONG>(place.cy + std::sin(theta) * halfHeight)});
    }
    return outline;
}

// A solid box in GDI shapes: the fill pass paints the interior with the
// null pen, the outline pass the lines with a hollow brush. A text area
// without frame therefore gets no fill.
void DrawSolidBox(HDC dc, OutlineStroker& stroker, const CDrawShape& shape, const BoxPlacement& place, int fillPass) {
    HGDIOBJ passObject = fillPass ? GetStockObject(NULL_PEN) : GetStockObject(HOLLOW_BRUSH);
    ScopedSelect selectPass(dc, passObject);
    const RECT& seen = place.seen;
    switch (shape.m_kind) {
        case SK_RECT:
            Rectangle(dc, seen.left, seen.top, seen.right, seen.bottom);
            break;
        case SK_ELLIPSE:
            Ellipse(dc, seen.left, seen.top, seen.right, seen.bottom);
            break;
        case SK_TEXT:
            if (place.leader) {
                stroker.Segment(POINT{place.cx, place.cy}, place.corner);
            }
            if (shape.m_textAttr.m_showFrame) {
                Rectangle(dc, seen.left, seen.top, seen.right, seen.bottom);
            }
            break;
    }
}

// The box outline (and a text area's leader) in the outline pass, the
// interior in the fill pass. The plotter's leader is drawn in both passes;
// the plotted fill is a polygon of the outline, whatever a text area's
// frame says.
void StrokeBoxOutline(HDC dc, OutlineStroker& stroker, const CDrawShape& shape, const BoxPlacement& place,
                      int fillPass) {
    if (!stroker.Plotted()) {
        DrawSolidBox(dc, stroker, shape, place, fillPass);
        return;
    }
    std::vector<POINT> outline = PlottedBoxOutline(shape.m_kind, place);
    if (place.leader) {
        stroker.Segment(POINT{place.cx, place.cy}, place.corner);
    }
    if (fillPass) {
        ScopedSelect selectNull(dc, GetStockObject(NULL_PEN));
        Polygon(dc, outline.data(), static_cast<int>(outline.size()));
    } else if (shape.m_kind != SK_TEXT || shape.m_textAttr.m_showFrame) {
        stroker.Polyline(outline, shape.m_kind != SK_ELLIPSE);
    }
}

// The text of a text area in its font (the context's own when the font
// cannot be made), on a transparent background.
void DrawTextAreaText(HDC dc, CTextAttr& text) {
    HFONT made = nullptr;
    if (!text.m_font.MakeFont(dc, &made)) {
        SetBkMode(dc, TRANSPARENT);
        text.DrawTextBox(dc);
        return;
    }
    GdiObject<HFONT> font(made);
    ScopedSelect selectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    text.DrawTextBox(dc);
}

// The text of a text line along its vertices in use; nothing when its font
// cannot be made.
void DrawTextLineText(HDC dc, CTextAttr& text, const std::vector<POINT>& path) {
    HFONT made = nullptr;
    if (!text.m_font.MakeFont(dc, &made)) {
        return;
    }
    GdiObject<HFONT> font(made);
    SetBkMode(dc, TRANSPARENT);
    text.m_font.DrawTextAlongPath(dc, font, text.m_text, path.data(), static_cast<int>(path.size()));
}

// Everything of a box but its marks: the figure's pen, the fill colour as
// text colour over a black background for pattern brushes, the pattern
// brush anchored at (cx - a/2, cy - b/2) (a figure's top-left corner) or
// the hollow brush, then the outline or interior and, in the outline pass,
// a text area's text. The previous pen and brush are put back.
void PaintBox(UINT view, HDC dc, CDrawShape& shape, const BoxPlacement& place, int fillPass) {
    const LineFillAttr& attr = shape.m_lineFill;
    OutlineStroker stroker(view, dc, attr.lineColor, attr.lineStyle, attr.lineWidth);
    SetTextColor(dc, TaggedFillColour(attr));
    SetBkColor(dc, 0);
    SetBkMode(dc, TRANSPARENT);
    HBRUSH patternBrush = attr.fillPattern >= 1 ? SharedFillPatternBrush(attr.fillPattern) : nullptr;
    if (patternBrush) {
        POINT origin = shape.m_kind == SK_TEXT ? POINT{place.cx - place.a / 2, place.cy - place.b / 2}
                                               : POINT{place.seen.left, place.seen.top};
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    }
    ScopedSelect selectBrush(dc, patternBrush ? static_cast<HGDIOBJ>(patternBrush) : GetStockObject(HOLLOW_BRUSH));
    StrokeBoxOutline(dc, stroker, shape, place, fillPass);
    if (!fillPass && shape.m_kind == SK_TEXT) {
        DrawTextAreaText(dc, shape.m_textAttr);
    }
}

// The selection marks of a rectangle, ellipse or text area. A text area's
// handles sit on its text box centre (a, b), and a drawn leader gets the
// anchor handle and the leader again in the dotted pen first.
void DrawBoxMarks(HDC dc, const CDrawShape& shape, const BoxPlacement& place, COLORREF mark) {
    if (shape.m_kind != SK_TEXT) {
        DrawFrameAndHandles(dc, place.seen, place.cx, place.cy, mark);
        return;
    }
    if (place.leader) {
        DrawFilledMark(dc, place.cx, place.cy, mark);
        GdiObject<HPEN> dotted(CreatePen(PS_DOT, 1, mark));
        ScopedSelect selectDotted(dc, dotted);
        MoveToEx(dc, place.cx, place.cy, nullptr);
        LineTo(dc, place.corner.x, place.corner.y);
    }
    DrawFrameAndHandles(dc, place.seen, place.a, place.b, mark);
}

// One step of the walk along a line-type figure: a vertex in use, its
// pixel, the pixel of the vertex its hit record pairs it with, and whether
// it gets a record.
struct PathStep {
    int vertex;
    POINT pixel;
    POINT pair;
    bool recorded;
};

// The walk along a line, area or text line: the vertices in use in array
// order and, for an area, one more step back to the first. Each vertex
// pairs with the previous one; the first with itself (lines) or with the
// last one (areas), and it gets no record when it lies outside the view
// (an area's closing step keeps its record). Empty without a vertex in use.
std::vector<PathStep> WalkPath(UINT view, const CDrawShape& shape, const LayerDrawRecord& record) {
    // Every point is projected, deleted ones too; those are skipped below.
    double shift = FigureShift(shape, record);
    std::vector<POINT> pixels(static_cast<size_t>(shape.m_points.GetSize()));
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        pixels[static_cast<size_t>(i)] =
            Project(view, shape.m_points[i].m_lat, shape.m_points[i].m_lon + shift, &record.viewRect);
    }
    int first = -1, last = -1;
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        if (shape.m_points[i].m_inUse) {
            if (first < 0) first = i;
            last = i;
        }
    }
    std::vector<PathStep> steps;
    if (first < 0) {
        return steps;
    }
    bool area = shape.m_kind == SK_AREA;
    bool firstOutside = !InsideView(shape.m_points[first].m_lat, shape.m_points[first].m_lon, shift, record);
    auto pixel = [&](int i) { return pixels[static_cast<size_t>(i)]; };
    int previous = -1;
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        if (shape.m_points[i].m_inUse) {
            int pair = previous >= 0 ? previous : (area ? last : i);
            steps.push_back(PathStep{i, pixel(i), pixel(pair), i != first || !firstOutside});
            previous = i;
        }
    }
    if (area) {
        steps.push_back(PathStep{first, pixel(first), pixel(last), true});
    }
    return steps;
}

// The walk's pixels from the first one (min and max, no +1).
RECT WalkBounds(const std::vector<PathStep>& steps) {
    RECT bounds = {steps[0].pixel.x, steps[0].pixel.y, steps[0].pixel.x, steps[0].pixel.y};
    for (const PathStep& step : steps) {
        GrowBox(&bounds, step.pixel);
    }
    return bounds;
}

// The lines along the walk (a MoveTo to the first step, a LineTo to each
// other) and the vertex marks, each mark over the line that reaches it.
void StrokeWalk(HDC dc, OutlineStroker& stroker, const std::vector<PathStep>& steps, bool drawLines, bool marks) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const POINT& p = steps[i].pixel;
        if (drawLines) {
            if (i == 0) {
                stroker.MoveTo(p);
            } else {
                stroker.LineTo(p);
            }
        }
        if (marks) {
            DrawVertexMark(dc, p.x, p.y, MARK_RED);
        }
    }
}

// A text area's text box on screen, as seen, meets the view.
bool TextBoxMeetsView(UINT view, const CDrawShape& shape, const LayerDrawRecord& record) {
    POINT centre = ProjectTextArea(view, shape, 0, FigureShift(shape, record), &record.viewRect).centre;
    RECT textBox = NormalisedRect(PlaceTextBox(shape.m_textAttr, centre.x, centre.y));
    RECT visible;
    return IntersectRect(&visible, &textBox, &record.viewRect) != 0;
}

}  // namespace

double FigureMiddleLon(const CDrawShape& shape) {
    if (IsPathKind(shape.m_kind)) {
        return (shape.m_minLon + shape.m_maxLon) / 2;
    }
    if (shape.m_kind == SK_TEXT) {
        return (shape.m_centerLon + shape.m_auxLon) / 2;
    }
    return shape.m_centerLon;
}

bool FigureMayShow(UINT view, const CDrawShape& shape, const LayerDrawRecord& record) {
    if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE) {
        return BoxOverlapsView(shape, record);
    }
    if (shape.m_kind == SK_TEXT) {
        return TextBoxMeetsView(view, shape, record);
    }
    if (IsPathKind(shape.m_kind)) {
        return shape.m_points.GetSize() != 0 &&
               OverlapsView(shape.m_maxLat, shape.m_minLat, shape.m_maxLon, shape.m_minLon, record);
    }
    return false;
}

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
    BoxPlacement place = PlaceBoxFigure(*this, cx, cy, a, b);
    if (m_kind == SK_TEXT) {
        m_textAttr.m_screenRect = place.box;
    }
    PaintBox(view, dc, *this, place, fillPass);
    if (!fillPass && m_selected) {
        DrawBoxMarks(dc, *this, place, MarkColour(grey));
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
        std::vector<POINT> pixels = ProjectPointsInUse(view, *this, 0, FigureShift(*this, record), &record.viewRect);
        for (const POINT& pixel : pixels) {
            IncludePixel(dirty, pixel.x, pixel.y);
        }
        if (pixels.size() < 2) {
            return 0;
        }
        COLORREF tagged = TaggedFillColour(m_lineFill);
        ScopedSelect selectPen(dc, GetStockObject(NULL_PEN));
        GdiObject<HBRUSH> solid(m_lineFill.fillPattern > 1 ? nullptr : CreateSolidBrush(tagged));
        HBRUSH brush = m_lineFill.fillPattern > 1 ? SharedFillPatternBrush(m_lineFill.fillPattern) : solid.Get();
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
        BoxProjection box = ProjectBox(view, *this, 0, FigureShift(*this, record), &record.viewRect);
        if (!DrawBox(view, dc, box.cx, box.cy, box.w, box.h, kRedMarks, kFillPass)) {
            return 0;
        }
        IncludeRect(dirty, box.ScreenBox());
        return 1;
    }
    if (m_kind == SK_TEXT) {
        auto [anchor, centre] = ProjectTextArea(view, *this, 0, FigureShift(*this, record), &record.viewRect);
        RECT textBox = NormalisedRect(PlaceTextBox(m_textAttr, centre.x, centre.y));
        RECT visible;
        if (!IntersectRect(&visible, &textBox, &record.viewRect)) {
            return 0;
        }
        if (!DrawBox(view, dc, anchor.x, anchor.y, centre.x, centre.y, kRedMarks, kFillPass)) {
            return 0;
        }
        IncludeRect(dirty, TextAreaExtent(textBox, anchor.x, anchor.y));
        return 1;
    }
    return 0;
}

void CDrawShape::DrawOutline(UINT view, const LayerDrawRecord& record) {
    if (m_kind == SK_RECT || m_kind == SK_ELLIPSE) {
        DrawBoxOutline(view, record);
    } else if (m_kind == SK_TEXT) {
        DrawTextAreaOutline(view, record);
    } else if (IsPathKind(m_kind)) {
        DrawPathOutline(view, record);
    }
}

void CDrawShape::DrawBoxOutline(UINT view, const LayerDrawRecord& record) {
    if (!BoxOverlapsView(*this, record)) {
        return;
    }
    BoxProjection box = ProjectBox(view, *this, 0, FigureShift(*this, record), &record.viewRect);
    DrawBox(view, record.dc, box.cx, box.cy, box.w, box.h, kRedMarks, kOutlinePass);
    m_screenRect = box.ScreenBox();
    // The record keeps the figure's corner order: the hit test names the
    // handles by it, and the handle edits move the stored edges they name.
    RECT corners = box.Box();
    g_hitRecords.AddRectRecord(corners.left, corners.top, corners.right, corners.bottom,
                               m_kind == SK_RECT ? HIT_RECT_HANDLE : HIT_ELLIPSE_HANDLE, m_index, -1);
}

void CDrawShape::DrawTextAreaOutline(UINT view, const LayerDrawRecord& record) {
    auto [anchor, centre] = ProjectTextArea(view, *this, 0, FigureShift(*this, record), &record.viewRect);
    RECT textBox = PlaceTextBox(m_textAttr, centre.x, centre.y);
    RECT visible;
    RECT seen = NormalisedRect(textBox);
    if (!IntersectRect(&visible, &seen, &record.viewRect)) {
        return;
    }
    DrawBox(view, record.dc, anchor.x, anchor.y, centre.x, centre.y, kRedMarks, kOutlinePass);
    m_screenRect = TextAreaExtent(seen, anchor.x, anchor.y);
    if (m_textAttr.m_showLeader) {
        g_hitRecords.AddPointRecord(anchor.x, anchor.y, HIT_ANCHOR, m_index);
    }
    // In the box's own corner order, as the text box edits expect.
    g_hitRecords.AddRectRecord(textBox.left, textBox.top, textBox.right, textBox.bottom, HIT_TEXT_BODY, m_index,
                               -1);
    g_hitRecords.AddRectRecord(textBox.left, textBox.top, textBox.right, textBox.bottom, HIT_TEXT_HANDLE,
                               m_index, -1);
}

void CDrawShape::DrawPathOutline(UINT view, const LayerDrawRecord& record) {
    if (m_points.GetSize() == 0 || !OverlapsView(m_maxLat, m_minLat, m_maxLon, m_minLon, record)) {
        return;
    }
    HDC dc = record.dc;
    bool area = m_kind == SK_AREA;
    auto [colour, style, width] = PathPenOf(*this);
    OutlineStroker stroker(view, dc, colour, style, width);
    std::vector<PathStep> steps = WalkPath(view, *this, record);
    if (steps.empty()) {
        return;
    }
    // An unselected text line shows only its text.
    StrokeWalk(dc, stroker, steps, m_kind != SK_TEXTLINE || m_selected, m_selected);
    m_screenRect = WalkBounds(steps);
    int recordKind = area ? HIT_POLYGON_VERTEX : HIT_LINE_VERTEX;
    for (const PathStep& step : steps) {
        const POINT& p = step.pixel;
        const POINT& q = step.pair;
        if (step.recorded) {
            g_hitRecords.AddRectRecord(p.x, p.y, q.x, q.y, recordKind, m_index, step.vertex);
        }
    }
    RECT bounds = m_screenRect;
    InflateRect(&bounds, MARK_INFLATE, MARK_INFLATE);
    g_hitRecords.AddRectRecord(bounds.left, bounds.top, bounds.right, bounds.bottom,
                               area ? HIT_POLYGON_HANDLE : HIT_LINE_HANDLE, m_index, 0);
    if (m_kind == SK_TEXTLINE) {
        // A text line is never closed: its steps are its vertices in use.
        std::vector<POINT> path;
        for (const PathStep& step : steps) {
            path.push_back(step.pixel);
        }
        DrawTextLineText(dc, m_textAttr, path);
    }
    if (m_selected) {
        DrawBoundsMarks(dc, bounds, MARK_RED);
    }
}

void CDrawShape::DrawMoved(UINT view, HDC dc, double dLat, double dLon) {
    dLon += FigureShift(view, *this, dLon);
    if (IsBoxKind(m_kind)) {
        if (m_kind == SK_TEXT) {
            auto [anchor, centre] = ProjectTextArea(view, *this, dLat, dLon, nullptr);
            DrawBox(view, dc, anchor.x, anchor.y, centre.x, centre.y, kGreyMarks, kOutlinePass);
        } else {
            BoxProjection box = ProjectBox(view, *this, dLat, dLon, nullptr);
            DrawBox(view, dc, box.cx, box.cy, box.w, box.h, kGreyMarks, kOutlinePass);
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
        DrawBoundsMarks(dc, extent, MARK_GREY);
    }
}

void CDrawShape::GetScreenExtent(UINT view, HDC /*dc*/, RECT* out) {
    double shift = FigureShift(view, *this, 0);
    if (IsPathKind(m_kind)) {
        RECT extent = kEmptyExtent;
        for (const POINT& p : ProjectPointsInUse(view, *this, 0, shift, nullptr)) {
            GrowBox(&extent, p);
        }
        *out = extent;
        return;
    }
    if (m_kind == SK_RECT || m_kind == SK_ELLIPSE) {
        *out = ProjectBox(view, *this, 0, shift, nullptr).ScreenBox();
        return;
    }
    if (m_kind == SK_TEXT) {
        auto [anchor, centre] = ProjectTextArea(view, *this, 0, shift, nullptr);
        *out = TextAreaExtent(NormalisedRect(PlaceTextBox(m_textAttr, centre.x, centre.y)), anchor.x, anchor.y);
        return;
    }
    *out = RECT{0, 0, 0, 0};
}
