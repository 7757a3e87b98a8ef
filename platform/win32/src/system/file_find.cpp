// Listing a folder's names that match a pattern, as FindFirstFileA does.
#include <windows.h>

#include "common/Cp932.h"
#include "system/file_attributes.h"
#include "system/handle_table.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One running search. It owns the open folder, whose read position is what carries the search from
// one call to the next, and closes it on destruction, also when FindFirstFileA gives up after
// opening it.
struct FindRecord {
    DIR* folder = nullptr;
    std::string nativeFolder;  // with its closing '/'
    std::string pattern;       // code page 932
    ~FindRecord() {
        if (folder) {
            ::closedir(folder);
        }
    }
};

vp::impl::HandleTable<FindRecord>& Searches() {
    static vp::impl::HandleTable<FindRecord> s_searches;
    return s_searches;
}

// Length of the code page 932 character at text (1 or 2).
size_t CharacterLength(const char* text) {
    // A lead byte right before the terminator counts as one, so that stepping by this length never
    // jumps over the end of the string.
    return ::IsDBCSLeadByte(static_cast<BYTE>(*text)) && text[1] ? 2 : 1;
}

// '*' any run of characters, '?' one character; letters alike in either
// case, as Windows compares names.
bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') {
        return *name == '\0';
    }
    if (*pattern == '*') {
        // Tries the star against nothing first, then against one character more each time: "*.txt"
        // on "a.txt" fails at "a" and succeeds at ".txt". Moving by whole characters keeps a trail
        // byte from being taken for a character of its own.
        for (const char* rest = name;; rest += CharacterLength(rest)) {
            if (Matches(pattern + 1, rest)) {
                return true;
            }
            if (*rest == '\0') {
                return false;
            }
        }
    }
    if (*name == '\0') {
        return false;
    }
    size_t length = CharacterLength(name);
    if (*pattern == '?') {
        return Matches(pattern + 1, name + length);
    }
    size_t patternLength = CharacterLength(pattern);
    if (length != patternLength) {
        return false;
    }
    // Case is folded for single bytes only. The second byte of a double-byte character can have
    // the value of an ASCII letter, and folding it would make different characters equal.
    bool same = length == 1 ? ::toupper(static_cast<unsigned char>(*pattern)) ==
                                  ::toupper(static_cast<unsigned char>(*name))
                            : std::memcmp(pattern, name, 2) == 0;
    return same && Matches(pattern + length, name + length);
}

// The next entry of the search that matches, filled into found.
bool NextMatch(FindRecord& search, WIN32_FIND_DATAA* found) {
    while (dirent* entry = ::readdir(search.folder)) {
        std::string name;
        // Passes over names that code page 932 cannot hold and those that would leave no room for
        // the terminator in cFileName.
        if (!Utf8ToCp932(entry->d_name, &name) || name.size() >= MAX_PATH ||
            !Matches(search.pattern.c_str(), name.c_str())) {
            continue;
        }
        struct stat info;
        std::string path = search.nativeFolder + entry->d_name;
        // lstat describes a link itself rather than its target, so it is listed as a reparse point
        // of size 0.
        if (::lstat(path.c_str(), &info) != 0) {
            continue;  // gone since the folder was read
        }
        *found = WIN32_FIND_DATAA{};
        found->dwFileAttributes = vp::impl::FileAttributesOf(info);
        uint64_t size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
        // A file of 5 GiB, 0x140000000 bytes, gives 1 here and 0x40000000 in the low half.
        found->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        found->nFileSizeLow = static_cast<DWORD>(size);
        // copy writes no terminator; the zeroed structure supplies it.
        name.copy(found->cFileName, name.size());
        return true;
    }
    return false;
}

}  // namespace

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
    std::string native;
    if (!pattern || !found || !Cp932ToUtf8Exact(pattern, &native)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A '/' byte in UTF-8 is always a separator.
    size_t slash = native.find_last_of('/');
    auto search = std::make_unique<FindRecord>();
    search->nativeFolder = slash == std::string::npos ? "./" : native.substr(0, slash + 1);
    if (!Utf8ToCp932(native.substr(slash == std::string::npos ? 0 : slash + 1), &search->pattern)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    search->folder = ::opendir(search->nativeFolder.c_str());
    if (!search->folder) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The first match is found before any handle exists, so a search without a match leaves the
    // caller nothing to close.
    if (!NextMatch(*search, found)) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    ::SetLastError(ERROR_SUCCESS);
    // The table takes over the record, which the other two calls look up by this handle.
    return vp::impl::ToHandle<HANDLE>(Searches().Add(std::move(search)));
}

BOOL WINAPI FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
    FindRecord* search = Searches().Find(vp::impl::HandleValue(handle));
    if (!search || !found) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Running out of names does not end the search's life: the handle stays in the table until
    // FindClose.
    if (!NextMatch(*search, found)) {
        ::SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE handle) {
    if (!Searches().Remove(vp::impl::HandleValue(handle))) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
