// The file commands' dialog: what it shows and what it gives back.
#include "shell/FigureFileDialog.h"

#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>

#include <string>

namespace {

// "表" repeated: two bytes each, the second 5C.
std::string Repeated(const std::string& start, int count) {
    std::string text = start;
    for (int i = 0; i < count; ++i) text += "表";
    return text;
}

// The initial name goes into a 260-byte buffer: a longer one is cut after a
// whole character, never between the two bytes of one.
TEST(FigureFileDialog, ALongInitialNameIsCutAfterAWholeCharacter) {
    struct Case {
        std::string name;
        std::string shown;
    } const cases[] = {
        {Repeated("//", 130), Repeated("//", 128)},  // 262 bytes, byte 259 a lead byte
        {Repeated("/", 130), Repeated("/", 129)},    // 261 bytes, cut at a boundary
        {std::string(300, 'a'), std::string(259, 'a')},
        {Repeated("/", 100), Repeated("/", 100)},    // fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        vp::ModalDriver& driver = vp::GetModalDriver();
        driver.ClearRequests();
        vp::ModalAnswer cancel;
        cancel.word = "cancel";
        driver.QueueAnswer(cancel);
        CFigureFileDialog dialog(TRUE, FIGURE_FILE_EXTENSION, c.name.c_str(), FIGURE_FILE_FLAGS, FIGURE_FILE_FILTER,
                                 nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(driver.Requests().size(), 1u);
        EXPECT_EQ(driver.Requests()[0].text, c.shown);
    }
}

}  // namespace
