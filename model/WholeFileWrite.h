// Writing a file whole: the bytes go to a new file beside it, which takes
// the old file's place only once it is complete.
#pragma once

#include <afxwin.h>

#include <vector>

// A file written whole in pieces: Begin makes the new file beside path,
// Write appends to it, Finish puts it in the place of path. A writer that
// is not finished (or whose Finish fails) leaves nothing beside path.
// Where path is a link, the file it leads to is the one written (the new
// file beside it, then in its place) and the link stays.
class CWholeFileWriter {
public:
    CWholeFileWriter() = default;
    ~CWholeFileWriter();
    CWholeFileWriter(const CWholeFileWriter&) = delete;
    CWholeFileWriter& operator=(const CWholeFileWriter&) = delete;

    // False when no new file can be made beside path, or the file there is
    // read-only for this user.
    bool Begin(LPCSTR path);
    // False when the bytes could not all be written; every later Write and
    // the Finish then fail.
    bool Write(const BYTE* bytes, size_t count);
    // True: the file at path holds what was written, with the permissions
    // the old file had, and what killed writes of path left beside it is
    // gone. False: the file at path is untouched.
    bool Finish();

private:
    void Discard();

    CString m_path;
    CString m_temporary;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    bool m_failed = false;
};

// 1 = the file at path holds bytes, with the permissions the old file had.
// 0 = failed: the file at path is untouched and nothing is left beside it.
int WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bytes);
