/*
 * Carries out scripted steps on an open dialog through pointer, key and text input, much as a
 * person would. CheckDialogAction tests a line's verb and argument count without needing a dialog.
 * InstallDialogOperator registers the callback that later splits each line with SplitStep and
 * hands it to RunStep, pumping messages before and after. The first step that fails ends the
 * sequence, with the line quoted in the error.
 */
#include "ScriptDialogActions.h"

#include <commctrl.h>
#include <vplatform/clock.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <strings.h>

#include "common/Cp932.h"
#include "HostSession.h"
#include "ScriptArgs.h"
#include "ScriptPointer.h"

namespace {

// The error text for wait in RunStep spells this limit out, so the two must change together.
constexpr int DIALOG_WAIT_MAX_MS = 60000;

// One line in two forms: args for steps that count words, rest for paths and text where the blanks
// matter.
struct Step {
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // everything after the verb, blanks inside kept
};

// "type 1001 a  b" gives the verb "type", the args "1001", "a" and "b", and the rest "1001 a  b"
// with both blanks. A blank line gives an empty verb, which CheckDialogAction refuses as unknown.
Step SplitStep(const std::string& line) {
    Step step;
    size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return step;
    size_t end = line.find_first_of(" \t", begin);
    step.verb = line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (end == std::string::npos) return step;
    size_t restBegin = line.find_first_not_of(" \t", end);
    if (restBegin == std::string::npos) return step;
    step.rest = line.substr(restBegin);
    size_t at = restBegin;
    while (at < line.size()) {
        size_t wordBegin = line.find_first_not_of(" \t", at);
        if (wordBegin == std::string::npos) break;
        size_t wordEnd = line.find_first_of(" \t", wordBegin);
        if (wordEnd == std::string::npos) wordEnd = line.size();
        step.args.push_back(line.substr(wordBegin, wordEnd - wordBegin));
        at = wordEnd;
    }
    return step;
}

// The text after the first argument (type's TEXT), blanks inside kept.
std::string AfterFirstArgument(const Step& step) {
    // From "1001 a  b" this returns "a  b". With the ID alone it returns an empty text, so the
    // type step just clears the control.
    size_t end = step.rest.find_first_of(" \t");
    if (end == std::string::npos) return "";
    size_t begin = step.rest.find_first_not_of(" \t", end);
    return begin == std::string::npos ? "" : step.rest.substr(begin);
}

bool ParseIdPath(const std::string& text, std::vector<int>* ids) {
    ids->clear();
    size_t at = 0;
    // The <= lets the empty part after a trailing slash be looked at: "12/34" gives 12 and 34,
    // while "", "12/" and "/12" fail in ParseInt.
    while (at <= text.size()) {
        size_t slash = text.find('/', at);
        std::string part = text.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        int id = 0;
        if (!ParseInt(part, &id)) return false;
        ids->push_back(id);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return !ids->empty();
}

// The argument counts a verb allows. RunStep indexes args on the strength of these minimums, so
// lowering one needs a matching check there.
struct StepRule {
    const char* verb;
    size_t minArgs;
    size_t maxArgs;  // SIZE_MAX: the rest is text
    const char* usage;
};

const StepRule STEP_RULES[] = {
    {"page", 1, 1, "page N"},          {"type", 1, SIZE_MAX, "type ID TEXT"},
    {"click", 1, 1, "click ID"},       {"pick", 2, 2, "pick ID INDEX"},
    {"key", 1, 1, "key NAME"},         {"screenshot", 1, SIZE_MAX, "screenshot PATH"},
    {"report", 1, SIZE_MAX, "report PATH"}, {"wait", 1, 1, "wait MS"},
    {"ok", 0, 0, "ok"},                {"cancel", 0, 0, "cancel"},
};

// The control at the end of an id path, visible ones first.
HWND FindById(HWND parent, int id) {
    // The first hidden match is only a fallback: a visible control with the same id wins, even
    // deeper down. Returning the hidden one lets callers tell "not shown" from "not there".
    HWND hidden = nullptr;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) {
            if (IsWindowVisible(child)) return child;
            if (!hidden) hidden = child;
        }
    }
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Windows inside a hidden parent cannot be visible, so hidden branches are not searched.
        if (!IsWindowVisible(child)) continue;
        if (HWND inner = FindById(child, id)) {
            if (IsWindowVisible(inner)) return inner;
            if (!hidden) hidden = inner;
        }
    }
    return hidden;
}

