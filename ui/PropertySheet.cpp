// The figure property sheet: pages chosen by the figure's kind, filled from
// the figure, and written back only when the user confirms with OK.
#include "ui/PropertyPages.h"

#include "model/Undo.h"
#include "render/CoordinateMapping.h"

#include <PluginIf.h>

#include <cstdlib>

namespace {

// Added to both extents of an ellipse when it is written from centre and size, not from corners;
// in latitude it comes to about 0.55 m.
constexpr double kEllipseExtentAllowance = 0.000005;  // degrees

// Metres between two storage positions, to the nearest whole metre.
UINT RoundedDistance(double lat1, double lon1, double lat2, double lon2) {
    tagGEOPOS a{lat1, lon1};
    tagGEOPOS b{lat2, lon2};
    // The cast truncates, so adding 0.5 first rounds to nearest: 12.4 m gives 12, 12.5 m gives 13.
    return static_cast<UINT>(HPI_GetDistance(&a, &b) + 0.5);
}

// A font size text in tenths of a point; 10.0 points for anything below 0.1.
int FontSizeOf(const CString& text) {
    // "10.5" gives 105; a second decimal is cut off, and text that does not start with a number
    // reads as 0 and so becomes 100.
    int size = static_cast<int>(std::atof(text.GetString()) * 10.0);
    return size < 1 ? 100 : size;
}

// The figure stores a centre and full extents in the storage datum, so each corner is the centre
// plus or minus half an extent, converted on its own. Latitude grows northward: centre 35.0 with
// extent 0.2 puts the top at 35.1 and the bottom at 34.9.
void FillBoxPage(const CDrawShape& shape, CPropertyRect* page) {
    const double lat = shape.m_centerLat, lon = shape.m_centerLon;
    const double halfLat = shape.m_auxLat / 2, halfLon = shape.m_auxLon / 2;
    page->m_name = shape.m_name;
    StorageToViewDatum(lat + halfLat, lon - halfLon, &page->m_pos[0], &page->m_pos[1]);
    StorageToViewDatum(lat - halfLat, lon + halfLon, &page->m_pos[2], &page->m_pos[3]);
    StorageToViewDatum(lat, lon, &page->m_pos[4], &page->m_pos[5]);
    // Both sizes are measured through the centre, on storage positions. The width depends on the
    // latitude it is taken at, since a degree of longitude shortens towards the poles.
    page->m_sizeH = RoundedDistance(lat, lon - halfLon, lat, lon + halfLon);
    page->m_sizeV = RoundedDistance(lat - halfLat, lon, lat + halfLat, lon);
}

// One font record is spread over two pages: the spacings go to the layout page, the rest to the
// font page. WriteFont gathers them again.
void FillFontPages(const CFontAttr& font, int isTextLine, CPropertyTextSize* layout, CPropertyFont* page) {
    layout->m_charSpacing = font.m_charSpacing;
    layout->m_lineSpacing = font.m_lineSpacing;
    layout->m_isTextLine = isTextLine;
    page->m_face = font.m_face;
    // The size is held in tenths of a point, so 105 shows as "10.5"; FontSizeOf does the reverse.
    page->m_sizeText.Format("%.1lf", font.m_size * 0.1);
    page->m_bold = font.m_bold;
    page->m_outline = font.m_outline;
    page->m_italic = font.m_italic;
    page->m_underline = font.m_underline;
    page->m_textColor = font.m_textColor;
    page->m_outlineColor = font.m_outlineColor;
    page->m_vertical = font.m_vertical;
    // The condition groups as (text line or vertical), so either one sets the flag.
    page->m_trueTypeOnly = isTextLine || font.m_vertical ? 1 : 0;
}

void FillAttrPage(const LineFillAttr& attrs, CPropertyAttr* page) {
    page->lineColor = attrs.lineColor;
    page->fillColor = attrs.fillColor;
    page->m_lineStyle = attrs.lineStyle;
    // Despite its name, the index member carries the width itself here, and m_lineStyle the style
    // code. A page that is never opened therefore hands back exactly what it was given.
    page->m_widthIndex = attrs.lineWidth;
    page->m_patternIndex = attrs.fillPattern;
}

LineFillAttr AttrsOf(const CPropertyAttr& page) {
    LineFillAttr attrs;
    attrs.lineColor = page.lineColor;
    attrs.fillColor = page.fillColor;
    attrs.lineStyle = page.m_lineStyle;
    attrs.lineWidth = page.m_widthIndex;
    attrs.fillPattern = page.m_patternIndex;
    return attrs;
}

// Vertical writing is not written back: the figure keeps the setting it had.
void WriteFont(const CPropertyTextSize& layout, const CPropertyFont& page, CFontAttr* font) {
    font->m_charSpacing = layout.m_charSpacing;
    font->m_lineSpacing = layout.m_lineSpacing;
    font->m_face = page.m_face;
    font->m_size = FontSizeOf(page.m_sizeText);
    font->m_textColor = page.m_textColor;
    font->m_outlineColor = page.m_outlineColor;
    font->m_bold = page.m_bold;
    font->m_outline = page.m_outline;
    font->m_italic = page.m_italic;
    font->m_underline = page.m_underline;
}

// Only the group of the mode left selected is used: corners ignore the sizes, and centre and size
// ignores the corners. The name is taken in both modes.
void WriteBox(const CPropertyRect& page, int isEllipse, CDrawShape* shape) {
    shape->m_name = page.m_name;
    if (page.m_mode == 0) {
        double aLat, aLon, bLat, bLon;
        ViewDatumToStorage(page.m_pos[0], page.m_pos[1], &aLat, &aLon);
        ViewDatumToStorage(page.m_pos[2], page.m_pos[3], &bLat, &bLon);
        // Corners 35.1, 139.0 and 34.9, 139.4 give the centre 35.0, 139.2 and the extents 0.2 and
        // 0.4.
        shape->m_centerLat = (aLat + bLat) / 2;
        shape->m_centerLon = (aLon + bLon) / 2;
        // Corners as entered: a top-left south-east of the bottom-right gives negative extents.
        shape->m_auxLat = aLat - bLat;
        shape->m_auxLon = bLon - aLon;
    } else {
        double lat, lon;
        ViewDatumToStorage(page.m_pos[4], page.m_pos[5], &lat, &lon);
        shape->m_centerLat = lat;
        shape->m_centerLon = lon;
        double wLat, wLon, eLat, eLon, nLat, nLon, sLat, sLon;
        // Walks half the size from the centre to the west, east, north and south; the differences
        // between opposite end points are the extents in degrees. Dividing by 2.0 keeps the half
        // metre of an odd size: 5 m goes 2.5 m each way.
        GeodesicDestination(lat, lon, page.m_sizeH / 2.0, 270, &wLat, &wLon);
        GeodesicDestination(lat, lon, page.m_sizeH / 2.0, 90, &eLat, &eLon);
        GeodesicDestination(lat, lon, page.m_sizeV / 2.0, 0, &nLat, &nLon);
        GeodesicDestination(lat, lon, page.m_sizeV / 2.0, 180, &sLat, &sLon);
        shape->m_auxLon = eLon - wLon;
        shape->m_auxLat = nLat - sLat;
        if (isEllipse) {
            shape->m_auxLon += kEllipseExtentAllowance;
            shape->m_auxLat += kEllipseExtentAllowance;
        }
    }
    // Must come last, once the centre and both extents hold their new values.
    shape->ComputeBoxBounds();
}

}  // namespace

