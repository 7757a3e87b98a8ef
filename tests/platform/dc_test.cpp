// Device contexts: windows' contexts on the screen, painting, objects and
// their selection, saved states, edges and screenshots.
#include <gtest/gtest.h>
#include <png.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <filesystem>
#include <vector>

#include "raster_canvas.h"
#include "recording_window.h"

using vptest::Canvas;

namespace {

// The colour ExpectRedExactlyIn looks for, so a test that ends with that check has to paint with
// it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// Gives each test a white screen of 200 by 150 pixels. The same size is written out in the fill
// and in ExpectRedExactlyIn's loops, so all of these have to change together.
class DcTest : public ::testing::Test {
protected:
    // The screen size is set before the screen's context is taken, so the fill covers the new
    // area.
    void SetUp() override {
        vp::SetScreenSize(200, 150);
        vptest::RegisterRecordingClasses();
        // The override is cleared here as well as in TearDown, so a test starts without one
        // whatever ran before it.
        vptest::SetOverride(nullptr);
        // Clear the screen to one colour so every painted pixel can be told apart.
        HDC screen = GetDC(nullptr);
        // WHITENESS writes white without using the selected brush, so the result does not depend
        // on the context's state.
        PatBlt(screen, 0, 0, 200, 150, WHITENESS);
        ReleaseDC(nullptr, screen);
    }
    void TearDown() override { vptest::SetOverride(nullptr); }

    // Every screen pixel in the rectangle is red, every other one white.
    static void ExpectRedExactlyIn(const RECT& area) {
        // Walks the whole screen and not just the area, so paint that leaks out fails the test
        // just as missing paint does. An empty rectangle therefore asks for an entirely white
        // screen.
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Right and bottom are exclusive, as usual for a RECT: with {70, 60, 110, 90} the
                // pixel at x 109 must be red and the one at x 110 white.
                bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                // ASSERT stops at the first wrong pixel instead of reporting up to 30000 of them.
                // It leaves only this helper; the calling test goes on.
                ASSERT_EQ(vp::GetScreenPixel(x, y), inside ? kRed : RGB(255, 255, 255)) << x << "," << y;
            }
        }
    }
};

// Fills 1000 pixels in each direction from the context's origin, far more than the screen holds.
// What really gets painted is then decided by the context's clipping alone, which is what the
// callers measure.
void FillEverything(HDC dc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT huge{-1000, -1000, 1000, 1000};
    FillRect(dc, &huge, brush);
    // FillRect takes the brush as an argument and does not leave it selected, so it can be deleted
    // at once.
    DeleteObject(brush);
}

TEST_F(DcTest, WindowContextIsClippedToTheClientAreaWithinItsParents) {
    HWND top = vptest::MakeWindow("Recorder", WS_VISIBLE, 10, 10, 100, 80);
    // The child starts at 10 + 60 = 70 and 10 + 50 = 60 on the screen and would reach to (150,
    // 120). Its parent ends at (110, 90), so only 40 by 30 pixels of it can show, which is the
    // clip box expected below.
    HWND child = vptest::MakeWindow("Recorder", WS_CHILD | WS_VISIBLE, 60, 50, 80, 60, top);
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), child);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 40);
    EXPECT_EQ(clip.bottom, 30);
    // The origin is the child's client top-left: (70, 60) on the screen.
    EXPECT_EQ(SetPixel(dc, 1, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(vp::GetScreenPixel(71, 62), RGB(1, 2, 3));
    // Column 40 is the first one outside the clip box, though still inside the child's own 80
    // pixels of width.
    EXPECT_EQ(GetPixel(dc, 40, 0), CLR_INVALID);
    // This also paints over the single pixel set above, which would otherwise break the exact
    // check for red.
    FillEverything(dc, kRed);
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    ExpectRedExactlyIn(RECT{70, 60, 110, 90});
    // Once released, the handle no longer names an object, and its type reads as 0.
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST_F(DcTest, HiddenWindowPaintsNothingAndScreenContextCoversEverything) {
    // Style 0 leaves out WS_VISIBLE. The context can still be asked for and drawn on, but the fill
    // must not reach the screen.
    HWND hidden = vptest::MakeWindow("Recorder", 0, 10, 10, 50, 50);
    HDC dc = GetDC(hidden);
    FillEverything(dc, kRed);
    ReleaseDC(hidden, dc);
    HDC screen = GetDC(nullptr);
    // A context taken for a null window reports the desktop window as its owner, not null.
    EXPECT_EQ(WindowFromDC(screen), GetDesktopWindow());
    RECT clip{};
    GetClipBox(screen, &clip);
    EXPECT_EQ(clip.right, 200);
    EXPECT_EQ(clip.bottom, 150);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 200);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 150);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 24);
    ReleaseDC(nullptr, screen);
    // No pixel lies inside an empty rectangle, so this asks for white everywhere and proves that
    // the hidden window's fill had no effect.
    ExpectRedExactlyIn(RECT{0, 0, 0, 0});
}

