// Open, Add from file, New, Save and Save as through the host's menus.
#include "DrawSession.h"
#include "WithoutAccessOverride.h"

#include <sys/stat.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// Menu position codes and items of the commands.
const char kOpen[] = "menu 16 1";
const char kAdd[] = "menu 16 2";
const char kNew[] = "menu 48 1";
const char kSave[] = "menu 64 1";
const char kSaveAs[] = "menu 80 1";

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kWriteFailed[] = "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";
const char kPathTooLong[] = "ファイルのパスが259バイトを超えているため,ファイルを指定できませんでした.";

// Every line gets its own newline, the last one included. An answer line has to stand before the
// command whose dialog it answers.
std::string Script(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

// A path in the session's folder of 260 bytes: one more than the file
// dialogs take.
std::string LongPath(const DrawSession& session) {
    // The name is padded to fill what the folder leaves: with 30 bytes of folder and slash, 226
    // letters and the 4 of the extension make 260. The folder has to stay below 256 bytes, since
    // the subtraction is unsigned.
    std::string folder = session.Folder().string() + "/";
    return folder + std::string(260 - folder.size() - 4, 'n') + ".gdt";
}

}  // namespace

// Fixture with a fresh host, profile and folder for each test. The helpers run scripts in that one
// session, so a test builds up its state step by step: what one Run leaves behind is where the
// next one starts.
class FileCommands : public ::testing::Test {
protected:
    // The check sits here and not in a constructor because a fatal failure in SetUp keeps the test
    // body from running against a host that did not start.
    void SetUp() override { ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors(); }

