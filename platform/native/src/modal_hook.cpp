// Modal windows of the real system answered from the modal driver: a
// WH_CBT hook on the thread that made the driver sees every message box,
// file, colour and other modal dialog as it is activated, and every popup
// menu window as it is made, and posts it to a window of its own. The
// modal loop that runs the window dispatches that message, so the answer is
// given from inside the loop, through the window's own buttons, edits and
// keys, as a person gives it. In an interactive run every request is only
// recorded, and the person answers.
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>

#include "dialogs/modal_windows.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vp {
namespace {

constexpr UINT MSG_ANSWER_MODAL = WM_APP + 0x3A1;  // lparam: the window
// The message box's text and icon: the icon's id is Wine's (stc1) or
// Windows' own.
constexpr int MESSAGE_BOX_TEXT_ID = 0xFFFF;
constexpr int MESSAGE_BOX_ICON_IDS[] = {0x0440, 0x0014};
// The file dialog's name field (an edit, or an editable combo box).
constexpr int FILE_NAME_EDIT_ID = 0x0480;
constexpr int FILE_NAME_COMBO_ID = 0x047C;
// The colour dialog's red, green and blue fields.
constexpr int COLOUR_RED_ID = 706;
constexpr int COLOUR_GREEN_ID = 707;
constexpr int COLOUR_BLUE_ID = 708;

HHOOK g_cbtHook = nullptr;
HWND g_answerWindow = nullptr;
// Windows posted once: a dialog is activated again when a box it opened
// closes, and must not be answered twice.
std::set<HWND> g_posted;
// File dialogs being answered: the system's own questions inside them (a
// file that exists, a name that is wrong) are part of the scripted name.
std::set<HWND> g_fileDialogs;
// The current folder when each dialog window was made, before the file
// dialog's start makes another current.
std::map<HWND, std::string> g_folderAtOpen;
// The menu window being answered: the windows of its submenus, made as the
// answer's keys open them, are part of that answer.
HWND g_openMenu = nullptr;

std::string CurrentFolder() {
    char folder[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string(".");
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

bool Shown(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    return control && IsWindowVisible(control);
}

enum class ModalKind { None, MessageBox, OpenFile, SaveFile, Colour, Dialog };

// The save dialog's confirming button says so; the open dialog's does not.
bool ConfirmsSaving(HWND dialog) {
    std::string label = TextOf(GetDlgItem(dialog, IDOK));
    return label.find("\x95\xdb\x91\xb6") != std::string::npos  // 保存
           || label.find("Save") != std::string::npos;
}

HWND MessageBoxIcon(HWND box) {
    for (int id : MESSAGE_BOX_ICON_IDS) {
        HWND icon = GetDlgItem(box, id);
        if (icon && ClassOf(icon) == "Static") return icon;
    }
    return nullptr;
}

// The system's dialogs are told by the controls of their templates, whose
// ids the plug-in's dialogs do not use.
ModalKind KindOf(HWND window) {
    if (ClassOf(window) != "#32770") return ModalKind::None;
    if (GetDlgItem(window, MESSAGE_BOX_TEXT_ID) && MessageBoxIcon(window)) return ModalKind::MessageBox;
    if (GetDlgItem(window, COLOUR_RED_ID) && GetDlgItem(window, COLOUR_GREEN_ID) && GetDlgItem(window, COLOUR_BLUE_ID))
        return ModalKind::Colour;
    if (GetDlgItem(window, FILE_NAME_EDIT_ID) || GetDlgItem(window, FILE_NAME_COMBO_ID))
        return ConfirmsSaving(window) ? ModalKind::SaveFile : ModalKind::OpenFile;
    // A modal dialog runs with its owner disabled; a modeless one does not.
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner && !IsWindowEnabled(owner)) return ModalKind::Dialog;
    return ModalKind::None;
}

// The box's flags as its window shows them: its buttons, icon and default
// button.
UINT MessageBoxFlags(HWND box) {
    bool yes = Shown(box, IDYES), no = Shown(box, IDNO), cancel = Shown(box, IDCANCEL), ok = Shown(box, IDOK);
    bool retry = Shown(box, IDRETRY), abort = Shown(box, IDABORT);
    UINT flags = MB_OK;
    int order[3] = {IDOK, 0, 0};
    if (abort) {
        flags = MB_ABORTRETRYIGNORE, order[0] = IDABORT, order[1] = IDRETRY, order[2] = IDIGNORE;
    } else if (yes && no && cancel) {
        flags = MB_YESNOCANCEL, order[0] = IDYES, order[1] = IDNO, order[2] = IDCANCEL;
    } else if (yes && no) {
        flags = MB_YESNO, order[0] = IDYES, order[1] = IDNO;
    } else if (retry && cancel) {
        flags = MB_RETRYCANCEL, order[0] = IDRETRY, order[1] = IDCANCEL;
    } else if (ok && cancel) {
        flags = MB_OKCANCEL, order[1] = IDCANCEL;
    }
    HWND iconControl = MessageBoxIcon(box);
    HICON icon = reinterpret_cast<HICON>(SendMessageA(iconControl, STM_GETICON, 0, 0));
    if (icon && IsWindowVisible(iconControl)) {
        if (icon == LoadIconA(nullptr, IDI_HAND)) flags |= MB_ICONHAND;
        else if (icon == LoadIconA(nullptr, IDI_QUESTION)) flags |= MB_ICONQUESTION;
        else if (icon == LoadIconA(nullptr, IDI_EXCLAMATION)) flags |= MB_ICONEXCLAMATION;
        else if (icon == LoadIconA(nullptr, IDI_ASTERISK)) flags |= MB_ICONASTERISK;
    }
    for (int i = 1; i < 3; ++i) {
        HWND button = order[i] ? GetDlgItem(box, order[i]) : nullptr;
        if (button && (GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            flags |= i == 1 ? MB_DEFBUTTON2 : MB_DEFBUTTON3;
    }
    return flags;
}

// A press of the button as the mouse makes it; a box without it (closed
// without choosing) ends with the command.
void PressButton(HWND window, int id) {
    HWND button = GetDlgItem(window, id);
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
        SendMessageA(button, BM_CLICK, 0, 0);
    } else {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
}

void AnswerMessageBox(HWND box) {
    HWND owner = GetWindow(box, GW_OWNER);
    if (owner && g_fileDialogs.count(owner)) {
        // The overwrite question, or a name the dialog refuses: the scripted
        // name stands for the person's confirmed choice.
        PressButton(box, Shown(box, IDYES) ? IDYES : IDOK);
        return;
    }
    ModalRequest request;
    request.kind = "messagebox";
    request.text = TextOf(GetDlgItem(box, MESSAGE_BOX_TEXT_ID));
    request.caption = TextOf(box);
    request.flags = MessageBoxFlags(box);
    ModalDriver& driver = GetModalDriver();
    if (driver.RecordForPerson(request)) return;
    PressButton(box, driver.AnswerMessageBox(request));
}

HWND FileNameField(HWND dialog) {
    if (HWND edit = GetDlgItem(dialog, FILE_NAME_EDIT_ID)) return edit;
    HWND combo = GetDlgItem(dialog, FILE_NAME_COMBO_ID);
    HWND edit = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
    return edit ? edit : combo;
}

void AnswerFileDialog(HWND dialog, bool save) {
    ModalRequest request;
    request.kind = save ? "savefile" : "openfile";
    HWND field = FileNameField(dialog);
    request.text = TextOf(field);
    request.caption = TextOf(dialog);
    ModalDriver& driver = GetModalDriver();
    if (driver.RecordForPerson(request)) return;
    std::string path;
    if (!driver.AnswerFileDialog(request, &path)) {
        PressButton(dialog, IDCANCEL);
        return;
    }
    // A script's path means what it means to the host: a relative one
    // names a file of the folder that was current when the dialog opened
    // (the dialog itself shows, and makes current, the folder it last
    // showed), and that folder is current again when the dialog is done.
    auto opened = g_folderAtOpen.find(dialog);
    std::string folder = opened != g_folderAtOpen.end() ? opened->second : CurrentFolder();
    SetCurrentDirectoryA(folder.c_str());
    char full[MAX_PATH] = {};
    DWORD fullLength = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (fullLength > 0 && fullLength < sizeof full) path = full;
    g_fileDialogs.insert(dialog);
    SetWindowTextA(field, path.c_str());
    PressButton(dialog, IDOK);
    g_fileDialogs.erase(dialog);
    SetCurrentDirectoryA(folder.c_str());
    // Still open: the dialog refused the name (its own box said why).
    if (IsWindow(dialog) && IsWindowVisible(dialog)) PressButton(dialog, IDCANCEL);
}

void AnswerColourDialog(HWND dialog) {
    ModalRequest request;
    request.kind = "colour";
    int red = static_cast<int>(GetDlgItemInt(dialog, COLOUR_RED_ID, nullptr, FALSE));
    int green = static_cast<int>(GetDlgItemInt(dialog, COLOUR_GREEN_ID, nullptr, FALSE));
    int blue = static_cast<int>(GetDlgItemInt(dialog, COLOUR_BLUE_ID, nullptr, FALSE));
    char initial[8];
    std::snprintf(initial, sizeof initial, "%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
    request.text = initial;
    request.caption = TextOf(dialog);
    ModalDriver& driver = GetModalDriver();
    if (driver.RecordForPerson(request)) return;
    COLORREF colour = 0;
    if (!driver.AnswerColourDialog(request, &colour)) {
        PressButton(dialog, IDCANCEL);
        return;
    }
    SetDlgItemInt(dialog, COLOUR_RED_ID, GetRValue(colour), FALSE);
    SetDlgItemInt(dialog, COLOUR_GREEN_ID, GetGValue(colour), FALSE);
    SetDlgItemInt(dialog, COLOUR_BLUE_ID, GetBValue(colour), FALSE);
    PressButton(dialog, IDOK);
}

void AnswerDialog(HWND dialog) {
    ModalRequest request;
    request.kind = "dialog";
    request.caption = TextOf(dialog);
    request.flags = static_cast<unsigned>(GetWindowLongA(dialog, GWL_STYLE));
    ModalDriver& driver = GetModalDriver();
    if (driver.RecordForPerson(request)) return;
    INT_PTR result = IDCANCEL;
    driver.AnswerDialog(request, dialog, &result);
    // No answer fitted, or the steps left it open: it is cancelled, as the
    // stand-in's dialog ends.
    if (IsWindow(dialog) && IsWindowVisible(dialog)) PressButton(dialog, IDCANCEL);
    if (IsWindow(dialog) && IsWindowVisible(dialog)) EndDialog(dialog, IDCANCEL);
}

// One line an item, as the stand-in describes a menu: "ID text", "[..]" for
// a disabled item, "*" before a checked one, "-" a separator; a submenu's
// item "text >" with its items under it, indented by two spaces.
void DescribeMenu(HMENU menu, const std::string& indent, std::string* text) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (!text->empty()) *text += "\n";
        *text += indent;
        char label[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = label;
        info.cch = sizeof label;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            *text += "-";
            continue;
        }
        std::string shown = std::string(info.fState & MFS_CHECKED ? "*" : "") + label;
        shown = info.fState & MFS_DISABLED ? "[" + shown + "]" : shown;
        if (info.hSubMenu) {
            *text += shown + " >";
            DescribeMenu(info.hSubMenu, indent + "  ", text);
            continue;
        }
        char id[24];
        std::snprintf(id, sizeof id, "%u ", info.wID);
        *text += id + shown;
    }
}

void PressKey(UINT key) {
    InputKeyDown(key);
    InputKeyUp(key);
}

// The keys that reach the command from a menu whose items none or the first
// is highlighted: Down to each item (separators are passed over), Right
// into a submenu, which opens on its first item. False when no enabled item
// of the menu or its enabled submenus has the command.
bool KeysTo(HMENU menu, UINT command, bool firstHighlighted, std::vector<UINT>* keys) {
    int steps = firstHighlighted ? -1 : 0;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        ++steps;
        if (state & (MF_GRAYED | MF_DISABLED)) continue;
        HMENU submenu = GetSubMenu(menu, i);
        std::vector<UINT> inner;
        bool found = submenu ? KeysTo(submenu, command, true, &inner) : GetMenuItemID(menu, i) == command;
        if (!found) continue;
        keys->insert(keys->end(), static_cast<size_t>(steps), VK_DOWN);
        if (submenu) keys->push_back(VK_RIGHT);
        keys->insert(keys->end(), inner.begin(), inner.end());
        return true;
    }
    return false;
}

// The menu's loop takes the keys: to the item through its submenus, Return
// on it; Escape closes it without a choice.
void AnswerMenu(HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    if (!menu) return;
    ModalRequest request;
    request.kind = "menu";
    DescribeMenu(menu, "", &request.text);
    ModalDriver& driver = GetModalDriver();
    if (driver.RecordForPerson(request)) return;
    UINT command = driver.AnswerMenu(request);
    std::vector<UINT> keys;
    if (command == 0 || !KeysTo(menu, command, false, &keys)) {
        PressKey(VK_ESCAPE);
        return;
    }
    for (UINT key : keys) PressKey(key);
    PressKey(VK_RETURN);
}

void Answer(HWND window) {
    if (!IsWindow(window)) return;
    if (ClassOf(window) == "#32768") {
        AnswerMenu(window);
        return;
    }
    switch (KindOf(window)) {
        case ModalKind::MessageBox:
            AnswerMessageBox(window);
            break;
        case ModalKind::OpenFile:
        case ModalKind::SaveFile:
            AnswerFileDialog(window, KindOf(window) == ModalKind::SaveFile);
            break;
        case ModalKind::Colour:
            AnswerColourDialog(window);
            break;
        case ModalKind::Dialog:
            AnswerDialog(window);
            break;
        case ModalKind::None:
            break;
    }
}

LRESULT CALLBACK AnswerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == MSG_ANSWER_MODAL) {
        Answer(reinterpret_cast<HWND>(lparam));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

void Post(HWND window) {
    if (g_posted.insert(window).second) PostMessageA(g_answerWindow, MSG_ANSWER_MODAL, 0, reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK CbtProc(int code, WPARAM wparam, LPARAM lparam) {
    HWND window = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_ACTIVATE && KindOf(window) != ModalKind::None) Post(window);
    if (code == HCBT_CREATEWND && ClassOf(window) == "#32768" && !(g_openMenu && IsWindow(g_openMenu))) {
        g_openMenu = window;
        Post(window);
    }
    if (code == HCBT_CREATEWND && ClassOf(window) == "#32770") g_folderAtOpen[window] = CurrentFolder();
    if (code == HCBT_DESTROYWND) {
        if (window == g_openMenu) g_openMenu = nullptr;
        g_posted.erase(window);
        g_folderAtOpen.erase(window);
    }
    return CallNextHookEx(g_cbtHook, code, wparam, lparam);
}

void InstallOnThisThread() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnswerWindowProc;
    wc.lpszClassName = "VelmoraModalAnswers";
    RegisterClassA(&wc);
    g_answerWindow = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    g_cbtHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    impl::WatchPropertySheetsOnThisThread();
}

}  // namespace

// Made by the thread that runs the windows (the host's), which the hook
// then watches.
ModalDriver& GetModalDriver() {
    static ModalDriver* s_driver = [] {
        InstallOnThisThread();
        return new ModalDriver;
    }();
    return *s_driver;
}

}  // namespace vp
