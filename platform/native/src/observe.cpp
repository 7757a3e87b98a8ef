// What the host's report reads of the system's state, from the system's
// own calls.
#include <vplatform/observe.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

namespace vp {
namespace {

void AddWindow(HWND hwnd, std::vector<WindowInfo>* windows) {
    WindowInfo info{};
    info.hwnd = hwnd;
    info.parent = GetAncestor(hwnd, GA_PARENT);
    if (info.parent == GetDesktopWindow()) info.parent = nullptr;
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    info.className = name;
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), length + 1)));
    info.text = text;
    info.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    info.id = info.parent ? GetDlgCtrlID(hwnd) : 0;
    info.visible = (info.style & WS_VISIBLE) != 0;
    windows->push_back(std::move(info));
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM windows) {
    AddWindow(hwnd, reinterpret_cast<std::vector<WindowInfo>*>(windows));
    return TRUE;
}

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM windows) {
    CollectChild(hwnd, windows);
    EnumChildWindows(hwnd, CollectChild, windows);
    return TRUE;
}

// The system's shared cursors by the names the stand-in gives them.
struct SystemCursor {
    LPCSTR id;
    const char* name;
};
const SystemCursor SYSTEM_CURSORS[] = {{IDC_ARROW, "arrow"}, {IDC_IBEAM, "ibeam"},     {IDC_WAIT, "wait"},
                                           {IDC_CROSS, "cross"}, {IDC_SIZEALL, "sizeall"}, {IDC_HAND, "hand"}};

struct CursorSearch {
    HCURSOR cursor;
    HMODULE module;
    UINT id;
};

BOOL CALLBACK MatchCursorResource(HMODULE module, LPCSTR /*type*/, LPSTR name, LONG_PTR search) {
    auto* found = reinterpret_cast<CursorSearch*>(search);
    if (!IS_INTRESOURCE(name)) return TRUE;
    // A module's cursor is loaded once; loading it again gives the same handle.
    if (LoadCursorA(module, name) != found->cursor) return TRUE;
    found->module = module;
    found->id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    return FALSE;
}

}  // namespace

// The windows of this process, each top-level window followed by its
// descendants.
std::vector<WindowInfo> ListWindows() {
    std::vector<WindowInfo> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectTop, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string DescribeCursor(HCURSOR cursor) {
    if (!cursor) return "";
    for (const SystemCursor& system : SYSTEM_CURSORS) {
        if (LoadCursorA(nullptr, system.id) == cursor) return system.name;
    }
    CursorSearch search{cursor, nullptr, 0};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::string moduleName;
    for (BOOL more = snapshot != INVALID_HANDLE_VALUE && Module32First(snapshot, &entry); more && !search.module;
         more = Module32Next(snapshot, &entry)) {
        EnumResourceNamesA(entry.hModule, RT_GROUP_CURSOR, MatchCursorResource, reinterpret_cast<LONG_PTR>(&search));
        if (search.module) moduleName = entry.szModule;
    }
    if (snapshot != INVALID_HANDLE_VALUE) CloseHandle(snapshot);
    if (!search.module) return "";
    return "resource:" + moduleName + ":" + std::to_string(search.id);
}

}  // namespace vp
