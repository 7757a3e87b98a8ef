// The "SCROLLBAR" control: arrows, track and thumb, with line, page and
// thumb actions sent to its parent as WM_VSCROLL (SBS_VERT) or WM_HSCROLL.
#include <algorithm>
#include <map>

#include "controls/scroll_range.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

constexpr const char* kScrollBarClassName = "SCROLLBAR";
constexpr UINT_PTR kRepeatTimer = 1;
// Holding an arrow or the track repeats its action at this pace.
constexpr UINT kRepeatInterval = 50;
// In pixels. A page of 1 in a range of 1000 on a 168-pixel track rounds to a length of 0, and this
// floor keeps a thumb that can still be grabbed.
constexpr int kMinimumThumb = 8;

// The parts in order along the bar; on a horizontal one Up means left and Down means right. None
// stands both for no press and for a point on nothing that can be pressed.
enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarState {
    ScrollRange m_range;
    Part m_pressed = Part::None;
    bool m_pressedUnderPointer = false;  // the pressed arrow or page shows pressed only then
    // Set when a thumb drag starts and read until its release. It stays apart from m_range.m_pos,
    // which a drag never writes.
    int m_trackPos = 0;
    int m_dragOffset = 0;  // pointer minus thumb start along the bar, while dragging
};

// Allocated once and never freed, so a window destroyed while the program exits still finds the
// map. Map entries do not move when other bars come or go, so a ScrollBarState reference stays
// good until its own bar's WM_NCDESTROY.
std::map<HWND, ScrollBarState>& States() {
    static auto* g_scrollBars = new std::map<HWND, ScrollBarState>;
    return *g_scrollBars;
}

// Looks up without inserting. Null means the window is outside the span from WM_NCCREATE to
// WM_NCDESTROY, and ScrollBarProc then leaves the message to the default procedure.
ScrollBarState* StateOf(HWND hwnd) {
    auto it = States().find(hwnd);
    return it == States().end() ? nullptr : &it->second;
}

