/*
 * Writes a figure's look as an OGR style string, and reads such strings back into line and fill
 * attributes. FigureStyleString builds a label for the text kinds, and a pen with an optional
 * brush for the others. ReadStyleString gathers what a string says into optionals, and
 * ApplyForeignStyle copies over only those that are set. The way back is coarser than the way out,
 * as it knows just three fill patterns.
 */
#include "FigureStyle.h"

#include "model/Shape.h"

#include <ogr_featurestyle.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// "#RRGGBB" or "#RRGGBBAA" of a COLORREF, as style strings write colours.
std::string StyleColourText(COLORREF colour, int alpha) {
    // The alpha digits are left out for an opaque colour. COLORREF 0x00FF8000 gives "#0080FF" at
    // alpha 255 and "#0080FF7F" at 127.
    char text[16];
    unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    if (alpha >= 255)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", red, green, blue, static_cast<unsigned>(alpha));
    return text;
}

void AddPen(OGRStyleMgr& style, COLORREF colour, int alpha, int width) {
    OGRStylePen pen;
    pen.SetUnit(OGRSTUPixel);
    pen.SetColor(StyleColourText(colour, alpha).c_str());
    // A stored width of 0 or less is written as one pixel.
    pen.SetWidth(std::max(width, 1));
    style.AddPart(&pen);
}

}  // namespace

int FillAlphaOfPattern(int fillPattern) {
    if (fillPattern <= 0) return 0;
    if (fillPattern == 1) return STYLE_SEMI_TRANSPARENT_ALPHA;
    if (fillPattern == 2) return 255;
    // Every pattern from 3 up shares this alpha, so the style string does not tell one hatch from
    // another.
    return STYLE_HATCH_ALPHA;
}

std::string FigureStyleString(const CDrawShape& shape, const std::string& textUtf8, const std::string& faceUtf8) {
    OGRStyleMgr style;
    const LineFillAttr& attributes = shape.m_lineFill;
    const CFontAttr& font = shape.m_textAttr.m_font;
    if (shape.m_kind == SK_TEXT || shape.m_kind == SK_TEXTLINE) {
        // A text line's path itself is not drawn: only its text shows.
        if (shape.m_kind == SK_TEXTLINE) AddPen(style, font.m_textColor, 0, 1);
        OGRStyleLabel label;
        label.SetUnit(OGRSTUPoints);
        label.SetTextString(textUtf8.c_str());
        label.SetFontName(faceUtf8.c_str());
        // The stored size is in tenths of a point: 105 is written as 10.5.
        label.SetSize(font.m_size / 10.0);
        label.SetForColor(StyleColourText(font.m_textColor, 255).c_str());
        if (font.m_outline) label.SetOutlineColor(StyleColourText(font.m_outlineColor, 255).c_str());
        if (font.m_bold) label.SetBold(TRUE);
        if (font.m_italic) label.SetItalic(TRUE);
        if (font.m_underline) label.SetUnderline(TRUE);
        style.AddPart(&label);
    } else {
        AddPen(style, attributes.lineColor, 255, attributes.lineWidth);
        int alpha = FillAlphaOfPattern(attributes.fillPattern);
        // A line never gets a brush, whatever fill pattern is stored with it; other shapes go
        // without one when their pattern gives alpha 0.
        if (shape.m_kind != SK_LINE && alpha > 0) {
            OGRStyleBrush brush;
            brush.SetForeColor(StyleColourText(attributes.fillColor, alpha).c_str());
            style.AddPart(&brush);
        }
    }
    // The pointer belongs to the style manager, so the text is copied into the returned string
    // before that goes out of scope. Null becomes an empty string.
    const char* text = style.GetStyleString();
    return text ? text : "";
}

StyleParts ReadStyleString(const char* styleString) {
    StyleParts parts;
    OGRStyleMgr style;
    // A null, empty or unreadable string gives back parts with nothing set, which
    // ApplyForeignStyle treats as no change.
    if (!styleString || !*styleString || !style.InitStyleString(styleString)) return parts;
    auto colourOf = [](const char* text, bool missing) -> std::optional<StyleColour> {
        StyleColour colour;
        if (missing || !text || !OGRStyleTool::GetRGBFromString(text, colour.red, colour.green, colour.blue, colour.alpha))
            return std::nullopt;
        return colour;
    };
    auto finite = [](double value, bool missing) -> std::optional<double> {
        if (missing || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    for (int i = 0; i < style.GetPartCount(); ++i) {
        // GetPart hands over a new tool that the caller must delete, hence the unique_ptr. It is
        // null for a part that OGR cannot make a tool of.
        std::unique_ptr<OGRStyleTool> part(style.GetPart(i));
        if (!part) continue;
        GBool missing = FALSE;
        // A later part says it again: what it says wins.
        auto take = [](auto& to, auto value) {
            // An unset value does not wipe an earlier one: a pen part with only a colour followed
            // by one with only a width leaves both set.
            if (value) to = value;
        };
        if (part->GetType() == OGRSTCPen) {
            auto* pen = static_cast<OGRStylePen*>(part.get());
            // Set before the width is read, so that OGR converts a width given in another unit to
            // pixels.
            pen->SetUnit(OGRSTUPixel);
            // The getter writes missing, so it is called in a statement of its own; inside the
            // argument list the flag might be read before it is set.
            const char* colour = pen->Color(missing);
            take(parts.pen, colourOf(colour, missing));
            double width = pen->Width(missing);
            take(parts.penWidth, finite(width, missing));
        } else if (part->GetType() == OGRSTCBrush) {
            auto* brush = static_cast<OGRStyleBrush*>(part.get());
            const char* colour = brush->ForeColor(missing);
            take(parts.brush, colourOf(colour, missing));
        } else if (part->GetType() == OGRSTCLabel) {
            auto* label = static_cast<OGRStyleLabel*>(part.get());
            label->SetUnit(OGRSTUPoints);
            const char* colour = label->ForeColor(missing);
            take(parts.label, colourOf(colour, missing));
            double size = label->Size(missing);
            take(parts.labelSize, finite(size, missing));
        }
    }
    return parts;
}

void ApplyForeignStyle(const std::string& styleString, LineFillAttr* attributes) {
    StyleParts parts = ReadStyleString(styleString.c_str());
    if (parts.pen) attributes->lineColor = RGB(parts.pen->red, parts.pen->green, parts.pen->blue);
    // 0.5 rounds up to 1, so a width never becomes 0; 0.4, or anything from 1000 up, leaves the
    // old width. The upper bound also keeps the conversion to int in range.
    if (parts.penWidth && *parts.penWidth >= 0.5 && *parts.penWidth < 1000)
        attributes->lineWidth = static_cast<int>(std::lround(*parts.penWidth));
    if (parts.brush) {
        attributes->fillColor = RGB(parts.brush->red, parts.brush->green, parts.brush->blue);
        // A hatch written with alpha 64 comes back as pattern 1, like any other alpha between 0
        // and 255.
        attributes->fillPattern = parts.brush->alpha == 0 ? 0 : parts.brush->alpha == 255 ? 2 : 1;
    }
}
