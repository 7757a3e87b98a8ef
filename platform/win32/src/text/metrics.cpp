// GetTextMetricsA and GetTextFaceA: the selected font as realized.
#include <cstring>

#include "gdi/device_context.h"
#include "text/encoding.h"
#include "text/font_object.h"

namespace {

// tmPitchAndFamily bits; TMPF_FIXED_PITCH set means variable pitch.
constexpr BYTE kTmpfVariablePitch = 0x01;
constexpr BYTE kTmpfVector = 0x02;
constexpr BYTE kTmpfTrueType = 0x04;

}  // namespace

using namespace vp::impl;

BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    DeviceContext* context = FindDeviceContext(dc);
    // An unknown dc leaves the font null too, so the one check below covers a missing context as
    // well as a font that cannot be realized.
    Font* font = context ? RealizeFont(context->m_state.m_font) : nullptr;
    if (!font || !metrics) {
        return FALSE;
    }
    const FontMetrics& m = font->Metrics();
    const LOGFONTA& log = font->LogFont();
    TEXTMETRICA tm{};
    tm.tmAscent = m.m_ascent;
    tm.tmDescent = m.m_descent;
    tm.tmHeight = m.m_ascent + m.m_descent;
    // The part of the cell height beyond the em: ascent 14, descent 3 and em 16 give height 17 and
    // internal leading 1.
    tm.tmInternalLeading = tm.tmHeight - m.m_em;
    tm.tmExternalLeading = m.m_externalLeading;
    tm.tmAveCharWidth = m.m_averageWidth;
    tm.tmMaxCharWidth = m.m_maxWidth;
    // A zero weight (FW_DONTCARE) or a negative one is reported as FW_NORMAL.
    tm.tmWeight = log.lfWeight > 0 ? log.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    bool japanese = font->Design().m_japanese;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = japanese ? 0xFC : 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = log.lfItalic ? 1 : 0;
    tm.tmUnderlined = log.lfUnderline ? 1 : 0;
    tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
    // Only the family, in the high four bits, comes from the LOGFONT; the pitch bits follow the
    // realized design. A request of 0x31 gives 0x36 for a fixed-pitch design and 0x37 for a
    // variable one.
    tm.tmPitchAndFamily = static_cast<BYTE>((log.lfPitchAndFamily & 0xF0) | kTmpfVector | kTmpfTrueType |
                                            (font->Design().m_fixedPitch ? 0 : kTmpfVariablePitch));
    tm.tmCharSet = japanese ? SHIFTJIS_CHARSET : 0;
    *metrics = tm;
    return TRUE;
}

int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face) {
    DeviceContext* context = FindDeviceContext(dc);
    Font* font = context ? RealizeFont(context->m_state.m_font) : nullptr;
    if (!font) {
        return 0;
    }
    const std::string& name = font->FaceName();
    if (!face) {
        // A null buffer asks for the size needed, terminator included: 6 for "Arial".
        return static_cast<int>(name.size()) + 1;
    }
    if (size <= 0) {
        return 0;
    }
    // The count includes the terminator even when the name is cut: "Arial" into 4 bytes stores
    // "Ari" and returns 4.
    return CopyTextToBuffer(name, face, size) + 1;
}
