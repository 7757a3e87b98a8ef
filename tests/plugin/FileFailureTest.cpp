// Every file command with each of its file calls failing in turn: the
// k-th call fails for k = 1, 2, ... until the command gets through without
// reaching the failure. A command that fails tells the user and leaves the
// folder and the drawing as they were.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include <vplatform/file_system.h>

#include <map>

using nlohmann::json;

namespace fs = std::filesystem;

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kWriteFailed[] = "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";

// Far more calls than any command makes: a sweep that gets here never ends.
const int kMostCalls = 200;

// Every file in the folder and its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename()] = ReadFile(entry.path());
    }
    return files;
}

// A figure of so many points that its file takes the reader several blocks.
FigureSpec LongLine(const std::string& name, int points) {
    FigureSpec figure;
    figure.kind = 1;
    figure.name = name;
    for (int i = 0; i < points; ++i) figure.points.emplace_back(35.0 + i * 1e-6, 139.0 - i * 1e-6);
    return figure;
}

struct SweepCase {
    const char* name;
    const char* script;  // "%" stands for the session's folder
    const char* message;
    bool closes;     // the command, once it succeeds, closes the host
    int leastCalls;  // the calls the command makes at the least
};
void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

std::string InFolder(std::string script, const std::string& folder) {
    for (size_t at = script.find('%'); at != std::string::npos; at = script.find('%', at + folder.size())) {
        script.replace(at, 1, folder);
    }
    return script;
}

}  // namespace

class AFileCallThatFails : public ::testing::TestWithParam<SweepCase> {
protected:
    void TearDown() override { vp::FailFileCallAfter(0); }
};

TEST_P(AFileCallThatFails, LeavesTheFilesAndTheDrawingAsTheyWereAndSaysSo) {
    const SweepCase& c = GetParam();
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    // The drawings in a folder of their own, beside the session's profile.
    fs::path files = session.PathIn("drawings");
    ASSERT_TRUE(fs::create_directory(files));
    std::string folder = files.string();
    WriteFile(files / "current.gdt", GdtFile({{"Current", 1, {LongLine("a", 3), LongLine("b", 5)}}}));
    WriteFile(files / "other.gdt", OneLayerFile("Other"));
    WriteFile(files / "extra.gdt", OneLayerFile("Extra"));
    // Three reader blocks and then some: a read can fail part-way.
    WriteFile(files / "big.gdt", GdtFile({{"Big", 1, {LongLine("first", 10), LongLine("long", 100000),
                                                              LongLine("last", 10)}}}));
    // The drawing of current.gdt, changed by adding another file to it.
    ASSERT_EQ(session.Run(InFolder("answer file %/current.gdt\nmenu 16 1\nanswer file %/extra.gdt\nmenu 16 2\n",
                                   folder)),
              HOST_EXIT_OK)
        << session.Errors();
    ASSERT_EQ(session.Dump()["modified"], 1);

    std::string script = InFolder(c.script, folder);
    int k = 1;
    for (; k <= kMostCalls; ++k) {
        SCOPED_TRACE("file call " + std::to_string(k) + " fails");
        std::map<std::string, std::string> before = FilesIn(files);
        json drawing = session.Dump();
        json report = session.Report();
        size_t asked = report["modal"].size();

        vp::FailFileCallAfter(k);
        ASSERT_EQ(session.Run(script), HOST_EXIT_OK) << session.Errors();
        bool failed = vp::PlannedFileCallFailed();
        vp::FailFileCallAfter(0);
        if (!failed) {
            break;
        }
        json after = session.Report();
        ASSERT_GT(after["modal"].size(), asked);
        EXPECT_EQ(after["modal"].back()["kind"], "messagebox");
        EXPECT_EQ(after["modal"].back()["text"], c.message);
        EXPECT_EQ(after.value("closed", 0), 0);
        EXPECT_EQ(after["profile"].value("DataFile", ""), report["profile"].value("DataFile", ""));
        EXPECT_TRUE(FilesIn(files) == before) << "the folder changed";
        EXPECT_TRUE(session.Dump() == drawing) << "the drawing changed";
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_LE(k, kMostCalls);
    EXPECT_GE(k - 1, c.leastCalls) << "the command made fewer file calls than it needs";
    RecordProperty("file_calls", k - 1);
    // Got through: the command did what it does.
    json report = session.Report();
    EXPECT_EQ(report.value("closed", 0), c.closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AFileCallThatFails,
    ::testing::Values(SweepCase{"Save", "menu 64 1\n", kWriteFailed, false, 4},
                      SweepCase{"SaveAs", "answer file %/other.gdt\nmenu 80 1\n", kWriteFailed, false, 4},
                      SweepCase{"CloseAnsweredYes", "answer yes\nquit\n", kWriteFailed, true, 4},
                      SweepCase{"NewAnsweredYes", "answer yes\nmenu 48 1\n", kWriteFailed, false, 4},
                      SweepCase{"Open", "answer no\nanswer file %/big.gdt\nmenu 16 1\n", kReadFailed, false, 4},
                      SweepCase{"Add", "answer file %/big.gdt\nmenu 16 2\n", kReadFailed, false, 4}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
