/*
 * Keeps one process-wide log of the messages that reach windows of its two classes. The window
 * procedure logs a message first, then offers it to the installed override, and passes it to
 * DefWindowProcA if that is unset or declines. MessageLog hands out the log itself, while Logged
 * returns a filtered copy.
 */
#include "recording_window.h"

namespace vptest {
namespace {

Override g_override;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    MessageLog().push_back(LoggedMessage{hwnd, msg, wparam, lparam});
    LRESULT result = 0;
    if (g_override && g_override(hwnd, msg, wparam, lparam, &result)) {
        return result;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

std::vector<LoggedMessage>& MessageLog() {
    static std::vector<LoggedMessage> g_log;
    return g_log;
}

std::vector<LoggedMessage> Logged(const std::vector<UINT>& wanted) {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : MessageLog()) {
        for (UINT w : wanted) {
            if (m.msg == w) {
                out.push_back(m);
                // Keeps a message from being copied twice when `wanted` repeats its type.
                break;
            }
        }
    }
    return out;
}

void SetOverride(Override override) { g_override = std::move(override); }

// Repeated calls do no harm: registering a name again fails, and the result is ignored.
void RegisterRecordingClasses() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Recorder";
    RegisterClassA(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "RecorderDbl";
    RegisterClassA(&wc);
}

HWND MakeWindow(const char* className, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
    RegisterRecordingClasses();
    return CreateWindowExA(0, className, "", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace vptest
