// The images controls show (BM_SETIMAGE, STM_SETICON): an icon or a
// bitmap drawn centred in an area.
#pragma once

#include <windows.h>

namespace vp::impl {

// type: IMAGE_ICON or IMAGE_BITMAP. A disabled image is drawn in the
// shadow colour where it is not transparent. False for an unknown image.
bool DrawControlImage(HDC dc, HANDLE image, UINT type, const RECT& area, bool disabled);

}  // namespace vp::impl
