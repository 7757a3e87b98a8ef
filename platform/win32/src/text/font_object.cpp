/*
 * Turns a LOGFONTA into a font that can be measured and drawn. Creation matches a font file, opens
 * it once for its design, and scales that design to whole-pixel metrics. Faces for drawing are
 * fetched later, keyed by em size, emboldening and a matrix holding slant and rotation.
 * RealizeFont leads from a handle to such a font, keeping the stock and system ones in statics.
 */
#include "text/font_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>

#include "gdi/device_context.h"

namespace vp::impl {
namespace {

// lfHeight 0 asks for the default size: a 16-pixel cell.
constexpr int kDefaultCellHeight = 16;
// Larger sizes are drawn at this one rather than allocated.
constexpr int kMaxPixelHeight = 1024;
// The slant of a synthesized italic, as a 16.16 shear.
constexpr long kObliqueShear = 0x3333;  // 0.2

// The product is formed in double, so it cannot overflow an integer. Halves round away from zero;
// denominator must not be 0.
int RoundScaled(long long value, long long numerator, long long denominator) {
    return static_cast<int>(std::llround(static_cast<double>(value) * numerator / denominator));
}

FontMetrics ComputeMetrics(LONG lfHeight, const FaceDesign& design, bool embolden) {
    FontMetrics metrics;
    // Widened first, because the lowest LONG has no positive counterpart of its own width.
    long long height = lfHeight == 0 ? kDefaultCellHeight : std::llabs(static_cast<long long>(lfHeight));
    height = std::clamp<long long>(height, 1, kMaxPixelHeight);
    const int upem = design.m_unitsPerEm;
    const int cellUnits = design.m_ascent + design.m_descent;
    // A negative height gives the em, a positive one the whole cell. With 1000 units per em,
    // ascent 900 and descent 300, both -20 and 24 give em 20, ascent 18, descent 6.
    if (lfHeight < 0) {
        metrics.m_em = static_cast<int>(height);
        metrics.m_ascent = RoundScaled(design.m_ascent, metrics.m_em, upem);
        metrics.m_descent = RoundScaled(design.m_descent, metrics.m_em, upem);
    } else {
        // A cell height: the em follows from it, and the cell is exact.
        metrics.m_em = std::max(1, RoundScaled(height, upem, cellUnits));
        metrics.m_ascent = RoundScaled(design.m_ascent, height, cellUnits);
        // The remainder, since two separate roundings could miss height by a pixel.
        metrics.m_descent = static_cast<int>(height) - metrics.m_ascent;
    }
    const int em = metrics.m_em;
    int hheaCell = design.m_hheaAscent + design.m_hheaDescent;
    // Only the part of the line gap that the cell does not already cover: gap 90, cell 1200 and
    // hhea cell 1150 leave 40 units.
    int externalUnits = std::max(0, design.m_lineGap - (cellUnits - hheaCell));
    metrics.m_externalLeading = RoundScaled(externalUnits, em, upem);
    // One extra pixel up to em 35, two from em 36.
    int bolder = embolden ? std::max(1, (em + 12) / 24) : 0;
    metrics.m_averageWidth = RoundScaled(design.m_averageWidth, em, upem) + bolder;
    metrics.m_maxWidth = RoundScaled(design.m_maxAdvance, em, upem) + bolder;
    metrics.m_underlineThickness = std::max(1, RoundScaled(design.m_underlineThickness, em, upem));
    // FreeType gives the centre of the stroke.
    int offset = RoundScaled(-design.m_underlinePosition, em, upem) - metrics.m_underlineThickness / 2;
    // Keeps the stroke within the descent where there is room; the floor of 1 stops the clamp's
    // bounds from crossing.
    int lowest = std::max(1, metrics.m_descent - metrics.m_underlineThickness);
    metrics.m_underlineOffset = std::clamp(offset, 1, lowest);
    // Shares the em box out in the hhea proportions; a zero hhea cell must not become the divisor.
    metrics.m_uprightAscent = hheaCell > 0 ? RoundScaled(design.m_hheaAscent, em, hheaCell) : metrics.m_ascent;
    return metrics;
}

LOGFONTA SystemLogFont() {
    LOGFONTA log{};
    log.lfHeight = kDefaultCellHeight;
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(log.lfFaceName, "System");
    return log;
}

}  // namespace

std::unique_ptr<Font> Font::Create(const LOGFONTA& log) {
    std::unique_ptr<Font> font(new Font);
    font->m_log = log;
    // A name may fill the whole array without a terminator.
    font->m_log.lfFaceName[LF_FACESIZE - 1] = '\0';
    font->m_faceName.assign(font->m_log.lfFaceName, strnlen(font->m_log.lfFaceName, LF_FACESIZE));
    font->m_vertical = !font->m_faceName.empty() && font->m_faceName[0] == '@';
    std::string_view family = font->m_faceName;
    if (font->m_vertical) {
        family.remove_prefix(1);
    }
    bool bold = log.lfWeight >= kBoldWeight;
    bool italic = log.lfItalic != 0;
    if (!MatchFontFile(family, bold, italic, &font->m_file)) {
        return nullptr;
    }
    // A style is synthesized only when the matched file lacks it.
    font->m_embolden = bold && !font->m_file.m_bold;
    font->m_oblique = italic && !font->m_file.m_italic;
    // Opening the upright face proves the file loads and gives its design.
    FaceKey key;
    key.m_path = font->m_file.m_path;
    key.m_index = font->m_file.m_index;
    // The metrics are scaled from design units, so this size does not enter them; Face asks for
    // the real em.
    key.m_pixelSize = 16;
    std::shared_ptr<FaceInstance> probe = GetFaceInstance(key);
    if (!probe) {
        return nullptr;
    }
    font->m_design = probe->Design();
    font->m_metrics = ComputeMetrics(log.lfHeight, font->m_design, font->m_embolden);
    return font;
}

std::shared_ptr<FaceInstance> Font::Face(int escapement) const {
    FaceKey key;
    key.m_path = m_file.m_path;
    key.m_index = m_file.m_index;
    key.m_pixelSize = m_metrics.m_em;
    key.m_embolden = m_embolden;
    double angle = (escapement % 3600) * std::numbers::pi / 1800.0;
    double c = std::cos(angle);
    double s = std::sin(angle);
    double shear = m_oblique ? kObliqueShear / 65536.0 : 0.0;
    // The rotation after the shear, in FreeType's y-up sense.
    key.m_xx = std::lround(c * 65536.0);
    // With no turn, an oblique face gets 13107 here, 0.2 in 16.16. At 900 without slant it gets
    // -65536, and rounding makes the cosine terms exactly 0.
    key.m_xy = std::lround((c * shear - s) * 65536.0);
    key.m_yx = std::lround(s * 65536.0);
    key.m_yy = std::lround((s * shear + c) * 65536.0);
    return GetFaceInstance(key);
}

// A null out asks for the size needed; a buffer too short gets nothing and 0.
int Font::Describe(int size, void* out) const {
    if (!out) {
        return static_cast<int>(sizeof(LOGFONTA));
    }
    if (size < static_cast<int>(sizeof(LOGFONTA))) {
        return 0;
    }
    std::memcpy(out, &m_log, sizeof m_log);
    return static_cast<int>(sizeof m_log);
}

// The pointer is borrowed: the font belongs to the GDI object or to the map below.
Font* RealizeFont(HFONT handle) {
    // The stock font last realized: a new context holds the system font,
    // and stock objects live as long as the process, their handles never
    // standing for anything else.
    static HFONT g_lastStock = nullptr;
    static Font* g_lastStockFont = nullptr;
    if (handle && handle == g_lastStock) {
        return g_lastStockFont;
    }
    GdiObject* object = FindGdiObject(AsGdiObject(handle), GdiType::Font);
    if (auto* font = dynamic_cast<Font*>(object)) {
        return font;
    }
    // Stock fonts and the fallback are realized once and kept.
    static auto* g_realized = new std::map<HFONT, std::unique_ptr<Font>>;
    const LOGFONTA* stock = object ? StockFontLogFont(handle) : nullptr;
    // Handles that name no stock font share the null key, and so one system font.
    HFONT key = stock ? handle : nullptr;
    auto it = g_realized->find(key);
    if (it == g_realized->end()) {
        // A null from Create is stored too, so a failed load is not tried again.
        it = g_realized->emplace(key, Font::Create(stock ? *stock : SystemLogFont())).first;
    }
    // The fallback stays out of the shortcut: its handle could later name a created font.
    if (stock) {
        g_lastStock = handle;
        g_lastStockFont = it->second.get();
    }
    return it->second.get();
}

}  // namespace vp::impl

using namespace vp::impl;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* log) {
    if (!log) {
        return nullptr;
    }
    return reinterpret_cast<HFONT>(AddGdiObject(Font::Create(*log)));
}
