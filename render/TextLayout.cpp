// Text inside text areas and along text lines: fonts made from a figure's
// font record, lines broken by what fits, vertical columns, character and
// line spacing, the outline effect, and characters placed along a path.
// Texts are code page 932; a lead byte that ends a text counts as one
// character, and nothing is read past a text's length.
#include "common/Cp932.h"
#include "common/Saturate.h"
#include "model/Shape.h"
#include "model/TextCharacters.h"
#include "render/GdiSelect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Byte lengths of the characters of a text.
std::vector<int> CharacterLengths(const char* text, int length) {
    std::vector<int> lengths;
    for (int i = 0; i < length;) {
        int size = CharacterLengthAt(text, i, length);
        lengths.push_back(size);
        i += size;
    }
    return lengths;
}

LOGFONTA LogFontOf(const CFontAttr& font, int escapement) {
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = font.m_size;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = font.m_bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = static_cast<BYTE>(font.m_italic);
    lf.lfUnderline = static_cast<BYTE>(font.m_underline);
    lf.lfCharSet = DEFAULT_CHARSET;
    // A face longer than the field is cut after a whole character.
    CopyCp932Text(std::string_view(font.m_face.GetString(), static_cast<size_t>(font.m_face.GetLength())), lf.lfFaceName,
                  LF_FACESIZE);
    return lf;
}

// The fonts of a path's segments, deleted when the drawing is done (after
// the context has its own font back: a selected font is not deleted).
struct SegmentFonts {
    SegmentFonts() = default;
    SegmentFonts(const SegmentFonts&) = delete;
    SegmentFonts& operator=(const SegmentFonts&) = delete;
    ~SegmentFonts() {
        for (HFONT made : fonts) {
            DeleteObject(made);
        }
    }
    std::vector<HFONT> fonts;
};

HFONT CreateFigureFont(const CFontAttr& font, int escapement) {
    LOGFONTA lf = LogFontOf(font, escapement);
    CFont made;
    if (!made.CreatePointFontIndirect(&lf)) {
        return nullptr;
    }
    return static_cast<HFONT>(made.Detach());
}

// Draws one run of text, with the outline at the eight neighbours first.
void DrawRun(HDC dc, const CFontAttr& font, int x, int y, const RECT* clip, const char* text, int length) {
    UINT options = clip ? ETO_CLIPPED : 0;
    if (font.m_outline) {
        static const int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        SetTextColor(dc, font.m_outlineColor);
        for (const auto& offset : kAround) {
            // A run at the edge of int's range is drawn at the edge, as far
            // off any surface as the true position.
            ExtTextOutA(dc, SaturateInt(static_cast<long long>(x) + offset[0]),
                        SaturateInt(static_cast<long long>(y) + offset[1]), options, clip, text,
                        static_cast<UINT>(length), nullptr);
        }
    }
    SetTextColor(dc, font.m_textColor);
    ExtTextOutA(dc, x, y, options, clip, text, static_cast<UINT>(length), nullptr);
}

// The shared body of both layouts: lines (or columns) of what fits into
// `span`, broken early at CR, LF or CR LF.
struct LayoutStep {
    int start;     // first byte of the line
    int length;    // bytes drawn
    int consumed;  // bytes drawn plus the line break
    int measured;  // bytes that fit (before breaking)
};

// The bytes of text, at most limit, that end on a character boundary, so
// that a line never ends on a lead byte. When not even the first character
// is within the limit it is taken whole, or the layout would stall there.
int WholeCharacters(const char* text, int length, int limit) {
    int end = 0;
    while (end < limit) {
        int next = end + CharacterLengthAt(text, end, length);
        if (next > limit && end > 0) {
            break;
        }
        end = next;
    }
    return end;
}

bool MeasureLine(HDC dc, const CString& text, int done, int limit, int span, LayoutStep* step) {
    int total = text.GetLength();
    int measure = WholeCharacters(text.GetString() + done, total - done, std::min(limit, total - done));
    int fit = 0;
    SIZE size;
    if (!GetTextExtentExPointA(dc, text.GetString() + done, measure, span, &fit, nullptr, &size)) {
        return false;
    }
    fit = std::clamp(fit, 0, measure);
    step->start = done;
    step->measured = fit;
    step->length = fit;
    step->consumed = fit;
    const char* line = text.GetString() + done;
    for (int i = 0; i < fit; ++i) {
        if (line[i] == '\r' || line[i] == '\n') {
            step->length = i;
            bool pair = line[i] == '\r' && done + i + 1 < total && line[i + 1] == '\n';
            step->consumed = i + (pair ? 2 : 1);
            break;
        }
    }
    return true;
}

}  // namespace

int CFontAttr::MakeFont(HDC dc, HFONT* font) {
    *font = CreateFigureFont(*this, m_vertical ? 2700 : 0);
    if (!*font) {
        return 0;
    }
    ScopedSelect select(dc, *font);
    GetTextMetricsA(dc, &m_metrics);
    return 1;
}

void CTextAttr::DrawTextBox(HDC dc) {
    RECT box = NormalisedRect(m_screenRect);  // a box of negative size is drawn as seen
    // Margins are whatever the file stored: widened, then clamped.
    RECT inner = {SaturateInt(static_cast<long long>(box.left) + m_marginLeft),
                  SaturateInt(static_cast<long long>(box.top) + m_marginTop),
                  SaturateInt(static_cast<long long>(box.right) - m_marginRight),
                  SaturateInt(static_cast<long long>(box.bottom) - m_marginBottom)};
    if (m_font.m_vertical) {
        m_font.DrawVerticalText(dc, m_text, inner);
    } else {
        m_font.DrawHorizontalText(dc, m_text, inner);
    }
}

