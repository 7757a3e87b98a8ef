/*
 * Runs a host script line by line: a line's first word picks an entry of a verb table, the rest
 * becomes its arguments, and the member function found there acts on the session or the host.
 * Answers to modal requests go into the platform's modal driver ahead of time, so an answer line
 * has to stand before the line that raises its request. The first bad line, failed verb or
 * unanswered request stops the script with an exit code, and steps already run stay done. Answers
 * still queued at the end also count as a failure.
 */
#include "ScriptRunner.h"

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <cmath>
#include <cstring>

#include "common/Cp932.h"
#include "HostServices.h"
#include "HostSession.h"
#include "ScriptArgs.h"
#include "ScriptDialogActions.h"
#include "ScriptPanels.h"

namespace {

// Ties a script word to the member function that carries it out. Run looks words up here, so a new
// verb needs a row as well as its method.
struct VerbEntry {
    const char* name;
    bool restIsText;  // the last argument runs to the end of the line
    bool (ScriptRunner::*run)(const ScriptCommand&, std::string*);
};

// Later verbs (expect) join this table.
const VerbEntry VERBS[] = {
    {"answer", true, &ScriptRunner::VerbAnswer},
    {"menu", false, &ScriptRunner::VerbMenu},
    {"about", false, &ScriptRunner::VerbAbout},
    {"search", true, &ScriptRunner::VerbSearch},
    {"report", true, &ScriptRunner::VerbReport},
    {"quit", false, &ScriptRunner::VerbQuit},
    {"dump", true, &ScriptRunner::VerbDump},
    {"view", false, &ScriptRunner::VerbView},
    {"center", false, &ScriptRunner::VerbCenter},
    {"zoom", false, &ScriptRunner::VerbZoom},
    {"datum", false, &ScriptRunner::VerbDatum},
    {"screenshot", true, &ScriptRunner::VerbScreenshot},
    {"press", false, &ScriptRunner::VerbPress},
    {"move", false, &ScriptRunner::VerbMove},
    {"release", false, &ScriptRunner::VerbRelease},
    {"click", false, &ScriptRunner::VerbClick},
    {"dblclick", false, &ScriptRunner::VerbDoubleClick},
    {"rclick", false, &ScriptRunner::VerbRightClick},
    {"drag", false, &ScriptRunner::VerbDrag},
    {"key", false, &ScriptRunner::VerbKey},
    {"tool", false, &ScriptRunner::VerbTool},
    {"wait", false, &ScriptRunner::VerbWait},
    {"click-control", false, &ScriptRunner::VerbClickControl},
    {"hover", false, &ScriptRunner::VerbHover},
    {"move-panel", false, &ScriptRunner::VerbMovePanel},
    {"layer-row", false, &ScriptRunner::VerbLayerRow},
    {"layer-check", false, &ScriptRunner::VerbLayerCheck},
    {"layer-menu", false, &ScriptRunner::VerbLayerMenu},
    {"pick", false, &ScriptRunner::VerbPick},
    {"scroll", false, &ScriptRunner::VerbScroll},
    {"view3d", false, &ScriptRunner::VerbView3d},
    {"click-frame", false, &ScriptRunner::VerbClickFrame},
    {"type", true, &ScriptRunner::VerbType},
};

// Web Mercator shows no latitude beyond this.
constexpr double VIEW_MAX_LAT = 85.05112877980659;
// The usage and error texts of VerbZoom spell out 22 by hand and must change with this value.
constexpr double VIEW_MAX_ZOOM = 22;

// Strips blanks from both ends; the \r in the set lets scripts with CRLF line ends work, since Run
// cuts lines at \n only. Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// A run of blanks counts as one separator, so no word is ever empty. There is no quoting: an
// argument with blanks inside needs a verb marked restIsText.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string::npos) break;
        size_t end = text.find_first_of(" \t", begin);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// "word", or "word" followed by blanks and more.
bool StartsWithWord(const std::string& text, const std::string& word) {
    // rfind from position 0 is a plain prefix test. The character after the prefix must be a blank
    // or the end, so "text abc" and "text" match the word "text" but "texture" does not.
    return text.rfind(word, 0) == 0 && (text.size() == word.size() || text[word.size()] == ' ' ||
                                        text[word.size()] == '\t');
}

// RRGGBB as six hex digits, the order people write colours in.
bool ParseColour(const std::string& hex, COLORREF* colour) {
    // Checked before the conversion because stoul throws on text without digits and would also
    // take a sign or a 0x prefix.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    // FF8000 becomes 0xFF8000, split into red 0xFF, green 0x80 and blue 0. A COLORREF keeps red in
    // its lowest byte, so the result is 0x000080FF and the parsed number can't be stored as it is.
    unsigned long value = std::stoul(hex, nullptr, 16);
    *colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

}  // namespace

ScriptRunner::ScriptRunner(HostSession& session, std::string fileName, bool quitAtEnd)
    : m_session(session), m_host(session.Host()), m_fileName(std::move(fileName)), m_quitAtEnd(quitAtEnd) {}

int ScriptRunner::Run(const std::string& text) {
    int lineNumber = 0;
    size_t start = 0;
    // Ended is asked before each line, so lines after a quit that ended the session are not read.
    while (start < text.size() && !m_session.Ended()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows, from 1.
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;

        size_t verbEnd = line.find_first_of(" \t");
        ScriptCommand command;
        command.line = lineNumber;
        command.verb = line.substr(0, verbEnd);
        std::string rest = verbEnd == std::string::npos ? "" : Trim(line.substr(verbEnd));

        // Caught before the table lookup, because VerbAnswer sees one line only. The block reader
        // moves start and lineNumber past "end", and Run goes on from there.
        if (command.verb == "answer" && rest == "dialog") {
            if (!QueueDialogBlock(text, &start, &lineNumber)) return HOST_EXIT_USAGE;
            continue;
        }

        const VerbEntry* entry = nullptr;
        for (const VerbEntry& candidate : VERBS)
            if (command.verb == candidate.name) entry = &candidate;
        if (!entry) {
            m_session.Errors() << Where(lineNumber) << "unknown command '" << command.verb << "'\n";
            return HOST_EXIT_USAGE;
        }
        if (entry->restIsText) {
            // An empty rest adds no argument rather than an empty one, so verbs can tell missing
            // text by args.empty() and ExpectArgs counts 0.
            if (!rest.empty()) command.args.push_back(rest);
        } else {
            command.args = SplitWords(rest);
        }

        std::string error;
        if (!(this->*(entry->run))(command, &error)) {
            m_session.Errors() << Where(lineNumber) << command.verb << ": " << error << "\n";
            return HOST_EXIT_USAGE;
        }
        // Messages the verb left in the queue are handled now, so a request they raise is blamed
        // on this line and not on the next.
        vp::PumpMessages();
        // A verb can return true although a request it raised found no answer; the driver holds
        // that failure, so it is asked for after each verb that succeeds.
        if (ModalFailed(lineNumber)) return HOST_EXIT_MODAL;
    }
    // Without m_quitAtEnd the session is left open, but left-over answers are still reported.
    if (m_session.Ended() || !m_quitAtEnd) return Finish(lineNumber);

    // A script without quit ends with one.
    if (!m_session.Quit()) {
        // An unanswered request during the close is reported first, as the more exact reason for a
        // refused quit.
        if (ModalFailed(lineNumber)) return HOST_EXIT_MODAL;
        m_session.Errors() << "alveron: the plug-in kept the host open (Close answered 0)\n";
        // A refused close does not set the exit code by itself; Finish decides it from the answers
        // left over.
        return Finish(lineNumber);
    }
    vp::PumpMessages();
    if (ModalFailed(lineNumber)) return HOST_EXIT_MODAL;
    return Finish(lineNumber);
}

// The lines after "answer dialog" up to "end" are the steps of one answer.
bool ScriptRunner::QueueDialogBlock(const std::string& text, size_t* start, int* lineNumber) {
    // Kept for the message about a missing "end": by then lineNumber has run on to the last line
    // of the script.
    const int opened = *lineNumber;
    vp::ModalAnswer answer;
    answer.word = "dialog";
    while (*start < text.size()) {
        size_t end = text.find('\n', *start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(*start, end - *start));
        *start = end + 1;
        ++*lineNumber;
        if (line.empty() || line[0] == '#') continue;
        // Queued only here, as one answer with all its steps, so a block with a bad step or no
        // "end" queues nothing. A block without steps still queues an answer.
        if (line == "end") {
            vp::GetModalDriver().QueueAnswer(answer);
            return true;
        }
        std::string error;
        // The steps are checked while the script is read, long before a dialog runs them, so a
        // typing mistake is reported at its own line.
        if (!CheckDialogAction(line, &error)) {
            m_session.Errors() << Where(*lineNumber) << "answer dialog: " << error << "\n";
            return false;
        }
        answer.actions.push_back(line);
    }
    m_session.Errors() << Where(opened) << "answer dialog: no 'end' closes the block\n";
    return false;
}

// Reports a failure the driver holds and leaves it there, so a caller that gets true has to stop
// the script.
bool ScriptRunner::ModalFailed(int line) {
    vp::ModalDriver& driver = vp::GetModalDriver();
    if (!driver.HasFailure()) return false;
    m_session.Errors() << Where(line) << "unanswered request: " << driver.Failure() << "\n";
    return true;
}

// An answer nobody asked for means a request the script expected did not come, so the run fails
// even if each verb succeeded. The line given is the last one read, not that of the unused answer.
int ScriptRunner::Finish(int line) {
    size_t pending = vp::GetModalDriver().PendingAnswers();
    if (pending == 0) return HOST_EXIT_OK;
    m_session.Errors() << Where(line) << pending << " answer" << (pending == 1 ? "" : "s")
                       << " left over: no request asked for " << (pending == 1 ? "it" : "them") << "\n";
    return HOST_EXIT_MODAL;
}

// Turns one line into one queued answer. The table marks this verb restIsText, so args[0] holds
// everything after "answer" and each form below cuts off its own keyword.
bool ScriptRunner::VerbAnswer(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] =
        "answer yes|no|cancel|ok | answer file PATH | answer command ID | answer colour RRGGBB | answer text TEXT";
    if (command.args.empty()) {
        *error = std::string("missing argument; usage: ") + USAGE;
        return false;
    }
    const std::string& text = command.args[0];
    vp::ModalAnswer answer;
    // These words must be the whole text: "yes please" falls through to the unknown answer.
    if (text == "yes" || text == "no" || text == "cancel" || text == "ok") {
        answer.word = text;
    } else if (text.rfind("command", 0) == 0 && (text.size() == 7 || text[7] == ' ' || text[7] == '\t')) {
        // A popup menu's command, by its id.
        int id = 0;
        // For "command 42", substr(7) leaves " 42", which trims to 42. A bare "command" leaves an
        // empty string, reported with the same message as a bad id.
        if (!ParseInt(Trim(text.substr(7)), &id) || id <= 0) {
            *error = std::string("the command must be a positive id; usage: ") + USAGE;
            return false;
        }
        answer.word = "command";
        answer.command = static_cast<UINT>(id);
    } else if (text.rfind("file", 0) == 0 && (text.size() == 4 || text[4] == ' ' || text[4] == '\t')) {
        std::string path = Trim(text.substr(4));
        if (path.empty()) {
            *error = std::string("missing path; usage: ") + USAGE;
            return false;
        }
        answer.word = "file";
        // The answer carries its path in code page 932, unlike the paths of report, dump and
        // screenshot, which are passed on just as the script has them.
        if (!Utf8ToCp932(path, &answer.path)) {
            *error = "the path is not UTF-8 text that code page 932 can hold";
            return false;
        }
    } else if (StartsWithWord(text, "colour")) {
        std::string hex = Trim(text.substr(6));
        if (!ParseColour(hex, &answer.colour)) {
            *error = "the colour must be six hex digits RRGGBB ('" + hex + "'); usage: " + USAGE;
            return false;
        }
        answer.word = "colour";
    } else if (StartsWithWord(text, "text")) {
        // The rest of the line, blanks inside kept; nothing types an empty text.
        answer.word = "text";
        if (!Utf8ToCp932(Trim(text.substr(4)), &answer.text)) {
            *error = "the text is not UTF-8 text that code page 932 can hold";
            return false;
        }
    } else {
        *error = "unknown answer '" + text + "'; usage: " + USAGE;
        return false;
    }
    // Each failing branch has returned by now, so only a complete answer reaches the queue.
    vp::GetModalDriver().QueueAnswer(answer);
    return true;
}