// Returns false, with the figure untouched, when the kind has no sheet or the user does not
// confirm. The sheet keeps pointers to the pages added, so they are locals that outlive DoModal;
// those not added are never shown.
bool CDrawShape::EditProperties() {
    CPropertySheet sheet("プロパティ", CWnd::FromHandle(HPI_GetMainWnd()));
    CPropertyRect rect;
    CPropertyEllipse ellipse;
    CPropertyText text;
    CPropertyTextSize layout;
    CPropertyFont font;
    CPropertyTextLine textLine;
    CPropertyName name;
    CPropertyAttr attr;

    switch (m_kind) {
        case SK_RECT:
        case SK_ELLIPSE: {
            // A reference to the base class lets the ellipse page be filled and added by the same
            // code, without a copy.
            CPropertyRect& general = m_kind == SK_RECT ? rect : ellipse;
            FillBoxPage(*this, &general);
            sheet.AddPage(&general);
            break;
        }
        case SK_TEXT:
            text.m_text = m_textAttr.m_text;
            text.m_showFrame = m_textAttr.m_showFrame;
            text.m_showLeader = m_textAttr.m_showLeader;
            // For a text the centre members hold the anchor point and the aux members the text
            // box's position, not extents as for a box.
            StorageToViewDatum(m_centerLat, m_centerLon, &text.m_pos[0], &text.m_pos[1]);
            StorageToViewDatum(m_auxLat, m_auxLon, &text.m_pos[2], &text.m_pos[3]);
            layout.m_width = m_textAttr.m_boxWidth;
            layout.m_height = m_textAttr.m_boxHeight;
            layout.m_marginLeft = m_textAttr.m_marginLeft;
            layout.m_marginTop = m_textAttr.m_marginTop;
            layout.m_marginRight = m_textAttr.m_marginRight;
            layout.m_marginBottom = m_textAttr.m_marginBottom;
            FillFontPages(m_textAttr.m_font, 0, &layout, &font);
            sheet.AddPage(&text);
            sheet.AddPage(&layout);
            sheet.AddPage(&font);
            break;
        case SK_LINE:
        case SK_AREA:
            name.m_name = m_name;
            sheet.AddPage(&name);
            break;
        case SK_TEXTLINE:
            textLine.m_text = m_textAttr.m_text;
            // The box size and margins stay 0 on the layout page, and are not read back for a text
            // line.
            FillFontPages(m_textAttr.m_font, 1, &layout, &font);
            sheet.AddPage(&textLine);
            sheet.AddPage(&layout);
            sheet.AddPage(&font);
            break;
        default:
            return false;
    }
    if (m_kind != SK_TEXTLINE) {
        FillAttrPage(m_lineFill, &attr);
        sheet.AddPage(&attr);
    }

    if (sheet.DoModal() != IDOK) {
        return false;
    }

    // Comes after OK, so that cancelling records nothing, and before the first write, so that the
    // old values are still in the figure.
    PushUndoBeforeChanging(*this);
    switch (m_kind) {
        case SK_LINE:
        case SK_AREA:
            m_name = name.m_name;
            break;
        case SK_RECT:
            WriteBox(rect, 0, this);
            break;
        case SK_ELLIPSE:
            WriteBox(ellipse, 1, this);
            break;
        case SK_TEXT:
            m_textAttr.m_text = text.m_text;
            ViewDatumToStorage(text.m_pos[0], text.m_pos[1], &m_centerLat, &m_centerLon);
            ViewDatumToStorage(text.m_pos[2], text.m_pos[3], &m_auxLat, &m_auxLon);
            m_textAttr.m_showLeader = text.m_showLeader;
            m_textAttr.m_showFrame = text.m_showFrame;
            m_textAttr.m_boxWidth = layout.m_width;
            m_textAttr.m_boxHeight = layout.m_height;
            m_textAttr.m_marginLeft = layout.m_marginLeft;
            m_textAttr.m_marginTop = layout.m_marginTop;
            m_textAttr.m_marginRight = layout.m_marginRight;
            m_textAttr.m_marginBottom = layout.m_marginBottom;
            WriteFont(layout, font, &m_textAttr.m_font);
            break;
        case SK_TEXTLINE:
            m_textAttr.m_text = textLine.m_text;
            // Takes only the spacings from the layout page.
            WriteFont(layout, font, &m_textAttr.m_font);
            break;
        default:
            break;
    }
    if (m_kind != SK_TEXTLINE) {
        m_lineFill = AttrsOf(attr);
    }
    // True means the user chose OK, even if no value was altered.
    return true;
}
