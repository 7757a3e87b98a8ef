#include "Durable.h"

#include "ConvertError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Sync(const std::string& path, bool folder, const std::string& shownPath) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (folder ? O_DIRECTORY : 0));
    if (descriptor < 0) {
        // A link staged as it is has nothing of its own to put on the disk.
        if (errno == ELOOP) return;
        throw ConvertError(shownPath + ": cannot be put on the disk: " + std::strerror(errno));
    }
    int result = ::fsync(descriptor);
    int error = errno;
    ::close(descriptor);
    // Some file systems take no fsync of a folder (EINVAL): nothing to wait for.
    if (result != 0 && !(folder && (error == EINVAL || error == EROFS)))
        throw ConvertError(shownPath + ": cannot be put on the disk: " + std::strerror(error));
}

}  // namespace

void SyncToDisk(const std::string& path, const std::string& shownPath) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(path, error))) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
            SyncToDisk(entry.path().string(), shownPath);
        Sync(path, true, shownPath);
        return;
    }
    Sync(path, false, shownPath);
}

void SyncFolder(const std::string& folder, const std::string& shownPath) { Sync(folder, true, shownPath); }
