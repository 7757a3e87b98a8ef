/*
 * Reads and writes files through Win32 handles or in memory, and puts a buffered archive on top
 * that stores numbers and strings in a fixed byte layout. A failed system call becomes a
 * CFileException, except in Open, which returns FALSE, and Abort, which ignores it. CArchive
 * borrows its CFile and works in the one direction its mode gives. When loading, m_bufferAt is the
 * file position of the buffer's first byte, m_cursor the next byte to hand out and m_filled the
 * end of the loaded bytes; when storing, m_cursor counts the bytes waiting to be written.
 */
#include "afx/file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

int CauseOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_PARAMETER: return CFileException::badPath;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return CFileException::accessDenied;
        case ERROR_DISK_FULL: return CFileException::diskFull;
        case ERROR_HANDLE_EOF: return CFileException::endOfFile;
        default: return CFileException::genericException;
    }
}

// Call this straight after the failing API call, since another system call in between can replace
// the thread's last error.
[[noreturn]] void ThrowLastError() {
    DWORD error = ::GetLastError();
    throw CFileException(CauseOf(error), error);
}

}  // namespace

CFile::~CFile() { Abort(); }

// A file already open is closed first, even if the new one then fails to open. Failure leaves the
// object closed and m_path unchanged; the reason is reported only when error is given.
BOOL CFile::Open(LPCSTR path, UINT flags, CFileException* error) {
    Abort();
    DWORD access = 0;
    switch (flags & 3) {
        case modeRead: access = GENERIC_READ; break;
        case modeWrite: access = GENERIC_WRITE; break;
        // Both remaining values of the two low bits, 2 and 3, open for reading and writing.
        default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    // CREATE_ALWAYS empties a file that already exists, while OPEN_EXISTING fails if there is
    // none.
    DWORD disposition = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    // Share mode 0 keeps the file from being opened again until this handle is closed.
    m_hFile = ::CreateFileA(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        if (error) {
            DWORD os = ::GetLastError();
            *error = CFileException(CauseOf(os), os);
        }
        return FALSE;
    }
    m_path = path;
    return TRUE;
}

// Reaching the end of the file is not an error: the count returned is then smaller than asked, or
// 0.
UINT CFile::Read(void* buffer, UINT count) {
    DWORD read = 0;
    if (!::ReadFile(m_hFile, buffer, count, &read, nullptr)) {
        ThrowLastError();
    }
    return read;
}

void CFile::Write(const void* buffer, UINT count) {
    DWORD written = 0;
    if (!::WriteFile(m_hFile, buffer, count, &written, nullptr)) {
        ThrowLastError();
    }
    // A write can succeed and still store fewer bytes than asked; that is reported as a full disk.
    if (written != count) {
        throw CFileException(CFileException::diskFull, ERROR_DISK_FULL);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    // The 64-bit offset travels in two halves: -16 becomes high -1 and low 0xFFFFFFF0.
    LONG high = static_cast<LONG>(static_cast<ULONGLONG>(offset) >> 32);
    DWORD low = ::SetFilePointer(m_hFile, static_cast<LONG>(offset & 0xFFFFFFFF), &high, from);
    // 0xFFFFFFFF is also a valid low half of a position beyond 4 GB, so only the last error tells
    // a failure from a result.
    if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != ERROR_SUCCESS) {
        ThrowLastError();
    }
    return (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const {
    LONG high = 0;
    DWORD low = ::SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != ERROR_SUCCESS) {
        ThrowLastError();
    }
    return (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
}

ULONGLONG CFile::GetLength() const {
    DWORD high = 0;
    DWORD low = ::GetFileSize(m_hFile, &high);
    if (low == INVALID_FILE_SIZE && ::GetLastError() != ERROR_SUCCESS) {
        ThrowLastError();
    }
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

void CFile::Flush() {
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile)) {
        ThrowLastError();
    }
}

void CFile::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE) {
        return;
    }
    HANDLE file = m_hFile;
    // The member is cleared before the handle is closed, so if this throws, the destructor does
    // not close the same handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(file)) {
        ThrowLastError();
    }
}

void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