// Handles nothing itself, so the erasing seen in the tests comes from the default procedure and
// the class brush.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND MakeGreenWindow() {
    // A class name can be registered only once, so the flag, which lasts for the whole process,
    // skips it on later calls. The brush goes to the class and must not be deleted here.
    static bool g_registered = false;
    if (!g_registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = CreateSolidBrush(kGreen);
        wc.lpszClassName = "GreenPanel";
        RegisterClassA(&wc);
        g_registered = true;
    }
    // Without a border the client area is the window: x 20 to 79 and y 30 to 69 on the screen.
    return CreateWindowExA(0, "GreenPanel", "", WS_VISIBLE, 20, 30, 60, 40, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(DcTest, BeginPaintErasesWithTheClassBrushClipsToTheUpdateAndValidates) {
    HWND hwnd = MakeGreenWindow();
    // Drops whatever update area creation left pending. Otherwise it would be joined with the
    // small rectangle below, and rcPaint would come out larger than that rectangle.
    ValidateRect(hwnd, nullptr);
    // In client coordinates; with the window at (20, 30) this is (25, 36) to (45, 46) on the
    // screen.
    RECT update{5, 6, 25, 16};
    InvalidateRect(hwnd, &update, TRUE);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(paint.fErase);  // DefWindowProcA erased
    EXPECT_EQ(paint.rcPaint.left, 5);
    EXPECT_EQ(paint.rcPaint.bottom, 16);
    // The update area is already gone after BeginPaint, before EndPaint is called.
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    EXPECT_EQ(vp::GetScreenPixel(25, 36), kGreen);
    // One pixel left of the update rectangle but still in the window: the erase is clipped as
    // well, so it stays white.
    EXPECT_EQ(vp::GetScreenPixel(24, 36), RGB(255, 255, 255));
    // Turns the green of the erase red inside the update rectangle and must change nothing beyond
    // it.
    FillEverything(dc, kRed);
    EXPECT_TRUE(EndPaint(hwnd, &paint));
    ExpectRedExactlyIn(RECT{25, 36, 45, 46});
}

TEST_F(DcTest, DefaultPaintErasesTheWholeInvalidClientArea) {
    HWND hwnd = MakeGreenWindow();
    InvalidateRect(hwnd, nullptr, TRUE);
    // Sends WM_PAINT straight to the window procedure without waiting for a message loop, so the
    // results can be checked on the next line.
    UpdateWindow(hwnd);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    EXPECT_EQ(vp::GetScreenPixel(20, 30), kGreen);
    // The last client pixel: 20 + 60 - 1 and 30 + 40 - 1. The checks after it look one pixel past
    // the right edge and one before the left.
    EXPECT_EQ(vp::GetScreenPixel(79, 69), kGreen);
    EXPECT_EQ(vp::GetScreenPixel(80, 69), RGB(255, 255, 255));
    EXPECT_EQ(vp::GetScreenPixel(19, 30), RGB(255, 255, 255));
}

TEST_F(DcTest, PaintWithoutAClassBrushLeavesTheEraseToTheCaller) {
    HWND hwnd = vptest::MakeWindow("Recorder", WS_VISIBLE, 0, 0, 30, 30);
    InvalidateRect(hwnd, nullptr, TRUE);
    PAINTSTRUCT paint{};
    BeginPaint(hwnd, &paint);
    // TRUE tells the caller that the background has not been erased and that doing so is its own
    // job.
    EXPECT_TRUE(paint.fErase);
    EndPaint(hwnd, &paint);
    EXPECT_EQ(vp::GetScreenPixel(5, 5), RGB(255, 255, 255));
}

TEST_F(DcTest, SelectObjectReturnsThePreviousObjectOfEachKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    HPEN first = CreatePen(PS_SOLID, 1, kRed);
    HPEN second = CreatePen(PS_DOT, 1, kGreen);
    HBRUSH brush = CreateSolidBrush(kGreen);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 24, nullptr);
    HGDIOBJ defaultBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP info{};
    // GetObjectA returns the number of bytes it wrote, so a full structure means success.
    ASSERT_EQ(GetObjectA(defaultBitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    // Each call hands back what the one before it selected, starting with the stock object of a
    // new context. After the second pen goes in, the first is free again, which the deletions
    // below rely on.
    EXPECT_EQ(SelectObject(dc, first), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, second), static_cast<HGDIOBJ>(first));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(second));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, bitmap), defaultBitmap);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), static_cast<HGDIOBJ>(bitmap));

    // Selected objects cannot be deleted; once deselected they can.
    EXPECT_FALSE(DeleteObject(second));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_EQ(GetObjectType(first), 0u);
    // A deleted handle is refused with null.
    EXPECT_EQ(SelectObject(dc, first), nullptr);

    // A bitmap lives in one memory context at a time; window contexts take none.
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into the first context, so the second one has to refuse it.
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), nullptr);
    ReleaseDC(nullptr, screen);
    DeleteDC(other);

    // A context needs DeleteDC; DeleteObject refuses it and leaves it usable for the next line.
    EXPECT_FALSE(DeleteObject(dc));
    // Deleting the context lets go of its selections. That is why the same three deletions that
    // failed above succeed after this line.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(DcTest, StockObjectsAreSharedTypedAndNeverDeleted) {
    struct StockCase {
        int index;
        DWORD type;
    };
    const StockCase cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {LTGRAY_BRUSH, OBJ_BRUSH}, {GRAY_BRUSH, OBJ_BRUSH},
                               {DKGRAY_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},
                               {WHITE_PEN, OBJ_PEN},      {BLACK_PEN, OBJ_PEN},    {NULL_PEN, OBJ_PEN},
                               {SYSTEM_FONT, OBJ_FONT},   {DEFAULT_GUI_FONT, OBJ_FONT}};
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.index);
        HGDIOBJ object = GetStockObject(c.index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetStockObject(c.index), object);
        EXPECT_EQ(GetObjectType(object), c.type);
        // Deleting must be refused without harm: the type is read again afterwards to show that
        // the handle still works.
        EXPECT_FALSE(DeleteObject(object));
        EXPECT_EQ(GetObjectType(object), c.type);
    }
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    // 99 is not a stock index, and the answer is null.
    EXPECT_EQ(GetStockObject(99), nullptr);

    LOGBRUSH brush{};
    ASSERT_EQ(GetObjectA(GetStockObject(NULL_BRUSH), sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_NULL));
    GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    LOGPEN pen{};
    HPEN dotted = CreatePen(PS_DOT, 1, kRed);
    ASSERT_EQ(GetObjectA(dotted, sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(pen.lopnColor, kRed);
    // Reads as (sizeof pen) - 1: a buffer one byte too small gets nothing at all, not a shortened
    // structure.
    EXPECT_EQ(GetObjectA(dotted, sizeof pen - 1, &pen), 0);
    DeleteObject(dotted);
}

TEST_F(DcTest, RestoreDcBringsBackStateAndSelections) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 3, kRed);
    // Set before the first save, so level 1 holds red text together with the stock pen.
    SetTextColor(dc, kRed);
    EXPECT_EQ(SaveDC(dc), 1);
    SelectObject(dc, pen);
    SetTextColor(dc, kGreen);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 4, 5, nullptr);
    // Level 2 holds the red pen, green text, transparent background mode and the position (4, 5).
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkColor(dc, kGreen);
    // A negative number counts back from the newest save, so -1 is level 2. Only the background
    // colour changed after that save; the text stays green.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), kGreen);
    // A positive number names the level itself. Going back to level 1 undoes everything set since
    // the first save, including the pen.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    POINT at{};
    GetCurrentPositionEx(dc, &at);
    EXPECT_EQ(at.x, 0);
    // The pen is no longer selected anywhere.
    EXPECT_TRUE(DeleteObject(pen));
    // Restoring a level also removes it, so level 1 cannot be restored twice. Level 0 does not
    // exist.
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 0));
    DeleteDC(dc);
}

