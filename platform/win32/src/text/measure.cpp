// GetTextExtentPoint32A and GetTextExtentExPointA.
#include "gdi/device_context.h"
#include "text/font_object.h"
#include "text/layout.h"

using namespace vp::impl;

namespace {

Font* SelectedFont(DeviceContext* context) { return context ? RealizeFont(context->m_state.m_font) : nullptr; }

int CellHeight(const Font& font) { return font.Metrics().m_ascent + font.Metrics().m_descent; }

}  // namespace

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    DeviceContext* context = FindDeviceContext(dc);
    Font* font = SelectedFont(context);
    if (!font || !size || length < 0 || (!text && length > 0)) {
        return FALSE;
    }
    std::vector<LaidChar> chars = LayOutText(*font, text, length, context->m_state.m_charExtra);
    size->cx = TextWidth(chars);
    size->cy = CellHeight(*font);
    return TRUE;
}

// With fit null, maxExtent is ignored and every byte's extent is given;
// otherwise only the bytes that fit. A negative maxExtent sets no limit.
// Both bytes of a double-byte character hold the extent at its end.
BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, int* fit, int* extents,
                                  LPSIZE size) {
    DeviceContext* context = FindDeviceContext(dc);
    Font* font = SelectedFont(context);
    if (!font || !size || length < 0 || (!text && length > 0)) {
        return FALSE;
    }
    std::vector<LaidChar> chars = LayOutText(*font, text, length, context->m_state.m_charExtra);
    bool limited = fit && maxExtent >= 0;
    long long extent = 0;
    int fitting = 0;
    for (const LaidChar& c : chars) {
        extent += c.m_advance;
        if (limited && extent > maxExtent) {
            break;
        }
        if (extents) {
            for (int i = 0; i < c.m_char.m_length; ++i) {
                extents[c.m_char.m_offset + i] = static_cast<int>(extent);
            }
        }
        fitting = c.m_char.m_offset + c.m_char.m_length;
    }
    if (fit) {
        *fit = fitting;
    }
    size->cx = TextWidth(chars);
    size->cy = CellHeight(*font);
    return TRUE;
}
