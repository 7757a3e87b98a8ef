// Fonts and text: the records. The calls that make fonts and draw text come
// with the text renderer.
#pragma once

#include "types.h"

#define LF_FACESIZE 32

typedef struct tagLOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;   // tenths of a degree
    LONG lfOrientation;  // tenths of a degree
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;

typedef struct tagTEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
typedef LOGFONTA LOGFONT;

#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128

// ---- fonts ----
// Glyphs come from FreeType; faces are found with fontconfig. The Windows
// face names the system uses map to installed Japanese fonts: "ＭＳ Ｐ明朝" →
// IPAPMincho, "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ ゴシック" → IPAGothic; other
// names go to fontconfig's best match. A face name beginning with "@" is the
// face's vertical form: with escapement 2700 the text runs downward and
// full-width glyphs stand upright, in the face's vertical writing forms
// (its vert and vrt2 substitutions) where it has them. A negative lfHeight
// is the character height in pixels, a positive one the cell height.
// Escapement is in tenths of a degree, counter-clockwise.
VP_API HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
VP_API BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
VP_API int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face);

// Text is code page 932; a double-byte character is never split.
VP_API BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
// How many bytes of text fit into maxExtent (in *fit), and the extents.
VP_API BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, int* fit, int* extents,
                                         LPSIZE size);
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
VP_API BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                               const INT* dx);
VP_API BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

#define TA_LEFT 0
#define TA_TOP 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_BOTTOM 8
#define TA_BASELINE 24
VP_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
VP_API UINT WINAPI GetTextAlign(HDC dc);
// Returns the previous extra spacing.
VP_API int WINAPI SetTextCharacterExtra(HDC dc, int extra);
VP_API int WINAPI GetTextCharacterExtra(HDC dc);

#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOPREFIX 0x0800
#define DT_CALCRECT 0x0400
#define DT_END_ELLIPSIS 0x8000
VP_API int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
