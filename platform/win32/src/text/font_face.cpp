#include "text/font_face.h"

#include "text/font_vertical_forms.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <list>
#include <tuple>

namespace vp::impl {
namespace {

// Bounds on what the caches hold: past them the least recently used face
// instance goes, and a glyph cache starts over. Text along paths turns its
// font to every segment's angle, so there are many instances, most with a
// few small glyphs; past the bound on all instances' bitmaps every
// instance lets go of its bitmaps.
constexpr size_t kMaxFaceInstances = 1024;
constexpr size_t kMaxGlyphsPerFace = 4096;
constexpr size_t kMaxBitmapBytesPerFace = size_t{16} << 20;
constexpr size_t kMaxBitmapBytes = size_t{64} << 20;

// Ink held by the bitmaps of every face instance, cached or not.
size_t g_bitmapBytes = 0;

// The cached instances, most recently used first; the map finds an
// instance's place in the order.
using InstanceOrder = std::list<std::shared_ptr<FaceInstance>>;

InstanceOrder& CachedInstances() {
    static auto* g_order = new InstanceOrder;
    return *g_order;
}

// Null when FreeType fails to start; the failure is kept, so no later call tries again and faces
// simply do not open.
FT_Library Library() {
    static FT_Library g_library = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
        return library;
    }();
    return g_library;
}

FaceDesign ReadDesign(FT_Face face) {
    FaceDesign design;
    design.m_unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    design.m_hheaAscent = face->ascender;
    design.m_hheaDescent = -face->descender;
    design.m_lineGap = std::max(0, face->height - (face->ascender - face->descender));
    design.m_maxAdvance = face->max_advance_width;
    design.m_underlinePosition = face->underline_position;
    design.m_underlineThickness = face->underline_thickness;
    design.m_fixedPitch = FT_IS_FIXED_WIDTH(face);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Zero Windows metrics are passed
    // over as well, or the cell would have no height.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        design.m_ascent = os2->usWinAscent;
        design.m_descent = os2->usWinDescent;
        design.m_averageWidth = os2->xAvgCharWidth;
    } else {
        design.m_ascent = design.m_hheaAscent;
        design.m_descent = design.m_hheaDescent;
    }
    if (design.m_ascent + design.m_descent <= 0) {
        design.m_ascent = design.m_unitsPerEm * 4 / 5;
        design.m_descent = design.m_unitsPerEm - design.m_ascent;
    }
    design.m_japanese = FT_Get_Char_Index(face, 0x3042) != 0;  // HIRAGANA LETTER A
    if (design.m_averageWidth <= 0) {
        FT_UInt x = FT_Get_Char_Index(face, 'x');
        design.m_averageWidth = x && FT_Load_Glyph(face, x, FT_LOAD_NO_SCALE) == 0
                                    ? static_cast<int>(face->glyph->advance.x)
                                    : design.m_unitsPerEm / 2;
    }
    return design;
}

std::shared_ptr<const GlyphBitmap> CopyMonoBitmap(const FT_GlyphSlot slot) {
    auto bitmap = std::make_shared<GlyphBitmap>();
    const FT_Bitmap& source = slot->bitmap;
    bitmap->m_left = slot->bitmap_left;
    bitmap->m_top = slot->bitmap_top;
    bitmap->m_width = static_cast<int>(source.width);
    bitmap->m_rows = static_cast<int>(source.rows);
    bitmap->m_ink.resize(static_cast<size_t>(bitmap->m_width) * bitmap->m_rows);
    for (int y = 0; y < bitmap->m_rows; ++y) {
        const unsigned char* row = source.buffer + static_cast<ptrdiff_t>(y) * source.pitch;
        for (int x = 0; x < bitmap->m_width; ++x) {
            // Monochrome rows hold 8 pixels a byte, leftmost in the high bit: x = 10 is bit 0x20
            // of byte 1.
            bool ink = source.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                               : row[x] >= 128;
            bitmap->m_ink[static_cast<size_t>(y) * bitmap->m_width + x] = ink ? 1 : 0;
        }
    }
    return bitmap;
}

