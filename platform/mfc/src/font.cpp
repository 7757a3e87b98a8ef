#include "afx/font.h"

#include <cstring>

#include "afx/dc.h"

#include "common/Cp932.h"

namespace {

// Tenths of a point to a character height in pixels (negative, as
// LOGFONT takes it), truncated: 10 points at 96 dpi is -13.
LONG PointTenthsToHeight(LONG pointTenths, CDC* dc) {
    HDC screen = dc ? nullptr : ::GetDC(nullptr);
    int pixelsPerInch = ::GetDeviceCaps(dc ? dc->GetSafeHdc() : screen, LOGPIXELSY);
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    // Widened first: the size may be INT_MIN, which int cannot negate.
    long long tenths = pointTenths;
    long long pixels = (tenths < 0 ? -tenths : tenths) * pixelsPerInch / 720;
    return -static_cast<LONG>(pixels);
}

}  // namespace

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    DeleteObject();
    m_hObject = reinterpret_cast<HGDIOBJ>(::CreateFontIndirectA(font));
    return m_hObject != nullptr;
}

BOOL CFont::CreatePointFont(int pointTenths, LPCSTR face, CDC* dc) {
    LOGFONT font{};
    font.lfHeight = pointTenths;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    if (face) {
        CopyCp932Text(face, font.lfFaceName, LF_FACESIZE);
    }
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
    if (!font) {
        return FALSE;
    }
    LOGFONT sized = *font;
    sized.lfHeight = PointTenthsToHeight(font->lfHeight, dc);
    return CreateFontIndirect(&sized);
}

int CFont::GetLogFont(LOGFONT* font) const {
    return m_hObject ? ::GetObjectA(m_hObject, sizeof(LOGFONT), font) : 0;
}
