// SetScrollInfo and its kin. A "SCROLLBAR" control (SB_CTL) answers them
// through its SBM_ messages; windows have no non-client area here, so their
// own bars (SB_HORZ, SB_VERT) do not exist and the calls fail.
#include <windows.h>

namespace {

bool IsControlBar(HWND hwnd, int bar) { return bar == SB_CTL && IsWindow(hwnd); }

}  // namespace

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info || !IsControlBar(hwnd, bar)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info || !IsControlBar(hwnd, bar)) {
        return FALSE;
    }
    return SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) ? TRUE : FALSE;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!IsControlBar(hwnd, bar)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    return IsControlBar(hwnd, bar) ? static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0)) : 0;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!IsControlBar(hwnd, bar)) {
        return FALSE;
    }
    SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    if (!minPos || !maxPos || !IsControlBar(hwnd, bar)) {
        return FALSE;
    }
    SendMessageA(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
}
