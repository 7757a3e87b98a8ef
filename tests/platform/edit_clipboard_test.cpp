// The edit control as people use it, through the platform's input: the
// clipboard keys (Ctrl+C/X/V, Ctrl+Insert, Shift+Insert, Shift+Delete),
// Ctrl+A, Shift with the arrows, Home and End, read-only and digits-only
// edits, the limit on what is pasted, and the double-click on a word. Code
// page 932 characters are always taken whole.
#include <gtest/gtest.h>
#include <vplatform/input.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "recording_window.h"

namespace {

// 新 (90 56), ぁ (82 9F, a trail byte that looks like a lead byte),
// ソ (83 5C, a trail byte that is a backslash).
#define SHIN "\x90\x56"
// Macros, so that they join with neighbouring literals. Keeping the bytes in a literal of their
// own also ends the hex escape: written in one piece, \x56 followed by "cd" would be read as one
// longer escape.
#define SMALL_A "\x82\x9F"
#define SO "\x83\x5C"

// One key press with the modifiers held during it. Shift is the third member, so a stroke with
// Shift alone spells out false for control.
struct Stroke {
    UINT key;
    bool control = false;
    bool shift = false;
};
constexpr bool kCtrl = true;
constexpr bool kShift = true;

// One row of the table: the state before, the keys pressed, and the state expected after. All
// positions and the limit count bytes, so a double-byte character takes two.
struct KeyCase {
    const char* name;
    DWORD style;                           // besides WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL
    std::string text;                      // before
    // The anchor may lie after the caret, which makes a backwards selection.
    int anchor, caret;                     // EM_SETSEL before
    std::optional<std::string> clipboard;  // CF_TEXT before; none: an empty clipboard
    size_t limit;                          // EM_LIMITTEXT; 0: the default
    std::vector<Stroke> keys;
    std::string expectText;
    // In ascending order, whichever end the caret is at.
    DWORD expectStart, expectEnd;
    std::optional<std::string> expectClipboard;
};

// Makes the clipboard hold exactly this text, or nothing at all. It returns void because the
// ASSERT macros need that.
void Put(const std::optional<std::string>& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    if (!text) return;
    // Someone else's window copies: the clipboard needs an owner for data.
    HWND other = vptest::MakeWindow("Recorder", WS_POPUP, 300, 300, 10, 10);
    ASSERT_TRUE(OpenClipboard(other));
    EmptyClipboard();
    // The clipboard takes movable memory, and CF_TEXT ends with a zero byte, hence the one extra.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
    std::memcpy(GlobalLock(memory), text->c_str(), text->size() + 1);
    GlobalUnlock(memory);
    // Once this succeeds the memory belongs to the clipboard, so it is not freed here.
    ASSERT_EQ(SetClipboardData(CF_TEXT, memory), memory);
    CloseClipboard();
}

// The clipboard's text, or nullopt when it has none or cannot be opened, which lets a case tell an
// empty clipboard from an empty string.
std::optional<std::string> Held() {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return std::nullopt;
    HANDLE memory = GetClipboardData(CF_TEXT);
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    // The block may be larger than the text, so reading stops at the first zero byte, and at the
    // block's size if there is none. The copy is made before unlocking, as the memory stays the
    // clipboard's.
    std::string text(bytes, strnlen(bytes, GlobalSize(memory)));
    GlobalUnlock(memory);
    CloseClipboard();
    return text;
}

// The key state is read when a message is handled: every step is pumped.
void Press(const Stroke& stroke) {
    if (stroke.control) vp::InputKeyDown(VK_CONTROL);
    if (stroke.shift) vp::InputKeyDown(VK_SHIFT);
    vp::InputKeyDown(stroke.key);
    vp::PumpMessages();
    // The modifiers are let go after the key. Released before the pump above, Ctrl+C would reach
    // the edit as a plain C.
    vp::InputKeyUp(stroke.key);
    if (stroke.shift) vp::InputKeyUp(VK_SHIFT);
    if (stroke.control) vp::InputKeyUp(VK_CONTROL);
    vp::PumpMessages();
}

// Shared by the table-driven and the plain tests: a visible parent window, and helpers that make
// an edit in it and read its text and selection.
class EditOnTheDesk : public ::testing::Test {
protected:
    void SetUp() override {
        vptest::RegisterRecordingClasses();
        m_parent = vptest::MakeWindow("Recorder", WS_POPUP | WS_VISIBLE, 10, 10, 300, 120);
    }
    // Destroying the parent takes its child edits with it.
    void TearDown() override { DestroyWindow(m_parent); }
    HWND MakeEdit(DWORD style, const std::string& text, int height = 20) {
        HWND edit = CreateWindowExA(0, "EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 4, 4,
                                    280, height, m_parent, nullptr, nullptr, nullptr);
        // Key input goes to the window with the focus; the pump clears the messages of creation
        // and focus before a test sends its own.
        SetFocus(edit);
        vp::PumpMessages();
        return edit;
    }
    static std::string Text(HWND edit) {
        char text[256];
        GetWindowTextA(edit, text, sizeof text);
        return text;
    }
    // Reads the ends through the two pointers, as the message's own return value has just 16 bits
    // for each.
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    HWND m_parent = nullptr;
};

// Runs once for each row of kKeyCases, on a fresh parent and edit.
class EditKeysTest : public EditOnTheDesk, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeysTest, KeysActOnTextSelectionAndClipboard) {
    const KeyCase& c = GetParam();
    // Filled before the edit exists, because Put makes a window of its own and the edit should be
    // the last to take the focus.
    Put(c.clipboard);
    HWND edit = MakeEdit(c.style, c.text, (c.style & ES_MULTILINE) ? 60 : 20);
    // Set after the text is in place, so the limit bears on what the keys add. A 0 in the table
    // leaves the edit's default alone.
    if (c.limit) SendMessageA(edit, EM_LIMITTEXT, c.limit, 0);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
    for (const Stroke& stroke : c.keys) Press(stroke);
    EXPECT_EQ(Text(edit), c.expectText);
    EXPECT_EQ(Selection(edit), std::make_pair(c.expectStart, c.expectEnd));
    // Checked for every row, so keys that should not touch the clipboard are shown to leave it as
    // it was.
    EXPECT_EQ(Held(), c.expectClipboard);
}

