// Image lists: equal-sized images, each with its own mask.
#pragma once

#include <windows.h>

#include <vector>

#include "system/icon.h"

namespace vp::impl {

struct ImageList {
    int m_width = 0;
    int m_height = 0;
    UINT m_flags = 0;
    int m_grow = 0;
    // Colours are kept at full depth whatever ILC_COLORxx asked for.
    std::vector<IconImage> m_images;
};

ImageList* FindImageList(HIMAGELIST list);

}  // namespace vp::impl