void CFontAttr::DrawHorizontalText(HDC dc, const CString& text, const RECT& inner) {
    int previousExtra = m_charSpacing != 0 ? SetTextCharacterExtra(dc, m_charSpacing) : 0;
    // The line spacing is whatever the file stored; lines step in 64 bits.
    long long advance = static_cast<long long>(m_metrics.tmHeight) + m_metrics.tmInternalLeading + m_lineSpacing;
    int total = text.GetLength();
    int x = inner.left;
    long long y = inner.top;
    int limit = total, done = 0;
    LayoutStep step;
    while (done < total) {
        if (!MeasureLine(dc, text, done, limit, SaturateInt(static_cast<long long>(inner.right) - inner.left), &step)) {
            break;
        }
        DrawRun(dc, *this, x, SaturateInt(y), &inner, text.GetString() + step.start, step.length);
        done += step.consumed;
        if (done >= total || y > inner.bottom) {
            break;
        }
        if (step.consumed == 0) {
            // Not one character fits the span: no later line can take one
            // either, and a tall box would be stepped through line by line.
            break;
        }
        y += advance;
        limit = std::min(4 * step.measured / 3, total - done);
    }
    if (m_charSpacing != 0) {
        SetTextCharacterExtra(dc, previousExtra);
    }
}

void CFontAttr::DrawVerticalText(HDC dc, const CString& text, const RECT& inner) {
    int previousExtra = m_charSpacing != 0 ? SetTextCharacterExtra(dc, m_charSpacing) : 0;
    long long advance = static_cast<long long>(m_metrics.tmHeight) + m_metrics.tmInternalLeading + m_lineSpacing;
    int total = text.GetLength();
    long long x = inner.right;
    int limit = total, done = 0;
    LayoutStep step;
    while (done < total) {
        if (!MeasureLine(dc, text, done, limit, SaturateInt(static_cast<long long>(inner.bottom) - inner.top), &step)) {
            break;
        }
        // The column hangs to the left of x: the glyphs' tops face right.
        DrawRun(dc, *this, SaturateInt(x), inner.top, &inner, text.GetString() + step.start, step.length);
        done += step.consumed;
        if (done >= total || x < inner.left) {
            break;
        }
        if (step.consumed == 0) {
            break;  // as in the horizontal layout
        }
        x -= advance;
        limit = std::min(4 * step.measured / 3, total - done);
    }
    if (m_charSpacing != 0) {
        SetTextCharacterExtra(dc, previousExtra);
    }
}

void CFontAttr::DrawTextAlongPath(HDC dc, HFONT font, const CString& text, const POINT* points, int count) {
    if (count < 2 || text.IsEmpty()) {
        return;
    }
    // One font per segment, turned to the segment's angle on screen.
    SegmentFonts segmentFonts;
    for (int i = 0; i + 1 < count; ++i) {
        // In double: pixel points far apart (a figure far off the view)
        // would overflow an int difference.
        double angle = std::atan2(static_cast<double>(points[i].y) - static_cast<double>(points[i + 1].y),
                                  static_cast<double>(points[i + 1].x) - static_cast<double>(points[i].x)) *
                       180.0 / std::numbers::pi;
        if (angle < 0) {
            angle += 360.0;
        }
        HFONT segmentFont = CreateFigureFont(*this, static_cast<int>(angle * 10));
        if (!segmentFont) {
            return;
        }
        segmentFonts.fonts.push_back(segmentFont);
    }

    int previousExtra = SetTextCharacterExtra(dc, 0);
    const char* bytes = text.GetString();
    std::vector<int> lengths = CharacterLengths(bytes, text.GetLength());
    std::vector<long long> widths;
    // Measured in the figure's font; the segment fonts take turns below.
    ScopedSelect selectFont(dc, font);
    for (size_t c = 0, at = 0; c < lengths.size(); at += static_cast<size_t>(lengths[c]), ++c) {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, bytes + at, lengths[c], &size);
        widths.push_back(static_cast<long long>(size.cx) + m_charSpacing);
    }

    UINT previousAlign = SetTextAlign(dc, TA_BASELINE);
    SelectObject(dc, segmentFonts.fonts[0]);
    SetTextColor(dc, m_textColor);
    int segment = 0;
    auto lengthOf = [&](int s) {
        return std::hypot(static_cast<double>(points[s + 1].x) - static_cast<double>(points[s].x),
                          static_cast<double>(points[s + 1].y) - static_cast<double>(points[s].y));
    };
    double segmentLength = lengthOf(0);
    double t = 0.0;
    POINT pen = points[0];
    size_t at = 0;
    for (size_t c = 0; c < lengths.size(); at += static_cast<size_t>(lengths[c]), ++c) {
        DrawRun(dc, *this, pen.x, pen.y, nullptr, bytes + at, lengths[c]);
        t += widths[c];
        if (t > segmentLength) {
            if (segment + 2 >= count) {
                break;
            }
            t -= segmentLength;
            ++segment;
            segmentLength = lengthOf(segment);
            SelectObject(dc, segmentFonts.fonts[static_cast<size_t>(segment)]);
        }
        const POINT& s = points[segment];
        const POINT& e = points[segment + 1];
        if (segmentLength > 0) {
            // A negative character spacing can carry t far behind the start.
            double dx = static_cast<double>(e.x) - s.x, dy = static_cast<double>(e.y) - s.y;
            pen.x = SaturateInt(static_cast<long long>(dx * t / segmentLength) + s.x);
            pen.y = SaturateInt(static_cast<long long>(t * dy / segmentLength) + s.y);
        } else {
            pen = s;  // a segment of two equal points has no direction
        }
    }

    SetTextCharacterExtra(dc, previousExtra);
    SetTextAlign(dc, previousAlign);
}