// Limits and selections work on whole characters. With "ab" and a limit of 4, pasting c新d has room
// for 2 bytes: c takes one, 新 needs two, and pasting stops there, though d would have fitted. In a
// full "abcd" the selected "ab" goes first, which makes room for 新. A selection of 0 to 2 in a新b
// ends inside 新 and is taken back to 1, so just "a" is cut. Shift+Right twice from 1 over two
// double-byte characters reaches 5, and Shift+Left returns to 3.
const KeyCase kKeyCases[] = {
    {"CtrlASelectsAll", 0, "ab" SHIN, 1, 1, {}, 0, {{'A', kCtrl}}, "ab" SHIN, 0, 4, std::nullopt},
    {"CtrlCCopiesTheSelection", 0, "ab" SHIN "cd", 2, 4, "old", 0, {{'C', kCtrl}}, "ab" SHIN "cd", 2, 4, SHIN},
    {"CtrlCWithoutSelectionKeepsTheClipboard", 0, "abc", 1, 1, "old", 0, {{'C', kCtrl}}, "abc", 1, 1, "old"},
    {"CtrlXCutsTheSelection", 0, "ab" SHIN "cd", 4, 2, "old", 0, {{'X', kCtrl}}, "abcd", 2, 2, SHIN},
    {"CtrlVReplacesTheSelection", 0, "abcd", 1, 3, "x" SO, 0, {{'V', kCtrl}}, "ax" SO "d", 4, 4, "x" SO},
    {"CtrlVTwicePastesTwice", 0, "", 0, 0, SMALL_A, 0, {{'V', kCtrl}, {'V', kCtrl}}, SMALL_A SMALL_A, 4, 4,
     SMALL_A},
    {"CtrlInsertCopiesAndShiftInsertPastes", 0, "abc", 0, 2, "old", 0,
     {{VK_INSERT, kCtrl}, {VK_END}, {VK_INSERT, false, kShift}}, "abcab", 5, 5, "ab"},
    {"ShiftDeleteCuts", 0, "abc", 1, 3, "old", 0, {{VK_DELETE, false, kShift}}, "a", 1, 1, "bc"},
    {"PasteWithAnEmptyClipboardChangesNothing", 0, "abc", 0, 3, std::nullopt, 0, {{'V', kCtrl}}, "abc", 0, 3,
     std::nullopt},
    {"ShiftHomeSelectsToTheStartWithTheCaretThere", 0, "ab" SHIN, 4, 4, {}, 0,
     {{VK_HOME, false, kShift}, {VK_RIGHT, false, kShift}}, "ab" SHIN, 1, 4, std::nullopt},
    {"ShiftEndSelectsToTheEnd", 0, "a" SHIN "b", 1, 1, {}, 0, {{VK_END, false, kShift}}, "a" SHIN "b", 1, 4,
     std::nullopt},
    {"HomeAndEndDropTheSelection", 0, "abcd", 1, 3, {}, 0, {{VK_HOME}}, "abcd", 0, 0, std::nullopt},
    {"EndDropsTheSelection", 0, "abcd", 1, 3, {}, 0, {{VK_END}}, "abcd", 4, 4, std::nullopt},
    {"ShiftArrowsTakeDoubleByteCharactersWhole", 0, "a" SMALL_A SO "b", 1, 1, {}, 0,
     {{VK_RIGHT, false, kShift}, {VK_RIGHT, false, kShift}, {VK_LEFT, false, kShift}, {'C', kCtrl}},
     "a" SMALL_A SO "b", 1, 3, SMALL_A},
    {"ASelectionEndingInsideACharacterStopsBeforeIt", 0, "a" SHIN "b", 0, 2, {}, 0, {{'X', kCtrl}}, SHIN "b", 0, 0,
     "a"},
    {"ReadOnlyCopies", ES_READONLY, "abc", 1, 2, "old", 0, {{'C', kCtrl}}, "abc", 1, 2, "b"},
    {"ReadOnlyDoesNotCut", ES_READONLY, "abc", 1, 2, "old", 0, {{'X', kCtrl}, {VK_DELETE, false, kShift}}, "abc", 1,
     2, "old"},
    {"ReadOnlyDoesNotPaste", ES_READONLY, "abc", 1, 2, "x", 0, {{'V', kCtrl}, {VK_INSERT, false, kShift}}, "abc", 1,
     2, "x"},
    {"ReadOnlySelectsAll", ES_READONLY, "abc", 1, 1, {}, 0, {{'A', kCtrl}}, "abc", 0, 3, std::nullopt},
    {"DigitsOnlyTypesDigits", ES_NUMBER, "", 0, 0, {}, 0, {{'1'}, {'A'}, {'B', false, kShift}, {VK_SPACE}, {'2'}},
     "12", 2, 2, std::nullopt},
    // As on Windows, the style filters typing, not what is pasted.
    {"DigitsOnlyPastesAsItIs", ES_NUMBER, "1", 1, 1, "x2", 0, {{'V', kCtrl}}, "1x2", 3, 3, "x2"},
    {"PasteStopsAtTheLimitOnAWholeCharacter", 0, "ab", 2, 2, "c" SHIN "d", 4, {{'V', kCtrl}}, "abc", 3, 3,
     "c" SHIN "d"},
    {"PasteIntoAFullEditReplacesTheSelection", 0, "abcd", 0, 2, SHIN "xyz", 4, {{'V', kCtrl}}, SHIN "cd", 2, 2,
     SHIN "xyz"},
    {"ATrailingLeadByteIsNotPasted", 0, "", 0, 0, "x\x90", 0, {{'V', kCtrl}}, "x", 1, 1, "x\x90"},
    {"ASingleLineTakesTheFirstLine", 0, "", 0, 0, "one\r\ntwo", 0, {{'V', kCtrl}}, "one", 3, 3, "one\r\ntwo"},
    {"AMultiLineTakesEveryLine", ES_MULTILINE, "", 0, 0, "one\r\ntwo", 0, {{'V', kCtrl}}, "one\r\ntwo", 8, 8,
     "one\r\ntwo"},
    {"AMultiLineSelectsAllLines", ES_MULTILINE, "a\r\nb", 0, 0, {}, 0, {{'A', kCtrl}, {'C', kCtrl}}, "a\r\nb", 0, 4,
     "a\r\nb"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Keys, EditKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

using EditMessagesTest = EditOnTheDesk;

TEST_F(EditMessagesTest, CopyCutPasteAndClearMessagesKeepGetSelConsistent) {
    // Starts empty, so the text found after WM_COPY can only have come from it.
    Put(std::nullopt);
    HWND edit = MakeEdit(0, "ab" SHIN "cd");
    SendMessageA(edit, EM_SETSEL, 4, 1);  // backwards: the caret at the start
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{4}));
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(Held(), std::optional<std::string>("b" SHIN));
    // Takes bytes 1 to 4, b and 新, and leaves the caret where they began.
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(edit), "acd");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{1}));
    SendMessageA(edit, WM_PASTE, 0, 0);
    // The first paste leaves the caret behind its 3 bytes, so the second goes after it: 1 + 3 + 3
    // = 7.
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "ab" SHIN "b" SHIN "cd");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{7}, DWORD{7}));
    SendMessageA(edit, EM_SETSEL, 0, 3);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(edit), SHIN "b" SHIN "cd");  // a selection ending inside 新 stops before it
    // WM_CLEAR deletes without copying, so the clipboard still has what WM_CUT put there.
    EXPECT_EQ(Held(), std::optional<std::string>("b" SHIN));
}

