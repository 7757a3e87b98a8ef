// The edit control's multi-line and aligned forms in a dialog whose keys go
// through IsDialogMessageA: RETURN, lines and their messages, scrolling by
// lines, alignment and borders as painted, and TAB selecting an edit's text.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>
#include <vplatform/screen.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWantReturnId = 31;  // multi-line with ES_WANTRETURN
constexpr int kMultiId = 32;       // multi-line without it
constexpr int kShortId = 33;       // multi-line, two lines high
constexpr int kLeftId = 34;        // single-line, no border
constexpr int kRightId = 35;
constexpr int kCenterId = 36;

// The order of the items is the TAB order the last test relies on: the want-return edit leads to
// the plain multi-line one, and the left-aligned edit to the right-aligned one.
const vp::DialogItemTemplate kItems[] = {
    {"EDIT", "", kWantReturnId, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, 4, 4,
     120, 40},
    {"EDIT", "", kMultiId, WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, 4, 50, 120, 40},
    {"EDIT", "", kShortId, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0, 4, 96, 120, 18},
    {"EDIT", "", kLeftId, WS_TABSTOP | ES_LEFT, 0, 130, 4, 80, 12},
    {"EDIT", "", kRightId, WS_TABSTOP | ES_RIGHT, 0, 130, 20, 80, 12},
    {"EDIT", "", kCenterId, WS_TABSTOP | ES_CENTER, 0, 130, 36, 80, 12},
    {"BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 130, 96, 40, 14},
};
// The 7 has to match the number of items. No font is named, and FontHeight measures with the
// system font accordingly.
const vp::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 220, 120, "Lines", nullptr, 0, kItems, 7};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 310, &kDialog}};

std::vector<std::pair<int, int>> g_commands;  // (control, code) of WM_COMMAND

// Records each command and still returns FALSE, so the default handling is not replaced.
INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_COMMAND) {
        g_commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
    }
    return FALSE;
}

int CommandsOf(int id, int code) {
    int count = 0;
    // Each comparison adds 1 or 0 to the count.
    for (const auto& command : g_commands) count += command.first == id && command.second == code;
    return count;
}

// Keys reach the dialog through the real input path: the helpers queue input, PumpMessages
// delivers it, and the filter offers each message to IsDialogMessageA first. A helper that sends
// input also pumps, so a test can check the result right after it.
class EditLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = vp::RegisterModuleResources("editlines.dll", kResources, 1);
        ASSERT_NE(m_module, nullptr);
        m_dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(310), nullptr, RecordingProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        HWND dialog = m_dialog;
        // True means that the dialog used the message up, as it does when TAB moves the focus, and
        // it is not dispatched further.
        vp::SetMessageFilter([dialog](MSG* msg) { return IsDialogMessageA(dialog, msg) != FALSE; });
        vp::PumpMessages();
        // Cleared after pumping, so notifications from creating the dialog and setting its first
        // focus are not counted.
        g_commands.clear();
    }
    void TearDown() override {
        // The filter holds the dialog's handle, so it goes before the dialog does.
        vp::SetMessageFilter(nullptr);
        DestroyWindow(m_dialog);
        vp::UnregisterModuleResources(m_module);
    }

    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    void Focus(int id) const {
        SetFocus(Item(id));
        vp::PumpMessages();
    }
    static void Type(const std::string& text) {
        for (char c : text) {
            // The cast keeps characters from 0x80 up from turning negative where char is signed.
            vp::InputChar(static_cast<unsigned char>(c));
            vp::PumpMessages();
        }
    }
    // The modifier stays down until the key has been pumped, so the key is handled while the
    // modifier still counts as held. 0 means no modifier.
    static void Key(UINT key, UINT modifier = 0) {
        if (modifier) vp::InputKeyDown(modifier);
        vp::InputKeyDown(key);
        vp::PumpMessages();
        vp::InputKeyUp(key);
        if (modifier) vp::InputKeyUp(modifier);
        vp::PumpMessages();
    }
    static std::string Text(HWND edit) {
        char text[512];
        GetWindowTextA(edit, text, sizeof text);
        return text;
    }
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0, end = 0;
        // The positions come back through pointers, as the packed return value has only 16 bits
        // for each.
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Only meaningful without a selection. If there is one the test fails here, but goes on with
    // the selection's end.
    static DWORD Caret(HWND edit) {
        std::pair<DWORD, DWORD> selection = Selection(edit);
        EXPECT_EQ(selection.first, selection.second);
        return selection.second;
    }
    static COLORREF Pixel(HWND edit, int x, int y) {
        // Takes client coordinates and reads the screen, so it sees what was really painted, not
        // what the control reports.
        POINT point{x, y};
        ClientToScreen(edit, &point);
        return vp::GetScreenPixel(point.x, point.y);
    }
    static int FontHeight(HWND edit) {
        HDC dc = GetDC(edit);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        // The old font goes back in before the context is released.
        SelectObject(dc, old);
        ReleaseDC(edit, dc);
        return metrics.tmHeight;
    }
    // The box of every pixel not in the window colour, `inset` pixels of
    // frame left out on the left and right: the text's ink.
    static RECT InkBox(HWND edit, int top, int bottom, int inset = 0) {
        RECT client{};
        GetClientRect(edit, &client);
        // Starts inside out, so the first ink pixel sets all four sides. Without ink it stays that
        // way, right below left and bottom below top, and callers test for that. Unlike in an
        // ordinary RECT, right and bottom are the last ink pixels themselves.
        RECT box{client.right, bottom, -1, top - 1};
        for (int y = top; y < bottom; ++y)
            for (int x = inset; x < client.right - inset; ++x)
                if (Pixel(edit, x, y) != GetSysColor(COLOR_WINDOW)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.right = std::max<LONG>(box.right, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.bottom = std::max<LONG>(box.bottom, y);
                }
        return box;
    }

    HINSTANCE m_module = nullptr;
    HWND m_dialog = nullptr;
};

