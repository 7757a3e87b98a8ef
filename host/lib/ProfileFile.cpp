// The profile's file through POSIX calls.
#include "ProfileFile.h"

#include "common/FolderSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

// Makes a file of a name nobody uses beside path ("<profile>.NNNNNNNN"):
// made new, so that nothing already there (a file left by a write that was
// killed, a link planted under the name) is opened in its place; a name
// that is taken costs one more try, a bounded number of times.
int CreateFileBeside(const std::string& path, std::string* created) {
    static std::mt19937 s_names{std::random_device{}()};
    for (int attempt = 0; attempt < PROFILE_TEMPORARY_ATTEMPTS; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08X", static_cast<unsigned>(s_names()));
        *created = path + suffix;
        int fd = open(created->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

bool ReadProfileFile(const std::string& path, std::string* text, bool* missing, std::string* error) {
    *missing = false;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            *missing = true;
            return true;
        }
        *error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
        close(fd);
        return false;
    }
    if (static_cast<size_t>(info.st_size) > PROFILE_MAX_BYTES) {
        *error = "file too large for a profile";
        close(fd);
        return false;
    }
    text->clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            *error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0) break;
        text->append(buffer, static_cast<size_t>(got));
        if (text->size() > PROFILE_MAX_BYTES) {
            *error = "file too large for a profile";
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

bool ReplaceProfileFile(const std::string& path, const std::string& text) {
    std::error_code ignored;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    std::string temp;
    int fd = CreateFileBeside(path, &temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    ok = (fsync(fd) == 0) && ok;
    ok = (close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The new profile is in place: a folder that cannot be flushed leaves
    // its rename to the system's own time, and reporting a failure now
    // would misreport the file that is there.
    SyncFolderOf(path);
    return true;
}