// The monochrome rasterizer rounds the outline's control box to pixel
// centres and may widen an empty box by a pixel; two pixels around the
// floor and ceiling hold all of that.
GlyphInkBox OutlineInkBox(const FT_GlyphSlot slot) {
    GlyphInkBox box;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        return box;
    }
    FT_BBox cbox;
    FT_Outline_Get_CBox(&slot->outline, &cbox);
    constexpr long kMargin = 2;
    box.m_known = true;
    // The box is in 26.6 units, and the shift rounds down for negatives too: xMin -10 gives -1,
    // less the margin -3, while xMax 130 rounds up to 3 and gives 5.
    box.m_left = static_cast<int>((cbox.xMin >> 6) - kMargin);
    box.m_bottom = static_cast<int>((cbox.yMin >> 6) - kMargin);
    box.m_right = static_cast<int>(((cbox.xMax + 63) >> 6) + kMargin);
    box.m_top = static_cast<int>(((cbox.yMax + 63) >> 6) + kMargin);
    return box;
}

}  // namespace

// One open FreeType face of a file at one pixel size, shared by the
// instances that differ only in transform and bold synthesis.
class FaceFile {
public:
    static std::shared_ptr<FaceFile> Get(const FaceKey& key);
    ~FaceFile() {
        // Goes first because it was built on m_face; as a member it would otherwise be destroyed
        // only after this body had closed the face.
        m_verticalForms.reset();
        FT_Done_Face(m_face);
    }
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;

    FT_Face Face() const { return m_face; }
    const FaceDesign& Design() const { return m_design; }
    VerticalForms& Forms() {
        if (!m_verticalForms) {
            m_verticalForms = std::make_unique<VerticalForms>(m_face);
        }
        return *m_verticalForms;
    }

private:
    explicit FaceFile(FT_Face face) : m_face(face), m_design(ReadDesign(face)) {}

    FT_Face m_face;
    FaceDesign m_design;
    std::unique_ptr<VerticalForms> m_verticalForms;  // made when first asked
};

// The weak pointers alone keep no file open, so an entry found expired is removed and the file
// opened again.
std::shared_ptr<FaceFile> FaceFile::Get(const FaceKey& key) {
    using FileKey = std::tuple<std::string, int, int>;
    // Held while an instance uses them; a file no instance holds is closed.
    static auto* g_files = new std::map<FileKey, std::weak_ptr<FaceFile>>;
    FileKey fileKey{key.m_path, key.m_index, key.m_pixelSize};
    auto it = g_files->find(fileKey);
    if (it != g_files->end()) {
        if (std::shared_ptr<FaceFile> open = it->second.lock()) {
            return open;
        }
        g_files->erase(it);
    }
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (!library || key.m_pixelSize <= 0 || FT_New_Face(library, key.m_path.c_str(), key.m_index, &face) != 0) {
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.m_pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    std::shared_ptr<FaceFile> file(new FaceFile(face));
    (*g_files)[fileKey] = file;
    return file;
}

std::unique_ptr<FaceInstance> FaceInstance::Open(const FaceKey& key) {
    std::shared_ptr<FaceFile> file = FaceFile::Get(key);
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<FaceInstance>(new FaceInstance(key, std::move(file)));
}

FaceInstance::FaceInstance(const FaceKey& key, std::shared_ptr<FaceFile> file) : m_key(key), m_file(std::move(file)) {
    if (key.m_embolden) {
        // FreeType's own synthesis strength, whole pixels so the advance
        // stays on the pixel grid.
        long strength = key.m_pixelSize * 64 / 24;
        // Rounded to a multiple of 64, one pixel, and at least that: 30 pixels gives 80 and then
        // 64, 48 pixels gives 128.
        m_emboldenStrength = std::max(64L, (strength + 32) & ~63L);
    }
}

FaceInstance::~FaceInstance() { g_bitmapBytes -= m_bitmapBytes; }

void FaceInstance::DropBitmaps() {
    for (auto& [index, entry] : m_glyphs) {
        entry.m_bitmap.reset();
    }
    g_bitmapBytes -= m_bitmapBytes;
    m_bitmapBytes = 0;
}

const FaceDesign& FaceInstance::Design() const { return m_file->Design(); }

unsigned FaceInstance::GlyphIndex(char32_t code) const { return FT_Get_Char_Index(m_file->Face(), code); }

unsigned FaceInstance::VerticalGlyphIndex(char32_t code) { return m_file->Forms().Glyph(code, GlyphIndex(code)); }

// Leaves its result in the shared slot, where the next load by any instance of the same file and
// size replaces it. Callers must read the slot before anything else loads.
bool FaceInstance::LoadOutline(unsigned glyph) {
    FT_Face face = m_file->Face();
    // The face is shared: its transform is this instance's only from here.
    FT_Matrix matrix{m_key.m_xx, m_key.m_xy, m_key.m_yx, m_key.m_yy};
    FT_Set_Transform(face, &matrix, nullptr);
    // Embedded bitmaps are refused so that the transform, emboldening and ink box have an outline
    // to work on.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (m_emboldenStrength > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&slot->outline, m_emboldenStrength);
        // The ink grew by the strength; so does the advance, along its own
        // direction.
        double length = std::hypot(static_cast<double>(slot->advance.x), static_cast<double>(slot->advance.y));
        if (length > 0) {
            // An advance of 640 with strength 64 scales by 1.1 to 704; a zero advance stays zero.
            double scale = (length + static_cast<double>(m_emboldenStrength)) / length;
            slot->advance.x = std::lround(slot->advance.x * scale);
            slot->advance.y = std::lround(slot->advance.y * scale);
        }
    }
    return true;
}