TEST_F(EditLinesTest, ReturnBreaksTheLineOnlyWithWantReturnElseItPressesTheDefaultButton) {
    struct Case {
        int id;
        const char* text;
        int okPresses;
    } cases[] = {{kWantReturnId, "ab\r\ncd", 0}, {kMultiId, "abcd", 1}};
    for (const Case& c : cases) {
        g_commands.clear();
        Focus(c.id);
        // Both edits give this answer, so it cannot be what decides between a new line and the
        // default button.
        EXPECT_TRUE(SendMessageA(Item(c.id), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS)
            << "a multi-line edit asks for every key";
        Type("ab");
        Key(VK_RETURN);
        Type("cd");
        EXPECT_EQ(Text(Item(c.id)), c.text) << c.id;
        EXPECT_EQ(CommandsOf(IDOK, BN_CLICKED), c.okPresses) << c.id;
        // A press of OK means that the line was not broken, so 1 press goes with 1 line and 0
        // presses with 2.
        EXPECT_EQ(SendMessageA(Item(c.id), EM_GETLINECOUNT, 0, 0), c.okPresses ? 1 : 2) << c.id;
    }
}

TEST_F(EditLinesTest, ArrowsHomeAndEndMoveByLinesAndTheLineMessagesAgree) {
    HWND edit = Item(kWantReturnId);
    Focus(kWantReturnId);
    // The line break counts as two characters: the first line holds 0 to 2, the second 5 and 6,
    // the third 9 to 13, and the text ends at 14.
    SetWindowTextA(edit, "aaa\r\naa\r\naaaaa");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
    const int starts[] = {0, 5, 9};
    for (int line = 0; line < 3; ++line) EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, line, 0), starts[line]);
    // There is no fourth line, and -1 says so.
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 3, 0), -1);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 6, 0), 1);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 14, 0), 2);
    // Takes a character index, not a line number: 9 is the start of the third line, which is 5
    // long.
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 9, 0), 5);

    // Puts the caret in column 2 of the first line, the column the first steps down have to keep.
    SendMessageA(edit, EM_SETSEL, 2, 2);
    // Down on the last line stays at 11. Up from 14, column 5, lands at 7 because the second line
    // has only two characters. Right from 3 goes to 5 and Left returns, stepping over both
    // characters of the break at once.
    struct Step {
        UINT key;
        DWORD caret;
    } steps[] = {{VK_DOWN, 7}, {VK_DOWN, 11}, {VK_DOWN, 11}, {VK_END, 14}, {VK_UP, 7},
                 {VK_HOME, 5}, {VK_UP, 0},    {VK_END, 3},   {VK_RIGHT, 5}, {VK_LEFT, 3}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Caret(edit), step.caret) << "key " << step.key;
    }
    Key(VK_END, VK_CONTROL);
    EXPECT_EQ(Caret(edit), 14u) << "Ctrl+End: the text's end";
    // -1 asks for the line the caret is on.
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2);
    // Takes one letter off the third line, leaving four. Home and the next Backspace then join
    // them to the two of the second line, giving six.
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), "aaa\r\naaaaaa") << "Backspace at a line's start takes the whole line break";

    // Positions: the second line stands one line lower at the same x.
    LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
    LRESULT second = SendMessageA(edit, EM_POSFROMCHAR, 5, 0);
    EXPECT_EQ(GET_X_LPARAM(second), GET_X_LPARAM(first));
    EXPECT_EQ(GET_Y_LPARAM(second) - GET_Y_LPARAM(first), FontHeight(edit));
    // The text is now 11 characters long, so index 11 is its end and has no character to place.
    EXPECT_EQ(SendMessageA(edit, EM_POSFROMCHAR, 11, 0), -1) << "past the last character";
    LRESULT third = SendMessageA(edit, EM_POSFROMCHAR, 7, 0);
    // Aims just inside the character, not at its edge. The answer holds the character in the low
    // word and its line in the high word.
    LRESULT hit = SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(GET_X_LPARAM(third) + 1, GET_Y_LPARAM(third) + 2));
    EXPECT_EQ(LOWORD(hit), 7);
    EXPECT_EQ(HIWORD(hit), 1);

    // Each line is drawn on its own row.
    vp::PumpMessages();
    int top = GET_Y_LPARAM(first);
    SetFocus(nullptr);  // no caret among the ink
    vp::PumpMessages();
    // The inset of 2 leaves out the sunken frame, which would otherwise count as ink.
    RECT line1 = InkBox(edit, top, top + FontHeight(edit), 2);
    RECT line2 = InkBox(edit, top + FontHeight(edit), top + 2 * FontHeight(edit), 2);
    EXPECT_GE(line1.bottom, line1.top) << "ink on the first row";
    EXPECT_GT(line2.right, line1.right) << "the second, longer line has ink further right";
}

