// FreeType faces at one pixel size and transform, with their glyph caches.
//
// A face instance stands for one (file, pixel size, transform, bold
// synthesis) and is kept in a small process-wide cache, the least recently
// used dropped first. Instances of the same file and size share one open
// FreeType face, which each instance's transform is set on before it loads
// a glyph: text along a path turns its font at every segment without
// opening the file again. Advances and glyph bitmaps are cached per glyph,
// separately, so measuring loads outlines but never rasterizes.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace vp::impl {

class VerticalForms;
class FaceFile;

struct FaceKey {
    std::string m_path;
    int m_index = 0;
    int m_pixelSize = 0;  // the em height in pixels
    // The outline transform, 16.16 fixed point, FreeType's y-up sense.
    long m_xx = 0x10000;
    long m_xy = 0;
    long m_yx = 0;
    long m_yy = 0x10000;
    bool m_embolden = false;

    auto operator<=>(const FaceKey&) const = default;
};

// The face's design values, in font units.
struct FaceDesign {
    int m_unitsPerEm = 1000;
    int m_ascent = 0;    // the Windows cell: OS/2 usWinAscent, else hhea
    int m_descent = 0;   // positive, below the baseline
    int m_lineGap = 0;   // hhea line gap
    int m_hheaAscent = 0;
    int m_hheaDescent = 0;  // positive
    int m_averageWidth = 0;
    int m_maxAdvance = 0;
    int m_underlinePosition = 0;  // negative: below the baseline
    int m_underlineThickness = 0;
    bool m_fixedPitch = false;
    bool m_japanese = false;  // has kana
};

// A glyph's ink, one byte a pixel (1 = ink), rows top first. m_left and
// m_top place the top-left pixel relative to the glyph origin, x right and
// y up, as FreeType gives them.
struct GlyphBitmap {
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_rows = 0;
    std::vector<uint8_t> m_ink;
};

// Whole pixels that a glyph's ink can reach, relative to its origin, x
// right and y up: its outline's box, rounded out past what the rasterizer
// touches. Unknown (m_known false) for a glyph that is not an outline.
struct GlyphInkBox {
    bool m_known = false;
    int m_left = 0;
    int m_bottom = 0;
    int m_right = 0;
    int m_top = 0;
};

// 26.6 fixed point, transformed, y up.
struct GlyphAdvance {
    long m_x = 0;
    long m_y = 0;
};

class FaceInstance {
public:
    // Null when the file cannot be opened as a scalable face.
    static std::unique_ptr<FaceInstance> Open(const FaceKey& key);
    ~FaceInstance();
    FaceInstance(const FaceInstance&) = delete;
    FaceInstance& operator=(const FaceInstance&) = delete;

    const FaceKey& Key() const { return m_key; }
    const FaceDesign& Design() const;
    // 0, the face's default glyph, when the face has none for code.
    unsigned GlyphIndex(char32_t code) const;
    // The glyph of code as it stands upright in vertical text: the face's
    // vertical writing form where it has one, else GlyphIndex(code).
    unsigned VerticalGlyphIndex(char32_t code);
    GlyphAdvance Advance(unsigned glyph);
    // Without rasterizing: whether a glyph can show at all is known first.
    GlyphInkBox InkBox(unsigned glyph);
    std::shared_ptr<const GlyphBitmap> Bitmap(unsigned glyph);
    // Lets go of the cached glyph bitmaps (a bitmap handed out stays
    // valid); the advances and ink boxes stay.
    void DropBitmaps();

private:
    struct GlyphEntry {
        GlyphAdvance m_advance;
        GlyphInkBox m_inkBox;
        std::shared_ptr<const GlyphBitmap> m_bitmap;
    };

    FaceInstance(const FaceKey& key, std::shared_ptr<FaceFile> file);
    GlyphEntry& Entry(unsigned glyph);
    // Loads the hinted outline, in this instance's transform, into the
    // shared face's glyph slot; false for a broken glyph.
    bool LoadOutline(unsigned glyph);

    FaceKey m_key;
    std::shared_ptr<FaceFile> m_file;
    long m_emboldenStrength = 0;  // 26.6
    std::map<unsigned, GlyphEntry> m_glyphs;
    size_t m_bitmapBytes = 0;  // ink held by m_glyphs' bitmaps
};

// The cached instance for key; null when the face cannot be opened.
std::shared_ptr<FaceInstance> GetFaceInstance(const FaceKey& key);

}  // namespace vp::impl
