// Writing a file whole through a temporary file beside it.
#include "ModelFixture.h"
#include "model/WholeFileWrite.h"

#include <set>

namespace {

std::set<std::filesystem::path> NamesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

const std::vector<BYTE> kBytes = {'d', 'r', 'a', 'w', 'n'};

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
