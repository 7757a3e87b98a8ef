// Figures and their parts: the records a drawing is made of.
//
// Positions are degrees of latitude and longitude in the storage datum
// (the host's datum 0). Records are held by value in growable arrays; a
// figure or point deleted in place keeps its slot with m_inUse 0.
#pragma once

#include <afxwin.h>

#include <utility>

class DrapeShape;
struct LayerDrawRecord;

enum ShapeKind {
    SK_NONE = 0,
    SK_RECT = 1,
    SK_ELLIPSE = 2,
    SK_TEXT = 3,
    SK_LINE = 4,
    SK_AREA = 5,
    SK_TEXTLINE = 6,
};

// The label the search shows for a kind; "" for kinds the system never makes.
LPCSTR ShapeKindLabel(int kind);

// Growth steps of the arrays.
enum {
    SHAPE_POINT_GROWTH = 1024,
    LAYER_SHAPE_GROWTH = 1024,
};

// The eight handles of a bounding box, numbered as the renderer draws them
// and the drag hits them. On screen north is up, so each also names a corner
// or edge midpoint of a screen rectangle.
enum ShapeHandle {
    HANDLE_BODY = -1,  // not a handle: the figure itself is dragged
    HANDLE_TOPLEFT = 0,
    HANDLE_TOPRIGHT = 1,
    HANDLE_BOTTOMLEFT = 2,
    HANDLE_BOTTOMRIGHT = 3,
    HANDLE_LEFT = 4,
    HANDLE_TOP = 5,
    HANDLE_RIGHT = 6,
    HANDLE_BOTTOM = 7,
    HANDLE_COUNT = 8,
};

// The empty bounds: a figure without points keeps them.
constexpr double SHAPE_EMPTY_MAX = -9999.9;
constexpr double SHAPE_EMPTY_MIN = 9999.9;

class CShapePoint {
public:
    CShapePoint() = default;
    CShapePoint(double lat, double lon) : m_lat(lat), m_lon(lon) {}
    virtual ~CShapePoint() = default;
    CShapePoint(const CShapePoint&) = default;
    CShapePoint& operator=(const CShapePoint&) = default;

    // Deletes the point in place: snapshot, m_inUse 0, m_index -1, modified.
    void MarkDeleted();

    double m_lat = 0.0;
    double m_lon = 0.0;
    int m_inUse = 1;
    int m_index = -1;
};

class CFontAttr {
public:
    CFontAttr() { Reset(0); }
    virtual ~CFontAttr() = default;
    // Copies every field but the metrics cache.
    CFontAttr(const CFontAttr& other) { *this = other; }
    CFontAttr& operator=(const CFontAttr& other);
    // As the copy, taking the face over instead of copying it.
    CFontAttr(CFontAttr&& other) noexcept { *this = std::move(other); }
    CFontAttr& operator=(CFontAttr&& other) noexcept;

    // Defaults of a horizontal or vertical font.
    void Reset(int vertical);

    // Makes the font for drawing (and fills m_metrics); 1 if it was made.
    int MakeFont(HDC dc, HFONT* font);
    // Draws text along pixel points with per-segment fonts at the segments'
    // angles; font is the one MakeFont made.
    void DrawTextAlongPath(HDC dc, HFONT font, const CString& text, const POINT* points, int count);
    // The two layouts of a text box: lines (horizontal) or columns (vertical).
    void DrawHorizontalText(HDC dc, const CString& text, const RECT& inner);
    void DrawVerticalText(HDC dc, const CString& text, const RECT& inner);

    int m_size;  // tenths of a point
    int m_vertical;
    int m_outline;
    int m_bold;
    int m_italic;
    int m_underline;
    int m_charSpacing;
    int m_lineSpacing;
    CString m_face;
    COLORREF m_textColor;
    COLORREF m_outlineColor;
    TEXTMETRICA m_metrics;  // filled when the font is made for drawing

private:
    // Every field but the face; clears the metrics cache.
    void CopySettings(const CFontAttr& other);
};

class CTextAttr {
public:
    CTextAttr() { Reset(); }
    virtual ~CTextAttr() = default;
    CTextAttr(const CTextAttr&) = default;
    CTextAttr& operator=(const CTextAttr&) = default;
    CTextAttr(CTextAttr&&) noexcept = default;
    CTextAttr& operator=(CTextAttr&&) noexcept = default;

    void Reset();
    // Draws m_text into the inner rectangle of m_screenRect with the font
    // already selected into dc.
    void DrawTextBox(HDC dc);

    CString m_text;
    CString m_reservedText;
    int m_showLeader;
    int m_showFrame;
    int m_boxWidth;  // pixels
    int m_boxHeight;
    int m_marginLeft;
    int m_marginTop;
    int m_marginRight;
    int m_marginBottom;
    int m_reservedFlag;
    RECT m_screenRect;  // the text box at the last drawing
    CFontAttr m_font;
};

// Five 32-bit values, copied as one block between figures and the palette.
struct LineFillAttr {
    COLORREF lineColor = 0;
    COLORREF fillColor = 0;
    int lineStyle = 1;
    int lineWidth = 1;
    int fillPattern = 0;
};

