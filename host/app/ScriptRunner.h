// The headless script runner: one command a line, run against a started
// HostSession. Nobody answers questions but the modal driver, from the
// answers the script queued.
#pragma once

#include <string>
#include <vector>

class HostServices;
class HostSession;

// One parsed line: the verb and its arguments. Verbs whose last argument is
// free text (paths, search text) get the rest of the line as that argument.
struct ScriptCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

class ScriptRunner {
public:
    // The verbs reach the host's services through the session's.
    ScriptRunner(HostSession& session, std::string fileName, bool quitAtEnd = true);

    // The exit code: 0 when the script (and the quit it ends with) ran
    // through, 2 for a bad line, 3 for an unanswered question or answers
    // left over.
    int Run(const std::string& text);

    // Verbs: one function each. Each checks its arguments before it acts;
    // false with *error stops the script.
    bool VerbAnswer(const ScriptCommand& command, std::string* error);
    bool VerbMenu(const ScriptCommand& command, std::string* error);
    bool VerbAbout(const ScriptCommand& command, std::string* error);
    bool VerbSearch(const ScriptCommand& command, std::string* error);
    bool VerbReport(const ScriptCommand& command, std::string* error);
    bool VerbQuit(const ScriptCommand& command, std::string* error);
    bool VerbDump(const ScriptCommand& command, std::string* error);
    bool VerbView(const ScriptCommand& command, std::string* error);
    bool VerbCenter(const ScriptCommand& command, std::string* error);
    bool VerbZoom(const ScriptCommand& command, std::string* error);
    bool VerbDatum(const ScriptCommand& command, std::string* error);
    bool VerbScreenshot(const ScriptCommand& command, std::string* error);
    // Input on the map view (ScriptInputVerbs.cpp): pixels of its client area.
    bool VerbPress(const ScriptCommand& command, std::string* error);
    bool VerbMove(const ScriptCommand& command, std::string* error);
    bool VerbRelease(const ScriptCommand& command, std::string* error);
    bool VerbClick(const ScriptCommand& command, std::string* error);
    bool VerbDoubleClick(const ScriptCommand& command, std::string* error);
    bool VerbRightClick(const ScriptCommand& command, std::string* error);
    bool VerbDrag(const ScriptCommand& command, std::string* error);
    bool VerbKey(const ScriptCommand& command, std::string* error);
    bool VerbTool(const ScriptCommand& command, std::string* error);
    // Lets time pass on the platform's clock: hover delays, timers.
    bool VerbWait(const ScriptCommand& command, std::string* error);
    // Clicks on the plug-in's panels (ScriptPanelVerbs.cpp).
    bool VerbClickControl(const ScriptCommand& command, std::string* error);
    bool VerbHover(const ScriptCommand& command, std::string* error);
    bool VerbMovePanel(const ScriptCommand& command, std::string* error);
    bool VerbLayerRow(const ScriptCommand& command, std::string* error);
    bool VerbLayerCheck(const ScriptCommand& command, std::string* error);
    bool VerbLayerMenu(const ScriptCommand& command, std::string* error);
    bool VerbPick(const ScriptCommand& command, std::string* error);
    bool VerbScroll(const ScriptCommand& command, std::string* error);
    // The 3D view (ScriptView3dVerbs.cpp).
    bool VerbView3d(const ScriptCommand& command, std::string* error);
    // The frame's search field (ScriptFrameVerbs.cpp) and typing.
    bool VerbClickFrame(const ScriptCommand& command, std::string* error);
    bool VerbType(const ScriptCommand& command, std::string* error);

private:
    std::string Where(int line) const { return m_fileName + ":" + std::to_string(line) + ": "; }
    // After each command and after the final quit: a question nobody
    // answered ends the run.
    bool ModalFailed(int line);
    int Finish(int line);
    bool QueueDialogBlock(const std::string& text, size_t* start, int* lineNumber);
    enum class LayerRowPart { Name, CheckBox, MenuClick };
    bool ClickLayerRow(const ScriptCommand& command, LayerRowPart part, std::string* error);

    HostSession& m_session;
    HostServices& m_host;
    std::string m_fileName;
    bool m_quitAtEnd;
};
