// Includes point down only. The stand-ins and the host stand on one another
// (common <- platform <- host); the plug-in stands on all three, its resources
// at the bottom (res <- model <- render <- interact <- ui <- shell). These
// tests read every source of those folders and name the file and line of any
// include that reaches a folder above the one it is in; inside the host, of
// any that breaks the order of its parts and services.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the floor up: a file may include its own folder and the ones before it.
const char* const kLayers[] = {"common", "platform", "host", "res", "model", "render", "interact", "ui", "shell"};

struct UpwardInclude {
    std::string file;  // relative to the root, with '/'
    int line;
    std::string included;
    std::string layer;   // the folder the file is in
    std::string folder;  // the folder the include reaches
};

int LayerOf(const std::string& folder) {
    for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i) {
        if (folder == kLayers[i]) {
            return i;
        }
    }
    return -1;
}

// The first folder of a path below root; empty outside root.
std::string FolderOf(const fs::path& root, const fs::path& path) {
    fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") {
        return "";
    }
    return relative.begin()->string();
}

// The folders named include below platform/ and host/: where the build finds
// <windows.h>, <afxwin.h>, <vplatform/...> and <PluginIf.h>.
std::vector<fs::path> IncludeFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    for (const char* top : {"platform", "host"}) {
        if (!fs::is_directory(root / top)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_directory() && entry.path().filename() == "include") {
                folders.push_back(entry.path());
            }
        }
    }
    return folders;
}

// The folder an include reaches, searched as the build searches: a quoted
// name beside the including file first, then from the root (the plug-in's
// "model/Shape.h"), then the include folders. Empty for a system or
// third-party header.
std::string ReachedFolder(const fs::path& root, const std::vector<fs::path>& includeFolders, const fs::path& file,
                          const std::string& name, bool quoted) {
    if (quoted && fs::exists(file.parent_path() / name)) {
        return FolderOf(root, file.parent_path() / name);
    }
    fs::path fromRoot = root / name;
    if (LayerOf(FolderOf(root, fromRoot)) >= 0 && fs::exists(fromRoot)) {
        return FolderOf(root, fromRoot);
    }
    for (const fs::path& folder : includeFolders) {
        if (fs::exists(folder / name)) {
            return FolderOf(root, folder);
        }
    }
    return "";
}

bool IsSource(const fs::path& path) {
    static const char* const kExtensions[] = {".h", ".hpp", ".c", ".cc", ".cpp", ".inl"};
    std::string extension = path.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* known) { return extension == known; });
}

std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<fs::path> includeFolders = IncludeFolders(root);
    std::vector<UpwardInclude> found;
    for (const char* layer : kLayers) {
        if (!fs::is_directory(root / layer)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, kInclude)) {
                    continue;
                }
                std::string name = match[2];
                std::string reached = ReachedFolder(root, includeFolders, file, name, match[1] == "\"");
                if (LayerOf(reached) > LayerOf(layer)) {
                    found.push_back({file.lexically_relative(root).generic_string(), line, name, layer, reached});
                }
            }
        }
    }
    return found;
}

fs::path SourceRoot() {
    const char* source = std::getenv("VELMORA_SOURCE");
    return source ? fs::path(source) : fs::path();
}

TEST(IncludeDirection, NoIncludePointsToAFolderAbove) {
    fs::path root = SourceRoot();
    ASSERT_FALSE(root.empty()) << "VELMORA_SOURCE names the source tree";
    ASSERT_TRUE(fs::is_directory(root / "model")) << root;
    std::string report;
    for (const UpwardInclude& include : FindUpwardIncludes(root)) {
        report += include.file + ":" + std::to_string(include.line) + ": includes " + include.included +
                  ", which is in " + include.folder + "/, above " + include.layer + "/\n";
    }
    EXPECT_EQ(report, "");
}

