#include "system/file_attributes.h"

#include <unistd.h>

#include <vector>

namespace {

bool InGroup(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<size_t>(count));
    count = ::getgroups(count, groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<size_t>(i)] == group) {
            return true;
        }
    }
    return false;
}

// The write bit of the class the system checks this user against. A
// privileged user may write any file, but a file without that bit asks not
// to be, as Windows' read-only attribute does of every user.
bool WriteAllowedByMode(const struct stat& info) {
    if (info.st_uid == ::geteuid()) {
        return info.st_mode & S_IWUSR;
    }
    if (InGroup(info.st_gid)) {
        return info.st_mode & S_IWGRP;
    }
    return info.st_mode & S_IWOTH;
}

}  // namespace

DWORD vp::impl::FileAttributesOf(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) {
        return FILE_ATTRIBUTE_REPARSE_POINT;
    }
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    if (!S_ISREG(info.st_mode)) {
        return FILE_ATTRIBUTE_DEVICE;
    }
    return WriteAllowedByMode(info) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
