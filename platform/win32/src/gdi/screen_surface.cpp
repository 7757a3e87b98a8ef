/*
 * Holds the single screen bitmap and hands out its pixels, one at a time or as a raw buffer, and
 * the rectangles changed since they were last taken. Every access goes through ScreenSurface,
 * which compares the bitmap with the current screen size and has MakeScreen build a new one when
 * they differ. A reference or bits pointer obtained earlier is therefore good only until a call
 * that finds a new size.
 */
#include "gdi/screen_surface.h"

#include <vplatform/screen.h>

#include <algorithm>

#include "system/settings.h"

namespace vp::impl {
namespace {

std::unique_ptr<Bitmap> MakeScreen(int width, int height, const Bitmap* previous) {
    BitmapFormat format;
    format.m_width = width;
    format.m_height = height;
    format.m_bitsPerPixel = 24;
    format.m_stride = WordAlignedStride(width, 24);
    auto screen = Bitmap::Create(format);
    if (!screen) {
        return nullptr;
    }
    COLORREF desktop = GetSysColor(1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            screen->SetPixel(x, y, desktop);
        }
    }
    // Tracked from the first pixel on: a new screen has not been shown at all.
    screen->TrackDamage();
    if (previous) {
        int rowBytes = std::min(width, previous->Width()) * 3;
        for (int y = 0; y < std::min(height, previous->Height()); ++y) {
            // Both bitmaps come from MakeScreen, hence 3 bytes a pixel. Copying rows directly
            // marks no damage, and need not, as a new surface starts with every tile marked.
            std::copy_n(previous->Row(y), rowBytes, screen->Row(y));
        }
    }
    return screen;
}

}  // namespace

Bitmap& ScreenSurface() {
    static std::unique_ptr<Bitmap>* g_screen = new std::unique_ptr<Bitmap>;
    std::unique_ptr<Bitmap>& screen = *g_screen;
    if (!screen || screen->Width() != ScreenWidth() || screen->Height() != ScreenHeight()) {
        // If this fails, the old bitmap stays in use and, as the sizes still differ, the next call
        // tries again.
        auto resized = MakeScreen(ScreenWidth(), ScreenHeight(), screen.get());
        if (resized) {
            screen = std::move(resized);
        } else if (!screen) {
            // A screen too large to hold: keep one pixel rather than none.
            screen = MakeScreen(1, 1, nullptr);
        }
    }
    return *screen;
}

}  // namespace vp::impl

COLORREF vp::GetScreenPixel(int x, int y) { return impl::ScreenSurface().Pixel(x, y); }

vp::ScreenPixels vp::GetScreenPixels() {
    impl::Bitmap& screen = impl::ScreenSurface();
    ScreenPixels pixels;
    pixels.bits = screen.Row(0);
    pixels.width = screen.Width();
    pixels.height = screen.Height();
    pixels.pitch = screen.Format().m_stride;
    pixels.bitsPerPixel = screen.Format().m_bitsPerPixel;
    return pixels;
}

std::vector<RECT> vp::TakeScreenDirtyRects() {
    impl::Bitmap& screen = impl::ScreenSurface();
    impl::SurfaceDamage* damage = screen.Damage();
    return damage ? damage->Take() : std::vector<RECT>{};
}
