// Device contexts: the record behind an HDC and the internal calls other
// parts of the platform draw through.
//
// The seam for text and anything else that paints outside the rasterizer:
// - FindDeviceContext(hdc) finds the record; null for anything that is not
//   a live device context.
// - dc->m_state holds what SaveDC saves: the selected font (m_font, an HFONT;
//   a new context holds the stock SYSTEM_FONT), text colour, background
//   colour and mode, text alignment (m_textAlign) and character extra
//   (m_charExtra). The text calls own SetTextAlign/SetTextCharacterExtra and
//   keep their values there.
// - Coordinates are the context's own (client coordinates for a window's
//   context, bitmap pixels for a memory context); there are no mapping
//   modes, so logical and device coordinates are the same.
// - PaintDcPixel paints one pixel, honouring the clip rectangle, the
//   surface's bounds and the origin; ReadDcPixel reads one (CLR_INVALID
//   outside the clip); FillDcRect paints a rectangle in one colour.
// - DcClipRect is the rectangle drawing may touch, in the context's
//   coordinates (the visible area intersected with IntersectClipRect).
// - Stock fonts (SYSTEM_FONT, DEFAULT_GUI_FONT) are placeholders of type
//   GdiType::Font that carry only a LOGFONTA; StockFontLogFont tells them
//   apart from real fonts and says what they stand for.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "gdi/object.h"

namespace vp::impl {

class Bitmap;

// What SaveDC saves and RestoreDC brings back.
struct DcState {
    HPEN m_pen = nullptr;
    HBRUSH m_brush = nullptr;
    HFONT m_font = nullptr;
    HBITMAP m_bitmap = nullptr;  // memory contexts only
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    int m_rop2 = R2_COPYPEN;
    int m_polyFillMode = ALTERNATE;
    UINT m_textAlign = TA_TOP | TA_LEFT;
    int m_charExtra = 0;
    POINT m_brushOrigin{0, 0};
    POINT m_position{0, 0};
    // IntersectClipRect narrows this; context coordinates.
    bool m_hasClip = false;
    RECT m_clip{};
};

enum class DcKind { Screen, Window, Paint, Memory };

class DeviceContext : public GdiObject {
public:
    DeviceContext() : GdiObject(GdiType::DeviceContext) {}
    ~DeviceContext() override;
    int Describe(int size, void* out) const override;

    DcKind m_kind = DcKind::Screen;
    HWND m_window = nullptr;     // Window and Paint contexts
    POINT m_origin{0, 0};        // where the context's (0, 0) lies on its surface
    RECT m_visible{};            // surface coordinates the context may touch at all
    DcState m_state;
    std::vector<DcState> m_saved;
    // Styled pens: the pattern's phase runs on along a path (cosmetic:
    // pixels; geometric: distance), and MoveToEx restarts it.
    int m_dotPhase = 0;
    double m_dashDistance = 0;
};

DeviceContext* FindDeviceContext(HDC dc);

// Registers a new context holding the default objects (black pen, white
// brush, system font; the 1 x 1 bitmap for memory contexts).
HDC AddDeviceContext(std::unique_ptr<DeviceContext> dc);
// Lets go of the selected objects and frees the handle.
bool DestroyDeviceContext(HDC dc);
// The rectangle drawing may touch, in surface coordinates.
RECT DcSurfaceClip(DeviceContext& dc);

// The pixels a context draws on: the screen or its selected bitmap.
Bitmap& DcSurface(DeviceContext& dc);
// Context coordinates; empty (left >= right) when nothing is visible.
RECT DcClipRect(const DeviceContext& dc);

void PaintDcPixel(DeviceContext& dc, int x, int y, COLORREF colour);
COLORREF ReadDcPixel(DeviceContext& dc, int x, int y);
// Right and bottom excluded, clipped.
void FillDcRect(DeviceContext& dc, const RECT& rect, COLORREF colour);

// Null for a handle that is not a stock font placeholder.
const LOGFONTA* StockFontLogFont(HFONT font);

}  // namespace vp::impl
