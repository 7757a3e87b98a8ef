// The ".gdt" file: its bytes, reading them back, and the failures.
#include "ModelFixture.h"

#include "model/DrawingFormat.h"

#include <vplatform/file_system.h>

#include <cstring>
#include <unistd.h>

namespace {

const char kReadFailed[] = "16:ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kWriteFailed[] = "16:ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";

// A drawing with one figure of every kind, a deleted figure and a deleted
// point, text and attributes that differ from the defaults.
void BuildRichDrawing() {
    CDrawLayer& first = *g_document.GetCurrentLayer(1);
    first.m_name = "道路";
    CDrawShape& rect = AddShape(first, MakeBox(SK_RECT, 35.0, 135.0, 0.2, 0.4));
    rect.m_name = "矩形その一";
    rect.m_lineFill = LineFillAttr{0x0000FF, 0x00FF00, 13, 3, 27};
    rect.m_reserved = 7;
    rect.m_reservedText = "予約";
    AddShape(first, MakeBox(SK_ELLIPSE, 35.5, 135.5, 0.1, 0.3)).m_name = "楕円";
    CDrawShape& text = AddShape(first, MakeBox(SK_TEXT, 36.0, 136.0, 36.1, 136.1));
    text.m_textAttr.m_text = "横書き\r\nテキスト";
    text.m_textAttr.m_boxWidth = -120;
    text.m_textAttr.m_marginLeft = 4;
    text.m_textAttr.m_showFrame = 0;
    text.m_textAttr.m_font.Reset(1);
    text.m_textAttr.m_font.m_bold = 1;
    text.m_textAttr.m_font.m_textColor = 0x123456;
    AddShape(first, MakeLine(SK_LINE, {{1, 2}, {3, 4}})).MarkDeleted();
    CDrawShape& line = AddShape(first, MakeLine(SK_LINE, {{35.0, 135.0}, {35.1, 135.1}, {35.2, 135.3}}));
    line.m_points[1].MarkDeleted();

    CDrawLayer* second = g_document.AddLayer();
    second->m_name = "区域";
    second->m_visible = 0;
    AddShape(*second, MakeLine(SK_AREA, {{10, 20}, {11, 21}, {12, 20}}));
    AddShape(*second, MakeLine(SK_TEXTLINE, {{10, 20}, {10, 21}})).m_textAttr.m_text = "沿線";
}

// The file's layout as the tests below walk it.
constexpr size_t kWord = GDT_WORD_SIZE;
constexpr size_t kHead = GDT_RECORD_HEAD_SIZE;
// A layer's name follows its chunk length; the first layer's comes after
// the document's head and the layer's.
constexpr size_t kFirstLayerNameAt = kHead + kHead + kWord;
// The first figure of the first layer, and its first point.
constexpr size_t kFirstFigureAt = kHead + kHead;
constexpr size_t kFirstPointAt = kFirstFigureAt + kHead;

// Where the records of a written file end, found from its counts and chunk
// lengths alone: a record is complete in a cut file when it ends at or
// before the cut.
struct RecordEnds {
    std::vector<std::vector<size_t>> figures;  // per layer, in file order
    std::vector<size_t> names;                 // the end of each layer's name
    std::vector<size_t> visibles;              // the end of each layer's visible word
    std::vector<size_t> layers;
};

RecordEnds WalkRecords(const std::string& bytes) {
    RecordEnds ends;
    size_t at = kHead;
    for (int l = 0, layers = IntAt(bytes, kWord); l < layers; ++l) {
        int figures = IntAt(bytes, at + kWord);
        at += kHead;
        ends.figures.emplace_back();
        for (int f = 0; f < figures; ++f) {
            size_t points = static_cast<size_t>(IntAt(bytes, at + kWord));
            at += kHead + points * GDT_POINT_RECORD_SIZE;
            at += kWord + static_cast<size_t>(IntAt(bytes, at));
            ends.figures.back().push_back(at);
        }
        size_t chunk = at + kWord;
        size_t nameLength = static_cast<unsigned char>(bytes.at(chunk));  // short names: a one-byte prefix
        ends.names.push_back(chunk + GDT_SHORT_STRING_PREFIX + nameLength);
        ends.visibles.push_back(ends.names.back() + kWord);
        at = chunk + static_cast<size_t>(IntAt(bytes, at));
        ends.layers.push_back(at);
    }
    return ends;
}

// Layers "L0", "L1", … holding the given numbers of figures, boxes and
// lines by turns; odd layers hidden.
void BuildLayers(const std::vector<int>& figuresPerLayer) {
    for (size_t l = 0; l < figuresPerLayer.size(); ++l) {
        CDrawLayer& layer = l == 0 ? *g_document.GetCurrentLayer(1) : *g_document.AddLayer();
        layer.m_name = CString("L" + std::to_string(l));
        layer.m_visible = l % 2 ? 0 : 1;
        for (int f = 0; f < figuresPerLayer[l]; ++f) {
            CDrawShape& shape = AddShape(layer, f % 2 ? MakeLine(SK_LINE, {{35.0, 135.0}, {35.1, 135.2}})
                                                      : MakeBox(SK_RECT, 35.0, 135.0, 0.2, 0.4));
            shape.m_name = CString("F" + std::to_string(l) + "." + std::to_string(f));
        }
    }
}

// One line per layer: name, visibility, and each figure's name, number and
// point count.
std::vector<std::string> Summary(const CArray<CDrawLayer>& layers) {
    std::vector<std::string> lines;
    for (int l = 0; l < layers.GetSize(); ++l) {
        const CDrawLayer& layer = layers[l];
        std::string line = layer.m_name.Bytes() + (layer.m_visible ? " shown:" : " hidden:");
        for (int f = 0; f < layer.m_shapes.GetSize(); ++f) {
            const CDrawShape& shape = layer.m_shapes[f];
            line += " " + shape.m_name.Bytes() + "#" + std::to_string(shape.m_index) + "/" +
                    std::to_string(shape.m_points.GetSize());
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

class DrawingFileTest : public ModelTest {
protected:
    std::string WriteAndRead() {
        std::filesystem::path path = PathIn("drawing.gdt");
        EXPECT_EQ(WriteDrawing(path.c_str()), 1);
        return ReadBytes(path);
    }
    // Reads bytes written to a file; the result of ReadDrawing.
    int ReadFrom(const std::string& bytes, int add = 0) {
        std::filesystem::path path = PathIn("input.gdt");
        WriteBytes(path, bytes);
        return ReadDrawing(path.c_str(), add);
    }
    // Reads the first length bytes of a file, as if it had been cut there.
    int ReadCutAt(const std::string& bytes, size_t length, int add) { return ReadFrom(bytes.substr(0, length), add); }
    // A file that starts with head and is stretched to length bytes by a
    // hole: large, yet a few blocks on disk.
    std::filesystem::path SparseFile(const std::string& head, unsigned long long length) {
        std::filesystem::path path = PathIn("sparse.gdt");
        WriteBytes(path, head);
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(length)), 0);
        return path;
    }
};

TEST_F(DrawingFileTest, EmptyDrawingIsTwelveBytes) {
    EXPECT_EQ(WriteAndRead(), Int32(100) + Int32(0) + Int32(0));
}

TEST_F(DrawingFileTest, OneEmptyLayerIsThirtySixBytes) {
    g_document.GetCurrentLayer(1);
    std::string expected = Int32(100) + Int32(1) + Int32(100) + Int32(0) + Int32(12) +
                           std::string("\x07\x90\x56\x8B\x4B\x20\x23\x31", 8) + Int32(1) + Int32(0);
    EXPECT_EQ(WriteAndRead(), expected);
    EXPECT_EQ(IsModified(), 0);
}

TEST_F(DrawingFileTest, RecordSizesOfPointsAttributesAndFonts) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    layer.m_name = "";
    CDrawShape& line = AddShape(layer, MakeLine(SK_LINE, {{35.25, 135.5}}));
    line.m_textAttr.m_font.m_face = "abc";
    std::string bytes = WriteAndRead();
    // The heads of the document, the layer and the figure, then the point record.
    size_t point = kFirstPointAt;
    EXPECT_EQ(IntAt(bytes, point), 100);
    EXPECT_EQ(IntAt(bytes, point + kWord), 16);
    double lat;
    std::memcpy(&lat, bytes.data() + point + kHead, sizeof lat);
    EXPECT_DOUBLE_EQ(lat, 35.25);
    // The line-and-fill record closes the figure's chunk: 28 bytes.
    size_t figureChunkAt = point + GDT_POINT_RECORD_SIZE;
    size_t figureEnd = figureChunkAt + kWord + static_cast<size_t>(IntAt(bytes, figureChunkAt));
    size_t lineFill = figureEnd - GDT_LINEFILL_RECORD_SIZE;
    EXPECT_EQ(IntAt(bytes, lineFill), 100);
    EXPECT_EQ(IntAt(bytes, lineFill + kWord), 20);
    // The font record ends the text block, just before the line-and-fill record.
    size_t fontChunk = lineFill - (41 + 3) - kWord;
    EXPECT_EQ(IntAt(bytes, fontChunk), 41 + 3);
    EXPECT_EQ(IntAt(bytes, fontChunk - kWord), 100);
}

TEST_F(DrawingFileTest, StringLengthPrefixForms) {
    struct Case {
        int length;
        std::string prefix;
    } cases[] = {{254, "\xFE"}, {255, std::string("\xFF\xFF\x00", 3)}, {0xFFFD, "\xFF\xFD\xFF"},
                 {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)}};
    for (const Case& c : cases) {
        g_document.ClearDocument();
        g_document.GetCurrentLayer(1)->m_name = CString(std::string(static_cast<size_t>(c.length), 'n'));
        std::string bytes = WriteAndRead();
        EXPECT_EQ(bytes.substr(kFirstLayerNameAt, c.prefix.size()), c.prefix) << c.length;
        ASSERT_EQ(ReadFrom(bytes), 1);
        EXPECT_EQ(g_document.m_layers[0].m_name.GetLength(), c.length);
    }
}

