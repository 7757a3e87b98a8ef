/*
 * Drives the host with random events and checks the drawing after those that ran. Run sets up the
 * view, then takes script lines from NextEvent and gives them to Do, which runs and records them
 * and has Check dump the drawing into m_drawing; that dump aims the next event. Dialogs opened
 * meanwhile reach Answer through the driver's callback, and its choices are recorded ahead of the
 * lines that raised them. The first finding ends the run; without one it finishes by saving,
 * reopening and comparing. The scratch folder must stay the current folder while the object lives.
 */
#include "SoakRun.h"

#include "DrawingChecks.h"
#include "HostServices.h"
#include "ScriptPanels.h"
#include "common/Cp932.h"

#include <PluginIf.h>
#include <vplatform/modal_driver.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <fstream>
#include <unistd.h>

using nlohmann::json;

namespace {

// The size the run starts with; ViewEvent changes m_width and m_height later, so code that needs
// the size of the moment reads those.
constexpr int SOAK_VIEW_WIDTH = 320;
constexpr int SOAK_VIEW_HEIGHT = 240;
constexpr double SOAK_HOME_LAT = 35.681;
constexpr double SOAK_HOME_LON = 139.767;
// The files a person names in the dialogs; one of them never exists.
const char* const SOAK_FILES[] = {"a.gdt", "b.gdt", "c.gdt", "none.gdt"};
// Saving picks among the first three names, which keeps the last one from being created by a save
// dialog.
constexpr int SOAK_SAVED_FILES = 3;
const char SOAK_DUMP[] = "soak-dump.json";
const char SOAK_FINAL_FILE[] = "final.gdt";
constexpr long SOAK_PROGRESS_EVENTS = 100000;

// Palette and layer-list controls.
constexpr int SOAK_UNDO = 23536;
constexpr int SOAK_REDO = 23537;
constexpr int SOAK_EDIT_LOCK = 23440;
constexpr int SOAK_LAYER_LIST_BUTTON = 23529;
constexpr int SOAK_LINE_COLOUR = 23102;
constexpr int SOAK_FILL_COLOUR = 23314;
// The buttons of the tools follow one another from here: tool 3 is control 23404.
constexpr int SOAK_TOOL_FIRST = 23401;
constexpr int SOAK_LAYER_LIST = 23567;
constexpr int SOAK_LAYER_BUTTONS[] = {23586, 23587, 23588, 23589};  // new, delete, up, down

// mkdtemp writes the final name over the X's, so it needs the string's own writable buffer. An
// empty path means that no folder was made.
std::filesystem::path NewScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-soak-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Hex6(unsigned value) {
    char text[8];
    // The mask keeps the value to six digits, which with the closing zero fit the 8 bytes:
    // 0x12ABCDEF gives "abcdef".
    std::snprintf(text, sizeof text, "%06x", value & 0xFFFFFF);
    return text;
}

// A verb that names a control of the layer list, which a person only
// reaches while it is shown: refused by the runner before it does anything.
bool NeedsTheLayerList(const std::string& line) {
    // rfind with position 0 matches at the start alone, so "click-control layers 23586" counts and
    // "click-control palette 23536" does not.
    return line.rfind("layer-", 0) == 0 || line.rfind("click-control layers", 0) == 0 ||
           line.rfind("scroll layers", 0) == 0;
}

// Whether a person can reach control id of the panel at the point a click
// on it would land: the panel is shown and nothing lies over that point.
bool Reachable(const char* panel, int id, bool dropButton = false) {
    HWND window = PanelWindowNamed(g_host.Registry(), panel);
    HWND control = window ? GetDlgItem(window, id) : nullptr;
    // A missing panel leaves control null and ends here too, so a caller need not ask first
    // whether the panel exists.
    if (!control || !IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
    // While a window holds the mouse (a rubber band running), every click is its.
    if (GetCapture() && GetCapture() != control) return false;
    RECT rect;
    GetWindowRect(control, &rect);
    // For a drop-down list the point is 4 pixels in from the right edge, where its button is,
    // instead of the middle.
    POINT at{dropButton ? rect.right - 4 : (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    HWND hit = WindowFromPoint(at);
    // A child window of the control, such as the edit part of a combo box, counts as the control
    // itself.
    return hit == control || IsChild(control, hit);
}

// The text of the first shown edit control inside a dialog (a property
// sheet's shown page included), as a person sees it; false when none.
bool FirstEditText(HWND dialog, std::string* text) {
    // Goes depth first through the children. A hidden child is skipped with all it contains, which
    // keeps the pages of a property sheet that are not shown out of the search.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (strcasecmp(name, "Edit") == 0) {
            char buffer[512] = {};
            GetWindowTextA(child, buffer, sizeof buffer);
            *text = buffer;
            // An empty edit control is a find as well: the result is true and the text is "".
            return true;
        }
        if (FirstEditText(child, text)) return true;
    }
    return false;
}

}  // namespace

// The path from argv0 is made absolute while the caller's folder is still the current one, because
// the constructor changes folder before the host starts with this path.
std::string DefaultPluginPath(const char* argv0) {
    if (const char* bin = std::getenv("VELMORA_BIN")) return std::string(bin) + "/Draw.hpl";
    return (std::filesystem::absolute(argv0).parent_path() / "Draw.hpl").string();
}

SoakRun::SoakRun(uint64_t seed, const std::string& pluginPath)
    : m_host(g_host, m_errors), m_folder(NewScratchFolder()), m_oldFolder(std::filesystem::current_path()), m_random(seed),
      m_width(SOAK_VIEW_WIDTH), m_height(SOAK_VIEW_HEIGHT) {
    // This comes before the start, so that files named without a folder, in events and answers
    // alike, land in the scratch folder.
    std::filesystem::current_path(m_folder);
    HostOptions options;
    options.pluginPath = pluginPath;
    options.profilePath = (m_folder / "profile.ini").string();
    // A failed start is kept here and becomes a finding when Run is called.
    m_startResult = m_host.Start(options);
    vp::GetModalDriver().SetCallback([this](const vp::ModalRequest& request, HWND dialog, int*) {
        // The person answers through the queue, as a script would; the
        // driver then takes the answer from it.
        Answer(request, dialog);
        return false;
    });
}

SoakRun::~SoakRun() {
    // The callback holds a pointer to this object, so it has to go before the object does.
    vp::GetModalDriver().SetCallback(nullptr);
    // The process leaves the scratch folder before it is removed. With a finding the folder stays,
    // so that its files can be looked at.
    std::filesystem::current_path(m_oldFolder);
    if (m_result.finding.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

// Makes up an answer as script text, then queues the same answer with the driver and notes the
// line for the script. False means that nothing was queued or noted.
bool SoakRun::Answer(const vp::ModalRequest& request, HWND dialog) {
    const std::string& kind = request.kind;
    const std::string& text = request.text;
    const std::string& caption = request.caption;
    unsigned flags = request.flags;
    std::string answer;
    if (kind == "messagebox") {
        switch (flags & MB_TYPEMASK) {
            case MB_YESNOCANCEL:
                // Half the answers are yes, 0.5 x 0.6 = 0.3 are no and the remaining 0.2 cancel.
                answer = Chance(0.5) ? "yes" : Chance(0.6) ? "no" : "cancel";
                break;
            case MB_YESNO:
                answer = Chance(0.6) ? "yes" : "no";
                break;
            case MB_OKCANCEL:
            case MB_RETRYCANCEL:
                // A retry box gets cancel whatever the roll, as ok is let through for MB_OKCANCEL
                // alone.
                answer = Chance(0.6) && (flags & MB_TYPEMASK) == MB_OKCANCEL ? "ok" : "cancel";
                break;
            default:
                return false;  // OK alone: the box answers itself
        }
    } else if (kind == "openfile") {
        answer = Chance(0.85) ? std::string("file ") + SOAK_FILES[Pick(4)] : "cancel";
    } else if (kind == "savefile") {
        answer = Chance(0.85) ? std::string("file ") + SOAK_FILES[Pick(SOAK_SAVED_FILES)] : "cancel";
    } else if (kind == "colour") {
        answer = Chance(0.8) ? "colour " + Hex6(static_cast<unsigned>(m_random())) : "cancel";
    } else if (kind == "menu") {
        answer = MenuChoice(text);
    } else if (kind == "dialog") {
        std::string rename, properties, shown;
        Utf8ToCp932("名前変更", &rename);
        Utf8ToCp932("プロパティ", &properties);
        if (caption == rename && Chance(0.7)) {
            // Short and long names (a long one takes the file's wider length
            // prefix), in ASCII or in Japanese.
            static const char* const NAMES[] = {"L", "レイヤー", "道路と川 ", ""};
            // The number keeps the name from being empty even when the fourth entry is picked.
            answer = "text " + std::string(NAMES[Pick(4)]) + std::to_string(Pick(100));
            // One name in ten gets 250 to 269 more bytes, which takes it past 255 in many cases
            // but not in all.
            if (Chance(0.1)) answer += std::string(static_cast<size_t>(250 + Pick(20)), 'w');
        } else if (caption == properties && dialog && Chance(0.5) && FirstEditText(dialog, &shown) &&
                   shown.find_first_of("0123456789") == std::string::npos) {
            // A figure's name or text, typed over what the page shows.
            static const char* const TEXTS[] = {"A", "東京駅", "ｶﾀｶﾅ", "x y z "};
            // The page was searched before this: a shown text with a digit in it, such as "12", is
            // left alone and the dialog gets ok or cancel instead.
            answer = "text " + std::string(TEXTS[Pick(4)]) + std::to_string(Pick(1000));
        } else {
            answer = Chance(0.4) ? "ok" : "cancel";
        }
    } else {
        return false;
    }
    std::string script = "answer " + answer;
    vp::ModalAnswer queued;
    // The split is at the first space alone, so later ones stay in the text: "text x y z 7" gives
    // the word "text" and the rest "x y z 7".
    size_t space = answer.find(' ');
    queued.word = answer.substr(0, space);
    std::string rest = space == std::string::npos ? "" : answer.substr(space + 1);
    if (queued.word == "file") queued.path = rest;
    // The script line stays in UTF-8 while the queued text is CP932, so the conversion happens on
    // this copy.
    if (queued.word == "text") Utf8ToCp932(rest, &queued.text);
    if (queued.word == "command") queued.command = static_cast<UINT>(std::stoul(rest));
    if (queued.word == "colour") {
        unsigned long rgb = std::stoul(rest, nullptr, 16);
        // The text is in the order red, green, blue, while a COLORREF has red in its lowest byte:
        // "ff8000" becomes RGB(255, 128, 0).
        queued.colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    vp::GetModalDriver().QueueAnswer(queued);
    m_answers.push_back(script);
    return true;
}

// A menu's items come as "ID text" lines, "[text]" when greyed, "-" for a
// separator: the person chooses one they can choose, or closes the menu.
std::string SoakRun::MenuChoice(const std::string& items) {
    std::vector<unsigned long> enabled;
    std::istringstream lines(items);
    std::string line;
    while (std::getline(lines, line)) {
        size_t space = line.find(' ');
        // Of "12 Cut", "-" and "13 [Paste]" only 12 is left to choose from.
        if (line == "-" || space == std::string::npos || line.compare(space + 1, 1, "[") == 0) continue;
        unsigned long id = std::strtoul(line.c_str(), nullptr, 10);
        if (id > 0 && id < 0x10000) enabled.push_back(id);
    }
    // A menu with nothing to choose is closed; this test also keeps Pick below from getting an
    // empty range.
    if (enabled.empty() || Chance(0.2)) return "cancel";
    return "command " + std::to_string(enabled[static_cast<size_t>(Pick(static_cast<int>(enabled.size())))]);
}

json SoakRun::Dump() {
    // A null result stands for a failed dump, and Check turns it into a finding.
    if (m_host.RunScript(std::string("dump ") + SOAK_DUMP, "soak-dump", false) != HOST_EXIT_OK) {
        return json();
    }
    return json::parse(ReadText(m_folder / SOAK_DUMP));
}

bool SoakRun::Check() {
    // The new dump replaces the old one even when a fault is found in it. Point and LayerEvent
    // read this copy, so they work from the drawing as it was after the last event.
    m_drawing = Dump();
    if (m_drawing.is_null()) {
        m_result.finding = "the dump failed: " + m_errors.str();
        return false;
    }
    m_result.modified = m_drawing["modified"] != 0;
    m_result.layers = 0;
    m_result.figures = 0;
    for (const json& layer : m_drawing["layers"]) {
        m_result.layers += layer["inUse"] != 0;
        for (const json& figure : layer["figures"]) m_result.figures += figure["inUse"] != 0;
    }
    std::string fault = DrawingFault(m_drawing);
    if (!fault.empty()) {
        m_result.finding = fault;
        return false;
    }
    return true;
}

// Runs one event, which may be several lines, and checks the drawing once after the last of them.
// False means that the finding is set and the run must stop.
bool SoakRun::Do(const std::string& lines) {
    m_answers.clear();
    vp::GetModalDriver().ClearRequests();
    int code = m_host.RunScript(lines, "soak", false);
    // With an answer given, something did happen, and the refusal is treated like another failure.
    // Otherwise the event is neither counted nor recorded, and m_drawing still holds.
    if (code == HOST_EXIT_USAGE && NeedsTheLayerList(lines) && m_answers.empty()) {
        // The layer list is not shown: nothing happened.
        m_errors.str("");
        return true;
    }
    // The answers go in ahead of the lines, since a replay needs them queued before the event that
    // asks. Recording comes before the failure checks, so the script includes the event that
    // failed.
    m_result.script.insert(m_result.script.end(), m_answers.begin(), m_answers.end());
    m_result.answers += static_cast<long>(m_answers.size());
    std::istringstream split(lines);
    for (std::string line; std::getline(split, line);) m_result.script.push_back(line);
    ++m_result.events;
    if (code != HOST_EXIT_OK) {
        m_result.finding = "the host answered " + std::to_string(code) + ": " + m_errors.str();
        return false;
    }
    if (m_host.Ended()) {
        m_result.finding = "the host ended";
        return false;
    }
    return Check();
}

std::string SoakRun::PointNear(int x, int y, int reach) {
    // The offset runs from -reach to +reach, and the clamp then keeps the point in the view: x 5
    // with reach 150 gives 0 to 155.
    x += Pick(2 * reach + 1) - reach;
    y += Pick(2 * reach + 1) - reach;
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return std::to_string(x) + " " + std::to_string(y);
}

// Where a person points: anywhere on the map, or at a figure: one of its
// vertices, a corner or the middle of its bounds.
std::string SoakRun::Point() {
    std::vector<tagGEOPOS> targets;
    for (const json& layer : m_drawing["layers"]) {
        for (const json& figure : layer["figures"]) {
            if (figure["inUse"] == 0) continue;
            // The conversion to double needs numbers here, which holds because the run stops at
            // the first drawing with a null coordinate.
            for (const json& point : figure["points"]) targets.push_back({point["lat"], point["lon"]});
            double top = figure["maxLat"], bottom = figure["minLat"], left = figure["minLon"], right = figure["maxLon"];
            // Bounds whose top lies below their bottom enclose nothing and give no targets.
            if (top >= bottom) {
                targets.push_back({top, left});
                targets.push_back({bottom, right});
                targets.push_back({(top + bottom) / 2, (left + right) / 2});
            }
        }
    }
    if (!targets.empty() && Chance(0.6)) {
        POINT pixel{};
        HPI_PosToPixel(HPI_GetActiveView(), targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))],
                       &pixel, nullptr);
        // A target outside the view cannot be clicked, so the choice falls through to a point
        // around the middle.
        if (pixel.x >= 0 && pixel.x < m_width && pixel.y >= 0 && pixel.y < m_height) {
            return PointNear(pixel.x, pixel.y, Chance(0.7) ? 0 : 4);
        }
    }
    // In a view of 320 by 240 the reach is 120, which gives x from 40 to 280 and y from 0 to 239.
    return PointNear(m_width / 2, m_height / 2, m_height / 2);
}

// An empty string means that the control cannot be reached now; Run then does nothing and asks for
// another event.
std::string SoakRun::Control(const char* panel, int id) {
    return Reachable(panel, id) ? std::string("click-control ") + panel + " " + std::to_string(id) : "";
}

std::string SoakRun::Tool(int tool) {
    return Reachable("palette", SOAK_TOOL_FIRST + tool) ? "tool " + std::to_string(tool) : "";
}

std::string SoakRun::LayerEvent() {
    // At least 1, so that Pick has a row to choose even in a drawing without layers.
    int rows = std::max<int>(1, static_cast<int>(m_drawing["layers"].size()));
    int what = Pick(6);
    // Choices 3 and 4 press a button, which Control tests by itself; the others act on the list
    // and need it in reach.
    if (what != 3 && what != 4 && !Reachable("layers", SOAK_LAYER_LIST)) return "";
    switch (what) {
        case 0:
            return "layer-row " + std::to_string(Pick(rows));
        case 1:
            return "layer-check " + std::to_string(Pick(rows));
        case 2:
            return "layer-menu " + std::to_string(Pick(rows));
        case 5: {
            static const char* const SCROLLS[] = {"line-up", "line-down", "page-up", "page-down", "top", "bottom"};
            return "scroll layers " + std::to_string(SOAK_LAYER_LIST) + " " + SCROLLS[Pick(6)];
        }
        default:
            return Control("layers", SOAK_LAYER_BUTTONS[Pick(4)]);
    }
}

std::string SoakRun::ViewEvent() {
    char line[64];
    // Of nine rolls one moves the centre, two zoom, one resizes, one sets the datum and four pan.
    switch (Pick(9)) {
        case 0: {
            POINT middle{m_width / 2, m_height / 2};
            tagGEOPOS at{};
            HPI_PixelToPos(HPI_GetActiveView(), middle, &at);
            // Back home when the view has wandered off.
            if (std::abs(at.lat - SOAK_HOME_LAT) > 0.2 || std::abs(at.lon - SOAK_HOME_LON) > 0.2) {
                // A latitude of 35.9 is 0.219 from home and brings the view back, while 35.8 is
                // 0.119 away and stays.
                at = {SOAK_HOME_LAT, SOAK_HOME_LON};
            }
            std::uniform_real_distribution<double> step(-0.005, 0.005);
            std::snprintf(line, sizeof line, "center %.6f %.6f", at.lat + step(m_random), at.lon + step(m_random));
            return line;
        }
        case 1:
        case 4:
            std::snprintf(line, sizeof line, "zoom %.2f", std::uniform_real_distribution<double>(12, 20)(m_random));
            return line;
        case 2:
            // The window made larger or smaller.
            m_width = 200 + Pick(201);
            m_height = 150 + Pick(151);
            return "view " + std::to_string(m_width) + " " + std::to_string(m_height);
        case 3:
            // The Tokyo datum now and then: its every new view renders whole.
            return Chance(0.2) ? "datum 0" : "datum 1";
        // With another tool active this event just selects tool 0, and the drag is left to a later
        // roll.
        default:
            // A pan: a drag on the map with the scrolling tool.
            if (m_drawing["tool"]["current"] != 0) return Tool(0);
            return "drag " + Point() + " " + PointNear(m_width / 2, m_height / 2, m_height / 2) + " " +
                   std::to_string(1 + Pick(12));
    }
}

// A person's next action, by how often people do it.
std::string SoakRun::NextEvent() {
    struct Weighted {
        int weight;
        int what;
    };
    static const Weighted EVENTS[] = {{8, 0},  {15, 1}, {6, 2}, {6, 3},  {12, 4}, {3, 5},  {4, 6},  {3, 7}, {2, 8},
                                      {5, 9},  {3, 10}, {1, 11}, {2, 12}, {1, 13}, {1, 14}, {5, 15}, {4, 16},
                                      {1, 17}, {1, 18}, {1, 19}, {2, 20}};
    int total = 0;
    for (const Weighted& event : EVENTS) total += event.weight;
    // The weights add up to 86. A roll of 25 passes the first two entries (25 - 8 = 17, 17 - 15 =
    // 2) and stops at the third, as 2 is below 6: a double click.
    int roll = Pick(total);
    int what = 0;
    for (const Weighted& event : EVENTS) {
        if (roll < event.weight) {
            what = event.what;
            break;
        }
        roll -= event.weight;
    }
    static const char* const KEYS[] = {"DELETE", "ESC", "RETURN", "LEFT", "RIGHT", "UP", "DOWN", "TAB", "SPACE"};
    switch (what) {
        case 0:
            return Tool(Pick(9));
        case 1:
            return "click " + Point();
        case 2:
            return "dblclick " + Point();
        case 3:
            return "move " + Point() + "\nrclick " + Point();
        case 4: {
            std::string from = Point();
            int x = 0, y = 0;
            // The start is read back from its text so that the end can be placed within 150 pixels
            // of it.
            std::sscanf(from.c_str(), "%d %d", &x, &y);
            return "drag " + from + " " + PointNear(x, y, 150) + " " + std::to_string(1 + Pick(12));
        }
        case 5:
            return "move " + Point() + "\nwait " + std::to_string(Pick(1500));
        case 6:
            return "key DELETE";
        case 7:
            return "key ESC";
        case 8:
            // The first two keys are left out, as they have weights of their own above.
            return std::string("key ") + KEYS[2 + Pick(7)];
        case 9:
            return Control("palette", SOAK_UNDO);
        case 10:
            return Control("palette", SOAK_REDO);
        case 11:
            return Control("palette", SOAK_EDIT_LOCK);
        case 12: {
            // Each pair is a control and the number of rows to pick from: 23100 gets rows 0 to 9.
            static const int LISTS[][2] = {{23100, 10}, {23101, 5}, {23315, 54}};
            const int* list = LISTS[Pick(3)];
            if (!Reachable("palette", list[0], true)) return "";
            return "pick palette " + std::to_string(list[0]) + " " + std::to_string(Pick(list[1]));
        }
        case 13:
            return Control("palette", Chance(0.5) ? SOAK_LINE_COLOUR : SOAK_FILL_COLOUR);
        case 14:
            return Control("palette", SOAK_LAYER_LIST_BUTTON);
        case 15:
            return LayerEvent();
        case 16:
            return ViewEvent();
        case 17: {
            static const char* const FILE_MENUS[] = {"menu 48 1", "menu 16 1", "menu 16 2", "menu 64 1", "menu 80 1"};
            return FILE_MENUS[Pick(5)];
        }
        case 18:
            return "menu 80 1";
        case 20: {
            // A drag held down while something else happens: the right
            // button (its menu opens mid-drag), Escape, or a rest.
            std::string from = Point(), to = Point();
            static const char* const MIDDLES[] = {"rclick ", "key ESC", "wait 1200"};
            int middle = Pick(3);
            // All of it is one event, so the drawing is checked after the release. With Escape it
            // reads "press 10 10", "move 50 40", "key ESC", "release 50 40".
            return "press " + from + "\nmove " + to + "\n" + MIDDLES[middle] + (middle == 0 ? to : "") +
                   "\nrelease " + to;
        }
        default:
            return "menu 64 1";
    }
}

// Undo at once followed by redo, wherever in the undo list: the drawing is
// the one before the undo (an undo keeps a change that took no snapshot
// before it steps back). An undo with nothing before it changes nothing,
// and the redo after it goes forward.
bool SoakRun::RedoRestores(const json& before) {
    if (m_drawing["undo"] == before["undo"]) return true;
    std::string redo = Control("palette", SOAK_REDO);
    // A redo button out of reach leaves nothing to compare and passes; a redo that failed has set
    // the finding already and gives false.
    if (redo.empty() || !Do(redo)) return redo.empty();
    json was = StoredDrawing(before), now = StoredDrawing(m_drawing);
    if (was != now) {
        m_result.finding = "undo and redo changed the drawing: " + json::diff(was, now).dump().substr(0, 2000);
        return false;
    }
    return true;
}

bool SoakRun::SavedDrawingOpensTheSame() {
    // From here the answers are the ones written in the lines; with the callback in place, random
    // ones would be queued as well.
    vp::GetModalDriver().SetCallback(nullptr);
    std::string file = SOAK_FINAL_FILE;
    // Whatever the events left behind (an armed tool, a drag) ends first.
    if (!Do("key ESC\ntool 0\nanswer file " + file + "\nmenu 80 1")) return false;
    // A copy, because opening the file replaces m_drawing.
    json saved = m_drawing;
    if (saved["modified"] != 0) {
        m_result.finding = "the drawing is still modified after Save as";
        return false;
    }
    if (!Do("answer file " + file + "\nmenu 16 1")) return false;
    // The stored parts are compared because the full dumps also hold what a file leaves out, such
    // as selections and deleted figures.
    json before = StoredDrawing(saved), after = StoredDrawing(m_drawing);
    if (before != after) {
        json difference = json::diff(before, after);
        m_result.finding = "the drawing opened from its save differs: " + difference.dump().substr(0, 2000);
        return false;
    }
    return true;
}

SoakResult SoakRun::Run(long events) {
    if (m_startResult != HOST_EXIT_OK) {
        m_result.finding = "the host did not start: " + m_errors.str();
        return m_result;
    }
    char home[96];
    std::snprintf(home, sizeof home, "view %d %d\ndatum 1\ncenter %.3f %.3f\nzoom 16", SOAK_VIEW_WIDTH, SOAK_VIEW_HEIGHT,
                  SOAK_HOME_LAT, SOAK_HOME_LON);
    // The setup counts as an event, as do redo checks and the two steps of the final save. With 10
    // asked for and no redo at the end, the setup and nine others run, and the result says 12.
    if (!Do(home)) return m_result;
    while (m_result.events < events) {
        std::string event = NextEvent();
        // Copied before Do replaces m_drawing, since RedoRestores compares with the drawing from
        // before the undo.
        json before = m_drawing;
        if (!event.empty() && !Do(event)) return m_result;
        if (event == Control("palette", SOAK_UNDO) && Chance(0.3) && !RedoRestores(before)) return m_result;
        // A long run says how far it has come.
        if (!event.empty() && m_result.events % SOAK_PROGRESS_EVENTS == 0) {
            std::printf("soak: %ld events, %d layers, %d figures\n", m_result.events, m_result.layers, m_result.figures);
            std::fflush(stdout);
        }
    }
    SavedDrawingOpensTheSame();
    return m_result;
}
