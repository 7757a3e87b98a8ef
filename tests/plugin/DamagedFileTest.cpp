// Damaged drawing files in the real host: what was read before the damage
// stays, and no value in a file can bring the host down.
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "WithoutAccessOverride.h"
#include "model/DrawingFormat.h"

#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kAdd[] = "menu 16 2";

constexpr size_t kWord = GDT_WORD_SIZE;
// Version and count open the document and each layer.
constexpr size_t kHead = GDT_RECORD_HEAD_SIZE;

std::vector<std::string> LayerNames(const json& drawing) {
    std::vector<std::string> names;
    for (const json& layer : drawing["layers"]) names.push_back(layer["name"]);
    return names;
}

std::vector<std::string> FigureNames(const json& layer) {
    std::vector<std::string> names;
    for (const json& figure : layer["figures"]) names.push_back(figure["name"]);
    return names;
}

std::vector<std::string> ReadMessages(const json& report) {
    std::vector<std::string> texts;
    for (const json& modal : report["modal"]) {
        if (modal["kind"] == "messagebox") texts.push_back(modal["text"]);
    }
    return texts;
}

// What "DataFile" names at start-up when it is no drawing the host may
// replace.
enum class StartFile { Cut, Refused, Pipe, Device };

std::string StartFileName(StartFile kind) {
    switch (kind) {
        case StartFile::Cut: return "Cut";
        case StartFile::Refused: return "Refused";
        case StartFile::Pipe: return "Pipe";
        case StartFile::Device: return "Device";
    }
    return "";
}

// The file as it stands: its kind and, for a regular file, its bytes.
std::string FileState(const std::filesystem::path& path) {
    std::filesystem::file_status link = std::filesystem::symlink_status(path);
    if (std::filesystem::is_symlink(link)) return "link to " + std::filesystem::read_symlink(path).string();
    if (std::filesystem::is_fifo(link)) return "pipe";
    if (!std::filesystem::is_regular_file(link)) return "other";
    return "file " + ReadFile(path);
}

}  // namespace

class DamagedDataFile : public ::testing::TestWithParam<StartFile> {};

// The file stays as it was through the start, a Save and Close answered
// Yes: each asks for a name instead of writing over it.
TEST_P(DamagedDataFile, IsForgottenAtStartSoThatNoSaveReplacesIt) {
    std::filesystem::path folder = NewTestFolder();
    std::filesystem::path file = folder / "start.gdt";
    switch (GetParam()) {
        case StartFile::Cut: {
            std::string whole = GdtFile({{"Roads", 1, {}}, {"Rivers", 1, {}}});
            WriteFile(file, whole.substr(0, whole.size() - kWord - 3));
            break;
        }
        case StartFile::Refused:
            WriteFile(file, OneLayerFile("Locked"));
            ASSERT_EQ(::chmod(file.c_str(), 0), 0);
            break;
        case StartFile::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case StartFile::Device: std::filesystem::create_symlink("/dev/zero", file); break;
    }
    WriteFile(folder / "extra.gdt", OneLayerFile("Extra"));
    std::string before = FileState(file);

    {
        WithoutAccessOverride notRoot;
        ASSERT_TRUE(notRoot.Ok());
        ::alarm(120);  // should opening the pipe block after all, the test ends as a failure
        DrawSession session(7840, "[Draw]\nDataFile=" + file.string() + "\n");
        ::alarm(0);
        ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
        EXPECT_EQ(ReadMessages(session.Report()), std::vector<std::string>{kReadFailed});
        EXPECT_EQ(session.Report()["profile"].value("DataFile", ""), "");

        ASSERT_EQ(session.Run("answer cancel\nmenu 64 1\n"), HOST_EXIT_OK) << session.Errors();
        EXPECT_EQ(session.Report()["modal"].back()["kind"], "savefile");
        // A change, so that closing asks.
        ASSERT_EQ(session.Run("answer file " + (folder / "extra.gdt").string() + "\n" + kAdd), HOST_EXIT_OK)
            << session.Errors();
        ASSERT_EQ(session.Dump()["modified"], 1);
        ASSERT_EQ(session.Run("answer yes\nanswer cancel\nquit\n"), HOST_EXIT_OK) << session.Errors();
        EXPECT_EQ(session.Report()["modal"].back()["kind"], "savefile");
        ASSERT_EQ(session.Run("answer no\nquit\n"), HOST_EXIT_OK) << session.Errors();
    }
    EXPECT_EQ(FileState(file), before);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDataFile,
                         ::testing::Values(StartFile::Cut, StartFile::Refused, StartFile::Pipe, StartFile::Device),
                         [](const ::testing::TestParamInfo<StartFile>& kind) { return StartFileName(kind.param); });