class CDrawShape {
public:
    CDrawShape();
    // Defaults, then centre and aux values with the bounds of kinds 1 to 3;
    // the kind stays 0 for the caller to set.
    CDrawShape(double lat, double lon, double auxLat, double auxLon);
    virtual ~CDrawShape();
    // The target is reset first (losing its own 3D cache); the copy never
    // gets one.
    CDrawShape(const CDrawShape& other);
    CDrawShape& operator=(const CDrawShape& other);
    // Moving hands the points, strings and 3D cache over without copying
    // them (as an array that grows relocates its figures); the source is
    // left without points or cache.
    CDrawShape(CDrawShape&& other) noexcept;
    CDrawShape& operator=(CDrawShape&& other) noexcept;

    void Reset();
    // Deletes the figure in place: snapshot, m_index -1, m_inUse 0, points
    // removed, modified. The figure keeps its slot in the layer.
    void MarkDeleted();

    // The empty bounds, which the first GrowBounds replaces.
    void ClearBounds();
    // Bounds from centre ± aux / 2 (kinds 1 to 3).
    void ComputeBoxBounds();
    // Bounds from the points (kinds 4 to 6); the empty bounds without points.
    void ComputePointBounds();
    // Widens the bounds to take in one position.
    void GrowBounds(double lat, double lon);

    // Drawing (render/): the fill pass paints the interior and enlarges
    // dirty; the outline pass draws lines, frames, text and selection marks
    // onto the record's device context and leaves hit records.
    int DrawFill(HDC dc, UINT view, const LayerDrawRecord& record, RECT* dirty);
    void DrawOutline(UINT view, const LayerDrawRecord& record);
    // A rectangle, ellipse or text area at pixel centre (cx, cy): (a, b) are
    // the pixel width and height (kinds 1, 2) or the text box centre (kind 3).
    int DrawBox(UINT view, HDC dc, int cx, int cy, int a, int b, int grey, int fillPass);
    int DrawBoxAt(UINT view, HDC dc, int cx, int cy, int grey, int fillPass);
    // Drag feedback: the figure moved by (dLat, dLon), in grey marks.
    void DrawMoved(UINT view, HDC dc, double dLat, double dLon);
    void GetScreenExtent(UINT view, HDC dc, RECT* out);

    // Moves a rectangle, ellipse or text area (snapshot first, modified).
    void MoveBoxFigure(double dLat, double dLon);
    // Moves every vertex of a line, area or text line (snapshot first, modified).
    void MovePoints(double dLat, double dLon);

    // Appends a vertex and widens the bounds to it (snapshot first, modified).
    void AppendPoint(double lat, double lon);
    // Inserts a vertex at array position vertex and renumbers every vertex
    // (snapshot first, modified); a position past the end is ignored.
    void InsertPoint(int vertex, double lat, double lon);
    // Deletes a vertex in place (its MarkDeleted: snapshot, modified).
    void DeletePoint(int vertex);
    // Live drag of a vertex: moves it and widens the bounds (no snapshot).
    void MoveVertex(int vertex, double lat, double lon);
    // Live drag of a bounds handle of a line, area or text line: stretches
    // the vertices about the opposite side so the bounds follow (no snapshot).
    // Each live drag ignores figures of other kinds and unknown handles.
    void ScaleToHandle(int handle, double lat, double lon);
    // Live drag of a handle of a rectangle or ellipse: moves its edges to
    // the pointer, extents kept signed (no snapshot).
    void ResizeBoxToHandle(int handle, double lat, double lon);
    // Live drag of a text area: HANDLE_BODY puts the box's middle at lat,
    // lon (and the anchor when the leader is hidden); a handle resizes the box by the pointer's
    // pixel distance from its edge in view (no snapshot).
    void EditTextAreaByHandle(UINT view, int handle, int x, int y, double lat, double lon);
    // The property sheet (ui/): true when the user confirmed and the figure
    // was rewritten (with an undo snapshot first), false when cancelled.
    bool EditProperties();

    CArray<CShapePoint> m_points;
    int m_inUse;
    int m_reserved;
    int m_index;
    int m_selected;
    CString m_name;
    CString m_reservedText;
    CTextAttr m_textAttr;
    LineFillAttr m_lineFill;
    double m_centerLat;
    double m_centerLon;
    int m_kind;
    double m_auxLat;
    double m_auxLon;
    DrapeShape* m_drape;
    int m_screenX;
    int m_screenY;
    RECT m_screenRect;
    double m_maxLat;
    double m_maxLon;
    double m_minLat;
    double m_minLon;

private:
    void DeleteDrape();
    // The fields a copy and a move both take by value (all but the points,
    // the texts and the 3D cache).
    void CopyPlainFields(const CDrawShape& other);
    // The outline pass of each sort of figure (render/): box, text area, path.
    void DrawBoxOutline(UINT view, const LayerDrawRecord& record);
    void DrawTextAreaOutline(UINT view, const LayerDrawRecord& record);
    void DrawPathOutline(UINT view, const LayerDrawRecord& record);
};
