// The reader and writer against the field-by-field reference ones: the
// same bytes for any drawing, and for any bytes (whole, cut or damaged)
// the same result, message and drawing, field by field.
#include "ModelFixture.h"
#include "ReferenceDrawingReader.h"
#include "ReferenceDrawingWriter.h"

#include <charconv>
#include <cstring>
#include <random>
#include <sstream>

namespace {

// A drawing's fields as text, quickly: numbers in decimal, doubles as
// their bits, strings between brackets.
class FieldText {
public:
    FieldText& operator<<(long long value) {
        // 24 characters are enough for the longest value, a sign and 19 digits, so the conversion
        // cannot run out of room and its error code is not looked at.
        char digits[24];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        m_text += ' ';
        return *this;
    }
    // Without overloads for int and DWORD a call with either would be ambiguous between the long
    // long and the double version.
    FieldText& operator<<(int value) { return *this << static_cast<long long>(value); }
    FieldText& operator<<(DWORD value) { return *this << static_cast<long long>(value); }
    FieldText& operator<<(double value) {
        uint64_t bits;
        // Comparing bits tells -0.0 from 0.0 and lets a NaN from a damaged file equal the same
        // NaN, which a comparison of the doubles would not do.
        std::memcpy(&bits, &value, sizeof bits);
        char digits[24];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, bits, 16).ptr);
        m_text += ' ';
        return *this;
    }
    FieldText& operator<<(const CString& value) {
        // The brackets keep an empty string visible as "[]", so it cannot be confused with a
        // missing field.
        m_text += '[';
        m_text += value.Bytes();
        m_text += "] ";
        return *this;
    }
    FieldText& operator<<(const char* word) {
        m_text += word;
        return *this;
    }
    std::string m_text;
};

// Every field of the drawing a reader sets, stored or worked out (indices,
// bounds, flags, growth steps), one line per record.
std::string Describe(const CDrawDocument& document) {
    FieldText out;
    out << "current " << document.m_current << "layers " << document.m_layers.GetSize() << "\n";
    for (int l = 0; l < document.m_layers.GetSize(); ++l) {
        const CDrawLayer& layer = document.m_layers[l];
        // The growth step is part of the text, so two readers that fill equal arrays but set them
        // up differently are told apart.
        out << "layer " << layer.m_name << layer.m_visible << layer.m_inUse << layer.m_shapes.GetSize()
            << layer.m_shapes.GetGrowBy() << "\n";
        for (int f = 0; f < layer.m_shapes.GetSize(); ++f) {
            const CDrawShape& s = layer.m_shapes[f];
            const CTextAttr& t = s.m_textAttr;
            const CFontAttr& font = t.m_font;
            out << " figure " << s.m_index << s.m_inUse << s.m_kind << s.m_reserved << s.m_selected << s.m_name
                << s.m_reservedText << s.m_centerLat << s.m_centerLon << s.m_auxLat << s.m_auxLon << "bounds "
                << s.m_maxLat << s.m_maxLon << s.m_minLat << s.m_minLon << "line " << s.m_lineFill.lineColor
                << s.m_lineFill.fillColor << s.m_lineFill.lineStyle << s.m_lineFill.lineWidth
                << s.m_lineFill.fillPattern << "text " << t.m_text << t.m_reservedText << t.m_showLeader
                << t.m_showFrame << t.m_boxWidth << t.m_boxHeight << t.m_marginLeft << t.m_marginTop
                << t.m_marginRight << t.m_marginBottom << t.m_reservedFlag << "font " << font.m_vertical
                << font.m_size << font.m_outline << font.m_bold << font.m_italic << font.m_underline
                << font.m_charSpacing << font.m_lineSpacing << font.m_face << font.m_textColor << font.m_outlineColor
                << "points " << s.m_points.GetSize() << s.m_points.GetGrowBy() << "\n";
            for (int p = 0; p < s.m_points.GetSize(); ++p) {
                const CShapePoint& point = s.m_points[p];
                out << "  " << point.m_index << point.m_inUse << point.m_lat << point.m_lon << "\n";
            }
        }
    }
    return out.m_text;
}

