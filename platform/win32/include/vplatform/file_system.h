// Settings of the simulated file system, for tests of what happens when a
// disk fills up or a file call fails.
#pragma once

namespace vp {

// From now on at most `bytes` more bytes can be written through WriteFile
// before it fails with ERROR_DISK_FULL, as on a disk with that much space
// left; -1 (the default) for no limit.
void SetFileSystemSpace(long long bytes);

// The k-th file call from now (k >= 1) fails as the system fails it: the
// call does nothing and answers FALSE or INVALID_HANDLE_VALUE with its
// error in GetLastError (CreateFileA, MoveFileExA and DeleteFileA
// ERROR_ACCESS_DENIED, ReadFile ERROR_READ_FAULT, WriteFile and
// FlushFileBuffers ERROR_WRITE_FAULT, ReplaceFileA
// ERROR_UNABLE_TO_MOVE_REPLACEMENT). The calls counted are those that open,
// read, write, flush, rename or delete a file. k = 0 plans no failure.
void FailFileCallAfter(long long k);
// Whether the failure planned by the last FailFileCallAfter has happened.
bool PlannedFileCallFailed();

}  // namespace vp
