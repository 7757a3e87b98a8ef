// The combo box's popup list: its geometry, its window class and its
// placement on the screen. The combo box keeps the capture while the list
// is open and handles the pointer itself; the popup only paints.
#include "controls/combo_box.h"

#include <algorithm>

namespace vp::impl {
namespace {

RECT Empty() { return RECT{0, 0, 0, 0}; }

int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The window's user data holds the combo box's window handle, not a pointer to its state. Each use
// looks the state up again through FindComboBox and copes with finding none.
LRESULT CALLBACK ComboListProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
            // CreateComboList passes the combo box's handle as the creation parameter; it is
            // stored here so that later messages can find their owner.
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(create->lpCreateParams));
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_DESTROY: {
            // Taken down with its owner window: the combo box is closed from then on.
            auto owner = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            ComboBox* combo = FindComboBox(owner);
            // Acts only while this popup is still the combo box's list; if m_list was already
            // cleared or replaced, the state and the capture are left alone.
            if (combo && combo->m_list == hwnd) {
                // Cleared before the capture is released, because ReleaseCapture sends
                // WM_CAPTURECHANGED at once and its handler should already see the list as closed.
                combo->m_list = nullptr;
                if (GetCapture() == owner) {
                    ReleaseCapture();
                }
            }
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // Begun and ended even when no combo box is found; otherwise the region would stay
            // invalid and WM_PAINT would keep coming.
            HDC dc = BeginPaint(hwnd, &paint);
            auto owner = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            if (const ComboBox* combo = FindComboBox(owner)) {
                PaintComboList(*combo, dc);
            }
            EndPaint(hwnd, &paint);
            return 0;
        }
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

// The dropped height includes the closed control, and 2 is the list's frame. With 120 dropped, 20
// closed and rows of 16, (120 - 20 - 2) / 16 gives 6 rows. The result is at least 1, which the
// clamp in ComboVisibleRows depends on.
int ComboRowsThatFit(const ComboBox& combo) {
    RECT closed;
    GetWindowRect(combo.m_hwnd, &closed);
    int space = combo.m_droppedHeight - Height(closed) - 2;
    return std::max(1, space / std::max(1, combo.m_itemHeight));
}

// An empty list still shows one blank row.
int ComboVisibleRows(const ComboBox& combo) { return std::clamp(ComboCount(combo), 1, ComboRowsThatFit(combo)); }

// The largest top row that leaves no gap at the bottom: 10 items with 6 rows give 4.
int ComboMaxTop(const ComboBox& combo) { return std::max(0, ComboCount(combo) - ComboRowsThatFit(combo)); }

// Moves the top row no further than needed. With 6 rows and top 0, item 7 gives top 2, making it
// the last row shown. A negative item only brings the top back into range.
void ComboScrollIntoView(ComboBox& combo, int item) {
    if (item < 0) {
        combo.m_top = std::clamp(combo.m_top, 0, ComboMaxTop(combo));
        return;
    }
    int rows = ComboVisibleRows(combo);
    if (item < combo.m_top) {
        combo.m_top = item;
    } else if (item >= combo.m_top + rows) {
        combo.m_top = item - rows + 1;
    }
    combo.m_top = std::clamp(combo.m_top, 0, ComboMaxTop(combo));
}

ComboListLayout LayoutComboList(const ComboBox& combo) {
    ComboListLayout layout;
    RECT client{};
    if (combo.m_list) {
        GetClientRect(combo.m_list, &client);
    }
    RECT inside = client;
    InflateRect(&inside, -1, -1);  // the one-pixel frame
    layout.m_items = inside;
    if (ComboCount(combo) <= ComboRowsThatFit(combo)) {
        return layout;
    }
    layout.m_items.right = std::max(inside.left, inside.right - kComboButtonWidth);
    RECT& bar = layout.m_scrollBar;
    bar = RECT{layout.m_items.right, inside.top, inside.right, inside.bottom};
    // Arrows are square, or share a short bar between them.
    int arrow = std::min(kComboButtonWidth, Height(bar) / 2);
    layout.m_upArrow = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
    layout.m_downArrow = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    int track = layout.m_downArrow.top - layout.m_upArrow.bottom;
    int rows = ComboRowsThatFit(combo);
    // The thumb's share of the track is the share of items shown: a track of 100 with 6 of 10
    // items visible gives 60. It never gets shorter than 8 pixels, or than the track if that is
    // smaller.
    int thumb = std::max(std::min(8, track), track * rows / std::max(1, ComboCount(combo)));
    int maxTop = ComboMaxTop(combo);
    // Spreads the top row over the thumb's free travel: with track 100, thumb 60 and maxTop 4, top
    // 2 gives offset 20 and top 4 gives 40, touching the down arrow.
    int offset = maxTop > 0 ? (track - thumb) * combo.m_top / maxTop : 0;
    layout.m_thumb = track > 0 ? RECT{bar.left, layout.m_upArrow.bottom + offset, bar.right,
                                      layout.m_upArrow.bottom + offset + thumb}
                               : Empty();
    return layout;
}

// Takes a point in the list's client coordinates. The frame, the scroll bar and the blank space
// below the last item all give -1.
int ComboItemAt(const ComboBox& combo, POINT listPoint) {
    ComboListLayout layout = LayoutComboList(combo);
    if (!PtInRect(&layout.m_items, listPoint)) {
        return -1;
    }
    int item = combo.m_top + (listPoint.y - layout.m_items.top) / std::max(1, combo.m_itemHeight);
    return item < ComboCount(combo) ? item : -1;
}

// The inverse of the thumb offset in LayoutComboList, for a thumb top in client coordinates.
int ComboTopForThumb(const ComboBox& combo, int thumbTop) {
    ComboListLayout layout = LayoutComboList(combo);
    int track = layout.m_downArrow.top - layout.m_upArrow.bottom;
    int travel = track - Height(layout.m_thumb);
    int maxTop = ComboMaxTop(combo);
    // A thumb that fills its track cannot move, and dividing by its travel would fail, so the top
    // row stays.
    if (travel <= 0) {
        return combo.m_top;
    }
    int offset = std::clamp(thumbTop - layout.m_upArrow.bottom, 0, travel);
    // Rounded to the nearest item, so the thumb lands where it was let go.
    return (offset * maxTop + travel / 2) / travel;
}

// Returns null when the window cannot be created, and then leaves m_list as it was.
HWND CreateComboList(ComboBox& combo) {
    RECT closed;
    GetWindowRect(combo.m_hwnd, &closed);
    int height = ComboVisibleRows(combo) * combo.m_itemHeight + 2;
    int top = closed.bottom;
    // A list that would leave the screen opens above the control.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && closed.top - height >= 0) {
        // Moved up only if it fits there too; otherwise it stays below and is cut off. On a
        // 600-pixel screen, a control at 560..580 with a list 98 high opens it at 462.
        top = closed.top - height;
    }
    // The combo box's window is given twice: as the owner, whose destruction also destroys the
    // popup, and as the parameter read at WM_NCCREATE.
    HWND list = CreateWindowExA(WS_EX_TOOLWINDOW, kComboListClassName, "", WS_POPUP, closed.left, top,
                                closed.right - closed.left, height, combo.m_hwnd, nullptr, nullptr, combo.m_hwnd);
    if (list) {
        // Set before the window is shown, since LayoutComboList measures the list through m_list.
        // SW_SHOWNA shows it without activating it, so the focus stays where it is.
        combo.m_list = list;
        ShowWindow(list, SW_SHOWNA);
    }
    return list;
}

void RegisterComboListClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kComboListClassName, &existing)) {
        return;
    }
    // No background brush is set; the window procedure answers WM_ERASEBKGND itself.
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ComboListProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kComboListClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