TEST_F(DrawingFileTest, RoundTripKeepsEveryStoredFieldAndRenumbers) {
    BuildRichDrawing();
    std::string first = WriteAndRead();
    ASSERT_EQ(ReadFrom(first), 1);

    ASSERT_EQ(g_document.m_layers.GetSize(), 2);
    const CDrawLayer& roads = g_document.m_layers[0];
    EXPECT_EQ(roads.m_name, "道路");
    ASSERT_EQ(roads.m_shapes.GetSize(), 4);  // the deleted figure is gone
    const CDrawShape& rect = roads.m_shapes[0];
    EXPECT_EQ(rect.m_name, "矩形その一");
    EXPECT_EQ(rect.m_reservedText, "予約");
    EXPECT_EQ(rect.m_reserved, 7);
    EXPECT_EQ(rect.m_lineFill.fillPattern, 27);
    EXPECT_EQ(rect.m_lineFill.lineStyle, 13);
    EXPECT_DOUBLE_EQ(rect.m_maxLon, 135.2);
    const CDrawShape& text = roads.m_shapes[2];
    EXPECT_EQ(text.m_textAttr.m_text, "横書き\r\nテキスト");
    EXPECT_EQ(text.m_textAttr.m_boxWidth, -120);
    EXPECT_EQ(text.m_textAttr.m_showFrame, 0);
    EXPECT_EQ(text.m_textAttr.m_font.m_vertical, 1);
    EXPECT_EQ(text.m_textAttr.m_font.m_face, "@ＭＳ Ｐ明朝");
    EXPECT_EQ(text.m_textAttr.m_font.m_textColor, 0x123456u);
    const CDrawShape& line = roads.m_shapes[3];
    EXPECT_EQ(line.m_index, 3);
    ASSERT_EQ(line.m_points.GetSize(), 2);  // the deleted point is gone
    EXPECT_EQ(line.m_points[1].m_index, 1);
    EXPECT_DOUBLE_EQ(line.m_points[1].m_lon, 135.3);
    EXPECT_DOUBLE_EQ(line.m_maxLat, 35.2);
    EXPECT_EQ(g_document.m_layers[1].m_visible, 0);
    EXPECT_EQ(g_document.m_current, -1);
    EXPECT_EQ(IsModified(), 0);

    EXPECT_EQ(WriteAndRead(), first);  // writing again gives the same bytes
}

