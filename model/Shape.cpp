/*
 * Gives figures, points, fonts and text attributes their default values, copies and moves them,
 * marks points and figures deleted, and keeps a figure's latitude/longitude bounds. A figure is
 * the sole owner of its 3D cache: a copy starts without one, a move carries it over, and a reset
 * or the destructor frees it. Deleting a point or figure takes an undo step first and then only
 * flags the object, leaving it in place. Bounds come either from centre and size or from the
 * points, and both paths overwrite what was there.
 */
#include "model/Shape.h"

#include "model/Document.h"
#include "model/DrapeShape.h"
#include "model/Undo.h"

#include <cstring>

// An unknown kind gives an empty string, not null, so the result can be used as text unchecked.
LPCSTR ShapeKindLabel(int kind) {
    switch (kind) {
        case SK_RECT: return "矩形";
        case SK_ELLIPSE: return "楕円";
        case SK_TEXT: return "テキスト";
        case SK_LINE: return "線";
        case SK_AREA: return "領域";
        case SK_TEXTLINE: return "テキストライン";
        default: return "";
    }
}

void CShapePoint::MarkDeleted() {
    // The undo step comes first, while the point still holds its index and in-use flag; taken
    // later it would record the deleted state.
    PushUndo();
    m_inUse = 0;
    m_index = -1;
    SetModified(1);
}

void CFontAttr::Reset(int vertical) {
    m_size = 100;
    m_vertical = vertical;
    m_outline = 0;
    m_bold = 0;
    m_italic = 0;
    m_underline = 0;
    m_charSpacing = 0;
    m_lineSpacing = 0;
    // On Windows a leading "@" selects the face variant with glyphs turned for vertical text, so
    // the face has to agree with m_vertical.
    m_face = vertical ? "@ＭＳ Ｐ明朝" : "ＭＳ Ｐ明朝";
    m_textColor = 0x000000;
    m_outlineColor = 0xFFFFFF;
    std::memset(&m_metrics, 0, sizeof m_metrics);
}

// Every field but the face; the metrics cache is cleared.
void CFontAttr::CopySettings(const CFontAttr& other) {
    m_size = other.m_size;
    m_vertical = other.m_vertical;
    m_outline = other.m_outline;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_charSpacing = other.m_charSpacing;
    m_lineSpacing = other.m_lineSpacing;
    m_textColor = other.m_textColor;
    m_outlineColor = other.m_outlineColor;
    std::memset(&m_metrics, 0, sizeof m_metrics);
}

CFontAttr& CFontAttr::operator=(CFontAttr&& other) noexcept {
    if (this != &other) {
        CopySettings(other);
        // Only the face is moved out; the other settings are plain values and stay as they were in
        // the source.
        m_face = std::move(other.m_face);
    }
    return *this;
}

CFontAttr& CFontAttr::operator=(const CFontAttr& other) {
    if (this != &other) {
        CopySettings(other);
        m_face = other.m_face;
    }
    return *this;
}

void CTextAttr::Reset() {
    m_text.Empty();
    m_reservedText.Empty();
    m_showLeader = 1;
    m_showFrame = 1;
    m_boxWidth = 100;
    m_boxHeight = 100;
    m_marginLeft = 0;
    m_marginTop = 0;
    m_marginRight = 0;
    m_marginBottom = 0;
    m_reservedFlag = 0;
    m_screenRect = RECT{0, 0, 0, 0};
    m_font.Reset(0);
}

// m_drape must be null before Reset runs, because Reset deletes whatever it points to.
CDrawShape::CDrawShape() : m_drape(nullptr) { Reset(); }

CDrawShape::CDrawShape(double lat, double lon, double auxLat, double auxLon) : m_drape(nullptr) {
    Reset();
    m_centerLat = lat;
    m_centerLon = lon;
    m_auxLat = auxLat;
    m_auxLon = auxLon;
    // Reset left the bounds empty, so they are worked out once the centre and size are in place.
    ComputeBoxBounds();
}

CDrawShape::~CDrawShape() { DeleteDrape(); }

void CDrawShape::CopyPlainFields(const CDrawShape& other) {
    m_inUse = other.m_inUse;
    m_reserved = other.m_reserved;
    m_index = other.m_index;
    m_selected = other.m_selected;
    m_lineFill = other.m_lineFill;
    m_centerLat = other.m_centerLat;
    m_centerLon = other.m_centerLon;
    m_kind = other.m_kind;
    m_auxLat = other.m_auxLat;
    m_auxLon = other.m_auxLon;
    m_screenX = other.m_screenX;
    m_screenY = other.m_screenY;
    m_screenRect = other.m_screenRect;
    m_maxLat = other.m_maxLat;
    m_maxLon = other.m_maxLon;
    m_minLat = other.m_minLat;
    m_minLon = other.m_minLon;
}

