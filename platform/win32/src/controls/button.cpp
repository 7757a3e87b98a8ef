// The "Button" class: push buttons, check boxes (push-like too), radio
// buttons, group boxes and owner-drawn buttons. The kind is read from the
// style at every message, so a style changed at run time (BS_OWNERDRAW set
// with SetWindowLongA) takes effect at the next paint or press.
#include <uxtheme.h>

#include <algorithm>
#include <map>

#include "controls/control_group.h"
#include "controls/control_image.h"
#include "controls/control_text.h"
#include "controls/control_theme.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

constexpr const char* kButtonClassName = "Button";
// The classic check box and radio button, and the gap to their text.
constexpr int kMarkSize = 13;
constexpr int kMarkTextGap = 4;
// Where a group box's caption starts.
constexpr int kGroupCaptionIndent = 8;

// One record per window, holding what the style bits do not. The defaults describe a fresh button:
// unchecked, released, without focus or image.
struct ButtonState {
    // One of the BST_ check values, 0 to 2. SetCheck is the only writer, so its limits on kind and
    // value hold wherever this is read.
    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;     // shown pressed: BST_PUSHED, ODS_SELECTED
    bool m_focused = false;
    bool m_tracking = false;   // the left button went down on it and the capture is held
    bool m_spaceDown = false;  // SPACE pressed it
    HANDLE m_image = nullptr;  // BM_SETIMAGE
    // Says what m_image is. A request or a style that names another type is treated as if no image
    // were set.
    UINT m_imageType = IMAGE_BITMAP;
};

// The map is allocated on first use and never freed, so messages that arrive while the process
// shuts down still find it. Its nodes do not move, so a ButtonState reference stays good while
// other buttons come and go, until this button's own entry is erased.
std::map<HWND, ButtonState>& Buttons() {
    static auto* g_buttons = new std::map<HWND, ButtonState>;
    return *g_buttons;
}

// Looking up a window without an entry adds a default one, so callers need no null check. The same
// holds after WM_NCDESTROY has erased the entry: a further call would add it again.
ButtonState& StateOf(HWND button) { return Buttons()[button]; }

// The kind is a number in the low bits of the style, not a set of flags, so it is compared for
// equality after masking.
UINT KindOf(HWND button) { return static_cast<UINT>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK; }

bool IsCheckKind(UINT kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

bool IsPushKind(UINT kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }

// Drawn as a push button: push buttons, and check boxes and radio buttons with BS_PUSHLIKE.
bool LooksLikePushButton(HWND button) {
    UINT kind = KindOf(button);
    bool pushLike = (GetWindowLongA(button, GWL_STYLE) & BS_PUSHLIKE) != 0;
    return IsPushKind(kind) || ((IsCheckKind(kind) || IsRadioKind(kind)) && pushLike);
}

// The parent gets the control id in the low word and the code in the high word. SendMessageA
// returns only when the parent is done, and its handler may destroy this button, so callers should
// not touch a ButtonState reference afterwards. Without a parent nothing is sent.
void Notify(HWND button, WORD code) {
    HWND parent = GetParent(button);
    if (parent) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code), reinterpret_cast<LPARAM>(button));
    }
}

// ---- painting ----

void DrawOwnerItem(HWND button, HDC dc, UINT action) {
    // The button draws nothing itself here, not even a background: without a parent the area stays
    // as it was. The item can live on the stack because SendMessageA does not return before the
    // parent has drawn. The font scope spans the call, so the parent draws with the button's font.
    const ButtonState& state = StateOf(button);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = action;
    item.itemState = (state.m_pushed ? ODS_SELECTED : 0) | (state.m_focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = dc;
    GetClientRect(button, &item.rcItem);
    HWND parent = GetParent(button);
    if (parent) {
        ControlFontScope font(button, dc);
        SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
}

// Classic text: the colour the parent left in the context (the button-text
// colour unless it chose another), or the disabled emboss (highlight one
// pixel down and right under the shadow colour).
void DrawClassicText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled) {
    if (text.empty()) {
        return;
    }
    // Transparent mode matters most for the disabled look: an opaque second pass would paint over
    // the highlight left by the first.
    int mode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    } else {
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }
    SetBkMode(dc, mode);
}

