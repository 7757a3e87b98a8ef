/*
 * Puts a watching layer between GDAL's drivers and the disk. CheckedPath registers a virtual file
 * system once and returns the path under its prefix; GDAL then sends calls on that path to
 * CheckedFileSystem, which strips the prefix and passes them to the ordinary handler. Handles
 * opened for writing are wrapped in CheckedHandle, which notes failures in one text shared by the
 * whole process. TakeWriteFailure should be asked after the driver has closed its files, since
 * closing can fail too.
 */
#include "CheckedFiles.h"

#include <cpl_vsi_virtual.h>

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

const char* const CHECKED_PREFIX = "/vsigdtconvchecked/";

std::mutex g_failureLock;
std::string g_failure;

void NoteFailure(int error) {
    std::lock_guard<std::mutex> lock(g_failureLock);
    // Only the first failure is kept, as later ones are often its consequences. An error of 0
    // means the call failed without setting errno, so a general text stands in.
    if (g_failure.empty()) g_failure = error ? std::strerror(error) : "the system did not take every byte written";
}

std::string Unchecked(const char* path) {
    size_t prefix = std::strlen(CHECKED_PREFIX);
    // The prefix ends in a slash that belongs to the absolute path behind it.
    return std::strncmp(path, CHECKED_PREFIX, prefix) == 0 ? std::string(path + prefix - 1) : std::string(path);
}

VSIFilesystemHandler* Native() { return VSIFileManager::GetHandler(""); }

// Owns inner from construction until Close deletes it; apart from Close, the methods need it still
// open.
class CheckedHandle : public VSIVirtualHandle {
public:
    explicit CheckedHandle(VSIVirtualHandle* inner) : m_inner(inner) {}
    ~CheckedHandle() override {
        // A handle destroyed without Close is closed here, so that a failure at that point is
        // noted as well.
        if (m_inner) Close();
    }

    int Seek(vsi_l_offset offset, int whence) override { return m_inner->Seek(offset, whence); }
    vsi_l_offset Tell() override { return m_inner->Tell(); }
    size_t Read(void* buffer, size_t size, size_t count) override { return m_inner->Read(buffer, size, count); }
    int Eof() override { return m_inner->Eof(); }
    size_t Write(const void* buffer, size_t size, size_t count) override {
        // Cleared first, so that an errno left by some earlier call is not reported as the reason.
        errno = 0;
        size_t written = m_inner->Write(buffer, size, count);
        if (written != count) NoteFailure(errno);
        return written;
    }
    int Flush() override {
        errno = 0;
        int result = m_inner->Flush();
        if (result != 0) NoteFailure(errno);
        return result;
    }
    int Truncate(vsi_l_offset size) override {
        errno = 0;
        int result = m_inner->Truncate(size);
        if (result != 0) NoteFailure(errno);
        return result;
    }
    int Close() override {
        // A second Close does nothing and answers 0.
        if (!m_inner) return 0;
        errno = 0;
        int result = m_inner->Close();
        if (result != 0) NoteFailure(errno);
        delete m_inner;
        m_inner = nullptr;
        return result;
    }

private:
    VSIVirtualHandle* m_inner;
};

class CheckedFileSystem : public VSIFilesystemHandler {
public:
    VSIVirtualHandle* Open(const char* path, const char* access, bool setError, CSLConstList options) override {
        std::string file = Unchecked(path);
        VSIVirtualHandle* inner = Native()->Open(file.c_str(), access, setError, options);
        if (!inner) return nullptr;
        // Files opened for reading only need no watching.
        if (!std::strpbrk(access, "wa+")) return inner;
        return new CheckedHandle(inner);
    }
    int Stat(const char* path, VSIStatBufL* info, int flags) override {
        return Native()->Stat(Unchecked(path).c_str(), info, flags);
    }
    int Unlink(const char* path) override { return Native()->Unlink(Unchecked(path).c_str()); }
    int Mkdir(const char* path, long mode) override { return Native()->Mkdir(Unchecked(path).c_str(), mode); }
    int Rmdir(const char* path) override { return Native()->Rmdir(Unchecked(path).c_str()); }
    char** ReadDirEx(const char* path, int maxFiles) override {
        return Native()->ReadDirEx(Unchecked(path).c_str(), maxFiles);
    }
    int Rename(const char* from, const char* to) override {
        return Native()->Rename(Unchecked(from).c_str(), Unchecked(to).c_str());
    }
    int IsCaseSensitive(const char* path) override { return Native()->IsCaseSensitive(Unchecked(path).c_str()); }
};

void Install() {
    static std::once_flag installed;
    std::call_once(installed, [] { VSIFileManager::InstallHandler(CHECKED_PREFIX, new CheckedFileSystem); });
}

}  // namespace

std::string CheckedPath(const std::string& path) {
    Install();
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).string();
    // The prefix already ends in the slash that substr(1) takes off. If no absolute path can be
    // formed, the path is used as given.
    return std::string(CHECKED_PREFIX) + (absolute.empty() ? path : absolute.substr(1));
}

std::string TakeWriteFailure() {
    std::lock_guard<std::mutex> lock(g_failureLock);
    std::string failure;
    // The swap hands over the text and empties the shared one under the same lock, so no failure
    // noted in between is lost.
    failure.swap(g_failure);
    return failure;
}
