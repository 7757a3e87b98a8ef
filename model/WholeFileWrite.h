// Writing a file whole: the bytes go to a new file beside it, which takes
// the old file's place only once it is complete.
#pragma once

#include <afxwin.h>

#include <vector>

// 1 = the file at path holds bytes, with the permissions the old file had.
// 0 = failed: the file at path is untouched and nothing is left beside it.
int WriteWholeFile(LPCSTR path, const BYTE* bytes, size_t count);
inline int WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bytes) {
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
