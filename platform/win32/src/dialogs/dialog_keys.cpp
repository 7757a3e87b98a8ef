// The dialog manager's keyboard: TAB among the tab stops, arrows within a
// group, RETURN for the default button, ESCAPE for Cancel.
#include <windows.h>

#include <cstring>
#include <vector>

#include "controls/control_group.h"

using namespace vp::impl;

namespace {

bool CanTakeFocus(HWND control) {
    LONG style = GetWindowLongA(control, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// A visible child that holds controls of its own (a DS_CONTROL dialog, such
// as a property sheet's page): its controls take part in the parent's keys.
bool IsControlParent(HWND hwnd) {
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    if (!(style & WS_VISIBLE) || !(style & WS_CHILD)) {
        return false;
    }
    if (exStyle & WS_EX_CONTROLPARENT) {
        return true;
    }
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return (style & DS_CONTROL) && std::strcmp(name, "#32770") == 0;
}

void AddControls(HWND parent, std::vector<HWND>* controls) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsControlParent(child)) {
            AddControls(child, controls);
        } else {
            controls->push_back(child);
        }
    }
}

std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    AddControls(dialog, &controls);
    return controls;
}

// Whether hwnd is the dialog itself or a control parent inside it.
bool HoldsControlsOf(HWND dialog, HWND hwnd) {
    return hwnd == dialog || (IsControlParent(hwnd) && IsChild(dialog, hwnd));
}

// The control of dialog that hwnd lies in (a control's own children count
// as the control; controls of a control parent inside the dialog count as
// the dialog's).
HWND ControlOf(HWND dialog, HWND hwnd) {
    while (hwnd && !HoldsControlsOf(dialog, GetParent(hwnd))) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// The control RETURN presses: a focused push button, else the default one.
HWND ReturnTarget(HWND dialog, HWND focus, int* id) {
    if (focus) {
        LRESULT code = SendMessageA(focus, WM_GETDLGCODE, 0, 0);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            *id = GetDlgCtrlID(focus);
            return focus;
        }
    }
    LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    *id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    return GetDlgItem(dialog, *id);
}

void PressReturn(HWND dialog, HWND focus) {
    int id = IDOK;
    HWND target = ReturnTarget(dialog, focus, &id);
    if (target && !IsWindowEnabled(target)) {
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
}

}  // namespace

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = ControlsOf(dialog);
    int count = static_cast<int>(controls.size());
    if (count == 0) {
        return nullptr;
    }
    int start = -1;
    for (int i = 0; i < count; ++i) {
        if (controls[static_cast<size_t>(i)] == control) {
            start = i;
        }
    }
    if (start < 0) {
        start = previous ? 0 : count - 1;
    }
    // Round the list from the control, wrapping, to the next tab stop.
    int step = previous ? -1 : 1;
    for (int k = 1; k <= count; ++k) {
        HWND candidate = controls[static_cast<size_t>(((start + step * k) % count + count) % count)];
        if ((GetWindowLongA(candidate, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(candidate)) {
            return candidate;
        }
    }
    return control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!control || !HoldsControlsOf(dialog, GetParent(control))) {
        return nullptr;
    }
    std::vector<HWND> group = GroupOf(control);
    int count = static_cast<int>(group.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (group[static_cast<size_t>(i)] == control) {
            at = i;
        }
    }
    int step = previous ? -1 : 1;
    for (int k = 1; k < count; ++k) {
        HWND candidate = group[static_cast<size_t>(((at + step * k) % count + count) % count)];
        if (CanTakeFocus(candidate)) {
            return candidate;
        }
    }
    return control;
}

BOOL WINAPI IsDialogMessageA(HWND dialog, MSG* msg) {
    if (!dialog || !msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    bool isKey = msg->message == WM_KEYDOWN || msg->message == WM_CHAR;
    if (!isKey) {
        DispatchMessageA(msg);
        return TRUE;
    }
    HWND focus = ControlOf(dialog, msg->hwnd);
    LRESULT code = focus ? SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
    UINT key = static_cast<UINT>(msg->wParam);
    if (!(code & DLGC_WANTALLKEYS)) {
        if (msg->message == WM_KEYDOWN) {
            switch (key) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) {
                        break;
                    }
                    if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)) {
                        SetFocus(next);
                        // An edit tabbed into shows its whole text selected.
                        if (IsWindow(next) && (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
                            SendMessageA(next, EM_SETSEL, 0, -1);
                        }
                    }
                    return TRUE;
                case VK_RETURN:
                    PressReturn(dialog, focus);
                    return TRUE;
                case VK_ESCAPE:
                    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (!focus || (code & DLGC_WANTARROWS)) {
                        break;
                    }
                    HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
                    if (next && next != focus) {
                        SetFocus(next);
                        // Moving onto a radio button chooses it.
                        if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
                            SendMessageA(next, BM_CLICK, 0, 0);
                        }
                    }
                    return TRUE;
                }
                default:
                    break;
            }
        } else if ((key == '\t' && !(code & DLGC_WANTTAB)) || key == '\r' || key == 0x1B) {
            // The character of a key the dialog took.
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}