TEST_F(DrawingFileTest, AddModeAppendsToTheCurrentLayerAndTakesTheLastLayerName) {
    BuildRichDrawing();
    std::string file = WriteAndRead();
    g_document.ClearDocument();
    CDrawLayer& a = *g_document.GetCurrentLayer(1);
    a.m_name = "A";
    AddShape(a, MakeBox(SK_RECT, 1, 1, 1, 1));
    AddShape(a, MakeBox(SK_RECT, 2, 2, 1, 1));
    SetModified(0);

    ASSERT_EQ(ReadFrom(file, 1), 1);
    ASSERT_EQ(g_document.m_layers.GetSize(), 1);
    const CDrawLayer& layer = g_document.m_layers[0];
    ASSERT_EQ(layer.m_shapes.GetSize(), 2 + 4 + 2);
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) EXPECT_EQ(layer.m_shapes[i].m_index, i);
    EXPECT_EQ(layer.m_shapes[2].m_name, "矩形その一");
    EXPECT_EQ(layer.m_name, "区域");
    EXPECT_EQ(layer.m_visible, 0);
    EXPECT_EQ(IsModified(), 1);
}

TEST_F(DrawingFileTest, AddModeWithoutALayerReadsNothing) {
    g_document.GetCurrentLayer(1);
    std::string file = WriteAndRead();
    g_document.ClearDocument();
    EXPECT_EQ(ReadFrom(file, 1), 1);
    EXPECT_EQ(g_document.m_layers.GetSize(), 0);
}