// Offsets are bytes into kWords, and end is one past the last selected byte.
struct WordCase {
    const char* name;
    size_t clicked;  // a byte of the character double-clicked
    DWORD start, end;
};

// name_1, a space, 新宿 (kanji), えき (hiragana), ビソー (katakana with the long
// vowel mark), full-width ＡＢ, a full stop.
const char kWords[] = "name_1 " SHIN "\x8F\x68" "\x82\xA6\x82\xAB" "\x83\x72" SO "\x81\x5B" "\x82\x60\x82\x61" ".";

// Clicks inside a run must find both of its ends: byte 17 is the middle one of three katakana
// characters, and the selection reaches back to 15 and on to 21. The trail byte of ソ is a
// backslash and must not break the run. Kanji, hiragana, katakana and full-width letters stand
// side by side without spaces, so the kind of character alone parts them.
const WordCase kWordCases[] = {
    {"AsciiWord", 2, 0, 6},
    {"Space", 6, 6, 7},
    {"Kanji", 9, 7, 11},
    {"Hiragana", 11, 11, 15},
    {"KatakanaWithTheLongVowelMark", 17, 15, 21},
    {"FullWidthLetters", 21, 21, 25},
    {"Punctuation", 25, 25, 26},
};

class EditWordTest : public EditOnTheDesk, public ::testing::WithParamInterface<WordCase> {};

TEST_P(EditWordTest, ADoubleClickSelectsTheRunOfOneKindOfCharacter) {
    const WordCase& c = GetParam();
    HWND edit = MakeEdit(0, kWords);
    LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, c.clicked, 0);
    // -1 would mean the edit has no such character, and the point made from it would be
    // meaningless.
    ASSERT_NE(at, -1);
    // Moves a little right and down from the character's corner, so that the click lands on it and
    // not on the boundary with the one before.
    POINT point{GET_X_LPARAM(at) + 1, GET_Y_LPARAM(at) + 2};
    // The pointer is moved in screen coordinates, the edit answers in its own.
    ClientToScreen(edit, &point);
    vp::InputPointerMove(point.x, point.y);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    // Stands for the second press of the pair, so a full click comes before it and a release after
    // it.
    vp::InputDoubleClick(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_EQ(Selection(edit), std::make_pair(c.start, c.end));
    EXPECT_EQ(Text(edit), kWords);
}

// Names the tests from the table, under the same rule as for the key cases.
INSTANTIATE_TEST_SUITE_P(Words, EditWordTest, ::testing::ValuesIn(kWordCases),
                         [](const ::testing::TestParamInfo<WordCase>& param) { return std::string(param.param.name); });

}  // namespace
