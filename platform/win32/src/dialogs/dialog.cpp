// Dialog windows: the #32770 class, creation from templates, modal runs.
#include "dialogs/dialog.h"

#include <vplatform/modal_driver.h>
#include <vplatform/resources.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "controls/system_classes.h"
#include "system/resources_internal.h"
#include "window/modal_loop.h"
#include "window/window.h"

namespace vp::impl {
namespace {

// Builds dialog windows from templates, routes their messages to the dialog procedure and runs
// them modally. CreateDialogFromTemplate measures the font, creates the hidden window, records a
// DialogInfo for it, then makes the controls and sends WM_INITDIALOG. That map entry links the
// rest: EndDialog only marks it, RunModalDialog watches the mark through DialogEnded and destroys
// the window, and WM_NCDESTROY frees the font and drops the entry. DefDlgProcA offers each message
// to the dialog procedure first and supplies the default behaviour for what it declines.
struct DialogInfo {
    // Pixels for 4 horizontal and 8 vertical dialog units, measured from the font by
    // DialogBaseUnits.
    int m_baseX = 8;
    int m_baseY = 16;
    HFONT m_font = nullptr;  // the template's font, owned; null: the system font
    // Set by EndDialog; the window itself still exists, hidden, until someone destroys it.
    bool m_ended = false;
    INT_PTR m_result = 0;
    // Whether the procedure returned nonzero for the latest WM_COMMAND.
    bool m_procedureTookCommand = false;
};

// Allocated once and never freed, so a dialog destroyed late in process exit still finds the map.
// Map nodes do not move, so a DialogInfo pointer stays valid while other dialogs come and go,
// until its own entry is erased.
std::map<HWND, DialogInfo>& Dialogs() {
    static auto* g_dialogs = new std::map<HWND, DialogInfo>;
    return *g_dialogs;
}

// Null for a window that is no dialog or no longer exists. Look the entry up again after calling
// out to a dialog procedure, which may have destroyed the window.
DialogInfo* FindDialog(HWND dialog) {
    auto it = Dialogs().find(dialog);
    return it == Dialogs().end() || !IsWindow(dialog) ? nullptr : &it->second;
}

// Rounds half away from zero, as MulDiv does.
int ScaleUnits(int value, int base, int divisor) {
    // Widened so the product cannot overflow. With base 7 and divisor 4, 2 units are 14 / 4 = 3.5
    // and give 4; -2 units give -4.
    long long product = static_cast<long long>(value) * base;
    long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

// Scales the size separately from the position, so controls of equal units get equal pixels
// wherever they stand. With a base of 7, x = 3 and cx = 3 give left 5 and right 10, where scaling
// the right edge 6 directly would give 11.
RECT MapUnits(const DialogInfo& info, short x, short y, short cx, short cy) {
    int left = ScaleUnits(x, info.m_baseX, 4);
    int top = ScaleUnits(y, info.m_baseY, 8);
    return RECT{left, top, left + ScaleUnits(cx, info.m_baseX, 4), top + ScaleUnits(cy, info.m_baseY, 8)};
}

// These messages return the dialog procedure's own value; all others
// return DWLP_MSGRESULT when the procedure handled them.
bool ReturnsProcedureValue(UINT msg) {
    constexpr UINT kCompareItem = 0x0039, kVKeyToItem = 0x002E, kCharToItem = 0x002F, kQueryDragIcon = 0x0037;
    constexpr UINT kFirstCtlColor = 0x0132, kLastCtlColor = 0x0138;
    // The sender needs the value itself: a brush handle from the WM_CTLCOLOR messages, the focus
    // decision from WM_INITDIALOG.
    return msg == WM_INITDIALOG || msg == kCompareItem || msg == kVKeyToItem || msg == kCharToItem ||
           msg == kQueryDragIcon || (msg >= kFirstCtlColor && msg <= kLastCtlColor);
}

// The control that takes the focus first: the first visible, enabled one
// with WS_TABSTOP, else the first control.
HWND FirstFocusControl(HWND dialog) {
    HWND first = GetWindow(dialog, GW_CHILD);
    for (HWND child = first; child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            return child;
        }
    }
    // Null when the dialog has no controls; otherwise this may be a hidden or disabled one.
    return first;
}

// Makes the control with `id` the default push button and the old one a
// plain push button.
void SetDefaultButton(HWND dialog, int id) {
    // Walks the whole list without stopping early, as the old default may come before or after the
    // new one. An id that matches no control still demotes the old default.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LRESULT code = SendMessageA(child, WM_GETDLGCODE, 0, 0);
        bool wanted = GetDlgCtrlID(child) == id;
        if ((code & DLGC_DEFPUSHBUTTON) && !wanted) {
            // The last argument asks the button to redraw with its new border.
            SendMessageA(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        } else if ((code & DLGC_UNDEFPUSHBUTTON) && wanted &&
                   (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON) {
            SendMessageA(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
    }
}

}  // namespace

// Null when the name yields no numeric id or the module has no such dialog. The template belongs
// to the module's resources; callers must not free it.
const vp::DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR templateName) {
    UINT id = 0;
    if (!ResourceIdFromName(templateName, &id)) {
        return nullptr;
    }
    const vp::ResourceEntry* entry = vp::FindModuleResource(instance, vp::RES_DIALOG, id);
    return entry ? static_cast<const vp::DialogTemplate*>(entry->data) : nullptr;
}

// Client size in pixels, without the frame. It measures with the same font and rounding as
// CreateDialogFromTemplate, so the two agree; the font lives only for the measurement.
SIZE TemplatePixelSize(const vp::DialogTemplate& tmpl) {
    DialogInfo info;
    HFONT font = CreateTemplateFont(tmpl.fontFace, tmpl.fontSize);
    DialogBaseUnits(font, &info.m_baseX, &info.m_baseY);
    if (font) {
        DeleteObject(font);
    }
    // With the origin at 0, right and bottom are the width and height.
    RECT rect = MapUnits(info, 0, 0, tmpl.cx, tmpl.cy);
    return SIZE{rect.right, rect.bottom};
}

// Returns the dialog still hidden, whatever its style says; showing it is left to the caller. Null
// when the template is malformed, a window cannot be created, or the procedure destroys the dialog
// during WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE instance, const vp::DialogTemplate& tmpl, HWND parent, DLGPROC proc,
                              LPARAM param) {
    if (tmpl.itemCount < 0 || (tmpl.itemCount > 0 && !tmpl.items)) {
        return nullptr;
    }
    RegisterDialogClass();
    RegisterSystemControlClasses();
    DialogInfo info;
    info.m_font = CreateTemplateFont(tmpl.fontFace, tmpl.fontSize);
    DialogBaseUnits(info.m_font, &info.m_baseX, &info.m_baseY);
    RECT rect = MapUnits(info, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    // The template gives the client area; the frame goes round it.
    RECT frame{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    AdjustWindowRectEx(&frame, tmpl.style, FALSE, tmpl.exStyle);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    bool child = (tmpl.style & WS_CHILD) != 0;
    // A child dialog keeps its template position, which already counts from its parent; the rest
    // is for popups, placed in screen coordinates.
    if (!child) {
        // A popup's position counts from its owner's client area.
        HWND owner = parent ? TopLevelOf(parent) : nullptr;
        // Without an owner the whole screen serves as the area.
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (owner) {
            GetWindowRect(owner, &area);
        }
        // DS_CENTER discards the template's x and y.
        if (tmpl.style & DS_CENTER) {
            POINT at = CentredOnScreen(area, width, height);
            rect.left = at.x;
            rect.top = at.y;
        } else {
            rect.left += area.left;
            rect.top += area.top;
        }
    }
    // WS_VISIBLE is held back so the dialog does not appear before its controls exist and
    // WM_INITDIALOG has filled them.
    HWND dialog = CreateWindowExA(tmpl.exStyle, kDialogClassName, tmpl.caption,
                                  tmpl.style & ~static_cast<DWORD>(WS_VISIBLE), rect.left, rect.top, width, height,
                                  parent, nullptr, instance, nullptr);
    if (!dialog) {
        // No map entry exists yet, so the font must be freed here; once the entry is stored,
        // WM_NCDESTROY does it.
        if (info.m_font) {
            DeleteObject(info.m_font);
        }
        return nullptr;
    }
    // Must precede the procedure and the controls: WM_GETFONT, MapDialogRect and EndDialog all
    // look up this entry, and the procedure may use them during WM_INITDIALOG.
    Dialogs()[dialog] = info;
    WPARAM font = reinterpret_cast<WPARAM>(info.m_font);
    // Messages sent during CreateWindowExA above found no procedure and got the default handling.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<intptr_t>(proc));
    for (int i = 0; i < tmpl.itemCount; ++i) {
        const vp::DialogItemTemplate& item = tmpl.items[i];
        RECT itemRect = MapUnits(info, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExA(item.exStyle, item.className, item.text ? item.text : "",
                                       item.style | WS_CHILD | WS_VISIBLE, itemRect.left, itemRect.top,
                                       itemRect.right - itemRect.left, itemRect.bottom - itemRect.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
        // A control whose class does not exist fails the whole dialog.
        if (!control) {
            // Takes the controls made so far with it, and WM_NCDESTROY releases the font and the
            // entry.
            DestroyWindow(dialog);
            return nullptr;
        }
        // Controls write in the dialog's font, told before WM_INITDIALOG.
        if (font) {
            SendMessageA(control, WM_SETFONT, font, FALSE);
        }
    }
    HWND focus = FirstFocusControl(dialog);
    // The procedure answers nonzero to accept the proposed focus, or zero when it has set the
    // focus itself.
    LRESULT setFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    // The procedure may have destroyed the proposed control while initialising.
    if (setFocus && focus && IsWindow(focus)) {
        SetFocus(focus);
    }
    return dialog;
}

// Returns the value given to EndDialog or the driver's answer, and -1 when the dialog could not be
// created. A non-null leftOpen is called if the dialog is still open after the run, as a last
// chance to end it.
INT_PTR RunModalDialog(HINSTANCE instance, const vp::DialogTemplate& tmpl, HWND parent, DLGPROC proc, LPARAM param,
                       void (*leftOpen)(HWND dialog)) {
    // The owner is disabled while the dialog runs, and its focus restored after.
    HWND owner = parent ? TopLevelOf(parent) : nullptr;
    HWND previousFocus = GetFocus();
    // Remembers whether this call did the disabling. An owner already disabled, say by an outer
    // modal dialog, must stay so afterwards.
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) {
        EnableWindow(owner, FALSE);
    }
    INT_PTR result = -1;
    HWND dialog = CreateDialogFromTemplate(instance, tmpl, owner, proc, param);
    if (dialog) {
        // A procedure can call EndDialog during WM_INITDIALOG; the dialog is then never shown and
        // its result is taken straight away.
        if (!vp::DialogEnded(dialog, &result)) {
            ShowWindow(dialog, SW_SHOW);
            vp::ModalRequest request;
            request.kind = "dialog";
            request.caption = tmpl.caption ? tmpl.caption : "";
            request.flags = tmpl.style;
            // Stands unless EndDialog or the driver supplies another, because DialogEnded leaves
            // the result alone when the dialog has not ended.
            result = IDCANCEL;
            vp::ModalDriver& driver = vp::GetModalDriver();
            if (driver.RecordForPerson(request)) {
                // The person operates it; the dialog manager takes its keys.
                RunModalLoop(
                    dialog, [dialog] { return vp::DialogEnded(dialog, nullptr); },
                    [dialog](MSG* msg) { return IsDialogMessageA(dialog, msg) != FALSE; });
                vp::DialogEnded(dialog, &result);
            } else {
                driver.AnswerDialog(request, dialog, &result);
            }
            if (leftOpen && IsWindow(dialog) && !vp::DialogEnded(dialog, nullptr)) {
                leftOpen(dialog);
            }
            // Read again because leftOpen may have ended the dialog with a result of its own.
            if (leftOpen) {
                vp::DialogEnded(dialog, &result);
            }
        }
    }
    // The owner is enabled before the dialog is destroyed. In the other order Windows would find
    // it disabled when the active dialog goes and could activate another program's window.
    if (disabledOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
    if (dialog && IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    if (owner && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
    // The control that had the focus may have been destroyed meanwhile.
    if (previousFocus && IsWindow(previousFocus)) {
        SetFocus(previousFocus);
    }
    return result;
}

bool DialogProcedureTookLastCommand(HWND dialog) {
    const DialogInfo* info = FindDialog(dialog);
    return info && info->m_procedureTookCommand;
}

// Null for a size of zero or less, which the rest of the code takes as the system font. The caller
// owns the font.
HFONT CreateTemplateFont(LPCSTR face, int points) {
    if (points <= 0) {
        return nullptr;
    }
    LOGFONTA font{};
    // Points at 96 dots an inch, as the character height.
    font.lfHeight = -static_cast<LONG>(std::lround(points * 96.0 / 72.0));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    if (face) {
        // Cuts a longer face name to the 31 bytes the field holds besides its terminator.
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
    }
    return CreateFontIndirectA(&font);
}

// Centres on the area, then pushes the window back onto the screen. The outer max wins when the
// window is larger than the screen: 800 wide on a 640 screen gives x = 0, keeping the left edge in
// view.
POINT CentredOnScreen(const RECT& area, int width, int height) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    x = std::max(0, std::min(x, screenWidth - width));
    y = std::max(0, std::min(y, screenHeight - height));
    return POINT{x, y};
}

// The horizontal unit is the average width of the 52 letters, rounded to nearest: an extent of 338
// divided by 26 is 13, twice the average, and (13 + 1) / 2 gives 7. The vertical unit is the
// font's height.
void DialogBaseUnits(HFONT font, int* baseX, int* baseY) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{};
    SIZE extent{};
    bool measured = GetTextMetricsA(dc, &metrics) && GetTextExtentPoint32A(dc, kAlphabet, 52, &extent);
    // Deselected before the DC is deleted, so callers can delete the font afterwards.
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Falls back to 8 by 16, so a failed measurement cannot collapse the dialog to nothing.
    if (!measured || metrics.tmHeight <= 0 || extent.cx <= 0) {
        *baseX = 8;
        *baseY = 16;
        return;
    }
    *baseX = static_cast<int>((extent.cx / 26 + 1) / 2);
    *baseY = static_cast<int>(metrics.tmHeight);
}

// Can be called before each creation; an existing registration is kept.
void RegisterDialogClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kDialogClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefDlgProcA;
    // Room in each window for the DWLP_ values, among them the dialog procedure and the message
    // result.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl

using namespace vp::impl;

// A nonzero return from the procedure ends the handling here; zero passes the message on to the
// defaults below.
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (proc) {
        // Cleared each time, so a procedure that sets no result returns 0 and not the value left
        // by an earlier message.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, msg, wparam, lparam);
        // Noted for DialogProcedureTookLastCommand. The entry is looked up only after the call,
        // since the command may have destroyed the dialog.
        if (msg == WM_COMMAND) {
            if (DialogInfo* info = FindDialog(dialog)) {
                info->m_procedureTookCommand = handled != 0;
            }
        }
        if (handled) {
            if (ReturnsProcedureValue(msg)) {
                return handled;
            }
            return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        }
        // The procedure may have destroyed the window even while declining the message; the
        // defaults need a live one.
        if (!IsWindow(dialog)) {
            return 0;
        }
    }
    switch (msg) {
        case WM_INITDIALOG:
        case WM_COMMAND:
            // OK and Cancel end nothing by themselves: the dialog procedure decides.
            return 0;
        // The command is sent even when there is no Cancel button; its control handle is then
        // null.
        case WM_CLOSE:
            // Closing a dialog is its Cancel button.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_ACTIVATE:
            // When the focus is already on a control inside, it stays there; a dialog without
            // controls takes the focus itself.
            if (LOWORD(wparam) != WA_INACTIVE && !IsChild(dialog, GetFocus())) {
                HWND focus = FirstFocusControl(dialog);
                SetFocus(focus ? focus : dialog);
            }
            return 0;
        case WM_ERASEBKGND: {
            // A dialog shows the button face behind its controls.
            RECT area;
            HDC dc = reinterpret_cast<HDC>(wparam);
            // Only the part being repainted is filled. Returning 1 tells the system that the
            // background is done.
            if (GetClipBox(dc, &area) == ERROR) {
                return 0;
            }
            HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
            FillRect(dc, &area, face);
            DeleteObject(face);
            return 1;
        }
        case DM_GETDEFID: {
            // The default push button is the one whose style says so.
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
                    return MAKELONG(GetDlgCtrlID(child), DC_HASDEFID);
                }
            }
            // A zero high word, without DC_HASDEFID, means there is no default button.
            return 0;
        }
        case DM_SETDEFID:
            SetDefaultButton(dialog, static_cast<int>(wparam));
            return TRUE;
        case WM_GETFONT: {
            const DialogInfo* info = FindDialog(dialog);
            return info ? reinterpret_cast<LRESULT>(info->m_font) : 0;
        }
        // Searches the map directly and not through FindDialog, so the clean-up does not depend on
        // IsWindow for a window being destroyed.
        case WM_NCDESTROY: {
            auto it = Dialogs().find(dialog);
            if (it != Dialogs().end()) {
                // The controls are gone by now (they are destroyed first).
                if (it->second.m_font) {
                    DeleteObject(it->second.m_font);
                }
                Dialogs().erase(it);
            }
            return DefWindowProcA(dialog, msg, wparam, lparam);
        }
        default:
            return DefWindowProcA(dialog, msg, wparam, lparam);
    }
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const vp::DialogTemplate* tmpl = FindDialogTemplate(instance, templateName);
    if (!tmpl) {
        return nullptr;
    }
    HWND dialog = CreateDialogFromTemplate(instance, *tmpl, parent, proc, param);
    // Creation left the window hidden, so the template's own WS_VISIBLE is honoured here.
    if (dialog && (tmpl->style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOW);
    }
    return dialog;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                               LPARAM param) {
    const vp::DialogTemplate* tmpl = FindDialogTemplate(instance, templateName);
    if (!tmpl) {
        return -1;
    }
    return RunModalDialog(instance, *tmpl, parent, proc, param, nullptr);
}

// Destroys nothing, so a procedure can call it from within its own message. The mark is set before
// hiding, so messages sent by ShowWindow already see the dialog as ended. A second call replaces
// the result.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogInfo* info = FindDialog(dialog);
    if (!info) {
        return FALSE;
    }
    info->m_ended = true;
    info->m_result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// Writes the result only when it returns true; RunModalDialog relies on this to keep its default.
// A null pointer just asks the question.
bool vp::DialogEnded(HWND dialog, INT_PTR* result) {
    const DialogInfo* info = FindDialog(dialog);
    if (!info || !info->m_ended) {
        return false;
    }
    if (result) {
        *result = info->m_result;
    }
    return true;
}

// Scales each edge on its own, unlike MapUnits: with a horizontal base of 7, left 3 and right 6
// become 5 and 11.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    const DialogInfo* info = FindDialog(dialog);
    if (!info || !rect) {
        return FALSE;
    }
    rect->left = ScaleUnits(rect->left, info->m_baseX, 4);
    rect->right = ScaleUnits(rect->right, info->m_baseX, 4);
    rect->top = ScaleUnits(rect->top, info->m_baseY, 8);
    rect->bottom = ScaleUnits(rect->bottom, info->m_baseY, 8);
    return TRUE;
}
