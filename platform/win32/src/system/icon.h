// Icons: a colour image with a transparency mask.
#pragma once

#include <windows.h>

#include <vector>

namespace vp::impl {

struct IconImage {
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_colours;  // top row first
    std::vector<bool> m_transparent;  // the mask: true where nothing is drawn

    COLORREF Pixel(int x, int y) const;  // CLR_NONE where transparent or outside
};

HICON AddIcon(IconImage image);
const IconImage* FindIcon(HICON icon);

}  // namespace vp::impl
