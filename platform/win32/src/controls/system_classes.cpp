// Registration of the standard control classes, next to the dialog class.
#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterComboBoxClass();
}

}  // namespace vp::impl
