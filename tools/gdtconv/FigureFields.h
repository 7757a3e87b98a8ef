// The attribute fields every exported feature carries: each stored value of
// a figure (and of its layer), under names of at most ten characters so that
// a shapefile's table keeps them unchanged. Reading them back restores the
// figure; a feature from another program may have any or none of them.
#pragma once

#include <ogr_core.h>

#include <string>

enum FieldId {
    FIELD_LAYER,       // the layer's name
    FIELD_LAYER_POS,   // the layer's position in the drawing, from 0
    FIELD_LAYER_VIS,   // 1 = the layer is shown
    FIELD_FIG_POS,     // the figure's position in its layer, from 0
    FIELD_NAME,
    FIELD_UNNAMED,     // 1 = the figure has no name (KML shows a text's label as its name)
    FIELD_KIND,        // "rectangle", "ellipse", "text", "line", "area", "textline"
    FIELD_RESERVED,
    FIELD_RES_TEXT,
    FIELD_CENTER_LAT,  // the stored values, in the storage datum
    FIELD_CENTER_LON,
    FIELD_AUX_LAT,
    FIELD_AUX_LON,
    FIELD_LINE_COLOR,  // colours as #RRGGBB
    FIELD_FILL_COLOR,
    FIELD_LINE_STYLE,
    FIELD_LINE_WIDTH,
    FIELD_FILL_PAT,
    FIELD_TEXT,
    FIELD_TEXT_RES,
    FIELD_LEADER,
    FIELD_FRAME,
    FIELD_BOX_WIDTH,
    FIELD_BOX_HEIGHT,
    FIELD_MARGIN_L,
    FIELD_MARGIN_T,
    FIELD_MARGIN_R,
    FIELD_MARGIN_B,
    FIELD_TEXT_FLAG,
    FIELD_FONT_FACE,
    FIELD_FONT_SIZE,   // tenths of a point
    FIELD_VERTICAL,
    FIELD_OUTLINE,
    FIELD_BOLD,
    FIELD_ITALIC,
    FIELD_UNDERLINE,
    FIELD_CHAR_SPACE,
    FIELD_LINE_SPACE,
    FIELD_TEXT_COLOR,
    FIELD_OUTL_COLOR,
    FIELD_VERTICES,    // the figure's points; the ring of an area has one more
    FIELD_CLOCKWISE,   // 1 = the area's points run clockwise (GIS programs turn rings)
    FIELD_CP932,       // codes of texts that UTF-8 gives back as their other code (TextBytes.h)
    FIELD_POINTS,      // stored points the geometry does not carry: of a box figure, or of a
                       // path in a format that rounds positions (PositionText.h)
    FIELD_BOX,         // center_lat ... aux_lon as text, for formats that round real fields (PositionText.h)
    FIELD_EXACT,       // stored points that the datum's way back misses (ExactPoints.h)
    FIELD_COUNT,
};

struct FieldInfo {
    const char* name;
    OGRFieldType type;
};

const FieldInfo& FieldOf(FieldId field);

// "rectangle" ... "textline" for kinds 1 to 6; 0 for a word that names none.
const char* KindWord(int kind);
int KindOfWord(const std::string& word);

// A COLORREF (0x00BBGGRR) as "#RRGGBB"; a value with its high byte set (the
// plug-in makes none, a file may hold one) as "#RRGGBB" and that byte.
std::string ColourText(unsigned colour);
// "#RRGGBB" or "#RRGGBBHH" back; false for anything else.
bool ParseColourText(const std::string& text, unsigned* colour);
