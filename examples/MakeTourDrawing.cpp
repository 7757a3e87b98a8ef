// Writes the demo's drawing: one figure of every kind around Tokyo station,
// with Japanese texts, semi-transparent and patterned fills, and dashes.
//   make_tour_drawing PATH
#include "model/Document.h"
#include "model/DrawingFile.h"

#include <cstdio>

namespace {

// The figures below are placed by offsets from here, in degrees: 0.0010 of latitude is about 111
// m.
constexpr double kLat = 35.6781, kLon = 139.7705;  // near Tokyo station, Tokyo datum

CDrawShape& Add(CDrawLayer& layer, CDrawShape shape) {
    // Add gives the figure's position, so the index can be set only now, and on the stored figure
    // instead of the argument.
    int index = layer.m_shapes.Add(shape);
    layer.m_shapes[index].m_index = index;
    // The reference points into m_shapes, whose elements may move as it grows, so main finishes
    // each figure before adding the next.
    return layer.m_shapes[index];
}

CDrawShape Path(int kind, std::initializer_list<std::pair<double, double>> offsets) {
    CDrawShape shape;
    shape.m_kind = kind;
    for (const auto& [dLat, dLon] : offsets) {
        CShapePoint point(kLat + dLat, kLon + dLon);
        // The size before the Add is the position the point will get: 0, 1, 2 and so on.
        point.m_index = shape.m_points.GetSize();
        shape.m_points.Add(point);
    }
    shape.ComputePointBounds();
    return shape;
}

CDrawShape Box(int kind, double dLat, double dLon, double auxLat, double auxLon) {
    // The last two values are passed on as they are, while TextArea adds its last two to the
    // origin.
    CDrawShape shape(kLat + dLat, kLon + dLon, auxLat, auxLon);
    shape.m_kind = kind;
    return shape;
}

CDrawShape TextArea(double dLat, double dLon, double boxLat, double boxLon, const char* text, int vertical) {
    // Both pairs are offsets from the origin: boxLat 0.0016 and boxLon 0.0022 give 35.6797,
    // 139.7727.
    CDrawShape shape(kLat + dLat, kLon + dLon, kLat + boxLat, kLon + boxLon);
    shape.m_kind = SK_TEXT;
    // Reset comes before the size is set, so that it cannot undo it.
    shape.m_textAttr.m_font.Reset(vertical);
    shape.m_textAttr.m_text = text;
    shape.m_textAttr.m_font.m_size = 110;
    shape.m_textAttr.m_marginLeft = shape.m_textAttr.m_marginTop = 4;
    shape.m_textAttr.m_marginRight = shape.m_textAttr.m_marginBottom = 4;
    return shape;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tour_drawing PATH\n");
        return 2;
    }
    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    layer.m_name = "東京駅の周り";

    CDrawShape& square = Add(layer, Box(SK_RECT, 0.0010, -0.0040, 0.0022, 0.0035));
    square.m_name = "広場";
    // The values are matched to LineFillAttr's by position, so their order matters.
    square.m_lineFill = LineFillAttr{RGB(200, 0, 0), RGB(255, 0, 0), 1, 2, 1};

    CDrawShape& pond = Add(layer, Box(SK_ELLIPSE, -0.0022, -0.0035, 0.0018, 0.0030));
    pond.m_name = "池";
    pond.m_lineFill = LineFillAttr{RGB(0, 0, 160), RGB(0, 90, 220), 13, 2, 20};

    CDrawShape& block = Add(layer, Path(SK_AREA, {{0.0025, 0.0010}, {0.0030, 0.0045}, {0.0005, 0.0050}, {0.0002, 0.0020}}));
    block.m_name = "街区";
    block.m_lineFill = LineFillAttr{RGB(0, 120, 0), RGB(0, 200, 0), 1, 2, 1};

    CDrawShape& road = Add(layer, Path(SK_LINE, {{-0.0035, -0.0060}, {-0.0010, -0.0010}, {-0.0005, 0.0030}, {-0.0030, 0.0060}}));
    road.m_name = "道";
    road.m_lineFill = LineFillAttr{RGB(120, 60, 0), 0, 11, 3, 0};

    CDrawShape& station = Add(layer, TextArea(0.0000, 0.0000, 0.0016, 0.0022, "東京駅\r\n丸の内口", 0));
    station.m_textAttr.m_boxWidth = 110;
    station.m_textAttr.m_boxHeight = 44;
    station.m_textAttr.m_font.m_bold = 1;
    station.m_lineFill = LineFillAttr{RGB(0, 0, 0), RGB(255, 255, 255), 1, 1, 2};

    // Both offset pairs are the same, so the two points coincide, and the leader is turned off
    // below.
    CDrawShape& column = Add(layer, TextArea(-0.0010, 0.0048, -0.0010, 0.0048, "縦書きの案内", 1));
    column.m_textAttr.m_boxWidth = 30;
    column.m_textAttr.m_boxHeight = 110;
    column.m_textAttr.m_showLeader = 0;
    column.m_textAttr.m_font.m_outline = 1;
    column.m_textAttr.m_font.m_textColor = RGB(0, 0, 140);
    column.m_lineFill = LineFillAttr{RGB(0, 0, 140), RGB(255, 255, 200), 1, 1, 2};

    CDrawShape& along = Add(layer, Path(SK_TEXTLINE, {{-0.0030, -0.0062}, {-0.0012, -0.0022}, {-0.0009, 0.0010}}));
    along.m_textAttr.m_text = "行幸通りに沿って";
    along.m_textAttr.m_font.m_textColor = RGB(120, 60, 0);
    along.m_textAttr.m_font.m_outline = 1;
    along.m_textAttr.m_font.m_size = 120;

    // The longitude stays the same and the latitude falls by 0.0038, so the path runs due south,
    // to suit vertical text.
    CDrawShape& down = Add(layer, Path(SK_TEXTLINE, {{0.0040, -0.0062}, {0.0002, -0.0062}}));
    down.m_textAttr.m_font.Reset(1);
    down.m_textAttr.m_text = "下へ縦書き";
    down.m_textAttr.m_font.m_textColor = RGB(90, 0, 90);
    down.m_textAttr.m_font.m_size = 120;

    // Exit codes: 0 written, 1 not written, 2 wrong arguments.
    return WriteDrawing(argv[1]) ? 0 : 1;
}
