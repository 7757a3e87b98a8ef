// The host built for Windows, running the plug-in built for Windows under
// Wine on an X display of the test's own, against the Linux host and
// plug-in on the same script: the files they save are the same bytes, the
// dumps of the drawing agree (positions within 1e-9 degrees: the two C
// libraries round sin, atan and exp differently in the last bit), and they
// ask the same questions and take the same answers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostTestSupport.h"
#include "XServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Only catch a hang: a run on a busy machine takes seconds.
constexpr int RUN_LIMIT_MS = 10 * 60 * 1000;
constexpr int WINDOW_LIMIT_MS = 2 * 60 * 1000;
constexpr double POSITION_TOLERANCE = 1e-9;

XServer* g_display = nullptr;

// The tour drawing opened in a map view of 900 x 600 around Tokyo station.
const std::string TOUR_OPENED =
    "view 900 600\n"
    "center 35.6782 139.7700\n"
    "zoom 16.3\n"
    "answer file tour.gdt\n"
    "menu 16 1\n";

class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The prefix's Wine from an earlier test ends first, so that its
        // desktop is made anew on this display.
        std::system("WINEPREFIX=" VELMORA_WINE_PREFIX " wineserver -w");
        g_display = new XServer(1600, 1200);
    }
    void TearDown() override {
        delete g_display;
        g_display = nullptr;
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Numbers that differ by no more than the tolerance are the same; every
// other value must be equal. The differences found, one path a line.
void CompareJson(const json& windows, const json& linux, const std::string& path, std::vector<std::string>* found) {
    if (windows.is_number() && linux.is_number()) {
        double a = windows.get<double>(), b = linux.get<double>();
        if (!(std::fabs(a - b) <= POSITION_TOLERANCE)) found->push_back(path + ": " + windows.dump() + " " + linux.dump());
        return;
    }
    if (windows.type() != linux.type()) {
        found->push_back(path + ": " + windows.dump() + " " + linux.dump());
        return;
    }
    if (windows.is_object()) {
        for (auto it = linux.begin(); it != linux.end(); ++it) {
            if (!windows.contains(it.key())) found->push_back(path + "/" + it.key() + ": missing on Windows");
            else CompareJson(windows[it.key()], it.value(), path + "/" + it.key(), found);
        }
        for (auto it = windows.begin(); it != windows.end(); ++it)
            if (!linux.contains(it.key())) found->push_back(path + "/" + it.key() + ": only on Windows");
    } else if (windows.is_array()) {
        if (windows.size() != linux.size()) found->push_back(path + ": " + std::to_string(windows.size()) + " items, " +
                                                             std::to_string(linux.size()) + " on Linux");
        for (size_t i = 0; i < std::min(windows.size(), linux.size()); ++i)
            CompareJson(windows[i], linux[i], path + "/" + std::to_string(i), found);
    } else if (windows != linux) {
        found->push_back(path + ": " + windows.dump() + " " + linux.dump());
    }
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// What a question shows in both systems' windows: its kind, caption and text
// (a file dialog's name field shows what the system remembers too, the
// colour dialog's caption is the system's) and a message box's buttons,
// icon and default button. Flags of dialogs, menus and file dialogs are the
// program's, which no window shows.
json QuestionsSeen(const json& report) {
    json seen = json::array();
    for (const json& question : report["modal"]) {
        std::string kind = question["kind"];
        json one = {{"kind", kind}};
        if (kind != "colour") one["caption"] = question["caption"];
        if (kind != "openfile" && kind != "savefile") one["text"] = question["text"];
        if (kind == "messagebox") one["flags"] = question["flags"];
        seen.push_back(one);
    }
    return seen;
}

// One script played by both hosts, each in a folder of its own holding the
// same files.
class HostPair {
public:
    HostPair() {
        fs::create_directories(Windows());
        fs::create_directories(Linux());
        MakeTourDrawing("tour.gdt");
        Write("p.ini", "[Draw]\n");
    }

    std::string Windows() const { return m_dir.File("windows"); }
    std::string Linux() const { return m_dir.File("linux"); }

    void MakeTourDrawing(const std::string& name) {
        std::string path = Linux() + "/" + name;
        std::string command = Quote(BinDir() + "/make_tour_drawing") + " " + Quote(path) + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        fs::copy_file(path, Windows() + "/" + name, fs::copy_options::overwrite_existing);
    }

    void Write(const std::string& name, const std::string& text) {
        WriteText(Windows() + "/" + name, text);
        WriteText(Linux() + "/" + name, text);
    }

    // The Windows host under Wine with these arguments, in its folder.
    std::vector<std::string> WindowsCommand(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {"env", "WINEPREFIX=" VELMORA_WINE_PREFIX, "WINEDEBUG=-all",
                                            "WINEDLLOVERRIDES=mscoree,mshtml=", "LC_ALL=ja_JP.UTF-8", "wine",
                                            std::string(VELMORA_WIN32_BIN) + "/alveron.exe"};
        command.insert(command.end(), args.begin(), args.end());
        return command;
    }

    // Plays the script in both; the exit codes, Windows' first.
    std::pair<int, int> Play(const std::string& script) {
        Write("script.txt", script);
        XProgram windows(g_display->Display(), Windows(), WindowsCommand({"--profile", "p.ini", "--script", "script.txt"}));
        int windowsCode = windows.Wait(RUN_LIMIT_MS);
        XProgram linux("", Linux(),
                       {BinDir() + "/alveron", "--profile", "p.ini", "--script", "script.txt"});
        int linuxCode = linux.Wait(RUN_LIMIT_MS);
        return {windowsCode, linuxCode};
    }

    std::string WindowsFile(const std::string& name) const { return ReadBytes(Windows() + "/" + name); }
    std::string LinuxFile(const std::string& name) const { return ReadBytes(Linux() + "/" + name); }
    json WindowsJson(const std::string& name) const { return ReadJson(Windows() + "/" + name); }
    json LinuxJson(const std::string& name) const { return ReadJson(Linux() + "/" + name); }

    // The differences of a JSON file both hosts wrote.
    std::string JsonDifferences(const std::string& name, const std::string& part = "") const {
        json windows = WindowsJson(name), linux = LinuxJson(name);
        if (windows.is_discarded() || linux.is_discarded()) return name + ": not written by both";
        if (!part.empty()) windows = windows[part], linux = linux[part];
        std::vector<std::string> found;
        CompareJson(windows, linux, name + (part.empty() ? "" : "/" + part), &found);
        return Join(found);
    }

    std::string QuestionDifferences(const std::string& report) const {
        std::vector<std::string> found;
        CompareJson(QuestionsSeen(WindowsJson(report)), QuestionsSeen(LinuxJson(report)), report + "/modal", &found);
        return Join(found);
    }

private:
    TempDir m_dir;
};

TEST(WindowsHost, TheTourSavedAgainIsTheSameFileAndARectangleDrawnWithTheMouseDumpsAlike) {
    ASSERT_TRUE(g_display && g_display->Running());
    HostPair hosts;
    auto [windowsCode, linuxCode] = hosts.Play(
        TOUR_OPENED +
        "answer file resaved.gdt\n"
        "menu 80 1\n"
        "tool 2\n"
        "drag 620 420 760 520\n"
        "answer file drawn.gdt\n"
        "menu 80 1\n"
        "dump drawn.json\n"
        "report report.json\n");
    EXPECT_EQ(windowsCode, 0);
    EXPECT_EQ(linuxCode, 0);
    std::string tour = hosts.LinuxFile("tour.gdt");
    ASSERT_FALSE(tour.empty());
    EXPECT_TRUE(hosts.WindowsFile("resaved.gdt") == tour) << "the tour saved again by the Windows host differs";
    EXPECT_TRUE(hosts.LinuxFile("resaved.gdt") == tour);
    ASSERT_FALSE(hosts.LinuxFile("drawn.gdt").empty());
    EXPECT_TRUE(hosts.WindowsFile("drawn.gdt") == hosts.LinuxFile("drawn.gdt"));
    EXPECT_EQ(hosts.JsonDifferences("drawn.json"), "");
    EXPECT_EQ(hosts.QuestionDifferences("report.json"), "");
}

// The tour of the README's demo: the about box, open, the datums, search,
// the figure menu and every property sheet page, drawing and editing with
// the mouse, save as and add, the palette and the layer list, the 3D view
// and the question at the end, answered by saving.
TEST(WindowsHost, TheDemoPlaysAlike) {
    ASSERT_TRUE(g_display && g_display->Running());
    HostPair hosts;
    std::string demo = ReadBytes(std::string(VELMORA_SOURCE_DIR) + "/examples/demo.txt");
    ASSERT_FALSE(demo.empty());
    auto [windowsCode, linuxCode] = hosts.Play(demo);
    EXPECT_EQ(windowsCode, 0);
    EXPECT_EQ(linuxCode, 0);
    EXPECT_EQ(hosts.JsonDifferences("drawing.json"), "");
    for (const char* file : {"copy.gdt", "tour.gdt"}) {
        ASSERT_FALSE(hosts.LinuxFile(file).empty()) << file;
        EXPECT_TRUE(hosts.WindowsFile(file) == hosts.LinuxFile(file)) << file << " differs";
    }
    EXPECT_EQ(hosts.QuestionDifferences("report.json"), "");
    EXPECT_EQ(hosts.JsonDifferences("report.json", "search"), "");
    EXPECT_EQ(hosts.JsonDifferences("report.json", "layers"), "");
    EXPECT_EQ(hosts.JsonDifferences("report.json", "menus"), "");
}

// Waits until xdotool finds a window of that name on the display.
bool WindowShows(const std::string& name) {
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(WINDOW_LIMIT_MS)) {
        int code = -1;
        RunOnDisplay(g_display->Display(), "xdotool search --name '^" + name + "$' 2>/dev/null", &code);
        if (code == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Waits until the screen shows something drawn around a point: more than
// two colours in the square of 16 pixels about it (a button's face, edge
// and picture), as a person waits for the window to be drawn.
bool DrawnAround(int x, int y, const std::string& folder) {
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(WINDOW_LIMIT_MS)) {
        std::string dump = folder + "/screen.xwd";
        int code = -1;
        RunOnDisplay(g_display->Display(), "xwd -root -silent > " + Quote(dump), &code);
        XCapture screen;
        if (code == 0 && ReadXwd(dump, &screen) && x + 8 < screen.width && y + 8 < screen.height) {
            std::set<uint32_t> colours;
            for (int dy = -8; dy < 8; ++dy)
                for (int dx = -8; dx < 8; ++dx) colours.insert(screen.Pixel(x + dx, y + dy));
            if (colours.size() > 2) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

void Xdotool(const std::string& arguments) {
    int code = -1;
    RunOnDisplay(g_display->Display(), "xdotool " + arguments, &code);
    EXPECT_EQ(code, 0) << "xdotool " << arguments;
}

struct Area {
    int left, top, right, bottom;
};

// What the map shows in a rectangle: the pixels of a screenshot there.
std::vector<uint32_t> PixelsIn(const std::string& path, const Area& area) {
    PngImage image;
    std::vector<uint32_t> pixels;
    if (!ReadPng(path, &image)) return pixels;
    for (int y = area.top; y < area.bottom && y < image.height; ++y)
        for (int x = area.left; x < area.right && x < image.width; ++x) pixels.push_back(image.Pixel(x, y));
    return pixels;
}

// The parts a person works by hand, through the system's own windows on
// Windows: a property page edited and confirmed from a double-click, the
// palette's colour dialog, the figure menu's delete with its question, undo
// and redo, the layer list's rename and delete, the hover popup drawn on the
// map and taken away again, and the 3D view's drape.
TEST(WindowsHost, ThePanelsMenusAndDialogsWorkAlike) {
    ASSERT_TRUE(g_display && g_display->Running());
    HostPair hosts;
    auto [windowsCode, linuxCode] = hosts.Play(
        TOUR_OPENED +
        "answer dialog\n  type 23200 新しい箱\n  ok\nend\n"
        "dblclick 149 230\n"
        "answer colour 0000FF\n"
        "click-control palette 23102\n"
        "answer command 23546\nanswer yes\nrclick 192 462\n"
        "click-control palette 23536\n"
        "click-control palette 23537\n"
        "click-control palette 23529\n"
        "click-control layers 23586\n"
        "answer command 23568\nanswer text 道路\nlayer-menu 0\n"
        "click-control layers 23586\n"
        "answer command 23569\nanswer yes\nlayer-menu 0\n"
        "move 600 560\nscreenshot map before.png\n"
        "move 149 230\nscreenshot map hover.png\n"
        "move 600 560\nscreenshot map after.png\n"
        "view3d open\nreport view3d.json\nview3d close\n"
        "answer file edited.gdt\n"
        "menu 80 1\n"
        "dump edited.json\n"
        "report report.json\n");
    EXPECT_EQ(windowsCode, 0);
    EXPECT_EQ(linuxCode, 0);
    EXPECT_EQ(hosts.JsonDifferences("edited.json"), "");
    ASSERT_FALSE(hosts.LinuxFile("edited.gdt").empty());
    EXPECT_TRUE(hosts.WindowsFile("edited.gdt") == hosts.LinuxFile("edited.gdt"));
    EXPECT_EQ(hosts.QuestionDifferences("report.json"), "");
    EXPECT_EQ(hosts.JsonDifferences("report.json", "layers"), "");
    EXPECT_EQ(hosts.JsonDifferences("view3d.json", "view3d"), "");
    // The popup's box starts right of the pointer; the map comes back whole.
    const Area box{155, 226, 200, 236};
    for (const std::string& folder : {hosts.Windows(), hosts.Linux()}) {
        std::vector<uint32_t> before = PixelsIn(folder + "/before.png", box);
        ASSERT_FALSE(before.empty()) << folder;
        EXPECT_NE(PixelsIn(folder + "/hover.png", box), before) << folder << ": no popup";
        EXPECT_EQ(PixelsIn(folder + "/after.png", box), before) << folder << ": the popup left pixels behind";
    }
}

// The plug-in's shortcut keys typed on the map, through the system's own
// keyboard input on Windows: a box copied with Ctrl+C and pasted under the
// pointer with Ctrl+V, deleted with Delete after its question, a line cut
// with Ctrl+X, then Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
TEST(WindowsHost, TheShortcutKeysOnTheMapWorkAlike) {
    ASSERT_TRUE(g_display && g_display->Running());
    HostPair hosts;
    auto [windowsCode, linuxCode] = hosts.Play(
        TOUR_OPENED +
        "move 149 230\nclick 149 230\n"
        "key ctrl+C\n"
        "move 600 560\nkey ctrl+V\n"
        "answer yes\nkey DELETE\n"
        "move 192 462\nclick 192 462\n"
        "key ctrl+X\n"
        "dump cut.json\n"
        "key ctrl+Z\nkey ctrl+Z\nkey ctrl+Y\nkey ctrl+shift+Z\n"
        "dump keys.json\n"
        "report report.json\n"
        "answer file keys.gdt\n"
        "menu 80 1\n");
    EXPECT_EQ(windowsCode, 0);
    EXPECT_EQ(linuxCode, 0);
    EXPECT_EQ(hosts.JsonDifferences("cut.json"), "");
    EXPECT_EQ(hosts.JsonDifferences("keys.json"), "");
    EXPECT_EQ(hosts.QuestionDifferences("report.json"), "");
    ASSERT_FALSE(hosts.LinuxFile("keys.gdt").empty());
    EXPECT_TRUE(hosts.WindowsFile("keys.gdt") == hosts.LinuxFile("keys.gdt"));
    // The keys did their work: the cut line is on the clipboard (until an
    // undo), and the delete asked.
    json cut = hosts.LinuxJson("cut.json");
    EXPECT_EQ(cut["clipboard"], 1);
    EXPECT_NE(cut, hosts.LinuxJson("keys.json"));
    json asked = hosts.LinuxJson("report.json")["modal"];
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back()["text"].get<std::string>().find("を削除してよろしいですか？"), std::string::npos);
}

// A person at the X display, through the X server's own input: the
// Windows host without a script opens the profile's drawing, the rectangle
// tool is clicked in the palette and a rectangle dragged on the map,
// Alt+F4 asks whether to save and Return takes the default answer, Yes.
TEST(WindowsHost, APersonDrawsAndSavesThroughTheXDisplay) {
    ASSERT_TRUE(g_display && g_display->Running());
    HostPair hosts;
    // The drawing by the path the Windows side sees it by.
    std::string windowsPath = "Z:" + hosts.Windows() + "/tour.gdt";
    for (char& c : windowsPath) c = c == '/' ? '\\' : c;
    WriteText(hosts.Windows() + "/p.ini", "[Draw]\nDataFile=" + windowsPath + "\n");
    XProgram person(g_display->Display(), hosts.Windows(), hosts.WindowsCommand({"--profile", "p.ini"}));
    // The palette's rectangle button and a drag inside the map, in the
    // screen's pixels: the main window opens at the top left.
    ASSERT_TRUE(WindowShows("Alveron"));
    ASSERT_TRUE(DrawnAround(14, 175, hosts.Windows())) << "the palette never showed";
    // One event a call, as a person's hand makes them one after the other.
    for (const char* step : {"mousemove 14 175", "click 1", "mousemove 300 200", "mousedown 1", "mousemove 320 220",
                             "mousemove 360 260", "mousemove 400 300", "mouseup 1", "key alt+F4"})
        Xdotool(step);
    ASSERT_TRUE(WindowShows("Draw"));
    Xdotool("key Return");
    EXPECT_EQ(person.Wait(RUN_LIMIT_MS), 0);
    // What was saved, read back by the Linux host.
    fs::copy_file(hosts.Windows() + "/tour.gdt", hosts.Linux() + "/saved.gdt");
    hosts.Write("read.txt", "answer file saved.gdt\nmenu 16 1\ndump saved.json\n");
    XProgram reader("", hosts.Linux(), {BinDir() + "/alveron", "--profile", "p.ini", "--script", "read.txt"});
    ASSERT_EQ(reader.Wait(RUN_LIMIT_MS), 0);
    json figures = hosts.LinuxJson("saved.json")["layers"][0]["figures"];
    ASSERT_EQ(figures.size(), 9u) << "the tour's eight figures and the rectangle";
    EXPECT_EQ(figures[8]["kind"], 1);
}

}  // namespace
