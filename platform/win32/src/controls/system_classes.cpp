// The system's control classes, registered when the dialog class is.
#include "controls/system_classes.h"

namespace vp::impl {

void RegisterSystemControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
}

}  // namespace vp::impl