TEST_F(EditLinesTest, TheCaretLineScrollsIntoViewByWholeLines) {
    HWND edit = Item(kShortId);
    Focus(kShortId);
    RECT client{};
    GetClientRect(edit, &client);
    // Only whole rows count; a row cut off at the bottom does not.
    int rows = client.bottom / FontHeight(edit);
    ASSERT_GE(rows, 1);
    for (int i = 0; i < 5; ++i) {
        Type("x");
        Key(VK_RETURN);
    }
    Type("last");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 6);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 6 - rows);
    LRESULT caretLine = SendMessageA(edit, EM_POSFROMCHAR, SendMessageA(edit, EM_LINEINDEX, 5, 0), 0);
    EXPECT_GE(GET_Y_LPARAM(caretLine), 0);
    // Together with the check before it, this rules out a last line cut off at either edge.
    EXPECT_LE(GET_Y_LPARAM(caretLine) + FontHeight(edit), client.bottom) << "the caret's line shows whole";
    Key(VK_HOME, VK_CONTROL);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // EM_SCROLLCARET brings a caret set elsewhere back into view.
    SendMessageA(edit, EM_SETSEL, 25, 25);
    // Position 25 is past the end: five lines of "x" with their breaks take 15 characters and
    // "last" 4 more, 19 in all. The caret is therefore on the last line, and the view must match
    // the one after typing.
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 6 - rows);
}

