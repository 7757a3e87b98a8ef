// The Windows module's resource script against the table it is written
// from: the bitmap and cursor files pixel by pixel, the texts' literals, and
// (where windres is installed) the dialogs as windres compiles them.
#include "ResourceScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Joins two bytes low byte first, the order the BMP and CUR headers use. The index isn't checked,
// so callers make sure that at + 1 lies inside the string.
uint32_t Read16(const std::string& bytes, size_t at) {
    // Plain char may be signed. Without the casts a byte such as 0x80 would widen to a negative
    // number and set all the higher bits.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

uint32_t Read32(const std::string& bytes, size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

// The pointers aim into the table itself and keep its order, so they are good only as long as the
// table lives.
std::vector<const vp::ResourceEntry*> EntriesOf(vp::ResourceType type) {
    std::vector<const vp::ResourceEntry*> found;
    for (const vp::ResourceEntry& entry : DrawResourceTable()) {
        if (entry.type == type) found.push_back(&entry);
    }
    return found;
}

TEST(ResourceScriptTest, TextsBecomeWideLiteralsThatNoTrailByteCanBreak) {
    struct Case {
        const char* text;
        const char* literal;  // null: refused
    };
    // "\x81\x40" and "A" are separate pieces because a hex escape would otherwise take the A as
    // another digit. The last two rows, a lead byte with nothing after it and a pair that is no
    // character, must be refused.
    const Case cases[] = {
        {"Velmora", "L\"Velmora\""},
        {nullptr, "L\"\""},
        // ソ: its second byte is a backslash.
        {"\x83\x5C", "L\"\\x30BD\""},
        {"a\"b\\c", "L\"a\\x0022b\\x005Cc\""},
        {"\x81\x40" "A", "L\"\\x3000A\""},
        {"\x8E\x9A\x88\xEA", "L\"\\x5B57\\x4E00\""},
        {"tab\t", "L\"tab\\x0009\""},
        {"\x83", nullptr},
        {"\xFF\xFF", nullptr},
    };
    for (const Case& c : cases) {
        std::string literal;
        bool ok = WideLiteral(c.text, &literal);
        EXPECT_EQ(ok, c.literal != nullptr) << (c.text ? c.text : "(null)");
        // The texts are compared only when both sides have one, since a null literal can't be
        // compared with a string.
        if (ok && c.literal) {
            EXPECT_EQ(literal, c.literal);
        }
    }
}

TEST(ResourceScriptTest, EveryBitmapFileHoldsTheTablesPixels) {
    std::vector<const vp::ResourceEntry*> bitmaps = EntriesOf(vp::RES_BITMAP);
    // Without this check an empty table would pass, as the loop would have nothing to compare.
    ASSERT_FALSE(bitmaps.empty());
    for (const vp::ResourceEntry* entry : bitmaps) {
        SCOPED_TRACE(::testing::Message() << "bitmap " << entry->id);
        const auto& bitmap = *static_cast<const vp::BitmapResource*>(entry->data);
        std::string file = BitmapFile(bitmap);
        // 54 bytes are the 14-byte file header and the 40-byte info header, which keeps the header
        // reads below in range.
        ASSERT_GE(file.size(), 54u);
        ASSERT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(Read32(file, 2), file.size());
        size_t pixels = Read32(file, 10);
        ASSERT_EQ(Read32(file, 18), static_cast<uint32_t>(bitmap.width));
        ASSERT_EQ(Read32(file, 22), static_cast<uint32_t>(bitmap.height));  // positive: bottom-up
        ASSERT_EQ(Read16(file, 28), static_cast<uint32_t>(bitmap.bitsPerPixel));
        // Rows in the file are padded to four bytes. At 1 bit a pixel, a width of 33 gives (33 +
        // 31) / 32 * 4 = 8 bytes.
        size_t stride = static_cast<size_t>((bitmap.width * bitmap.bitsPerPixel + 31) / 32 * 4);
        ASSERT_EQ(file.size(), pixels + stride * static_cast<size_t>(bitmap.height));
        // Counted rather than expected one by one, so a wrong bitmap gives one failure and not one
        // for each pixel.
        int mismatches = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            size_t row = pixels + stride * static_cast<size_t>(bitmap.height - 1 - y);
            for (int x = 0; x < bitmap.width; ++x) {
                uint32_t expected, actual;
                if (bitmap.bitsPerPixel == 1) {
                    const BYTE* bits = static_cast<const BYTE*>(bitmap.bits);
                    // The table's 1-bit rows are padded to two bytes, not four: a width of 16
                    // takes 2 bytes here and 4 in the file, so the two strides can't be shared.
                    int sourceStride = (bitmap.width + 15) / 16 * 2;
                    // The leftmost pixel is the highest bit. For x = 10 that is byte 1, shifted
                    // right by 5.
                    bool white = bits[y * sourceStride + x / 8] >> (7 - x % 8) & 1;
                    expected = white ? 0xFFFFFF : 0;
                    // The file's bit is only a palette index. Looking the colour up lets either
                    // palette order pass, as long as the colour shown is right.
                    int index = static_cast<unsigned char>(file[row + static_cast<size_t>(x / 8)]) >> (7 - x % 8) & 1;
                    actual = Read32(file, 54 + 4 * static_cast<size_t>(index)) & 0xFFFFFF;  // the palette's BGR
                } else {
                    COLORREF colour = static_cast<const COLORREF*>(bitmap.bits)[y * bitmap.width + x];
                    // A COLORREF has red in its low byte while the file stores blue first, so red
                    // and blue change places: RGB(1, 2, 3) is expected as 0x010203.
                    expected = GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16;
                    // Every depth other than 1 is read as four bytes a pixel; the mask drops the
                    // fourth, which holds no colour.
                    actual = Read32(file, row + 4 * static_cast<size_t>(x)) & 0xFFFFFF;
                }
                if (expected != actual) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ResourceScriptTest, EveryCursorFileHoldsTheTablesMasksAndHotSpot) {
    std::vector<const vp::ResourceEntry*> cursors = EntriesOf(vp::RES_CURSOR);
    ASSERT_FALSE(cursors.empty());
    for (const vp::ResourceEntry* entry : cursors) {
        SCOPED_TRACE(::testing::Message() << "cursor " << entry->id);
        const auto& cursor = *static_cast<const vp::CursorResource*>(entry->data);
        std::string file = CursorFile(cursor);
        ASSERT_EQ(Read16(file, 2), 2u);  // a cursor
        ASSERT_EQ(Read16(file, 4), 1u);
        // In a cursor's directory entry these two fields hold the hot spot; an icon has its planes
        // and bit count there.
        EXPECT_EQ(Read16(file, 10), static_cast<uint32_t>(cursor.hotX));
        EXPECT_EQ(Read16(file, 12), static_cast<uint32_t>(cursor.hotY));
        size_t image = Read32(file, 18);
        ASSERT_EQ(Read32(file, 14), file.size() - image);
        // The header's height counts both masks, 32 rows each.
        ASSERT_EQ(Read32(file, image + 8), 64u);  // XOR and AND masks
        size_t xorRows = image + 40 + 8;           // after the two palette entries
        // 32 rows of 4 bytes make 128 bytes for each mask, the XOR mask first.
        size_t andRows = xorRows + 128;
        ASSERT_EQ(file.size(), andRows + 128);
        for (int y = 0; y < 32; ++y) {
            // The file's rows run bottom-up: the table's row 0 is found at 31 * 4 = 124.
            size_t fileRow = static_cast<size_t>(31 - y) * 4;
            EXPECT_EQ(file.substr(xorRows + fileRow, 4), std::string(reinterpret_cast<const char*>(cursor.xorMask + 4 * y), 4))
                << "XOR row " << y;
            EXPECT_EQ(file.substr(andRows + fileRow, 4), std::string(reinterpret_cast<const char*>(cursor.andMask + 4 * y), 4))
                << "AND row " << y;
        }
    }
}

// Goes through the shell, so redirections in the command work. The exit status is dropped and a
// failed popen gives an empty string; callers judge by the text alone.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    ::pclose(pipe);
    return output;
}

// What windres made of the script, read back as its own script: each
// dialog's style, and each control's id and style.
struct CompiledDialog {
    DWORD style = 0;
    std::vector<std::pair<int, DWORD>> controls;
};

// Goes line by line, with current at the dialog whose header came last; style and control lines
// before the first header are skipped. The pointer stays good as dialogs are added, since a map
// doesn't move its elements.
std::map<UINT, CompiledDialog> CompiledDialogs(const std::string& script) {
    std::map<UINT, CompiledDialog> dialogs;
    std::istringstream lines(script);
    std::string line;
    CompiledDialog* current = nullptr;
    const std::regex header(R"(^(\d+) DIALOGEX )");
    const std::regex style(R"(^STYLE (0x[0-9a-fA-F]+))");
    // Takes the number before the quoted class name and the hex style after it: CONTROL "OK", 1,
    // "BUTTON", 0x50010001, gives id 1 and style 0x50010001. An id may be negative.
    const std::regex control(R"(^\s*CONTROL .*, (-?\d+), "[A-Za-z]+", (0x[0-9a-fA-F]+), )");
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, header)) {
            current = &dialogs[static_cast<UINT>(std::stoul(match[1]))];
        } else if (current && std::regex_search(line, match, style)) {
            current->style = static_cast<DWORD>(std::stoul(match[1], nullptr, 16));
        } else if (current && std::regex_search(line, match, control)) {
            current->controls.push_back({std::stoi(match[1]), static_cast<DWORD>(std::stoul(match[2], nullptr, 16))});
        }
    }
    return dialogs;
}

