// Face instances of one file and size share one open FreeType face; each
// still loads its glyphs in its own transform, so every bitmap is the one a
// face opened for that transform alone gives.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <random>

#include "text/font_face.h"
#include "text/font_match.h"

using namespace vp::impl;

namespace {

// The glyph as a face of its own renders it: the reference.
GlyphBitmap AloneRendered(FT_Library library, const FaceKey& key, char32_t code) {
    GlyphBitmap out;
    FT_Face face = nullptr;
    if (FT_New_Face(library, key.m_path.c_str(), key.m_index, &face) != 0) return out;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.m_pixelSize));
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Matrix matrix{key.m_xx, key.m_xy, key.m_yx, key.m_yy};
    FT_Set_Transform(face, &matrix, nullptr);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        out.m_left = face->glyph->bitmap_left;
        out.m_top = face->glyph->bitmap_top;
        out.m_width = static_cast<int>(bitmap.width);
        out.m_rows = static_cast<int>(bitmap.rows);
        for (int y = 0; y < out.m_rows; ++y)
            for (int x = 0; x < out.m_width; ++x)
                out.m_ink.push_back((bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) ? 1 : 0);
    }
    FT_Done_Face(face);
    return out;
}

TEST(FaceInstances, SharedFacesRenderEveryTransformAsAFaceOfItsOwn) {
    FontFile file;
    ASSERT_TRUE(MatchFontFile("IPAGothic", false, false, &file));
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const char32_t codes[] = {U'A', U'g', U'8', U'\u3042', U'\u6F22', U'\u304D'};
    std::mt19937 random(20261218);
    // Two sizes and many angles, in an order that keeps turning the shared face.
    for (int i = 0; i < 150; ++i) {
        double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
        FaceKey key;
        key.m_path = file.m_path;
        key.m_index = file.m_index;
        key.m_pixelSize = i % 2 ? 13 : 24;
        key.m_xx = std::lround(std::cos(angle) * 0x10000);
        key.m_xy = std::lround(-std::sin(angle) * 0x10000);
        key.m_yx = std::lround(std::sin(angle) * 0x10000);
        key.m_yy = std::lround(std::cos(angle) * 0x10000);
        char32_t code = codes[random() % std::size(codes)];
        SCOPED_TRACE(testing::Message() << "angle " << angle << " size " << key.m_pixelSize << " code " << static_cast<unsigned>(code));
        std::shared_ptr<FaceInstance> instance = GetFaceInstance(key);
        ASSERT_NE(instance, nullptr);
        std::shared_ptr<const GlyphBitmap> shared = instance->Bitmap(instance->GlyphIndex(code));
        GlyphBitmap alone = AloneRendered(library, key, code);
        EXPECT_EQ(shared->m_left, alone.m_left);
        EXPECT_EQ(shared->m_top, alone.m_top);
        ASSERT_EQ(shared->m_width, alone.m_width);
        ASSERT_EQ(shared->m_rows, alone.m_rows);
        EXPECT_EQ(shared->m_ink, alone.m_ink);
        // Another instance of the same file loads meanwhile; this one's glyphs stay its own.
        FaceKey upright = key;
        upright.m_xx = upright.m_yy = 0x10000;
        upright.m_xy = upright.m_yx = 0;
        GetFaceInstance(upright)->Advance(GetFaceInstance(upright)->GlyphIndex(U'x'));
        EXPECT_EQ(instance->Advance(instance->GlyphIndex(code)).m_x,
                  GetFaceInstance(key)->Advance(GetFaceInstance(key)->GlyphIndex(code)).m_x);
    }
    FT_Done_FreeType(library);
}

// Large glyphs in many turned instances, each instance's bitmaps within
// its own bound (16 MB) and all of them past the bound on all instances
// (64 MB): the cached bitmaps are let go of, and a glyph asked for again
// renders as it first did.
TEST(FaceInstances, BitmapsOfAllInstancesPastTheirBoundAreLetGoAndRenderAgainAlike) {
    FontFile file;
    ASSERT_TRUE(MatchFontFile("IPAGothic", false, false, &file));
    auto keyAt = [&](int turn) {
        FaceKey key;
        key.m_path = file.m_path;
        key.m_index = file.m_index;
        key.m_pixelSize = 1000;
        double angle = turn * M_PI / 9;
        key.m_xx = key.m_yy = std::lround(std::cos(angle) * 0x10000);
        key.m_xy = -std::lround(std::sin(angle) * 0x10000);
        key.m_yx = std::lround(std::sin(angle) * 0x10000);
        return key;
    };
    // Kanji of eight different glyphs, each rendered once an instance.
    const char32_t kCodes[] = {U'\u6F22', U'\u5B57', U'\u6771', U'\u4EAC', U'\u90FD', U'\u5927', U'\u962A', U'\u5E9C'};
    std::shared_ptr<FaceInstance> first = GetFaceInstance(keyAt(0));
    ASSERT_NE(first, nullptr);
    unsigned glyph = first->GlyphIndex(kCodes[0]);
    std::weak_ptr<const GlyphBitmap> cached = first->Bitmap(glyph);
    GlyphBitmap copy = *cached.lock();
    first.reset();
    size_t all = 0;
    for (int turn = 0; turn < 9; ++turn) {
        std::shared_ptr<FaceInstance> instance = GetFaceInstance(keyAt(turn));
        size_t own = 0;
        for (char32_t code : kCodes) {
            unsigned index = instance->GlyphIndex(code);
            ASSERT_NE(index, 0u);
            own += instance->Bitmap(index)->m_ink.size();
        }
        ASSERT_LT(own, size_t{16} << 20);
        all += own;
    }
    ASSERT_GT(all, size_t{64} << 20);
    EXPECT_TRUE(cached.expired());
    std::shared_ptr<FaceInstance> again = GetFaceInstance(keyAt(0));
    std::shared_ptr<const GlyphBitmap> rendered = again->Bitmap(glyph);
    EXPECT_EQ(rendered->m_left, copy.m_left);
    EXPECT_EQ(rendered->m_top, copy.m_top);
    EXPECT_EQ(rendered->m_width, copy.m_width);
    EXPECT_EQ(rendered->m_ink, copy.m_ink);
}

}  // namespace
