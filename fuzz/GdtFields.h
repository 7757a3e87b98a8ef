// The fields of a ".gdt" drawing that decide how its reader walks it:
// versions, counts, chunk lengths and string lengths, found by walking the
// bytes as the reader does (model/DrawingFormat.h) without making anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum GdtFieldKind {
    GDT_FIELD_VERSION,
    GDT_FIELD_COUNT,         // layers, figures or points that follow
    GDT_FIELD_CHUNK,         // a chunk's 32-bit length
    GDT_FIELD_SHORT_STRING,  // a string with a one-byte length below 255
    GDT_FIELD_WORD_STRING,   // 0xFF and a 16-bit length
    GDT_FIELD_LONG_STRING,   // 0xFF, 0xFFFF and a 32-bit length
};

struct GdtField {
    GdtFieldKind kind;
    size_t offset;  // of the word, or of the string's length prefix
    // Strings: where their bytes start and how many of them the input holds.
    size_t textOffset;
    size_t textLength;
};

// The fields in file order, up to the first that the bytes do not hold
// whole, and at most limit of them.
std::vector<GdtField> FindGdtFields(const uint8_t* data, size_t size, size_t limit);

// One in-place change of one field toward what the reader finds hardest:
// versions around the newest, counts and lengths off by one, zero, near
// INT_MAX and 2^31, just more than the bytes left; a string's length in its
// longer forms, a lead byte without its trail. Answers the new size (the
// longer string forms insert bytes, never past maxSize); 0 when the input
// has no field to change.
size_t MutateGdtField(uint8_t* data, size_t size, size_t maxSize, uint32_t seed);