TEST_F(DrawingFileTest, ExtraChunkBytesOfANewerWriterAreSkipped) {
    g_document.GetCurrentLayer(1)->m_name = "L";
    AddShape(g_document.m_layers[0], MakeBox(SK_RECT, 35, 135, 1, 1)).m_name = "F";
    std::string bytes = WriteAndRead();
    // Lengthen the figure's chunk by three bytes of a field this reader does
    // not know. The rectangle has no points: its chunk follows its head.
    size_t figureChunkAt = kFirstFigureAt + kHead;
    size_t figureEnd = figureChunkAt + kWord + static_cast<size_t>(IntAt(bytes, figureChunkAt));
    SetIntAt(bytes, figureChunkAt, IntAt(bytes, figureChunkAt) + 3);
    bytes.insert(figureEnd, "xyz");
    ASSERT_EQ(ReadFrom(bytes), 1);
    ASSERT_EQ(g_document.m_layers.GetSize(), 1);
    EXPECT_EQ(g_document.m_layers[0].m_name, "L");
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_name, "F");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawingFileTest, VersionAbove100AnywhereFailsTheRead) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    layer.m_name = "L";
    AddShape(layer, MakeLine(SK_LINE, {{35.0, 135.0}})).m_textAttr.m_font.m_face = "F";
    std::string good = WriteAndRead();
    // The version words of the document, the layer, the figure, its point,
    // its text block, the font and the line-and-fill record. The figure's
    // chunk holds two empty strings, four doubles and two words before the
    // text block; the text block's chunk two empty strings and eight words
    // before the font; the font's chunk has the face "F".
    const size_t text = kFirstPointAt + GDT_POINT_RECORD_SIZE + kWord + 2 * GDT_SHORT_STRING_PREFIX +
                        4 * GDT_DOUBLE_SIZE + 2 * kWord;
    const size_t font = text + kHead + 2 * GDT_SHORT_STRING_PREFIX + 8 * kWord;
    const size_t lineFill = font + kHead + GDT_FONT_CHUNK_BASE + 1;
    const size_t versions[] = {0, kHead, kFirstFigureAt, kFirstPointAt, text, font, lineFill};
    for (size_t at : versions) {
        ASSERT_EQ(IntAt(good, at), 100) << at;
        std::string bad = good;
        SetIntAt(bad, at, 101);
        g_document.ClearDocument();
        vp::GetModalDriver().ClearRequests();
        EXPECT_EQ(ReadFrom(bad), 0) << "version at " << at;
        EXPECT_EQ(Messages(), std::vector<std::string>{kReadFailed}) << at;
        EXPECT_EQ(g_document.m_layers.GetSize(), 0) << at;
    }
}

