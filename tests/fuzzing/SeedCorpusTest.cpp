// The seed drawings hold what the plug-in writes: each one's bytes are
// those of the same drawing made through the plug-in, with its own default
// names and code page 932 texts; and the files the fuzz build's seed writer
// writes are those bytes.
#include "fuzz/SeedDrawings.h"
#include "model/Document.h"
#include "model/DrawingFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

CDrawShape& AddFigure(CDrawLayer& layer, int kind) {
    CDrawShape shape(35.0, 135.0, 0.2, 0.4);
    shape.m_kind = kind;
    shape.m_name = "図形";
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

// The bytes the plug-in writes for each seed, made as a user's drawing is.
std::map<std::string, std::vector<BYTE>> PluginBytes() {
    std::map<std::string, std::vector<BYTE>> bytes;
    g_document.ClearDocument();
    AssembleDrawing(g_document, bytes["empty"]);
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AssembleDrawing(g_document, bytes["one-layer"]);
    for (int kind = SK_RECT; kind <= SK_TEXTLINE; ++kind) {
        CDrawShape& shape = AddFigure(layer, kind);
        shape.m_textAttr.m_text = "テキスト\r\n二行目";
        shape.m_textAttr.m_font.Reset(kind % 2);
    }
    AssembleDrawing(g_document, bytes["every-kind"]);
    g_document.m_layers[0].m_shapes[0].m_name = CString(std::string(300, 'x'));
    g_document.AddLayer()->m_visible = 0;
    AddFigure(*g_document.AddLayer(), SK_AREA);
    AssembleDrawing(g_document, bytes["long-strings-three-layers"]);
    g_document.ClearDocument();
    return bytes;
}

}  // namespace

TEST(SeedCorpusTest, EverySeedHoldsTheBytesThePluginWrites) {
    std::map<std::string, std::vector<BYTE>> expected = PluginBytes();
    // The one-layer drawing: the document, a layer named 新規 #1 in code
    // page 932 (7 bytes), its visible flag and the closing chunk.
    EXPECT_EQ(expected["one-layer"].size(), 36u);
    ASSERT_EQ(SeedDrawings().size(), expected.size());
    for (const SeedDrawing& seed : SeedDrawings()) {
        seed.make();
        std::vector<BYTE> bytes;
        AssembleDrawing(g_document, bytes);
        ASSERT_TRUE(expected.count(seed.name)) << seed.name;
        EXPECT_EQ(bytes, expected[seed.name]) << seed.name;
    }
    g_document.ClearDocument();
}

TEST(SeedCorpusTest, FuzzBuildWritesTheSameFiles) {
    std::string writer = std::string(VELMORA_FUZZ_BIN) + "/make_seed_corpus";
    if (access(writer.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "no fuzz build at " << VELMORA_FUZZ_BIN;
    }
    char folder[] = "/tmp/velmora-seeds-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(std::system((writer + " " + folder).c_str()), 0);
    for (const auto& [name, bytes] : PluginBytes()) {
        std::string path = std::string(folder) + "/" + name + ".gdt";
        std::ifstream file(path, std::ios::binary);
        std::vector<BYTE> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, bytes) << name;
        std::remove(path.c_str());
    }
    rmdir(folder);
}