TEST_F(EditLinesTest, AlignmentPlacesTheInkAndTheCaretAndNoBorderIsDrawnWithoutTheStyles) {
    struct Case {
        int id;
        DWORD alignment;
    } cases[] = {{kLeftId, ES_LEFT}, {kRightId, ES_RIGHT}, {kCenterId, ES_CENTER}};
    for (const Case& c : cases) {
        HWND edit = Item(c.id);
        SetWindowTextA(edit, "mmm");
        // Takes the focus away so that no caret is painted and counted as ink.
        SetFocus(nullptr);
        vp::PumpMessages();
        RECT client{};
        GetClientRect(edit, &client);
        RECT ink = InkBox(edit, 0, client.bottom);
        // Without ink the box is inside out, and the position checks below would mean nothing.
        ASSERT_GE(ink.right, ink.left) << c.id;
        // The text area is the client area less the one-pixel margin.
        if (c.alignment == ES_LEFT) {
            EXPECT_LE(ink.left, 3) << "left-aligned ink starts at the left";
        } else if (c.alignment == ES_RIGHT) {
            EXPECT_GE(ink.right, client.right - 4) << "right-aligned ink ends at the right edge";
            // The text is much shorter than the field, so ink that is truly right-aligned lies
            // wholly in the right half.
            EXPECT_GT(ink.left, client.right / 2);
        } else {
            // The added 1 allows for the right side being the last ink pixel and not the one after
            // it.
            EXPECT_NEAR((ink.left + ink.right + 1) / 2, client.right / 2, 2) << "centred ink";
        }
        // The first character's position is where its ink begins.
        LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        // The 2 pixels allow for the space a glyph may leave before its first ink.
        EXPECT_NEAR(GET_X_LPARAM(first), ink.left, 2) << c.id;
        // Neither WS_BORDER nor WS_EX_CLIENTEDGE: the edges are the window colour.
        for (int x = 0; x < client.right; ++x) {
            EXPECT_EQ(Pixel(edit, x, 0), GetSysColor(COLOR_WINDOW)) << c.id << " top " << x;
            EXPECT_EQ(Pixel(edit, x, client.bottom - 1), GetSysColor(COLOR_WINDOW)) << c.id << " bottom " << x;
        }
        for (int y = 0; y < client.bottom; ++y) {
            EXPECT_EQ(Pixel(edit, 0, y), GetSysColor(COLOR_WINDOW)) << c.id << " left " << y;
            EXPECT_EQ(Pixel(edit, client.right - 1, y), GetSysColor(COLOR_WINDOW)) << c.id << " right " << y;
        }
        // Clicks map to the text where it is drawn: left of the ink is the start, right of it the end.
        for (auto [x, caret] : {std::pair<int, DWORD>{ink.left - 1, 0}, {ink.right + 2, 3}}) {
            POINT point{x, client.bottom / 2};
            ClientToScreen(edit, &point);
            vp::InputPointerMove(point.x, point.y);
            // Press and release are both queued before pumping and at the same point, so they make
            // a click and not a drag.
            vp::InputButtonDown(vp::MouseButton::Left);
            vp::InputButtonUp(vp::MouseButton::Left);
            vp::PumpMessages();
            // Caret also fails if the click left anything selected.
            EXPECT_EQ(Caret(edit), caret) << c.id << " click at " << x;
        }
    }
}

TEST_F(EditLinesTest, TabIntoAnEditSelectsItsWholeTextAndReportsTheFocus) {
    SetWindowTextA(Item(kLeftId), "abc");
    SetWindowTextA(Item(kRightId), "hello");
    Focus(kLeftId);
    // Cleared after the first focus change, so only the notifications caused by TAB are counted.
    g_commands.clear();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(kRightId));
    EXPECT_EQ(Selection(Item(kRightId)), std::make_pair(DWORD{0}, DWORD{5}));
    EXPECT_EQ(CommandsOf(kLeftId, EN_KILLFOCUS), 1);
    EXPECT_EQ(CommandsOf(kRightId, EN_SETFOCUS), 1);
    // Shift+Tab back: the first edit's text is selected too; Right then ends it at the text's end.
    Key(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), Item(kLeftId));
    EXPECT_EQ(Selection(Item(kLeftId)), std::make_pair(DWORD{0}, DWORD{3}));
    // With a selection, Right does not move on by a character but drops the selection at its end,
    // here 3.
    Key(VK_RIGHT);
    EXPECT_EQ(Caret(Item(kLeftId)), 3u);
    // From a multi-line edit TAB still moves on, and RETURN in the one with ES_WANTRETURN stays in it.
    Focus(kWantReturnId);
    Key(VK_TAB);
    // The edit asks for all keys, yet TAB still goes to the next item in the template.
    EXPECT_EQ(GetFocus(), Item(kMultiId));
    // Still empty, so the TAB was not typed into the text either.
    EXPECT_EQ(Text(Item(kWantReturnId)), "");
}

}  // namespace
