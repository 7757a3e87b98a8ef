/*
 * Finds where a drawing's versions, counts, chunk lengths and strings lie, then changes one of
 * them, chosen by a seed. FindGdtFields runs a Walker over the bytes: Document descends through
 * Layer and Figure, while Word and String note fields and move one shared position, m_at, forward.
 * The first step that fails ends the whole descent, and the fields noted so far are the result.
 * MutateGdtField picks from that list and edits the same buffer, so the offsets hold only for the
 * bytes just walked.
 */
#include "fuzz/GdtFields.h"

#include "model/DrawingFormat.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

uint32_t LoadWord(const uint8_t* at) {
    // Each byte is widened before its shift: as an int, a top byte of 0x80 or more shifted by 24
    // would leave the positive range.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

void StoreWord(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Walks the records as the reader does; every method is false once the
// bytes run out or the walk has noted as many fields as it may.
class Walker {
public:
    Walker(const uint8_t* data, size_t size, size_t limit) : m_data(data), m_size(size), m_limit(limit) {}

    const std::vector<GdtField>& Fields() const { return m_fields; }

    bool Document() {
        uint32_t layers;
        if (!Word(GDT_FIELD_VERSION, nullptr) || !Word(GDT_FIELD_COUNT, &layers)) {
            return false;
        }
        // The count is taken as the bytes give it: a million layers claimed by a short input end
        // at the first word that is missing, not at this bound.
        for (uint32_t i = 0; i < layers && i < 0x80000000u; ++i) {
            if (!Layer()) {
                return false;
            }
        }
        size_t end;
        return ChunkStart(&end) && SkipTo(end);
    }

private:
    bool Layer() {
        uint32_t figures;
        if (!Word(GDT_FIELD_VERSION, nullptr) || !Word(GDT_FIELD_COUNT, &figures)) {
            return false;
        }
        for (uint32_t i = 0; i < figures && i < 0x80000000u; ++i) {
            if (!Figure()) {
                return false;
            }
        }
        size_t end;
        return ChunkStart(&end) && String() && Skip(GDT_WORD_SIZE) && SkipTo(end);
    }

    bool Figure() {
        uint32_t points;
        if (!Word(GDT_FIELD_VERSION, nullptr) || !Word(GDT_FIELD_COUNT, &points)) {
            return false;
        }
        for (uint32_t i = 0; i < points && i < 0x80000000u; ++i) {
            size_t end;
            if (!Record(&end) || !Skip(GDT_POINT_CHUNK) || !SkipTo(end)) {
                return false;
            }
        }
        size_t end;
        if (!ChunkStart(&end) || !String() || !String() || !Skip(4 * GDT_DOUBLE_SIZE + 2 * GDT_WORD_SIZE)) {
            return false;
        }
        size_t textEnd, fontEnd, lineEnd;
        // The font record lies inside the text record, and the text and line records inside the
        // figure's chunk, so the ends are reached from the inside out.
        return Record(&textEnd) && String() && String() && Skip(8 * GDT_WORD_SIZE) && Record(&fontEnd) &&
               Skip(8 * GDT_WORD_SIZE) && String() && Skip(2 * GDT_WORD_SIZE) && SkipTo(fontEnd) &&
               SkipTo(textEnd) && Record(&lineEnd) && Skip(GDT_LINEFILL_CHUNK) && SkipTo(lineEnd) && SkipTo(end);
    }

    // A version and a chunk length; end is where the chunk ends.
    bool Record(size_t* end) { return Word(GDT_FIELD_VERSION, nullptr) && ChunkStart(end); }

    // The end is counted from behind the length word, which Word has already passed. It may lie
    // beyond the input; that shows only when SkipTo tries to go there.
    bool ChunkStart(size_t* end) {
        uint32_t length;
        if (!Word(GDT_FIELD_CHUNK, &length)) {
            return false;
        }
        *end = m_at + length;
        return true;
    }

    bool Word(GdtFieldKind kind, uint32_t* value) {
        // The subtraction cannot wrap: each step checks the bytes left before it moves m_at, which
        // therefore never passes m_size.
        if (m_size - m_at < GDT_WORD_SIZE || m_fields.size() >= m_limit) {
            return false;
        }
        m_fields.push_back(GdtField{kind, m_at, 0, 0});
        if (value) {
            *value = LoadWord(m_data + m_at);
        }
        m_at += GDT_WORD_SIZE;
        return true;
    }

    // The prefix widens by escape values: a first byte of 0xFF hands over to 16 bits, and 0xFFFF
    // there to 32 bits. The bytes FF 2C 01 give length 300 with a head of 3.
    bool String() {
        if (m_at >= m_size || m_fields.size() >= m_limit) {
            return false;
        }
        size_t prefix = m_at;
        uint64_t length = m_data[m_at];
        GdtFieldKind kind = GDT_FIELD_SHORT_STRING;
        size_t head = 1;
        if (length == 0xFF) {
            if (m_size - m_at < 3) {
                return false;
            }
            length = m_data[m_at + 1] | m_data[m_at + 2] << 8;
            kind = GDT_FIELD_WORD_STRING;
            head = 3;
            if (length == 0xFFFF) {
                if (m_size - m_at < 7) {
                    return false;
                }
                length = LoadWord(m_data + m_at + 3);
                kind = GDT_FIELD_LONG_STRING;
                head = 7;
            }
        }
        size_t text = prefix + head;
        // Noted before the text is skipped, so a string cut short by the end of the input is still
        // listed. With 200 bytes claimed and 50 there, textLength is 50 and the Skip below ends
        // the walk.
        m_fields.push_back(GdtField{kind, prefix, text, std::min<size_t>(length, m_size - text)});
        m_at = text;
        return Skip(length);
    }

    bool Skip(uint64_t count) {
        // Comparing with the bytes left, instead of adding to m_at first, keeps a huge length from
        // wrapping past the check.
        if (count > m_size - m_at) {
            return false;
        }
        m_at += count;
        return true;
    }

    // A reader that took more than the chunk held goes on where it stands.
    bool SkipTo(size_t end) { return end <= m_at || Skip(end - m_at); }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_limit;
    size_t m_at = 0;
    std::vector<GdtField> m_fields;
};

// Values of a 32-bit count or length that the reader must survive.
uint32_t HardWord(std::mt19937& random, uint32_t value, size_t left) {
    const uint32_t kLeft = static_cast<uint32_t>(std::min<size_t>(left, 0xFFFFFFFFu));
    // Unsigned arithmetic wraps here, so a value of 0 also offers 0xFFFFFFFF. The quotients
    // straddle the number of records of that size that the bytes left could hold.
    const uint32_t values[] = {
        0,
        1,
        value - 1,
        value + 1,
        value * 2,
        0x7FFFFFFF,
        0x7FFFFFFE,
        0x80000000,
        0xFFFFFFFF,
        kLeft,
        kLeft + 1,
        kLeft / GDT_POINT_RECORD_SIZE,
        kLeft / GDT_POINT_RECORD_SIZE + 1,
        kLeft / GDT_MIN_FIGURE_RECORD_SIZE,
        kLeft / GDT_MIN_FIGURE_RECORD_SIZE + 1,
        static_cast<uint32_t>(random()),
    };
    return values[random() % (sizeof values / sizeof values[0])];
}

// CP932 lead bytes (a trail must follow), a NUL and a single-byte kana.
uint8_t HardTextByte(std::mt19937& random) {
    // 0x81, 0x9F, 0xE0 and 0xFC are the edges of the lead byte ranges; 0x80 and 0xFD lie just
    // outside them.
    const uint8_t bytes[] = {0x81, 0x82, 0x83, 0x9F, 0xE0, 0xFC, 0x00, 0xB1, 0x80, 0xFD};
    return bytes[random() % sizeof bytes];
}

}  // namespace

std::vector<GdtField> FindGdtFields(const uint8_t* data, size_t size, size_t limit) {
    Walker walker(data, size, limit);
    // The result is ignored because a walk that breaks off still leaves usable fields.
    walker.Document();
    return walker.Fields();
}

// The same bytes, maxSize and seed give the same change. The buffer must have room for maxSize
// bytes, not just size.
size_t MutateGdtField(uint8_t* data, size_t size, size_t maxSize, uint32_t seed) {
    std::vector<GdtField> fields = FindGdtFields(data, size, 4096);
    if (fields.empty()) {
        return 0;
    }
    std::mt19937 random(seed);
    const GdtField& field = fields[random() % fields.size()];
    uint8_t* at = data + field.offset;
    size_t left = size - field.offset;
    switch (field.kind) {
        case GDT_FIELD_VERSION: {
            const uint32_t versions[] = {0, GDT_RECORD_VERSION - 1, GDT_RECORD_VERSION, GDT_RECORD_VERSION + 1,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
            StoreWord(at, versions[random() % (sizeof versions / sizeof versions[0])]);
            return size;
        }
        case GDT_FIELD_COUNT:
        case GDT_FIELD_CHUNK:
            StoreWord(at, HardWord(random, LoadWord(at), left - GDT_WORD_SIZE));
            return size;
        default:
            break;
    }
    // A string: its bytes, or its length in place, or its length in the
    // long form (six more bytes), near 2^31 as often as not.
    switch (random() % 3) {
        case 0:
            if (field.textLength > 0) {
                data[field.textOffset + random() % field.textLength] = HardTextByte(random);
                if (random() % 2) {
                    data[field.textOffset + field.textLength - 1] = 0x81;  // a lead byte last
                }
                return size;
            }
            [[fallthrough]];
        case 1:
            if (field.kind == GDT_FIELD_SHORT_STRING) {
                // A length of 0xFE plus one, or 0 minus one, becomes 0xFF, which turns the next
                // two bytes into a 16-bit length.
                const uint8_t lengths[] = {0, 1, 0xFE, static_cast<uint8_t>(at[0] + 1), static_cast<uint8_t>(at[0] - 1)};
                at[0] = lengths[random() % sizeof lengths];
            } else if (field.kind == GDT_FIELD_WORD_STRING) {
                uint32_t word = HardWord(random, at[1] | at[2] << 8, left - 3);
                // 0xFFFF would announce the long form instead of a length.
                word = std::min<uint32_t>(word, 0xFFFE);
                at[1] = static_cast<uint8_t>(word);
                at[2] = static_cast<uint8_t>(word >> 8);
            } else {
                StoreWord(at + 3, HardWord(random, LoadWord(at + 3), left - 7));
            }
            return size;
        default: {
            size_t head = field.kind == GDT_FIELD_SHORT_STRING ? 1 : field.kind == GDT_FIELD_WORD_STRING ? 3 : 7;
            // A short string grows the input by 6 bytes, a word string by 4, a long one by none.
            size_t grown = size + 7 - head;
            if (grown > maxSize) {
                return size;
            }
            uint32_t length = static_cast<uint32_t>(field.textLength);
            // The text and all that follows move first, as the new prefix would overwrite the
            // start of a shorter form's text; the ranges can overlap, hence memmove.
            std::memmove(at + 7, at + head, size - field.offset - head);
            at[0] = 0xFF;
            at[1] = 0xFF;
            at[2] = 0xFF;
            StoreWord(at + 3, random() % 2 ? length : HardWord(random, length, grown - field.offset - 7));
            return grown;
        }
    }
}
