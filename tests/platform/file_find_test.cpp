// Listing a folder, the read-only attribute and a handle's final path, on
// the POSIX file system behind the Win32 calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own. Files are made through std::filesystem with UTF-8 names,
// while the Win32 calls get code page 932 paths from In().
class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-find-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The temporary folder may itself be reached through a link. Resolving it here lets the
        // final-path test compare whole paths.
        m_folder = fs::canonical(pattern);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // The stream is a temporary, so the file is written and closed when the statement ends, before
    // a test looks at it.
    void Touch(const fs::path& name) { std::ofstream(m_folder / name) << "x"; }
    // Code page 932 path of a name in the folder ("表" given as its bytes).
    std::string In(const std::string& cp932Name) const { return m_folder.string() + "/" + cp932Name; }

    // Every name the pattern lists, with its attributes.
    std::map<std::string, DWORD> Find(const std::string& pattern) const {
        // Keyed by name, so the comparison does not depend on the order in which the folder is
        // read.
        std::map<std::string, DWORD> found;
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(In(pattern).c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) {
            // No match is an ordinary result and gives an empty map, as for "*.bmp"; any other
            // error fails the test.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
            return found;
        }
        do {
            found[data.cFileName] = data.dwFileAttributes;
        } while (FindNextFileA(search, &data));
        // Must be read before FindClose, which may set the last error itself. It tells a finished
        // listing from one that broke off.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(search));
        // The first close ended the search, so its handle must now be refused.
        EXPECT_FALSE(FindClose(search));
        return found;
    }

    fs::path m_folder;
};

// The second byte, 0x5C, must be read as half of a character and never as a path separator.
const std::string kTable = "\x95\x5C";  // "表", its second byte a backslash

TEST_F(FileFindTest, PatternsMatchWholeCharactersInEitherCase) {
    Touch("a.gdt");
    Touch("B.GDT");
    Touch(u8"表.gdt");
    Touch("ab.gdt");
    Touch("c.txt");
    fs::create_directory(m_folder / "d.gdt");
    // A link is listed as itself, with the reparse attribute, and not with the attributes of a.gdt
    // behind it.
    fs::create_symlink("a.gdt", m_folder / "l.gdt");
    ASSERT_EQ(::mkfifo((m_folder / "p.gdt").c_str(), 0600), 0);
    // "?" stands for one character, not one byte: "?.gdt" finds the two-byte 表.gdt but not ab.gdt.
    // "A*" finds a.gdt and ab.gdt, whatever the case.
    struct Case {
        std::string pattern;
        std::map<std::string, DWORD> found;
    } const cases[] = {
        {"*.gdt",
         {{"a.gdt", FILE_ATTRIBUTE_NORMAL},
          {"B.GDT", FILE_ATTRIBUTE_NORMAL},
          {kTable + ".gdt", FILE_ATTRIBUTE_NORMAL},
          {"ab.gdt", FILE_ATTRIBUTE_NORMAL},
          {"d.gdt", FILE_ATTRIBUTE_DIRECTORY},
          {"l.gdt", FILE_ATTRIBUTE_REPARSE_POINT},
          {"p.gdt", FILE_ATTRIBUTE_DEVICE}}},
        {"?.gdt",
         {{"a.gdt", FILE_ATTRIBUTE_NORMAL},
          {"B.GDT", FILE_ATTRIBUTE_NORMAL},
          {kTable + ".gdt", FILE_ATTRIBUTE_NORMAL},
          {"d.gdt", FILE_ATTRIBUTE_DIRECTORY},
          {"l.gdt", FILE_ATTRIBUTE_REPARSE_POINT},
          {"p.gdt", FILE_ATTRIBUTE_DEVICE}}},
        {"A*", {{"a.gdt", FILE_ATTRIBUTE_NORMAL}, {"ab.gdt", FILE_ATTRIBUTE_NORMAL}}},
        {kTable + "*", {{kTable + ".gdt", FILE_ATTRIBUTE_NORMAL}}},
        {"*.bmp", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Find(c.pattern), c.found);
    }
}

// Read-only is the file's own say, from the write permission that applies
// to this user, whatever the user is allowed besides.
TEST_F(FileFindTest, AFileWithoutTheUsersWritePermissionIsReadOnly) {
    // In "others may write" the owner's own bits decide: the file belongs to this user, who lacks
    // write permission, so it is read-only. With no permissions at all the attributes can still be
    // asked for.
    struct Case {
        const char* name;
        fs::perms perms;
        DWORD attributes;
    } const cases[] = {
        {"writable", fs::perms::owner_read | fs::perms::owner_write, FILE_ATTRIBUTE_NORMAL},
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         FILE_ATTRIBUTE_READONLY},
        {"others may write", fs::perms::owner_read | fs::perms::others_write, FILE_ATTRIBUTE_READONLY},
        {"nobody may read", fs::perms::none, FILE_ATTRIBUTE_READONLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be written before its permissions are taken away.
        Touch(c.name);
        fs::permissions(m_folder / c.name, c.perms);
        EXPECT_EQ(GetFileAttributesA(In(c.name).c_str()), c.attributes);
    }
    EXPECT_EQ(GetFileAttributesA(m_folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FileFindTest, AHandleWithoutAccessGivesTheFinalPathThroughLinks) {
    Touch(u8"表.gdt");
    fs::create_directory(m_folder / "links");
    // A relative target is resolved from the link's own folder, hence the "..". The chain goes
    // from two.gdt to one.gdt to 表.gdt one level up.
    fs::create_symlink(fs::path("..") / fs::path(u8"表.gdt"), m_folder / "links" / "one.gdt");
    fs::create_symlink("one.gdt", m_folder / "links" / "two.gdt");
    // With no permissions left, the open below succeeds because it asks for no access (0), neither
    // reading nor writing.
    fs::permissions(m_folder / fs::path(u8"表.gdt"), fs::perms::none);
    HANDLE file = CreateFileA(In("links/two.gdt").c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_DISK));
    std::string expected = In(kTable + ".gdt");
    // The count returned includes the closing NUL when the buffer is too small, and leaves it out
    // when the path was written.
    DWORD needed = GetFinalPathNameByHandleA(file, nullptr, 0, FILE_NAME_NORMALIZED);
    EXPECT_EQ(needed, expected.size() + 1);
    char path[MAX_PATH];
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED), expected.size());
    EXPECT_EQ(std::string(path), expected);
    // One byte short: there is room for the path but not for its NUL, so the needed size comes
    // back.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, static_cast<DWORD>(expected.size()), FILE_NAME_NORMALIZED),
              expected.size() + 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(CloseHandle(file));
    // Nothing but OPEN_EXISTING without access; a folder is no file.
    EXPECT_EQ(CreateFileA(In("new.gdt").c_str(), 0, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(In("links").c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
}

}  // namespace
