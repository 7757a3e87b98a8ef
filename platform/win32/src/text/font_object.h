// Font objects: what CreateFontIndirectA makes, realized on a FreeType face.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "gdi/object.h"
#include "text/font_face.h"
#include "text/font_match.h"

namespace vp::impl {

// A realized font's sizes in pixels.
struct FontMetrics {
    int m_em = 0;       // character height
    int m_ascent = 0;   // cell above the baseline
    int m_descent = 0;  // cell below the baseline
    int m_externalLeading = 0;
    int m_averageWidth = 0;
    int m_maxWidth = 0;
    int m_underlineOffset = 0;  // from the baseline down to the line's top row
    int m_underlineThickness = 1;
    // Vertical faces: an upright glyph's baseline lies this far below the
    // top of its em box.
    int m_uprightAscent = 0;
};

class Font : public GdiObject {
public:
    // Null when no font file can be found or opened for the face.
    static std::unique_ptr<Font> Create(const LOGFONTA& log);

    const LOGFONTA& LogFont() const { return m_log; }
    // The face name as given, "@" included.
    const std::string& FaceName() const { return m_faceName; }
    // A face name beginning with "@": double-byte glyphs stand upright.
    bool Vertical() const { return m_vertical; }
    const FontMetrics& Metrics() const { return m_metrics; }
    const FaceDesign& Design() const { return m_design; }
    // The face with its glyphs turned by escapement (tenths of a degree,
    // counter-clockwise); 0 is upright. Null only if the file went away.
    std::shared_ptr<FaceInstance> Face(int escapement) const;

    int Describe(int size, void* out) const override;

    static constexpr LONG kBoldWeight = 600;

private:
    Font() : GdiObject(GdiType::Font) {}

    LOGFONTA m_log{};
    std::string m_faceName;
    bool m_vertical = false;
    FontFile m_file;
    bool m_embolden = false;  // bold asked for, the file has no bold
    bool m_oblique = false;   // italic asked for, the file has no italic
    FaceDesign m_design;
    FontMetrics m_metrics;
};

// The font that text drawn with this selection uses: a created font, the
// realization of a stock font, or the system font for anything else. Null
// only when no font can be loaded at all.
Font* RealizeFont(HFONT font);

}  // namespace vp::impl
