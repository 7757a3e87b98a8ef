// WriteScreenshotPng: the screen, or one window's client area, as an RGB PNG.
#include <png.h>
#include <vplatform/screen.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "gdi/screen_surface.h"
#include "window/window.h"

using namespace vp::impl;

namespace {

// Copies pixels from the shared screen surface into a PNG file through libpng. The entry point
// turns an optional window into a rectangle clipped to the screen and refuses an empty one,
// because the writer reads that rectangle without checking bounds. Failures return false with a
// reason; the writer dereferences its error pointer unconditionally, so the entry point
// substitutes a local string for null.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

bool WritePng(const std::string& path, const Bitmap& screen, const RECT& area, std::string* error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed creations; the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = "libpng could not start";
        return false;
    }
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // libpng reports failures by longjmp; nothing with a destructor lives between here and there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            COLORREF colour = screen.Pixel(x, y);
            // Offsets count from the area's left edge: with left 40, x 42 lands at byte 6.
            png_byte* out = &row[static_cast<size_t>(x - area.left) * 3];
            out[0] = GetRValue(colour);
            out[1] = GetGValue(colour);
            out[2] = GetBValue(colour);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // FileCloser drops fclose's result, so buffered bytes are flushed here, where a full disk can
    // still be reported.
    if (std::fflush(file.get()) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool vp::WriteScreenshotPng(const std::string& path, HWND hwnd, std::string* error) {
    std::string ignored;
    std::string* reason = error ? error : &ignored;
    const Bitmap& screen = ScreenSurface();
    RECT area{0, 0, screen.Width(), screen.Height()};
    if (hwnd) {
        const Window* window = FindWindowRecord(hwnd);
        if (!window) {
            *reason = "not a window";
            return false;
        }
        POINT origin = ClientOriginOnScreen(hwnd);
        // Clips to the screen: origin.x -20 with a client 100 wide gives left 0 and right 80.
        area = RECT{std::max<LONG>(origin.x, 0), std::max<LONG>(origin.y, 0),
                    std::min<LONG>(origin.x + window->m_client.right - window->m_client.left, screen.Width()),
                    std::min<LONG>(origin.y + window->m_client.bottom - window->m_client.top, screen.Height())};
        // A window wholly left of the screen gives right <= 0, and an empty client gives equal
        // edges. A negative width would become a huge row size in WritePng.
        if (area.left >= area.right || area.top >= area.bottom) {
            *reason = "the window's client area is off the screen";
            return false;
        }
    }
    return WritePng(path, screen, area, reason);
}
