// A window class that records every message it receives, for tests.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace vptest {

struct LoggedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
};

std::vector<LoggedMessage>& MessageLog();
// The log's messages among `wanted`, in order.
std::vector<LoggedMessage> Logged(const std::vector<UINT>& wanted);

// Lets a test answer a message instead of DefWindowProcA; returning true
// means handled with *result.
using Override = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;
void SetOverride(Override override);

// "Recorder" (no CS_DBLCLKS) and "RecorderDbl" (CS_DBLCLKS), both with the
// arrow as class cursor; registered once per process.
void RegisterRecordingClasses();

HWND MakeWindow(const char* className, DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                int id = 0);

}  // namespace vptest
