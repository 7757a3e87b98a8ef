// How Save puts the drawing on disk: beside the file first, then in its
// place, without touching anything else in the folder.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace fs = std::filesystem;

namespace {

const char kSaveAs[] = "menu 80 1";
const char kSave[] = "menu 64 1";
const char kWriteFailed[] = "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";

// The names in a folder.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A folder of the test's own, removed with everything in it at the end.
class OwnFolder {
public:
    OwnFolder() : m_path(NewTestFolder()) {}
    ~OwnFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace

// Save once wrote to "<name>.saving", created or truncated through
// whatever was there: a link planted under that name redirected the save.
struct PlantedLink {
    const char* name;
    bool targetExists;
};
void PrintTo(const PlantedLink& c, std::ostream* out) { *out << c.name; }


class ALinkBesideTheDrawing : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(ALinkBesideTheDrawing, IsNeverWrittenThrough) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    fs::path drawing = session.PathIn("drawing.gdt");
    ASSERT_EQ(session.Run("answer file " + drawing.string() + "\n" + kSaveAs), HOST_EXIT_OK) << session.Errors();
    fs::path target = session.PathIn("elsewhere.txt");
    if (GetParam().targetExists) WriteFile(target, "precious");
    fs::create_symlink(target, session.PathIn("drawing.gdt.saving"));
    std::set<std::string> before = NamesIn(session.Folder());

