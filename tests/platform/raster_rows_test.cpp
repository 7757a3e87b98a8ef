// The row-at-a-time fills and blits against the old pixel-at-a-time
// painting, on random spans, brushes, ROP2 modes, clips, origins and
// surface depths: every byte of the surfaces must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "gdi/bitmap.h"
#include "raster_reference.h"

using namespace vp::impl;

namespace {

// A memory context on a bitmap of one of the kept depths, both layouts.
struct Surface {
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;

    // Kind 0 makes the DIB section and kinds 1 to 3 the 32, 24 and 1 bit bitmaps. The context's
    // first bitmap is kept in m_previous so that the destructor can put it back.
    Surface(int width, int height, int kind) {
        if (kind == 0) {  // a bottom-up DIB section
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 24;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        } else {  // top-down device-dependent bitmaps: 32, 24 and 1 bit
            static const UINT kBits[] = {32, 24, 1};
            m_bitmap = CreateBitmap(width, height, 1, kBits[(kind - 1) % 3], nullptr);
        }
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~Surface() {
        // The order matters: a bitmap can't be deleted while it is selected into a context, so the
        // old one goes back in first.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Bitmap& Pixels() const { return *FindBitmap(m_bitmap); }
    // Copies whole rows by stride, padding included, so a fill that runs past the last pixel into
    // the padding also shows up as a difference.
    std::vector<BYTE> Bytes() const {
        const Bitmap& b = Pixels();
        return std::vector<BYTE>(b.Bits(), b.Bits() + static_cast<size_t>(b.Format().m_stride) * b.Height());
    }
};

// One DIB section plus the three depths in kBits. The tests pick a kind modulo this number, so a
// depth added there needs this raised and the modulo in Surface changed too.
constexpr int kSurfaceKinds = 4;

// Two surfaces with the same random pixels and the same random context state.
struct Pair {
    Surface m_fast;
    Surface m_reference;

    // Each random value is drawn once and given to both surfaces. Drawing separately for each
    // would make them differ before anything is painted.
    Pair(int width, int height, int kind, std::mt19937& random)
        : m_fast(width, height, kind), m_reference(width, height, kind) {
        Bitmap& a = m_fast.Pixels();
        size_t bytes = static_cast<size_t>(a.Format().m_stride) * a.Height();
        // The padding bytes get random values too, and the copy below carries them over, so they
        // compare equal unless a painter touches them.
        for (size_t i = 0; i < bytes; ++i) {
            a.Bits()[i] = static_cast<BYTE>(random());
        }
        std::memcpy(m_reference.Pixels().Bits(), a.Bits(), bytes);
        COLORREF text = random() & 0xFFFFFF, back = random() & 0xFFFFFF;
        int mode = random() % 2 ? TRANSPARENT : OPAQUE;
        int ox = static_cast<int>(random() % 17) - 8, oy = static_cast<int>(random() % 17) - 8;
        bool clip = random() % 2;
        // Right and bottom are drawn independently of left and top. They can lie up to three
        // pixels past the surface, or at or before the left and top edges.
        RECT box{static_cast<LONG>(random() % width), static_cast<LONG>(random() % height),
                 static_cast<LONG>(random() % (width + 4)), static_cast<LONG>(random() % (height + 4))};
        for (HDC dc : {m_fast.m_dc, m_reference.m_dc}) {
            SetTextColor(dc, text);
            SetBkColor(dc, back);
            SetBkMode(dc, mode);
            SetBrushOrgEx(dc, ox, oy, nullptr);
            if (clip) {
                IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
            }
        }
    }
};

// Of four draws one gives a null brush, one a solid brush and two a pattern, so the path that
// looks up a colour per pixel gets the most rounds.
BrushInfo RandomBrush(std::mt19937& random) {
    BrushInfo brush;
    switch (random() % 4) {
        case 0:
            brush.m_style = BS_NULL;
            break;
        case 1:
            brush.m_style = BS_SOLID;
            // Grey now and then: the 24-bit row fill has a byte-wide shortcut for it.
            brush.m_colour = random() % 3 ? random() & 0xFFFFFF : RGB(0x40, 0x40, 0x40);
            break;
        default:
            brush.m_style = BS_PATTERN;
            // Both the bits and the colours are filled whichever kind of pattern is drawn, so no
            // field the painters may read is left to chance.
            brush.m_monoPattern = random() % 3 != 0;
            for (int i = 0; i < 64; ++i) {
                brush.m_patternBits[i] = random() % 2;
                brush.m_patternColours[i] = random() & 0xFFFFFF;
            }
            break;
    }
    return brush;
}

TEST(RasterRowsTest, SpanRunsMergeAsTheMapOfRunsDid) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        SpanSet spans;
        vptest::ReferenceSpans reference;
        int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            int y = static_cast<int>(random() % 12) - 3;
            // Starts range from -10 to 39 and lengths from -4 to 15, so empty and reversed runs
            // are among them; ReferenceSpans drops those and SpanSet has to as well.
            int x0 = static_cast<int>(random() % 50) - 10;
            int x1 = x0 + static_cast<int>(random() % 20) - 4;
            spans.Add(y, x0, x1);
            reference.Add(y, x0, x1);
        }
        std::vector<std::array<int, 3>> seen;
        spans.ForEach([&](int y, int x0, int x1) { seen.push_back({y, x0, x1}); });
        // Compares the order as well as the contents: ForEach has to report rows from top to
        // bottom and the runs in each from left to right.
        ASSERT_EQ(seen, reference.Merged()) << "round " << round;
    }
}

