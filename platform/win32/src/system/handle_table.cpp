#include "system/handle_table.h"

namespace vp::impl {

uintptr_t NextHandleValue() {
    // Start well above the range MAKEINTRESOURCE values live in, step by 16
    // so a handle never looks like a small integer or a misaligned pointer.
    static uintptr_t g_nextHandle = 0x100000;
    g_nextHandle += 16;
    return g_nextHandle;
}

}  // namespace vp::impl