// Strings of every prefix form: empty, code page 932 text (with second
// bytes that are a backslash or '|'), any bytes, and lengths around 255,
// 0xFFFE and beyond a writer's block.
CString RandomString(std::mt19937& random, bool plain) {
    static const char* const kTexts[] = {"", "新規", "地名の注記 12", "表示|能力ソ", "ｶﾀｶﾅ", "@ＭＳ Ｐ明朝", "\r\n改行"};
    static const size_t kLengths[] = {254, 255, 256, 0xFFFD, 0xFFFE, 0xFFFF, 70000, 300000};
    // Plain shifts the range from 0..63 to 1..64, which rules out case 0 and its long strings.
    // Otherwise one string in 64 is long and seven in 64 are up to 39 random bytes; the rest come
    // from the fixed texts.
    switch (random() % 64 + (plain ? 1 : 0)) {
        case 0: {
            std::string bytes(kLengths[random() % std::size(kLengths)], '\0');
            for (char& byte : bytes) byte = static_cast<char>(random());
            return CString(bytes);
        }
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: {
            std::string bytes(random() % 40, '\0');
            for (char& byte : bytes) byte = static_cast<char>(random());
            return CString(bytes);
        }
        default: return CString(kTexts[random() % std::size(kTexts)]);
    }
}

int RandomInt(std::mt19937& random) {
    // A third are 0 to 2, as flags would be, a third run from 0 down to -999, and a third are any
    // 32-bit pattern, negative ones included.
    switch (random() % 3) {
        case 0: return static_cast<int>(random() % 3);
        case 1: return -static_cast<int>(random() % 1000);
        default: return static_cast<int>(random());
    }
}

double RandomDouble(std::mt19937& random) {
    std::uniform_real_distribution<double> degrees(-180.0, 180.0);
    // One value in sixteen is -0.0, which equals 0.0 as a number but not in its bits, so a writer
    // or reader that loses the sign is caught.
    return random() % 16 ? degrees(random) : -0.0;
}

// A figure of the kind given; unless plain, sometimes with a great many
// points or long strings.
CDrawShape RandomFigure(std::mt19937& random, int kind, bool plain) {
    CDrawShape shape(RandomDouble(random), RandomDouble(random), RandomDouble(random), RandomDouble(random));
    shape.m_kind = kind;
    shape.m_reserved = RandomInt(random);
    shape.m_name = RandomString(random, plain);
    shape.m_reservedText = RandomString(random, plain);
    // The || binds tighter than the ?:, so a plain figure gets at most 8 points. Of the others,
    // about one in a hundred gets up to 19999.
    int points = random() % 100 || plain ? static_cast<int>(random() % 9) : static_cast<int>(random() % 20000);
    for (int p = 0; p < points; ++p) {
        CShapePoint point(RandomDouble(random), RandomDouble(random));
        point.m_index = p;
        // About one point in six is marked deleted, to exercise the writer's leaving it out and
        // renumbering the rest.
        point.m_inUse = random() % 6 ? 1 : 0;
        shape.m_points.Add(point);
    }
    CTextAttr& text = shape.m_textAttr;
    text.m_text = RandomString(random, plain);
    text.m_reservedText = RandomString(random, plain);
    text.m_showLeader = RandomInt(random);
    text.m_showFrame = RandomInt(random);
    text.m_boxWidth = RandomInt(random);
    text.m_boxHeight = RandomInt(random);
    text.m_marginLeft = RandomInt(random);
    text.m_marginTop = RandomInt(random);
    text.m_marginRight = RandomInt(random);
    text.m_marginBottom = RandomInt(random);
    CFontAttr& font = text.m_font;
    font.Reset(static_cast<int>(random() % 2));
    font.m_size = RandomInt(random);
    font.m_outline = RandomInt(random);
    font.m_bold = RandomInt(random);
    font.m_italic = RandomInt(random);
    font.m_underline = RandomInt(random);
    font.m_charSpacing = RandomInt(random);
    font.m_lineSpacing = RandomInt(random);
    // Half of the fonts keep the face that Reset left; the others get a random one.
    if (random() % 2) font.m_face = RandomString(random, plain);
    font.m_textColor = static_cast<COLORREF>(random());
    font.m_outlineColor = static_cast<COLORREF>(random());
    shape.m_lineFill = LineFillAttr{static_cast<COLORREF>(random()), static_cast<COLORREF>(random()),
                                    RandomInt(random), RandomInt(random), RandomInt(random)};
    shape.m_inUse = random() % 8 ? 1 : 0;
    return shape;
}

