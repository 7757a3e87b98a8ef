/*
 * Serves a large virtual file while holding its prefix, record and tail just once each. The
 * constructor cuts the input into those parts and settles m_count and m_length, which nothing
 * changes afterwards. Read starts at m_position and calls CopyAt until the request is met, while
 * Seek does no more than move m_position. Describe is the reverse of the constructor and writes
 * the head that it parses.
 */
#include "fuzz/SparseDrawingFile.h"

#include <algorithm>
#include <cstring>

SparseDrawingFile::SparseDrawingFile(const uint8_t* data, size_t size, ULONGLONG maxLength) {
    if (size < HEAD_SIZE) {
        m_tail.assign(reinterpret_cast<const char*>(data), size);
        m_length = size;
        return;
    }
    uint32_t count = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    size_t rest = size - HEAD_SIZE;
    // Both lengths are clamped to the bytes that are left, so a head that claims too much still
    // gives three parts that exactly cover the input.
    size_t prefix = std::min<size_t>(data[4] | data[5] << 8, rest);
    size_t record = std::min<size_t>(data[6] | data[7] << 8, rest - prefix);
    const char* bytes = reinterpret_cast<const char*>(data + HEAD_SIZE);
    m_prefix.assign(bytes, prefix);
    m_record.assign(bytes + prefix, record);
    m_tail.assign(bytes + prefix + record, rest - prefix - record);
    ULONGLONG fixed = m_prefix.size() + m_tail.size();
    // The two tests keep the division from a zero record and the subtraction from wrapping. With
    // maxLength 100, 10 fixed bytes and a record of 20, at most 4 copies fit and the length is 90.
    m_count = record == 0 || fixed >= maxLength ? 0 : std::min<ULONGLONG>(count, (maxLength - fixed) / record);
    m_length = fixed + m_count * record;
}

std::string SparseDrawingFile::Describe(const std::string& prefix, const std::string& record, const std::string& tail,
                                        uint32_t count) {
    std::string head(HEAD_SIZE, '\0');
    for (int i = 0; i < 4; ++i) {
        head[i] = static_cast<char>(count >> (8 * i));
    }
    head[4] = static_cast<char>(prefix.size()), head[5] = static_cast<char>(prefix.size() >> 8);
    head[6] = static_cast<char>(record.size()), head[7] = static_cast<char>(record.size() >> 8);
    return head + prefix + record + tail;
}

size_t SparseDrawingFile::CopyAt(ULONGLONG position, uint8_t* out, size_t count) const {
    if (position < m_prefix.size()) {
        size_t take = std::min<size_t>(count, m_prefix.size() - position);
        std::memcpy(out, m_prefix.data() + position, take);
        return take;
    }
    position -= m_prefix.size();
    ULONGLONG repeated = m_count * m_record.size();
    if (position < repeated) {
        size_t within = static_cast<size_t>(position % m_record.size());
        // Stops at the end of the current copy: with a 5-byte record, position 7 is offset 2 of
        // the second copy and gives at most 3 bytes.
        size_t take = static_cast<size_t>(std::min<ULONGLONG>({count, m_record.size() - within, repeated - position}));
        std::memcpy(out, m_record.data() + within, take);
        return take;
    }
    position -= repeated;
    size_t take = std::min<size_t>(count, m_tail.size() - position);
    std::memcpy(out, m_tail.data() + position, take);
    return take;
}

UINT SparseDrawingFile::Read(void* buffer, UINT count) {
    ULONGLONG take = std::min<ULONGLONG>(count, m_position < m_length ? m_length - m_position : 0);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // Since take ends at the file's length, each CopyAt call finds at least one byte and the loop
    // ends.
    for (ULONGLONG done = 0; done < take;) {
        done += CopyAt(m_position + done, out + done, static_cast<size_t>(take - done));
    }
    m_position += take;
    return static_cast<UINT>(take);
}

void SparseDrawingFile::Write(const void*, UINT) { throw CFileException(CFileException::accessDenied, 0); }

ULONGLONG SparseDrawingFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position)
                                                        : static_cast<LONGLONG>(m_length);
    LONGLONG target = base + offset;
    if (target < 0) {
        throw CFileException(CFileException::badPath, 0);
    }
    // A position past the end is accepted, and Read then returns 0.
    m_position = static_cast<ULONGLONG>(target);
    return m_position;
}