// Every field is taken from other, so nothing is reset first; the points
// keep the growth step a reset gives, and the copy gets no 3D cache.
CDrawShape::CDrawShape(const CDrawShape& other)
    : m_name(other.m_name), m_reservedText(other.m_reservedText), m_textAttr(other.m_textAttr), m_drape(nullptr) {
    m_points.SetSize(0, SHAPE_POINT_GROWTH);
    m_points.Copy(other.m_points);
    CopyPlainFields(other);
}

// The 3D cache goes with the figure.
CDrawShape::CDrawShape(CDrawShape&& other) noexcept
    : m_points(std::move(other.m_points)),
      m_name(std::move(other.m_name)),
      m_reservedText(std::move(other.m_reservedText)),
      m_textAttr(std::move(other.m_textAttr)),
      m_drape(other.m_drape) {
    // Without this both figures would delete the same cache.
    other.m_drape = nullptr;
    CopyPlainFields(other);
}

CDrawShape& CDrawShape::operator=(CDrawShape&& other) noexcept {
    // A self-move would otherwise free the figure's own cache.
    if (this == &other) {
        return *this;
    }
    DeleteDrape();
    m_points = std::move(other.m_points);
    m_name = std::move(other.m_name);
    m_reservedText = std::move(other.m_reservedText);
    m_textAttr = std::move(other.m_textAttr);
    m_drape = other.m_drape;
    other.m_drape = nullptr;
    CopyPlainFields(other);
    return *this;
}

CDrawShape& CDrawShape::operator=(const CDrawShape& other) {
    // Reset below would empty the points before they could be copied from the same object.
    if (this == &other) {
        return *this;
    }
    // This also frees the target's 3D cache, which was built for the figure being replaced.
    Reset();
    m_points.Copy(other.m_points);
    m_name = other.m_name;
    m_reservedText = other.m_reservedText;
    m_textAttr = other.m_textAttr;
    CopyPlainFields(other);
    return *this;
}

void CDrawShape::Reset() {
    m_points.RemoveAll();
    m_points.SetSize(0, SHAPE_POINT_GROWTH);
    m_inUse = 1;
    m_reserved = 1;
    m_index = -1;
    m_selected = 0;
    m_name.Empty();
    m_reservedText.Empty();
    m_textAttr.Reset();
    m_lineFill = LineFillAttr();
    m_centerLat = 0.0;
    m_centerLon = 0.0;
    m_kind = SK_NONE;
    m_auxLat = 0.1;
    m_auxLon = 0.1;
    DeleteDrape();
    m_screenX = 0;
    m_screenY = 0;
    m_screenRect = RECT{0, 0, 0, 0};
    ClearBounds();
}

void CDrawShape::MarkDeleted() {
    // Must precede the changes below, since the points are thrown away here and undo needs them.
    PushUndoBeforeChanging(*this);
    m_index = -1;
    m_inUse = 0;
    m_points.RemoveAll();
    m_points.SetSize(0, SHAPE_POINT_GROWTH);
    SetModified(1);
}

// GrowBounds only pushes sides outwards, so collecting bounds has to start from these empty values
// or the old box would survive.
void CDrawShape::ClearBounds() {
    m_maxLat = SHAPE_EMPTY_MAX;
    m_maxLon = SHAPE_EMPTY_MAX;
    m_minLat = SHAPE_EMPTY_MIN;
    m_minLon = SHAPE_EMPTY_MIN;
}

void CDrawShape::ComputeBoxBounds() {
    m_maxLat = m_centerLat + m_auxLat / 2;
    m_minLat = m_centerLat - m_auxLat / 2;
    m_maxLon = m_centerLon + m_auxLon / 2;
    m_minLon = m_centerLon - m_auxLon / 2;
}

// Points (35, 139) and (36, 138) give latitudes 35 to 36 and longitudes 138 to 139. With no points
// the bounds stay empty.
void CDrawShape::ComputePointBounds() {
    ClearBounds();
    for (int i = 0; i < m_points.GetSize(); ++i) {
        GrowBounds(m_points[i].m_lat, m_points[i].m_lon);
    }
}

void CDrawShape::GrowBounds(double lat, double lon) {
    // The tests are independent, not else-if, because the first point after ClearBounds has to set
    // both the maximum and the minimum.
    if (lat > m_maxLat) m_maxLat = lat;
    if (lat < m_minLat) m_minLat = lat;
    if (lon > m_maxLon) m_maxLon = lon;
    if (lon < m_minLon) m_minLon = lon;
}

void CDrawShape::DeleteDrape() {
    delete m_drape;
    // Nulling the pointer lets this run again, as when the destructor follows a Reset; deleting
    // null does nothing.
    m_drape = nullptr;
}