// The check itself, on a small tree: it must find what points up, at the
// right line, and nothing that points down or sideways.
class IncludeCheckTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-layers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* header : {"model/Shape.h", "render/Paint.h", "interact/Tracker.h", "ui/Palette.h",
                                   "shell/State.h", "common/Text.h", "host/include/PluginIf.h",
                                   "platform/win32/include/windows.h", "platform/mfc/include/afx/app.h"}) {
            Write(header, "#pragma once\n");
        }
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }

    fs::path m_root;
};

TEST_F(IncludeCheckTest, FindsWhatPointsUpAndOnlyThat) {
    struct Case {
        const char* file;
        const char* text;
        int line;             // 0: nothing to find
        const char* folder;   // the folder reached
    } cases[] = {
        {"model/Document.cpp", "#include \"model/Shape.h\"\n\n#include \"shell/State.h\"\n", 3, "shell"},
        {"model/Undo.cpp", "#include \"render/Paint.h\"\n", 1, "render"},
        {"render/Draw.cpp", "#include \"model/Shape.h\"\n#include <PluginIf.h>\n#include <vector>\n", 0, ""},
        {"render/Hits.cpp", "  #  include \"interact/Tracker.h\"\n", 1, "interact"},
        {"interact/Hook.cpp", "#include \"ui/Palette.h\"\n", 1, "ui"},
        {"ui/Panel.cpp", "#include \"interact/Tracker.h\"\n#include \"shell/State.h\"\n", 2, "shell"},
        {"common/Text.cpp", "#include \"common/Text.h\"\n#include <windows.h>\n", 2, "platform"},
        {"platform/win32/src/gdi.cpp", "#include <windows.h>\n#include \"common/Text.h\"\n", 0, ""},
        {"platform/mfc/src/app.cpp", "#include \"afx/app.h\"\n#include <PluginIf.h>\n", 2, "host"},
        {"host/lib/Host.cpp", "#include \"model/Shape.h\"\n", 1, "model"},
        {"shell/Lifecycle.cpp", "#include \"ui/Palette.h\"\n#include \"model/Shape.h\"\n", 0, ""},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
        std::vector<UpwardInclude> found = FindUpwardIncludes(m_root);
        if (c.line == 0) {
            EXPECT_TRUE(found.empty()) << c.file << " reported at line " << found[0].line;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.file;
            EXPECT_EQ(found[0].file, c.file);
            EXPECT_EQ(found[0].line, c.line) << c.file;
            EXPECT_EQ(found[0].folder, c.folder) << c.file;
        }
        fs::remove(m_root / c.file);
    }
}

// Inside the host: the services and the HPI_ table (lib) below the program
// around them (app), below the two front ends (desktop on Linux, win32 on
// Windows), which know nothing of each other. Within lib the services stand
// on the ones before them, and the composition root that owns them all is
// included only where the system calls without a context of its own: the
// HPI_ table, the window procedures, the message filter.
const char* const kHostParts[] = {"lib", "app", "desktop", "win32"};
const char* const kHostServices[] = {"PluginRegistry.h", "ProfileStore.h", "MapSession.h", "View3dWindow.h",
                                     "HostFrame.h", "Search.h", "HostServices.h"};
const char* const kRootUsers[] = {"HostServices.cpp", "PluginIf.cpp", "HostWindows.cpp", "DialogKeys.cpp"};
constexpr char kRoot[] = "HostServices.h";
// The Linux program's main stands above its front end; the build keeps it
// out of the app library.
constexpr char kLinuxMain[] = "host/app/main.cpp";

int HostPartRank(const std::string& part) {
    if (part == "lib") return 0;
    if (part == "app") return 1;
    if (part == "desktop" || part == "win32") return 2;
    return -1;
}