    int Run(std::initializer_list<std::string> lines) { return m_session.Run(Script(lines)); }
    // A profile without the entry and one with an empty entry both give an empty string, so tests
    // compare with "" to say that no file is remembered. The report is fetched anew on each call.
    std::string DataFile() { return m_session.Report()["profile"].value("DataFile", ""); }
    std::string Path(const std::string& name) { return m_session.PathIn(name).string(); }
    // Saves the current drawing to a new file, naming its layer first.
    void SaveDrawingAs(const std::string& name) {
        // The assertion leaves only this helper, which has to return void for it.
        ASSERT_EQ(Run({"answer file " + Path(name), kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    }
    // A drawing changed by adding a file to it.
    void MakeChanged() {
        // The save comes first so that there is a file to add. It also makes base.gdt the data
        // file, which is why tests that call this helper later expect that path, whatever they
        // saved before.
        SaveDrawingAs("base.gdt");
        ASSERT_EQ(Run({"answer file " + Path("base.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
        ASSERT_EQ(m_session.Dump()["modified"], 1);
    }

    DrawSession m_session;
};

// The 36 bytes are the fresh layer's file: five 4-byte words up to the chunk length, one length
// byte, the 7 bytes of the name in code page 932 (two double-byte characters and three single
// ones), the visible word and the document chunk, 20 + 1 + 7 + 4 + 4.
TEST_F(FileCommands, SaveAsWritesTheFileAndRemembersIt) {
    SaveDrawingAs("first.gdt");
    EXPECT_EQ(ReadFile(Path("first.gdt")).size(), 36u);
    EXPECT_EQ(DataFile(), Path("first.gdt"));
    json dialog = m_session.Report()["modal"].back();
    EXPECT_EQ(dialog["kind"], "savefile");
    EXPECT_EQ(dialog["caption"], "Velmora 図形データを保存する");
    EXPECT_EQ(dialog["flags"], 0x80006);
}

TEST_F(FileCommands, ANameTypedWithoutExtensionGetsGdt) {
    // The path is given without an extension, and the remembered name must be the completed one,
    // or a later Save would go to a different file.
    ASSERT_EQ(Run({"answer file " + Path("plain"), kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_TRUE(std::filesystem::exists(Path("plain.gdt")));
    EXPECT_EQ(DataFile(), Path("plain.gdt"));
}

TEST_F(FileCommands, SaveWithADataFileWritesWithoutAsking) {
    SaveDrawingAs("kept.gdt");
    // With the file gone, finding it again after Save proves that Save wrote it. No answer is
    // queued, and the unchanged count of modal entries shows that no dialog or message came up.
    std::filesystem::remove(Path("kept.gdt"));
    size_t asked = m_session.Report()["modal"].size();
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].size(), asked);
    EXPECT_TRUE(std::filesystem::exists(Path("kept.gdt")));
}

// A session started without profile text has no data file, so Save has to take the path of Save
// as. Cancelling there must not leave a name behind.
TEST_F(FileCommands, SaveWithoutADataFileAsksForOne) {
    EXPECT_EQ(Run({"answer cancel", kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    EXPECT_EQ(DataFile(), "");
}

TEST_F(FileCommands, SaveAsAlwaysAsks) {
    SaveDrawingAs("one.gdt");
    EXPECT_EQ(Run({"answer cancel", kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    json dialog = m_session.Report()["modal"].back();
    EXPECT_EQ(dialog["kind"], "savefile");
    EXPECT_EQ(dialog["text"], Path("one.gdt"));  // the current file is the initial name
    EXPECT_EQ(DataFile(), Path("one.gdt"));
}

// Open on a changed drawing asks first, as New does; the drawing goes only
// when the answer is No or the save it asked for happened.
struct OpenOnAChangedDrawing {
    const char* name;
    const char* script;  // "%" stands for the session's folder
    bool opens;
    const char* savedTo;  // the file the drawing was saved to, or null
};
void PrintTo(const OpenOnAChangedDrawing& c, std::ostream* out) { *out << c.name; }

class OpenOnAChanged : public FileCommands, public ::testing::WithParamInterface<OpenOnAChangedDrawing> {};

TEST_P(OpenOnAChanged, AsksFirstAndKeepsTheDrawingUnlessItMayGo) {
    const OpenOnAChangedDrawing& c = GetParam();
    WriteFile(Path("extra.gdt"), OneLayerFile("Extra"));
    WriteFile(Path("plain.gdt"), OneLayerFile("Plain"));
    ASSERT_EQ(Run({"answer file " + Path("extra.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(m_session.Dump()["modified"], 1);
    size_t asked = m_session.Report()["modal"].size();

    std::string script = c.script;
    for (size_t at = script.find('%'); at != std::string::npos; at = script.find('%')) {
        script.replace(at, 1, m_session.Folder().string() + "/");
    }
    ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors();
    json modal = m_session.Report()["modal"];
    ASSERT_GT(modal.size(), asked);
    EXPECT_EQ(modal[asked]["text"], "Velmora\n\n図形データが変更されています. データを保存しますか？");
    EXPECT_EQ(modal[asked]["flags"], 0x43);
    bool openDialog = false;
    for (size_t i = asked; i < modal.size(); ++i) openDialog = openDialog || modal[i]["kind"] == "openfile";
    EXPECT_EQ(openDialog, c.opens);
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], c.opens ? "Plain" : "Extra");
    EXPECT_EQ(drawing["modified"], c.opens ? 0 : 1);
    EXPECT_EQ(DataFile(), c.opens ? Path("plain.gdt") : "");
    if (c.savedTo) {
        EXPECT_EQ(ReadFile(Path(c.savedTo)), OneLayerFile("Extra"));
    }
    EXPECT_EQ(ReadFile(Path("plain.gdt")), OneLayerFile("Plain"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenOnAChanged,
    ::testing::Values(OpenOnAChangedDrawing{"Cancel", "answer cancel\nmenu 16 1\n", false, nullptr},
                      OpenOnAChangedDrawing{"YesAndTheSaveFails",
                                            "answer yes\nanswer file /proc/velmora-refused.gdt\nmenu 16 1\n", false,
                                            nullptr},
                      OpenOnAChangedDrawing{"YesAndTheSaveIsCancelled", "answer yes\nanswer cancel\nmenu 16 1\n", false,
                                            nullptr},
                      OpenOnAChangedDrawing{"No", "answer no\nanswer file %plain.gdt\nmenu 16 1\n", true, nullptr},
                      OpenOnAChangedDrawing{"YesAndSaved",
                                            "answer yes\nanswer file %saved.gdt\nanswer file %plain.gdt\nmenu 16 1\n",
                                            true, "saved.gdt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A missing file is not a read error: the path is taken as the name of a drawing yet to be saved.
// The drawing has no layers at all, unlike the single fresh layer that New makes, so the saved
// file is three 4-byte words: version, a layer count of 0 and the document chunk, 12 bytes.
TEST_F(FileCommands, OpenOfAMissingFileGivesAnEmptyDrawingNamedByThatPath) {
    ASSERT_EQ(Run({"answer file " + Path("later.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Dump()["layers"].size(), 0u);
    EXPECT_EQ(DataFile(), Path("later.gdt"));
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(ReadFile(Path("later.gdt")).size(), 12u);
}

// A file the system refuses to read leaves the drawing as it was; when
// that drawing was the file's own, it no longer names it, so that a save
// asks before it goes over the file.
TEST_F(FileCommands, OpenOfARefusedFileLeavesNoDataFileNamingIt) {
    WriteFile(Path("locked.gdt"), OneLayerFile("Locked"));
    WriteFile(Path("other.gdt"), OneLayerFile("Other"));
    ASSERT_EQ(Run({"answer file " + Path("locked.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(DataFile(), Path("locked.gdt"));
    ASSERT_EQ(::chmod(Path("locked.gdt").c_str(), 0), 0);
    ASSERT_EQ(::chmod(Path("other.gdt").c_str(), 0), 0);
    {
        WithoutAccessOverride notRoot;
        ASSERT_TRUE(notRoot.Ok());
        // Another file refused: the drawing is still the one of locked.gdt.
        ASSERT_EQ(Run({"answer file " + Path("other.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
        EXPECT_EQ(m_session.Report()["modal"].back()["text"], kReadFailed);
        EXPECT_EQ(DataFile(), Path("locked.gdt"));
        ASSERT_EQ(Run({"answer file " + Path("locked.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
        EXPECT_EQ(m_session.Report()["modal"].back()["text"], kReadFailed);
        EXPECT_EQ(DataFile(), "");
        json drawing = m_session.Dump();
        ASSERT_EQ(drawing["layers"].size(), 1u);
        EXPECT_EQ(drawing["layers"][0]["name"], "Locked");
    }
}

TEST_F(FileCommands, OpenOfABrokenFileForgetsTheDataFileAndSaysSo) {
    SaveDrawingAs("good.gdt");
    // The length is passed explicitly because the bytes contain zeros; without it the string would
    // end after the first byte.
    WriteFile(Path("broken.gdt"), std::string("\x65\x00\x00\x00", 4));  // version 101
    ASSERT_EQ(Run({"answer file " + Path("broken.gdt"), kOpen}), HOST_EXIT_OK) << m_session.Errors();
    json message = m_session.Report()["modal"].back();
    EXPECT_EQ(message["text"], kReadFailed);
    EXPECT_EQ(message["flags"], 0x10);
    EXPECT_EQ(DataFile(), "");
    // The drawing counts as changed after the failure, so closing it leads to the save question.
    EXPECT_EQ(m_session.Dump()["modified"], 1);
}

// After an Open that fails part-way the drawing holds the remains of the
// broken file; no save may put them over the file that was open before.
struct SaveAfterFailedOpen {
    const char* name;
    const char* script;  // a save whose dialog, if one asks, is cancelled
};
// GoogleTest finds this overload by argument-dependent lookup, so it belongs in the same namespace
// as the struct. Failures then show the case name instead of raw bytes.
void PrintTo(const SaveAfterFailedOpen& c, std::ostream* out) { *out << c.name; }


// Only the parameter interface is added here, since FileCommands already brings the one
// ::testing::Test base that a test class may have.
class AFailedOpen : public FileCommands, public ::testing::WithParamInterface<SaveAfterFailedOpen> {};

// Opens a good file and then a cut one, and checks that the good file's path is forgotten. The
// save that follows must therefore ask for a name, and with that dialog cancelled both files must
// keep their exact bytes.
TEST_P(AFailedOpen, LeavesNoFileThatASaveWouldOverwrite) {
    std::string good = OneLayerFile("Good");
    std::string broken = OneLayerFile("Broken");
    // Two of the last word's four bytes remain, so the damage is met only after the layer and its
    // name are complete.
    broken.resize(broken.size() - 2);  // the document chunk is cut short: the layer was read
    WriteFile(Path("good.gdt"), good);
    WriteFile(Path("broken.gdt"), broken);
    ASSERT_EQ(Run({"answer file " + Path("good.gdt"), kOpen, "answer file " + Path("broken.gdt"), kOpen}),
              HOST_EXIT_OK)
        << m_session.Errors();
    ASSERT_EQ(m_session.Report()["modal"].back()["text"], kReadFailed);
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "Broken");
    EXPECT_EQ(drawing["modified"], 1);
    EXPECT_EQ(DataFile(), "");

    // The parameter is a whole script with its own line ends, so it goes to the session directly
    // and not through Script. In the Close case the first answer is for the save question and the
    // second cancels the save dialog, which also stops the close.
    ASSERT_EQ(m_session.Run(GetParam().script), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");  // a name is asked for
    EXPECT_EQ(ReadFile(Path("good.gdt")), good);
    EXPECT_EQ(ReadFile(Path("broken.gdt")), broken);
}

// The lambda supplies the last part of each test name, which has to be unique within the suite and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Saves, AFailedOpen,
                         ::testing::Values(SaveAfterFailedOpen{"Save", "answer cancel\nmenu 64 1\n"},
                                           SaveAfterFailedOpen{"CloseAnsweredYes", "answer yes\nanswer cancel\nquit\n"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike Open, Add leaves the remembered path alone. The later Save runs with no answer queued,
// goes to combined.gdt and clears the modified flag.
TEST_F(FileCommands, AddFromFileKeepsTheDataFileSoSaveWritesTheCombinedDrawing) {
    SaveDrawingAs("combined.gdt");
    ASSERT_EQ(Run({"answer file " + Path("combined.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["caption"], "Velmora 図形データから追加");
    EXPECT_EQ(DataFile(), Path("combined.gdt"));
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    ASSERT_EQ(Run({kSave}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Dump()["modified"], 0);
}

TEST_F(FileCommands, NewLeavesOneFreshLayerAndNoFile) {
    SaveDrawingAs("old.gdt");
    // The drawing was just saved, so New has nothing to ask and the script needs no answer line.
    ASSERT_EQ(Run({kNew}), HOST_EXIT_OK) << m_session.Errors();
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "新規 #1");
    EXPECT_EQ(drawing["modified"], 0);
    EXPECT_EQ(DataFile(), "");
}

// Cancel has to keep both halves of the state: the changed drawing and the path it belongs to.
TEST_F(FileCommands, NewOnAChangedDrawingAsksAndCancelChangesNothing) {
    MakeChanged();
    ASSERT_EQ(Run({"answer cancel", kNew}), HOST_EXIT_OK) << m_session.Errors();
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["text"], "Velmora\n\n図形データが変更されています. データを保存しますか？");
    EXPECT_EQ(asked["flags"], 0x43);
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    EXPECT_EQ(DataFile(), Path("base.gdt"));
}

// Adding a file to a fresh drawing changes it without giving it a data file. Yes therefore leads
// on to the save dialog, and the two answers are used in that order. Cancelling the second must
// stop New as well, or the Extra layer would be lost.
TEST_F(FileCommands, NewAnsweredYesWithoutFileShowsTheSaveDialogAndCancellingKeepsTheDrawing) {
    WriteFile(Path("extra.gdt"), OneLayerFile("Extra"));
    ASSERT_EQ(Run({"answer file " + Path("extra.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(DataFile(), "");
    ASSERT_EQ(m_session.Dump()["modified"], 1);
    ASSERT_EQ(Run({"answer yes", "answer cancel", kNew}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["kind"], "savefile");
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "Extra");
    EXPECT_EQ(drawing["modified"], 1);
}

// New and Close answered Yes go on only when the drawing was saved: a save
// that fails or whose dialog refuses the name stops them, the drawing as it
// was, so that the user can try again or answer No.
struct UnsavedCase {
    const char* name;
    bool pathTooLong;     // else the file cannot be written
    const char* command;  // New, or Close through the host's quit
};
void PrintTo(const UnsavedCase& c, std::ostream* out) { *out << c.name; }


class ASaveThatDidNotHappen : public FileCommands, public ::testing::WithParamInterface<UnsavedCase> {};

// The drawing is changed but has no data file, so Yes opens the save dialog and the path given
// there makes the save fail in one of two ways: too long for the dialog, or refused on writing.
// Either way the message must come last, with the drawing still changed and the host still open.
TEST_P(ASaveThatDidNotHappen, StopsNewAndClose) {
    const UnsavedCase& c = GetParam();
    WriteFile(Path("extra.gdt"), OneLayerFile("Extra"));
    ASSERT_EQ(Run({"answer file " + Path("extra.gdt"), kAdd}), HOST_EXIT_OK) << m_session.Errors();
    std::string path = c.pathTooLong ? LongPath(m_session) : "/proc/velmora-refused.gdt";
    ASSERT_EQ(Run({"answer yes", "answer file " + path, c.command}), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["modal"].back()["text"], c.pathTooLong ? kPathTooLong : kWriteFailed);
    // The default covers a report that has no such entry.
    EXPECT_EQ(report.value("closed", 0), 0);
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["layers"][0]["name"], "Extra");
    EXPECT_EQ(drawing["modified"], 1);
    // Answered No, Close lets the host close after all.
    ASSERT_EQ(m_session.Run("answer no\nquit\n"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["closed"], 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ASaveThatDidNotHappen,
                         ::testing::Values(UnsavedCase{"NewWriteFails", false, "menu 48 1"},
                                           UnsavedCase{"NewPathTooLong", true, "menu 48 1"},
                                           UnsavedCase{"CloseWriteFails", false, "quit"},
                                           UnsavedCase{"ClosePathTooLong", true, "quit"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    // The later MakeChanged saves again under base.gdt, so that is the path which must still be
    // remembered after the refused one.
    SaveDrawingAs("precious.gdt");
    std::string before = ReadFile(Path("precious.gdt"));
    MakeChanged();
    // /proc refuses new files, whoever asks.
    ASSERT_EQ(Run({"answer file /proc/velmora-refused.gdt", kSaveAs}), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["modal"].back()["text"], "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.");
    EXPECT_EQ(m_session.Dump()["modified"], 1);
    EXPECT_EQ(DataFile(), Path("base.gdt"));
    EXPECT_EQ(ReadFile(Path("precious.gdt")), before);
}

// The file dialogs take 259 bytes. A longer path ends the dialog as a
// cancel would, so the user is told why nothing happened.
struct LongPathCase {
    const char* name;
    const char* command;
};
void PrintTo(const LongPathCase& c, std::ostream* out) { *out << c.name; }


// Runs the same too-long path through Open, Add and Save as, since each brings up a file dialog of
// its own.
class APathLongerThanTheDialogTakes : public FileCommands, public ::testing::WithParamInterface<LongPathCase> {};

TEST_P(APathLongerThanTheDialogTakes, IsRefusedWithAMessage) {
    SaveDrawingAs("current.gdt");
    std::string path = LongPath(m_session);
    // The temporary folder's length differs between systems, so this makes sure the path is
    // exactly one byte over the limit before anything is concluded from it.
    ASSERT_EQ(path.size(), 260u);
    ASSERT_EQ(Run({"answer file " + path, GetParam().command}), HOST_EXIT_OK) << m_session.Errors();
    json message = m_session.Report()["modal"].back();
    EXPECT_EQ(message["kind"], "messagebox");
    EXPECT_EQ(message["text"], kPathTooLong);
    EXPECT_EQ(message["flags"], 0x10);
    // The refusal must leave everything as the save left it: same data file, one layer, not
    // modified, and nothing created under the long name.
    EXPECT_EQ(DataFile(), Path("current.gdt"));
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["modified"], 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Commands, APathLongerThanTheDialogTakes,
                         ::testing::Values(LongPathCase{"Open", kOpen}, LongPathCase{"AddFromFile", kAdd},
                                           LongPathCase{"SaveAs", kSaveAs}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A pipe, a device or a folder is no drawing: reading one fails at once
// with the read message (a pipe without a writer would block the host).
enum NotAFileKind { NAF_PIPE, NAF_DEVICE, NAF_FOLDER };

struct NotAFileCase {
    const char* name;
    NotAFileKind kind;
    bool add;  // Add from file, else Open
};
void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }


class NotAFile : public FileCommands, public ::testing::WithParamInterface<NotAFileCase> {};

// Each kind would trouble a plain read differently: opening a pipe waits for a writer, the device
// never reaches an end, and a folder cannot be read as a file. The alarm bounds the wait, as its
// signal ends the process by default; setting it to 0 afterwards keeps it from striking a later
// test.
TEST_P(NotAFile, FailsWithTheReadMessageAtOnce) {
    const NotAFileCase& c = GetParam();
    SaveDrawingAs("current.gdt");
    std::string path;
    switch (c.kind) {
        case NAF_PIPE:
            path = Path("pipe.gdt");
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case NAF_DEVICE:
            // A name with the extension, as the dialog would add one; the
            // device reads as an endless run of zeros.
            path = Path("device.gdt");
            // The link carries the .gdt extension while reads go to the device behind it, so the
            // name alone does not give it away.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case NAF_FOLDER:
            path = Path("folder.gdt");
            ASSERT_TRUE(std::filesystem::create_directory(path));
            break;
    }
    // Should the open block after all, the test ends as a failure.
    ::alarm(120);
    ASSERT_EQ(Run({"answer file " + path, c.add ? kAdd : kOpen}), HOST_EXIT_OK) << m_session.Errors();
    ::alarm(0);
    json message = m_session.Report()["modal"].back();
    EXPECT_EQ(message["kind"], "messagebox");
    EXPECT_EQ(message["text"], kReadFailed);
    EXPECT_EQ(message["flags"], 0x10);
    // A failed Open forgets the data file, because the old drawing is gone; a failed Add keeps it,
    // because the drawing is still the one from current.gdt.
    EXPECT_EQ(DataFile(), c.add ? Path("current.gdt") : "");
}

// Three kinds times two commands, each listed by hand so that a failure names its combination,
// such as AddPipe.
INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
                         ::testing::Values(NotAFileCase{"OpenPipe", NAF_PIPE, false},
                                           NotAFileCase{"OpenDevice", NAF_DEVICE, false},
                                           NotAFileCase{"OpenFolder", NAF_FOLDER, false},
                                           NotAFileCase{"AddPipe", NAF_PIPE, true},
                                           NotAFileCase{"AddDevice", NAF_DEVICE, true},
                                           NotAFileCase{"AddFolder", NAF_FOLDER, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The report is taken straight after the start, with no data file and nothing changed, so even
// Save has to be enabled then. A failure prints the menu entry concerned.
TEST_F(FileCommands, CommandsAreAlwaysEnabled) {
    json report = m_session.Report();
    for (const json& menu : report["menus"]) EXPECT_TRUE(menu["enabled"].get<bool>()) << menu.dump();
}
