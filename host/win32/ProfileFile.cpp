// The profile's file through the Win32 file calls: paths are code page 932,
// as the plug-in hands them to the host.
#include "ProfileFile.h"

#include <windows.h>

#include "SystemError.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {


// Every folder on the way to path's own, as the POSIX form makes them.
void CreateFolders(const std::string& path) {
    // For "C:\a\b\x.ini" this makes "C:\a" and then "C:\a\b"; "C:" is skipped, and the last part
    // is left alone because it is the file. Results are ignored, since a folder that exists also
    // makes the call fail; a real failure shows when the file is created.
    for (size_t at = path.find_first_of("\\/", 1); at != std::string::npos; at = path.find_first_of("\\/", at + 1)) {
        std::string folder = path.substr(0, at);
        if (!folder.empty() && folder.back() != ':') CreateDirectoryA(folder.c_str(), nullptr);
    }
}

// A file of a name nobody uses beside path ("<profile>.NNNNNNNN"), made
// new (CREATE_NEW), so that nothing already there is opened in its place.
HANDLE CreateFileBeside(const std::string& path, std::string* created) {
    static std::mt19937 s_names{std::random_device{}()};
    for (int attempt = 0; attempt < PROFILE_TEMPORARY_ATTEMPTS; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08X", static_cast<unsigned>(s_names()));
        *created = path + suffix;
        HANDLE file = CreateFileA(created->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        // Only a name already taken is worth another attempt. Other errors, such as a denied
        // folder, would come back for each name, so they end the loop at once.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

// A file that does not exist is no error: the result is true with *missing set and *text
// untouched. False means *error is filled, and *text may then hold part of the file.
bool ReadProfileFile(const std::string& path, std::string* text, bool* missing, std::string* error) {
    *missing = false;
    // Opening a directory with CreateFileA would fail with a misleading "access denied", so it is
    // recognised first.
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = "is a directory";
        return false;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            *missing = true;
            return true;
        }
        *error = SystemErrorText(code);
        return false;
    }
    bool ok = true;
    // Device names and pipes can be opened like files; they are refused before anything is read
    // from them.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        *error = "is not a regular file";
        ok = false;
    }
    LARGE_INTEGER size{};
    // Refuses a large file before reading it. The loop checks again because the file may grow
    // meanwhile or its size may not be available.
    if (ok && GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) > PROFILE_MAX_BYTES) {
        *error = "file too large for a profile";
        ok = false;
    }
    text->clear();
    char buffer[65536];
    while (ok) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            *error = SystemErrorText(GetLastError());
            ok = false;
            break;
        }
        // A successful read of zero bytes is the end of the file.
        if (got == 0) break;
        text->append(buffer, got);
        if (text->size() > PROFILE_MAX_BYTES) {
            *error = "file too large for a profile";
            ok = false;
        }
    }
    CloseHandle(file);
    return ok;
}

// Writes the whole text to a new file beside path and then renames it over path, so a failure
// while writing leaves the old profile as it was.
bool ReplaceProfileFile(const std::string& path, const std::string& text) {
    CreateFolders(path);
    std::string temp;
    HANDLE file = CreateFileBeside(path, &temp);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        DWORD wrote = 0;
        // At most 1 MiB goes out per call, which keeps the size within a DWORD: 2.5 MiB takes
        // three writes if each is complete. A write of no bytes counts as failure, or the loop
        // would not end.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
        ok = WriteFile(file, text.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    ok = FlushFileBuffers(file) && ok;
    // The handle is closed even after a failed write, and before the rename or deletion, which its
    // share mode of 0 would otherwise block.
    ok = CloseHandle(file) && ok;
    // Write-through: the rename is on the disk when the call returns.
    if (!ok || !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.c_str());
        return false;
    }
    return true;
}
