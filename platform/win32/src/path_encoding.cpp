/*
 * Converts a path through iconv in chunks of up to 256 bytes, appending each to the result.
 */
#include "path_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace vp {

bool Cp932PathToNative(const char* path, std::string* native) {
    native->clear();
    if (!path) {
        return false;
    }
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    size_t inLeft = std::strlen(path);
    char* in = const_cast<char*>(path);
    bool ok = true;
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        native->append(buffer, sizeof buffer - outLeft);
        // E2BIG only means the buffer is full, so the loop goes on. Other errors stop it, leaving
        // in native what was converted so far.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace vp