TEST_F(DrawingFileTest, ReadFailsWhenTheFileEndsEarlyAndKeepsCompletedLayers) {
    BuildRichDrawing();
    std::string good = WriteAndRead();
    SetModified(1);
    std::string cut = good.substr(0, good.size() - 10);  // inside the second layer
    EXPECT_EQ(ReadFrom(cut), 0);
    ASSERT_EQ(g_document.m_layers.GetSize(), 1);
    EXPECT_EQ(g_document.m_layers[0].m_name, "道路");
    EXPECT_EQ(IsModified(), 1);  // unchanged by a failed read
    EXPECT_EQ(Messages(), std::vector<std::string>{kReadFailed});
}

TEST_F(DrawingFileTest, ReadFailsWhenACountIsLargerThanTheFile) {
    struct Case {
        size_t offset;
        int32_t value;
    } cases[] = {// the document's layer count, then the layer's figure count
                 {kWord, 0x7FFFFFFF},
                 {kHead + kWord, 100000000}};
    g_document.GetCurrentLayer(1);
    std::string good = WriteAndRead();
    for (const Case& c : cases) {
        std::string bad = good;
        SetIntAt(bad, c.offset, c.value);
        vp::GetModalDriver().ClearRequests();
        EXPECT_EQ(ReadFrom(bad), 0) << c.offset;
        EXPECT_EQ(Messages(), std::vector<std::string>{kReadFailed}) << c.offset;
    }
}

