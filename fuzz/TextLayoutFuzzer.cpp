// libFuzzer target: code page 932 text laid out as the plug-in lays out a
// text area (DrawTextBox, both layouts) and a text line (DrawTextAlongPath),
// with the font record, box, margins and path points a file could hold, into
// a memory DC; and the same bytes through the platform's text calls alone.
// Nothing may read past the text, crash, hang or leak a GDI object.
#include "TextLayoutInput.h"

#include "model/Shape.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The faces a figure names, as their code page 932 bytes (the fuzz build has
// no execution charset but UTF-8), then Latin and unknown ones; past the end
// of the table the text's own first bytes are the face.
const char* const FUZZ_FACES[] = {
    "\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9",              // ＭＳ Ｐ明朝
    "\x40\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9",          // @ＭＳ Ｐ明朝
    "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e",      // ＭＳ ゴシック
    "\x40\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e",  // @ＭＳ ゴシック
    "Arial",
    "IPAGothic",
    "",
    "No Such Face",
};
constexpr size_t FUZZ_FACE_COUNT = sizeof FUZZ_FACES / sizeof FUZZ_FACES[0];

struct MemoryDc {
    MemoryDc(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = SelectObject(dc, bitmap);
        SetBkMode(dc, TRANSPARENT);
    }
    ~MemoryDc() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

CFontAttr FontOf(const TextLayoutInput& in) {
    CFontAttr font;
    font.Reset(in.vertical & 1);
    font.m_size = in.size;
    font.m_vertical = in.vertical;
    font.m_outline = in.outline;
    font.m_bold = in.bold;
    font.m_italic = in.italic;
    font.m_underline = in.underline;
    font.m_charSpacing = in.charSpacing;
    font.m_lineSpacing = in.lineSpacing;
    font.m_face = in.faceIndex < FUZZ_FACE_COUNT ? CString(FUZZ_FACES[in.faceIndex])
                                                 : CString(in.text.substr(0, LF_FACESIZE - 1).c_str());
    font.m_textColor = RGB(0, 0, 0);
    font.m_outlineColor = RGB(255, 255, 255);
    return font;
}

// As the renderer draws a text area: in the figure's font, or in the
// context's own when that cannot be made.
void DrawBox(HDC dc, const TextLayoutInput& in, const CString& text) {
    CTextAttr attr;
    attr.m_text = text;
    attr.m_font = FontOf(in);
    attr.m_screenRect = RECT{in.box[0], in.box[1], in.box[2], in.box[3]};
    attr.m_marginLeft = in.margins[0];
    attr.m_marginTop = in.margins[1];
    attr.m_marginRight = in.margins[2];
    attr.m_marginBottom = in.margins[3];
    HFONT font = nullptr;
    if (!attr.m_font.MakeFont(dc, &font)) {
        attr.DrawTextBox(dc);
        return;
    }
    HGDIOBJ previous = SelectObject(dc, font);
    attr.DrawTextBox(dc);
    SelectObject(dc, previous);
    DeleteObject(font);
}

void DrawPath(HDC dc, const TextLayoutInput& in, const CString& text) {
    CFontAttr attr = FontOf(in);
    std::vector<POINT> points;
    size_t count = in.pointCount % (TextLayoutInput::MAX_POINTS + 1);
    for (size_t i = 0; i < count; ++i) points.push_back(POINT{in.points[2 * i], in.points[2 * i + 1]});
    HFONT font = nullptr;
    if (!attr.MakeFont(dc, &font)) return;
    attr.DrawTextAlongPath(dc, font, text, points.data(), static_cast<int>(points.size()));
    DeleteObject(font);
}

// The platform's own text calls on the raw bytes and lengths.
void PlatformText(HDC dc, const TextLayoutInput& in) {
    CFontAttr attr = FontOf(in);
    HFONT font = nullptr;
    if (!attr.MakeFont(dc, &font)) return;
    HGDIOBJ previous = SelectObject(dc, font);
    const char* text = in.text.data();
    int length = static_cast<int>(in.text.size());
    SetTextCharacterExtra(dc, in.charSpacing);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    std::vector<int> extents(in.text.size() + 1);
    int fit = 0;
    GetTextExtentExPointA(dc, text, length, in.box[2], &fit, extents.data(), &size);
    RECT clip{in.box[0], in.box[1], in.box[2], in.box[3]};
    ExtTextOutA(dc, in.points[0], in.points[1], ETO_CLIPPED, &clip, text, static_cast<UINT>(length), nullptr);
    TextOutA(dc, in.points[2], in.points[3], text, length);
    RECT box = clip;
    DrawTextA(dc, text, length, &box, static_cast<UINT>(in.margins[0]) & (DT_WORDBREAK | DT_CENTER | DT_RIGHT |
                                                                            DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS |
                                                                            DT_CALCRECT | DT_NOPREFIX));
    SetTextCharacterExtra(dc, 0);
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextLayoutInput in = TextLayoutInput::Read(data, size);
    MemoryDc surface(1 + in.width, 1 + in.height);
    // The text as a figure read from a file holds it: NULs and all.
    CString text(in.text);
    if (in.mode & 1) DrawBox(surface.dc, in, text);
    if (in.mode & 2) DrawPath(surface.dc, in, text);
    if (in.mode & 4) PlatformText(surface.dc, in);
    return 0;
}
