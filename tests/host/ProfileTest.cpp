// The profile INI: round trips through the file, keeps what it does not
// own, and refuses files it cannot trust.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HostTestSupport.h"
#include "Profile.h"

namespace {

// "描画" and "線の色" in code page 932: profile text is stored as given.
const std::string KEY_CP932 = "\x90\xfc\x82\xcc\x90\x46";
// Both strings mix bytes above 0x7F with bytes in the ASCII range, so a profile that re-encoded,
// trimmed or dropped bytes would fail the comparison after the reload.
const std::string VALUE_CP932 = "\x95\x60\x89\xe6";

// Nothing here creates the folder "sub" or the file before Load, so a missing profile has to load
// as an empty one, and the first Write has to make whatever the path needs.
TEST(Profile, WritesThroughAndReadsBack) {
    TempDir dir;
    std::string path = dir.File("sub/Draw.ini");
    std::string error;
    Profile first;
    ASSERT_TRUE(first.Load(path, "Draw", &error)) << error;
    EXPECT_TRUE(first.Entries().empty());
    ASSERT_TRUE(first.Write("width", "3"));
    ASSERT_TRUE(first.Write(KEY_CP932, VALUE_CP932));
    // A second write of the same key replaces the first: three writes leave two entries, with
    // width at 5.
    ASSERT_TRUE(first.Write("width", "5"));

    // A separate object loads the same path, so the values checked below come from the file and
    // not from the memory of the first profile.
    Profile second;
    ASSERT_TRUE(second.Load(path, "Draw", &error)) << error;
    ASSERT_NE(second.Find("width"), nullptr);
    EXPECT_EQ(*second.Find("width"), "5");
    ASSERT_NE(second.Find(KEY_CP932), nullptr);
    EXPECT_EQ(*second.Find(KEY_CP932), VALUE_CP932);
    EXPECT_EQ(second.Entries().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Profile, WriteKeepsOtherSectionsAndComments) {
    TempDir dir;
    std::string path = dir.File("Draw.ini");
    // The input has CR LF ends and blanks around the "=" of old, while the text expected below has
    // plain LF and "old=1": a write puts the file into one form but keeps its content and order.
    WriteText(path, "; settings\r\n[Other]\r\nkey=kept\r\n\r\n[Draw]\r\nold = 1\r\n");
    Profile profile;
    std::string error;
    ASSERT_TRUE(profile.Load(path, "Draw", &error)) << error;
    ASSERT_NE(profile.Find("old"), nullptr);
    EXPECT_EQ(*profile.Find("old"), "1");
    EXPECT_EQ(profile.Find("key"), nullptr);  // another section's key
    ASSERT_TRUE(profile.Write("new", "2"));

    std::string text = ReadText(path);
    EXPECT_NE(text.find("; settings\n"), std::string::npos);
    EXPECT_NE(text.find("[Other]\nkey=kept\n"), std::string::npos);
    // The new key goes after the keys its section already holds.
    EXPECT_NE(text.find("[Draw]\nold=1\nnew=2\n"), std::string::npos);
}

// Line ends are not part of a value: CR LF and LF files read alike, and a
// value stays what it is however often the profile is loaded and written.
TEST(Profile, CrLfAndLfLinesGiveTheSameValue) {
    // The texts differ in their line ends and in the order of the two keys, and the last one ends
    // in a lone CR, so each must yield exactly "/d/a.gdt" and "3".
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"LF", "[Draw]\nDataFile=/d/a.gdt\nwidth=3\n"},
        {"CR LF", "[Draw]\r\nDataFile=/d/a.gdt\r\nwidth=3\r\n"},
        {"CR LF converted twice", "[Draw]\r\r\nDataFile=/d/a.gdt\r\r\nwidth=3\r\r\n"},
        {"CR before trailing blanks", "[Draw]\r \nDataFile=/d/a.gdt\r \nwidth=3\r\t\n"},
        {"no line end at the end", "[Draw]\r\nwidth=3\r\nDataFile=/d/a.gdt\r"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = dir.File("Draw.ini");
        WriteText(path, c.text);
        // Each pass loads what the pass before wrote, so a CR that slipped into a value, or was
        // added by a write, would show at load 2 or 3.
        for (int load = 1; load <= 3; ++load) {
            Profile profile;
            std::string error;
            ASSERT_TRUE(profile.Load(path, "Draw", &error)) << c.name << ": " << error;
            ASSERT_NE(profile.Find("DataFile"), nullptr) << c.name;
            EXPECT_EQ(*profile.Find("DataFile"), "/d/a.gdt") << c.name << ", load " << load;
            ASSERT_NE(profile.Find("width"), nullptr) << c.name;
            EXPECT_EQ(*profile.Find("width"), "3") << c.name << ", load " << load;
            ASSERT_TRUE(profile.Write("loads", std::to_string(load))) << c.name;
        }
        // The three writes must also have cleaned the lines they did not change, so no CR is left
        // anywhere in the file.
        EXPECT_EQ(ReadText(path).find('\r'), std::string::npos) << c.name;
    }
}

// A line that cannot be read is named, kept in the file as it was and never
// read; the lines around it are read as ever, and a header that names no
// section keeps its lines out of every section. (A header of blanks once
// loaded as a section without a name, written back without its header.)
TEST(Profile, AnUnreadableLineCostsThatLineAlone) {
    struct Case {
        const char* text;
        const char* unread;
        bool widthRead;  // "width=3" is read
    } cases[] = {
        {"[Draw]\nno equals sign\nwidth=3\n", "2: expected key=value", true},
        {"[Draw]\na=1\n=value\nwidth=3\n", "3: expected key=value", true},
        {"[Draw]\n = =value\nwidth=3\n", "2: empty key", true},
        {"[Draw]\n=k=50%\nwidth=3\n", "2: a '%' in an escaped value that is not %0D, %0A or %25", true},
        {"key=before any section\n[Draw]\nwidth=3\n", "1: key outside any section", true},
        {"[Draw\nwidth=3\n", "1: section header without a name or closing ']'", false},
        {"[]\nwidth=3\n[Draw]\n", "1: section header without a name or closing ']'", false},
        {"[Draw]\nwidth=3\n[ ]\nwidth=4\n", "3: section header without a name or closing ']'", true},
        {"[Draw]\nwidth=3\n[\t\r]\nwidth=4\n", "3: section header without a name or closing ']'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        std::string path = dir.File("Draw.ini");
        WriteText(path, c.text);
        Profile profile;
        std::string error;
        ASSERT_TRUE(profile.Load(path, "Draw", &error)) << error;
        EXPECT_EQ(profile.UnreadLines(), std::vector<std::string>{c.unread});
        const std::string* width = profile.Find("width");
        EXPECT_EQ(width ? *width : "none", c.widthRead ? "3" : "none");
        ASSERT_TRUE(profile.Write("DataFile", "y"));
        // Every line of the file is still there, and the file loads again
        // with the setting written.
        std::string text = ReadText(path);
        std::string original = c.text;
        for (size_t at = 0, end; (end = original.find('\n', at)) != std::string::npos; at = end + 1) {
            std::string line = original.substr(at, end - at);
            while (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
        }
        Profile again;
        ASSERT_TRUE(again.Load(path, "Draw", &error)) << error;
        ASSERT_NE(again.Find("DataFile"), nullptr);
        EXPECT_EQ(*again.Find("DataFile"), "y");
        EXPECT_EQ(again.UnreadLines().size(), 1u);
    }
}

// A value may hold line breaks (a file name can): it is written on one line
// and reads back as it was, with nothing of it taken for another line.
// Before, the profile then no longer loaded.
TEST(Profile, AValueWithLineBreaksReadsBackAsItWas) {
    const std::string values[] = {
        "/d/a\nb.gdt", "/d/a\r\nb.gdt", "/d/a\rb.gdt", "\n[Draw]\nwidth=9\n", "50%0A\n%", "ends in a break\r",
        // Nor are the blanks at the ends of such a value trimmed away.
        " a\nb\t",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        TempDir dir;
        std::string path = dir.File("Draw.ini");
        std::string error;
        Profile profile;
        ASSERT_TRUE(profile.Load(path, "Draw", &error)) << error;
        ASSERT_TRUE(profile.Write("DataFile", value));
        ASSERT_TRUE(profile.Write("width", "3"));
        EXPECT_EQ(*profile.Find("DataFile"), value);
        std::string text = ReadText(path);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << text;
        for (int load = 1; load <= 2; ++load) {
            Profile again;
            ASSERT_TRUE(again.Load(path, "Draw", &error)) << error;
            EXPECT_TRUE(again.UnreadLines().empty());
            ASSERT_NE(again.Find("DataFile"), nullptr);
            EXPECT_EQ(*again.Find("DataFile"), value);
            ASSERT_NE(again.Find("width"), nullptr);
            EXPECT_EQ(*again.Find("width"), "3");
            EXPECT_EQ(again.Entries().size(), load == 1 ? 2u : 3u);
            ASSERT_TRUE(again.Write("loads", std::to_string(load)));
        }
    }
}

TEST(Profile, DirectoryInPlaceOfTheFileIsAnError) {
    TempDir dir;
    Profile profile;
    std::string error;
    // A missing file loads as empty, but a path that exists and is a directory must fail, with a
    // message that names it.
    EXPECT_FALSE(profile.Load(dir.Path(), "Draw", &error));
    EXPECT_NE(error.find(dir.Path()), std::string::npos);
    EXPECT_NE(error.find("directory"), std::string::npos);
}

// What lies under the name the profile was once written through (a link
// planted there, a file a killed write left) is not written through and
// does not stop the write; the profile itself takes the new text.
TEST(Profile, WhatLiesBesideTheProfileIsNotWrittenThrough) {
    struct Case {
        const char* name;
        bool link;
        bool targetExists;
    } cases[] = {
        {"a link to a file", true, true},
        {"a link to nothing", true, false},
        {"a file left by a killed write", false, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = dir.File("Draw.ini");
        std::string target = dir.File("elsewhere.txt");
        std::string beside = path + ".tmp";
        if (c.targetExists) WriteText(c.link ? target : beside, "precious");
        if (c.link) std::filesystem::create_symlink(target, beside);
        Profile profile;
        std::string error;
        ASSERT_TRUE(profile.Load(path, "Draw", &error)) << error;
        EXPECT_TRUE(profile.Write("width", "3")) << c.name;
        if (c.targetExists) {
            EXPECT_EQ(ReadText(c.link ? target : beside), "precious") << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(target)) << c.name;
        }
        EXPECT_EQ(std::filesystem::is_symlink(beside), c.link) << c.name;
        EXPECT_EQ(ReadText(path), "[Draw]\nwidth=3\n") << c.name;
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << c.name;
        // Nothing else is left in the folder.
        auto names = std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator());
        EXPECT_EQ(names, c.link && c.targetExists ? 3 : 2) << c.name;
    }
}

TEST(Profile, FailedWriteKeepsValueInMemory) {
    TempDir dir;
    Profile profile;
    std::string error;
    // Load has to come before "sub" is created as a file: at this point the path is merely
    // missing, which is no error.
    ASSERT_TRUE(profile.Load(dir.File("sub/Draw.ini"), "Draw", &error)) << error;
    // The profile's folder turns out to be a file: nothing can be written.
    WriteText(dir.File("sub"), "");
    // Write answers false because the file could not be stored, yet the new value stays readable
    // for the rest of the run.
    EXPECT_FALSE(profile.Write("width", "4"));
    ASSERT_NE(profile.Find("width"), nullptr);
    EXPECT_EQ(*profile.Find("width"), "4");
}

}  // namespace
