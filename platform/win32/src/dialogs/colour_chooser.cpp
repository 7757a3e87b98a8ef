// The colour dialog's window: the basic colours, the 16 custom colours, a
// preview of the chosen colour with its value, and OK and Cancel. A click
// picks a colour, a double-click picks it and confirms; Enter confirms,
// Escape cancels, the arrow keys move the pick within its grid.
#include "dialogs/colour_chooser.h"


#include <cstdio>
#include <map>

#include "window/modal_loop.h"
#include "window/window.h"

namespace vp::impl {
namespace {

constexpr const char* kChooserClassName = "VpColourChooser";
constexpr int kBasicCount = kChooserColumns * kChooserBasicRows;
constexpr int kCustomCount = kChooserColumns * kChooserCustomRows;
constexpr int kPreviewLeft = kChooserMargin + kChooserColumns * kChooserCellWidth + 16;
constexpr int kPreviewWidth = 96;
constexpr int kClientWidth = kPreviewLeft + kPreviewWidth + kChooserMargin;
constexpr int kClientHeight = kChooserCustomTop + kChooserCustomRows * kChooserCellHeight + kChooserMargin;
constexpr RECT kPreview{kPreviewLeft, kChooserBasicTop, kPreviewLeft + kPreviewWidth, kChooserBasicTop + 72};
constexpr int kButtonHeight = 22;

// Code page 932: 色の設定, 基本色, 作成した色, キャンセル.
constexpr char kCaption[] = "\x90\x46\x82\xCC\x90\xDD\x92\xE8";
constexpr char kBasicLabel[] = "\x8A\xEE\x96\x7B\x90\x46";
constexpr char kCustomLabel[] = "\x8D\xEC\x90\xAC\x82\xB5\x82\xBD\x90\x46";
constexpr char kCancelText[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";

// Columns run through the hues, rows from light to dark; the last column
// holds the greys from white to black.
constexpr COLORREF kBasicColours[kBasicCount] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 255, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(224, 224, 224),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(192, 192, 192),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 128, 128),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 64, 64),
    RGB(255, 0, 255),   RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(64, 128, 128),
    RGB(64, 0, 128),    RGB(128, 0, 255),   RGB(255, 0, 128),   RGB(0, 0, 0),
};

struct Chooser {
    COLORREF m_colour = 0;
    COLORREF m_custom[kCustomCount] = {};
    int m_picked = -1;  // 0..47 basic, 48..63 custom, -1 none
    bool m_done = false;
    bool m_confirmed = false;
};

std::map<HWND, Chooser*>& Choosers() {
    static auto* g_choosers = new std::map<HWND, Chooser*>;
    return *g_choosers;
}

COLORREF CellColour(const Chooser& chooser, int cell) {
    return cell < kBasicCount ? kBasicColours[cell] : chooser.m_custom[cell - kBasicCount];
}

RECT CellRect(int cell) {
    return cell < kBasicCount ? ChooserCellRect(cell, false) : ChooserCellRect(cell - kBasicCount, true);
}

int CellAt(POINT point) {
    for (int cell = 0; cell < kBasicCount + kCustomCount; ++cell) {
        RECT rect = CellRect(cell);
        if (PtInRect(&rect, point)) {
            return cell;
        }
    }
    return -1;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A swatch sits sunken in its cell; the picked one is framed in the text colour.
void PaintCell(HDC dc, const RECT& cell, COLORREF colour, bool picked) {
    RECT swatch = cell;
    InflateRect(&swatch, -2, -2);
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, swatch, colour);
    if (picked) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        RECT outer = cell;
        FrameRect(dc, &outer, frame);
        InflateRect(&outer, -1, -1);
        FrameRect(dc, &outer, frame);
        DeleteObject(frame);
    }
}

void PaintChooser(HWND hwnd, const Chooser& chooser) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int cell = 0; cell < kBasicCount + kCustomCount; ++cell) {
        PaintCell(dc, CellRect(cell), CellColour(chooser, cell), cell == chooser.m_picked);
    }
    TextOutA(dc, kChooserMargin, kChooserBasicTop - 15, kBasicLabel, static_cast<int>(sizeof kBasicLabel - 1));
    TextOutA(dc, kChooserMargin, kChooserCustomTop - 15, kCustomLabel, static_cast<int>(sizeof kCustomLabel - 1));
    RECT preview = kPreview;
    DrawEdge(dc, &preview, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, preview, chooser.m_colour);
    char value[16];
    std::snprintf(value, sizeof value, "%02X%02X%02X", GetRValue(chooser.m_colour), GetGValue(chooser.m_colour),
                  GetBValue(chooser.m_colour));
    TextOutA(dc, kPreviewLeft, kPreview.bottom + 4, value, 6);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