TEST(ResourceScriptTest, WindresCompilesEveryDialogWithTheTablesStyles) {
    const char* windres = VELMORA_WINDRES;
    if (!*windres) GTEST_SKIP() << "no MinGW-w64 windres installed";
    std::string pattern = (std::filesystem::temp_directory_path() / "drawrc-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the folder's name is read from pattern only after the
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string folder = pattern;
    std::string error;
    ASSERT_TRUE(WriteResourceScript(folder, &error)) << error;
    // Standard error is joined to standard output because RunCommand reads only the latter; even a
    // warning then fails the empty comparison below.
    std::string compile = std::string(windres) + " -c 932 -O coff -o " + folder + "/Draw.o " + folder + "/Draw.rc 2>&1";
    std::string complaints = RunCommand(compile);
    EXPECT_EQ(complaints, "");
    std::string script = RunCommand(std::string(windres) + " -i " + folder + "/Draw.o -O rc 2>/dev/null");
    // Removed before the checks below, as a failed ASSERT leaves the test at once.
    std::filesystem::remove_all(folder);
    std::map<UINT, CompiledDialog> compiled = CompiledDialogs(script);

    std::vector<const vp::ResourceEntry*> dialogs = EntriesOf(vp::RES_DIALOG);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(compiled.size(), dialogs.size());
    for (const vp::ResourceEntry* entry : dialogs) {
        SCOPED_TRACE(::testing::Message() << "dialog " << entry->id);
        const auto& dialog = *static_cast<const vp::DialogTemplate*>(entry->data);
        auto found = compiled.find(entry->id);
        ASSERT_NE(found, compiled.end());
        EXPECT_EQ(found->second.style, dialog.style);
        // Must hold before the loop, which indexes the compiled controls up to the table's count.
        ASSERT_EQ(found->second.controls.size(), static_cast<size_t>(dialog.itemCount));
        for (int n = 0; n < dialog.itemCount; ++n) {
            EXPECT_EQ(found->second.controls[n].first, dialog.items[n].id) << "control " << n;
            // The compiled control is expected to carry both bits even where the table's style
            // leaves them out.
            EXPECT_EQ(found->second.controls[n].second, dialog.items[n].style | WS_CHILD | WS_VISIBLE)
                << "control " << n;
        }
    }
}

}  // namespace