bool ScriptRunner::VerbMenu(const ScriptCommand& command, std::string* error) {
    if (!ExpectArgs(command, 2, "menu CODE N", error)) return false;
    int code = 0;
    int index = 0;
    if (!ParseInt(command.args[0], &code) || !ParseInt(command.args[1], &index)) {
        *error = "CODE and N must be integers; usage: menu CODE N";
        return false;
    }
    // Only the number format is checked here; whether the code and index name a menu item is for
    // RunMenu to decide, and it gets the error string for its reason.
    return m_session.RunMenu(code, index, error);
}

bool ScriptRunner::VerbAbout(const ScriptCommand& command, std::string* error) {
    if (!ExpectArgs(command, 0, "about", error)) return false;
    if (!m_session.About()) {
        *error = "no plug-in is running";
        return false;
    }
    return true;
}

bool ScriptRunner::VerbSearch(const ScriptCommand& command, std::string* error) {
    // Without text the search matches everything.
    std::string text;
    if (!command.args.empty() && !Utf8ToCp932(command.args[0], &text)) {
        *error = "the search text is not UTF-8 text that code page 932 can hold";
        return false;
    }
    m_session.Search(text);
    return true;
}

bool ScriptRunner::VerbReport(const ScriptCommand& command, std::string* error) {
    // One argument is enough for a path with blanks, since the table hands this verb the rest of
    // the line unsplit.
    if (!ExpectArgs(command, 1, "report PATH", error)) return false;
    return m_session.WriteReport(command.args[0], error);
}

