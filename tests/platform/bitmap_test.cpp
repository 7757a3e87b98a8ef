// Bitmaps, the GDI handle table, image lists and icons.
#include <gtest/gtest.h>

#include <cstring>
#include <vplatform/observe.h>
#include <vplatform/resources.h>

#include "gdi/bitmap.h"
#include "gdi/object.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

HGDIOBJ Obj(HBITMAP bitmap) { return reinterpret_cast<HGDIOBJ>(bitmap); }

// Bits run from the most significant down and a set bit is white. 0x40 in byte 1 is therefore
// pixel 8 + 1 = 9 of row 0. Row 1 starts at byte 2, so the 0x80 in byte 3 is its pixel 8.
TEST(BitmapTest, MonochromeRowsArePaddedTo16Bits) {
    // 10 x 2: two bytes a row. Row 0: pixels 0 and 9 white; row 1: pixel 8 white.
    const BYTE bits[] = {0x80, 0x40, 0x00, 0x80};
    HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, bits);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 0, 0), kWhite);
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 1, 0), kBlack);
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 9, 0), kWhite);
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 8, 1), kWhite);
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 9, 1), kBlack);
    // Column 10 lies in the padding of the 16-bit row but is not a pixel: the width bounds the
    // read, and 0xFFFFFFFF answers for anything outside.
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 10, 0), 0xFFFFFFFFu);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(Obj(bitmap), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // A buffer one byte too short gets 0 back rather than a part of the structure.
    EXPECT_EQ(GetObjectA(Obj(bitmap), sizeof info - 1, &info), 0);
}

// Three rows of two bytes make 6 bytes, so an 8-byte buffer is filled only as far as the bitmap
// goes. The 0xEE filler shows where the copy stopped.
TEST(BitmapTest, GetBitmapBitsCopiesTheRowsTopFirstUpToTheSizeGiven) {
    const BYTE bits[] = {0x80, 0x40, 0x00, 0x80, 0x12, 0x34};
    HBITMAP bitmap = CreateBitmap(10, 3, 1, 1, bits);
    ASSERT_NE(bitmap, nullptr);
    BYTE out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof out, out), 6);
    EXPECT_EQ(0, std::memcmp(out, bits, sizeof bits));
    EXPECT_EQ(out[6], 0xEE) << "nothing past the bitmap";
    BYTE some[3] = {};
    // The count is in bytes and need not end on a row: 3 takes the whole of row 0 and half of row
    // 1.
    EXPECT_EQ(GetBitmapBits(bitmap, 3, some), 3);
    EXPECT_EQ(some[2], 0x00);
    EXPECT_EQ(GetBitmapBits(nullptr, 3, some), 0);
    // A DIB keeps its rows bottom-up; the copy still starts at the top row.
    vp::impl::BitmapFormat format{1, 2, 24, 4, true};
    // The format is 1 pixel wide, 2 high, 24 bits a pixel, 4 bytes a row and bottom-up.
    auto dib = vp::impl::Bitmap::Create(format);
    ASSERT_TRUE(dib);
    dib->SetPixel(0, 0, RGB(9, 8, 7));
    // The handle table takes the bitmap over here, so dib must not be used after the move;
    // DeleteObject on the handle is what gives it up.
    HBITMAP dibHandle = reinterpret_cast<HBITMAP>(vp::impl::AddGdiObject(std::move(dib)));
    BYTE rows[8] = {};
    EXPECT_EQ(GetBitmapBits(dibHandle, sizeof rows, rows), 8);
    // The pixel set at (0, 0) comes out first, blue 7 then red 9 two bytes on. Byte 4 begins the
    // lower row, which nothing has written, so it is still 0.
    EXPECT_EQ(rows[0], 7);
    EXPECT_EQ(rows[2], 9);
    EXPECT_EQ(rows[4], 0);
    DeleteObject(Obj(bitmap));
    DeleteObject(Obj(dibHandle));
}

TEST(BitmapTest, ColourBitmapsReadBlueGreenRedBytes) {
    // 24 bpp, 1 x 2: each 3-byte row padded to 4.
    const BYTE bits24[] = {1, 2, 3, 0, 4, 5, 6, 0};
    HBITMAP b24 = CreateBitmap(1, 2, 1, 24, bits24);
    EXPECT_EQ(vp::GetBitmapPixel(b24, 0, 0), RGB(3, 2, 1));
    EXPECT_EQ(vp::GetBitmapPixel(b24, 0, 1), RGB(6, 5, 4));
    // At 32 bits the fourth byte of each pixel carries no colour. Pixel (1, 0) starts at byte 4,
    // and 40, 50, 60 read as blue, green, red give RGB(60, 50, 40).
    const BYTE bits32[] = {10, 20, 30, 0, 40, 50, 60, 0};
    HBITMAP b32 = CreateBitmap(2, 1, 1, 32, bits32);
    EXPECT_EQ(vp::GetBitmapPixel(b32, 1, 0), RGB(60, 50, 40));
    // Without bits to copy the bitmap starts out black rather than undefined.
    HBITMAP cleared = CreateBitmap(3, 3, 1, 32, nullptr);
    EXPECT_EQ(vp::GetBitmapPixel(cleared, 2, 2), kBlack);
}

