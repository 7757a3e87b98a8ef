// The simulated system's settings that a real machine has fixed: the
// screen has the size of its display, whatever the host would like it to
// be, so there is nothing to set.
#include <vplatform/system.h>

namespace vp {

void SetScreenSize(int /*width*/, int /*height*/) {}

}  // namespace vp