HWND FindControl(HWND dialog, const std::string& path, std::string* error) {
    std::vector<int> ids;
    if (!ParseIdPath(path, &ids)) {
        *error = "ID must be a control id or ids joined by '/' ('" + path + "')";
        return nullptr;
    }
    HWND at = dialog;
    // Each id is looked up below the control found for the one before, so "10/20" means the 20
    // inside the 10. This singles out a control whose id occurs more than once in the dialog.
    for (int id : ids) {
        at = FindById(at, id);
        if (!at) {
            *error = "the dialog has no control " + path;
            return nullptr;
        }
    }
    if (!IsWindowVisible(at)) {
        *error = "control " + path + " is not shown";
        return nullptr;
    }
    return at;
}

// Searches depth first and ignores case in the class name. Hidden windows count as matches too.
HWND FindByClass(HWND parent, const char* className) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof(name));
        if (strcasecmp(name, className) == 0) return child;
        if (HWND inner = FindByClass(child, className)) return inner;
    }
    return nullptr;
}

void TypeText(HWND control, const std::string& cp932) {
    // An editable list takes the keys in its edit part.
    char name[32] = {};
    GetClassNameA(control, name, sizeof(name));
    if (strcasecmp(name, "ComboBox") == 0) {
        // A list without an edit part stays the target itself.
        if (HWND edit = FindByClass(control, "Edit")) control = edit;
    }
    SetFocus(control);
    // The focus change is handled before any key goes out, since keys follow the focus.
    vp::PumpMessages();
    // Selecting everything and deleting it makes the new text replace the old instead of joining
    // it, and leaves the field empty when the text is empty.
    SendMessageA(control, EM_SETSEL, 0, -1);
    PressKey(VK_DELETE);
    vp::InputText(cp932);
}

bool PressButton(HWND dialog, int id, std::string* error) {
    HWND button = FindById(dialog, id);
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
        ClickAt(CentreOf(button));
        return true;
    }
    // A hidden or disabled button is an error: sending the command anyway would do what a user
    // could not.
    if (button) {
        *error = std::string("the ") + (id == IDOK ? "OK" : "Cancel") + " button is not there to press";
        return false;
    }
    // A dialog without the button still takes the command, as ENTER or ESC give it.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    vp::PumpMessages();
    return true;
}

bool ClickTab(HWND dialog, const Step& step, std::string* error) {
    HWND tabs = FindByClass(dialog, "SysTabControl32");
    if (!tabs) {
        *error = "the dialog has no tabs";
        return false;
    }
    int page = -1;
    int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    // Pages count from 0, so with 3 tabs N runs from 0 to 2.
    if (!ParseInt(step.args[0], &page) || page < 0 || page >= count) {
        *error = "N must be a page from 0 to " + std::to_string(count - 1) + " ('" + step.args[0] + "')";
        return false;
    }
    RECT item{};
    SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // The tab's rectangle is relative to the tab control, but the click needs screen coordinates.
    // A tab from 10 to 60 has its centre at 35, which is then shifted by the control's place on
    // the screen.
    ClientToScreen(tabs, &centre);
    ClickAt(centre);
    return true;
}

