// The colour dialog's window: the basic colours, the 16 custom colours,
// "Define Custom Colors >>", OK and Cancel; and its full part, opened by
// that button or from the start: the hue–saturation field, the luminance
// bar, the sample, the hue, saturation, luminance and red, green, blue
// fields, which follow each other, and "Add to Custom Colors". A click picks
// a colour, a double-click picks it and confirms; Enter confirms, Escape
// cancels, the arrow keys move the pick within its grid.
#include "dialogs/colour_chooser.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "dialogs/colour_hls.h"
#include "dialogs/colour_mixer.h"
#include "window/modal_loop.h"
#include "window/window.h"

namespace vp::impl {
namespace {

constexpr const char* kChooserClassName = "VpColourChooser";
constexpr int kBasicCount = kChooserColumns * kChooserBasicRows;
constexpr int kCustomCount = kChooserColumns * kChooserCustomRows;
// Right edge of both grids, which share their column count and cell width; the buttons below line
// up with it.
constexpr int kGridsRight = kChooserMargin + kChooserColumns * kChooserCellWidth;
constexpr int kButtonHeight = 22;
constexpr int kDefineTop = kChooserCustomTop + kChooserCustomRows * kChooserCellHeight + 12;
constexpr int kButtonsTop = kDefineTop + kButtonHeight + 18;
constexpr int kCompactWidth = kGridsRight + kChooserMargin;
// Compact and full window share this height, so opening the full part changes the width alone.
constexpr int kClientHeight = kButtonsTop + kButtonHeight + kChooserMargin;
// The full part, right of the grids: the field and bar on top, below them
// the sample and the two columns of fields, "Add to Custom Colors" at the bottom.
constexpr int kFullLeft = kMixerField.left;
constexpr int kFieldsTop = kMixerField.bottom + 10;
constexpr int kFieldRowHeight = 22;
// The sample is 56 wide and 2 * 22 + 4 = 48 high, level with the first two rows of fields.
constexpr RECT kSample{kFullLeft, kFieldsTop, kFullLeft + 56, kFieldsTop + 2 * kFieldRowHeight + 4};
constexpr int kLabelWidths[2] = {72, 42};
constexpr int kEditWidth = 32;
// The second column starts 72 + 32 + 6 = 110 to the right of the first: one label, one edit and a
// gap.
constexpr int kColumnLefts[2] = {kSample.right + 6, kSample.right + 6 + kLabelWidths[0] + kEditWidth + 6};
// Follows from the second column's right edge: 56 + 6 + 110 + 42 + 32 puts it 246 right of
// kFullLeft, and the margin comes on top. Widening a label or an edit widens the window with it.
constexpr int kFullWidth = kColumnLefts[1] + kLabelWidths[1] + kEditWidth + kChooserMargin;

// Code page 932: 色の設定, 基本色, 作成した色, キャンセル, 色の作成(&D) >>,
// 色の追加(&A), 色|純色(&O).
constexpr char kCaption[] = "\x90\x46\x82\xCC\x90\xDD\x92\xE8";
constexpr char kBasicLabel[] = "\x8A\xEE\x96\x7B\x90\x46";
constexpr char kCustomLabel[] = "\x8D\xEC\x90\xAC\x82\xB5\x82\xBD\x90\x46";
constexpr char kCancelText[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";
constexpr char kDefineText[] = "\x90\x46\x82\xCC\x8D\xEC\x90\xAC(&D) >>";
constexpr char kAddText[] = "\x90\x46\x82\xCC\x92\xC7\x89\xC1(&A)";
constexpr char kSampleLabel[] = "\x90\x46|\x8F\x83\x90\x46(&O)";

// The six fields in the order of their ids, each with its label (code page
// 932: 色合い(&E):, 鮮やかさ(&S):, 明るさ(&L):, 赤(&R):, 緑(&G):, 青(&U):) and its
// largest value; hue wraps at 240, so 239 is its last.
struct FieldSpec {
    int m_id;
    const char* m_label;
    int m_max;
};
constexpr FieldSpec kFields[6] = {
    {kChooserHueId, "\x90\x46\x8D\x87\x82\xA2(&E):", kHlsMax - 1},
    {kChooserSatId, "\x91\x4E\x82\xE2\x82\xA9\x82\xB3(&S):", kHlsMax},
    {kChooserLumId, "\x96\xBE\x82\xE9\x82\xB3(&L):", kHlsMax},
    {kChooserRedId, "\x90\xD4(&R):", kRgbMax},
    {kChooserGreenId, "\x97\xCE(&G):", kRgbMax},
    {kChooserBlueId, "\x90\xC2(&U):", kRgbMax},
};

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

// What the held mouse button is moving; None while there is no drag, so plain mouse moves are
// ignored.
enum class Drag { None, Field, LumBar };

// The state of one open dialog. It lives on RunColourChooser's stack, and the window procedure
// reaches it through Choosers().
struct Chooser {
    // The same colour as m_hls in another form. SetFromRgb and SetFromHls change the two together,
    // so a change to one alone would leave the sample, the field and the edits disagreeing.
    COLORREF m_colour = 0;
    Hls m_hls;
    COLORREF m_custom[kCustomCount] = {};
    // May be null, when the caller gave no array; otherwise it must hold kCustomCount colours and
    // outlive the dialog.
    COLORREF* m_callerCustom = nullptr;  // written as a colour is added
    int m_picked = -1;                   // 0..47 basic, 48..63 custom, -1 none
    int m_customSlot = 0;                // the custom colour the next one added replaces
    bool m_full = false;
    bool m_writingFields = false;  // the fields' own change notices are not a person's typing
    Drag m_drag = Drag::None;
    HBITMAP m_field = nullptr;
    // Handles of the controls right of the grids, created hidden in the compact window so that
    // OpenFullPart just has to show them.
    std::vector<HWND> m_fullControls;
    bool m_done = false;
    bool m_confirmed = false;
};

// Maps a window to its dialog state. The map is allocated once and not freed, so no static
// destructor can remove it while a window procedure still looks something up.
std::map<HWND, Chooser*>& Choosers() {
    static auto* g_choosers = new std::map<HWND, Chooser*>;
    return *g_choosers;
}

// Cells number both grids in one run: cell 50 is custom colour 50 - 48 = 2. There is no range
// check, so the -1 for no pick must be filtered out before the call.
COLORREF CellColour(const Chooser& chooser, int cell) {
    return cell < kBasicCount ? kBasicColours[cell] : chooser.m_custom[cell - kBasicCount];
}

RECT CellRect(int cell) {
    return cell < kBasicCount ? ChooserCellRect(cell, false) : ChooserCellRect(cell - kBasicCount, true);
}

// Neighbouring cells share an edge, but PtInRect leaves out the right and bottom sides, so a point
// on the border belongs to one cell. A point in the margins or between the grids gives -1.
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
    // BF_ADJUST shrinks the swatch to the inside of the edge, so the fill after it leaves the
    // sunken border standing.
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, swatch, colour);
    if (picked) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        // Two one-pixel frames fill exactly the two-pixel ring that the swatch's inset left free.
        // An unpicked cell leaves that ring in the background colour, so an old frame goes away
        // because PaintChooser fills the whole client area first.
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
    // The labels are char arrays, so sizeof gives their bytes and the - 1 drops the terminator: 7
    // - 1 = 6 bytes for three double-byte characters. With a pointer it would give the pointer's
    // size.
    TextOutA(dc, kChooserMargin, kChooserBasicTop - 15, kBasicLabel, static_cast<int>(sizeof kBasicLabel - 1));
    TextOutA(dc, kChooserMargin, kChooserCustomTop - 15, kCustomLabel, static_cast<int>(sizeof kCustomLabel - 1));
    if (chooser.m_full) {
        PaintMixer(dc, chooser.m_field, chooser.m_hls);
        // A copy, since DrawEdge with BF_ADJUST writes the inner rectangle back and kSample is
        // constant.
        RECT sample = kSample;
        DrawEdge(dc, &sample, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        Fill(dc, sample, chooser.m_colour);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// A field's value when its text is a number (a field being cleared or
// holding other text counts as unchanged).
bool ReadField(HWND hwnd, int id, int* value) {
    char text[8] = "";
    GetDlgItemTextA(hwnd, id, text, sizeof text);
    int number = 0;
    int digits = 0;
    for (const char* at = text; *at; ++at, ++digits) {
        if (*at < '0' || *at > '9' || digits == 3) {
            return false;
        }
        number = number * 10 + (*at - '0');
    }
    *value = number;
    return digits > 0;
}

// Writes the fields that do not show their value already, so the one being
// typed in keeps its text and caret.
void WriteFields(HWND hwnd, Chooser& chooser) {
    const int values[6] = {chooser.m_hls.m_hue,        chooser.m_hls.m_sat,          chooser.m_hls.m_lum,
                           GetRValue(chooser.m_colour), GetGValue(chooser.m_colour), GetBValue(chooser.m_colour)};
    // Setting an edit's text sends EN_CHANGE back to this window before the call returns. With the
    // flag up FieldChanged drops it; otherwise a half-written set of fields would be read back as
    // a new colour and the pick would be lost.
    chooser.m_writingFields = true;
    for (int i = 0; i < 6; ++i) {
        int shown = -1;
        // The comparison is by number, so "007" counts as showing 7 and stays as typed. A typed
        // 300 in a field limited to 255 differs from the stored 255 and is rewritten.
        if (!ReadField(hwnd, kFields[i].m_id, &shown) || shown != values[i]) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", values[i]);
            SetDlgItemTextA(hwnd, kFields[i].m_id, text);
        }
    }
    chooser.m_writingFields = false;
}

// Leaves m_picked alone, since Pick sets it just before the call; callers whose colour comes from
// elsewhere clear it themselves.
void SetFromRgb(HWND hwnd, Chooser& chooser, COLORREF colour) {
    chooser.m_colour = colour;
    chooser.m_hls = RgbToHls(colour);
    WriteFields(hwnd, chooser);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Keeps the given hue, saturation and luminance instead of deriving them back from the RGB value.
// Black, white and the greys carry no hue, so a drag of the luminance to an end and back would
// otherwise lose the hue.
void SetFromHls(HWND hwnd, Chooser& chooser, const Hls& hls) {
    chooser.m_hls = hls;
    chooser.m_colour = HlsToRgb(hls);
    WriteFields(hwnd, chooser);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A field typed in: its group of three gives the colour, the other group
// follows. A field rubbed out to nothing changes nothing yet, and is left
// empty for the digits to come.
void FieldChanged(HWND hwnd, Chooser& chooser, int id) {
    int typed = 0;
    // The range test needs the six ids to be consecutive from hue to blue, and it keeps change
    // notices of other controls out.
    if (chooser.m_writingFields || id < kChooserHueId || id > kChooserBlueId || !ReadField(hwnd, id, &typed)) {
        return;
    }
    bool hlsGroup = id <= kChooserLumId;
    int first = hlsGroup ? 0 : 3;
    int values[3] = {};
    // Values of the colour as it stands, used for a neighbouring field in the group that is empty
    // at the moment: with green cleared, a new red is combined with the current green.
    const int current[6] = {chooser.m_hls.m_hue,        chooser.m_hls.m_sat,          chooser.m_hls.m_lum,
                            GetRValue(chooser.m_colour), GetGValue(chooser.m_colour), GetBValue(chooser.m_colour)};
    for (int i = 0; i < 3; ++i) {
        const FieldSpec& field = kFields[first + i];
        if (!ReadField(hwnd, field.m_id, &values[i])) {
            values[i] = current[first + i];
        }
        // Clamps to the field's maximum, so a typed 300 for red becomes 255 and a hue of 240
        // becomes 239. No lower limit is needed, as ReadField refuses a minus sign.
        values[i] = std::min(values[i], field.m_max);
    }
    // A typed colour belongs to no cell, even if it happens to equal one.
    chooser.m_picked = -1;
    if (hlsGroup) {
        SetFromHls(hwnd, chooser, Hls{values[0], values[1], values[2]});
    } else {
        SetFromRgb(hwnd, chooser, RGB(values[0], values[1], values[2]));
    }
}

void Pick(HWND hwnd, Chooser& chooser, int cell) {
    chooser.m_picked = cell;
    if (cell >= kBasicCount) {
        // Picking a custom cell also makes it the one that the next added colour replaces: cell 50
        // selects slot 2. A basic cell leaves the slot as it was.
        chooser.m_customSlot = cell - kBasicCount;
    }
    SetFromRgb(hwnd, chooser, CellColour(chooser, cell));
}

void AddToCustom(HWND hwnd, Chooser& chooser) {
    int slot = chooser.m_customSlot;
    chooser.m_custom[slot] = chooser.m_colour;
    // The caller's array is written at once, not on OK, so an added colour stays there even if the
    // dialog is then cancelled.
    if (chooser.m_callerCustom) {
        chooser.m_callerCustom[slot] = chooser.m_colour;
    }
    // Moves on to the next slot and wraps round: after slot 15 comes (15 + 1) % 16 = 0.
    chooser.m_customSlot = (slot + 1) % kCustomCount;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Gives the window a client area of `width`, its top left corner kept.
void SetClientWidth(HWND hwnd, int width) {
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // A client rectangle starts at 0,0, so its right and bottom are its size, and the difference
    // to the window is what the frame takes. With a window 206 wide round a client area of 200,
    // asking for 300 sets 300 + 6.
    int frameWidth = (window.right - window.left) - client.right;
    int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, width + frameWidth, kClientHeight + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// One way: once open, the full part stays open until the dialog ends, and a second call does
// nothing.
void OpenFullPart(HWND hwnd, Chooser& chooser) {
    if (chooser.m_full) {
        return;
    }
    chooser.m_full = true;
    SetClientWidth(hwnd, kFullWidth);
    for (HWND control : chooser.m_fullControls) {
        ShowWindow(control, SW_SHOWNA);
    }
    // The button has done its work. It may hold the focus, and a disabled control can't take keys,
    // so the focus moves to the hue field next, with its text selected for typing over.
    EnableWindow(GetDlgItem(hwnd, kChooserDefineId), FALSE);
    HWND hue = GetDlgItem(hwnd, kChooserHueId);
    SetFocus(hue);
    SendMessageA(hue, EM_SETSEL, 0, -1);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Raises flags and destroys nothing; RunColourChooser's loop sees m_done, and the window is taken
// down there.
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
    // Adding the column count before the remainder keeps a step left from going negative: from
    // column 0, (0 - 1 + 8) % 8 = 7. Columns and rows wrap separately, so Right from cell 7 goes
    // to cell 0, and Up from cell 48 goes to row 1 of the custom grid, cell 56.
    int column = (index % kChooserColumns + dx + kChooserColumns) % kChooserColumns;
    int row = (index / kChooserColumns + dy + rows) % rows;
    Pick(hwnd, chooser, row * kChooserColumns + column + (custom ? kBasicCount : 0));
}

// The part of the full part a press at `point` starts dragging in: the
// field, or the luminance bar with its arrows.
Drag DragAt(const Chooser& chooser, POINT point) {
    if (!chooser.m_full) {
        return Drag::None;
    }
    if (PtInRect(&kMixerField, point)) {
        return Drag::Field;
    }
    // Reaches half an arrow above and below the bar, so that the arrow can still be grabbed when
    // it stands at either end.
    RECT bar{kMixerLumBar.left, kMixerLumBar.top - kMixerArrowWidth / 2,
             kMixerLumBar.right + 3 + kMixerArrowWidth, kMixerLumBar.bottom + kMixerArrowWidth / 2};
    return PtInRect(&bar, point) ? Drag::LumBar : Drag::None;
}

void DragTo(HWND hwnd, Chooser& chooser, POINT point) {
    // Works on a copy of the current values, so a drag along the luminance bar keeps hue and
    // saturation. With the mouse captured the point may lie outside the field or bar, and it is
    // handed on as it is.
    Hls hls = chooser.m_hls;
    if (chooser.m_drag == Drag::Field) {
        FieldHueSat(point, &hls);
    } else {
        hls.m_lum = LumBarLum(point.y);
    }
    chooser.m_picked = -1;
    SetFromHls(hwnd, chooser, hls);
}

void Press(HWND hwnd, Chooser& chooser, UINT msg, POINT point) {
    int cell = CellAt(point);
    if (cell >= 0) {
        SetFocus(hwnd);  // the arrows move the pick from here
        Pick(hwnd, chooser, cell);
        // The first click of a double-click has already picked the cell; the second picks it again
        // and confirms.
        if (msg == WM_LBUTTONDBLCLK) {
            Finish(chooser, true);
        }
        return;
    }
    chooser.m_drag = DragAt(chooser, point);
    if (chooser.m_drag != Drag::None) {
        // Capture keeps the moves and the button's release coming to this window when the mouse
        // leaves it; without it a drag could stay on after the button is up.
        SetCapture(hwnd);
        DragTo(hwnd, chooser, point);
    }
}

LRESULT CALLBACK ChooserProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto found = Choosers().find(hwnd);
    // True while CreateWindowExA runs, as the window is entered in the map after that, and again
    // during destruction, as the entry is erased first. Those messages get default handling and
    // don't touch a Chooser.
    if (found == Choosers().end()) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    Chooser& chooser = *found->second;
    switch (msg) {
        case WM_PAINT:
            PaintChooser(hwnd, chooser);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased: PaintChooser fills the whole client area itself,
            // and erasing before that would flicker.
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Press(hwnd, chooser, msg, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            return 0;
        case WM_MOUSEMOVE:
            if (chooser.m_drag != Drag::None) {
                DragTo(hwnd, chooser, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            }
            return 0;
        case WM_LBUTTONUP:
            if (chooser.m_drag != Drag::None) {
                ReleaseCapture();
            }
            chooser.m_drag = Drag::None;
            return 0;
        // Also arrives when another window takes the capture in mid-drag. The drag ends there and
        // the colour reached so far stays.
        case WM_CAPTURECHANGED:
            chooser.m_drag = Drag::None;
            return 0;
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
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case IDOK:
                case IDCANCEL:
                    Finish(chooser, LOWORD(wparam) == IDOK);
                    break;
                case kChooserDefineId:
                    OpenFullPart(hwnd, chooser);
                    break;
                case kChooserAddId:
                    AddToCustom(hwnd, chooser);
                    break;
                default:
                    // Edits report several kinds of notice under the same id; a changed text is
                    // the one that matters here.
                    if (HIWORD(wparam) == EN_CHANGE) {
                        FieldChanged(hwnd, chooser, LOWORD(wparam));
                    }
                    break;
            }
            return 0;
        // Handled here because the default would destroy the window at once, whereas
        // RunColourChooser ends its loop first and then destroys it.
        case WM_CLOSE:
            Finish(chooser, false);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

void RegisterChooserClass() {
    WNDCLASSA existing;
    // The class stays registered after the dialog closes, so a later dialog finds it and skips the
    // registration.
    if (GetClassInfoA(nullptr, kChooserClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    // Without this style Windows sends no WM_LBUTTONDBLCLK, and a double-click would pick without
    // confirming.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ChooserProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kChooserClassName;
    RegisterClassA(&wc);
}

HWND AddControl(HWND chooser, const char* className, const char* text, DWORD style, int id, RECT at) {
    // For a child window the menu argument carries the control's id, which GetDlgItem and
    // WM_COMMAND use later. The rectangle holds edges, while the call wants a width and a height.
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | style, at.left, at.top, at.right - at.left,
                                   at.bottom - at.top, chooser, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                   nullptr, nullptr);
    if (control) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    return control;
}

// The buttons under the grids, and the full part's controls, shown when it is open.
void AddControls(HWND hwnd, Chooser& chooser, bool canOpenFull) {
    // OK and Cancel share the width of the grids with a gap of 8 between them.
    constexpr int kHalf = (kGridsRight - kChooserMargin - 8) / 2;
    HWND define = AddControl(hwnd, "BUTTON", kDefineText, WS_VISIBLE | WS_TABSTOP, kChooserDefineId,
                             RECT{kChooserMargin, kDefineTop, kGridsRight, kDefineTop + kButtonHeight});
    // The button is dead when the caller forbids the full part and also when that part is open
    // from the start.
    EnableWindow(define, canOpenFull && !chooser.m_full);
    AddControl(hwnd, "BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
               RECT{kChooserMargin, kButtonsTop, kChooserMargin + kHalf, kButtonsTop + kButtonHeight});
    AddControl(hwnd, "BUTTON", kCancelText, WS_VISIBLE | WS_TABSTOP, IDCANCEL,
               RECT{kGridsRight - kHalf, kButtonsTop, kGridsRight, kButtonsTop + kButtonHeight});
    DWORD shown = chooser.m_full ? WS_VISIBLE : 0;
    auto add = [&](const char* className, const char* text, DWORD style, int id, RECT at) {
        chooser.m_fullControls.push_back(AddControl(hwnd, className, text, shown | style, id, at));
    };
    add("Static", kSampleLabel, SS_LEFT, -1, RECT{kSample.left, kSample.bottom + 2, kSample.right + 8, kSample.bottom + 18});
    // The first three fields go to the left column and the rest to the right: field 4 has column 4
    // / 3 = 1 and row 4 % 3 = 1. The order of creation is also the order in which Tab visits the
    // edits.
    for (int i = 0; i < 6; ++i) {
        int column = i / 3;
        int left = kColumnLefts[column];
        int top = kFieldsTop + (i % 3) * kFieldRowHeight;
        int editLeft = left + kLabelWidths[column];
        add("Static", kFields[i].m_label, SS_LEFT, -1, RECT{left, top + 3, editLeft, top + 19});
        add("Edit", "", WS_BORDER | WS_TABSTOP, kFields[i].m_id, RECT{editLeft, top, editLeft + kEditWidth, top + 20});
        // back() is the edit just added. Its limit of three characters matches the three digits
        // that ReadField accepts.
        SendMessageA(chooser.m_fullControls.back(), EM_LIMITTEXT, 3, 0);
    }
    add("BUTTON", kAddText, WS_TABSTOP, kChooserAddId,
        RECT{kFullLeft, kButtonsTop, kFullWidth - kChooserMargin, kButtonsTop + kButtonHeight});
    // Comes last because it needs all six edits to exist; it fills them with the starting colour.
    WriteFields(hwnd, chooser);
}

}  // namespace

// Painting and hit testing both take their cells from here, so they can't drift apart. Index 10
// gives column 10 % 8 = 2 and row 10 / 8 = 1. The index counts within its own grid, so custom
// cells start at 0 again.
RECT ChooserCellRect(int index, bool custom) {
    int left = kChooserMargin + (index % kChooserColumns) * kChooserCellWidth;
    int top = (custom ? kChooserCustomTop : kChooserBasicTop) + (index / kChooserColumns) * kChooserCellHeight;
    return RECT{left, top, left + kChooserCellWidth, top + kChooserCellHeight};
}

// An index out of range gives 0, which is also black, the last basic colour, so the result alone
// doesn't tell the two apart.
COLORREF ChooserBasicColour(int index) { return index >= 0 && index < kBasicCount ? kBasicColours[index] : 0; }

// Blocks until the dialog is finished. *chosen is written on confirmation alone and keeps its
// value on cancel or when the window can't be created; custom and chosen may be null.
bool RunColourChooser(HWND owner, COLORREF initial, DWORD flags, COLORREF* custom, COLORREF* chosen) {
    RegisterChooserClass();
    Chooser chooser;
    // Drops the high byte, which is no part of the colour and would make the comparison with the
    // cells below fail.
    chooser.m_colour = initial & 0xFFFFFF;
    chooser.m_hls = RgbToHls(chooser.m_colour);
    chooser.m_callerCustom = custom;
    chooser.m_full = (flags & CC_FULLOPEN) != 0;
    for (int i = 0; i < kCustomCount; ++i) {
        chooser.m_custom[i] = custom ? custom[i] & 0xFFFFFF : RGB(255, 255, 255);
    }
    // The first match wins and the basic colours come first: white picks cell 7 even when unset
    // custom cells are white too.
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
    int width = chooser.m_full ? kFullWidth : kCompactWidth;
    // Centres over the owner's window, or over the screen without one. An owner smaller than the
    // dialog gives a negative offset, so the dialog overhangs it evenly on both sides.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - kClientHeight) / 2;
    // Remembers whether this call did the disabling. An owner that was disabled before, say by
    // another modal window, must stay so afterwards.
    bool disabledOwner = top && IsWindowEnabled(top);
    if (disabledOwner) {
        EnableWindow(top, FALSE);
    }
    // SetClientWidth below sizes the frame round the client area.
    HWND window = CreateWindowExA(0, kChooserClassName, kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, width,
                                  kClientHeight, top, nullptr, nullptr, nullptr);
    bool confirmed = false;
    if (window) {
        chooser.m_field = MakeHueSatField();
        // Must come before AddControls: writing the fields sends notices to ChooserProc, which
        // finds its state, and so the m_writingFields flag, through this entry.
        Choosers()[window] = &chooser;
        SetClientWidth(window, width);
        AddControls(window, chooser, !(flags & CC_PREVENTFULLOPEN));
        ShowWindow(window, SW_SHOW);
        SetFocus(window);
        RunModalLoop(
            window, [&chooser] { return chooser.m_done; },
            [window](MSG* msg) { return IsDialogMessageA(window, msg) != FALSE; });
        // A loop that ended without Finish counts as cancelled.
        confirmed = chooser.m_done && chooser.m_confirmed;
        // Erased before the window is destroyed, so that no late message reaches the state. The
        // field bitmap goes last, as painting uses it.
        Choosers().erase(window);
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
        DeleteObject(chooser.m_field);
    }
    // The owner may have been destroyed while the loop ran. This also runs when the window could
    // not be created, so the owner isn't left disabled.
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