TEST(RasterRowsTest, RowFillsPaintThePixelsThePerPixelFillPainted) {
    std::mt19937 random(5);
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 70), height = 1 + static_cast<int>(random() % 30);
        // The round number picks the kind of surface, so the 600 rounds give each of the four
        // kinds 150 turns.
        Pair pair(width, height, round % kSurfaceKinds, random);
        // Overlapping runs, some off the surface, so merging and clipping both count.
        SpanSet spans;
        vptest::ReferenceSpans reference;
        int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            int y = static_cast<int>(random() % (height + 10)) - 5;
            int x0 = static_cast<int>(random() % (width + 20)) - 10;
            // Lengths run from 0 to the width plus 9, so one run can cover a whole row and stick
            // out on both sides.
            int x1 = x0 + static_cast<int>(random() % (width + 10));
            spans.Add(y, x0, x1);
            reference.Add(y, x0, x1);
        }
        BrushInfo brush = RandomBrush(random);
        // The second choice covers the ROP2 codes 1 to 16. Plain copying gets half the rounds or
        // more because it has a path of its own in the reference.
        int rop2 = random() % 2 ? R2_COPYPEN : 1 + static_cast<int>(random() % 16);
        Painter painter(*FindDeviceContext(pair.m_fast.m_dc));
        painter.Fill(spans, brush, rop2);
        // The reference gets the same brush and mode but paints on its own surface, whose context
        // has the same clip, colours and brush origin.
        vptest::ReferenceFill(pair.m_reference.m_dc, reference, brush, rop2);
        ASSERT_EQ(pair.m_fast.Bytes(), pair.m_reference.Bytes())
            << "style " << brush.m_style << " rop2 " << rop2 << " depth " << pair.m_fast.Pixels().Format().m_bitsPerPixel;
    }
}

TEST(RasterRowsTest, PlottedPixelsGoWhereSetPixelPutThem) {
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 50), height = 1 + static_cast<int>(random() % 30);
        Pair pair(width, height, round % kSurfaceKinds, random);
        // One Painter serves all hundred plots of a round, while the reference looks up the
        // context and its clip again for each pixel.
        Painter painter(*FindDeviceContext(pair.m_fast.m_dc));
        for (int i = 0; i < 100; ++i) {
            // Positions run from three pixels before the surface to two past its far edge, so some
            // plots have to be dropped. The writes pile up on one surface, which lets later ROP2
            // modes read earlier results.
            int x = static_cast<int>(random() % (width + 6)) - 3, y = static_cast<int>(random() % (height + 6)) - 3;
            // Colours with a high byte too: only the low three bytes may land.
            COLORREF colour = static_cast<COLORREF>(random());
            int rop2 = random() % 2 ? R2_COPYPEN : 1 + static_cast<int>(random() % 16);
            painter.Plot(x, y, colour, rop2);
            vptest::ReferencePlotPixel(pair.m_reference.m_dc, x, y, colour, rop2);
        }
        ASSERT_EQ(pair.m_fast.Bytes(), pair.m_reference.Bytes());
    }
}