// Arguments are read without being counted, so the line must have passed CheckDialogAction first.
// Verbs that need no control return early; click, pick and type share the lookup below, and
// whatever is neither click nor pick is handled as type.
bool RunStep(HostSession& session, HWND dialog, const Step& step, std::string* error) {
    if (step.verb == "page") return ClickTab(dialog, step, error);
    if (step.verb == "ok") return PressButton(dialog, IDOK, error);
    if (step.verb == "cancel") return PressButton(dialog, IDCANCEL, error);
    // The path is taken from rest, so it may contain blanks; the same goes for report.
    if (step.verb == "screenshot") return vp::WriteScreenshotPng(step.rest, dialog, error);
    if (step.verb == "report") return session.WriteReport(step.rest, error);
    if (step.verb == "wait") {
        int ms = 0;
        if (!ParseInt(step.args[0], &ms) || ms < 0 || ms > DIALOG_WAIT_MAX_MS) {
            *error = "MS must be a whole number of milliseconds from 0 to 60000";
            return false;
        }
        vp::AdvanceClock(static_cast<DWORD>(ms));
        return true;
    }
    if (step.verb == "key") {
        KeyChord chord;
        if (!KeyChordFromName(step.args[0], &chord)) {
            *error = "unknown key '" + step.args[0] + "'";
            return false;
        }
        PressKeyChord(chord);
        return true;
    }
    HWND control = FindControl(dialog, step.args[0], error);
    if (!control) return false;
    if (step.verb == "click") {
        ClickAt(CentreOf(control));
        return true;
    }
    if (step.verb == "pick") {
        int index = -1;
        // The count comes from the combo box message, and INDEX starts at 0: a list of 5 items
        // takes 0 to 4.
        int count = static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
        if (!ParseInt(step.args[1], &index) || index < 0 || index >= count) {
            *error = "INDEX must be an item of the list, 0 to " + std::to_string(count - 1);
            return false;
        }
        return PickListItem(control, index, error);
    }
    std::string cp932;
    // Script text is UTF-8 while the input goes out in code page 932. Converting before TypeText
    // means a text that cannot be converted leaves the control's old content untouched.
    if (!Utf8ToCp932(AfterFirstArgument(step), &cp932)) {
        *error = "the text is not UTF-8 text that code page 932 can hold";
        return false;
    }
    TypeText(control, cp932);
    return true;
}

}  // namespace

// Looks only at the verb and the number of arguments: "page" is missing one and "ok now" has one
// extra. Whether an id, page or index exists depends on the dialog and shows up when the step
// runs.
bool CheckDialogAction(const std::string& line, std::string* error) {
    Step step = SplitStep(line);
    for (const StepRule& rule : STEP_RULES) {
        if (step.verb != rule.verb) continue;
        if (step.args.size() < rule.minArgs || (rule.maxArgs != SIZE_MAX && step.args.size() > rule.maxArgs)) {
            *error = std::string(step.args.size() < rule.minArgs ? "missing" : "extra") +
                     " argument; usage: " + rule.usage;
            return false;
        }
        return true;
    }
    *error = "unknown dialog step '" + step.verb +
             "' (page, type, click, pick, key, screenshot, report, wait, ok, cancel)";
    return false;
}

// The callback holds the session by reference, so the session must outlive its use.
void InstallDialogOperator(HostSession& session) {
    vp::GetModalDriver().SetDialogOperator(
        [&session](HWND dialog, const std::vector<std::string>& actions, std::string* error) {
            // The steps move the pointer; a click still under way outside (the
            // press that opened a menu whose command opened the dialog) ends
            // where it began.
            POINT pointer{};
            GetCursorPos(&pointer);
            // A destructor does the restoring, so the pointer also goes back when a step fails and
            // the callback returns early.
            struct PointerBack {
                POINT at;
                ~PointerBack() { vp::InputPointerMove(at.x, at.y); }
            } back{pointer};
            for (const std::string& line : actions) {
                // What the dialog has to paint or handle comes first, as
                // between a person's actions.
                vp::PumpMessages();
                // The dialog may have ended: later steps find nothing to work on.
                INT_PTR ended = 0;
                // Both tests are needed: a dialog can have ended while its window still exists, or
                // the window can be gone. An "ok" that closes the dialog is fine as the last step,
                // but a step after it fails here.
                if (vp::DialogEnded(dialog, &ended) || !IsWindow(dialog)) {
                    *error = "step '" + line + "': the dialog has already closed";
                    return false;
                }
                if (!RunStep(session, dialog, SplitStep(line), error)) {
                    *error = "step '" + line + "': " + *error;
                    return false;
                }
                // Lets the dialog react to the step before the next one, and after the last step
                // before control returns.
                vp::PumpMessages();
            }
            return true;
        });
}
