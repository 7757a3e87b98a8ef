// CFont: a font object made from a LOGFONT or from a size in points.
#pragma once

#include <windows.h>

#include "gdi.h"

class CDC;

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    // pointTenths is the height in tenths of a point, converted to pixels
    // with the context's (or the screen's) vertical resolution.
    BOOL CreatePointFont(int pointTenths, LPCSTR face, CDC* dc = nullptr);
    // As CreateFontIndirect, with lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;

    operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }
};
