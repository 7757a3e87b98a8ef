// DrawTextA: lines, word breaks, alignment in a rectangle, & prefixes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/Saturate.h"
#include "gdi/device_context.h"
#include "text/encoding.h"
#include "text/font_object.h"
#include "text/layout.h"
#include "text/render.h"

using namespace vp::impl;

namespace {

// A paragraph with its & prefixes taken out.
struct ShownText {
    std::string m_bytes;
    std::vector<int> m_underlinedOffsets;  // byte offsets into m_bytes
};

// "&&" shows one "&"; "&X" shows X underlined; a last lone "&" shows nothing.
ShownText StripPrefixes(std::string_view text, bool prefixes) {
    ShownText shown;
    for (size_t i = 0; i < text.size();) {
        // A lead byte in the last place counts as one byte, so a cut double-byte character never
        // reaches past the text.
        size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (prefixes && text[i] == '&') {
            ++i;
            if (i >= text.size()) {
                break;
            }
            if (text[i] != '&') {
                // The offset is taken before the character is appended, so it counts stripped
                // bytes: "A&B" leaves "AB" with offset 1.
                shown.m_underlinedOffsets.push_back(static_cast<int>(shown.m_bytes.size()));
            }
            // Skipping the prefix moved i to another character, which may be a double-byte one, so
            // its width is worked out again.
            width = IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        }
        shown.m_bytes.append(text.substr(i, width));
        i += width;
    }
    return shown;
}

// Returns views into text, so the caller's bytes must outlive them. CR, LF and CR LF each end one
// paragraph, and a break at the very end leaves an empty last one: "a\r\n" gives "a" and "".
std::vector<std::string_view> SplitParagraphs(std::string_view text, bool singleLine) {
    std::vector<std::string_view> paragraphs;
    if (singleLine) {
        paragraphs.push_back(text);
        return paragraphs;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            // Skip trail bytes, which may look like anything.
            if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
                ++i;
            }
            continue;
        }
        paragraphs.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// m_underlined holds indexes into this line's m_chars, not the byte offsets ShownText keeps.
struct Line {
    std::vector<LaidChar> m_chars;
    std::vector<size_t> m_underlined;
};

bool IsSpace(const LaidChar& c) { return c.m_char.m_length == 1 && c.m_char.m_code == ' '; }

// A line may end before chars[i]: after a space, or beside a double-byte
// character (Japanese breaks between any two).
bool CanBreakBefore(const std::vector<LaidChar>& chars, size_t i) {
    return i > 0 && (IsSpace(chars[i - 1]) || chars[i].m_char.m_length == 2 || chars[i - 1].m_char.m_length == 2);
}

Line MakeLine(const std::vector<LaidChar>& chars, size_t begin, size_t end, const ShownText& shown) {
    // Spaces the line ends in take no room.
    while (end > begin && IsSpace(chars[end - 1])) {
        --end;
    }
    Line line;
    line.m_chars.assign(chars.begin() + static_cast<ptrdiff_t>(begin), chars.begin() + static_cast<ptrdiff_t>(end));
    for (size_t i = 0; i < line.m_chars.size(); ++i) {
        for (int offset : shown.m_underlinedOffsets) {
            if (line.m_chars[i].m_char.m_offset == offset) {
                line.m_underlined.push_back(i);
            }
        }
    }
    return line;
}

// Appends the paragraph's lines to lines; maxWidth counts only when wordBreak is set. With a width
// of 30 and advances of 10, "ab cd" overflows at "c", breaks after the space, and gives "ab" and
// "cd".
void BreakParagraph(const Font& font, const ShownText& shown, int charExtra, bool wordBreak, int maxWidth,
                    std::vector<Line>* lines) {
    std::vector<LaidChar> chars =
        LayOutText(font, shown.m_bytes.data(), static_cast<int>(shown.m_bytes.size()), charExtra);
    if (!wordBreak) {
        lines->push_back(MakeLine(chars, 0, chars.size(), shown));
        return;
    }
    size_t start = 0;
    long long width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        width += chars[i].m_advance;
        // The first character of a line is accepted however wide it is, so every line makes
        // progress. A space may hang over the edge because MakeLine trims it if the line ends
        // there.
        if (width <= maxWidth || i == start || IsSpace(chars[i])) {
            continue;
        }
        size_t end = i;
        // Backs up from the overflowing character to the nearest permitted break, but keeps at
        // least one character on the line.
        while (end > start + 1 && !CanBreakBefore(chars, end)) {
            --end;
        }
        if (!CanBreakBefore(chars, end)) {
            end = i;  // one word wider than the line: break inside it
        }
        lines->push_back(MakeLine(chars, start, end, shown));
        start = end;
        // Spaces at the break belong to neither line. chars[i] is no space, so start cannot pass i
        // here.
        while (start < chars.size() && IsSpace(chars[start])) {
            ++start;
        }
        // The characters from the new start up to i were already counted for the old line, so the
        // width is summed afresh before i moves on.
        width = 0;
        for (size_t k = start; k <= i && k < chars.size(); ++k) {
            width += chars[k].m_advance;
        }
    }
    if (start < chars.size() || lines->empty()) {
        lines->push_back(MakeLine(chars, start, chars.size(), shown));
    }
}

