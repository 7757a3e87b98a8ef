// The writer puts the file together in memory; its bytes must be those the
// field-by-field archive writing gives, for any drawing, and read back to
// the same drawing.
#include "ModelFixture.h"
#include "ReferenceDrawingWriter.h"

#include <random>

namespace {

// Bytes of every value a byte can take, with lengths around the three
// string prefix forms now and then.
CString RandomString(std::mt19937& random) {
    // A length below 255 takes one byte, one below 0xFFFE a marker and two bytes, and a longer one
    // a further marker and four bytes. The list has values on both sides of each limit.
    static const size_t kLengths[] = {0, 1, 7, 254, 255, 256, 0xFFFD, 0xFFFE, 0xFFFF, 70000};
    size_t length = random() % 8 ? random() % 40 : kLengths[random() % std::size(kLengths)];
    std::string bytes(length, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return CString(bytes);
}

// Half the values span the whole int range; a quarter are 0 to 2, as flags are, and a quarter are
// 0 down to -999.
int RandomInt(std::mt19937& random) {
    switch (random() % 4) {
        case 0: return static_cast<int>(random() % 3);
        case 1: return -static_cast<int>(random() % 1000);
        default: return static_cast<int>(random());
    }
}

// About one in sixteen is negative zero. It compares equal to 0.0 but has a different sign bit, so
// only a byte comparison notices when it is lost.
double RandomDouble(std::mt19937& random) {
    std::uniform_real_distribution<double> degrees(-180.0, 180.0);
    return random() % 16 ? degrees(random) : -0.0;
}

CDrawShape RandomFigure(std::mt19937& random) {
    CDrawShape shape(RandomDouble(random), RandomDouble(random), RandomDouble(random), RandomDouble(random));
    shape.m_kind = static_cast<int>(random() % 7);
    shape.m_reserved = RandomInt(random);
    shape.m_name = RandomString(random);
    shape.m_reservedText = RandomString(random);
    for (int p = 0, points = static_cast<int>(random() % 9); p < points; ++p) {
        CShapePoint point(RandomDouble(random), RandomDouble(random));
        // The index is the point's position, the rule that the reading test checks after loading.
        point.m_index = p;
        point.m_inUse = random() % 6 ? 1 : 0;
        shape.m_points.Add(point);
    }
    CTextAttr& text = shape.m_textAttr;
    text.m_text = RandomString(random);
    text.m_reservedText = RandomString(random);
    text.m_showLeader = RandomInt(random);
    text.m_showFrame = RandomInt(random);
    text.m_boxWidth = RandomInt(random);
    text.m_boxHeight = RandomInt(random);
    text.m_marginLeft = RandomInt(random);
    text.m_marginTop = RandomInt(random);
    text.m_marginRight = RandomInt(random);
    text.m_marginBottom = RandomInt(random);
    CFontAttr& font = text.m_font;
    // Reset comes first, as it would overwrite the values set below. The face is replaced half the
    // time, so the one Reset gives is written too.
    font.Reset(static_cast<int>(random() % 2));
    font.m_size = RandomInt(random);
    font.m_outline = RandomInt(random);
    font.m_bold = RandomInt(random);
    font.m_italic = RandomInt(random);
    font.m_underline = RandomInt(random);
    font.m_charSpacing = RandomInt(random);
    font.m_lineSpacing = RandomInt(random);
    if (random() % 2) font.m_face = RandomString(random);
    font.m_textColor = static_cast<COLORREF>(random());
    font.m_outlineColor = static_cast<COLORREF>(random());
    shape.m_lineFill = LineFillAttr{static_cast<COLORREF>(random()), static_cast<COLORREF>(random()),
                                    RandomInt(random), RandomInt(random), RandomInt(random)};
    // Some figures, like some points and layers, are marked as not in use, so both writers must
    // treat them alike.
    shape.m_inUse = random() % 8 ? 1 : 0;
    return shape;
}

// Replaces the global document with up to four layers of up to 29 figures. Zero is possible for
// both, so empty drawings and empty layers are covered.
void BuildRandomDrawing(std::mt19937& random) {
    g_document.ClearDocument();
    for (int l = 0, layers = static_cast<int>(random() % 5); l < layers; ++l) {
        // The reference points into the layer array and is used only until the next AddLayer,
        // which may move the elements.
        CDrawLayer& layer = *g_document.AddLayer();
        layer.m_name = RandomString(random);
        layer.m_visible = RandomInt(random);
        layer.m_inUse = random() % 6 ? 1 : 0;
        for (int f = 0, figures = static_cast<int>(random() % 30); f < figures; ++f) {
            AddShape(layer, RandomFigure(random));
        }
    }
}

// Returned as a string so that two results compare by length and every byte, zeros included.
std::string AssembledBytes() {
    std::vector<BYTE> bytes;
    AssembleDrawing(g_document, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The reference for both tests: the same document written field by field into a memory file.
std::string BytesByFields() {
    CMemFile file;
    WriteDrawingByFields(file, g_document);
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

}  // namespace

class DrawingBytesTest : public ModelTest {};

TEST_F(DrawingBytesTest, AssembledBytesAreTheFieldByFieldBytesAndReadBackTheSame) {
    // The seed is fixed, so a failing drawing number can be run again.
    std::mt19937 random(20240611);
    std::filesystem::path path = PathIn("random.gdt");
    for (int drawing = 0; drawing < 300; ++drawing) {
        BuildRandomDrawing(random);
        // Taken before the file is read, because ReadDrawing replaces the document it is made
        // from.
        std::string expected = BytesByFields();
        ASSERT_EQ(AssembledBytes(), expected) << "drawing " << drawing;
        ASSERT_EQ(WriteDrawing(path.c_str()), 1);
        ASSERT_EQ(ReadBytes(path), expected) << "drawing " << drawing;

        ASSERT_EQ(ReadDrawing(path.c_str(), 0), 1) << "drawing " << drawing;
        // Writing the loaded document again compares all that the format stores, without a
        // comparison of each field.
        EXPECT_EQ(AssembledBytes(), expected) << "drawing " << drawing << " read back differently";
        for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
            const CDrawLayer& layer = g_document.m_layers[l];
            for (int f = 0; f < layer.m_shapes.GetSize(); ++f) {
                const CDrawShape& shape = layer.m_shapes[f];
                // Positions are checked directly, in case equal bytes would hide a wrong index.
                ASSERT_EQ(shape.m_index, f);
                for (int p = 0; p < shape.m_points.GetSize(); ++p) ASSERT_EQ(shape.m_points[p].m_index, p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The same drawing read through WriteDrawingBytes, which gives the file in
// one write.
TEST_F(DrawingBytesTest, WriteDrawingBytesGivesTheFieldByFieldBytes) {
    std::mt19937 random(7);
    for (int drawing = 0; drawing < 50; ++drawing) {
        BuildRandomDrawing(random);
        // A new file for each drawing, so its bytes are those of this one write.
        CMemFile file;
        WriteDrawingBytes(file);
        ASSERT_EQ(std::string(file.Bytes().begin(), file.Bytes().end()), BytesByFields()) << drawing;
    }
}