// Layers of figures of every kind in turn; a large drawing has a layer of
// thousands, so that its file runs over the reader's blocks.
void BuildRandomDrawing(std::mt19937& random, bool large) {
    g_document.ClearDocument();
    // A large drawing gets one layer more, so that layer 0, the one with thousands of figures,
    // exists even when the random count is 0.
    for (int l = 0, layers = static_cast<int>(random() % 4) + (large ? 1 : 0); l < layers; ++l) {
        CDrawLayer& layer = *g_document.AddLayer();
        layer.m_name = RandomString(random, false);
        layer.m_visible = RandomInt(random);
        layer.m_inUse = random() % 6 ? 1 : 0;
        int figures = large && l == 0 ? 3000 + static_cast<int>(random() % 1000) : static_cast<int>(random() % 30);
        // Starting at a random kind and counting on modulo 7, any seven figures in a row cover the
        // kinds 0 to 6.
        int kind = static_cast<int>(random() % 7);
        for (int f = 0; f < figures; ++f) {
            // Layers of more than 100 figures use plain ones; long strings and huge point lists in
            // thousands of figures would make the drawing far too big.
            AddShape(layer, RandomFigure(random, (kind + f) % 7, figures > 100));
        }
    }
}

// Takes the reference writer's output from memory, as the bytes that the writer under test must
// match.
std::string BytesByFields() {
    CMemFile file;
    WriteDrawingByFields(file, g_document);
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

// What a read leaves: its result, the messages, the modified flag and the
// drawing.
struct ReadOutcome {
    int result;
    std::vector<std::string> messages;
    int modified;
    std::string drawing;
    // The defaulted comparison covers all four members, so a field added here is compared without
    // further work.
    bool operator==(const ReadOutcome&) const = default;
};

}  // namespace

class DrawingFileCompareTest : public ModelTest {
protected:
    // The drawing a read starts from: for add mode a current layer with a
    // figure, else a layer that an open replaces.
    void StartDrawing(int add) {
        g_document.ClearDocument();
        // The document was just cleared, so the argument 1 has a layer made and hands it back.
        CDrawLayer& layer = *g_document.GetCurrentLayer(1);
        layer.m_name = "既存";
        if (add) AddShape(layer, MakeBox(SK_ELLIPSE, 1, 1, 1, 1)).m_name = "existing";
        // The flag starts at the opposite of what a successful read leaves, 0 after an open and 1
        // after an add, so both a missing and an unwanted change show.
        SetModified(add ? 0 : 1);
        // Drops the messages of earlier reads, so that the outcome lists only those of the read
        // that follows.
        vp::GetModalDriver().ClearRequests();
    }

    // The reader comes in as a function pointer so that both readers start from the same drawing
    // and are judged in the same way.
    ReadOutcome Read(const std::filesystem::path& path, int add, int (*read)(LPCSTR, int)) {
        StartDrawing(add);
        int result = read(path.c_str(), add);
        return ReadOutcome{result, Messages(), IsModified(), Describe(g_document)};
    }
};

