// The modal driver answering message boxes, file, colour and menu requests.
#include <windows.h>

#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>

namespace {

// Asks for message boxes, files, colours and menus with answers queued beforehand, then compares
// the returned button or value with what the driver holds afterwards: its recorded requests, its
// pending answers and its failure text. The tests share one driver through GetModalDriver, so
// SetUp empties that state before each test and TearDown removes the callback. A request is
// offered to the callback first, then to the head of the queue; an answer is removed only if it
// fits, and a question without one is dismissed and noted as a failure.
class ModalDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Driver().ClearAnswers();
        Driver().ClearRequests();
        Driver().ClearFailure();
        Driver().SetCallback(nullptr);
    }
    void TearDown() override { Driver().SetCallback(nullptr); }

    static vp::ModalDriver& Driver() { return vp::GetModalDriver(); }
    // Sets only the word; the other three fields are the text, the colour and the command number,
    // which the file, colour and menu requests below need.
    static void Queue(const char* word) { Driver().QueueAnswer(vp::ModalAnswer{word, "", 0, 0}); }
};

TEST_F(ModalDriverTest, OkBoxAnswersItselfAndIsRecorded) {
    EXPECT_EQ(MessageBoxA(nullptr, "Saved.", "Draw", MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    const vp::ModalRequest& request = Driver().Requests()[0];
    EXPECT_EQ(request.kind, "messagebox");
    EXPECT_EQ(request.text, "Saved.");
    EXPECT_EQ(request.caption, "Draw");
    EXPECT_EQ(request.flags, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    EXPECT_FALSE(Driver().HasFailure());
}

TEST_F(ModalDriverTest, QueuedAnswersAreTakenInOrder) {
    Queue("ok");
    Queue("yes");
    Queue("no");
    Queue("cancel");
    Queue("retry");
    EXPECT_EQ(MessageBoxA(nullptr, "a", "c", MB_OK), IDOK) << "an ok box takes a queued ok";
    EXPECT_EQ(MessageBoxA(nullptr, "b", "c", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "c", "c", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "d", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "e", "c", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    EXPECT_FALSE(Driver().HasFailure());
}

TEST_F(ModalDriverTest, OkBoxLeavesAnAnswerMeantForALaterQuestion) {
    Queue("yes");
    EXPECT_EQ(MessageBoxA(nullptr, "note", "c", MB_OK), IDOK);
    // "yes" is no answer to an OK box, so the box closes by itself and the word waits for the
    // yes/no question.
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
    EXPECT_EQ(MessageBoxA(nullptr, "sure?", "c", MB_YESNO), IDYES);
}

TEST_F(ModalDriverTest, AnswerThatDoesNotFitIsAFailureAndStaysQueued) {
    Queue("ok");
    // 新規 in code page 932; the failure shows it in UTF-8.
    EXPECT_EQ(MessageBoxA(nullptr, "\x90\x56\x8B\x4B?", "c", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_TRUE(Driver().HasFailure());
    // 0x24 is MB_YESNO (0x4) together with MB_ICONQUESTION (0x20).
    EXPECT_EQ(Driver().Failure(), "message box \"新規?\" (flags 0x24): answer \"ok\" does not fit");
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

TEST_F(ModalDriverTest, UnansweredBoxFailsAndIsDismissed) {
    // Dismissal picks the cancel button where the box has one, otherwise No for a yes/no box and
    // Abort for abort/retry/ignore.
    struct Case {
        UINT flags;
        int dismissal;
    } cases[] = {{MB_OKCANCEL, IDCANCEL},   {MB_YESNO, IDNO},           {MB_YESNOCANCEL, IDCANCEL},
                 {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT}};
    for (const Case& c : cases) {
        // Needed in each round: the first failure is kept, so the second box would otherwise still
        // show the flags of the first (0x1 instead of 0x4).
        Driver().ClearFailure();
        EXPECT_EQ(MessageBoxA(nullptr, "Q", "c", c.flags), c.dismissal) << c.flags;
        char expected[64];
        std::snprintf(expected, sizeof expected, "message box \"Q\" (flags 0x%x) has no answer", c.flags);
        EXPECT_EQ(Driver().Failure(), expected);
    }
}

TEST_F(ModalDriverTest, TheFirstFailureIsKept) {
    MessageBoxA(nullptr, "first", "c", MB_YESNO);
    MessageBoxA(nullptr, "second", "c", MB_YESNO);
    EXPECT_NE(Driver().Failure().find("first"), std::string::npos);
}

TEST_F(ModalDriverTest, CallbackAnswersBeforeTheQueue) {
    Queue("no");
    // Returning false passes the request on to the queue, so only the box with the text "mine"
    // gets its button from here and the queued "no" is kept for the next one.
    Driver().SetCallback([](const vp::ModalRequest& request, HWND, int* button) {
        if (request.text != "mine") return false;
        *button = IDYES;
        return true;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "mine", "c", MB_YESNO), IDYES);
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
    EXPECT_EQ(MessageBoxA(nullptr, "other", "c", MB_YESNO), IDNO);
}

TEST_F(ModalDriverTest, FileColourAndMenuRequestsTakeTheirAnswers) {
    Driver().QueueAnswer(vp::ModalAnswer{"file", "C:\\maps\\a.drw", 0, 0});
    Driver().QueueAnswer(vp::ModalAnswer{"cancel", "", 0, 0});
    Driver().QueueAnswer(vp::ModalAnswer{"colour", "", RGB(1, 2, 3), 0});
    Driver().QueueAnswer(vp::ModalAnswer{"command", "", 0, 305});
    Driver().QueueAnswer(vp::ModalAnswer{"cancel", "", 0, 0});
    std::string path;
    EXPECT_TRUE(Driver().AnswerFileDialog({"openfile", "", "Open", 0}, &path));
    EXPECT_EQ(path, "C:\\maps\\a.drw");
    EXPECT_FALSE(Driver().AnswerFileDialog({"savefile", "b.drw", "Save", 0}, &path));
    COLORREF colour = 0;
    EXPECT_TRUE(Driver().AnswerColourDialog({"colour", "", "Colour", 0}, &colour));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    // A menu answer is the command number itself; cancelling gives 0, so 0 cannot stand for a
    // choice.
    EXPECT_EQ(Driver().AnswerMenu({"menu", "", "", 0}), 305u);
    EXPECT_EQ(Driver().AnswerMenu({"menu", "", "", 0}), 0u);
    EXPECT_FALSE(Driver().HasFailure());
    EXPECT_EQ(Driver().Requests().size(), 5u);

    Queue("yes");
    EXPECT_FALSE(Driver().AnswerFileDialog({"openfile", "", "Open", 0}, &path));
    EXPECT_EQ(Driver().Failure(), "open file dialog \"Open\": answer \"yes\" does not fit");
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

TEST_F(ModalDriverTest, CheckedMenuItemsAreMarkedInTheMenuRequest) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "one");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 11, "two");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "three");
    // CheckMenuItem returns the state before the call, here unchecked for item 12 and, on the next
    // line, checked for item 11 at position 1.
    EXPECT_EQ(CheckMenuItem(menu, 12, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 1, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    // MF_BYCOMMAND is 0, so leaving out MF_BYPOSITION makes the 0 a command number and not the
    // first position.
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_CHECKED), static_cast<DWORD>(-1));  // no command 0
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_STRING));
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), static_cast<UINT>(-1));
    Driver().QueueAnswer(vp::ModalAnswer{"command", "", 0, 10});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 10);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    // Grey items stand in brackets and checked ones carry a star. Item 11 has lost its star
    // through the uncheck above; item 12 is both grey and checked.
    EXPECT_EQ(Driver().Requests()[0].text, "10 one\n11 two\n12 [*three]");
    DestroyMenu(menu);
}

}  // namespace
