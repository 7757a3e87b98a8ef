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

// ---- font families ----
// EnumFontFamiliesExA lists the installed families fontconfig knows, each
// under its own family name and, for the Japanese Windows faces the system
// draws with installed fonts ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝",
// "ＭＳ Ｐ明朝"), under those names too: once per character set it covers
// (SHIFTJIS_CHARSET with Japanese glyphs, ANSI_CHARSET with Latin ones),
// and for a family with Japanese glyphs also as its vertical form "@" +
// name. TRUETYPE_FONTTYPE marks TrueType outlines; an OpenType face with
// PostScript (CFF) outlines is not TrueType (FontType 0, ntmFlags
// NTM_PS_OPENTYPE); a bitmap-only family is RASTER_FONTTYPE. The device
// context is not consulted: every context shows the screen's fonts. Names
// are code page 932; the callback returning 0 ends the enumeration.
#define ANSI_CHARSET 0
#define LF_FULLFACESIZE 64
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define NTM_PS_OPENTYPE 0x00020000
#define NTM_TT_OPENTYPE 0x00040000

typedef struct tagENUMLOGFONTEXA {
    LOGFONTA elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
} ENUMLOGFONTEXA, *LPENUMLOGFONTEXA;

typedef struct tagNEWTEXTMETRICA {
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
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
} NEWTEXTMETRICA;

typedef struct tagFONTSIGNATURE {
    DWORD fsUsb[4];
    DWORD fsCsb[2];
} FONTSIGNATURE;

typedef struct tagNEWTEXTMETRICEXA {
    NEWTEXTMETRICA ntmTm;
    FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXA;

// The first argument is an ENUMLOGFONTEXA, the second a NEWTEXTMETRICEXA.
typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType,
                                     LPARAM param);
// font's lfCharSet (DEFAULT_CHARSET: all) and lfFaceName ("": every family)
// choose what is listed; flags must be 0. Answers the callback's last result.
VP_API int WINAPI EnumFontFamiliesExA(HDC dc, LOGFONTA* font, FONTENUMPROCA proc, LPARAM param, DWORD flags);
