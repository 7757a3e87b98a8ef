// A CFile on a file of the system's own naming: the path's bytes go to the
// system as they are. The platform's CFile reads its paths in code page 932
// (as Windows reads an "A" call's), which turns a name in any other bytes
// into one that is not there; gdtconv's paths come from its command line.
#pragma once

#include <afxwin.h>

#include <string>

class NativeFile : public CFile {
public:
    NativeFile() = default;
    ~NativeFile() override;

    // Opens an existing file for reading. false with errno set when the
    // system will not open it.
    bool OpenForReading(const std::string& path);
    // Makes a new file (none may be there) for writing.
    bool CreateForWriting(const std::string& path);
    // True for a regular file (not a folder, pipe or device).
    bool IsRegularFile() const;

    BOOL Open(LPCSTR path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    // Puts what was written on the disk (fsync).
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    int m_descriptor = -1;
};