TEST(BitmapTest, UnsupportedOrOversizedBitmapsAreRefused) {
    // In turn: no width, a negative height, a depth of 8, two planes, and a size whose 100000 *
    // 100000 * 4 bytes overflow 32 bits, so the size has to be worked out in a wider type before
    // it is compared or allocated.
    struct Case {
        int w, h;
        UINT planes, bpp;
    } cases[] = {{0, 1, 1, 1}, {1, -1, 1, 32}, {4, 4, 1, 8}, {4, 4, 2, 1}, {100000, 100000, 1, 32}};
    for (const Case& c : cases) {
        EXPECT_EQ(CreateBitmap(c.w, c.h, c.planes, c.bpp, nullptr), nullptr) << c.w << "x" << c.h << "@" << c.bpp;
    }
}

TEST(BitmapTest, LoadBitmapReadsMonochromeAndColourResources) {
    // 0xA0 is 1010 0000, and the second byte only pads the 3-pixel row to 16 bits.
    const BYTE mono[] = {0xA0, 0x00};  // 3 x 1: white, black, white
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    const vp::BitmapResource monoRes{3, 1, 1, mono};
    const vp::BitmapResource colourRes{1, 2, 32, colours};
    const vp::ResourceEntry entries[] = {{vp::RES_BITMAP, 1, &monoRes}, {vp::RES_BITMAP, 2, &colourRes}};
    HINSTANCE module = vp::RegisterModuleResources("bitmaps.dll", entries, 2);
    HBITMAP m = LoadBitmapA(module, MAKEINTRESOURCEA(1));
    // "#2" is the string spelling of the integer name 2, so it must find the same entry as
    // MAKEINTRESOURCEA(2) would.
    HBITMAP c = LoadBitmapA(module, "#2");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vp::GetBitmapPixel(m, 0, 0), kWhite);
    EXPECT_EQ(vp::GetBitmapPixel(m, 1, 0), kBlack);
    EXPECT_EQ(vp::GetBitmapPixel(m, 2, 0), kWhite);
    EXPECT_EQ(vp::GetBitmapPixel(c, 0, 1), RGB(4, 5, 6));
    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(3)), nullptr);
    vp::UnregisterModuleResources(module);
    EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(BitmapTest, DeleteObjectFreesOnceAndRefusesStockAndUnknownHandles) {
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_TRUE(DeleteObject(Obj(bitmap)));
    EXPECT_FALSE(DeleteObject(Obj(bitmap)));
    // A freed handle no longer leads to a bitmap, so reading a pixel through it gives the same
    // answer as a point outside one.
    EXPECT_EQ(vp::GetBitmapPixel(bitmap, 0, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x4242)));
    EXPECT_FALSE(DeleteObject(nullptr));

    vp::impl::BitmapFormat format{1, 1, 1, 2, false};
    // A stock object lives in the same table but refuses deletion, and GetObjectA has to find it
    // afterwards.
    HGDIOBJ stock = vp::impl::AddStockGdiObject(vp::impl::Bitmap::Create(format));
    EXPECT_FALSE(DeleteObject(stock));
    BITMAP info{};
    EXPECT_GT(GetObjectA(stock, sizeof info, &info), 0) << "still there";
}

TEST(BitmapTest, DibLayoutSharesTheBitmapType) {
    // Bottom-up rows, 32-bit aligned: the first bytes in memory are the bottom row.
    vp::impl::BitmapFormat format{2, 2, 24, 8, true};
    auto bitmap = vp::impl::Bitmap::Create(format);
    ASSERT_TRUE(bitmap);
    // A row is 2 * 3 = 6 bytes, padded to 8. Pixel (0, 1) is the bottom left one, so it lands at
    // byte 0 with blue first, though it is read back by its top-down coordinates.
    bitmap->SetPixel(0, 1, RGB(9, 8, 7));
    EXPECT_EQ(bitmap->Bits()[0], 7);
    EXPECT_EQ(bitmap->Bits()[2], 9);
    EXPECT_EQ(bitmap->Pixel(0, 1), RGB(9, 8, 7));
}

// Every test starts from the same strip, red on the left and blue on the right, whose magenta
// pixels turn transparent only in a list that has a mask.
class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 8 x 4: two 4 x 4 images; magenta in the left image's top-left corner
        // and the whole bottom row of the right one.
        std::vector<BYTE> bits(8 * 4 * 4, 0);
        // Writes one 32-bit pixel as blue, green, red and leaves the fourth byte 0. Pixel (4, 3)
        // goes to byte (3 * 8 + 4) * 4 = 112.
        auto put = [&](int x, int y, COLORREF c) {
            BYTE* p = &bits[(y * 8 + x) * 4];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) put(x, y, x < 4 ? RGB(200, 0, 0) : RGB(0, 0, 200));
        put(0, 0, kMagenta);
        for (int x = 4; x < 8; ++x) put(x, 3, kMagenta);
        // CreateBitmap copies the bits, so the vector may go when SetUp returns.
        m_strip = CreateBitmap(8, 4, 1, 32, bits.data());
    }
    HBITMAP m_strip = nullptr;
};