// The caption of a push button: its image with BS_ICON or BS_BITMAP, else its text.
bool DrawImageCaption(HWND button, HDC dc, const RECT& area, bool enabled) {
    LONG style = GetWindowLongA(button, GWL_STYLE);
    const ButtonState& state = StateOf(button);
    // BS_ICON wins when both styles are set. With neither, 0xFFFF matches no image type, so the
    // result is false and the caller draws text.
    UINT wanted = (style & BS_ICON) ? IMAGE_ICON : (style & BS_BITMAP) ? IMAGE_BITMAP : 0xFFFF;
    return state.m_imageType == wanted && DrawControlImage(dc, state.m_image, wanted, area, !enabled);
}

void FillBackground(HWND button, HDC dc, UINT message, const RECT& rect) {
    // ControlBackground hands back through own a brush that this code must delete. When own stays
    // null the brush belongs to someone else and is left alone.
    HBRUSH own = nullptr;
    HBRUSH brush = ControlBackground(button, dc, message, COLOR_BTNTEXT, &own);
    FillRect(dc, &rect, brush);
    if (own) {
        DeleteObject(own);
    }
}

void PaintPushButton(HWND button, HDC dc) {
    const ButtonState& state = StateOf(button);
    bool enabled = IsWindowEnabled(button) != FALSE;
    // Push-like check boxes and radio buttons stay down while checked or indeterminate. Real push
    // buttons have no check to show, so they are left out.
    bool latched = !IsPushKind(KindOf(button)) && state.m_check != BST_UNCHECKED;
    bool pressed = state.m_pushed || latched;
    std::string text = ControlText(button);
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    RECT rect;
    GetClientRect(button, &rect);
    FillBackground(button, dc, WM_CTLCOLORBTN, rect);
    ControlFontScope font(button, dc);
    ControlTheme theme(button, L"BUTTON");
    RECT focus = rect;
    if (theme.IsOpen()) {
        // The order is the priority: disabled hides pressed, and pressed hides the default look.
        int look = !enabled                                ? PBS_DISABLED
                   : pressed                               ? PBS_PRESSED
                   : KindOf(button) == BS_DEFPUSHBUTTON ? PBS_DEFAULTED
                                                           : PBS_NORMAL;
        theme.DrawBackground(dc, BP_PUSHBUTTON, look, rect);
        if (!DrawImageCaption(button, dc, rect, enabled)) {
            int mode = SetBkMode(dc, TRANSPARENT);
            theme.DrawText(dc, BP_PUSHBUTTON, look, text, kFormat, rect);
            SetBkMode(dc, mode);
        }
        InflateRect(&focus, -3, -3);
    } else {
        RECT frame = rect;
        if (KindOf(button) == BS_DEFPUSHBUTTON) {
            // The default button's extra dark ring.
            HBRUSH ring = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
            FrameRect(dc, &frame, ring);
            DeleteObject(ring);
            // The frame moves inside the ring. On a default button of 75 by 23 the frame becomes
            // (1,1)-(74,22), and the focus rectangle below, 3 further in, (4,4)-(71,19).
            InflateRect(&frame, -1, -1);
        }
        UINT look = DFCS_BUTTONPUSH | (state.m_pushed ? DFCS_PUSHED : 0) | (latched ? DFCS_CHECKED : 0) |
                    (enabled ? 0 : DFCS_INACTIVE);
        DrawFrameControl(dc, &frame, DFC_BUTTON, look);
        RECT label = frame;
        // The caption moves one pixel down and right with the pressed face; the frame and the
        // focus rectangle stay put.
        if (pressed) {
            OffsetRect(&label, 1, 1);
        }
        if (!DrawImageCaption(button, dc, label, enabled)) {
            DrawClassicText(dc, text, label, kFormat, enabled);
        }
        focus = frame;
        InflateRect(&focus, -3, -3);
    }
    // DrawFocusRect inverts pixels, so drawing it twice removes it. That works here because each
    // paint first fills the whole client area, which wipes the rectangle of the last one.
    if (state.m_focused) {
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheckOrRadio(HWND button, HDC dc) {
    const ButtonState& state = StateOf(button);
    UINT kind = KindOf(button);
    bool enabled = IsWindowEnabled(button) != FALSE;
    bool leftText = (GetWindowLongA(button, GWL_STYLE) & BS_LEFTTEXT) != 0;
    RECT rect;
    GetClientRect(button, &rect);
    FillBackground(button, dc, WM_CTLCOLORSTATIC, rect);
    // Centres the mark vertically. In a client area 20 high, (20 - 13) / 2 = 3, so the mark covers
    // rows 3 to 15.
    int top = rect.top + (rect.bottom - rect.top - kMarkSize) / 2;
    int left = leftText ? rect.right - kMarkSize : rect.left;
    RECT mark{left, top, left + kMarkSize, top + kMarkSize};
    UINT look = (IsRadioKind(kind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                (state.m_check != BST_UNCHECKED ? DFCS_CHECKED : 0) | (state.m_pushed ? DFCS_PUSHED : 0) |
                (enabled ? 0 : DFCS_INACTIVE);
    ControlTheme theme(button, L"BUTTON");
    bool themed = false;
    if (theme.IsOpen()) {
        int part = IsRadioKind(kind) ? BP_RADIOBUTTON : BP_CHECKBOX;
        // The check states come in fours: unchecked, checked, mixed; each normal, hot, pressed, disabled.
        int column = !enabled ? 3 : state.m_pushed ? 2 : 0;
        int row = state.m_check == BST_CHECKED ? 1 : state.m_check == BST_INDETERMINATE ? 2 : 0;
        // Theme state numbers start at 1. Checked and pressed is row 1, column 2: 1 * 4 + 2 + 1 =
        // 7. Column 1, hot, is not used, since the pointer resting on the button is not tracked.
        themed = theme.DrawBackground(dc, part, row * 4 + column + 1, mark);
    }
    // Reached without a theme, and also when the theme could not draw the part, so a mark is drawn
    // in both cases.
    if (!themed) {
        DrawFrameControl(dc, &mark, DFC_BUTTON, look);
    }
    RECT label = rect;
    if (leftText) {
        label.right = mark.left - kMarkTextGap;
    } else {
        label.left = mark.right + kMarkTextGap;
    }
    ControlFontScope font(button, dc);
    std::string text = ControlText(button);
    constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawClassicText(dc, text, label, kFormat, enabled);
    if (state.m_focused && !text.empty()) {
        RECT extent = label;
        // DT_CALCRECT measures without drawing. Only the size of the result is used: the vertical
        // position is worked out again below, to match where DT_VCENTER put the text.
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent, kFormat | DT_CALCRECT);
        int height = extent.bottom - extent.top;
        // One pixel of room around the text, cut off at the label's right edge. With a label 20
        // high and text 13 high, the top is (20 - 13) / 2 - 1 = 2 and the bottom 2 + 13 + 2 = 17.
        // The bottom is filled in next because it depends on the top.
        RECT focus{label.left - 1, label.top + (label.bottom - label.top - height) / 2 - 1,
                   std::min(label.right, extent.right + 1), 0};
        focus.bottom = focus.top + height + 2;
        DrawFocusRect(dc, &focus);
    }
}

// A group box paints its frame and caption only: the controls inside it
// and the parent's face show through.
void PaintGroupBox(HWND button, HDC dc) {
    RECT rect;
    GetClientRect(button, &rect);
    // The font must be selected before the metrics are read, because the frame and the caption are
    // both placed by its height.
    ControlFontScope font(button, dc);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    std::string text = ControlText(button);
    RECT frame = rect;
    // The top line runs through the middle of the caption: with a text height of 16 it lies 8
    // pixels down, while the caption starts at the top of the client area.
    frame.top += metrics.tmHeight / 2;
    HBRUSH own = nullptr;
    HBRUSH brush = ControlBackground(button, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, &own);
    // The edge comes before the caption, so that the fill below can cut the gap out of it.
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
        RECT caption{rect.left + kGroupCaptionIndent, rect.top, rect.right - kGroupCaptionIndent,
                     rect.top + metrics.tmHeight};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &caption, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        // A blank either side of the caption breaks the line.
        RECT under{caption.left - 2, caption.top, caption.right + 2, caption.bottom};
        FillRect(dc, &under, brush);
        DrawClassicText(dc, text, caption, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(button) != FALSE);
    }
    if (own) {
        DeleteObject(own);
    }
}

// Both WM_PAINT and DrawNow come through here, so the two draw alike. Owner-drawn and group boxes
// are picked out first; what is neither of these nor push-like is drawn as a check box or radio
// button. Only the owner-drawn branch uses the action.
void Paint(HWND button, HDC dc, UINT action) {
    UINT kind = KindOf(button);
    if (kind == BS_OWNERDRAW) {
        DrawOwnerItem(button, dc, action);
    } else if (kind == BS_GROUPBOX) {
        PaintGroupBox(button, dc);
    } else if (LooksLikePushButton(button)) {
        PaintPushButton(button, dc);
    } else {
        PaintCheckOrRadio(button, dc);
    }
}

// A change of look is drawn at once, as the real control does, so the
// pressed look shows while the pointer is held.
void DrawNow(HWND button, UINT action) {
    // A hidden button keeps its new state in the map and shows it at the first paint after it
    // becomes visible.
    if (!IsWindowVisible(button)) {
        return;
    }
    HDC dc = GetDC(button);
    if (dc) {
        Paint(button, dc, action);
        ReleaseDC(button, dc);
    }
}

// ---- state ----

void SetPushed(HWND button, bool pushed) {
    ButtonState& state = StateOf(button);
    // Mouse moves and key repeats ask for the same state over and over. Leaving early spares the
    // redraw and, for an owner-drawn button, another WM_DRAWITEM to the parent.
    if (state.m_pushed == pushed) {
        return;
    }
    // Stored before drawing, because the paint code reads the state from the map.
    state.m_pushed = pushed;
    DrawNow(button, ODA_SELECT);
}

void SetCheck(HWND button, UINT check) {
    UINT kind = KindOf(button);
    // Push buttons, group boxes and owner-drawn buttons hold no check, so BM_SETCHECK leaves them
    // unchanged.
    if (!IsCheckKind(kind) && !IsRadioKind(kind)) {
        return;
    }
    // Only three-state boxes keep the indeterminate state.
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) {
        check = BST_CHECKED;
    }
    ButtonState& state = StateOf(button);
    if (state.m_check != check) {
        state.m_check = check;
        DrawNow(button, ODA_DRAWENTIRE);
    }
}

// An automatic radio button checks itself and clears the others of its group.
void CheckAutoRadio(HWND button) {
    // The others are cleared first, so the group does not show two checked buttons on the way.
    // They are cleared by message, so each member's own window procedure handles the change. Radio
    // buttons of the non-automatic kind are skipped.
    for (HWND member : GroupOf(button)) {
        if (member != button && KindOf(member) == BS_AUTORADIOBUTTON) {
            SendMessageA(member, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SetCheck(button, BST_CHECKED);
}

// What a completed press does: the automatic kinds change their check,
// and the parent hears BN_CLICKED.
void Click(HWND button) {
    ButtonState& state = StateOf(button);
    switch (KindOf(button)) {
        case BS_AUTOCHECKBOX:
            SetCheck(button, state.m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            // Steps through unchecked, checked, indeterminate and back: 0, 1, 2, 0.
            SetCheck(button, (state.m_check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            CheckAutoRadio(button);
            break;
        default:
            break;
    }
    // Sent last, so a parent that asks for BM_GETCHECK in its handler sees the new check. It is
    // sent even if the check did not change, as when a checked radio button is clicked again.
    Notify(button, BN_CLICKED);
}

bool PointInside(HWND button, LPARAM lparam) {
    RECT client;
    GetClientRect(button, &client);
    // The coordinates are signed: while the capture is held, the pointer can be left of or above
    // the client area. PtInRect leaves out the right and bottom edges, so x = 75 is outside a
    // button 75 wide.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    return PtInRect(&client, point) != FALSE;
}

// Tells the dialog keyboard code how to treat the button. The default and non-default answers let
// it move the default look between push buttons, and the static answer marks a group box as
// something that takes no input.
LRESULT DialogCode(HWND button) {
    UINT kind = KindOf(button);
    if (kind == BS_GROUPBOX) {
        return DLGC_STATIC;
    }
    if (IsRadioKind(kind)) {
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    }
    if (kind == BS_DEFPUSHBUTTON) {
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    }
    if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) {
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
    return DLGC_BUTTON;
}

// Input messages change the state through SetPushed and SetCheck, which redraw at once; a press
// that completes goes on to Click, which notifies the parent. A press starts with the left button
// or SPACE and can be cancelled by losing the capture or the focus, in which case no BN_CLICKED is
// sent.
LRESULT CALLBACK ButtonProc(HWND button, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_CREATE:
            StateOf(button);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(button, &paint);
            if (dc) {
                Paint(button, dc, ODA_DRAWENTIRE);
                EndPaint(button, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            // Painting covers what it needs; a group box leaves its inside to the parent.
            return 1;
        case WM_LBUTTONDOWN:
        // The class asks for double clicks, so the second of two quick presses arrives as this
        // message. Treating it as a plain press makes both count as clicks.
        case WM_LBUTTONDBLCLK:
            if (KindOf(button) == BS_GROUPBOX) {
                return 0;
            }
            if (GetFocus() != button) {
                SetFocus(button);
            }
            SetCapture(button);
            StateOf(button).m_tracking = true;
            SetPushed(button, true);
            return 0;
        case WM_MOUSEMOVE:
            if (StateOf(button).m_tracking && GetCapture() == button) {
                // Dragging off the button releases its look and dragging back presses it again,
                // while the capture stays held.
                SetPushed(button, PointInside(button, lparam));
            }
            return 0;
        case WM_LBUTTONUP: {
            ButtonState& state = StateOf(button);
            if (!state.m_tracking) {
                return 0;
            }
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to this same procedure.
            // That handler would otherwise take the release for a cancelled press.
            state.m_tracking = false;
            bool inside = PointInside(button, lparam);
            if (GetCapture() == button) {
                ReleaseCapture();
            }
            // The button is drawn released before Click, because the parent's handler may run for
            // long, for instance with a modal dialog.
            SetPushed(button, false);
            if (inside) {
                Click(button);
            }
            return 0;
        }
        case WM_CAPTURECHANGED: {
            ButtonState& state = StateOf(button);
            // Still tracking here means the capture was lost in mid-press: the press is dropped
            // without a click.
            if (state.m_tracking) {
                state.m_tracking = false;
                SetPushed(button, false);
            }
            return 0;
        }
        case WM_KEYDOWN:
            // SPACE is ignored while the mouse holds the button down, so one press cannot end in
            // two clicks.
            if (wparam == VK_SPACE && !StateOf(button).m_tracking && KindOf(button) != BS_GROUPBOX) {
                StateOf(button).m_spaceDown = true;
                SetPushed(button, true);
            }
            return 0;
        case WM_KEYUP:
            if (wparam == VK_SPACE && StateOf(button).m_spaceDown) {
                // Cleared before Click: if the parent's handler moves the focus, WM_KILLFOCUS then
                // finds no key press left to cancel.
                StateOf(button).m_spaceDown = false;
                SetPushed(button, false);
                Click(button);
            }
            return 0;
        case WM_SETFOCUS:
            StateOf(button).m_focused = true;
            DrawNow(button, ODA_FOCUS);
            return 0;
        case WM_KILLFOCUS: {
            ButtonState& state = StateOf(button);
            state.m_focused = false;
            // The key release will go to another window, so the press is cancelled here; otherwise
            // the button would stay down.
            if (state.m_spaceDown) {
                state.m_spaceDown = false;
                SetPushed(button, false);
            }
            DrawNow(button, ODA_FOCUS);
            return 0;
        }
        case WM_ENABLE:
            DrawNow(button, ODA_DRAWENTIRE);
            return 0;
        case WM_SETTEXT: {
            // The default procedure stores the text, so it has to run before the redraw, which
            // reads it back.
            LRESULT result = DefWindowProcA(button, msg, wparam, lparam);
            DrawNow(button, ODA_DRAWENTIRE);
            return result;
        }
        case WM_SETFONT:
            SetControlFont(button, reinterpret_cast<HFONT>(wparam));
            if (LOWORD(lparam)) {
                InvalidateRect(button, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ControlFont(button));
        case WM_NCHITTEST:
            // A group box only frames its controls: the pointer reaches what lies beneath.
            if (KindOf(button) == BS_GROUPBOX) {
                return HTTRANSPARENT;
            }
            return DefWindowProcA(button, msg, wparam, lparam);
        case WM_GETDLGCODE:
            return DialogCode(button);
        case BM_GETCHECK:
            return StateOf(button).m_check;
        case BM_SETCHECK:
            SetCheck(button, static_cast<UINT>(wparam));
            return 0;
        case BM_GETSTATE: {
            const ButtonState& state = StateOf(button);
            // The check value takes the low two bits and the flags lie above it: checked and
            // pushed gives 1 | 4 = 5.
            return state.m_check | (state.m_pushed ? BST_PUSHED : 0) | (state.m_focused ? BST_FOCUS : 0);
        }
        case BM_SETSTATE:
            SetPushed(button, wparam != 0);
            return 0;
        case BM_SETSTYLE: {
            LONG style = GetWindowLongA(button, GWL_STYLE);
            // Only the low word, the button styles, is replaced; the window styles above it are
            // kept. 0x50010000 with BS_DEFPUSHBUTTON, 1, becomes 0x50010001.
            SetWindowLongA(button, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000) | LOWORD(wparam)));
            if (LOWORD(lparam)) {
                InvalidateRect(button, nullptr, TRUE);
            }
            return 0;
        }
        case BM_CLICK:
            // A click by message skips the pressed look and goes straight to Click. A disabled
            // button ignores it.
            if (IsWindowEnabled(button)) {
                Click(button);
            }
            return 0;
        case BM_GETIMAGE: {
            const ButtonState& state = StateOf(button);
            return state.m_imageType == wparam ? reinterpret_cast<LRESULT>(state.m_image) : 0;
        }
        case BM_SETIMAGE: {
            ButtonState& state = StateOf(button);
            // The old image is returned only if it is of the type being set. The button does not
            // delete images, so the caller keeps ownership and must keep the handle alive while it
            // is set.
            HANDLE previous = state.m_imageType == wparam ? state.m_image : nullptr;
            state.m_image = reinterpret_cast<HANDLE>(lparam);
            state.m_imageType = static_cast<UINT>(wparam);
            InvalidateRect(button, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_NCDESTROY:
            // The last message a window gets. Windows can reuse the handle value, so an entry left
            // behind would give a later button this one's state.
            Buttons().erase(button);
            ForgetControlFont(button);
            return DefWindowProcA(button, msg, wparam, lparam);
        default:
            return DefWindowProcA(button, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterButtonClass() {
    WNDCLASSA existing;
    // Makes a repeated call harmless: once the class can be found, nothing is registered again.
    if (GetClassInfoA(nullptr, kButtonClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    // Without CS_DBLCLKS the second press of a double click would come as another WM_LBUTTONDOWN;
    // ButtonProc handles both messages alike.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ButtonProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kButtonClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
