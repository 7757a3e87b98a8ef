// Writes a seed corpus of real drawing files, made by the writer: empty,
// one layer, every figure kind, long strings, several layers.
#include "model/Document.h"
#include "model/DrawingFile.h"

#include <cstdio>
#include <string>

namespace {

CDrawShape& Add(CDrawLayer& layer, int kind) {
    CDrawShape shape(35.0, 135.0, 0.2, 0.4);
    shape.m_kind = kind;
    shape.m_name = "図形";
    // The kinds from SK_LINE up are given points, so this test relies on the order of the SK_
    // values. The points run from 35.00, 135.00 to 35.03, 134.94.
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

void Write(const std::string& folder, const char* name) {
    std::string path = folder + "/" + name + ".gdt";
    if (!WriteDrawing(path.c_str())) {
        std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", path.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    // One drawing is grown from file to file, so the order of the steps below decides what each
    // file holds.
    g_document.ClearDocument();
    Write(folder, "empty");

    g_document.GetCurrentLayer(1);
    Write(folder, "one-layer");

    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    for (int kind = SK_RECT; kind <= SK_TEXTLINE; ++kind) {
        CDrawShape& shape = Add(layer, kind);
        shape.m_textAttr.m_text = "テキスト\r\n二行目";
        shape.m_textAttr.m_font.Reset(kind % 2);
    }
    Write(folder, "every-kind");

    // 300 characters are more than a one-byte length can hold (255).
    layer.m_shapes[0].m_name = CString(std::string(300, 'x'));
    // The second layer is hidden and empty; the third gets one area. The reference layer is not
    // used from here on, as adding layers may move the first.
    g_document.AddLayer()->m_visible = 0;
    Add(*g_document.AddLayer(), SK_AREA);
    Write(folder, "long-strings-three-layers");
    return 0;
}