    ASSERT_EQ(session.Run(kSave), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(session.Report()["modal"].back()["kind"], "savefile");  // only the first Save as asked
    if (GetParam().targetExists) {
        EXPECT_EQ(ReadFile(target), "precious");
    } else {
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_FALSE(fs::is_symlink(drawing));
    EXPECT_EQ(ReadFile(drawing).size(), 36u);
    EXPECT_EQ(NamesIn(session.Folder()), before);  // no temporary file left behind
}

INSTANTIATE_TEST_SUITE_P(Links, ALinkBesideTheDrawing,
                         ::testing::Values(PlantedLink{"ToAFile", true}, PlantedLink{"ToNothing", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A drawing kept private, or shared with a group, stays so when saved over.
struct FileMode {
    const char* name;
    fs::perms perms;
};

void PrintTo(const FileMode& c, std::ostream* out) { *out << c.name; }

class ASavedDrawing : public ::testing::TestWithParam<FileMode> {};

TEST_P(ASavedDrawing, KeepsItsPermissions) {
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    fs::path drawing = session.PathIn("drawing.gdt");
    ASSERT_EQ(session.Run("answer file " + drawing.string() + "\n" + kSaveAs), HOST_EXIT_OK) << session.Errors();
    fs::permissions(drawing, GetParam().perms);
    ASSERT_EQ(session.Run(kSave), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(fs::status(drawing).permissions(), GetParam().perms);
    EXPECT_EQ(ReadFile(drawing).size(), 36u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ASavedDrawing,
                         ::testing::Values(FileMode{"Private", fs::perms::owner_read | fs::perms::owner_write},
                                           FileMode{"GroupWritable", fs::perms::owner_read | fs::perms::owner_write |
                                                                         fs::perms::group_read | fs::perms::group_write},
                                           FileMode{"OthersRead", fs::perms::owner_read | fs::perms::owner_write |
                                                                      fs::perms::others_read}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A name as long as the file system allows still saves: the temporary
// file beside it must not need a longer one.
TEST(SaveFile, ANameOf255BytesSaves) {
    OwnFolder folder;
    fs::path drawing = folder.Path() / (std::string(251, 'a') + ".gdt");
    ASSERT_EQ(drawing.filename().string().size(), 255u);
    DrawSession session(7840, "[Draw]\nDataFile=" + drawing.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    ASSERT_EQ(session.Run(kSave), HOST_EXIT_OK) << session.Errors();
    EXPECT_TRUE(session.Report()["modal"].empty());
    EXPECT_EQ(ReadFile(drawing).size(), 12u);  // the empty drawing of a file that was not there
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{drawing.filename().string()});
}

// Under a file size limit the system kills a process that writes past it,
// unless the process ignores the signal: then the write fails, and the save
// reports it like any other write error. The host runs as its own process
// here, since the limit and the signal are the process's.
TEST(SaveFile, AWritePastTheFileSizeLimitFailsTheSaveAndTheHostLivesOn) {
    OwnFolder folder;
    fs::path drawing = folder.Path() / "big.gdt";
    LayerSpec layer{"Big", 1, {}};
    for (int i = 0; i < 1000; ++i) {
        FigureSpec figure;
        figure.name = "figure " + std::to_string(i);
        layer.figures.push_back(figure);
    }
    std::string bytes = GdtFile({layer});
    ASSERT_GT(bytes.size(), 128u * 1024);  // well over the limit below
    WriteFile(drawing, bytes);
    fs::path profile = folder.Path() / "profile.ini";
    WriteFile(profile, "[Draw]\nDataFile=" + drawing.string() + "\n");
    fs::path report = folder.Path() / "report.json";
    fs::path script = folder.Path() / "script.txt";
    WriteFile(script, std::string(kSave) + "\nreport " + report.string() + "\n");
    fs::path output = folder.Path() / "output.txt";

    std::string bin = std::getenv("VELMORA_BIN") ? std::getenv("VELMORA_BIN") : ".";
    std::string host = bin + "/alveron";
    std::string plugin = bin + "/Draw.hpl";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Whatever this test process does with the signal, the host starts
        // with the system's default.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit = {64 * 1024, 64 * 1024};
        int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || out < 0 || ::setenv("HOME", folder.Path().c_str(), 1) != 0) {
            ::_exit(100);
        }
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(host.c_str(), host.c_str(), "--plugin", plugin.c_str(), "--profile", profile.c_str(), "--script",
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the host was killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), HOST_EXIT_OK) << ReadFile(output);
    json asked = json::parse(ReadFile(report))["modal"];
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["text"], kWriteFailed);
    EXPECT_EQ(ReadFile(drawing), bytes);
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"big.gdt", "profile.ini", "script.txt", "report.json", "output.txt"}));
}

// A drawing reached through a link is saved in the file the link leads to,
// beside which the new file is made; the link stays a link.
struct LinkedDrawing {
    const char* name;
    const char* link;    // in the session's folder
    const char* target;  // what the link holds, from the session's folder
};
void PrintTo(const LinkedDrawing& c, std::ostream* out) { *out << c.name; }

class ADrawingThroughALink : public ::testing::TestWithParam<LinkedDrawing> {};

TEST_P(ADrawingThroughALink, IsSavedInTheFileItLeadsToAndTheLinkStays) {
    const LinkedDrawing& c = GetParam();
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    fs::create_directories(session.PathIn("real"));
    fs::path target = session.PathIn(c.target);
    WriteFile(target, OneLayerFile("Old"));
    fs::path link = session.PathIn(c.link);
    fs::create_symlink(fs::path(c.target).lexically_relative(fs::path(c.link).parent_path()), link);
    WriteFile(session.PathIn("added.gdt"), OneLayerFile("Added"));
    ASSERT_EQ(session.Run("answer file " + link.string() + "\nmenu 16 1\nanswer file " +
                          session.PathIn("added.gdt").string() + "\nmenu 16 2\n" + kSave),
              HOST_EXIT_OK)
        << session.Errors();
    EXPECT_EQ(session.Dump()["modified"], 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::canonical(link), fs::canonical(target));
    EXPECT_NE(ReadFile(target).find("Added"), std::string::npos);
    std::set<std::string> besideTarget = NamesIn(target.parent_path());
    EXPECT_EQ(besideTarget.count(target.filename()), 1u);
    for (const std::string& name : besideTarget) EXPECT_EQ(name.find("~gdt"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Links, ADrawingThroughALink,
    ::testing::Values(LinkedDrawing{"InTheSameFolder", "link.gdt", "real.gdt"},
                      LinkedDrawing{"IntoAnotherFolder", "link.gdt", "real/drawing.gdt"},
                      LinkedDrawing{"FromAnotherFolder", "real/link.gdt", "drawing.gdt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A drawing the user may not write is not replaced: the save fails as a
// write does and the drawing stays modified. The decision is the file's
// permissions for this user (owner, group or others, whichever applies),
// so that it holds for a user the system lets write anything as well.
TEST(SaveFile, AReadOnlyDrawingIsNotReplaced) {
    for (bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "the file itself");
        DrawSession session;
        ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
        fs::path drawing = session.PathIn("drawing.gdt");
        std::string bytes = OneLayerFile("Old");
        WriteFile(drawing, bytes);
        fs::permissions(drawing, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::path named = drawing;
        if (throughLink) {
            named = session.PathIn("link.gdt");
            fs::create_symlink("drawing.gdt", named);
        }
        WriteFile(session.PathIn("added.gdt"), OneLayerFile("Added"));
        ASSERT_EQ(session.Run("answer file " + named.string() + "\nmenu 16 1\nanswer file " +
                              session.PathIn("added.gdt").string() + "\nmenu 16 2\n"),
                  HOST_EXIT_OK)
            << session.Errors();
        ASSERT_EQ(session.Dump()["modified"], 1);
        std::set<std::string> before = NamesIn(session.Folder());
        ASSERT_EQ(session.Run(kSave), HOST_EXIT_OK) << session.Errors();
        json asked = session.Report()["modal"];
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back()["text"], kWriteFailed);
        EXPECT_EQ(session.Dump()["modified"], 1);
        EXPECT_EQ(ReadFile(drawing), bytes);
        EXPECT_EQ(fs::is_symlink(named), throughLink);
        EXPECT_EQ(NamesIn(session.Folder()), before);
        // The drawing is still modified: the host closes only once told not to save.
        EXPECT_EQ(session.Run("answer no\nquit\n"), HOST_EXIT_OK) << session.Errors();
    }
}
