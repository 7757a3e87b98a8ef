// Writing a file whole through a temporary file beside it.
#include "ModelFixture.h"
#include "model/WholeFileWrite.h"

#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::set<std::filesystem::path> NamesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

const std::vector<BYTE> kBytes = {'d', 'r', 'a', 'w', 'n'};

std::vector<BYTE> EmptyDrawing() {
    std::vector<BYTE> bytes;
    AssembleDrawing(CDrawDocument(), bytes);
    return bytes;
}

// A save of path that dies after writing count bytes of a drawing, as one
// killed while writing: answers the temporary file it left.
std::filesystem::path KilledSave(const std::filesystem::path& path, size_t count) {
    std::set<std::filesystem::path> before = NamesIn(path.parent_path());
    pid_t child = ::fork();
    if (child == 0) {
        CWholeFileWriter writer;
        std::vector<BYTE> bytes = EmptyDrawing();
        bool begun = writer.Begin(path.c_str()) && writer.Write(bytes.data(), std::min(count, bytes.size()));
        ::_exit(begun ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::filesystem::path& name : NamesIn(path.parent_path())) {
        if (!before.count(name)) return path.parent_path() / name;
    }
    ADD_FAILURE() << "the killed save left nothing";
    return {};
}

}  // namespace

using WholeFileWriteTest = ModelTest;

// Paths are code page 932: "表" is 95 5C, its second byte a backslash.
TEST_F(WholeFileWriteTest, ADoubleByteNameEndingInABackslashByteIsWritten) {
    std::string path = m_folder.string() + "/\x95\x5C.gdt";
    EXPECT_EQ(WriteWholeFile(path.c_str(), kBytes), 1);
    std::filesystem::path written = m_folder / std::filesystem::path(u8"表.gdt");
    EXPECT_EQ(ReadBytes(written), "drawn");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::filesystem::path>{written.filename()});
}

TEST_F(WholeFileWriteTest, AFileThatCannotBeReplacedLeavesNothingBehind) {
    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::path folder = PathIn("taken.gdt");
    std::filesystem::create_directories(folder / "inside");
    EXPECT_EQ(WriteWholeFile(folder.c_str(), kBytes), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_EQ(NamesIn(m_folder), std::set<std::filesystem::path>{"taken.gdt"});
}

TEST_F(WholeFileWriteTest, ANewFileIsCreatedAndAnOldOneReplaced) {
    std::filesystem::path path = PathIn("file.gdt");
    EXPECT_EQ(WriteWholeFile(path.c_str(), kBytes), 1);
    EXPECT_EQ(ReadBytes(path), "drawn");
    EXPECT_EQ(WriteWholeFile(path.c_str(), {'x'}), 1);
    EXPECT_EQ(ReadBytes(path), "x");
    EXPECT_EQ(NamesIn(m_folder), std::set<std::filesystem::path>{"file.gdt"});
}

// Earlier saves took the names "~gdt0000.tmp" to "~gdtFFFF.tmp" in turn: with
// all of them taken by files that saves killed while writing left, no save
// in the folder worked.
TEST_F(WholeFileWriteTest, AFolderFullOfTemporaryFilesStillSaves) {
    // Links to two files, as a file system limits the links to one.
    std::filesystem::path kept[] = {PathIn("kept0"), PathIn("kept1")};
    for (const std::filesystem::path& file : kept) WriteBytes(file, "not a drawing");
    for (unsigned number = 0; number < 0x10000; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "~gdt%04X.tmp", number);
        std::filesystem::create_hard_link(kept[number & 1], PathIn(name));
    }
    std::filesystem::path path = PathIn("file.gdt");
    EXPECT_EQ(WriteWholeFile(path.c_str(), kBytes), 1);
    EXPECT_EQ(ReadBytes(path), "drawn");
    EXPECT_EQ(NamesIn(m_folder).size(), 0x10000u + 3);
}

// What saves of a drawing that were killed while writing left beside it goes
// once a save of that drawing succeeds; a file is taken for one only by its
// name and its first bytes, which are a drawing's, and any other file stays.
TEST_F(WholeFileWriteTest, ASaveRemovesWhatKilledSavesOfItsDrawingLeftAndNothingElse) {
    std::filesystem::path path = PathIn("file.gdt");
    std::vector<BYTE> empty = EmptyDrawing();
    std::string drawing(empty.begin(), empty.end());
    std::set<std::filesystem::path> removed = {
        KilledSave(path, 0).filename(),
        KilledSave(path, 2).filename(),
        KilledSave(path, drawing.size()).filename(),
    };
    WriteBytes(PathIn("~gdt0000.tmp"), drawing);  // an earlier version's name
    removed.insert("~gdt0000.tmp");

    std::set<std::filesystem::path> kept = {"file.gdt"};
    auto keep = [&](const std::filesystem::path& leftover) {
        kept.insert(leftover.filename());
        return leftover;
    };
    // Another drawing's.
    keep(KilledSave(PathIn("other.gdt"), drawing.size()));
    // Named as ours, but the bytes are not a drawing's.
    WriteBytes(keep(KilledSave(path, drawing.size())), "notes");
    WriteBytes(keep(PathIn("~gdt0001.tmp")), "notes");
    WriteBytes(keep(PathIn("~gdt0002.tmp")), drawing.substr(1));
    // A name of neither form.
    WriteBytes(keep(PathIn("~gdtXYZW.tmp")), drawing);
    WriteBytes(keep(PathIn("~gdt00000.tmp")), drawing);
    // A link, a folder and a pipe under a name of ours.
    std::filesystem::path target = keep(PathIn("target.gdt"));
    WriteBytes(target, drawing);
    std::filesystem::path link = keep(KilledSave(path, 0));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    std::filesystem::create_directory(keep(PathIn("~gdt0003.tmp")));
    ASSERT_EQ(::mkfifo(keep(PathIn("~gdt0004.tmp")).c_str(), 0600), 0);
    ASSERT_EQ(NamesIn(m_folder).size(), removed.size() + kept.size() - 1);  // file.gdt is not there yet

    EXPECT_EQ(WriteWholeFile(path.c_str(), EmptyDrawing()), 1);
    EXPECT_EQ(NamesIn(m_folder), kept);
    EXPECT_EQ(ReadBytes(target), drawing);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}