// A negative chunk length says more was taken than announced: the reader
// goes on from where it stands, and the drawing reads as written.
TEST_F(DrawingFileTest, ANegativeChunkLengthReadsOnFromWhereTheReaderStands) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    layer.m_name = "L";
    CDrawShape& line = AddShape(layer, MakeLine(SK_LINE, {{35.0, 135.0}}));
    line.m_name = "F";
    line.m_textAttr.m_font.m_face = "X";
    line.m_lineFill = LineFillAttr{0x0000FF, 0x00FF00, 13, 3, 27};
    std::string good = WriteAndRead();
    std::vector<std::string> written = Summary(g_document.m_layers);
    // Where the records start: the figure's chunk holds the name "F", an
    // empty string, four doubles and two words before its text block; the
    // text block's chunk two empty strings and eight words before the font;
    // the font's chunk has the face "X".
    const size_t figure = kFirstPointAt + GDT_POINT_RECORD_SIZE;
    const size_t textRecord = figure + kWord + 2 + GDT_SHORT_STRING_PREFIX + 4 * GDT_DOUBLE_SIZE + 2 * kWord;
    const size_t fontRecord = textRecord + kHead + 2 * GDT_SHORT_STRING_PREFIX + 8 * kWord;
    const size_t lineFillRecord = fontRecord + kHead + GDT_FONT_CHUNK_BASE + 1;
    ASSERT_EQ(IntAt(good, textRecord), 100);
    ASSERT_EQ(IntAt(good, fontRecord), 100);
    ASSERT_EQ(IntAt(good, lineFillRecord), 100);
    // The chunk lengths of the point, the figure, its text block, the font,
    // the line-and-fill record, the layer (the name "L" and a word) and the
    // document.
    const size_t point = kFirstPointAt + kWord;
    const size_t text = textRecord + kWord;
    const size_t font = fontRecord + kWord;
    const size_t lineFill = lineFillRecord + kWord;
    const size_t layerChunk = lineFillRecord + GDT_LINEFILL_RECORD_SIZE;
    const size_t document = good.size() - kWord;
    ASSERT_EQ(IntAt(good, point), 16);
    ASSERT_EQ(IntAt(good, font), GDT_FONT_CHUNK_BASE + 1);
    ASSERT_EQ(IntAt(good, lineFill), 20);
    ASSERT_EQ(IntAt(good, layerChunk), 6);
    ASSERT_EQ(IntAt(good, document), 0);
    for (size_t at : {point, figure, text, font, lineFill, layerChunk, document}) {
        for (int32_t length : {-1, INT32_MIN}) {
            SCOPED_TRACE(testing::Message() << "length " << length << " at " << at);
            std::string bytes = good;
            SetIntAt(bytes, at, length);
            g_document.ClearDocument();
            vp::GetModalDriver().ClearRequests();
            EXPECT_EQ(ReadFrom(bytes), 1);
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(Summary(g_document.m_layers), written);
            if (g_document.m_layers.GetSize() == 1 && g_document.m_layers[0].m_shapes.GetSize() == 1) {
                const CDrawShape& read = g_document.m_layers[0].m_shapes[0];
                EXPECT_EQ(read.m_textAttr.m_font.m_face, "X");
                EXPECT_EQ(read.m_lineFill.fillPattern, 27);
                EXPECT_EQ(read.m_points[0].m_lon, 135.0);
            }
        }
    }
}

// A negative count means no records: the layers, figures or points it
// counts are none, and the rest of the record reads on.
TEST_F(DrawingFileTest, ANegativeCountMeansNoRecords) {
    struct Case {
        const char* name;
        int layers;   // 0: no layer, 1: an empty layer, 2: a layer with a rectangle
        size_t count;  // where the count is
        std::vector<std::string> read;
    } cases[] = {
        {"layers", 0, kWord, {}},
        {"figures", 1, kHead + kWord, {"L shown:"}},
        {"points", 2, kFirstFigureAt + kWord, {"L shown: F#0/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_document.ClearDocument();
        if (c.layers > 0) g_document.GetCurrentLayer(1)->m_name = "L";
        if (c.layers > 1) AddShape(g_document.m_layers[0], MakeBox(SK_RECT, 35, 135, 1, 1)).m_name = "F";
        std::string bytes = WriteAndRead();
        ASSERT_EQ(IntAt(bytes, c.count), 0);
        SetIntAt(bytes, c.count, -1);
        g_document.ClearDocument();
        vp::GetModalDriver().ClearRequests();
        EXPECT_EQ(ReadFrom(bytes), 1);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Summary(g_document.m_layers), c.read);
    }
}

TEST_F(DrawingFileTest, ReadFailsWhenAStringRunsPastTheEnd) {
    g_document.GetCurrentLayer(1);
    std::string bytes = WriteAndRead();
    bytes[kFirstLayerNameAt] = '\x7F';  // the layer name claims 127 bytes
    EXPECT_EQ(ReadFrom(bytes), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kReadFailed});
}

