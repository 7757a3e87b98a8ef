// The Win32 attributes of a file on the POSIX file system.
#pragma once

#include <windows.h>

#include <sys/stat.h>

namespace vp::impl {

// From lstat or stat: a link (lstat only) is a reparse point, a pipe,
// socket or device a device; a file its permissions do not let this
// process's user write is read-only.
DWORD FileAttributesOf(const struct stat& info);

}  // namespace vp::impl
