// WH_GETMESSAGE hooks: a module that keeps its own windows (a plug-in with
// its own class library) sees the messages the host's loop takes for them,
// as a program's pre-translation of messages does.
#include "window/message_hooks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vp::impl {
namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

// Newest first.
std::vector<Hook> g_hooks;
uintptr_t g_nextHook = 1;

// The thread the platform runs on: one user-interface thread.
constexpr DWORD kThreadId = 1;

LRESULT CallFrom(size_t index, int code, WPARAM wparam, LPARAM lparam) {
    if (index >= g_hooks.size()) {
        return 0;
    }
    return g_hooks[index].proc(code, wparam, lparam);
}

}  // namespace

void RunGetMessageHooks(MSG* msg) {
    if (!g_hooks.empty()) {
        CallFrom(0, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(msg));
    }
}

}  // namespace vp::impl

using namespace vp::impl;

DWORD WINAPI GetCurrentThreadId() { return kThreadId; }

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (idHook != WH_GETMESSAGE || !proc || (threadId != 0 && threadId != kThreadId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HHOOK handle = reinterpret_cast<HHOOK>(g_nextHook++);
    g_hooks.insert(g_hooks.begin(), Hook{handle, proc});
    return handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == g_hooks.end()) {
        return FALSE;
    }
    g_hooks.erase(it);
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == g_hooks.end()) {
        return 0;
    }
    return CallFrom(static_cast<size_t>(it - g_hooks.begin()) + 1, code, wparam, lparam);
}