// DT_END_ELLIPSIS: a line wider than the box keeps what fits beside "..."
// and ends in it.
void EndWithEllipsis(const Font& font, int charExtra, int maxWidth, Line* line) {
    if (TextWidth(line->m_chars) <= maxWidth) {
        return;
    }
    std::vector<LaidChar> dots = LayOutText(font, "...", 3, charExtra);
    // Negative when the box is narrower than the dots themselves; the dots are still appended
    // whole. With a box of 50, dots of 15 and advances of 10, room is 35 and three characters
    // stay.
    long long room = static_cast<long long>(maxWidth) - TextWidth(dots);
    size_t kept = 0;
    long long width = 0;
    while (kept < line->m_chars.size() && width + line->m_chars[kept].m_advance <= room) {
        width += line->m_chars[kept].m_advance;
        ++kept;
    }
    line->m_chars.resize(kept);
    // Indexes from kept on would now point at the dots and underline them.
    std::erase_if(line->m_underlined, [kept](size_t i) { return i >= kept; });
    line->m_chars.insert(line->m_chars.end(), dots.begin(), dots.end());
}

}  // namespace

// Splits the text into paragraphs, strips prefixes, breaks lines, then either measures or paints
// them. Returns the distance from rect's top to the bottom of the text, or 0 when there is nothing
// to draw with or no text.
int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* context = FindDeviceContext(dc);
    Font* font = context ? RealizeFont(context->m_state.m_font) : nullptr;
    if (!font || !rect || !text) {
        return 0;
    }
    std::string_view all(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
    if (all.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool wordBreak = (format & DT_WORDBREAK) != 0 && !singleLine;
    // Widened before subtracting, since the difference of two extreme int edges does not fit in an
    // int.
    const int boxWidth = SaturateInt(static_cast<long long>(rect->right) - rect->left);
    std::vector<Line> lines;
    for (std::string_view paragraph : SplitParagraphs(all, singleLine)) {
        ShownText shown = StripPrefixes(paragraph, (format & DT_NOPREFIX) == 0);
        BreakParagraph(*font, shown, context->m_state.m_charExtra, wordBreak, boxWidth, &lines);
    }
    if (format & DT_END_ELLIPSIS) {
        for (Line& line : lines) {
            EndWithEllipsis(*font, context->m_state.m_charExtra, boxWidth, &line);
        }
    }
    const int lineHeight = font->Metrics().m_ascent + font->Metrics().m_descent;
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // Measuring paints nothing and moves only the right and bottom edges. It comes after the
    // ellipsis step, so shortened lines are measured as they would be drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, TextWidth(line.m_chars));
        }
        // Kept at int's edge, as far off any surface as the true sum.
        rect->right = SaturateInt(static_cast<long long>(rect->left) + widest);
        rect->bottom = SaturateInt(static_cast<long long>(rect->top) + textHeight);
        return textHeight;
    }
    int top = rect->top;
    if (singleLine && (format & DT_VCENTER)) {
        // With top 10, bottom 50 and a line height of 16, the line starts at 10 + (40 - 16) / 2 =
        // 22. A line taller than the box starts above it.
        top = SaturateInt(top + (static_cast<long long>(rect->bottom) - rect->top - lineHeight) / 2);
    }
    TextRunOptions run;
    run.m_clip = rect;
    run.m_fillCell = context->m_state.m_bkMode == OPAQUE;
    int y = top;
    for (const Line& line : lines) {
        int width = TextWidth(line.m_chars);
        int x = rect->left;
        if (format & DT_RIGHT) {
            x = SaturateInt(static_cast<long long>(rect->right) - width);
        } else if (format & DT_CENTER) {
            // A line wider than the box gets a negative offset and overhangs both sides: width 140
            // in a box of 100 starts 20 left of it.
            x = SaturateInt(rect->left + (static_cast<long long>(boxWidth) - width) / 2);
        }
        run.m_underlinedChars = line.m_underlined;
        PaintTextRun(*context, *font, x, y, TA_TOP | TA_LEFT, line.m_chars, run);
        y = SaturateInt(static_cast<long long>(y) + lineHeight);
    }
    // Includes the shift from vertical centring: a line of 16 moved down by 12 returns 28.
    return SaturateInt(static_cast<long long>(top) - rect->top + textHeight);
}
