/*
 * Defines fsync and rename in the test binary itself, so that calls resolve here first; each
 * wrapper logs to one mutex-guarded list and forwards to the C library's function.
 */
#include "SyncRecorder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace {

std::mutex g_lock;
std::vector<SyncCall> g_calls;

void Record(const char* call, const std::string& path) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_calls.push_back({call, path});
}

std::string PathOfDescriptor(int fd) {
    char path[4096];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    // readlink writes no terminator, so its length bounds the string; failure gives an empty path.
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

template <class Function>
Function Real(const char* name) {
    // RTLD_NEXT looks past this binary's own definition; finding the wrapper again would recurse
    // without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = Real<int (*)(int)>("fsync");
    // Recorded before the call, so an fsync that fails is listed too.
    Record("fsync", PathOfDescriptor(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    int result = real(from, to);
    // A failed rename leaves no entry.
    if (result == 0) Record("rename", to);
    return result;
}

std::vector<SyncCall> SyncCalls() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_calls;
}

void ClearSyncCalls() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_calls.clear();
}

int IndexOfSyncCall(const std::vector<SyncCall>& calls, const std::string& call, const std::string& path) {
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].call == call && calls[i].path == path) return static_cast<int>(i);
    }
    return -1;
}
