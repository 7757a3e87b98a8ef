// The drawing cases of the GDI comparison: call sequences of the kinds the
// plug-in makes, each drawn into a memory context holding a 64 x 64 32-bit
// top-down DIB section cleared to white. The same source is compiled on the
// platform's stand-in (Linux) and on the system's <windows.h> (under Wine),
// and the pixels of the two are compared case by case.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gdicases {

constexpr int kCanvasSize = 64;

struct GdiCase {
    std::string m_name;  // a file name: letters, digits and underscores
    std::function<void(HDC)> m_draw;
};

// Every case, in a fixed order.
const std::vector<GdiCase>& Cases();

// The canvas after the case has drawn: 0x00RRGGBB a pixel, rows top to
// bottom (the DIB's fourth byte is no colour and left out).
std::vector<uint32_t> Draw(const GdiCase& gdiCase);

// Binary PPM (P6) files of kCanvasSize x kCanvasSize pixels.
bool WritePpm(const std::string& path, const std::vector<uint32_t>& pixels);
bool ReadPpm(const std::string& path, std::vector<uint32_t>* pixels);

}  // namespace gdicases
