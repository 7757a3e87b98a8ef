// The ".gdt" drawing file, shared by its reader and writer.
//
// Little-endian throughout; no header or magic: the file is one document
// record. Every record begins with a version word (written 100; readers
// refuse anything above) and ends its fixed part with a chunk: a 32-bit
// length L and exactly L bytes. Readers take the fields they know from the
// chunk and skip whatever a newer writer appended after them.
//
//   document  version, layer count, layers…, chunk (L = 0)
//   layer     version, figure count, figures…, chunk: name, visible
//   figure    version, point count, points…, chunk: name, reserved text,
//             centre lat, centre lon, aux lat, aux lon (doubles), kind,
//             reserved, text block record, line-and-fill record
//   point     version, chunk (L = 16): lat, lon                 24 bytes
//   text      version, chunk: text, reserved text, show leader, show frame,
//             box width, box height, margins left/top/right/bottom,
//             font record (inside this chunk)
//   font      version, chunk (L = 41 + face length): vertical, size,
//             outline, bold, italic, underline, character spacing,
//             line spacing, face, text colour, outline colour
//   line/fill version, chunk (L = 20): line colour, fill colour, line
//             style, line width, fill pattern                  28 bytes
//
// Strings are code page 932 bytes after a length prefix: one byte below
// 255; 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a
// 32-bit length. Deleted figures and points are not written.
#pragma once

enum {
    GDT_RECORD_VERSION = 100,
    // Every int, colour, count and chunk length is one 32-bit word; the
    // positions are 64-bit doubles.
    GDT_WORD_SIZE = 4,
    GDT_DOUBLE_SIZE = 8,
    // The length prefix of a string shorter than 255 bytes.
    GDT_SHORT_STRING_PREFIX = 1,
    // The two words that open every record: the version, then the count of
    // what follows (document, layer, figure) or the chunk length (point,
    // text, font, line-and-fill).
    GDT_RECORD_HEAD_SIZE = 2 * GDT_WORD_SIZE,
    GDT_POINT_CHUNK = 2 * GDT_DOUBLE_SIZE,
    GDT_LINEFILL_CHUNK = 5 * GDT_WORD_SIZE,
    GDT_LINEFILL_RECORD_SIZE = GDT_RECORD_HEAD_SIZE + GDT_LINEFILL_CHUNK,
    // A font chunk is this long plus the bytes of a face shorter than 255
    // bytes: ten words and the face's prefix.
    GDT_FONT_CHUNK_BASE = 10 * GDT_WORD_SIZE + GDT_SHORT_STRING_PREFIX,
    // A point record (version, chunk length, two doubles) is always this
    // long: a point count is checked against what is left of the file with
    // it. Layer and figure counts are not: their records vary in size, and
    // those before a cut are kept.
    GDT_POINT_RECORD_SIZE = GDT_RECORD_HEAD_SIZE + GDT_POINT_CHUNK,
    // The fewest bytes a figure record takes: no points, every string
    // empty, every chunk as long as its fields. A figure count is never
    // taken for more figures than the rest of the file holds at this size.
    GDT_MIN_FONT_RECORD_SIZE = GDT_RECORD_HEAD_SIZE + GDT_FONT_CHUNK_BASE,
    GDT_MIN_TEXT_RECORD_SIZE = GDT_RECORD_HEAD_SIZE + 2 * GDT_SHORT_STRING_PREFIX + 8 * GDT_WORD_SIZE +
                               GDT_MIN_FONT_RECORD_SIZE,
    GDT_MIN_FIGURE_RECORD_SIZE = GDT_RECORD_HEAD_SIZE + GDT_WORD_SIZE + 2 * GDT_SHORT_STRING_PREFIX +
                                 4 * GDT_DOUBLE_SIZE + 2 * GDT_WORD_SIZE + GDT_MIN_TEXT_RECORD_SIZE +
                                 GDT_LINEFILL_RECORD_SIZE,
};

// The values the layout above gives; the file's bytes depend on them.
static_assert(GDT_POINT_CHUNK == 16 && GDT_POINT_RECORD_SIZE == 24);
static_assert(GDT_LINEFILL_CHUNK == 20 && GDT_LINEFILL_RECORD_SIZE == 28);
static_assert(GDT_FONT_CHUNK_BASE == 41);
static_assert(GDT_MIN_FONT_RECORD_SIZE == 49 && GDT_MIN_TEXT_RECORD_SIZE == 91 && GDT_MIN_FIGURE_RECORD_SIZE == 173);
