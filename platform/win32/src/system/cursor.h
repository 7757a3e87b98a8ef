// Cursor objects: 32 x 32 monochrome masks with a hot spot.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace vp::impl {

constexpr int kCursorSize = 32;
constexpr int kCursorMaskBytes = kCursorSize * kCursorSize / 8;

struct Cursor {
    std::string m_name;  // "arrow", …, or "resource:<module>:<id>"
    POINT m_hotSpot{0, 0};
    // 4 bytes a row, top row first, most significant bit leftmost.
    std::array<BYTE, kCursorMaskBytes> m_and{};
    std::array<BYTE, kCursorMaskBytes> m_xor{};
};

const Cursor* FindCursor(HCURSOR cursor);
// CLR_NONE where transparent (or outside), else black or white.
COLORREF CursorPixel(const Cursor& cursor, int x, int y);

}  // namespace vp::impl
