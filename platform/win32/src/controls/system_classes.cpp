// Registers the standard control classes, once, before the first dialog.
#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterEditClass();
}

}  // namespace vp::impl
