// The bytes a text layout fuzz input is made of, read and written in one
// place: a fixed header of little-endian fields (the font, the box, the
// surface, the path), then the text itself, code page 932 as a figure
// stores it. Shorter inputs read zeros for the missing fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TextLayoutInput {
    static constexpr size_t MAX_POINTS = 32;
    static constexpr size_t POINTS_OFFSET = 80;
    static constexpr size_t TEXT_OFFSET = POINTS_OFFSET + MAX_POINTS * 8;

    uint8_t mode = 0;       // bit 0 the box, bit 1 the path, bit 2 the platform's calls on their own
    uint8_t faceIndex = 0;  // into the fuzzer's table of faces
    uint8_t width = 0;      // the surface, 1 + width by 1 + height pixels
    uint8_t height = 0;
    int32_t size = 0;       // the font record's fields, as a file stores them
    int32_t vertical = 0;
    int32_t outline = 0;
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t charSpacing = 0;
    int32_t lineSpacing = 0;
    int32_t box[4] = {};      // left, top, right, bottom on screen
    int32_t margins[4] = {};  // left, top, right, bottom
    uint32_t pointCount = 0;  // used modulo MAX_POINTS + 1
    int32_t points[MAX_POINTS * 2] = {};
    std::string text;

    static TextLayoutInput Read(const uint8_t* data, size_t size);
    std::string Write() const;
};

namespace textinput {

inline int32_t Int(const uint8_t* data, size_t size, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        if (at + i < size) value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

inline void PutInt(std::string* out, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

}  // namespace textinput

inline TextLayoutInput TextLayoutInput::Read(const uint8_t* data, size_t size) {
    using textinput::Int;
    TextLayoutInput in;
    auto byte = [&](size_t at) { return at < size ? data[at] : uint8_t{0}; };
    in.mode = byte(0);
    in.faceIndex = byte(1);
    in.width = byte(2);
    in.height = byte(3);
    int32_t* fields[] = {&in.size, &in.vertical, &in.outline, &in.bold,
                         &in.italic, &in.underline, &in.charSpacing, &in.lineSpacing};
    for (size_t i = 0; i < 8; ++i) *fields[i] = Int(data, size, 4 + 4 * i);
    for (size_t i = 0; i < 4; ++i) in.box[i] = Int(data, size, 36 + 4 * i);
    for (size_t i = 0; i < 4; ++i) in.margins[i] = Int(data, size, 52 + 4 * i);
    in.pointCount = static_cast<uint32_t>(Int(data, size, 68));
    for (size_t i = 0; i < MAX_POINTS * 2; ++i) in.points[i] = Int(data, size, POINTS_OFFSET + 4 * i);
    if (size > TEXT_OFFSET) in.text.assign(reinterpret_cast<const char*>(data) + TEXT_OFFSET, size - TEXT_OFFSET);
    return in;
}

inline std::string TextLayoutInput::Write() const {
    using textinput::PutInt;
    std::string out(TEXT_OFFSET, '\0');
    out[0] = static_cast<char>(mode);
    out[1] = static_cast<char>(faceIndex);
    out[2] = static_cast<char>(width);
    out[3] = static_cast<char>(height);
    const int32_t fields[] = {size, vertical, outline, bold, italic, underline, charSpacing, lineSpacing};
    for (size_t i = 0; i < 8; ++i) PutInt(&out, 4 + 4 * i, fields[i]);
    for (size_t i = 0; i < 4; ++i) PutInt(&out, 36 + 4 * i, box[i]);
    for (size_t i = 0; i < 4; ++i) PutInt(&out, 52 + 4 * i, margins[i]);
    PutInt(&out, 68, static_cast<int32_t>(pointCount));
    for (size_t i = 0; i < MAX_POINTS * 2; ++i) PutInt(&out, POINTS_OFFSET + 4 * i, points[i]);
    return out + text;
}
