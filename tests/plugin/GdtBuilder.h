// Drawing files made by hand, byte by byte, for tests that open them in
// the host: the layout the reader expects, nothing taken from the writer
// but the numbers the format fixes (model/DrawingFormat.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct FigureSpec {
    int kind = 1;
    std::string name;  // UTF-8
    std::string text;  // UTF-8
    double lat = 0, lon = 0, auxLat = 0.1, auxLon = 0.1;
    std::vector<std::pair<double, double>> points;
    unsigned lineColor = 0, fillColor = 0;
    int lineStyle = 1, lineWidth = 1, fillPattern = 0;
    int showLeader = 1, showFrame = 1, boxWidth = 100, boxHeight = 100;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int vertical = 0, fontSize = 100, outline = 0, bold = 0, italic = 0, underline = 0;
    int charSpacing = 0, lineSpacing = 0;
    std::string face = "ＭＳ Ｐ明朝";  // UTF-8
    unsigned textColor = 0, outlineColor = 0xFFFFFF;
};

struct LayerSpec {
    std::string name;  // UTF-8
    int visible = 1;
    std::vector<FigureSpec> figures;
};

std::string GdtFile(const std::vector<LayerSpec>& layers);
