#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterScrollBarClass();
    RegisterToolTipClass();
}

}  // namespace vp::impl
