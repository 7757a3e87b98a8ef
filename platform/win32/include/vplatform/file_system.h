// Settings of the simulated file system, for tests of what happens when a
// disk fills up.
#pragma once

namespace vp {

// From now on at most `bytes` more bytes can be written through WriteFile
// before it fails with ERROR_DISK_FULL, as on a disk with that much space
// left; -1 (the default) for no limit.
void SetFileSystemSpace(long long bytes);

}  // namespace vp
