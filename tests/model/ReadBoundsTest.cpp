// Counts and lengths a file gives never size an allocation beyond what the
// rest of the file could hold: a small file that claims 2^31 points, layers,
// figures or string bytes fails with the read message, and no allocation
// on the way asks for much. The binary's own operator new notes the
// largest request.
#include "ModelFixture.h"
#include "model/Document.h"
#include "model/DrawingFile.h"
#include "model/DrawingFormat.h"

#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>

#include <cstdlib>
#include <new>

namespace {

bool g_watching = false;
size_t g_largestRequest = 0;

void* Allocate(size_t size) {
    if (g_watching && size > g_largestRequest) g_largestRequest = size;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";

// Far less than any claim below would take, far more than the file needs.
constexpr size_t kMostBytes = 1 << 20;

constexpr size_t kWord = GDT_WORD_SIZE;
constexpr size_t kHead = GDT_RECORD_HEAD_SIZE;

// Where a damage goes: a count word at an offset, or the length prefix of
// the string that starts with a marker.
struct BoundCase {
    const char* name;
    size_t countAt;      // offset of a count, when marker is null
    const char* marker;  // the string whose length is replaced
    uint32_t value;
};

const BoundCase kCases[] = {
    {"LayerCount", kWord, nullptr, 0x7FFFFFFFu},
    {"FigureCount", kHead + kWord, nullptr, 0x7FFFFFFFu},
    {"PointCount", kHead + kHead + kWord, nullptr, 0x7FFFFFFFu},
    {"PointCountOf2To31", kHead + kHead + kWord, nullptr, 0x80000000u},
    {"LayerName", 0, "LAYER", 0x7FFFFFFFu},
    {"FigureName", 0, "FIGURE", 0xFFFFFFFFu},
    {"Text", 0, "TEXT", 0x80000000u},
    {"FontFace", 0, "FACE", 0x7FFFFFFEu},
};

class ReadBounds : public ModelTest {
protected:
    // One layer of one two-point line whose strings are the markers.
    std::string Drawing() {
        CDrawLayer& layer = *g_document.GetCurrentLayer(1);
        layer.m_name = "LAYER";
        CDrawShape& line = AddShape(layer, MakeLine(SK_LINE, {{35.0, 139.0}, {35.1, 139.1}}));
        line.m_name = "FIGURE";
        line.m_textAttr.m_text = "TEXT";
        line.m_textAttr.m_font.m_face = "FACE";
        std::vector<BYTE> bytes;
        AssembleDrawing(g_document, bytes);
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace

TEST_F(ReadBounds, AClaimLargerThanTheFileFailsWithoutAllocatingForIt) {
    std::string good = Drawing();
    for (const BoundCase& c : kCases) {
        for (int add = 0; add <= 1; ++add) {
            SCOPED_TRACE(std::string(c.name) + (add ? ", add" : ", open"));
            std::string bad = good;
            if (c.marker) {
                size_t at = bad.find(c.marker);
                ASSERT_NE(at, std::string::npos);
                // The one-byte prefix becomes the long form: 0xFF, 0xFFFF, the length.
                bad.replace(at - 1, 1, std::string("\xFF\xFF\xFF", 3) + Int32(static_cast<int32_t>(c.value)));
            } else {
                SetIntAt(bad, c.countAt, static_cast<int32_t>(c.value));
            }
            std::filesystem::path path = PathIn("claim.gdt");
            WriteBytes(path, bad);
            g_document.ClearDocument();
            g_document.GetCurrentLayer(1);
            vp::GetModalDriver().ClearRequests();

            g_largestRequest = 0;
            g_watching = true;
            int read = ReadDrawing(path.c_str(), add);
            g_watching = false;
            EXPECT_EQ(read, DRAWING_READ_DAMAGED);
            EXPECT_EQ(Messages(), std::vector<std::string>{std::string("16:") + kReadFailed});
            EXPECT_LT(g_largestRequest, kMostBytes);
        }
    }
}
