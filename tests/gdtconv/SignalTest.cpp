// gdtconv stopped part-way by Ctrl-C or SIGTERM: the staging folder, with
// everything written into it so far, goes with it, nothing takes the
// output's place, and the program ends as the signal ends it.
#include "ConvertFixture.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Enough figures that writing them takes seconds, long after the first
// bytes are out.
constexpr int SIGNAL_FIGURES = 100000;
// Only a hang takes this long.
constexpr auto SIGNAL_HANG_LIMIT = std::chrono::minutes(3);
// How often the folder and the child are looked at while waiting for them.
constexpr auto SIGNAL_POLL = std::chrono::milliseconds(1);

// The staging folder's first file with bytes in it, or "" for none yet.
std::filesystem::path StagedFileWithBytes(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().rfind(".gdtconv-", 0) != 0) continue;
        for (const auto& staged : std::filesystem::recursive_directory_iterator(entry.path(), error))
            if (staged.is_regular_file(error) && staged.file_size(error) > 0) return staged.path();
    }
    return {};
}

struct SignalCase {
    const char* name;
    int signal;
    std::vector<std::string> output;  // OUT and its options
};

// A file of its own, and a folder of shapefiles inside the staging folder.
const SignalCase SIGNAL_CASES[] = {
    {"InterruptGeoJson", SIGINT, {"out.geojson"}},
    {"TerminateGeoJson", SIGTERM, {"out.geojson"}},
    {"InterruptShapefiles", SIGINT, {"shapes", "--format", "shapefile"}},
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class StoppedBySignal : public ConvertTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(StoppedBySignal, LeavesNoStagingFolderAndEndsByTheSignal) {
    const int stop = GetParam().signal;
    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.AddLayer();
    layer.m_name = "many";
    for (int i = 0; i < SIGNAL_FIGURES; ++i)
        AddShape(layer, MakeLine(SK_LINE, {{35.0 + i * 1e-6, 139.0}, {35.0 + i * 1e-6, 139.001}}));
    ASSERT_EQ(WriteDrawing(Path("in.gdt").c_str()), 1);
    g_document.ClearDocument();

    const char* bin = std::getenv("VELMORA_BIN");
    std::string program = std::string(bin ? bin : ".") + "/gdtconv";
    std::string in = Path("in.gdt");
    std::vector<std::string> arguments = GetParam().output;
    arguments[0] = Path(arguments[0]);
    std::vector<char*> argv = {program.data(), in.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // As from a terminal: the signals act, whatever this process ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);

    auto deadline = std::chrono::steady_clock::now() + SIGNAL_HANG_LIMIT;
    int status = 0;
    bool exited = false;
    while (StagedFileWithBytes(m_folder).empty() && std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(SIGNAL_POLL);
    }
    ASSERT_FALSE(exited) << "gdtconv ended before it was stopped, status " << status;
    ASSERT_FALSE(StagedFileWithBytes(m_folder).empty()) << "no staged output appeared";
    ASSERT_EQ(::kill(child, stop), 0);
    while (!exited && std::chrono::steady_clock::now() < deadline) {
        exited = ::waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(SIGNAL_POLL);
    }
    if (!exited) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(exited) << "gdtconv did not end after the signal";

    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), stop);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"in.gdt"});
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::ValuesIn(SIGNAL_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
