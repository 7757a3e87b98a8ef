// Files on the POSIX file system behind the Win32 file calls.
#include <windows.h>

#include "common/Cp932.h"
#include "common/FolderSync.h"
#include "system/file_attributes.h"

#include <vplatform/file_system.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

// Bytes that may still be written before the simulated disk is full; -1 = no limit.
long long g_spaceLeft = -1;

// Counted file calls until the one planned to fail; 0 = none planned.
long long g_callsToFailure = 0;
bool g_plannedFailureHappened = false;

DWORD ErrorFromErrno(int error, DWORD fallback) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EFBIG: return ERROR_FILE_TOO_LARGE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF: return ERROR_INVALID_HANDLE;
        default: return fallback;
    }
}

BOOL Fail(DWORD error) {
    t_lastError = error;
    return FALSE;
}

// True for the one call planned to fail, which then fails with error.
bool PlannedFailure(DWORD error) {
    if (g_callsToFailure <= 0 || --g_callsToFailure > 0) {
        return false;
    }
    g_plannedFailureHappened = true;
    t_lastError = error;
    return true;
}

// A file handle is the descriptor plus one, so that 0 and -1 stay invalid.
int DescriptorOf(HANDLE file) {
    intptr_t value = reinterpret_cast<intptr_t>(file);
    if (file == INVALID_HANDLE_VALUE || value <= 0 || value > 0x7FFFFFFF) {
        return -1;
    }
    return static_cast<int>(value - 1);
}

// Paths are code page 932, as Windows reads the paths of its "A" calls in
// the ANSI code page; the file system's names are UTF-8.
bool PathToNative(LPCSTR path, std::string* native) { return path && Cp932ToUtf8Exact(path, native); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1); }

// Windows does not open directories as files: such a descriptor (or one
// the system cannot describe) is closed, with the error CreateFileA gives.
bool ClosedAsADirectory(int fd) {
    struct stat info;
    if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode)) {
        return false;
    }
    ::close(fd);
    Fail(ERROR_ACCESS_DENIED);
    return true;
}

// A handle without access, as Windows gives for a desired access of 0: it
// reads what the system knows of the file (its type, its final path) and
// opens nothing, so that a pipe, a device or a file nobody may read is
// reached all the same.
HANDLE OpenForQuery(const std::string& native, DWORD disposition) {
    if (disposition != OPEN_EXISTING) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(native.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
        return INVALID_HANDLE_VALUE;
    }
    if (ClosedAsADirectory(fd)) {
        return INVALID_HANDLE_VALUE;
    }
    t_lastError = ERROR_SUCCESS;
    return HandleOf(fd);
}

// What MOVEFILE_WRITE_THROUGH and REPLACEFILE_WRITE_THROUGH ask for once the
// name has moved. The move has happened whether or not the folder could be
// flushed, so the call still answers that it did.
void WriteThrough(const std::string& movedTo, DWORD flags, DWORD writeThroughFlag) {
    if (flags & writeThroughFlag) {
        SyncFolderOf(movedTo);
    }
}

}  // namespace

void vp::SetFileSystemSpace(long long bytes) { g_spaceLeft = bytes; }

void vp::FailFileCallAfter(long long k) {
    g_callsToFailure = k > 0 ? k : 0;
    g_plannedFailureHappened = false;
}

bool vp::PlannedFileCallFailed() { return g_plannedFailureHappened; }

DWORD WINAPI GetLastError() { return t_lastError; }

void WINAPI SetLastError(DWORD error) { t_lastError = error; }

HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD /*shareMode*/, LPVOID /*security*/, DWORD disposition,
                          DWORD /*flags*/, HANDLE /*templateFile*/) {
    if (PlannedFailure(ERROR_ACCESS_DENIED)) {
        return INVALID_HANDLE_VALUE;
    }
    std::string native;
    if (!PathToNative(path, &native) || native.empty()) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    int mode = 0;
    bool reading = access & GENERIC_READ;
    bool writing = access & GENERIC_WRITE;
    if (!reading && !writing) {
        return OpenForQuery(native, disposition);
    }
    if (reading && writing) {
        mode = O_RDWR;
    } else if (writing) {
        mode = O_WRONLY;
    } else {
        mode = O_RDONLY;
    }
    switch (disposition) {
        // A new file is never reached through a link planted at its name.
        case CREATE_NEW: mode |= O_CREAT | O_EXCL | O_NOFOLLOW; break;
        case CREATE_ALWAYS: mode |= O_CREAT | O_TRUNC; break;
        case OPEN_EXISTING: break;
        case OPEN_ALWAYS: mode |= O_CREAT; break;
        default: Fail(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    // Opening a named pipe waits for its other end unless it is opened
    // non-blocking; the handle blocks again once it is open, as Windows'
    // synchronous handles do.
    int fd = ::open(native.c_str(), mode | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
        return INVALID_HANDLE_VALUE;
    }
    if (ClosedAsADirectory(fd)) {
        return INVALID_HANDLE_VALUE;
    }
    int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
        return INVALID_HANDLE_VALUE;
    }
    t_lastError = ERROR_SUCCESS;
    return HandleOf(fd);
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID /*overlapped*/) {
    int fd = DescriptorOf(file);
    if (read) {
        *read = 0;
    }
    if (PlannedFailure(ERROR_READ_FAULT)) {
        return FALSE;
    }
    if (fd < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    DWORD total = 0;
    while (total < toRead) {
        ssize_t n = ::read(fd, static_cast<char*>(buffer) + total, toRead - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(ErrorFromErrno(errno, ERROR_READ_FAULT));
        }
        if (n == 0) {
            break;  // end of file: success with fewer bytes
        }
        total += static_cast<DWORD>(n);
    }
    if (read) {
        *read = total;
    }
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID /*overlapped*/) {
    int fd = DescriptorOf(file);
    if (written) {
        *written = 0;
    }
    if (PlannedFailure(ERROR_WRITE_FAULT)) {
        return FALSE;
    }
    if (fd < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    DWORD total = 0;
    if (g_spaceLeft >= 0 && static_cast<long long>(toWrite) > g_spaceLeft) {
        // A full disk takes what fits and refuses the rest.
        toWrite = static_cast<DWORD>(g_spaceLeft);
        BOOL wrote = WriteFile(file, buffer, toWrite, written, nullptr);
        (void)wrote;
        return Fail(ERROR_DISK_FULL);
    }
    while (total < toWrite) {
        ssize_t n = ::write(fd, static_cast<const char*>(buffer) + total, toWrite - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (written) {
                *written = total;
            }
            return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
        }
        total += static_cast<DWORD>(n);
    }
    if (written) {
        *written = total;
    }
    if (g_spaceLeft >= 0) {
        g_spaceLeft -= total;
    }
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    int fd = DescriptorOf(file);
    if (fd < 0) {
        Fail(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    off_t offset = distance;
    if (distanceHigh) {
        offset = static_cast<off_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                    static_cast<uint32_t>(distance));
    }
    int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(fd, offset, whence);
    if (at < 0) {
        Fail(ErrorFromErrno(errno, ERROR_INVALID_PARAMETER));
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) {
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(at) >> 32);
    }
    t_lastError = ERROR_SUCCESS;
    return static_cast<DWORD>(at);
}

DWORD WINAPI GetFileSize(HANDLE file, DWORD* sizeHigh) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        Fail(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    if (sizeHigh) {
        *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(info.st_size) >> 32);
    }
    return static_cast<DWORD>(info.st_size);
}

BOOL WINAPI FlushFileBuffers(HANDLE file) {
    if (PlannedFailure(ERROR_WRITE_FAULT)) {
        return FALSE;
    }
    int fd = DescriptorOf(file);
    if (fd < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    int fd = DescriptorOf(handle);
    if (fd < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // A close can report a delayed write error (a full disk on NFS, say).
    if (::close(fd) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR path) {
    if (PlannedFailure(ERROR_ACCESS_DENIED)) {
        return FALSE;
    }
    std::string native;
    if (!PathToNative(path, &native)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (::unlink(native.c_str()) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    if (PlannedFailure(ERROR_ACCESS_DENIED)) {
        return FALSE;
    }
    std::string nativeFrom, nativeTo;
    if (!PathToNative(from, &nativeFrom) || !PathToNative(to, &nativeTo)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::access(nativeTo.c_str(), F_OK) == 0) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (std::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    WriteThrough(nativeTo, flags, MOVEFILE_WRITE_THROUGH);
    return TRUE;
}

BOOL WINAPI ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                         LPVOID reserved) {
    if (PlannedFailure(ERROR_UNABLE_TO_MOVE_REPLACEMENT)) {
        return FALSE;
    }
    std::string nativeReplaced, nativeReplacement, nativeBackup;
    if (!PathToNative(replaced, &nativeReplaced) || !PathToNative(replacement, &nativeReplacement) ||
        (backup && !PathToNative(backup, &nativeBackup)) || exclude || reserved) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    struct stat old;
    if (::stat(nativeReplaced.c_str(), &old) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND));
    }
    if (S_ISDIR(old.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // The permissions go over on the replacement's own descriptor, so that a
    // name swapped in the meantime cannot redirect them.
    int fd = ::open(nativeReplacement.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return Fail(ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::fchmod(fd, old.st_mode & 0777) != 0) {
        int error = errno;
        ::close(fd);
        return Fail(ErrorFromErrno(error, ERROR_ACCESS_DENIED));
    }
    // The owner and group follow where the system allows it, as Windows
    // keeps what it can of the old security information.
    if ((info.st_uid != old.st_uid || info.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Another user's file: the permissions alone go over.
    }
    ::close(fd);
    if (backup && std::rename(nativeReplaced.c_str(), nativeBackup.c_str()) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    }
    if (std::rename(nativeReplacement.c_str(), nativeReplaced.c_str()) != 0) {
        return Fail(backup ? ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 : ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    }
    WriteThrough(nativeReplaced, flags, REPLACEFILE_WRITE_THROUGH);
    return TRUE;
}

DWORD WINAPI GetFileType(HANDLE file) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        Fail(ERROR_INVALID_HANDLE);
        return FILE_TYPE_UNKNOWN;
    }
    t_lastError = ERROR_SUCCESS;
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
        return FILE_TYPE_DISK;
    }
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        return FILE_TYPE_PIPE;
    }
    // Windows reaches a whole disk only through a device name, never
    // through a file's path: block devices count as devices too.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return FILE_TYPE_CHAR;
    }
    return FILE_TYPE_UNKNOWN;
}

DWORD WINAPI GetFileAttributesA(LPCSTR path) {
    std::string native;
    struct stat info;
    if (!PathToNative(path, &native) || ::stat(native.c_str(), &info) != 0) {
        Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return vp::impl::FileAttributesOf(info);
}

DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR buffer, DWORD size, DWORD /*flags*/) {
    int fd = DescriptorOf(file);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        Fail(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A file removed since it was opened has no path any more.
    if (info.st_nlink == 0) {
        Fail(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    std::string native(4096, '\0');
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = ::readlink(link.c_str(), native.data(), native.size());
    std::string path;
    if (length <= 0 || static_cast<size_t>(length) >= native.size()) {
        Fail(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    native.resize(static_cast<size_t>(length));
    if (native.front() != '/' || !Utf8ToCp932(native, &path)) {
        Fail(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    if (!buffer || path.size() >= size) {
        Fail(ERROR_INSUFFICIENT_BUFFER);
        return static_cast<DWORD>(path.size() + 1);
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = '\0';
    t_lastError = ERROR_SUCCESS;
    return static_cast<DWORD>(path.size());
}