CArchive::CArchive(CFile* file, UINT mode, int bufferSize) : m_file(file), m_mode(mode) {
    // At least 64 bytes, also for a zero or negative bufferSize; Write relies on the buffer having
    // room after a flush.
    size_t size = static_cast<size_t>(std::max(bufferSize, 64));
    if (IsLoading()) {
        m_fileLength = m_file->GetLength();
        m_bufferAt = m_file->GetPosition();
        ULONGLONG left = m_fileLength > m_bufferAt ? m_fileLength - m_bufferAt : 0;
        // A loading buffer need not exceed what is left of the file: with 4096 asked and 100 bytes
        // left it gets 100, with 10 left it gets 64.
        size = static_cast<size_t>(std::min<ULONGLONG>(size, std::max<ULONGLONG>(left, 64)));
    }
    m_buffer.resize(size);
}

CArchive::~CArchive() {
    // A store archive left open writes what it holds; errors are for Close.
    if (m_file && IsStoring() && m_cursor > 0) {
        try {
            Flush();
        } catch (const CException&) {
        }
    }
}

// Call this only when the buffer is used up (m_cursor equals m_filled): unread bytes would be
// overwritten, and m_bufferAt moves past all of the old contents.
void CArchive::FillBuffer() {
    m_bufferAt += m_filled;
    m_cursor = 0;
    m_filled = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* buffer, UINT count) {
    if (!IsLoading()) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_cursor == m_filled) {
            FillBuffer();
            // An empty refill means the end of the file; the caller gets the bytes copied so far.
            if (m_filled == 0) {
                break;
            }
        }
        size_t take = std::min<size_t>(count - done, m_filled - m_cursor);
        std::memcpy(out + done, m_buffer.data() + m_cursor, take);
        m_cursor += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

// Turns a short Read into an exception; the bytes that did arrive are already in the caller's
// buffer.
void CArchive::ReadAcrossBuffers(void* buffer, UINT count) {
    if (Read(buffer, count) != count) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

// Makes at least count unread bytes lie together at the front of the buffer. With 100 filled and
// the cursor at 90, Gather(20) moves 10 bytes down, adds 90 to m_bufferAt and reads until 20 or
// more are there. The logical position does not change, and count may not exceed the buffer's
// size.
void CArchive::Gather(UINT count) {
    if (!IsLoading()) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    if (count > m_buffer.size()) {
        throw CArchiveException(CArchiveException::genericException);
    }
    size_t left = m_filled - m_cursor;
    std::memmove(m_buffer.data(), m_buffer.data() + m_cursor, left);
    m_bufferAt += m_cursor;
    m_cursor = 0;
    m_filled = left;
    // One read may bring fewer bytes than asked, so only a read of 0 counts as the end.
    while (m_filled < count) {
        UINT read = m_file->Read(m_buffer.data() + m_filled, static_cast<UINT>(m_buffer.size() - m_filled));
        if (read == 0) {
            throw CArchiveException(CArchiveException::endOfFile);
        }
        m_filled += read;
    }
}

void CArchive::Write(const void* buffer, UINT count) {
    if (!IsStoring()) {
        throw CArchiveException(CArchiveException::readOnly);
    }
    const BYTE* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // A full buffer is written out only when more bytes follow, so the last ones wait for
        // Flush, Close or the destructor.
        if (m_cursor == m_buffer.size()) {
            Flush();
        }
        size_t take = std::min<size_t>(count, m_buffer.size() - m_cursor);
        std::memcpy(m_buffer.data() + m_cursor, in, take);
        m_cursor += take;
        in += take;
        count -= static_cast<UINT>(take);
    }
}

void CArchive::Flush() {
    if (IsStoring()) {
        if (m_cursor > 0) {
            size_t pending = m_cursor;
            // Cleared before the write, so if it throws, the destructor does not try the same
            // bytes again.
            m_cursor = 0;
            m_file->Write(m_buffer.data(), static_cast<UINT>(pending));
        }
    } else if (m_filled > m_cursor) {
        // The file has been read ahead of the archive, so it is moved back to the first unread
        // byte: with 100 filled and 40 used, by 60.
        m_file->Seek(-static_cast<LONGLONG>(m_filled - m_cursor), CFile::current);
        m_bufferAt += m_cursor;
        m_cursor = m_filled = 0;
    }
}

// The CFile itself stays open. If Flush throws, m_file stays set, but a storing archive no longer
// has bytes pending.
void CArchive::Close() {
    Flush();
    m_file = nullptr;
}

// Drops stored bytes that were not yet written, and with m_file null the destructor writes nothing
// either.
void CArchive::Abort() {
    m_cursor = m_filled = 0;
    m_file = nullptr;
}

