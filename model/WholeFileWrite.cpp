#include "model/WholeFileWrite.h"

#include "model/SaveTemporaries.h"

#include <algorithm>

namespace {

// Names tried for the new file before Begin gives up: a name is random, so
// only a file of the same random name stops a try.
const int kTemporaryAttempts = 16;

// The file that path names, its links followed: the save replaces that
// file and keeps the links. A path that names nothing yet is itself the
// file. False when the file is there but cannot be looked at, or is one
// the user may not write: a file that asks not to be written is not
// replaced by a new one either.
bool FileToReplace(LPCSTR path, CString* target) {
    *target = path;
    HANDLE file = ::CreateFileA(path, 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    // The size asked for first counts the terminating null, as the system
    // documents it; Wine's leaves it out. One byte more serves both.
    DWORD size = ::GetFinalPathNameByHandleA(file, nullptr, 0, FILE_NAME_NORMALIZED);
    std::vector<char> final(static_cast<size_t>(size) + 1);
    DWORD length = size ? ::GetFinalPathNameByHandleA(file, final.data(), size + 1, FILE_NAME_NORMALIZED) : 0;
    ::CloseHandle(file);
    if (length == 0 || length > size) {
        return false;
    }
    *target = final.data();
    DWORD attributes = ::GetFileAttributesA(*target);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

// Creates a file of a name nobody else uses in the folder of path. It is
// made new, so that nothing already there (a file, a planted link) is
// opened in its place.
HANDLE CreateFileBeside(LPCSTR path, CString* created) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        *created = TemporaryNameBeside(path);
        HANDLE file = ::CreateFileA(*created, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Puts the finished file in the place of path: over the old file, whose
// permissions it takes, or as a new file when there was none. Either way
// the call returns once the new name is on the disk, so that a power loss
// after the save keeps the new drawing.
bool PutInPlace(LPCSTR path, LPCSTR finished) {
    if (::ReplaceFileA(path, finished, nullptr, REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr)) {
        return true;
    }
    return ::GetLastError() == ERROR_FILE_NOT_FOUND &&
           ::MoveFileExA(finished, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

CWholeFileWriter::~CWholeFileWriter() { Discard(); }

bool CWholeFileWriter::Begin(LPCSTR path) {
    Discard();
    m_failed = false;
    if (!FileToReplace(path, &m_path)) {
        return false;
    }
    m_file = CreateFileBeside(m_path, &m_temporary);
    return m_file != INVALID_HANDLE_VALUE;
}

bool CWholeFileWriter::Write(const BYTE* bytes, size_t count) {
    size_t done = 0;
    while (!m_failed && m_file != INVALID_HANDLE_VALUE && done < count) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 0x40000000));
        DWORD written = 0;
        if (!::WriteFile(m_file, bytes + done, chunk, &written, nullptr) || written != chunk) {
            m_failed = true;
        }
        done += chunk;
    }
    return !m_failed && m_file != INVALID_HANDLE_VALUE;
}

bool CWholeFileWriter::Finish() {
    if (m_file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = !m_failed && ::FlushFileBuffers(m_file);
    // A close can still report that the bytes did not reach the disk.
    written = ::CloseHandle(m_file) && written;
    m_file = INVALID_HANDLE_VALUE;
    if (!written || !PutInPlace(m_path, m_temporary)) {
        ::DeleteFileA(m_temporary);
        return false;
    }
    RemoveLeftoversBeside(m_path);
    return true;
}

void CWholeFileWriter::Discard() {
    if (m_file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        ::DeleteFileA(m_temporary);
    }
}

int WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bytes) {
    CWholeFileWriter writer;
    return writer.Begin(path) && writer.Write(bytes.data(), bytes.size()) && writer.Finish() ? 1 : 0;
}
