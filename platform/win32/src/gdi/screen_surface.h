// The screen: one pixel buffer of the screen size that every window paints into.
#pragma once

#include "gdi/bitmap.h"

namespace vp::impl {

// Follows the screen size: a resize keeps what fits and fills the rest
// with the desktop colour.
Bitmap& ScreenSurface();

}  // namespace vp::impl