TEST(RasterRowsTest, SolidRectanglesFillRowsAsSetPixelDid) {
    std::mt19937 random(29);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 60), height = 1 + static_cast<int>(random() % 30);
        Pair pair(width, height, round % kSurfaceKinds, random);
        for (int i = 0; i < 10; ++i) {
            RECT rect{static_cast<LONG>(random() % (width + 10)) - 5, static_cast<LONG>(random() % (height + 10)) - 5,
                      0, 0};
            // Sizes start at -2, so some rectangles are empty or reversed and must leave the
            // surface alone. With a width of 10, the right edge lies from 2 left of the left edge
            // to 12 right of it.
            rect.right = rect.left + static_cast<LONG>(random() % (width + 5)) - 2;
            rect.bottom = rect.top + static_cast<LONG>(random() % (height + 5)) - 2;
            // Greys too: a 24-bit row of one byte value is filled as bytes.
            COLORREF colour = random() % 3 ? static_cast<COLORREF>(random() & 0xFFFFFF) : RGB(9, 9, 9);
            FillDcRect(*FindDeviceContext(pair.m_fast.m_dc), rect, colour);
            vptest::ReferenceFillDcRect(pair.m_reference.m_dc, rect, colour);
        }
        // Checked after ten rectangles, so overlaps are compared as well.
        ASSERT_EQ(pair.m_fast.Bytes(), pair.m_reference.Bytes());
    }
}

TEST(RasterRowsTest, RowBlitsCopyThePixelsThePerPixelBlitCopied) {
    static const DWORD kRops[] = {SRCCOPY, PATCOPY, BLACKNESS, WHITENESS, SRCINVERT, SRCAND, 0x005A0049, DSTINVERT};
    std::mt19937 random(23);
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 60), height = 1 + static_cast<int>(random() % 30);
        Pair to(width, height, static_cast<int>(random() % kSurfaceKinds), random);
        // The source is drawn with its own size and kind, so blits between different depths come
        // up and exercise the conversions between monochrome and colour.
        Pair from(1 + static_cast<int>(random() % 60), 1 + static_cast<int>(random() % 30),
                  static_cast<int>(random() % kSurfaceKinds), random);
        // Now and then a blit within one surface, overlapping itself.
        bool within = random() % 3 == 0;
        // Each side reads its own copy of the source. For a blit within one surface that is
        // essential, because the surface being read is also the one being changed.
        HDC fastSource = within ? to.m_fast.m_dc : from.m_fast.m_dc;
        HDC referenceSource = within ? to.m_reference.m_dc : from.m_reference.m_dc;
        BrushInfo info = RandomBrush(random);
        // Null and pattern draws fall back on the stock grey brush, so the blits see solid colours
        // and grey.
        HBRUSH brush = info.m_style == BS_SOLID ? CreateSolidBrush(info.m_colour)
                                                : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        HGDIOBJ before[2] = {SelectObject(to.m_fast.m_dc, brush), SelectObject(to.m_reference.m_dc, brush)};
        int x = static_cast<int>(random() % (width + 10)) - 5, y = static_cast<int>(random() % (height + 10)) - 5;
        // Width and height can be 0, a blit that paints nothing and still has to succeed on both
        // sides.
        int w = static_cast<int>(random() % (width + 5)), h = static_cast<int>(random() % (height + 5));
        // The source corner can lie before the source or beyond its far edge. Destination pixels
        // whose source would fall outside must keep their old value.
        int sx = static_cast<int>(random() % 70) - 5, sy = static_cast<int>(random() % 35) - 5;
        // The modulo has to match the number of codes in kRops.
        DWORD rop = kRops[random() % 8];
        BOOL fast = BitBlt(to.m_fast.m_dc, x, y, w, h, fastSource, sx, sy, rop);
        BOOL old = vptest::ReferenceBitBlt(to.m_reference.m_dc, x, y, w, h, referenceSource, sx, sy, rop);
        EXPECT_EQ(fast, old);
        ASSERT_EQ(to.m_fast.Bytes(), to.m_reference.Bytes())
            << "rop " << std::hex << rop << std::dec << " depths " << to.m_fast.Pixels().Format().m_bitsPerPixel
            << " from " << (within ? to : from).m_fast.Pixels().Format().m_bitsPerPixel;
        // The brush is still selected in both contexts, so it has to come out of both before it is
        // deleted.
        SelectObject(to.m_fast.m_dc, before[0]);
        SelectObject(to.m_reference.m_dc, before[1]);
        // For the stock brush this call does nothing, so the two cases need no telling apart.
        DeleteObject(brush);
    }
}

}  // namespace

