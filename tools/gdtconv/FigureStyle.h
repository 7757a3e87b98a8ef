// How a figure looks, as an OGR feature style string (which the KML and
// other drivers turn into their own styles), and back from the style of a
// feature that another program wrote.
#pragma once

#include <optional>
#include <string>

class CDrawShape;
struct LineFillAttr;

// Fill opacity (of 255) for the fill patterns: 0 none, 1 semi-transparent
// (the plug-in blends at 127/255), 2 opaque; the hatches are drawn as a
// quarter-opaque fill, about the share of their pixels that are ink.
constexpr int STYLE_SEMI_TRANSPARENT_ALPHA = 127;
constexpr int STYLE_HATCH_ALPHA = 64;
int FillAlphaOfPattern(int fillPattern);

// PEN and BRUSH for lines, boxes and areas; LABEL with the text, face,
// size and colour for the two text kinds. Texts are UTF-8.
std::string FigureStyleString(const CDrawShape& shape, const std::string& textUtf8, const std::string& faceUtf8);

// A colour of a style string, each part 0 to 255.
struct StyleColour {
    int red = 0, green = 0, blue = 0, alpha = 255;
};

// What a style string says of the pen, the brush and the label (a later
// part over an earlier one); what it does not say is empty.
struct StyleParts {
    std::optional<StyleColour> pen;
    std::optional<double> penWidth;  // pixels
    std::optional<StyleColour> brush;
    std::optional<StyleColour> label;
    std::optional<double> labelSize;  // points
};
StyleParts ReadStyleString(const char* style);

// The line colour and width and the fill of a foreign style string: PEN c
// and w (pixels), BRUSH fc with its alpha as no fill (0), opaque (255) or
// semi-transparent (else). What the string does not say stays as it was.
void ApplyForeignStyle(const std::string& style, LineFillAttr* attributes);
