// The modal driver: who answers modal requests (message boxes, file and
// colour dialogs, popup menus, modal dialogs) when no person is there.
//
// Every request is recorded, in the order asked, whoever answers it. In a
// headless run the driver answers from a queue of scripted answers; a test
// may instead install a callback that operates the dialog's controls. In an
// interactive run (SetInteractive) the platform shows its own windows and
// the person answers.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vp {

struct ModalRequest {
    std::string kind;     // "messagebox", "openfile", "savefile", "colour", "dialog", "menu"
    std::string text;     // code page 932: the message, the initial file name, or
                          // a colour dialog's initial colour as RRGGBB
    std::string caption;  // code page 932: caption or dialog title
    unsigned flags = 0;
    std::vector<COLORREF> colours{};  // a colour dialog's custom colours
};

struct ModalAnswer {
    // "ok", "yes", "no", "cancel" (buttons); "file" (with path);
    // "colour" (with colour); "command" (with command, for menus);
    // "text" (with text) for a modal dialog: the text is typed into its
    // first edit control (a property sheet's: the shown page's first), character by character through the input calls,
    // and then its OK button is pressed.
    std::string word;
    std::string path;  // code page 932
    COLORREF colour = 0;
    UINT command = 0;
    std::string text{};  // code page 932
    // "dialog": the steps that operate a modal dialog by its controls, one
    // line each, carried out by the dialog operator; the dialog must be
    // ended when they are done.
    std::vector<std::string> actions{};
};

class ModalDriver {
public:
    // A callback sees every request first; returning true means it has
    // answered (for a dialog, by operating its controls and ending it;
    // for a message box, by setting *button).
    using Callback = std::function<bool(const ModalRequest& request, HWND dialog, int* button)>;

    void QueueAnswer(const ModalAnswer& answer);
    size_t PendingAnswers() const { return m_answers.size(); }
    void ClearAnswers() { m_answers.clear(); }
    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    // Carries out a "dialog" answer's steps on the dialog; false with a
    // reason when a step cannot be done.
    using DialogOperator =
        std::function<bool(HWND dialog, const std::vector<std::string>& actions, std::string* error)>;
    void SetDialogOperator(DialogOperator dialogOperator) { m_dialogOperator = std::move(dialogOperator); }
    // An interactive front end sets this: every request is then put to the
    // person, in a window with a message loop of its own; neither the
    // callback nor the queued answers are consulted (they stay queued).
    void SetInteractive(bool interactive) { m_interactive = interactive; }
    bool Interactive() const { return m_interactive; }
    // Records the request and answers true when it is the person's to
    // answer (interactive); the caller then shows its own window.
    bool RecordForPerson(const ModalRequest& request);

    const std::vector<ModalRequest>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

    // A request that no answer fitted: the first such failure is kept until
    // cleared, so a script runner can stop and name it.
    bool HasFailure() const { return !m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }
    void ClearFailure() { m_failure.clear(); }

    // Used by the platform's modal calls. Records the request; answers a
    // message box with an IDxxx button value.
    int AnswerMessageBox(const ModalRequest& request);
    // File dialogs: true and the path when confirmed, false when cancelled.
    bool AnswerFileDialog(const ModalRequest& request, std::string* path);
    bool AnswerColourDialog(const ModalRequest& request, COLORREF* colour);
    // A modal dialog: the callback runs it; without one the queue's head
    // ("ok", "cancel" or "text") ends it with IDOK or IDCANCEL, or ("dialog")
    // the dialog operator carries out its steps.
    bool AnswerDialog(const ModalRequest& request, HWND dialog, INT_PTR* result);
    // A popup menu: the command chosen, or 0 for none.
    UINT AnswerMenu(const ModalRequest& request);

private:
    // Takes the queued answer when its word is one of `words`. Otherwise
    // records why nothing fitted (an empty queue, another word), leaves the
    // queue as it is and answers false.
    bool TakeFitting(const ModalRequest& request, std::initializer_list<const char*> words, ModalAnswer* out);
    void Fail(const ModalRequest& request, const std::string& why);
    bool OperateDialog(const ModalRequest& request, HWND dialog, const std::vector<std::string>& actions,
                       INT_PTR* result);

    std::vector<ModalRequest> m_requests;
    std::vector<ModalAnswer> m_answers;  // front = next
    std::string m_failure;
    Callback m_callback;
    DialogOperator m_dialogOperator;
    bool m_interactive = false;
};

ModalDriver& GetModalDriver();

// Whether EndDialog has ended a dialog, and with what result; lets a
// callback or an interactive loop run a modal dialog until it is done.
bool DialogEnded(HWND dialog, INT_PTR* result);

}  // namespace vp
