/*
 * Draws an icon or a bitmap centred in a rectangle and reports whether it could. DrawControlImage
 * refuses a null handle and chooses the path by type: icons are set pixel by pixel from the image
 * FindIcon returns, bitmaps are copied in one block through a temporary memory context. Nothing is
 * kept between calls, and the image handles are not freed here.
 */
#include "controls/control_image.h"

#include <algorithm>

#include "system/icon.h"

namespace vp::impl {
namespace {

bool DrawIconImage(HDC dc, HICON icon, const RECT& area, bool disabled) {
    const IconImage* image = FindIcon(icon);
    if (!image) {
        return false;
    }
    // An icon larger than the area gets a start outside it: 32 pixels in a width of 20 start at
    // -6. The PtInRect test below then cuts both sides evenly.
    int left = area.left + (area.right - area.left - image->m_width) / 2;
    int top = area.top + (area.bottom - area.top - image->m_height) / 2;
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int y = 0; y < image->m_height; ++y) {
        for (int x = 0; x < image->m_width; ++x) {
            COLORREF colour = image->Pixel(x, y);
            POINT at{left + x, top + y};
            if (colour != CLR_NONE && PtInRect(&area, at)) {
                SetPixelV(dc, at.x, at.y, disabled ? shadow : colour);
            }
        }
    }
    return true;
}

bool DrawBitmapImage(HDC dc, HBITMAP bitmap, const RECT& area) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) {
        return false;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    // A bitmap too large for the area keeps its top-left part, unlike an icon, which keeps its
    // middle.
    int width = std::min<int>(info.bmWidth, area.right - area.left);
    int height = std::min<int>(info.bmHeight, area.bottom - area.top);
    BitBlt(dc, area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
           width, height, source, 0, 0, SRCCOPY);
    // The bitmap is taken out of the context before that is deleted, as it can be selected into
    // only one context at a time.
    SelectObject(source, previous);
    DeleteDC(source);
    return true;
}

}  // namespace

bool DrawControlImage(HDC dc, HANDLE image, UINT type, const RECT& area, bool disabled) {
    if (!image) {
        return false;
    }
    if (type == IMAGE_ICON) {
        return DrawIconImage(dc, static_cast<HICON>(image), area, disabled);
    }
    return type == IMAGE_BITMAP && DrawBitmapImage(dc, static_cast<HBITMAP>(image), area);
}

}  // namespace vp::impl
