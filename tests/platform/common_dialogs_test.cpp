// The open and save dialogs' answers as the calls hand them back.
#include <windows.h>

#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>

#include <string>

namespace {

// The file title goes into the caller's buffer: one too short for it is
// filled with whole characters, never ending on the first byte of one.
TEST(FileDialogAnswer, AFileTitleTooLongForItsBufferIsCutAfterAWholeCharacter) {
    struct Case {
        const char* path;
        DWORD room;  // the title buffer, its terminator included
        const char* title;
    } const cases[] = {
        {"/maps/表示表示.gdt", 8, "表示表"},  // byte 7 is a lead byte
        {"/maps/a表示表示.gdt", 8, "a表示表"},
        {"/maps/abcdefghij.gdt", 8, "abcdefg"},
        {"/maps/表示.gdt", 32, "表示.gdt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        vp::ModalAnswer answer;
        answer.word = "file";
        answer.path = c.path;
        vp::GetModalDriver().QueueAnswer(answer);
        char file[MAX_PATH] = "";
        char title[32];
        std::fill(std::begin(title), std::end(title), 'X');
        OPENFILENAMEA ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = c.room;
        ASSERT_TRUE(GetOpenFileNameA(&ofn));
        EXPECT_STREQ(file, c.path);
        EXPECT_STREQ(title, c.title);
    }
}

}  // namespace
