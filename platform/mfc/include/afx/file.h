// CFile and CArchive: files and the binary archive the drawing file is
// written through. Errors are thrown as CFileException or CArchiveException.
#pragma once

#include "cstring.h"
#include "exception.h"

#include <cstdint>
#include <cstring>
#include <vector>

class CFileException : public CException {
public:
    enum { none = 0, genericException, fileNotFound, accessDenied, diskFull, endOfFile, badPath };
    CFileException(int cause, DWORD osError) : m_cause(cause), m_lOsError(osError) {}
    int m_cause;
    DWORD m_lOsError;
};

class CArchiveException : public CException {
public:
    enum { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause) : m_cause(cause) {}
    int m_cause;
};

class CFile {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE (and the cause in error, when given) if the file cannot be opened.
    virtual BOOL Open(LPCSTR path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    // Throws when the system reports a failure on closing.
    virtual void Close();
    // Closes without reporting errors (for cleaning up after one).
    virtual void Abort();
    const CString& GetFilePath() const { return m_path; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    CString m_path;
};

// A file held in memory.
class CMemFile : public CFile {
public:
    CMemFile() = default;

    BOOL Open(LPCSTR path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_bytes.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
    size_t m_position = 0;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // A loading archive never holds more than the file has left.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    virtual ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_mode == load; }
    BOOL IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }

    // Reads up to count bytes; fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Stores: writes the buffer out. Loads: drops what is buffered and puts
    // the file back where the reader stands.
    void Flush();
    void Close();
    void Abort();

    // Where the next byte is read or written, counted from the file's start.
    ULONGLONG GetPosition() const { return IsLoading() ? m_bufferAt + m_cursor : StoredPosition(); }
    // Loading: the bytes between the position and the end of the file.
    ULONGLONG BytesLeft() const {
        ULONGLONG at = GetPosition();
        return m_fileLength > at ? m_fileLength - at : 0;
    }
    // Loading: moves forward by count bytes; throws at the end of the file.
    void Skip(ULONGLONG count);

    CArchive& operator<<(int value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(BYTE value);
    CArchive& operator<<(double value);
    // A length prefix (one byte below 255, 0xFF and a WORD below 0xFFFE,
    // else 0xFF, 0xFFFF and a DWORD), then the bytes without terminator.
    CArchive& operator<<(const CString& value);

    // Each throws CArchiveException::endOfFile when the file ends first.
    // Inline: a reader takes most of its values straight from the buffer.
    CArchive& operator>>(int& value) {
        DWORD raw;
        *this >> raw;
        value = static_cast<int>(raw);
        return *this;
    }
    CArchive& operator>>(DWORD& value) {
        BYTE bytes[4];
        ReadExactly(bytes, 4);
        value = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
        return *this;
    }
    CArchive& operator>>(WORD& value) {
        BYTE bytes[2];
        ReadExactly(bytes, 2);
        value = static_cast<WORD>(bytes[0] | bytes[1] << 8);
        return *this;
    }
    CArchive& operator>>(BYTE& value) {
        ReadExactly(&value, 1);
        return *this;
    }
    CArchive& operator>>(double& value) {
        DWORD low, high;
        *this >> low >> high;
        uint64_t bits = static_cast<uint64_t>(high) << 32 | low;
        std::memcpy(&value, &bits, sizeof value);
        return *this;
    }
    // Loading: the next count bytes (no more than 64, the least buffer an
    // archive has), in place in the buffer, and the position moves past
    // them; throws endOfFile when the file ends first. A reader of fixed
    // fields checks once for all of them and then loads them directly.
    const BYTE* Take(UINT count) {
        if (m_mode != load || m_filled - m_cursor < count) {
            Gather(count);
        }
        const BYTE* at = m_buffer.data() + m_cursor;
        m_cursor += count;
        return at;
    }

    // Throws endOfFile as well when the prefix promises more than is left,
    // and genericException for 2 GiB or more, which no CString can hold.
    CArchive& operator>>(CString& value);

private:
    void ReadExactly(void* buffer, UINT count) {
        if (m_mode == load && m_filled - m_cursor >= count) {
            std::memcpy(buffer, m_buffer.data() + m_cursor, count);
            m_cursor += count;
            return;
        }
        ReadAcrossBuffers(buffer, count);
    }
    void ReadAcrossBuffers(void* buffer, UINT count);
    // Storing: the file's position and the bytes waiting.
    ULONGLONG StoredPosition() const;
    // Moves what is left in the buffer to its front and reads behind it
    // until count bytes are there.
    void Gather(UINT count);
    void FillBuffer();

    CFile* m_file;
    UINT m_mode;
    std::vector<BYTE> m_buffer;
    size_t m_cursor = 0;  // loading: next unread byte; storing: bytes waiting
    size_t m_filled = 0;  // loading: bytes in the buffer
    ULONGLONG m_fileLength = 0;  // loading: the file's length when opened
    // Loading: where in the file the buffer's first byte lies. The archive
    // counts its own position, so asking for it costs the file nothing.
    ULONGLONG m_bufferAt = 0;
};
