// What the modal driver asks of a dialog, answered from the system's own
// window: EndDialog hides a dialog at once and its loop destroys it after,
// so a dialog that is gone or hidden has ended. The system keeps the result
// to itself and hands it to the caller of DialogBox.
#include <vplatform/modal_driver.h>

#include "dialogs/modal_windows.h"

namespace vp {

bool DialogEnded(HWND dialog, INT_PTR* result) {
    bool ended = !IsWindow(dialog) || !IsWindowVisible(dialog);
    if (ended && result) *result = 0;
    return ended;
}

namespace impl {

// A dialog still shown after its OK or Cancel command was taken by its
// procedure, which kept it open.
bool DialogProcedureTookLastCommand(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

}  // namespace impl
}  // namespace vp