TEST_F(ImageListTest, AddMaskedSplitsTheStripAndMasksTheColour) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_AddMasked(list, m_strip, kMagenta), 0);
    // Each call adds 8 / 4 = 2 images, so the second call's first image has index 2 and the count
    // comes to 4.
    EXPECT_EQ(ImageList_AddMasked(list, m_strip, kMagenta), 2) << "index of the first new image";
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    EXPECT_EQ(vp::GetImageListPixel(list, 0, 0, 0), static_cast<COLORREF>(CLR_NONE));
    EXPECT_EQ(vp::GetImageListPixel(list, 0, 1, 0), RGB(200, 0, 0));
    EXPECT_EQ(vp::GetImageListPixel(list, 1, 2, 3), static_cast<COLORREF>(CLR_NONE));
    EXPECT_EQ(vp::GetImageListPixel(list, 1, 2, 2), RGB(0, 0, 200));
    // CLR_NONE stands both for a masked pixel and for an index past the end, so the image count is
    // what tells them apart.
    EXPECT_EQ(vp::GetImageListPixel(list, 4, 0, 0), static_cast<COLORREF>(CLR_NONE)) << "no such image";
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 4);

    // The icon carries the image's mask along: its bottom row is transparent as in image 1. The
    // caller owns it and can destroy it once.
    HICON icon = ImageList_GetIcon(list, 1, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(vp::GetIconPixel(icon, 0, 3), static_cast<COLORREF>(CLR_NONE));
    EXPECT_EQ(vp::GetIconPixel(icon, 0, 0), RGB(0, 0, 200));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(ImageList_GetIcon(list, 9, 0), nullptr);

    // After this the handle is refused by the other calls, with a count of 0 and an index of -1.
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddMasked(list, m_strip, kMagenta), -1);
}

TEST_F(ImageListTest, WithoutAMaskNothingIsTransparent) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    // The colour is still passed, but a list made without ILC_MASK has nowhere to record it and
    // stores magenta as a plain colour.
    ImageList_AddMasked(list, m_strip, kMagenta);
    EXPECT_EQ(vp::GetImageListPixel(list, 0, 0, 0), kMagenta);
}

TEST_F(ImageListTest, AddMaskedRefusesBadBitmaps) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    // An 8-pixel strip holds 8 / 16 = 0 whole images.
    EXPECT_EQ(ImageList_AddMasked(list, m_strip, kMagenta), -1) << "narrower than one image";
    EXPECT_EQ(ImageList_AddMasked(list, reinterpret_cast<HBITMAP>(0x777), kMagenta), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), nullptr);
    // The list must not reserve 1 << 30 images up front, as that many of 16 x 16 pixels would not
    // fit in memory.
    EXPECT_NE(ImageList_Create(16, 16, ILC_MASK, 1 << 30, 1), nullptr) << "a huge initial count is only a hint";
}

TEST_F(ImageListTest, DrawLeavesMaskedPixelsAndBlendsHalfWithTheForeground) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
    ASSERT_EQ(ImageList_AddMasked(list, m_strip, kMagenta), 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, target);
    const COLORREF paper = RGB(10, 20, 30);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixelV(dc, x, y, paper);

    // Drawn at (2, 2), the 4 x 4 image covers 2 to 5 both ways, so (5, 5) is its last pixel and
    // (6, 6) the first beyond it.
    ASSERT_TRUE(ImageList_Draw(list, 0, dc, 2, 2, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(dc, 2, 2), paper) << "the masked corner";
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dc, 6, 6), paper) << "outside the image";

    // The blend is the average of image and foreground: (0, 0, 200) with (0, 100, 100) gives (0,
    // 50, 150). It goes over the first image without clearing it, so the masked row shows red and
    // not paper.
    ASSERT_TRUE(ImageList_DrawEx(list, 1, dc, 2, 2, 0, 0, CLR_NONE, RGB(0, 100, 100), ILD_TRANSPARENT | ILD_BLEND50));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 50, 150));
    EXPECT_EQ(GetPixel(dc, 2, 5), RGB(200, 0, 0)) << "under the right image's masked bottom row: the first image";
    EXPECT_FALSE(ImageList_Draw(list, 2, dc, 0, 0, ILD_NORMAL)) << "no such image";

    // The bitmap has to leave the DC before it is deleted, since GDI does not delete one that is
    // still selected.
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
    ImageList_Destroy(list);
}

}  // namespace