bool IsVertical(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// Positions along the bar and across it, whichever way it lies.
struct Axis {
    bool m_vertical = true;
    int m_length = 0;
    int m_thickness = 0;

    int Along(POINT p) const { return m_vertical ? p.y : p.x; }
    RECT Span(int from, int to) const {
        return m_vertical ? RECT{0, from, m_thickness, to} : RECT{from, 0, to, m_thickness};
    }
};

// The client rectangle starts at 0,0, so right and bottom serve directly as width and height.
Axis AxisOf(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    Axis axis;
    axis.m_vertical = IsVertical(hwnd);
    axis.m_length = axis.m_vertical ? client.bottom : client.right;
    axis.m_thickness = axis.m_vertical ? client.right : client.bottom;
    return axis;
}

// Where the parts lie along the bar for a thumb at pos.
struct Layout {
    // All offsets are pixels along the bar, and each part runs from its start up to but not
    // including its end. Without a thumb, m_thumbStart and m_thumbEnd stay 0 and must not be used.
    int m_arrow = 0;
    int m_trackStart = 0;
    int m_trackEnd = 0;
    bool m_hasThumb = false;
    int m_thumbStart = 0;
    int m_thumbEnd = 0;
};

// Multiplies in 64 bits and rounds to the nearest whole, halves away from zero: 45 * 151 / 90 is
// 75.5 and gives 76. Plain division would cut it to 75.
int MulDivRound(long long value, long long numerator, long long denominator) {
    if (denominator == 0) {
        return 0;
    }
    long long product = value * numerator;
    return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

// False too when the page covers the whole range, since MaxScrollPos then equals m_min. Painting
// greys the arrows and the layout drops the thumb on this one test.
bool CanScroll(HWND hwnd, const ScrollRange& range) {
    return IsWindowEnabled(hwnd) && MaxScrollPos(range) > range.m_min;
}

// The thumb takes the same share of the track as the page takes of the range: a page of 10 in 0 to
// 99 on 168 pixels gives 16.8, rounded to 17. With no page set, a fixed system size is used, cut
// to the track.
int ThumbLength(const ScrollRange& range, int trackLength) {
    if (range.m_page == 0) {
        return std::min(GetSystemMetrics(SM_CYVTHUMB), trackLength);
    }
    long long span = static_cast<long long>(range.m_max) - range.m_min + 1;
    return std::max(kMinimumThumb, MulDivRound(trackLength, range.m_page, span));
}

// Example: a bar 16 thick and 200 long, range 0 to 99, page 10, pos 45. The arrows take 16 each,
// the track is 16 to 184 and the thumb 17 long, leaving 151 pixels of travel for 90 positions. The
// thumb starts at 16 + 76 = 92 and ends at 109.
Layout LayoutFor(HWND hwnd, const ScrollRange& range, int pos) {
    Axis axis = AxisOf(hwnd);
    Layout layout;
    // On a bar shorter than two square arrows, each arrow gets half of the length and the track
    // shrinks to nothing or a single pixel.
    layout.m_arrow = std::min(axis.m_thickness, axis.m_length / 2);
    layout.m_trackStart = layout.m_arrow;
    layout.m_trackEnd = axis.m_length - layout.m_arrow;
    int trackLength = layout.m_trackEnd - layout.m_trackStart;
    int thumb = ThumbLength(range, trackLength);
    // Past this test both the travel and the span of positions are above zero, which the division
    // below and the clamp in DragThumb rely on.
    if (!CanScroll(hwnd, range) || thumb >= trackLength) {
        return layout;
    }
    layout.m_hasThumb = true;
    layout.m_thumbStart =
        layout.m_trackStart + MulDivRound(pos - range.m_min, trackLength - thumb, MaxScrollPos(range) - range.m_min);
    layout.m_thumbEnd = layout.m_thumbStart + thumb;
    return layout;
}

// The thumb is drawn where the drag holds it while a drag is on.
int ShownPos(const ScrollBarState& state) {
    return state.m_pressed == Part::Thumb ? state.m_trackPos : state.m_range.m_pos;
}

// Only the distance along the bar counts, so a captured pointer that drifts off sideways is still
// on its part. The layout is worked out anew on each call, so the answer follows the thumb as it
// moves.
Part PartAt(HWND hwnd, const ScrollBarState& state, POINT point) {
    Axis axis = AxisOf(hwnd);
    int along = axis.Along(point);
    if (along < 0 || along >= axis.m_length) {
        return Part::None;
    }
    Layout layout = LayoutFor(hwnd, state.m_range, ShownPos(state));
    if (along < layout.m_trackStart) {
        return Part::LineUp;
    }
    if (along >= layout.m_trackEnd) {
        return Part::LineDown;
    }
    if (!layout.m_hasThumb) {
        return Part::None;
    }
    if (along < layout.m_thumbStart) {
        return Part::PageUp;
    }
    return along < layout.m_thumbEnd ? Part::Thumb : Part::PageDown;
}

POINT PointerInClient(HWND hwnd) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(hwnd, &point);
    return point;
}

// SendMessageA returns only after the parent has handled the action, and the parent may send SBM_
// messages back meanwhile. Callers therefore bring the state up to date before they notify.
void Notify(HWND hwnd, WORD action, int pos) {
    HWND owner = GetParent(hwnd);
    if (!owner) {
        return;
    }
    UINT message = IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit: 70000 arrives as 4464. During SB_THUMBTRACK the
    // parent can read the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS.
    SendMessageA(owner, message, MAKEWPARAM(action, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd));
}

// None and Thumb would fall into the default and page down, so StartPress and Repeat return before
// calling this for either.
WORD ActionOf(Part part) {
    switch (part) {
        case Part::LineUp:
            return SB_LINEUP;
        case Part::LineDown:
            return SB_LINEDOWN;
        case Part::PageUp:
            return SB_PAGEUP;
        default:
            return SB_PAGEDOWN;
    }
}

// ---- painting ----

void FillColour(HDC dc, const RECT& rect, int colourIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The classic track: button face dotted with the highlight colour.
void PaintTrack(HDC dc, const RECT& rect) {
    FillColour(dc, rect, COLOR_BTNFACE);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Lights the pixels whose x + y is even, counted from the client origin and not from rect:
        // row 3 starts at x 1 when left is 0, and at x 5 when left is 5. The dots on both sides of
        // the thumb thus belong to one pattern wherever the thumb stands.
        for (int x = rect.left + ((rect.left + y) & 1); x < rect.right; x += 2) {
            SetPixelV(dc, x, y, light);
        }
    }
}

enum class Direction { Up, Down, Left, Right };

// A solid triangle, one line per row or column, centred in rect.
void PaintArrowGlyph(HDC dc, RECT rect, Direction direction, int colourIndex) {
    int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    int rows = std::max(2, size / 4);
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    for (int i = 0; i < rows; ++i) {
        RECT line{};
        int reach = rows - 1 - i;  // half width of this row, the tip row being 0
        // Puts the rows around the centre: four rows run from -2 to 1.
        int row = i - rows / 2;
        // Up and Left start at the tip and widen, since rows - 1 - reach equals i: four rows are
        // 1, 3, 5 and 7 pixels wide. Down and Right use reach itself and narrow from 7 to 1.
        switch (direction) {
            case Direction::Up:
                line = RECT{cx - (rows - 1 - reach), cy + row, cx + (rows - reach), cy + row + 1};
                break;
            case Direction::Down:
                line = RECT{cx - reach, cy + row, cx + reach + 1, cy + row + 1};
                break;
            case Direction::Left:
                line = RECT{cx + row, cy - (rows - 1 - reach), cx + row + 1, cy + (rows - reach)};
                break;
            case Direction::Right:
                line = RECT{cx + row, cy - reach, cx + row + 1, cy + reach + 1};
                break;
        }
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

void PaintArrow(HDC dc, RECT rect, Direction direction, bool pressed, bool enabled) {
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (pressed) {
        // The glyph moves with the face of the pushed button; rect is a copy, so the caller's
        // stays put.
        OffsetRect(&rect, 1, 1);
    }
    PaintArrowGlyph(dc, rect, direction, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

// Takes its geometry from the same LayoutFor and ShownPos as PartAt, so what is drawn is what a
// click hits. A change to one side must reach the other.
void Paint(HWND hwnd, HDC dc, const ScrollBarState& state) {
    Axis axis = AxisOf(hwnd);
    Layout layout = LayoutFor(hwnd, state.m_range, ShownPos(state));
    bool enabled = CanScroll(hwnd, state.m_range);
    auto shownPressed = [&](Part part) { return state.m_pressed == part && state.m_pressedUnderPointer; };

    PaintArrow(dc, axis.Span(0, layout.m_arrow), axis.m_vertical ? Direction::Up : Direction::Left,
               shownPressed(Part::LineUp), enabled);
    PaintArrow(dc, axis.Span(layout.m_trackEnd, axis.m_length), axis.m_vertical ? Direction::Down : Direction::Right,
               shownPressed(Part::LineDown), enabled);
    // The arrows are already drawn here, so a bar too short for a track still shows them.
    if (layout.m_trackEnd <= layout.m_trackStart) {
        return;
    }
    if (!layout.m_hasThumb) {
        PaintTrack(dc, axis.Span(layout.m_trackStart, layout.m_trackEnd));
        return;
    }
    RECT before = axis.Span(layout.m_trackStart, layout.m_thumbStart);
    RECT after = axis.Span(layout.m_thumbEnd, layout.m_trackEnd);
    // The page being repeated shows dark, as the classic bar does.
    if (shownPressed(Part::PageUp)) {
        FillColour(dc, before, COLOR_3DDKSHADOW);
    } else {
        PaintTrack(dc, before);
    }
    if (shownPressed(Part::PageDown)) {
        FillColour(dc, after, COLOR_3DDKSHADOW);
    } else {
        PaintTrack(dc, after);
    }
    RECT thumb = axis.Span(layout.m_thumbStart, layout.m_thumbEnd);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// ---- actions ----

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void StartPress(HWND hwnd, ScrollBarState& state, POINT point) {
    Part part = PartAt(hwnd, state, point);
    if (part == Part::None) {
        return;
    }
    // A click takes the focus, and with it the arrow keys, only if the bar is a tab stop.
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) {
        SetFocus(hwnd);
    }
    // With the capture, moves and the button's release reach this window even when the pointer has
    // left it; without it a release outside would leave the part pressed and repeating.
    SetCapture(hwnd);
    state.m_pressed = part;
    state.m_pressedUnderPointer = true;
    // This only marks the window for a later WM_PAINT, so m_trackPos may still be set below.
    Redraw(hwnd);
    if (part == Part::Thumb) {
        // m_pressed is already Thumb, so ShownPos would return the m_trackPos of an earlier drag;
        // the real position is passed instead.
        Layout layout = LayoutFor(hwnd, state.m_range, state.m_range.m_pos);
        state.m_trackPos = state.m_range.m_pos;
        // Keeps the thumb from jumping to the pointer: a press at 100 on a thumb starting at 92
        // stores 8, and DragThumb takes it off again.
        state.m_dragOffset = AxisOf(hwnd).Along(point) - layout.m_thumbStart;
        return;
    }
    // The first repeat waits longer than the rest, so that a click stays one step.
    SetTimer(hwnd, kRepeatTimer, GetDoubleClickTime() * 4 / 5, nullptr);
    // Comes after the timer is set, so that if the parent's handler ends the press, EndPress finds
    // the timer and stops it.
    Notify(hwnd, ActionOf(part), 0);
}

// Runs the sum of LayoutFor backwards. With 151 pixels of travel for 90 positions, a thumb start
// 76 pixels into the track gives 76 * 90 / 151 = 45.3, so position 45.
void DragThumb(HWND hwnd, ScrollBarState& state, POINT point) {
    Layout layout = LayoutFor(hwnd, state.m_range, state.m_trackPos);
    // The parent may have changed the range or disabled the bar during the drag; without a thumb
    // there is no travel to divide by.
    if (!layout.m_hasThumb) {
        return;
    }
    int thumb = layout.m_thumbEnd - layout.m_thumbStart;
    int travel = layout.m_trackEnd - layout.m_trackStart - thumb;
    int start = std::clamp(AxisOf(hwnd).Along(point) - state.m_dragOffset, layout.m_trackStart,
                           layout.m_trackEnd - thumb);
    int pos = state.m_range.m_min +
              MulDivRound(start - layout.m_trackStart, MaxScrollPos(state.m_range) - state.m_range.m_min, travel);
    // Several pixels can map to one position, and the parent hears only of real changes.
    if (pos == state.m_trackPos) {
        return;
    }
    state.m_trackPos = pos;
    Redraw(hwnd);
    Notify(hwnd, SB_THUMBTRACK, pos);
}

// The held arrow or page acts again while the pointer is still on it.
void Repeat(HWND hwnd, ScrollBarState& state) {
    if (state.m_pressed == Part::None || state.m_pressed == Part::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // Setting a timer with the same id replaces the long first wait with the short interval. It is
    // done before the parent is notified, so an EndPress during that call has the last word.
    SetTimer(hwnd, kRepeatTimer, kRepeatInterval, nullptr);
    // WM_TIMER carries no pointer position, so the cursor is asked for. A held page stops acting
    // once the thumb has come under the pointer, because PartAt then returns Thumb.
    if (PartAt(hwnd, state, PointerInClient(hwnd)) == state.m_pressed) {
        Notify(hwnd, ActionOf(state.m_pressed), 0);
    }
}

void EndPress(HWND hwnd, ScrollBarState& state) {
    Part pressed = state.m_pressed;
    if (pressed == Part::None) {
        return;
    }
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window and so
    // calls EndPress again. That inner call finds None and returns, and the parent gets a single
    // SB_ENDSCROLL.
    state.m_pressed = Part::None;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    Redraw(hwnd);
    if (pressed == Part::Thumb) {
        // The bar does not take over the dragged position itself. Unless the parent sets it, the
        // thumb is next drawn at the old m_range.m_pos.
        Notify(hwnd, SB_THUMBPOSITION, state.m_trackPos);
    }
    Notify(hwnd, SB_ENDSCROLL, 0);
}

// Both pairs of arrow keys step a bar of either orientation, as on Windows.
bool KeyAction(UINT key, WORD* action) {
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            *action = SB_LINEUP;
            return true;
        case VK_DOWN:
        case VK_RIGHT:
            *action = SB_LINEDOWN;
            return true;
        case VK_PRIOR:
            *action = SB_PAGEUP;
            return true;
        case VK_NEXT:
            *action = SB_PAGEDOWN;
            return true;
        case VK_HOME:
            *action = SB_TOP;
            return true;
        case VK_END:
            *action = SB_BOTTOM;
            return true;
        default:
            return false;
    }
}

// Returns the position after clamping, which may differ from the one asked for. During a drag the
// thumb stays where it is held, since ShownPos ignores m_range.m_pos then.
int SetInfo(HWND hwnd, ScrollBarState& state, const SCROLLINFO& info, bool redraw) {
    ApplyScrollInfo(&state.m_range, info);
    if (redraw) {
        Redraw(hwnd);
    }
    return state.m_range.m_pos;
}

LRESULT ScrollBarMessage(HWND hwnd, ScrollBarState& state, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case SBM_SETSCROLLINFO: {
            const auto* info = reinterpret_cast<const SCROLLINFO*>(lparam);
            return info ? SetInfo(hwnd, state, *info, wparam != 0) : 0;
        }
        case SBM_GETSCROLLINFO: {
            auto* info = reinterpret_cast<SCROLLINFO*>(lparam);
            if (!info) {
                return FALSE;
            }
            // Fields whose mask bit is not set keep what the caller had in them.
            if (info->fMask & SIF_RANGE) {
                info->nMin = state.m_range.m_min;
                info->nMax = state.m_range.m_max;
            }
            if (info->fMask & SIF_PAGE) {
                info->nPage = state.m_range.m_page;
            }
            if (info->fMask & SIF_POS) {
                info->nPos = state.m_range.m_pos;
            }
            if (info->fMask & SIF_TRACKPOS) {
                info->nTrackPos = ShownPos(state);
            }
            return TRUE;
        }
        case SBM_SETPOS: {
            // Read first, because SetInfo overwrites it and the message answers with the old
            // position.
            int previous = state.m_range.m_pos;
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wparam), 0};
            SetInfo(hwnd, state, info, lparam != 0);
            return previous;
        }
        case SBM_GETPOS:
            return state.m_range.m_pos;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            // A new range can move the position too: 80 in 0 to 100 becomes 50 when the range is
            // cut to 0 to 50, and 80 is returned.
            int previous = state.m_range.m_pos;
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wparam), static_cast<int>(lparam), 0, 0, 0};
            SetInfo(hwnd, state, info, msg == SBM_SETRANGEREDRAW);
            return previous;
        }
        case SBM_GETRANGE:
            if (auto* minPos = reinterpret_cast<int*>(wparam)) *minPos = state.m_range.m_min;
            if (auto* maxPos = reinterpret_cast<int*>(lparam)) *maxPos = state.m_range.m_max;
            return 0;
        default:
            return 0;
    }
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        // Starts from a fresh state, even if the handle value was used before.
        States()[hwnd] = ScrollBarState{};
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    ScrollBarState* state = StateOf(hwnd);
    if (!state) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    // The coordinates are read as signed, since a captured pointer above or left of the bar gives
    // negative ones, which PartAt answers with None. Only the mouse messages use this point.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (msg) {
        case WM_NCDESTROY:
            States().erase(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(hwnd, &paint)) {
                Paint(hwnd, dc, *state);
                EndPaint(hwnd, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // painting covers every pixel
        case WM_LBUTTONDOWN:
        // With CS_DBLCLKS the second of two quick clicks arrives as this message, so it must press
        // too or every other fast click would be lost.
        case WM_LBUTTONDBLCLK:
            StartPress(hwnd, *state, point);
            return 0;
        case WM_MOUSEMOVE:
            if (state->m_pressed == Part::Thumb) {
                DragThumb(hwnd, *state, point);
            } else if (state->m_pressed != Part::None) {
                bool under = PartAt(hwnd, *state, point) == state->m_pressed;
                if (under != state->m_pressedUnderPointer) {
                    state->m_pressedUnderPointer = under;
                    Redraw(hwnd);
                }
            }
            return 0;
        case WM_LBUTTONUP:
        // Ends the press as well when another window takes the capture, since the button's release
        // would then not arrive here.
        case WM_CAPTURECHANGED:
            EndPress(hwnd, *state);
            return 0;
        case WM_TIMER:
            if (wparam == kRepeatTimer) {
                Repeat(hwnd, *state);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP: {
            WORD action = 0;
            if (KeyAction(static_cast<UINT>(wparam), &action)) {
                // A key's action ends when the key is let go.
                Notify(hwnd, msg == WM_KEYDOWN ? action : static_cast<WORD>(SB_ENDSCROLL), 0);
            }
            return 0;
        }
        case WM_ENABLE:
            // CanScroll depends on the enabled state, so the arrow colour and the thumb both
            // change.
            Redraw(hwnd);
            return 0;
        case SBM_SETPOS:
        case SBM_GETPOS:
        case SBM_SETRANGE:
        case SBM_GETRANGE:
        case SBM_SETRANGEREDRAW:
        case SBM_SETSCROLLINFO:
        case SBM_GETSCROLLINFO:
            return ScrollBarMessage(hwnd, *state, msg, wparam, lparam);
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterScrollBarClass() {
    WNDCLASSA wc{};
    // The redraw styles repaint the whole bar on a resize, since the far arrow, the track and the
    // thumb all move with its length.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ScrollBarProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kScrollBarClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
