// Narrowing a wide result to int by clamping it to int's range: values that
// come from files (sizes, widths, margins) can be anything, and a clamped
// coordinate draws where the true one would, off the edge of any surface.
#pragma once

#include <climits>

inline int SaturateInt(long long value) {
    return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}
