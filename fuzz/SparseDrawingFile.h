// A file that a few bytes describe and that is far larger than they are:
// a prefix, one record repeated a number of times, and a tail. The reader
// sees a file of prefix + count x record + tail bytes and reads it as any
// other, while the fuzzer's input stays small.
//
// Input: count (32 bits), prefix length and record length (16 bits each),
// all little-endian, then the prefix, the record and the tail. The input
// after its 8-byte head is the file with the record once.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

class SparseDrawingFile : public CFile {
public:
    // A file of at most maxLength bytes: the count is cut to fit.
    SparseDrawingFile(const uint8_t* data, size_t size, ULONGLONG maxLength);

    static constexpr size_t HEAD_SIZE = 8;

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_length; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    ULONGLONG RepeatCount() const { return m_count; }

    // An input that describes the file prefix + count x record + tail.
    static std::string Describe(const std::string& prefix, const std::string& record, const std::string& tail,
                                uint32_t count);

private:
    // Copies bytes from a position of the file, up to count and to the end
    // of the part (prefix, one record, tail) it lies in; answers how many.
    size_t CopyAt(ULONGLONG position, uint8_t* out, size_t count) const;

    std::string m_prefix, m_record, m_tail;
    ULONGLONG m_count = 0;
    ULONGLONG m_length = 0;
    ULONGLONG m_position = 0;
};