namespace {

TEST(RasterRowsTest, RunsSortAsOneSortOfAllOfThemWould) {
    // Rows close together (dealt into rows first) and far apart (one sort
    // of the lot), runs added in any order, more added after a sort.
    std::mt19937 random(31);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Every fourth round spreads the runs over rows -500000 to 499999, so that rows seldom
        // share runs; the other rounds use at most 300 rows.
        int spread = round % 4 == 0 ? 1000000 : 1 + static_cast<int>(random() % 300);
        SpanSet spans;
        std::vector<SpanSet::Run> added;
        vptest::ReferenceSpans reference;
        // One to three batches go into the same SpanSet, and each is read back before the next is
        // added. Runs added after a sort must therefore be sorted in with the earlier ones.
        for (int batch = 0; batch < 1 + round % 3; ++batch) {
            int count = static_cast<int>(random() % 200);
            for (int i = 0; i < count; ++i) {
                int y = static_cast<int>(random() % spread) - spread / 2;
                int x0 = static_cast<int>(random() % 80) - 20;
                int x1 = x0 + static_cast<int>(random() % 30) - 5;
                spans.Add(y, x0, x1);
                reference.Add(y, x0, x1);
                // Mirrors the rule that empty and reversed runs are dropped on adding; without it
                // the sizes below would differ.
                if (x0 < x1) {
                    added.push_back(SpanSet::Run{y, x0, x1});
                }
            }
            std::vector<SpanSet::Run> expected = added;
            std::sort(expected.begin(), expected.end());
            const std::vector<SpanSet::Run>& sorted = spans.SortedRuns();
            ASSERT_EQ(sorted.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                // Equal here means that neither run sorts before the other, which needs nothing
                // but operator<.
                ASSERT_TRUE(!(sorted[i] < expected[i]) && !(expected[i] < sorted[i])) << "run " << i;
            }
            std::vector<std::array<int, 3>> seen;
            spans.ForEach([&](int y, int x0, int x1) { seen.push_back({y, x0, x1}); });
            ASSERT_EQ(seen, reference.Merged());
        }
    }
}

TEST(RasterRowsTest, SolidRowFillsWriteWhatSetPixelWrote) {
    // One filler over many rows of all lengths (past its pattern's length
    // too), as SetPixel writes them; greys and black have shortcuts.
    std::mt19937 random(37);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        BitmapFormat format;
        format.m_width = 1 + static_cast<int>(random() % 1200);
        format.m_height = 8;
        format.m_bitsPerPixel = round % 2 ? 24 : 32;
        // The stride comes from the width and depth just chosen, and the size in bytes follows
        // from it, so the format has to be complete before the bitmaps are created.
        format.m_stride = WordAlignedStride(format.m_width, format.m_bitsPerPixel);
        auto fast = Bitmap::Create(format);
        auto reference = Bitmap::Create(format);
        size_t bytes = static_cast<size_t>(format.m_stride) * format.m_height;
        for (size_t i = 0; i < bytes; ++i) {
            fast->Bits()[i] = reference->Bits()[i] = static_cast<BYTE>(random());
        }
        // Two greys and one near miss: the last colour has two equal bytes and a third that
        // differs, so it must not be filled as if it were one repeated byte.
        static const COLORREF kShortcuts[] = {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80), RGB(0, 0, 1)};
        COLORREF colour = random() % 2 ? static_cast<COLORREF>(random()) & 0xFFFFFF : kShortcuts[random() % 3];
        // One filler is kept for all eight rows, so anything it carries from one row to the next
        // would show up as a wrong byte.
        SolidRowFill solid(format.m_bitsPerPixel / 8, colour);
        for (int y = 0; y < format.m_height; ++y) {
            int x0 = static_cast<int>(random() % format.m_width);
            // Short runs often: up to 32 bytes are copied another way.
            int room = format.m_width - x0 + 1;
            int x1 = x0 + static_cast<int>(random() % (random() % 3 ? std::min(room, 12) : room));
            // The single call and the reused filler alternate at random, and both have to agree
            // with SetPixel.
            if (random() % 2) {
                FillRowSolid(fast->Row(y), format.m_bitsPerPixel / 8, x0, x1, colour);
            } else {
                solid.Fill(fast->Row(y), x0, x1);
            }
            for (int x = x0; x < x1; ++x) {
                reference->SetPixel(x, y, colour);
            }
        }
        // The comparison takes in the bytes left and right of each run and the padding, so a write
        // outside the run fails as surely as a wrong colour inside it.
        ASSERT_TRUE(std::equal(fast->Bits(), fast->Bits() + bytes, reference->Bits()))
            << "depth " << format.m_bitsPerPixel << " colour " << std::hex << colour;
    }
}

}  // namespace

