#include "controls/control_group.h"

namespace vp::impl {

std::vector<HWND> GroupOf(HWND control) {
    std::vector<HWND> group;
    HWND parent = GetParent(control);
    if (!parent) {
        return group;
    }
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        bool starts = (GetWindowLongA(child, GWL_STYLE) & WS_GROUP) != 0;
        if (starts) {
            // A new group: the one before it was control's if control was in it.
            bool found = false;
            for (HWND member : group) {
                found = found || member == control;
            }
            if (found) {
                return group;
            }
            group.clear();
        }
        group.push_back(child);
    }
    return group;
}

}  // namespace vp::impl