TEST_F(DcTest, RaisedEdgeAndPushButtonUseTheClassicColours) {
    // The canvas starts in a colour the drawing does not use, so an untouched pixel can be
    // recognised.
    Canvas canvas(6, 5, RGB(1, 1, 1));
    RECT rect{0, 0, 6, 5};
    // BF_ADJUST shrinks the rectangle by the two-pixel edge on each side: 6 by 5 becomes 2 by 1,
    // from (2, 2) to (4, 3).
    EXPECT_TRUE(DrawEdge(canvas.Dc(), &rect, EDGE_RAISED, BF_RECT | BF_ADJUST));
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 4);
    EXPECT_EQ(rect.bottom, 3);
    struct Expected {
        int x, y, colour;
    };
    // The outer ring is light at the top and left and dark at the bottom and right, and the
    // corners (5, 0) and (0, 4) belong to the dark sides. The inner ring follows the same pattern
    // with highlight and shadow.
    const Expected raised[] = {{0, 0, COLOR_3DLIGHT},    {3, 0, COLOR_3DLIGHT},    {0, 3, COLOR_3DLIGHT},
                               {5, 0, COLOR_3DDKSHADOW}, {0, 4, COLOR_3DDKSHADOW}, {5, 4, COLOR_3DDKSHADOW},
                               {1, 1, COLOR_BTNHIGHLIGHT}, {4, 1, COLOR_BTNSHADOW}, {2, 3, COLOR_BTNSHADOW}};
    for (const Expected& e : raised) {
        EXPECT_EQ(canvas.Pixel(e.x, e.y), GetSysColor(e.colour)) << e.x << "," << e.y;
    }
    // Without BF_MIDDLE the inside is not filled.
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(1, 1, 1));

    RECT button{0, 0, 6, 5};
    // Pushed swaps the lit and shaded sides, and unlike the plain edge above this also fills the
    // inside with the button face.
    EXPECT_TRUE(DrawFrameControl(canvas.Dc(), &button, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(canvas.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.Pixel(5, 4), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(2, 2), GetSysColor(COLOR_BTNFACE));
}

// Reads an 8-bit RGB PNG back; empty on failure or for any other kind of PNG.
std::vector<COLORREF> ReadPng(const std::string& path, int* width, int* height) {
    // libpng's simplified API wants the structure zeroed and its version set before the first
    // call. On failure width and height are left alone, so callers set them to 0 first.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Any other format is refused instead of converted, so a screenshot written with alpha or in
    // grey cannot pass unnoticed.
    if (image.format != PNG_FORMAT_RGB) {
        // Reading has begun but will not be finished, so the image's memory has to be freed by
        // hand; png_image_finish_read does that itself.
        png_image_free(&image);
        return {};
    }
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the three-byte steps below depend
    // on.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        return {};
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    std::vector<COLORREF> pixels;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        pixels.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
    }
    return pixels;
}

