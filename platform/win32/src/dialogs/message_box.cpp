// MessageBoxA: a modal request the person answers in a box on the screen
// (interactive), or else the modal driver.
#include <vplatform/modal_driver.h>

#include "dialogs/message_box_window.h"

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    vp::ModalRequest request;
    request.kind = "messagebox";
    request.text = text ? text : "";
    // Windows captions an untitled box "Error".
    request.caption = caption ? caption : "Error";
    request.flags = flags;
    // The owner stays disabled while the box is up, as with any modal window.
    // Disabling takes the focus away; it comes back when the box closes.
    HWND focus = GetFocus();
    bool disabled = owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (disabled) {
        EnableWindow(owner, FALSE);
    }
    vp::ModalDriver& driver = vp::GetModalDriver();
    int button = driver.RecordForPerson(request)
                     ? vp::impl::RunMessageBoxWindow(owner, request.text, request.caption, flags)
                     : driver.AnswerMessageBox(request);
    if (disabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
    if (focus && IsWindow(focus) && GetFocus() != focus) {
        SetFocus(focus);
    }
    return button;
}
