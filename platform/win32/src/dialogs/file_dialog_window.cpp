// The open and save dialog's window: the folder shown, a list of its
// folders (first, in brackets, ".." above them to go up) and of its files
// that match the file type chosen in the drop-down of the filter's entries,
// the name field, and OK and Cancel; the folder's path is shortened from its
// start to fit. A double-click or RETURN on a folder
// goes into it, on a file picks it; in the list, letters typed select the
// entry whose name starts with them and BACKSPACE goes up; a name typed and
// confirmed is taken relative to the folder shown (a folder's name goes
// into that folder). Names on disk are UTF-8; the dialog shows and answers
// code page 932, as every "A" call does, and leaves out the names that code
// page cannot hold.
#include "dialogs/file_dialog_window.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vplatform/modal_driver.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "common/Cp932.h"
#include "dialogs/dialog.h"
#include "window/modal_loop.h"
#include "window/window.h"

namespace vp::impl {
namespace {

constexpr char kFontFace[] = "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ Ｐゴシック
constexpr int kFontPoints = 9;

// Code page 932: ファイルを開く, 名前を付けて保存, ファイルの場所:, ファイル名(&N):,
// ファイルの種類:, 開く(&O), 保存(&S), キャンセル, すべてのファイル,
// " は既に存在します。\n上書きしますか?", " が見つかりません。".
constexpr char kOpenTitle[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD";
constexpr char kSaveTitle[] = "\x96\xBC\x91\x4F\x82\xF0\x95\x74\x82\xAF\x82\xC4\x95\xDB\x91\xB6";
constexpr char kFolderLabel[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8F\xEA\x8F\x8A:";
constexpr char kNameLabel[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC(&N):";
constexpr char kTypeLabel[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8E\xED\x97\xDE:";
constexpr char kOpenButton[] = "\x8A\x4A\x82\xAD(&O)";
constexpr char kSaveButton[] = "\x95\xDB\x91\xB6(&S)";
constexpr char kCancelText[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";
constexpr char kAllFiles[] = "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B";
constexpr char kExistsQuestion[] =
    " \x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81\x42\n"
    "\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9?";
constexpr char kNotFound[] = " \x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";

constexpr int kFolderId = 1088;  // the ids of the system's own file dialog: stc1, lst1, edt1, cmb1
constexpr int kListId = 1121;
constexpr int kNameId = 1152;
constexpr int kTypeId = 1136;

constexpr int kWidth = 460;
constexpr int kHeight = 380;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 96;
constexpr int kRowHeight = 22;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 23;
constexpr int kTypeListHeight = 120;  // the file types' drop-down, open
// Letters typed further apart than this start a new name in the list.
constexpr LONG kTypeAheadPause = 1000;

struct FileType {
    std::string m_description;
    std::vector<std::string> m_patterns;
};

struct Entry {
    bool m_folder = false;
    std::string m_native;  // the name on disk, UTF-8
    std::string m_shown;   // code page 932
};

struct FileDialog {
    const OPENFILENAMEA* m_ofn = nullptr;
    bool m_save = false;
    std::string m_title;
    std::string m_folder;  // native, absolute
    std::vector<FileType> m_types;
    size_t m_type = 0;  // the one chosen, whose patterns the list shows
    std::string m_typed;  // the letters typed in the list so far, code page 932
    LONG m_typedAt = 0;
    std::string m_initialName;  // code page 932
    std::vector<Entry> m_entries;
    std::string m_result;  // code page 932
};

FileDialog* DialogOf(HWND dialog) { return reinterpret_cast<FileDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

bool IsFolder(const std::string& native) {
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& native) {
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0;
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ParentOf(const std::string& folder) {
    size_t slash = folder.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
}

// The absolute form of a native path, "." and ".." resolved.
std::string Resolved(const std::string& native) {
    char buffer[PATH_MAX];
    return ::realpath(native.c_str(), buffer) ? std::string(buffer) : native;
}

std::string WorkingFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

std::string ToShown(const std::string& native) {
    std::string cp932;
    return Utf8ToCp932(native, &cp932) ? cp932 : std::string();
}

bool ToNative(const std::string& cp932, std::string* native) { return Cp932ToUtf8Exact(cp932, native); }

// A filter entry's patterns, split at ";".
std::vector<std::string> SplitPatterns(const std::string& patterns) {
    std::vector<std::string> split;
    for (size_t start = 0; start <= patterns.size();) {
        size_t end = patterns.find(';', start);
        std::string pattern = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!pattern.empty()) {
            split.push_back(pattern == "*.*" ? "*" : pattern);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return split;
}

// The filter's pairs of description and patterns, and the one at
// nFilterIndex (1-based; 0 or past the end: the first) chosen.
void ReadFilter(const OPENFILENAMEA& ofn, FileDialog* dialog) {
    for (const char* at = ofn.lpstrFilter; at && *at;) {
        std::string description = at;
        at += description.size() + 1;
        std::string patterns = at;
        at += patterns.size() + 1;
        dialog->m_types.push_back(FileType{description, SplitPatterns(patterns)});
    }
    if (dialog->m_types.empty()) {
        dialog->m_types.push_back(FileType{std::string(kAllFiles) + " (*.*)", {"*"}});
        return;
    }
    size_t count = dialog->m_types.size();
    dialog->m_type = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= count ? ofn.nFilterIndex - 1 : 0;
}

bool Matches(const FileDialog& dialog, const std::string& native) {
    const std::vector<std::string>& patterns = dialog.m_types[dialog.m_type].m_patterns;
    return std::any_of(patterns.begin(), patterns.end(), [&native](const std::string& pattern) {
        return ::fnmatch(pattern.c_str(), native.c_str(), FNM_CASEFOLD) == 0;
    });
}

// The folder's entries: "..", its folders, then its matching files, each in
// name order; hidden ones and names code page 932 cannot hold are left out.
std::vector<Entry> ReadFolder(const FileDialog& dialog) {
    std::vector<Entry> folders, files;
    if (DIR* dir = ::opendir(dialog.m_folder.c_str())) {
        while (const dirent* found = ::readdir(dir)) {
            std::string name = found->d_name;
            if (name.empty() || name[0] == '.') {
                continue;
            }
            std::string shown = ToShown(name);
            if (shown.empty()) {
                continue;
            }
            bool folder = IsFolder(Joined(dialog.m_folder, name));
            if (folder) {
                folders.push_back(Entry{true, name, "[" + shown + "]"});
            } else if (Matches(dialog, name)) {
                files.push_back(Entry{false, name, shown});
            }
        }
        ::closedir(dir);
    }
    auto byName = [](const Entry& a, const Entry& b) { return a.m_shown < b.m_shown; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    std::vector<Entry> entries;
    if (dialog.m_folder != "/") {
        entries.push_back(Entry{true, "..", "[..]"});
    }
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

// The folder as it fits the field: a path too wide loses its first folders
// to "...", so the folder one is in stays in sight. ("/" is never the
// second byte of a code page 932 character.)
std::string FittedFolder(HWND field, const std::string& shown) {
    RECT client{};
    GetClientRect(field, &client);
    HDC dc = GetDC(field);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(field, WM_GETFONT, 0, 0)));
    auto fits = [&](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx <= client.right;
    };
    std::string fitted = shown;
    for (size_t slash = shown.find('/', 1); !fits(fitted) && slash != std::string::npos;
         slash = shown.find('/', slash + 1)) {
        fitted = "..." + shown.substr(slash);
    }
    SelectObject(dc, old);
    ReleaseDC(field, dc);
    return fitted;
}

void ShowFolder(HWND hwnd, FileDialog& dialog, const std::string& folder) {
    dialog.m_folder = Resolved(folder);
    dialog.m_entries = ReadFolder(dialog);
    SetDlgItemTextA(hwnd, kFolderId, FittedFolder(GetDlgItem(hwnd, kFolderId), ToShown(dialog.m_folder)).c_str());
    HWND list = GetDlgItem(hwnd, kListId);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const Entry& entry : dialog.m_entries) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.m_shown.c_str()));
    }
}

// Where the dialog opens and with what name: lpstrInitialDir, else the
// folder part of lpstrFile, else the working folder; the name is lpstrFile's
// last part.
void ReadStart(const OPENFILENAMEA& ofn, FileDialog* dialog) {
    std::string file = ofn.lpstrFile ? ofn.lpstrFile : "";
    size_t slash = file.find_last_of('/');
    std::string fileFolder = slash == std::string::npos ? "" : file.substr(0, slash == 0 ? 1 : slash);
    dialog->m_initialName = slash == std::string::npos ? file : file.substr(slash + 1);
    std::string native;
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir && ToNative(ofn.lpstrInitialDir, &native) && IsFolder(native)) {
        dialog->m_folder = native;
    } else if (!fileFolder.empty() && ToNative(fileFolder, &native) && IsFolder(native)) {
        dialog->m_folder = native;
    } else {
        dialog->m_folder = WorkingFolder();
    }
}

HWND AddControl(HWND hwnd, const char* className, const char* text, DWORD style, int id, int x, int y, int width,
                int height) {
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    if (control) {
        SendMessageA(control, WM_SETFONT, SendMessageA(hwnd, WM_GETFONT, 0, 0), FALSE);
    }
    return control;
}

void LayOut(HWND hwnd, FileDialog& dialog) {
    HWND owner = GetWindow(hwnd, GW_OWNER);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) {
        GetWindowRect(owner, &area);
    }
    // kWidth x kHeight is the client area; the frame and caption go round it.
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    POINT at = CentredOnScreen(area, frame.right - frame.left, frame.bottom - frame.top);
    SetWindowPos(hwnd, nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    int y = kMargin;
    int fieldLeft = kMargin + kLabelWidth;
    int fieldWidth = kWidth - fieldLeft - kMargin;
    AddControl(hwnd, "Static", kFolderLabel, SS_LEFT, -1, kMargin, y + 3, kLabelWidth, 16);
    AddControl(hwnd, "Static", "", SS_LEFT, kFolderId, fieldLeft, y + 3, fieldWidth, 16);
    y += kRowHeight;
    int buttonsTop = kHeight - kMargin - kButtonHeight;
    int nameTop = buttonsTop - 2 * kRowHeight - 4;
    AddControl(hwnd, "ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, kListId,
               kMargin, y, kWidth - 2 * kMargin, nameTop - y - 8);
    AddControl(hwnd, "Static", kNameLabel, SS_LEFT, -1, kMargin, nameTop + 3, kLabelWidth, 16);
    AddControl(hwnd, "Edit", dialog.m_initialName.c_str(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kNameId,
               fieldLeft, nameTop, fieldWidth, 21);
    AddControl(hwnd, "Static", kTypeLabel, SS_LEFT, -1, kMargin, nameTop + kRowHeight + 3, kLabelWidth, 16);
    HWND types = AddControl(hwnd, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kTypeId, fieldLeft,
                            nameTop + kRowHeight, fieldWidth, kTypeListHeight);
    for (const FileType& type : dialog.m_types) {
        SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.m_description.c_str()));
    }
    SendMessageA(types, CB_SETCURSEL, dialog.m_type, 0);
    int left = kWidth - kMargin - 2 * kButtonWidth - 8;
    AddControl(hwnd, "Button", dialog.m_save ? kSaveButton : kOpenButton, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, left,
               buttonsTop, kButtonWidth, kButtonHeight);
    AddControl(hwnd, "Button", kCancelText, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, left + kButtonWidth + 8,
               buttonsTop, kButtonWidth, kButtonHeight);
    ShowFolder(hwnd, dialog, dialog.m_folder);
}

// A name without an extension gets the default one.
std::string WithDefaultExtension(const OPENFILENAMEA& ofn, const std::string& name) {
    size_t slash = name.find_last_of('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt && name.find('.', nameAt) == std::string::npos) {
        return name + "." + ofn.lpstrDefExt;
    }
    return name;
}

// Takes the file at `cp932Path` when the flags allow: a save dialog asks
// before replacing a file, an open dialog with OFN_FILEMUSTEXIST wants one.
bool Accept(HWND hwnd, FileDialog& dialog, const std::string& cp932Path, const std::string& shownName) {
    std::string native;
    if (!ToNative(cp932Path, &native)) {
        return false;
    }
    DWORD flags = dialog.m_ofn->Flags;
    if (dialog.m_save && (flags & OFN_OVERWRITEPROMPT) && Exists(native)) {
        std::string question = shownName + kExistsQuestion;
        if (MessageBoxA(hwnd, question.c_str(), dialog.m_title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
            return false;
        }
    } else if (!dialog.m_save && (flags & OFN_FILEMUSTEXIST) && !Exists(native)) {
        std::string message = shownName + kNotFound;
        MessageBoxA(hwnd, message.c_str(), dialog.m_title.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    dialog.m_result = cp932Path;
    EndDialog(hwnd, IDOK);
    return true;
}

// A file selected in the list becomes the name.
void EntrySelected(HWND hwnd, const FileDialog& dialog, int index) {
    if (index >= 0 && index < static_cast<int>(dialog.m_entries.size()) &&
        !dialog.m_entries[static_cast<size_t>(index)].m_folder) {
        SetDlgItemTextA(hwnd, kNameId, dialog.m_entries[static_cast<size_t>(index)].m_shown.c_str());
    }
}

// Up to the parent folder, the folder left selected in it.
void GoUp(HWND hwnd, FileDialog& dialog) {
    if (dialog.m_folder == "/") {
        return;
    }
    std::string left = dialog.m_folder.substr(dialog.m_folder.find_last_of('/') + 1);
    ShowFolder(hwnd, dialog, ParentOf(dialog.m_folder));
    for (size_t i = 0; i < dialog.m_entries.size(); ++i) {
        if (dialog.m_entries[i].m_folder && dialog.m_entries[i].m_native == left) {
            SendDlgItemMessageA(hwnd, kListId, LB_SETCURSEL, i, 0);
        }
    }
}

// An entry's name as typed: a folder's without its brackets.
std::string TypedName(const Entry& entry) {
    return entry.m_folder ? entry.m_shown.substr(1, entry.m_shown.size() - 2) : entry.m_shown;
}

bool StartsWith(const std::string& name, const std::string& prefix) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin(),
                                                       [&](char a, char b) { return lower(a) == lower(b); });
}

// The first entry from `from` on, round to the start, whose name starts with `prefix`.
int FindEntry(const FileDialog& dialog, const std::string& prefix, int from) {
    int count = static_cast<int>(dialog.m_entries.size());
    for (int step = 0; step < count; ++step) {
        int index = ((from + step) % count + count) % count;
        if (StartsWith(TypedName(dialog.m_entries[static_cast<size_t>(index)]), prefix)) {
            return index;
        }
    }
    return -1;
}

// A character typed in the list: the letters typed in quick succession make
// a name's start, and the entry that starts so is selected (from the one
// selected on); a letter that makes no name's start begins anew, so the same
// letter again goes on to the next entry with it.
void TypeAhead(HWND hwnd, FileDialog& dialog, WPARAM code) {
    int selected = static_cast<int>(SendDlgItemMessageA(hwnd, kListId, LB_GETCURSEL, 0, 0));
    std::string typed = code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                                    : std::string(1, static_cast<char>(code));
    LONG now = GetMessageTime();
    if (now - dialog.m_typedAt > kTypeAheadPause) {
        dialog.m_typed.clear();
    }
    dialog.m_typedAt = now;
    int found = dialog.m_typed.empty() ? -1 : FindEntry(dialog, dialog.m_typed + typed, std::max(selected, 0));
    if (found >= 0) {
        dialog.m_typed += typed;
    } else {
        dialog.m_typed = typed;
        found = FindEntry(dialog, typed, selected + 1);
    }
    if (found >= 0 && found != selected) {
        SendDlgItemMessageA(hwnd, kListId, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        EntrySelected(hwnd, dialog, found);
    }
}

// The list's entry `index` chosen: a folder is gone into, a file picked.
void ChooseEntry(HWND hwnd, FileDialog& dialog, int index) {
    if (index < 0 || index >= static_cast<int>(dialog.m_entries.size())) {
        return;
    }
    Entry entry = dialog.m_entries[static_cast<size_t>(index)];
    if (entry.m_folder && entry.m_native == "..") {
        GoUp(hwnd, dialog);
        return;
    }
    if (entry.m_folder) {
        ShowFolder(hwnd, dialog, Joined(dialog.m_folder, entry.m_native));
        return;
    }
    Accept(hwnd, dialog, Joined(ToShown(dialog.m_folder), entry.m_shown), entry.m_shown);
}

// OK with the name field: a folder's name goes into it; a file's name,
// relative to the folder shown or absolute, is taken.
void ConfirmName(HWND hwnd, FileDialog& dialog) {
    char buffer[1024] = "";
    GetDlgItemTextA(hwnd, kNameId, buffer, sizeof buffer);
    std::string typed = buffer;
    if (typed.empty()) {
        return;
    }
    std::string path = typed[0] == '/' ? typed : Joined(ToShown(dialog.m_folder), typed);
    std::string native;
    if (ToNative(path, &native) && IsFolder(native)) {
        ShowFolder(hwnd, dialog, native);
        SetDlgItemTextA(hwnd, kNameId, "");
        return;
    }
    path = WithDefaultExtension(*dialog.m_ofn, path);
    size_t slash = path.find_last_of('/');
    Accept(hwnd, dialog, path, path.substr(slash == std::string::npos ? 0 : slash + 1));
}

INT_PTR CALLBACK FileDialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(hwnd, DWLP_USER, lparam);
        LayOut(hwnd, *reinterpret_cast<FileDialog*>(lparam));
        return FALSE;  // the name field takes the focus once shown
    }
    FileDialog* dialog = DialogOf(hwnd);
    if (!dialog) {
        return FALSE;
    }
    switch (msg) {
        case WM_COMMAND: {
            int id = LOWORD(wparam);
            HWND list = GetDlgItem(hwnd, kListId);
            int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
            if (id == kListId && HIWORD(wparam) == LBN_DBLCLK) {
                ChooseEntry(hwnd, *dialog, selected);
            } else if (id == kListId && HIWORD(wparam) == LBN_SELCHANGE) {
                EntrySelected(hwnd, *dialog, selected);
            } else if (id == kTypeId && HIWORD(wparam) == CBN_SELCHANGE) {
                LRESULT type = SendDlgItemMessageA(hwnd, kTypeId, CB_GETCURSEL, 0, 0);
                if (type >= 0 && static_cast<size_t>(type) < dialog->m_types.size()) {
                    dialog->m_type = static_cast<size_t>(type);
                    ShowFolder(hwnd, *dialog, dialog->m_folder);
                }
            } else if (id == IDOK) {
                // RETURN in the list acts on its entry; otherwise the name counts.
                if (GetFocus() == list && selected >= 0) {
                    ChooseEntry(hwnd, *dialog, selected);
                } else {
                    ConfirmName(hwnd, *dialog);
                }
            } else if (id == IDCANCEL) {
                EndDialog(hwnd, IDCANCEL);
            }
            return TRUE;
        }
        // The list's keys: BACKSPACE goes up, characters select by name.
        case WM_VKEYTOITEM:
            if (LOWORD(wparam) == VK_BACK) {
                GoUp(hwnd, *dialog);
                return -2;
            }
            return -1;
        case WM_CHARTOITEM:
            if (LOWORD(wparam) >= 0x20) {
                TypeAhead(hwnd, *dialog, LOWORD(wparam));
            }
            return -2;
        default:
            return FALSE;
    }
}

}  // namespace

bool RunFileDialogWindow(const OPENFILENAMEA& ofn, bool save, std::string* path, DWORD* filterIndex) {
    FileDialog dialog;
    dialog.m_ofn = &ofn;
    dialog.m_save = save;
    dialog.m_title = ofn.lpstrTitle && *ofn.lpstrTitle ? ofn.lpstrTitle : save ? kSaveTitle : kOpenTitle;
    ReadFilter(ofn, &dialog);
    ReadStart(ofn, &dialog);
    vp::DialogTemplate tmpl{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            0,
                            0,
                            0,
                            0,
                            0,
                            dialog.m_title.c_str(),
                            kFontFace,
                            kFontPoints,
                            nullptr,
                            0};
    HWND owner = ofn.hwndOwner && IsWindow(ofn.hwndOwner) ? TopLevelOf(ofn.hwndOwner) : nullptr;
    HWND previousFocus = GetFocus();
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) {
        EnableWindow(owner, FALSE);
    }
    HWND hwnd = CreateDialogFromTemplate(nullptr, tmpl, owner, FileDialogProc, reinterpret_cast<LPARAM>(&dialog));
    INT_PTR result = IDCANCEL;
    if (hwnd) {
        ShowWindow(hwnd, SW_SHOW);
        HWND name = GetDlgItem(hwnd, kNameId);
        SetFocus(name);
        SendMessageA(name, EM_SETSEL, 0, -1);
        RunModalLoop(
            hwnd, [hwnd] { return vp::DialogEnded(hwnd, nullptr); },
            [hwnd](MSG* msg) { return IsDialogMessageA(hwnd, msg) != FALSE; });
        vp::DialogEnded(hwnd, &result);
        if (IsWindow(hwnd)) {
            DestroyWindow(hwnd);
        }
    }
    if (disabledOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (previousFocus && IsWindow(previousFocus)) {
        SetFocus(previousFocus);
    }
    if (result != IDOK) {
        return false;
    }
    *path = dialog.m_result;
    *filterIndex = static_cast<DWORD>(dialog.m_type + 1);
    return true;
}

}  // namespace vp::impl
