// BitBlt and PatBlt, DIB sections' memory layout and memory contexts.
#include <gtest/gtest.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <functional>

#include "raster_canvas.h"

using vptest::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A negative height asks for top-down rows, a positive one for bottom-up. With no section handle
// passed, the system allocates the pixel memory and stores its address in *bits; that memory
// belongs to the bitmap and goes when the caller deletes it.
HBITMAP MakeDib(int width, int height, int bitsPerPixel, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(BlitTest, DibBytesAreBlueGreenRedRowsPaddedAndOrderedAsDeclared) {
    struct LayoutCase {
        int height;  // negative: top-down
        int bitsPerPixel;
        int stride;
    };
    // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and become 12,
    // while three 32-bit pixels take exactly 12.
    const LayoutCase cases[] = {{2, 24, 12}, {-2, 24, 12}, {2, 32, 12}, {-2, 32, 12}};
    vp::SetScreenSize(200, 150);
    HDC screen = GetDC(nullptr);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " rows, " << c.bitsPerPixel << " bits");
        void* bits = nullptr;
        HBITMAP dib = MakeDib(3, c.height, c.bitsPerPixel, &bits);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        BITMAP info{};
        GetObjectA(dib, sizeof info, &info);
        EXPECT_EQ(info.bmBits, bits);
        EXPECT_EQ(info.bmWidthBytes, c.stride);
        auto* bytes = static_cast<BYTE*>(bits);
        int bytesPerPixel = c.bitsPerPixel / 8;
        // Memory row of the picture's top row.
        int topRow = c.height > 0 ? 1 : 0;
        // In the bottom-up case the picture's top row is memory row 1, so top is bytes + 12 and
        // bottom is bytes; top-down swaps them.
        BYTE* top = bytes + topRow * c.stride;
        BYTE* bottom = bytes + (1 - topRow) * c.stride;
        top[2 * bytesPerPixel + 0] = 10;  // blue
        top[2 * bytesPerPixel + 1] = 20;
        top[2 * bytesPerPixel + 2] = 30;  // red
        bottom[0] = 1;
        bottom[1] = 2;
        bottom[2] = 3;

        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, dib);
        // The caller's writes show in the next blit to the screen.
        ASSERT_TRUE(BitBlt(screen, 50, 60, 3, 2, memory, 0, 0, SRCCOPY));
        EXPECT_EQ(vp::GetScreenPixel(52, 60), RGB(30, 20, 10));
        EXPECT_EQ(vp::GetScreenPixel(50, 61), RGB(3, 2, 1));
        // Picture pixel (1, 0) was not written, so black here means that the section's memory
        // started out as zeros.
        EXPECT_EQ(vp::GetScreenPixel(51, 60), kBlack);

        // And drawing into the section shows in the caller's memory.
        SetPixelV(screen, 100, 100, RGB(7, 8, 9));
        BitBlt(memory, 1, 0, 1, 1, screen, 100, 100, SRCCOPY);
        EXPECT_EQ(top[bytesPerPixel + 0], 9);
        EXPECT_EQ(top[bytesPerPixel + 1], 8);
        EXPECT_EQ(top[bytesPerPixel + 2], 7);
        SetPixel(memory, 2, 1, RGB(40, 50, 60));
        EXPECT_EQ(bottom[2 * bytesPerPixel + 0], 60);
        EXPECT_EQ(bottom[2 * bytesPerPixel + 2], 40);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(dib);
    }
    ReleaseDC(nullptr, screen);
}

// The three colours make each operation give its own result: in the red byte, 0x0F and 0x55 give
// 0x5F for OR, 0x05 for AND and 0x5A for XOR. A swapped operation therefore fails the comparison.
TEST(BlitTest, RasterOperationsCombinePatternSourceAndDestination) {
    const COLORREF s = RGB(0x0F, 0xF0, 0x33);
    const COLORREF d = RGB(0x55, 0xAA, 0x0F);
    const COLORREF p = RGB(0x3C, 0xC3, 0x99);
    struct RopCase {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    // Inverting d also sets the unused high byte of the COLORREF, so the expected value is masked
    // to the three colour bytes.
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCAND", SRCAND, s & d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"PATCOPY", PATCOPY, p},
        {"DSTINVERT", DSTINVERT, ~d & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, kBlack},
        {"WHITENESS", WHITENESS, kWhite},
    };
    for (const RopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas source(2, 2, s);
        // The destination is one pixel larger each way than the blit at (1, 1), so (0, 0) shows
        // whether pixels outside the rectangle were touched.
        Canvas dest(3, 3, d);
        HBRUSH brush = CreateSolidBrush(p);
        HGDIOBJ old = SelectObject(dest.Dc(), brush);
        EXPECT_TRUE(BitBlt(dest.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, c.rop));
        SelectObject(dest.Dc(), old);
        DeleteObject(brush);
        EXPECT_EQ(dest.Pixel(1, 1), c.expected);
        EXPECT_EQ(dest.Pixel(2, 2), c.expected);
        EXPECT_EQ(dest.Pixel(0, 0), d);
    }
}

