#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterToolTipClass();
    RegisterEditClass();
}

}  // namespace vp::impl
