// Reaching a dialog's controls by id.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

// Each function here looks the control up afresh with GetDlgItem, then acts on it through a
// message or a window text call, keeping no state between calls. The integer pair converts between
// numbers and decimal window text. A missing control yields 0 or FALSE, except in
// CheckRadioButton, which skips absent ids.
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, msg, wparam, lparam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0) {
            // Without a control nothing else fills the buffer, so it is ended here and the caller
            // reads an empty string.
            buffer[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, buffer, size));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed, "4294967295"
    // otherwise.
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
}

// A result of 0 may be a real zero or a failure; only translated tells them apart.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) {
        *translated = FALSE;
    }
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        return 0;
    }
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    // Drops the terminator's slot; left in, it would count as the last non-blank and keep trailing
    // blanks in digits.
    text.resize(std::char_traits<char>::length(text.c_str()));
    // Leading and trailing blanks are allowed; anything else is not a number.
    size_t start = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (start == std::string::npos) {
        return 0;
    }
    std::string digits = text.substr(start, end - start + 1);
    if (!isSigned && digits[0] == '-') {
        return 0;
    }
    char* stop = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would reject a good number.
    errno = 0;
    long long value = std::strtoll(digits.c_str(), &stop, 10);
    // The 64-bit value is checked against the 32-bit range asked for: 2147483648 passes unsigned
    // but fails signed.
    bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    if (*stop != '\0' || errno == ERANGE || !fits || stop == digits.c_str()) {
        return 0;
    }
    if (translated) {
        *translated = TRUE;
    }
    return isSigned ? static_cast<UINT>(static_cast<int>(value)) : static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        return FALSE;
    }
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

// A checkId outside firstId..lastId leaves the whole range unchecked.
BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) {
        if (HWND control = GetDlgItem(dialog, id)) {
            SendMessageA(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
