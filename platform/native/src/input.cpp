// Input as the window system takes it from a person's mouse and keyboard:
// SendInput puts it in the system's input queue, which hit-tests, sets the
// cursor, activates, makes double-clicks and keeps the key state, exactly
// as for real input. Positions are screen pixels.
#include <vplatform/input.h>

#include <string>

#include "common/Cp932.h"

namespace vp {
namespace {

void SendMouse(DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtualKey, WORD scanCode, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

DWORD DownFlag(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return MOUSEEVENTF_LEFTDOWN;
        case MouseButton::Right:
            return MOUSEEVENTF_RIGHTDOWN;
        default:
            return MOUSEEVENTF_MIDDLEDOWN;
    }
}

DWORD UpFlag(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return MOUSEEVENTF_LEFTUP;
        case MouseButton::Right:
            return MOUSEEVENTF_RIGHTUP;
        default:
            return MOUSEEVENTF_MIDDLEUP;
    }
}

// The extended keys, whose scan codes carry the E0 prefix.
bool IsExtendedKey(UINT key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
            return true;
        default:
            return false;
    }
}

void SendVirtualKey(UINT key, bool up) {
    WORD scan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    DWORD flags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendKey(static_cast<WORD>(key), scan, flags);
}

}  // namespace

// The pointer is placed where the move ends (absolute coordinates would be
// rounded through the 0..65535 scale), then a move of no distance makes the
// system's mouse message there.
void InputPointerMove(int x, int y) {
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_MOVE);
}

void InputButtonDown(MouseButton button) { SendMouse(DownFlag(button)); }

void InputButtonUp(MouseButton button) { SendMouse(UpFlag(button)); }

// The system itself makes a second press within its double-click time and
// rectangle a double-click for windows whose class asks for one.
void InputDoubleClick(MouseButton button) { SendMouse(DownFlag(button)); }

void InputWheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

void InputKeyDown(UINT virtualKey) { SendVirtualKey(virtualKey, false); }

void InputKeyUp(UINT virtualKey) { SendVirtualKey(virtualKey, true); }

// A character as the keyboard's Unicode packet (VK_PACKET), which the
// system hands each window in its own form.
void InputChar(UINT code) {
    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    int length = code > 0xFF ? 2 : 1;
    wchar_t wide[2] = {};
    int count = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes + 2 - length, length, wide, 2);
    for (int i = 0; i < count; ++i) {
        SendKey(0, static_cast<WORD>(wide[i]), KEYEVENTF_UNICODE);
        SendKey(0, static_cast<WORD>(wide[i]), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
}

void InputText(const std::string& cp932) {
    for (size_t i = 0; i < cp932.size();) {
        unsigned char lead = static_cast<unsigned char>(cp932[i]);
        UINT code = lead;
        if (IsCp932LeadByte(lead) && i + 1 < cp932.size()) {
            code = (code << 8) | static_cast<unsigned char>(cp932[i + 1]);
            i += 2;
        } else {
            i += 1;
        }
        InputChar(code);
        PumpMessages();
    }
}

}  // namespace vp