TEST_F(DcTest, ScreenshotPngHoldsExactlyTheScreenOrTheWindow) {
    HWND hwnd = vptest::MakeWindow("Recorder", WS_VISIBLE, 30, 20, 50, 40);
    HDC screen = GetDC(nullptr);
    // The colour depends on the position, so a picture that is shifted, mirrored or has its
    // channels swapped does not match. x and y stay below 256; only their product needs the mask.
    for (int y = 0; y < 150; y += 3) {
        for (int x = 0; x < 200; x += 7) {
            SetPixelV(screen, x, y, RGB(x, y, (x * y) & 0xFF));
        }
    }
    ReleaseDC(nullptr, screen);
    std::string dir = testing::TempDir();
    struct ShotCase {
        HWND hwnd;
        int left, top, width, height;
    };
    const ShotCase cases[] = {{nullptr, 0, 0, 200, 150}, {hwnd, 30, 20, 50, 40}};
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.hwnd ? "window" : "screen");
        std::string path = dir + "/dc_test_shot.png";
        std::string error;
        ASSERT_TRUE(vp::WriteScreenshotPng(path, c.hwnd, &error)) << error;
        int width = 0, height = 0;
        std::vector<COLORREF> pixels = ReadPng(path, &width, &height);
        // A PNG that could not be read leaves the width at 0 and fails here, before any pixel is
        // indexed.
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The picture's own (0, 0) is compared with the screen at the window's corner,
                // (30, 20) in the second case.
                ASSERT_EQ(pixels[static_cast<size_t>(y * width + x)], vp::GetScreenPixel(c.left + x, c.top + y))
                    << x << "," << y;
            }
        }
        std::filesystem::remove(path);
    }
    std::string error;
    // The directory does not exist, so the file cannot be created: the call must return false and
    // give a reason.
    EXPECT_FALSE(vp::WriteScreenshotPng(dir + "/no/such/dir/shot.png", nullptr, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