bool ScriptRunner::VerbQuit(const ScriptCommand& command, std::string* error) {
    if (!ExpectArgs(command, 0, "quit", error)) return false;
    // The result is not looked at: if the plug-in keeps the host open and the session has not
    // ended, Run simply goes on with the next line.
    m_session.Quit();
    return true;
}

bool ScriptRunner::VerbDump(const ScriptCommand& command, std::string* error) {
    if (!ExpectArgs(command, 1, "dump PATH", error)) return false;
    const PluginEntryPoints& entry = m_session.Module().Entry();
    // dumpDrawing is an entry point a plug-in may lack, so the pointer is tested along with the
    // running state before it is called.
    if (!m_session.PluginLoaded() || !entry.dumpDrawing) {
        *error = "no running plug-in can dump its drawing";
        return false;
    }
    if (!entry.dumpDrawing(command.args[0].c_str())) {
        *error = "cannot write " + command.args[0];
        return false;
    }
    return true;
}

bool ScriptRunner::VerbView(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "view WIDTH HEIGHT";
    if (!ExpectArgs(command, 2, USAGE, error)) return false;
    int width = 0;
    int height = 0;
    // Both sides are bounded before the host sees them, so a false from SetViewSize can be
    // reported as a missing map view.
    if (!ParseInt(command.args[0], &width) || !ParseInt(command.args[1], &height) || width < 1 || height < 1 ||
        width > MapSession::MAX_VIEW_SIDE || height > MapSession::MAX_VIEW_SIDE) {
        *error = "WIDTH and HEIGHT must be whole numbers of pixels from 1 to " +
                 std::to_string(MapSession::MAX_VIEW_SIDE) + "; usage: " + USAGE;
        return false;
    }
    if (!m_host.Map().SetViewSize(width, height)) {
        *error = "the host has no map view";
        return false;
    }
    return true;
}