TEST_F(DrawingFileCompareTest, WrittenBytesAreTheFieldByFieldBytesAndReadBackEveryField) {
    // A fixed seed gives the same drawings on each run, so the drawing number in a failure message
    // is enough to find the case again.
    std::mt19937 random(20270102);
    std::filesystem::path path = PathIn("random.gdt");
    size_t largest = 0;
    for (int drawing = 0; drawing < 80; ++drawing) {
        // Drawings 0, 10, 20 and so on are large, eight of the eighty.
        BuildRandomDrawing(random, drawing % 10 == 0);
        std::string expected = BytesByFields();
        largest = std::max(largest, expected.size());
        std::vector<BYTE> assembled;
        // The bytes are compared twice, as assembled in memory and as found in the file, so a
        // failure shows which of the two steps went wrong.
        AssembleDrawing(g_document, assembled);
        ASSERT_EQ(std::string(assembled.begin(), assembled.end()), expected) << "drawing " << drawing;
        ASSERT_EQ(WriteDrawing(path.c_str()), 1) << "drawing " << drawing;
        ASSERT_EQ(ReadBytes(path), expected) << "drawing " << drawing;

        // What was written is what was drawn: the figures and points in use,
        // renumbered, with the bounds a read works out.
        CDrawDocument kept;
        for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
            const CDrawLayer& layer = g_document.m_layers[l];
            if (!layer.m_inUse) continue;
            CDrawLayer& copy = *kept.AddLayer();
            copy.m_name = layer.m_name;
            copy.m_visible = layer.m_visible;
            for (int f = 0; f < layer.m_shapes.GetSize(); ++f) {
                if (!layer.m_shapes[f].m_inUse) continue;
                CDrawShape& figure = AddShape(copy, layer.m_shapes[f]);
                CArray<CShapePoint> points;
                for (int p = 0; p < figure.m_points.GetSize(); ++p) {
                    if (!figure.m_points[p].m_inUse) continue;
                    CShapePoint point = figure.m_points[p];
                    // The index is the count of points kept so far: of points 0, 1 and 2 with 1
                    // deleted, the last becomes 1.
                    point.m_index = points.GetSize();
                    points.Add(point);
                }
                figure.m_points.Copy(points);
                // Describe prints the growth step too, so the expected array needs the one that a
                // read gives it.
                figure.m_points.SetSize(points.GetSize(), SHAPE_POINT_GROWTH);
                // Boxes take their bounds from the figure's own box and the other kinds from their
                // points. This comes after the deleted points are gone, since those must not widen
                // the bounds.
                if (figure.m_kind == SK_RECT || figure.m_kind == SK_ELLIPSE || figure.m_kind == SK_TEXT) {
                    figure.ComputeBoxBounds();
                } else {
                    figure.ComputePointBounds();
                }
            }
        }
        // An opened drawing has no current layer.
        kept.m_current = -1;
        std::string drawn = Describe(kept);

        ASSERT_EQ(ReadDrawing(path.c_str(), 0), 1) << "drawing " << drawing;
        // Both readers fill g_document, so the first result is turned into text before the second
        // read replaces it.
        std::string read = Describe(g_document);
        ASSERT_EQ(ReadDrawingByFields(path.c_str(), 0), 1) << "drawing " << drawing;
        ASSERT_EQ(read, Describe(g_document)) << "drawing " << drawing << " read unlike the field-by-field reader";
        ASSERT_EQ(read, drawn) << "drawing " << drawing << " read back differently";
    }
    // Guards the test itself: without a file of more than 1 MiB, records that cross a block's end
    // would go untested.
    EXPECT_GT(largest, size_t{1} << 20) << "no drawing ran over the reader's blocks";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawingFileCompareTest, DamagedFilesReadAsTheFieldByFieldReaderReadsThem) {
    std::mt19937 random(611);
    std::filesystem::path path = PathIn("damaged.gdt");
    // Values near the limits of what a file may hold: 100 is the version that is accepted and 101
    // one that is refused, 16 is the chunk length of a point, and the rest strain signs and ranges
    // of counts and lengths.
    const int32_t kWords[] = {0, -1, 1, 100, 101, 16, 17, 0x7FFFFFFF, 1000000, static_cast<int32_t>(0x80000000u)};
    int failures = 0;
    for (int drawing = 0; drawing < 50; ++drawing) {
        BuildRandomDrawing(random, drawing % 25 == 0);
        std::string whole = BytesByFields();
        for (int damage = 0; damage < 10; ++damage) {
            std::string bytes = whole;
            std::ostringstream what;
            // The check for empty keeps the remainder from dividing by zero.
            size_t at = bytes.empty() ? 0 : random() % bytes.size();
            switch (random() % 4) {
                case 0:
                    // A cut anywhere, or about the end of the reader's first block.
                    if (bytes.size() > (1u << 20) + 64 && random() % 2) at = (1u << 20) - 32 + random() % 64;
                    // The cut always shortens the file: at is below the size, and the choice near
                    // the block's end, from 32 bytes before it to 31 after, is made only when the
                    // file runs more than 64 bytes past it.
                    bytes.resize(at);
                    what << "cut at " << at;
                    break;
                case 1:
                    // The offset need not be the start of a field, so the word may straddle two.
                    // Within the last three bytes it would not fit, and the file stays whole.
                    if (at + 4 <= bytes.size()) SetIntAt(bytes, at, kWords[random() % std::size(kWords)]);
                    what << "word at " << at;
                    break;
                case 2:
                    // The new byte may equal the old one; that does no harm, since the readers are
                    // compared with each other and not with the undamaged drawing.
                    if (at < bytes.size()) bytes[at] = static_cast<char>(random());
                    what << "byte at " << at;
                    break;
                default:
                    // Adds up to 299 copies of one byte, zero or random, after the end of the
                    // drawing.
                    bytes += std::string(random() % 300, static_cast<char>(random() % 2 ? 0 : random()));
                    what << "tail";
                    break;
            }
            WriteBytes(path, bytes);
            for (int add = 0; add <= 1; ++add) {
                ReadOutcome expected = Read(path, add, ReadDrawingByFields);
                ReadOutcome actual = Read(path, add, ReadDrawing);
                // Counts the reads that the reference reader refuses, among 50 drawings times 10
                // damages times 2 modes, or 1000 reads. The check after the loops wants more than
                // 100, so that the failure paths are known to be compared too.
                failures += expected.result == 0;
                ASSERT_TRUE(actual == expected) << "drawing " << drawing << ", " << what.str() << " of "
                                                << whole.size() << ", add " << add << ": result " << actual.result
                                                << " instead of " << expected.result;
            }
        }
    }
    EXPECT_GT(failures, 100) << "too few damages made a read fail";
}
