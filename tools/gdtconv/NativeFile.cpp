/*
 * Implements CFile on a POSIX descriptor, where -1 means closed. Both open calls first drop a file
 * still held and report failure as false with errno set, while reading, writing and seeking turn
 * errno into a CFileException. Close reports a failed close but Abort and the destructor ignore
 * it, so a writer that must know calls Close itself.
 */
#include "NativeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Has to run right after the failing call, before anything else changes errno. An exceeded quota
// or file size limit counts as a full disk.
[[noreturn]] void ThrowErrno() {
    int error = errno;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        throw CFileException(CFileException::diskFull, ERROR_DISK_FULL);
    if (error == EACCES || error == EPERM) throw CFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED);
    throw CFileException(CFileException::genericException, ERROR_WRITE_FAULT);
}

}  // namespace

NativeFile::~NativeFile() { Abort(); }

bool NativeFile::OpenForReading(const std::string& path) {
    Abort();
    // Non-blocking, so that a named pipe does not wait for a writer.
    m_descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_descriptor < 0) return false;
    int flags = ::fcntl(m_descriptor, F_GETFL);
    // Only the opening must not wait; later reads block as usual.
    if (flags >= 0) ::fcntl(m_descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

bool NativeFile::CreateForWriting(const std::string& path) {
    Abort();
    // O_EXCL makes the call fail when the name exists, even as a symbolic link, so nothing is
    // overwritten.
    m_descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return m_descriptor >= 0;
}

bool NativeFile::IsRegularFile() const {
    struct stat info {};
    return m_descriptor >= 0 && ::fstat(m_descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

BOOL NativeFile::Open(LPCSTR path, UINT flags, CFileException* error) {
    bool opened = (flags & 3) == modeRead ? OpenForReading(path) : CreateForWriting(path);
    if (!opened && error)
        *error = CFileException(errno == ENOENT ? CFileException::fileNotFound : CFileException::genericException,
                                errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return opened ? TRUE : FALSE;
}

UINT NativeFile::Read(void* buffer, UINT count) {
    ssize_t got;
    // A signal that arrives before any data ends the call with EINTR, and it is simply repeated. A
    // result of 0 is the end of the file.
    do got = ::read(m_descriptor, buffer, count);
    while (got < 0 && errno == EINTR);
    if (got < 0) ThrowErrno();
    return static_cast<UINT>(got);
}

void NativeFile::Write(const void* buffer, UINT count) {
    const char* bytes = static_cast<const char*>(buffer);
    size_t left = count;
    while (left > 0) {
        ssize_t put = ::write(m_descriptor, bytes, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for ThrowErrno to report as a
            // full disk.
            if (put == 0) errno = ENOSPC;
            ThrowErrno();
        }
        // The system may take only part of the bytes; the loop goes on with the rest.
        bytes += put;
        left -= static_cast<size_t>(put);
    }
}

ULONGLONG NativeFile::Seek(LONGLONG offset, UINT from) {
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(m_descriptor, static_cast<off_t>(offset), whence);
    if (at < 0) ThrowErrno();
    return static_cast<ULONGLONG>(at);
}

ULONGLONG NativeFile::GetPosition() const {
    off_t at = ::lseek(m_descriptor, 0, SEEK_CUR);
    if (at < 0) ThrowErrno();
    return static_cast<ULONGLONG>(at);
}

ULONGLONG NativeFile::GetLength() const {
    struct stat info {};
    if (::fstat(m_descriptor, &info) != 0) ThrowErrno();
    return static_cast<ULONGLONG>(info.st_size);
}

void NativeFile::Flush() {
    if (m_descriptor >= 0 && ::fsync(m_descriptor) != 0) ThrowErrno();
}

void NativeFile::Close() {
    if (m_descriptor < 0) return;
    int descriptor = m_descriptor;
    // Forgotten before the close, so that after a failure the destructor does not close a number
    // that may by then belong to another file.
    m_descriptor = -1;
    if (::close(descriptor) != 0) ThrowErrno();
}

void NativeFile::Abort() {
    if (m_descriptor < 0) return;
    ::close(m_descriptor);
    m_descriptor = -1;
}