bool ScriptRunner::VerbCenter(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "center LAT LON (degrees in the map's datum)";
    if (!ExpectArgs(command, 2, USAGE, error)) return false;
    double lat = 0;
    double lon = 0;
    if (!ParseNumber(command.args[0], &lat) || !ParseNumber(command.args[1], &lon)) {
        *error = std::string("LAT and LON must be numbers; usage: ") + USAGE;
        return false;
    }
    // The limits themselves are allowed: latitude -85.05 passes, 85.06 is refused. The message
    // shows the latitude limit rounded to four places.
    if (std::fabs(lat) > VIEW_MAX_LAT || std::fabs(lon) > 180) {
        *error = "LAT must lie within ±85.0511 and LON within ±180; usage: " + std::string(USAGE);
        return false;
    }
    m_host.Map().View().SetCentre(tagGEOPOS{lat, lon});
    // Setting the centre and painting are separate calls; the repaint makes the map window show
    // the new position.
    m_host.Map().RepaintView();
    return true;
}

bool ScriptRunner::VerbZoom(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "zoom Z (0 to 22, fractions allowed)";
    if (!ExpectArgs(command, 1, USAGE, error)) return false;
    double zoom = 0;
    if (!ParseNumber(command.args[0], &zoom) || zoom < 0 || zoom > VIEW_MAX_ZOOM) {
        *error = std::string("Z must be a number from 0 to 22; usage: ") + USAGE;
        return false;
    }
    m_host.Map().View().SetZoom(zoom);
    m_host.Map().RepaintView();
    return true;
}