template <size_t N>
int IndexIn(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Every include inside host/ that breaks one of those rules, one a line.
std::string FindHostOrderBreaks(const fs::path& root) {
    static const std::regex kQuoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::string report;
    for (const char* part : kHostParts) {
        fs::path folder = root / "host" / part;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string fileName = file.filename().string();
            std::string where = file.lexically_relative(root).generic_string();
            std::ifstream in(file);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, kQuoted)) continue;
                std::string name = match[1];
                // The part whose folder holds the header, as the build's
                // include folders find it; its own folder first.
                std::string reached;
                if (fs::exists(folder / name)) {
                    reached = part;
                } else {
                    for (const char* other : kHostParts)
                        if (fs::exists(root / "host" / other / name)) reached = other;
                }
                if (reached.empty()) continue;
                std::string at = where + ":" + std::to_string(line) + ": includes " + name;
                if (reached != part && HostPartRank(reached) >= HostPartRank(part) &&
                    !(where == kLinuxMain && reached == "desktop")) {
                    report += at + ", which is in host/" + reached + "/, not below host/" + part + "/\n";
                    continue;
                }
                if (reached != "lib" || std::string(part) != "lib") continue;
                int self = IndexIn(kHostServices, fileName);
                int included = IndexIn(kHostServices, name);
                if (self >= 0 && included >= self)
                    report += at + ", a service not before " + fileName + "\n";
                else if (name == kRoot && self < 0 && IndexIn(kRootUsers, fileName) < 0)
                    report += at + ", the composition root, from a service\n";
            }
        }
    }
    return report;
}

TEST(IncludeDirection, HostPartsAndServicesIncludeDownward) {
    fs::path root = SourceRoot();
    ASSERT_FALSE(root.empty()) << "VELMORA_SOURCE names the source tree";
    ASSERT_TRUE(fs::is_directory(root / "host" / "lib")) << root;
    EXPECT_EQ(FindHostOrderBreaks(root), "");
}

TEST_F(IncludeCheckTest, FindsWhatBreaksTheHostsOrder) {
    for (const char* header : {"host/lib/PluginRegistry.h", "host/lib/MapSession.h", "host/lib/HostServices.h",
                               "host/app/HostSession.h", "host/desktop/DesktopFrontEnd.h",
                               "host/win32/Entry.h"})
        Write(header, "#pragma once\n");
    struct Case {
        const char* file;
        const char* text;
        const char* found;  // "" when nothing is to be found
    } cases[] = {
        {"host/lib/MapInput.cpp", "#include \"MapSession.h\"\n#include \"PluginRegistry.h\"\n", ""},
        {"host/lib/MapMenu.cpp", "#include \"MapSession.h\"\n\n#include \"HostServices.h\"\n",
         "host/lib/MapMenu.cpp:3: includes HostServices.h, the composition root, from a service\n"},
        {"host/lib/PluginIf.cpp", "#include \"HostServices.h\"\n", ""},
        {"host/lib/PluginRegistry.cpp", "#include \"PluginRegistry.h\"\n", ""},
        {"host/lib/Tools.cpp", "#include \"HostSession.h\"\n",
         "host/lib/Tools.cpp:1: includes HostSession.h, which is in host/app/, not below host/lib/\n"},
        {"host/app/Report.cpp", "#include \"HostServices.h\"\n#include \"HostSession.h\"\n", ""},
        {"host/app/Runner.cpp", "#include \"DesktopFrontEnd.h\"\n",
         "host/app/Runner.cpp:1: includes DesktopFrontEnd.h, which is in host/desktop/, not below host/app/\n"},
        {"host/app/main.cpp", "#include \"DesktopFrontEnd.h\"\n#include \"HostSession.h\"\n", ""},
        {"host/desktop/Input.cpp", "#include \"HostSession.h\"\n#include \"Entry.h\"\n",
         "host/desktop/Input.cpp:2: includes Entry.h, which is in host/win32/, not below host/desktop/\n"},
        {"host/win32/Main.cpp", "#include \"HostSession.h\"\n#include \"MapSession.h\"\n#include <windows.h>\n",
         ""},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
        EXPECT_EQ(FindHostOrderBreaks(m_root), c.found) << c.file;
        fs::remove(m_root / c.file);
    }
    // A service reaching one after it in the order.
    Write("host/lib/PluginRegistry.h", "#pragma once\n#include \"MapSession.h\"\n");
    EXPECT_EQ(FindHostOrderBreaks(m_root),
              "host/lib/PluginRegistry.h:2: includes MapSession.h, a service not before PluginRegistry.h\n");
}

}  // namespace
