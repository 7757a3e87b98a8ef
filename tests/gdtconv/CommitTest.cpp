// How a finished conversion takes its place: all of its files or none of
// them, each on the disk before its name, and the folder's names after.
#include "ConvertFixture.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdio.h>
#include <unistd.h>

namespace {

// The fsyncs and renames of this process while g_recording is set, each as
// "fsync PATH" or "rename FROM TO".
bool g_recording = false;
std::vector<std::string> g_calls;

std::string PathOfDescriptor(int descriptor) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    std::error_code error;
    return std::filesystem::read_symlink(link, error).string();
}

}  // namespace

// This program's own fsync and rename stand before the C library's, for
// every caller in it, and pass each call on.
extern "C" int fsync(int descriptor) {
    static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (g_recording) g_calls.push_back("fsync " + PathOfDescriptor(descriptor));
    return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    if (g_recording) g_calls.push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}

namespace {

class Commit : public ConvertTest {
protected:
    void SetUp() override {
        ConvertTest::SetUp();
        BuildEveryKindDrawing();
        CDrawLayer& third = *g_document.AddLayer();
        third.m_name = "third";
        AddShape(third, MakeLine(SK_LINE, {{35.0, 139.0}, {35.1, 139.1}}));
        ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
        m_folder = std::filesystem::canonical(m_folder);
    }
};

// The second of three files cannot take its place (a folder that is not
// empty has its name): the first, already moved, is put back as it was.
TEST_F(Commit, SplitFilesMoveAllOrNothing) {
    WriteBytes(PathIn("out-1.geojson"), "old first");
    std::filesystem::create_directories(PathIn("out-2.geojson") / "kept");
    WriteBytes(PathIn("out-3.geojson"), "old third");

    std::string error = RunConvert({Path("in.gdt"), Path("out.geojson"), "--split"});
    EXPECT_NE(error.find("out-2.geojson"), std::string::npos) << error;
    // Compared whole, printed by name: a conversion's output is long.
    EXPECT_TRUE(ReadBytes(PathIn("out-1.geojson")) == "old first") << "out-1.geojson replaced";
    EXPECT_TRUE(ReadBytes(PathIn("out-3.geojson")) == "old third") << "out-3.geojson replaced";
    EXPECT_TRUE(std::filesystem::is_directory(PathIn("out-2.geojson") / "kept"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.gdt", "out-1.geojson", "out-2.geojson", "out-3.geojson"}));

    // With the folder gone all three come.
    std::filesystem::remove_all(PathIn("out-2.geojson"));
    EXPECT_EQ(RunConvert({Path("in.gdt"), Path("out.geojson"), "--split"}), "");
    for (const char* name : {"out-1.geojson", "out-2.geojson", "out-3.geojson"})
        EXPECT_EQ(ReadBytes(PathIn(name)).rfind("{", 0), 0u) << name;
}

// Each output's data is on the disk before its rename, the folder after.
TEST_F(Commit, DataThenRenameThenFolder) {
    const std::vector<std::vector<std::string>> runs = {
        {Path("in.gdt"), Path("out.geojson")},
        {Path("in.gdt"), Path("out.gpkg")},
        {Path("in.gdt"), Path("out.kml")},
        {Path("in.gdt"), Path("shapes"), "--format", "shapefile"},
        {Path("in.gdt"), Path("out.geojson"), "--split"},
    };
    ASSERT_EQ(RunConvert({Path("in.gdt"), Path("in.geojson")}), "");
    std::vector<std::vector<std::string>> all = runs;
    all.push_back({Path("in.geojson"), Path("back.gdt")});
    for (const std::vector<std::string>& arguments : all) {
        SCOPED_TRACE(arguments[1]);
        g_calls.clear();
        g_recording = true;
        std::string error = RunConvert(arguments);
        g_recording = false;
        ASSERT_EQ(error, "");
        std::vector<std::string> renames;
        size_t lastRename = 0;
        for (size_t i = 0; i < g_calls.size(); ++i) {
            if (g_calls[i].rfind("rename ", 0) != 0) continue;
            renames.push_back(g_calls[i]);
            lastRename = i;
            // "rename STAGED FINAL": STAGED was synced before.
            std::string staged = g_calls[i].substr(7, g_calls[i].find(' ', 7) - 7);
            EXPECT_NE(std::find(g_calls.begin(), g_calls.begin() + static_cast<long>(i), "fsync " + staged),
                      g_calls.begin() + static_cast<long>(i))
                << g_calls[i];
        }
        ASSERT_FALSE(renames.empty());
        EXPECT_NE(std::find(g_calls.begin() + static_cast<long>(lastRename), g_calls.end(), "fsync " + m_folder.string()),
                  g_calls.end());
    }
}

}  // namespace