bool ScriptRunner::VerbDatum(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "datum 0|1 (0 Tokyo, 1 WGS 84)";
    if (!ExpectArgs(command, 1, USAGE, error)) return false;
    int datum = -1;
    // The start value -1 is neither datum. Just the two named constants go on to the map.
    if (!ParseInt(command.args[0], &datum) || (datum != HPI_DATUM_TOKYO && datum != HPI_DATUM_WGS84)) {
        *error = std::string("unknown datum '") + command.args[0] + "'; usage: " + USAGE;
        return false;
    }
    // A raster base map is tied to one datum and refuses the other; the message names the one it
    // has.
    if (!m_host.Map().SwitchBaseMapDatum(datum)) {
        *error = "the base map is a raster shown in datum " + std::to_string(m_host.Map().BaseMap().FixedDatum()) +
                 " only; usage: " + USAGE;
        return false;
    }
    return true;
}

bool ScriptRunner::VerbScreenshot(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "screenshot PATH | screenshot map|palette|layers PATH";
    if (command.args.empty()) {
        *error = std::string("missing path; usage: ") + USAGE;
        return false;
    }
    std::string path = command.args[0];
    HWND window = nullptr;
    for (const char* part : {"map", "palette", "layers"}) {
        size_t length = std::strlen(part);
        // The part name must be followed by a blank or the end. "map a.png" is the map view saved
        // to a.png, while "map.png" is a path. A file called just "map" has to be written as
        // "./map".
        if (path.rfind(part, 0) != 0 || !(path.size() == length || path[length] == ' ' || path[length] == '\t')) {
            continue;
        }
        path = Trim(path.substr(length));
        // Length 3 stands for "map", the only part with a three-letter name. Another part of that
        // length would wrongly get the map window here and the word "view" in the message below.
        window = length == 3 ? m_host.Windows().mapView : PanelWindowNamed(m_host.Registry(), part);
        if (path.empty()) {
            *error = std::string("missing path; usage: ") + USAGE;
            return false;
        }
        if (!window || !IsWindowVisible(window)) {
            *error = std::string("the host shows no ") + part + (length == 3 ? " view" : " panel");
            return false;
        }
        break;
    }
    // What the screen shows must be painted first.
    vp::PumpMessages();
    // The window is still null when no part was named, which is the plain "screenshot PATH" form.
    return vp::WriteScreenshotPng(path, window, error);
}
