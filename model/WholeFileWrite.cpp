#include "model/WholeFileWrite.h"

#include <algorithm>

namespace {

// A short name, so that a file whose name fills the file system's limit
// still has a temporary name beside it.
const char kTemporaryFormat[] = "%s~gdt%04X.tmp";
const UINT kTemporaryNames = 0x10000;

// The path up to and with its last separator ("" for a bare name); a
// separator byte that is the second byte of a character does not count.
CString FolderOf(LPCSTR path) {
    int folderLength = 0;
    for (int i = 0; path[i]; ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(path[i])) && path[i + 1]) {
            ++i;
        } else if (path[i] == '\\' || path[i] == '/') {
            folderLength = i + 1;
        }
    }
    return CString(path).Left(folderLength);
}

// Creates a file of a name nobody else uses in the folder of path. It is
// made new, so that nothing already there (a file, a planted link) is
// opened in its place.
HANDLE CreateFileBeside(LPCSTR path, CString* created) {
    CString folder = FolderOf(path);
    for (UINT number = 0; number < kTemporaryNames; ++number) {
        created->Format(kTemporaryFormat, folder.GetString(), number);
        HANDLE file = ::CreateFileA(*created, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const BYTE* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 0x40000000));
        DWORD written = 0;
        if (!::WriteFile(file, bytes + done, chunk, &written, nullptr) || written != chunk) {
            return false;
        }
        done += chunk;
    }
    return true;
}

// Puts the finished file in the place of path: over the old file, whose
// permissions it takes, or as a new file when there was none.
bool PutInPlace(LPCSTR path, LPCSTR finished) {
    if (::ReplaceFileA(path, finished, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    return ::GetLastError() == ERROR_FILE_NOT_FOUND && ::MoveFileExA(finished, path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WriteWholeFile(LPCSTR path, const BYTE* bytes, size_t count) {
    CString temporary;
    HANDLE file = CreateFileBeside(path, &temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    bool written = WriteAll(file, bytes, count) && ::FlushFileBuffers(file);
    // A close can still report that the bytes did not reach the disk.
    written = ::CloseHandle(file) && written;
    if (!written || !PutInPlace(path, temporary)) {
        ::DeleteFileA(temporary);
        return 0;
    }
    return 1;
}