TEST_F(DrawingFileTest, MissingFileReadsAsSuccessWithoutTouchingTheDrawing) {
    g_document.GetCurrentLayer(1);
    EXPECT_EQ(ReadDrawing(PathIn("absent.gdt").c_str(), 0), 1);
    EXPECT_EQ(g_document.m_layers.GetSize(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawingFileTest, WriteIntoAFolderThatRefusesFilesFailsAndKeepsTheOldFile) {
    g_document.GetCurrentLayer(1);
    std::filesystem::path folder = PathIn("locked");
    std::filesystem::create_directory(folder);
    std::filesystem::path target = folder / "old.gdt";
    WriteBytes(target, "previous contents");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running as a user whom folder permissions do not stop";
    }
    SetModified(1);
    EXPECT_EQ(WriteDrawing(target.c_str()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(IsModified(), 1);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), "previous contents");
}

TEST_F(DrawingFileTest, WriteIntoAFolderThatRefusesEveryoneFails) {
    g_document.GetCurrentLayer(1);
    SetModified(1);
    EXPECT_EQ(WriteDrawing("/proc/velmora-refused.gdt"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(IsModified(), 1);
}

TEST_F(DrawingFileTest, WriteToAPathThatCannotBeCreatedFails) {
    g_document.GetCurrentLayer(1);
    EXPECT_EQ(WriteDrawing(PathIn("no/such/folder/x.gdt").c_str()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kWriteFailed});
}

TEST_F(DrawingFileTest, WriteOnAFullDiskFailsAndKeepsTheOldFile) {
    BuildRichDrawing();
    std::filesystem::path target = PathIn("keep.gdt");
    WriteBytes(target, "previous contents");
    vp::SetFileSystemSpace(100);  // fewer bytes free than the drawing needs
    SetModified(1);
    EXPECT_EQ(WriteDrawing(target.c_str()), 0);
    vp::SetFileSystemSpace(-1);
    EXPECT_EQ(Messages(), std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(IsModified(), 1);
    EXPECT_EQ(ReadBytes(target), "previous contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);  // no leftover temporary
}

TEST_F(DrawingFileTest, SaveAfterAFailedSaveSucceedsAndReplacesTheFile) {
    g_document.GetCurrentLayer(1);
    std::filesystem::path target = PathIn("again.gdt");
    WriteBytes(target, "old");
    vp::SetFileSystemSpace(5);
    EXPECT_EQ(WriteDrawing(target.c_str()), 0);
    vp::SetFileSystemSpace(-1);
    EXPECT_EQ(WriteDrawing(target.c_str()), 1);
    EXPECT_EQ(ReadBytes(target).size(), 36u);
}

// Every cut of a few small drawings: in open mode the layers complete before
// the cut stay, in add mode the figures complete before it and the last
// layer name and visibility read in full. Counts larger than what is left
// must not stop the records that are there from being read.
TEST_F(DrawingFileTest, ReadKeepsTheRecordsCompleteBeforeACut) {
    struct Case {
        const char* what;
        std::vector<int> figuresPerLayer;
    } cases[] = {{"two layers of two figures", {2, 2}},
                 {"four empty layers", {0, 0, 0, 0}},
                 {"a layer of sixteen figures and an empty one", {16, 0}}};
    for (const Case& c : cases) {
        g_document.ClearDocument();
        BuildLayers(c.figuresPerLayer);
        CArray<CDrawLayer> original = g_document.m_layers;
        std::string whole = WriteAndRead();
        RecordEnds ends = WalkRecords(whole);
        ASSERT_EQ(ends.layers.size(), c.figuresPerLayer.size()) << c.what;
        int openMismatches = 0, addMismatches = 0;
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            bool complete = cut == whole.size();

            // Open: replaces the drawing once the document's version is read.
            g_document.ClearDocument();
            g_document.GetCurrentLayer(1)->m_name = "before";
            SetModified(1);
            vp::GetModalDriver().ClearRequests();
            CArray<CDrawLayer> expected;
            if (cut < kWord) {
                expected = g_document.m_layers;
            }
            for (size_t l = 0; cut >= kWord && l < ends.layers.size() && ends.layers[l] <= cut; ++l) {
                expected.Add(original[static_cast<int>(l)]);
            }
            int result = ReadCutAt(whole, cut, 0);
            bool same = result == (complete ? 1 : 0) && IsModified() == (complete ? 0 : 1) &&
                        Messages().size() == (complete ? 0u : 1u) &&
                        Summary(g_document.m_layers) == Summary(expected);
            if (!same && openMismatches++ == 0) {
                ADD_FAILURE() << c.what << ", open, cut at " << cut << " of " << whole.size() << ": result " << result
                              << ", " << Summary(g_document.m_layers).size() << " layers instead of "
                              << Summary(expected).size() << ": " << testing::PrintToString(Summary(g_document.m_layers))
                              << " instead of " << testing::PrintToString(Summary(expected));
            }

            // Add: appends to the current layer, which takes the names read.
            g_document.ClearDocument();
            CDrawLayer& current = *g_document.GetCurrentLayer(1);
            current.m_name = "A";
            AddShape(current, MakeBox(SK_ELLIPSE, 1, 1, 1, 1)).m_name = "existing";
            SetModified(0);
            vp::GetModalDriver().ClearRequests();
            expected = g_document.m_layers;
            CDrawLayer& into = expected[0];
            for (size_t l = 0; l < ends.layers.size(); ++l) {
                for (size_t f = 0; f < ends.figures[l].size() && ends.figures[l][f] <= cut; ++f) {
                    int at = into.m_shapes.Add(original[static_cast<int>(l)].m_shapes[static_cast<int>(f)]);
                    into.m_shapes[at].m_index = at;
                }
                if (ends.names[l] <= cut) into.m_name = original[static_cast<int>(l)].m_name;
                if (ends.visibles[l] <= cut) into.m_visible = original[static_cast<int>(l)].m_visible;
            }
            result = ReadCutAt(whole, cut, 1);
            same = result == (complete ? 1 : 0) && IsModified() == (complete ? 1 : 0) &&
                   Messages().size() == (complete ? 0u : 1u) && Summary(g_document.m_layers) == Summary(expected);
            if (!same && addMismatches++ == 0) {
                ADD_FAILURE() << c.what << ", add, cut at " << cut << " of " << whole.size() << ": result " << result
                              << ", " << testing::PrintToString(Summary(g_document.m_layers)) << " instead of "
                              << testing::PrintToString(Summary(expected));
            }
        }
        EXPECT_EQ(openMismatches, 0) << c.what << ": cuts read wrongly in open mode";
        EXPECT_EQ(addMismatches, 0) << c.what << ": cuts read wrongly in add mode";
    }
}

// A string length of 2 GiB or more in a file that really is that long
// (sparse): the read fails with the message instead of overrunning memory.
TEST_F(DrawingFileTest, ReadFailsCleanlyOnAStringLengthOf2GiBOrMore) {
    g_document.GetCurrentLayer(1)->m_name = "";
    std::string head = WriteAndRead();
    const unsigned lengths[] = {0x80000000u, 0xFFFFFFFFu};
    for (unsigned length : lengths) {
        // The empty name's one-byte prefix becomes the long form.
        std::string damaged = head.substr(0, kFirstLayerNameAt) + std::string("\xFF\xFF\xFF", 3) +
                              Int32(static_cast<int32_t>(length));
        std::filesystem::path path = SparseFile(damaged, damaged.size() + length + 4096ull);
        g_document.ClearDocument();
        vp::GetModalDriver().ClearRequests();
        EXPECT_EQ(ReadDrawing(path.c_str(), 0), 0) << length;
        EXPECT_EQ(Messages(), std::vector<std::string>{kReadFailed}) << length;
        EXPECT_EQ(g_document.m_layers.GetSize(), 0) << length;
    }
}
