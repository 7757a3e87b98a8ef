#include "model/SaveTemporaries.h"

#include "model/DrawingFormat.h"

#include "common/Cp932.h"

#include <cstring>
#include <random>

namespace {

const char kPrefix[] = "~gdt";
const char kSuffix[] = ".tmp";
const char kNameFormat[] = "%s~gdt%08X%08X.tmp";
// "~gdt" + 16 hex digits + ".tmp", and the earlier "~gdt" + 4 + ".tmp".
const size_t kNameLength = 24;
const size_t kEarlierNameLength = 12;

// FNV-1a of the file's name: which drawing a temporary file was for.
UINT NameMark(LPCSTR name) {
    UINT mark = 2166136261u;
    for (const BYTE* at = reinterpret_cast<const BYTE*>(name); *at; ++at) {
        mark = (mark ^ *at) * 16777619u;
    }
    return mark;
}

bool AllUpperHex(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!std::strchr("0123456789ABCDEF", text[i]) || text[i] == '\0') {
            return false;
        }
    }
    return true;
}

// A name a save of the file marked so writes, or one an earlier version's
// save wrote.
bool IsTemporaryName(const char* name, UINT mark) {
    size_t length = std::strlen(name);
    if (std::strncmp(name, kPrefix, 4) != 0 || length < kEarlierNameLength ||
        std::strcmp(name + length - 4, kSuffix) != 0) {
        return false;
    }
    if (length == kEarlierNameLength) {
        return AllUpperHex(name + 4, 4);
    }
    char markDigits[9];
    std::snprintf(markDigits, sizeof markDigits, "%08X", mark);
    return length == kNameLength && std::strncmp(name + 4, markDigits, 8) == 0 && AllUpperHex(name + 12, 8);
}

// Whether the file's bytes begin as every drawing's do (its version word);
// a file cut before the word ends only has to agree as far as it goes.
bool StartsAsDrawing(LPCSTR path) {
    HANDLE file = ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const BYTE start[GDT_WORD_SIZE] = {GDT_RECORD_VERSION, 0, 0, 0};
    BYTE bytes[GDT_WORD_SIZE] = {};
    DWORD read = 0;
    bool agrees = ::GetFileType(file) == FILE_TYPE_DISK && ::ReadFile(file, bytes, sizeof bytes, &read, nullptr) &&
                  std::memcmp(bytes, start, read) == 0;
    ::CloseHandle(file);
    return agrees;
}

}  // namespace

CString TemporaryNameBeside(LPCSTR path) {
    static std::mt19937 s_random{std::random_device{}()};
    size_t nameStart = Cp932FileNameStart(path);
    CString name;
    name.Format(kNameFormat, CString(path).Left(static_cast<int>(nameStart)).GetString(), NameMark(path + nameStart),
                static_cast<UINT>(s_random()));
    return name;
}

void RemoveLeftoversBeside(LPCSTR path) {
    size_t nameStart = Cp932FileNameStart(path);
    CString folder = CString(path).Left(static_cast<int>(nameStart));
    UINT mark = NameMark(path + nameStart);
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(folder + kPrefix + "*" + kSuffix, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        CString leftover = folder + found.cFileName;
        if ((found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY) == FILE_ATTRIBUTE_NORMAL &&
            IsTemporaryName(found.cFileName, mark) && StartsAsDrawing(leftover)) {
            ::DeleteFileA(leftover);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}