ULONGLONG CArchive::StoredPosition() const { return m_file->GetPosition() + m_cursor; }

void CArchive::Skip(ULONGLONG count) {
    if (count > BytesLeft()) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
    size_t buffered = m_filled - m_cursor;
    if (count <= buffered) {
        m_cursor += static_cast<size_t>(count);
        return;
    }
    // The seek is absolute because the file already stands past the buffered bytes. With m_filled
    // at 0, the next FillBuffer starts exactly at the target.
    ULONGLONG target = GetPosition() + count;
    m_file->Seek(static_cast<LONGLONG>(target), CFile::begin);
    m_bufferAt = target;
    m_cursor = m_filled = 0;
}

CArchive& CArchive::operator<<(int value) { return *this << static_cast<DWORD>(value); }

// Bytes go out lowest first whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
CArchive& CArchive::operator<<(DWORD value) {
    BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                     static_cast<BYTE>(value >> 24)};
    Write(bytes, 4);
    return *this;
}

CArchive& CArchive::operator<<(WORD value) {
    BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    Write(bytes, 2);
    return *this;
}

CArchive& CArchive::operator<<(BYTE value) {
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    uint64_t bits;
    // Copies the bit pattern unchanged; its low half is stored first.
    std::memcpy(&bits, &value, sizeof bits);
    *this << static_cast<DWORD>(bits & 0xFFFFFFFF);
    return *this << static_cast<DWORD>(bits >> 32);
}

// The length takes the shortest of three forms, with 0xFF and 0xFFFF marking a longer one to
// follow. Length 300 is stored as FF 2C 01, and 65534 as FF FF FF FE FF 00 00. No terminator is
// written.
CArchive& CArchive::operator<<(const CString& value) {
    DWORD length = static_cast<DWORD>(value.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Write(value.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& value) {
    BYTE shortLength;
    *this >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength;
        *this >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF) {
            *this >> length;
        }
    }
    // The length comes from the file: never allocate more than it holds,
    // nor more than a CString's int length can say.
    if (length > BytesLeft()) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
    if (length > static_cast<DWORD>(INT_MAX)) {
        throw CArchiveException(CArchiveException::genericException);
    }
    // A string the buffer holds is made from it at once.
    if (IsLoading() && m_filled - m_cursor >= length) {
        value = CString(reinterpret_cast<LPCSTR>(m_buffer.data() + m_cursor), static_cast<int>(length));
        m_cursor += length;
        return *this;
    }
    // Read into a temporary, so the caller's string stays as it was if the read throws.
    CString text;
    LPSTR buffer = text.GetBuffer(static_cast<int>(length));
    ReadExactly(buffer, length);
    // The explicit length keeps zero bytes inside the text from cutting it short.
    text.ReleaseBuffer(static_cast<int>(length));
    value = std::move(text);
    return *this;
}

// Opening discards the earlier contents, ignores its arguments and succeeds.
BOOL CMemFile::Open(LPCSTR /*path*/, UINT /*flags*/, CFileException* /*error*/) {
    m_bytes.clear();
    m_position = 0;
    return TRUE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    // Seek may leave the position past the end; testing that first keeps the subtraction from
    // wrapping, and the read gives 0 bytes.
    size_t take = m_position < m_bytes.size() ? std::min<size_t>(count, m_bytes.size() - m_position) : 0;
    std::memcpy(buffer, m_bytes.data() + m_position, take);
    m_position += take;
    return static_cast<UINT>(take);
}

void CMemFile::Write(const void* buffer, UINT count) {
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    // Appending copies the bytes once, without zeroing the room first.
    if (m_position == m_bytes.size()) {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
        m_position += count;
        return;
    }
    if (m_position + count > m_bytes.size()) {
        // Grows only as far as needed: at position 8 of 10 bytes, writing 5 makes 13. A gap left
        // by seeking past the end is filled with zeros.
        m_bytes.resize(m_position + count);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position)
                                                        : static_cast<LONGLONG>(m_bytes.size());
    LONGLONG target = base + offset;
    if (target < 0) {
        throw CFileException(CFileException::badPath, ERROR_INVALID_PARAMETER);
    }
    // Moving past the end does not grow the contents; only a later Write does.
    m_position = static_cast<size_t>(target);
    return m_position;
}