FaceInstance::GlyphEntry& FaceInstance::Entry(unsigned glyph) {
    auto it = m_glyphs.find(glyph);
    if (it != m_glyphs.end()) {
        return it->second;
    }
    if (m_glyphs.size() >= kMaxGlyphsPerFace) {
        DropBitmaps();
        m_glyphs.clear();
    }
    GlyphEntry& entry = m_glyphs[glyph];
    if (LoadOutline(glyph)) {
        FT_GlyphSlot slot = m_file->Face()->glyph;
        entry.m_advance = {slot->advance.x, slot->advance.y};
        entry.m_inkBox = OutlineInkBox(slot);
    } else {
        // Nothing loads, so nothing renders: the bitmap stays empty.
        entry.m_inkBox.m_known = true;
    }
    return entry;
}

GlyphAdvance FaceInstance::Advance(unsigned glyph) { return Entry(glyph).m_advance; }

GlyphInkBox FaceInstance::InkBox(unsigned glyph) { return Entry(glyph).m_inkBox; }

std::shared_ptr<const GlyphBitmap> FaceInstance::Bitmap(unsigned glyph) {
    GlyphEntry& entry = Entry(glyph);
    if (!entry.m_bitmap) {
        std::shared_ptr<const GlyphBitmap> bitmap = std::make_shared<GlyphBitmap>();
        if (LoadOutline(glyph) && FT_Render_Glyph(m_file->Face()->glyph, FT_RENDER_MODE_MONO) == 0) {
            bitmap = CopyMonoBitmap(m_file->Face()->glyph);
        }
        if (m_bitmapBytes + bitmap->m_ink.size() > kMaxBitmapBytesPerFace) {
            // Large sizes fill the budget fast; the advances stay.
            DropBitmaps();
        }
        if (g_bitmapBytes + bitmap->m_ink.size() > kMaxBitmapBytes) {
            for (const std::shared_ptr<FaceInstance>& instance : CachedInstances()) {
                instance->DropBitmaps();
            }
        }
        m_bitmapBytes += bitmap->m_ink.size();
        g_bitmapBytes += bitmap->m_ink.size();
        entry.m_bitmap = bitmap;
    }
    return entry.m_bitmap;
}

std::shared_ptr<FaceInstance> GetFaceInstance(const FaceKey& key) {
    InstanceOrder* order = &CachedInstances();
    static auto* g_instances = new std::map<FaceKey, InstanceOrder::iterator>;
    auto it = g_instances->find(key);
    if (it != g_instances->end()) {
        order->splice(order->begin(), *order, it->second);
        return order->front();
    }
    std::shared_ptr<FaceInstance> instance = FaceInstance::Open(key);
    if (!instance) {
        return nullptr;
    }
    if (g_instances->size() >= kMaxFaceInstances) {
        g_instances->erase(order->back()->Key());
        order->pop_back();
    }
    order->push_front(instance);
    g_instances->emplace(key, order->begin());
    return instance;
}

}  // namespace vp::impl
