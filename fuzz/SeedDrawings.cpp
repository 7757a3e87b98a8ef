/*
 * Builds small drawings in the global g_document, each from a maker function listed under a name
 * in the table SeedDrawings returns. A maker starts by clearing the document, itself or through
 * the maker it extends, so seeds can be made in any order, but making one discards what the
 * document held. Layers get numbered names and figures come from Add, with fixed values
 * throughout.
 */
#include "fuzz/SeedDrawings.h"

#include "model/Document.h"

namespace {

// The code page 932 bytes of the texts the seeds hold.
const char kNewLayer[] = "\x90\x56\x8b\x4b #";                  // 新規 #
const char kFigureName[] = "\x90\x7d\x8c\x60";                   // 図形
const char kTwoLines[] = "\x83\x65\x83\x4c\x83\x58\x83\x67\r\n"  // テキスト
                         "\x93\xf1\x8d\x73\x96\xda";             // 二行目
const char kFace[] = "\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9";  // ＭＳ Ｐ明朝
const char kVerticalFace[] = "@\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9";

// The numbered name a new layer gets, as the plug-in numbers it.
void NameLayer(CDrawLayer& layer, int number) { layer.m_name = CString(kNewLayer + std::to_string(number)); }

// A font's defaults with the face in code page 932.
void ResetFont(CFontAttr& font, int vertical) {
    font.Reset(vertical);
    font.m_face = vertical ? kVerticalFace : kFace;
}

// The reference points into the layer's own array, so finish with it before adding another figure
// there.
CDrawShape& Add(CDrawLayer& layer, int kind) {
    CDrawShape shape(35.0, 135.0, 0.2, 0.4);
    shape.m_kind = kind;
    shape.m_name = kFigureName;
    ResetFont(shape.m_textAttr.m_font, 0);
    // Kinds from SK_LINE on get four points, running from 35.00, 135.00 to 35.03, 134.94; bounds
    // are computed once all are in.
    if (kind >= SK_LINE) {
        for (int i = 0; i < 4; ++i) {
            CShapePoint point(35.0 + i * 0.01, 135.0 - i * 0.02);
            point.m_index = i;
            shape.m_points.Add(point);
        }
        shape.ComputePointBounds();
    }
    int index = layer.m_shapes.Add(shape);
    layer.m_shapes[index].m_index = index;
    return layer.m_shapes[index];
}

CDrawLayer& FirstLayer() {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    NameLayer(layer, 1);
    return layer;
}

void MakeEmpty() { g_document.ClearDocument(); }

void MakeOneLayer() {
    g_document.ClearDocument();
    FirstLayer();
}

void MakeEveryKind() {
    g_document.ClearDocument();
    CDrawLayer& layer = FirstLayer();
    for (int kind = SK_RECT; kind <= SK_TEXTLINE; ++kind) {
        CDrawShape& shape = Add(layer, kind);
        shape.m_textAttr.m_text = kTwoLines;
        // Odd kinds get the vertical font, even ones the horizontal.
        ResetFont(shape.m_textAttr.m_font, kind % 2);
    }
}

void MakeLongStringsThreeLayers() {
    MakeEveryKind();
    // 300 characters are more than a one-byte length can count.
    g_document.m_layers[0].m_shapes[0].m_name = CString(std::string(300, 'x'));
    CDrawLayer& hidden = *g_document.AddLayer();
    NameLayer(hidden, 2);
    hidden.m_visible = 0;
    CDrawLayer& third = *g_document.AddLayer();
    NameLayer(third, 3);
    Add(third, SK_AREA);
}

}  // namespace

const std::vector<SeedDrawing>& SeedDrawings() {
    static const std::vector<SeedDrawing> seeds = {
        {"empty", MakeEmpty},
        {"one-layer", MakeOneLayer},
        {"every-kind", MakeEveryKind},
        {"long-strings-three-layers", MakeLongStringsThreeLayers},
    };
    return seeds;
}