TEST(DamagedFile, LoadOfACutFileKeepsTheLayersReadBeforeTheCut) {
    std::vector<LayerSpec> layers = {{"Roads", 1, {}}, {"Rivers", 1, {}}, {"Rails", 1, {}}};
    std::string whole = GdtFile(layers);
    // The first layer ends where a file of it alone has its document chunk;
    // the cut leaves only the second layer's version word after it, fewer
    // bytes than the layer count could ever need.
    size_t firstLayerEnd = GdtFile({layers[0]}).size() - kWord;
    std::filesystem::path file = NewTestFolder() / "cut.gdt";
    WriteFile(file, whole.substr(0, firstLayerEnd + kWord));

    DrawSession session(7840, "[Draw]\nDataFile=" + file.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(ReadMessages(session.Report()), std::vector<std::string>{kReadFailed});
    json drawing = session.Dump();
    EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{"Roads"});  // no fresh first layer instead
    EXPECT_EQ(drawing["current"], 0);
    EXPECT_EQ(drawing["modified"], 0);
    std::filesystem::remove_all(file.parent_path());
}

// Where the file added to the drawing is cut.
enum class AddCut {
    // Fewer bytes are left than sixteen figures need, yet the first is whole.
    AfterTheFirstFigure,
    // The last layer's chunk runs past the end after its name.
    AfterTheLastLayerName,
};

class DamagedFileAdd : public ::testing::TestWithParam<AddCut> {};

TEST_P(DamagedFileAdd, AddingACutFileKeepsItsCompleteFiguresAndTheLayerNameRead) {
    LayerSpec roads{"Roads", 1, {}};
    for (int i = 0; i < 16; ++i) {
        FigureSpec figure;
        figure.name = "F" + std::to_string(i);
        roads.figures.push_back(figure);
    }
    LayerSpec rivers{"Rivers", 0, {}};
    std::string whole = GdtFile({roads, rivers});
    size_t firstFigureEnd =
        kHead + kHead + GdtFile({{"Roads", 1, {roads.figures[0]}}}).size() - GdtFile({{"Roads", 1, {}}}).size();
    size_t cut = firstFigureEnd + kWord;
    std::vector<std::string> figures = {"F0"};
    std::string name = "新規 #1";
    if (GetParam() == AddCut::AfterTheLastLayerName) {
        cut = whole.size() - kWord - kWord;  // before the visible word and the document chunk
        figures.clear();
        for (const FigureSpec& figure : roads.figures) figures.push_back(figure.name);
        name = "Rivers";
    }

    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    std::filesystem::path file = session.PathIn("cut.gdt");
    WriteFile(file, whole.substr(0, cut));
    ASSERT_EQ(session.Run("answer file " + file.string() + "\n" + kAdd), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(ReadMessages(session.Report()), std::vector<std::string>{kReadFailed});
    json drawing = session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(FigureNames(drawing["layers"][0]), figures);
    EXPECT_EQ(drawing["layers"][0]["name"], name);
    EXPECT_EQ(drawing["layers"][0]["visible"], 1);  // the visible word was not read
    // The drawing took what was read, so it no longer matches its file.
    EXPECT_EQ(drawing["modified"], 1);
}

// An add that fails before anything of the file is read leaves the drawing
// as it was, unmodified.
TEST(DamagedFile, AddingAFileCutBeforeItsFirstFigureChangesNothing) {
    std::string whole = GdtFile({{"Roads", 1, {FigureSpec{}}}});
    DrawSession session;
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    std::filesystem::path file = session.PathIn("cut.gdt");
    WriteFile(file, whole.substr(0, kHead + kHead));
    ASSERT_EQ(session.Run("answer file " + file.string() + "\n" + kAdd), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(ReadMessages(session.Report()), std::vector<std::string>{kReadFailed});
    json drawing = session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_TRUE(drawing["layers"][0]["figures"].empty());
    EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(drawing["modified"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, DamagedFileAdd,
                         ::testing::Values(AddCut::AfterTheFirstFigure, AddCut::AfterTheLastLayerName),
                         [](const ::testing::TestParamInfo<AddCut>& cut) {
                             return cut.param == AddCut::AfterTheFirstFigure ? "AfterTheFirstFigure"
                                                                               : "AfterTheLastLayerName";
                         });

// A layer name whose length says 2 GiB, in a file longer than that (sparse,
// a few blocks on disk): the start reports the read error and goes on with
// a clean drawing.
TEST(DamagedFile, DataFileWithAStringLengthOf2GiBStartsWithACleanDrawing) {
    std::string file = OneLayerFile("");
    size_t nameAt = kHead + kHead + kWord;  // after the layer's chunk length
    std::string head = file.substr(0, nameAt) + std::string("\xFF\xFF\xFF\x00\x00\x00\x80", 7);
    std::filesystem::path path = NewTestFolder() / "huge.gdt";
    WriteFile(path, head);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(head.size() + 0x80000000ull + 4096)), 0);

    DrawSession session(7840, "[Draw]\nDataFile=" + path.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(ReadMessages(session.Report()), std::vector<std::string>{kReadFailed});
    json drawing = session.Dump();
    EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{"新規 #1"});
    EXPECT_EQ(drawing["layers"][0]["figures"].size(), 0u);
    EXPECT_EQ(drawing["modified"], 0);
    std::filesystem::remove_all(path.parent_path());
}
