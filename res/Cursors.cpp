// Cursors 23303 (over vertices and anchors: an arrow with a small filled
// square below right of its tip) and 23304 (over resize handles: the arrow
// with a four-headed arrow beside it). 32 x 32, monochrome, hot spot at the
// arrow's tip (1, 1). Drawn once, at compile time.
#include "res/Resources.h"
#include "res/resource.h"

#include <array>

namespace {

constexpr int kSide = 32;
using Mask = std::array<BYTE, kSide * kSide / 8>;

struct CursorPicture {
    // 0 transparent, 1 black, 2 white.
    std::array<std::array<BYTE, kSide>, kSide> pixels{};

    constexpr void Set(int x, int y, BYTE value) {
        if (x >= 0 && x < kSide && y >= 0 && y < kSide) pixels[y][x] = value;
    }
    // The standard arrow: a white body with a black rim, tip at (1, 1).
    constexpr void Arrow() {
        for (int y = 1; y <= 11; ++y)
            for (int x = 1; x <= y; ++x) Set(x, y, x == 1 || x == y ? 1 : 2);
        for (int x = 1; x <= 12; ++x) Set(x, 12, 1);
        for (int y = 13; y <= 17; ++y) {
            Set(5, y, 1);
            Set(6, y, 2);
            Set(7, y, 1);
        }
        for (int x = 5; x <= 7; ++x) Set(x, 18, 1);
    }
    constexpr void FilledSquare(int left, int top, int size) {
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x) Set(x, y, 1);
    }
    constexpr void FourArrows(int cx, int cy) {
        for (int d = -6; d <= 6; ++d) {
            Set(cx + d, cy, 1);
            Set(cx, cy + d, 1);
        }
        for (int i = 1; i <= 2; ++i) {
            Set(cx - 6 + i, cy - i, 1), Set(cx - 6 + i, cy + i, 1);
            Set(cx + 6 - i, cy - i, 1), Set(cx + 6 - i, cy + i, 1);
            Set(cx - i, cy - 6 + i, 1), Set(cx + i, cy - 6 + i, 1);
            Set(cx - i, cy + 6 - i, 1), Set(cx + i, cy + 6 - i, 1);
        }
    }
    // AND mask: 1 where transparent. XOR mask: 1 where white.
    constexpr Mask AndMask() const {
        Mask mask{};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (pixels[y][x] == 0) mask[y * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        return mask;
    }
    constexpr Mask XorMask() const {
        Mask mask{};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (pixels[y][x] == 2) mask[y * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        return mask;
    }
};

constexpr CursorPicture VertexCursor() {
    CursorPicture picture;
    picture.Arrow();
    picture.FilledSquare(14, 16, 6);
    return picture;
}

constexpr CursorPicture HandleCursor() {
    CursorPicture picture;
    picture.Arrow();
    picture.FourArrows(22, 22);
    return picture;
}

constexpr Mask kVertexAnd = VertexCursor().AndMask();
constexpr Mask kVertexXor = VertexCursor().XorMask();
constexpr Mask kHandleAnd = HandleCursor().AndMask();
constexpr Mask kHandleXor = HandleCursor().XorMask();

}  // namespace

const vp::CursorResource g_vertexCursor = {1, 1, kVertexAnd.data(), kVertexXor.data()};
const vp::CursorResource g_handleCursor = {1, 1, kHandleAnd.data(), kHandleXor.data()};