// Shifting both ways catches either copying order. Copying left to right in place would smear
// pixel 0 over the whole row for shift 1, and copying right to left would do the same with pixel 7
// for shift -1.
TEST(BlitTest, OverlappingBlitOnOneSurfaceMovesTheOriginalPixels) {
    for (int shift : {1, -1}) {
        SCOPED_TRACE(shift);
        Canvas canvas(8, 1, kWhite);
        for (int x = 0; x < 8; ++x) {
            SetPixel(canvas.Dc(), x, 0, RGB(x * 10, 0, 0));
        }
        if (shift > 0) {
            BitBlt(canvas.Dc(), 1, 0, 7, 1, canvas.Dc(), 0, 0, SRCCOPY);
        } else {
            BitBlt(canvas.Dc(), 0, 0, 7, 1, canvas.Dc(), 1, 0, SRCCOPY);
        }
        // Pixels 1 to 6 are written by both shifts; the row's ends depend on the direction. Pixel
        // 3 ends with red 20 for shift 1 and 40 for shift -1.
        for (int x = 1; x < 7; ++x) {
            EXPECT_EQ(canvas.Pixel(x, 0), RGB((x - shift) * 10, 0, 0)) << x;
        }
    }
}

TEST(BlitTest, PixelsWithoutASourceStayAndDestinationClips) {
    Canvas source(4, 4, RGB(1, 2, 3));
    Canvas dest(6, 6, kWhite);
    IntersectClipRect(dest.Dc(), 0, 0, 6, 5);
    // The source holds only 2 x 2 pixels from (2, 2) on; row 5 is clipped away.
    BitBlt(dest.Dc(), 1, 1, 5, 5, source.Dc(), 2, 2, SRCCOPY);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Source columns 2 and 3 land on 1 and 2, and rows likewise; the rest of the 5 x 5
            // target has no source and stays white.
            bool copied = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(dest.Pixel(x, y) == RGB(1, 2, 3), copied) << x << "," << y;
        }
    }
}

TEST(BlitTest, MonochromeAndColourConvertThroughTheContextColours) {
    // 8 x 1 monochrome: 1 bits are white.
    const BYTE bits[2] = {0xA0, 0x00};
    // 0xA0 is 1010 0000, leftmost pixel first, so pixels 0 and 2 are set. The second byte is
    // padding, since CreateBitmap takes rows of whole 16-bit words.
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Canvas colour(8, 1, kWhite);
    SetTextColor(colour.Dc(), RGB(200, 0, 0));
    SetBkColor(colour.Dc(), RGB(0, 0, 200));
    // 1 bits take the destination's background colour and 0 bits its text colour.
    BitBlt(colour.Dc(), 0, 0, 8, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.Pixel(0, 0), RGB(0, 0, 200));
    EXPECT_EQ(colour.Pixel(1, 0), RGB(200, 0, 0));
    EXPECT_EQ(colour.Pixel(2, 0), RGB(0, 0, 200));

    // Colour to monochrome: the source's background colour becomes white.
    SetPixel(colour.Dc(), 3, 0, RGB(9, 9, 9));
    SetBkColor(colour.Dc(), RGB(9, 9, 9));
    BitBlt(monoDc, 0, 0, 8, 1, colour.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 3, 0), kWhite);
    // Pixel 0 is RGB(0, 0, 200), which differs from the background set above, so it turns black.
    EXPECT_EQ(GetPixel(monoDc, 0, 0), kBlack);
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(BlitTest, CompatibleBitmapFollowsWhatTheContextHolds) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAP info{};
    HBITMAP fromMemory = CreateCompatibleBitmap(memory, 4, 4);
    GetObjectA(fromMemory, sizeof info, &info);
    // A new memory context holds a 1 x 1 monochrome bitmap until another is selected, and
    // compatibility follows that bitmap rather than the screen the context was made from.
    EXPECT_EQ(info.bmBitsPixel, 1);
    HBITMAP fromScreen = CreateCompatibleBitmap(screen, 4, 4);
    GetObjectA(fromScreen, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
    EXPECT_EQ(info.bmBits, nullptr);
    HGDIOBJ old = SelectObject(memory, fromScreen);
    EXPECT_TRUE(PatBlt(memory, 0, 0, 4, 4, WHITENESS));
    EXPECT_EQ(GetPixel(memory, 3, 3), kWhite);
    // Column 4 is one past the right edge of the 4 x 4 bitmap.
    EXPECT_EQ(GetPixel(memory, 4, 3), CLR_INVALID);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(fromMemory);
    DeleteObject(fromScreen);
}

TEST(BlitTest, BadDibHeadersAreRefused) {
    struct BadCase {
        const char* name;
        std::function<void(BITMAPINFOHEADER&)> spoil;
    };
    // The huge case needs 90000 bytes a row times 30000 rows, 2,700,000,000 bytes, more than a
    // signed 32-bit size can hold.
    const BadCase cases[] = {
        {"8 bits a pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }},
        {"no rows", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = 30000, h.biHeight = -30000; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        c.spoil(info.bmiHeader);
        // A non-null start value proves that the failing call itself clears the pointer.
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

}  // namespace
