// ExtTextOutA and TextOutA.
#include <climits>

#include "gdi/device_context.h"
#include "text/font_object.h"
#include "text/layout.h"
#include "text/render.h"

using namespace vp::impl;

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                        const INT* dx) {
    DeviceContext* context = FindDeviceContext(dc);
    Font* font = context ? RealizeFont(context->m_state.m_font) : nullptr;
    if (!font || length > INT_MAX || (!text && length > 0)) {
        return FALSE;
    }
    if ((options & ETO_OPAQUE) && rect) {
        FillDcRect(*context, *rect, context->m_state.m_bkColour);
    }
    if (length == 0) {
        // No characters: no glyphs, no cell and no underline (all of them
        // zero wide), so the fill above is all there is to paint.
        return TRUE;
    }
    std::vector<LaidChar> chars = LayOutText(*font, text, static_cast<int>(length), context->m_state.m_charExtra);
    if (dx) {
        // One entry a byte; a double-byte character advances by both.
        for (LaidChar& c : chars) {
            c.m_advance = 0;
            for (int i = 0; i < c.m_char.m_length; ++i) {
                c.m_advance += dx[c.m_char.m_offset + i];
            }
        }
    }
    TextRunOptions run;
    run.m_clip = (options & ETO_CLIPPED) ? rect : nullptr;
    run.m_fillCell = context->m_state.m_bkMode == OPAQUE;
    PaintTextRun(*context, *font, x, y, context->m_state.m_textAlign, chars, run);
    return TRUE;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (length < 0) {
        return FALSE;
    }
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}
