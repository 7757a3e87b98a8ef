// Code page 932 paths to the file system's UTF-8, as Windows converts the
// paths of its "A" calls from the ANSI code page.
#pragma once

#include <string>

namespace vp {

// False when the bytes are not valid code page 932.
bool Cp932PathToNative(const char* path, std::string* native);

}  // namespace vp
