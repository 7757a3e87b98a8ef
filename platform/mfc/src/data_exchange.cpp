/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate. UpdateData builds a CDataExchange and runs DoDataExchange, whose DDX_ calls
 * each fetch their control through PrepareCtrl or PrepareEditCtrl before touching it. That call
 * also records the control, so that a refused entry can get the focus back. A refusal travels as a
 * CUserException from Fail up to UpdateData, which turns it into FALSE.
 */
#include "afx/data_exchange.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "afx/app.h"
#include "afx/exception.h"

namespace {

// The system's messages for a number that cannot be taken.
constexpr char kParseInt[] =
    "\x90\xae\x90\x94\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";  // 整数を入力してください。
constexpr char kParseUint[] =
    "\x90\xb3\x82\xcc\x90\xae\x90\x94\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2"
    "\x81\x42";  // 正の整数を入力してください。

std::string WindowText(HWND hwnd) {
    int length = ::GetWindowTextLengthA(hwnd);
    // The extra byte holds the terminator; the resize below drops it, along with any surplus if
    // the text came out shorter than the reported length.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// A whole number with blanks around it and an optional sign; nothing else.
bool ParseWhole(const std::string& text, long long* value) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') {
        ++start;
    }
    // Looks past one sign for a digit, so that an empty entry, "-" or "+ 5" is refused before
    // strtoll sees it.
    const char* digits = start + (*start == '+' || *start == '-' ? 1 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*digits))) {
        return false;
    }
    char* end = nullptr;
    long long parsed = std::strtoll(start, &end, 10);
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    // Anything left over refuses the entry, as in "12a" or "1.5". strtoll answers overflow with
    // LLONG_MAX or LLONG_MIN, so those two values count as failures.
    if (*end != '\0' || parsed == LLONG_MAX || parsed == LLONG_MIN) {
        return false;
    }
    *value = parsed;
    return true;
}

// Does not return, because Fail throws; the DDX_ functions rely on that to leave their variable
// unchanged. The message comes first, so the focus is set after its box has closed.
void Refuse(CDataExchange* dx, const char* message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

// Asks the control itself through WM_GETDLGCODE, so the test does not depend on the window class
// or on button style bits.
bool IsRadio(HWND control) {
    return control && (::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

bool IsEditableCombo(HWND combo) {
    // The low two style bits hold the kind: 1 is CBS_SIMPLE, 2 is CBS_DROPDOWN and 3 is
    // CBS_DROPDOWNLIST, which has no edit field.
    DWORD kind = static_cast<DWORD>(::GetWindowLongA(combo, GWL_STYLE)) & 0x3;
    return kind == CBS_SIMPLE || kind == CBS_DROPDOWN;
}

std::string ItemText(HWND combo, int item) {
    LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length == CB_ERR) {
        return "";
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The first item that begins with `prefix`, ignoring the case of ASCII letters.
int FindPrefix(HWND combo, const std::string& prefix) {
    int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        std::string text = ItemText(combo, item);
        if (text.size() < prefix.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < prefix.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(text[i])) == std::tolower(static_cast<unsigned char>(prefix[i]));
        }
        if (same) {
            return item;
        }
    }
    return CB_ERR;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    m_hWndLastControl = control;
    // Reset for each control, so that Fail does not send EM_SETSEL to a check box because an edit
    // control came before it.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// Always throws; the focus is moved only while saving and only if the control still exists.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        // Back to the entry that was refused, its text selected for retyping.
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) {
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    throw CUserException();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = WindowText(control).c_str();
    } else {
        ::SetWindowTextA(control, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        // The longest text, "-2147483648", takes 12 bytes with its terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        ::SetWindowTextA(control, text);
        return;
    }
    long long parsed = 0;
    // ParseWhole works in long long, so 3000000000 parses there and is then refused by the range
    // test instead of wrapping.
    if (!ParseWhole(WindowText(control), &parsed) || parsed < INT_MIN || parsed > INT_MAX) {
        Refuse(dx, kParseInt);
    }
    value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", value);
        ::SetWindowTextA(control, text);
        return;
    }
    long long parsed = 0;
    // The sign is parsed, so "-1" is refused here and does not become 4294967295.
    if (!ParseWhole(WindowText(control), &parsed) || parsed < 0 || parsed > static_cast<long long>(UINT_MAX)) {
        Refuse(dx, kParseUint);
    }
    value = static_cast<UINT>(parsed);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// Expects id to name the first button of the group. Windows are walked in sibling order up to the
// next one with WS_GROUP, and only radio buttons are counted: with a label between two buttons,
// the second is still index 1.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // Stays -1 if no button is checked. In the other direction, -1 matches no index and so
        // clears the whole group.
        value = -1;
    }
    int index = 0;
    for (HWND control = first; control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        if (control != first && (::GetWindowLongA(control, GWL_STYLE) & WS_GROUP)) {
            break;
        }
        if (!IsRadio(control)) {
            continue;
        }
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0) {
                value = index;
            }
        } else {
            ::SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND combo = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND combo = dx->PrepareCtrl(id);
    bool editable = IsEditableCombo(combo);
    if (dx->m_bSaveAndValidate) {
        if (editable) {
            value = WindowText(combo).c_str();
        } else {
            int selection = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
            // The temporary string from ItemText lives until the end of this statement, long
            // enough for value to copy its text.
            value = selection == CB_ERR ? "" : ItemText(combo, selection).c_str();
        }
        return;
    }
    // CB_ERR from FindPrefix is -1, which makes CB_SETCURSEL clear the selection.
    int item = FindPrefix(combo, value.GetString());
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // Done after the selection, which puts the item's full text in the edit field: for "Re"
    // matching "Red", the field must end up as "Re".
    if (editable) {
        ::SetWindowTextA(combo, value);
    }
}
