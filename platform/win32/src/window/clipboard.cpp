// The clipboard: one per platform, its data global memory handles by
// format, in the order they were put.
#include "window/clipboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "window/window.h"

namespace vp::impl {
namespace {

// m_open is kept apart from m_opener because a null opener is valid. Each format appears at most
// once in m_data.
struct Clipboard {
    bool m_open = false;
    HWND m_opener = nullptr;  // may be null: opened for no window
    HWND m_owner = nullptr;   // who emptied it last, while that window lives
    std::vector<std::pair<UINT, HANDLE>> m_data;
    DWORD m_sequence = 0;
};

// Never deleted, so it stays usable while other statics are destroyed at exit.
Clipboard& TheClipboard() {
    static auto* g_clipboard = new Clipboard;
    return *g_clipboard;
}

// Gives end() when the format is absent. Adding or clearing entries invalidates the result.
std::vector<std::pair<UINT, HANDLE>>::iterator FindFormat(Clipboard& clipboard, UINT format) {
    return std::find_if(clipboard.m_data.begin(), clipboard.m_data.end(),
                        [format](const auto& entry) { return entry.first == format; });
}

bool CheckOpen(const Clipboard& clipboard) {
    if (!clipboard.m_open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

}  // namespace

// Opener and owner may be different windows, so each is dropped on its own. Left open for a dead
// window, the clipboard would refuse every other one. The data stay.
void ForgetClipboardWindow(HWND hwnd) {
    Clipboard& clipboard = TheClipboard();
    if (clipboard.m_open && clipboard.m_opener == hwnd) {
        clipboard.m_open = false;
        clipboard.m_opener = nullptr;
    }
    if (clipboard.m_owner == hwnd) {
        clipboard.m_owner = nullptr;
    }
}

}  // namespace vp::impl

using namespace vp::impl;

BOOL WINAPI OpenClipboard(HWND newOwner) {
    Clipboard& clipboard = TheClipboard();
    if (newOwner && !FindWindowRecord(newOwner)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The window that has it open may open it again; no other may.
    if (clipboard.m_open && clipboard.m_opener != newOwner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.m_open = true;
    // Opening does not change the owner; only EmptyClipboard hands that over.
    clipboard.m_opener = newOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    Clipboard& clipboard = TheClipboard();
    if (!CheckOpen(clipboard)) {
        return FALSE;
    }
    clipboard.m_open = false;
    clipboard.m_opener = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    Clipboard& clipboard = TheClipboard();
    if (!CheckOpen(clipboard)) {
        return FALSE;
    }
    // The owner lets go of what it put before the data go.
    if (clipboard.m_owner && FindWindowRecord(clipboard.m_owner)) {
        // SendMessageA returns after the window has handled the message, so the old handles are
        // still in place during it.
        SendMessageA(clipboard.m_owner, WM_DESTROYCLIPBOARD, 0, 0);
    }
    for (const auto& entry : clipboard.m_data) {
        GlobalFree(entry.second);
    }
    clipboard.m_data.clear();
    // Null if opened for no window, and SetClipboardData then refuses. Putting data therefore
    // takes OpenClipboard with a window, EmptyClipboard, then SetClipboardData.
    clipboard.m_owner = clipboard.m_opener;
    // Counts changes: emptying and then putting two formats adds 3.
    ++clipboard.m_sequence;
    return TRUE;
}

// On success the clipboard owns memory and frees it when it is replaced or emptied; on failure it
// stays the caller's.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory) {
    Clipboard& clipboard = TheClipboard();
    if (!CheckOpen(clipboard)) {
        return nullptr;
    }
    // Only the owner puts data, and a clipboard opened for no window has none.
    if (!clipboard.m_owner || clipboard.m_owner != clipboard.m_opener || format == 0 || GlobalSize(memory) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto found = FindFormat(clipboard, format);
    if (found != clipboard.m_data.end()) {
        // Putting the same handle again must not free it, or the entry would name freed memory.
        if (found->second != memory) {
            GlobalFree(found->second);
        }
        // Replaced in place, so the format keeps its position in the enumeration.
        found->second = memory;
    } else {
        clipboard.m_data.emplace_back(format, memory);
    }
    ++clipboard.m_sequence;
    return memory;
}

// The handle still belongs to the clipboard, so the caller must not free it.
HANDLE WINAPI GetClipboardData(UINT format) {
    Clipboard& clipboard = TheClipboard();
    if (!CheckOpen(clipboard)) {
        return nullptr;
    }
    auto found = FindFormat(clipboard, format);
    return found == clipboard.m_data.end() ? nullptr : found->second;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    Clipboard& clipboard = TheClipboard();
    return FindFormat(clipboard, format) != clipboard.m_data.end() ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats() { return static_cast<int>(TheClipboard().m_data.size()); }

// Start with 0 and pass each result back in: with formats 1 and 13 put in that order, 0 gives 1, 1
// gives 13, and 13 gives 0.
UINT WINAPI EnumClipboardFormats(UINT format) {
    Clipboard& clipboard = TheClipboard();
    if (!CheckOpen(clipboard)) {
        return 0;
    }
    // Lets the caller tell a 0 at the end of the list from the 0 of a clipboard not open.
    SetLastError(ERROR_SUCCESS);
    if (format == 0) {
        return clipboard.m_data.empty() ? 0 : clipboard.m_data.front().first;
    }
    auto found = FindFormat(clipboard, format);
    // The increment runs only once the format is found, so end() is never advanced.
    if (found == clipboard.m_data.end() || ++found == clipboard.m_data.end()) {
        return 0;
    }
    return found->first;
}

HWND WINAPI GetClipboardOwner() { return TheClipboard().m_owner; }

// Null means either closed or opened for no window.
HWND WINAPI GetOpenClipboardWindow() {
    const Clipboard& clipboard = TheClipboard();
    return clipboard.m_open ? clipboard.m_opener : nullptr;
}

DWORD WINAPI GetClipboardSequenceNumber() { return TheClipboard().m_sequence; }
