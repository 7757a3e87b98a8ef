// Answers modal requests when no person is there: a callback first, else
// the queue of scripted answers.
#include <vplatform/modal_driver.h>

#include <vplatform/input.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "common/Cp932.h"
#include "dialogs/modal_windows.h"

namespace vp {
namespace {

struct ButtonChoice {
    const char* m_word;
    int m_button;
};

// The buttons of a message box by its type, in the order shown.
std::vector<ButtonChoice> ButtonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{"ok", IDOK}, {"cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{"abort", IDABORT}, {"retry", IDRETRY}, {"ignore", IDIGNORE}};
        case MB_YESNOCANCEL:
            return {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}};
        case MB_YESNO:
            return {{"yes", IDYES}, {"no", IDNO}};
        case MB_RETRYCANCEL:
            return {{"retry", IDRETRY}, {"cancel", IDCANCEL}};
        default:
            return {{"ok", IDOK}};
    }
}

std::string KindName(const std::string& kind) {
    if (kind == "messagebox") return "message box";
    if (kind == "openfile") return "open file dialog";
    if (kind == "savefile") return "save file dialog";
    if (kind == "colour") return "colour dialog";
    if (kind == "menu") return "menu";
    return kind;
}

// `message box "Save changes?" (flags 0x23)`, texts in UTF-8.
std::string Describe(const ModalRequest& request) {
    const std::string& shown = request.kind == "messagebox" || request.caption.empty() ? request.text : request.caption;
    std::string description = KindName(request.kind) + " \"" + Cp932ToUtf8(std::string(shown)) + "\"";
    if (request.kind == "messagebox") {
        char flags[32];
        std::snprintf(flags, sizeof flags, " (flags 0x%x)", request.flags);
        description += flags;
    }
    return description;
}

// Class names compare without regard to ASCII case.
bool IsClass(HWND window, const char* name) {
    char got[16] = {};
    GetClassNameA(window, got, sizeof got);
    size_t i = 0;
    for (; got[i] && name[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(got[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return got[i] == name[i];
}

// The dialog's first edit control in the order of its items; the controls
// of a shown DS_CONTROL child (a property sheet's page) count as its own.
HWND FirstEdit(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClass(child, "Edit")) {
            return child;
        }
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & DS_CONTROL) && (style & WS_VISIBLE) && IsClass(child, "#32770")) {
            if (HWND edit = FirstEdit(child)) {
                return edit;
            }
        }
    }
    return nullptr;
}

// As a person would: the edit takes the focus with its text selected, as
// the dialog gives it; Delete clears it (so an empty text empties the edit)
// and the text is typed a character at a time.
bool TypeIntoFirstEdit(HWND dialog, const std::string& text) {
    HWND edit = FirstEdit(dialog);
    if (!edit) {
        return false;
    }
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    InputKeyDown(VK_DELETE);
    PumpMessages();
    InputKeyUp(VK_DELETE);
    PumpMessages();
    InputText(text);
    return true;
}

}  // namespace

namespace impl {

int MessageBoxDismissal(UINT flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}

}  // namespace impl

void ModalDriver::QueueAnswer(const ModalAnswer& answer) { m_answers.push_back(answer); }

bool ModalDriver::TakeFitting(const ModalRequest& request, std::initializer_list<const char*> words,
                              ModalAnswer* out) {
    if (m_answers.empty()) {
        Fail(request, " has no answer");
        return false;
    }
    const std::string& word = m_answers.front().word;
    for (const char* fitting : words) {
        if (word == fitting) {
            *out = m_answers.front();
            m_answers.erase(m_answers.begin());
            return true;
        }
    }
    Fail(request, ": answer \"" + Cp932ToUtf8(word) + "\" does not fit");
    return false;
}

void ModalDriver::Fail(const ModalRequest& request, const std::string& why) {
    if (m_failure.empty()) {
        m_failure = Describe(request) + why;
    }
}

int ModalDriver::AnswerMessageBox(const ModalRequest& request) {
    m_requests.push_back(request);
    int button = 0;
    if (m_callback && m_callback(request, nullptr, &button)) {
        return button;
    }
    bool okOnly = (request.flags & MB_TYPEMASK) == MB_OK;
    if (m_answers.empty()) {
        if (okOnly) {
            // Nothing to decide: the box is acknowledged.
            return IDOK;
        }
        Fail(request, " has no answer");
        return impl::MessageBoxDismissal(request.flags);
    }
    const std::string& word = m_answers.front().word;
    for (const ButtonChoice& choice : ButtonsOf(request.flags)) {
        if (word == choice.m_word) {
            m_answers.erase(m_answers.begin());
            return choice.m_button;
        }
    }
    if (okOnly) {
        // The head answer belongs to a later question.
        return IDOK;
    }
    Fail(request, ": answer \"" + Cp932ToUtf8(std::string(word)) + "\" does not fit");
    return impl::MessageBoxDismissal(request.flags);
}

