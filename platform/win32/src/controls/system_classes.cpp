/*
 * Registers the standard control classes one after another, each through its own function, in a
 * fixed order.
 */
#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterToolTipClass();
    RegisterEditClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterTabControlClass();
    RegisterListBoxClass();
}

}  // namespace vp::impl