void Pick(HWND hwnd, Chooser& chooser, int cell) {
    chooser.m_picked = cell;
    chooser.m_colour = CellColour(chooser, cell);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Finish(Chooser& chooser, bool confirmed) {
    chooser.m_done = true;
    chooser.m_confirmed = confirmed;
}

// Arrows keep to the grid the pick is in; with no pick they start at the first basic colour.
void MovePick(HWND hwnd, Chooser& chooser, int dx, int dy) {
    if (chooser.m_picked < 0) {
        Pick(hwnd, chooser, 0);
        return;
    }
    bool custom = chooser.m_picked >= kBasicCount;
    int index = chooser.m_picked - (custom ? kBasicCount : 0);
    int rows = custom ? kChooserCustomRows : kChooserBasicRows;
    int column = (index % kChooserColumns + dx + kChooserColumns) % kChooserColumns;
    int row = (index / kChooserColumns + dy + rows) % rows;
    Pick(hwnd, chooser, row * kChooserColumns + column + (custom ? kBasicCount : 0));
}

LRESULT CALLBACK ChooserProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto found = Choosers().find(hwnd);
    if (found == Choosers().end()) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    Chooser& chooser = *found->second;
    switch (msg) {
        case WM_PAINT:
            PaintChooser(hwnd, chooser);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            int cell = CellAt(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            if (cell >= 0) {
                Pick(hwnd, chooser, cell);
                if (msg == WM_LBUTTONDBLCLK) {
                    Finish(chooser, true);
                }
            }
            return 0;
        }
        case WM_KEYDOWN:
            switch (wparam) {
                case VK_LEFT:
                    MovePick(hwnd, chooser, -1, 0);
                    return 0;
                case VK_RIGHT:
                    MovePick(hwnd, chooser, 1, 0);
                    return 0;
                case VK_UP:
                    MovePick(hwnd, chooser, 0, -1);
                    return 0;
                case VK_DOWN:
                    MovePick(hwnd, chooser, 0, 1);
                    return 0;
                default:
                    return DefWindowProcA(hwnd, msg, wparam, lparam);
            }
        case WM_CHAR:
            if (wparam == VK_RETURN) {
                Finish(chooser, true);
            } else if (wparam == VK_ESCAPE) {
                Finish(chooser, false);
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
                Finish(chooser, LOWORD(wparam) == IDOK);
            }
            return 0;
        case WM_CLOSE:
            Finish(chooser, false);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

void RegisterChooserClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kChooserClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ChooserProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kChooserClassName;
    RegisterClassA(&wc);
}

void AddButton(HWND chooser, const char* text, int id, int top) {
    CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, kPreviewLeft, top, kPreviewWidth,
                    kButtonHeight, chooser, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace

RECT ChooserCellRect(int index, bool custom) {
    int left = kChooserMargin + (index % kChooserColumns) * kChooserCellWidth;
    int top = (custom ? kChooserCustomTop : kChooserBasicTop) + (index / kChooserColumns) * kChooserCellHeight;
    return RECT{left, top, left + kChooserCellWidth, top + kChooserCellHeight};
}

COLORREF ChooserBasicColour(int index) { return index >= 0 && index < kBasicCount ? kBasicColours[index] : 0; }

bool RunColourChooser(HWND owner, COLORREF initial, const COLORREF* custom, COLORREF* chosen) {
    RegisterChooserClass();
    Chooser chooser;
    chooser.m_colour = initial & 0xFFFFFF;
    for (int i = 0; i < kCustomCount; ++i) {
        chooser.m_custom[i] = custom ? custom[i] & 0xFFFFFF : RGB(255, 255, 255);
    }
    for (int cell = 0; cell < kBasicCount + kCustomCount && chooser.m_picked < 0; ++cell) {
        if (CellColour(chooser, cell) == chooser.m_colour) {
            chooser.m_picked = cell;
        }
    }
    HWND top = owner ? TopLevelOf(owner) : nullptr;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (top) {
        GetWindowRect(top, &area);
    }
    int x = area.left + (area.right - area.left - kClientWidth) / 2;
    int y = area.top + (area.bottom - area.top - kClientHeight) / 2;
    bool disabledOwner = top && IsWindowEnabled(top);
    if (disabledOwner) {
        EnableWindow(top, FALSE);
    }
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    HWND window = CreateWindowExA(0, kChooserClassName, kCaption, kStyle, x + frame.left, y + frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, top, nullptr, nullptr, nullptr);
    bool confirmed = false;
    if (window) {
        Choosers()[window] = &chooser;
        int buttonsTop = kChooserCustomTop + kChooserCustomRows * kChooserCellHeight - 2 * kButtonHeight - 6;
        AddButton(window, "OK", IDOK, buttonsTop);
        AddButton(window, kCancelText, IDCANCEL, buttonsTop + kButtonHeight + 6);
        ShowWindow(window, SW_SHOW);
        SetFocus(window);
        RunModalLoop(window, [&chooser] { return chooser.m_done; });
        confirmed = chooser.m_done && chooser.m_confirmed;
        Choosers().erase(window);
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
    }
    if (disabledOwner && IsWindow(top)) {
        EnableWindow(top, TRUE);
        SetActiveWindow(top);
    }
    if (confirmed && chosen) {
        *chosen = chooser.m_colour;
    }
    return confirmed;
}

}  // namespace vp::impl
