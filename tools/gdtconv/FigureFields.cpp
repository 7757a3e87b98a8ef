/*
 * Holds the table of attribute names and types, and translates figure kinds and colours into the
 * words stored in those fields and back. FieldOf and KindWord look up by position, so both tables
 * must keep the order of the numbers that index them. Words that cannot be read are told by the
 * return value: 0 for a kind, false for a colour.
 */
#include "FigureFields.h"

#include <cstdio>
#include <cstring>

namespace {

// An entry's place must match its FieldId, or a value goes out under another field's name and
// type. The array's size is fixed by FIELD_COUNT, so a forgotten entry still compiles and leaves a
// null name at the end.
const FieldInfo FIELDS[FIELD_COUNT] = {
    {"layer", OFTString},      {"layer_pos", OFTInteger},  {"layer_vis", OFTInteger}, {"fig_pos", OFTInteger},
    {"name", OFTString},       {"unnamed", OFTInteger},   {"kind", OFTString},        {"reserved", OFTInteger},  {"res_text", OFTString},
    {"center_lat", OFTReal},   {"center_lon", OFTReal},    {"aux_lat", OFTReal},      {"aux_lon", OFTReal},
    {"line_color", OFTString}, {"fill_color", OFTString},  {"line_style", OFTInteger}, {"line_width", OFTInteger},
    {"fill_pat", OFTInteger},  {"text", OFTString},        {"text_res", OFTString},   {"leader", OFTInteger},
    {"frame", OFTInteger},     {"box_width", OFTInteger},  {"box_height", OFTInteger}, {"margin_l", OFTInteger},
    {"margin_t", OFTInteger},  {"margin_r", OFTInteger},   {"margin_b", OFTInteger},  {"text_flag", OFTInteger},
    {"font_face", OFTString},  {"font_size", OFTInteger},  {"vertical", OFTInteger},  {"outline", OFTInteger},
    {"bold", OFTInteger},      {"italic", OFTInteger},     {"underline", OFTInteger}, {"char_space", OFTInteger},
    {"line_space", OFTInteger}, {"text_color", OFTString}, {"outl_color", OFTString}, {"vertices", OFTInteger},
    {"clockwise", OFTInteger}, {"cp932", OFTString},       {"points", OFTString}    , {"box", OFTString},
    {"exact_pts", OFTString},
};

const char* const KIND_WORDS[] = {"", "rectangle", "ellipse", "text", "line", "area", "textline"};
constexpr int KIND_WORD_COUNT = 7;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const FieldInfo& FieldOf(FieldId field) { return FIELDS[field]; }

const char* KindWord(int kind) { return kind > 0 && kind < KIND_WORD_COUNT ? KIND_WORDS[kind] : ""; }

// The match is exact, case included. The search starts at 1, so an empty word does not match the
// placeholder at index 0.
int KindOfWord(const std::string& word) {
    for (int kind = 1; kind < KIND_WORD_COUNT; ++kind)
        if (word == KIND_WORDS[kind]) return kind;
    return 0;
}

std::string ColourText(unsigned colour) {
    char text[16];
    // The low byte is red: 0x000080FF becomes "#FF8000", and 0x020080FF becomes "#FF800002".
    unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF, high = colour >> 24;
    if (high == 0)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", red, green, blue, high);
    return text;
}

bool ParseColourText(const std::string& text, unsigned* colour) {
    // Both lengths leave an even number of digits after the '#', so text[i + 1] below stays inside
    // the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned bytes[4] = {0, 0, 0, 0};
    for (size_t i = 1; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // i runs 1, 3, 5, 7, which gives bytes 0 to 3; with seven characters the high byte stays
        // 0. The result is written only after every digit has been read, so a failure leaves
        // *colour untouched.
        bytes[i / 2] = static_cast<unsigned>(high * 16 + low);
    }
    *colour = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    return true;
}