bool ModalDriver::AnswerFileDialog(const ModalRequest& request, std::string* path) {
    m_requests.push_back(request);
    int button = 0;
    if (m_callback && m_callback(request, nullptr, &button)) {
        // A callback confirms or cancels; confirming keeps the offered name.
        if (button == IDOK && path) {
            *path = request.text;
        }
        return button == IDOK;
    }
    ModalAnswer answer;
    if (!TakeFitting(request, {"file", "cancel"}, &answer) || answer.word != "file") {
        return false;
    }
    if (path) {
        *path = answer.path;
    }
    return true;
}

bool ModalDriver::RecordForPerson(const ModalRequest& request) {
    if (!m_interactive) {
        return false;
    }
    m_requests.push_back(request);
    return true;
}

bool ModalDriver::AnswerColourDialog(const ModalRequest& request, COLORREF* colour) {
    m_requests.push_back(request);
    int button = 0;
    if (m_callback && m_callback(request, nullptr, &button)) {
        // Confirming from a callback keeps the colour the dialog opened with.
        return button == IDOK;
    }
    ModalAnswer answer;
    if (!TakeFitting(request, {"colour", "cancel"}, &answer) || answer.word != "colour") {
        return false;
    }
    if (colour) {
        *colour = answer.colour;
    }
    return true;
}

bool ModalDriver::AnswerDialog(const ModalRequest& request, HWND dialog, INT_PTR* result) {
    m_requests.push_back(request);
    INT_PTR ended = IDCANCEL;
    int button = IDCANCEL;
    if (m_callback && m_callback(request, dialog, &button)) {
        // The callback ends the dialog through its controls or EndDialog;
        // if it left it open, its button is the result.
        if (!DialogEnded(dialog, &ended)) {
            ended = button;
        }
        if (result) {
            *result = ended;
        }
        return true;
    }
    ModalAnswer answer;
    if (!TakeFitting(request, {"ok", "cancel", "text", "dialog"}, &answer)) {
        if (result) {
            *result = IDCANCEL;
        }
        return false;
    }
    const std::string& word = answer.word;
    if (word == "dialog") {
        return OperateDialog(request, dialog, answer.actions, result);
    }
    if (word == "text" && !TypeIntoFirstEdit(dialog, answer.text)) {
        Fail(request, ": answer \"text\" found no edit control");
        if (result) {
            *result = IDCANCEL;
        }
        return false;
    }
    int id = word == "cancel" ? IDCANCEL : IDOK;
    // As if the person pressed the button: the dialog procedure sees the command.
    HWND control = GetDlgItem(dialog, id);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(control));
    if (!DialogEnded(dialog, &ended)) {
        if (IsWindow(dialog) && impl::DialogProcedureTookLastCommand(dialog)) {
            // The procedure took the command and kept the dialog open (its
            // checks refused the input): a script cannot go on from here.
            Fail(request, ": answer \"" + word + "\" did not close it");
            ended = IDCANCEL;
        } else {
            ended = id;
        }
    }
    if (result) {
        *result = ended;
    }
    return true;
}

bool ModalDriver::OperateDialog(const ModalRequest& request, HWND dialog, const std::vector<std::string>& actions,
                                INT_PTR* result) {
    INT_PTR ended = IDCANCEL;
    std::string why;
    if (!m_dialogOperator) {
        why = ": nothing here carries out a dialog's steps";
    } else if (!m_dialogOperator(dialog, actions, &why)) {
        why = ": " + why;
    } else if (!DialogEnded(dialog, &ended)) {
        why = ": the dialog is still open after its steps (end them with ok or cancel)";
    }
    if (!why.empty()) {
        Fail(request, why);
        ended = IDCANCEL;
    }
    if (result) {
        *result = ended;
    }
    return why.empty();
}

UINT ModalDriver::AnswerMenu(const ModalRequest& request) {
    m_requests.push_back(request);
    int button = 0;
    if (m_callback && m_callback(request, nullptr, &button)) {
        return static_cast<UINT>(button);
    }
    ModalAnswer answer;
    if (!TakeFitting(request, {"command", "cancel"}, &answer)) {
        return 0;
    }
    return answer.word == "command" ? answer.command : 0;
}

#ifndef _WIN32
// The stand-in answers every modal call itself; on Windows the library that
// answers the system's own windows makes the driver (with its hook).
ModalDriver& GetModalDriver() {
    static ModalDriver* g_driver = new ModalDriver;
    return *g_driver;
}
#endif

}  // namespace vp