namespace {

TEST(RasterRowsTest, BoxFillsPaintWhatTheirRunsPainted) {
    std::mt19937 random(41);
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 70), height = 1 + static_cast<int>(random() % 30);
        Pair pair(width, height, round % kSurfaceKinds, random);
        // Boxes partly or wholly off the surface, and empty or inside out ones.
        RECT box{static_cast<LONG>(random() % (width + 20)) - 10, static_cast<LONG>(random() % (height + 20)) - 10, 0,
                 0};
        box.right = box.left + static_cast<LONG>(random() % (width + 10)) - 3;
        box.bottom = box.top + static_cast<LONG>(random() % (height + 10)) - 3;
        vptest::ReferenceSpans reference;
        // Builds the box as one run per row. An upside-down box gives no rows, and a box with
        // right at or before left gives runs that Add drops.
        for (LONG y = box.top; y < box.bottom; ++y) {
            reference.Add(static_cast<int>(y), static_cast<int>(box.left), static_cast<int>(box.right));
        }
        BrushInfo brush = RandomBrush(random);
        int rop2 = random() % 3 ? R2_COPYPEN : 1 + static_cast<int>(random() % 16);
        Painter(*FindDeviceContext(pair.m_fast.m_dc)).FillBox(box, brush, rop2);
        vptest::ReferenceFill(pair.m_reference.m_dc, reference, brush, rop2);
        ASSERT_EQ(pair.m_fast.Bytes(), pair.m_reference.Bytes())
            << "style " << brush.m_style << " rop2 " << rop2 << " depth " << pair.m_fast.Pixels().Format().m_bitsPerPixel;
    }
}

}  // namespace

namespace {

TEST(RasterRowsTest, PolygonsFillThePixelsTheOldScanFilled) {
    // Random corners (repeated ones, level edges and crossings among them),
    // now and then far off the surface; both fill modes, any ROP2 mode.
    std::mt19937 random(43);
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int width = 1 + static_cast<int>(random() % 70), height = 1 + static_cast<int>(random() % 40);
        Pair pair(width, height, round % kSurfaceKinds, random);
        // Every fifth round puts corners up to 100000 pixels outside, so long edges cross the
        // small surface at steep and shallow slopes.
        int reach = round % 5 == 0 ? 100000 : 20;
        // Two to twelve corners; with two, the outline goes there and back and encloses nothing.
        std::vector<POINT> points(2 + random() % 11);
        for (POINT& p : points) {
            p.x = static_cast<LONG>(random() % (width + 2 * reach)) - reach;
            // About a quarter of the corners copy the y of the one before, giving level edges. The
            // first has no predecessor, hence the address check.
            p.y = random() % 4 == 0 && &p != &points[0] ? (&p - 1)->y
                                                         : static_cast<LONG>(random() % (height + 2 * reach)) - reach;
        }
        int fillMode = random() % 2 ? WINDING : ALTERNATE;
        int rop2 = random() % 2 ? R2_COPYPEN : 1 + static_cast<int>(random() % 16);
        HBRUSH brush = CreateSolidBrush(random() & 0xFFFFFF);
        HDC fast = pair.m_fast.m_dc;
        // The null pen leaves the interior alone to be compared, since the reference scan draws no
        // outline.
        HGDIOBJ before[2] = {SelectObject(fast, brush), SelectObject(fast, GetStockObject(NULL_PEN))};
        SetPolyFillMode(fast, fillMode);
        // Fill mode and ROP2 are set on this context alone; the reference functions take them as
        // arguments.
        SetROP2(fast, rop2);
        Polygon(fast, points.data(), static_cast<int>(points.size()));
        SelectObject(fast, before[0]);
        SelectObject(fast, before[1]);

        HDC old = pair.m_reference.m_dc;
        BrushInfo info;
        // The brush is turned into a BrushInfo while it still exists, and the reference fill works
        // from that.
        ASSERT_TRUE(ResolveBrush(brush, &info));
        vptest::ReferenceSpans spans;
        // The reference context has the same clip as the fast one, so the scan skips the same
        // rows.
        vptest::ReferencePolygonFill(points.data(), static_cast<int>(points.size()), fillMode,
                                     DcClipRect(*FindDeviceContext(old)), &spans);
        vptest::ReferenceFill(old, spans, info, rop2);
        DeleteObject(brush);
        ASSERT_EQ(pair.m_fast.Bytes(), pair.m_reference.Bytes()) << "mode " << fillMode << " rop2 " << rop2;
    }
}

}  // namespace
