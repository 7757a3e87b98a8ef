// The single-line edit control in a dialog, driven through the platform's
// input: typed text in code page 932, caret movement over whole characters,
// selection by keys and by dragging, the edit messages, EN_CHANGE, and what
// it paints.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>
#include <vplatform/screen.h>

#include <string>

namespace {

constexpr int kEditId = 21;
constexpr int kNarrowId = 22;

// Code page 932 bytes: 新 (90 56), ぁ (82 9F, its trail byte looks like a
// lead byte), ソ (83 5C, its trail byte is a backslash).
constexpr char kShin[] = "\x90\x56";
constexpr char kSmallA[] = "\x82\x9F";
constexpr char kSo[] = "\x83\x5C";

const vp::DialogItemTemplate kItems[] = {
    {"EDIT", "", kEditId, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 8, 120, 12},
    {"EDIT", "", kNarrowId, WS_TABSTOP | WS_BORDER, 0, 8, 30, 24, 12},
};
const vp::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 160, 60, "Edit", nullptr, 0, kItems, 2};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 300, &kDialog}};

int g_changes = 0;

INT_PTR CALLBACK CountingProc(HWND, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_COMMAND && HIWORD(wparam) == EN_CHANGE && LOWORD(wparam) == kEditId) {
        ++g_changes;
    }
    return FALSE;
}

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = vp::RegisterModuleResources("edittest.dll", kResources, 1);
        ASSERT_NE(m_module, nullptr);
        m_dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(300), nullptr, CountingProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        m_edit = GetDlgItem(m_dialog, kEditId);
        ASSERT_NE(m_edit, nullptr);
        SetFocus(m_edit);
        vp::PumpMessages();
        g_changes = 0;
    }
    void TearDown() override {
        DestroyWindow(m_dialog);
        vp::UnregisterModuleResources(m_module);
    }

    // Types code page 932 text a character at a time, as the input layer
    // takes it: a double-byte character in one call, one WM_CHAR.
    static void Type(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            auto byte = static_cast<unsigned char>(text[i]);
            if (IsDBCSLeadByte(byte) && i + 1 < text.size()) {
                vp::InputChar(byte << 8 | static_cast<unsigned char>(text[++i]));
            } else {
                vp::InputChar(byte);
            }
            vp::PumpMessages();
        }
    }
    // The key state is read when a message is handled: every step is pumped.
    static void Key(UINT key, bool shift = false) {
        if (shift) vp::InputKeyDown(VK_SHIFT);
        vp::InputKeyDown(key);
        vp::PumpMessages();
        vp::InputKeyUp(key);
        if (shift) vp::InputKeyUp(VK_SHIFT);
        vp::PumpMessages();
    }
    std::string Text() const {
        char text[256];
        GetWindowTextA(m_edit, text, sizeof text);
        return text;
    }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0, end = 0;
        SendMessageA(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // A pixel of the edit's client area as the screen shows it.
    COLORREF Pixel(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(m_edit, &point);
        return vp::GetScreenPixel(point.x, point.y);
    }
    // The client x of the boundary after `prefix`, as the edit lays out its text.
    int TextX(const std::string& prefix) const {
        HDC dc = GetDC(m_edit);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SIZE size{};
        GetTextExtentPoint32A(dc, prefix.data(), static_cast<int>(prefix.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(m_edit, dc);
        // The sunken frame (2) and the margin (1).
        return 3 + (prefix.empty() ? 0 : size.cx);
    }

    // How many pixels of a client column are in the text colour: the caret
    // fills the text's whole height, glyphs do not.
    int InkInColumn(int x) const {
        RECT client{};
        GetClientRect(m_edit, &client);
        int ink = 0;
        for (int y = 0; y < client.bottom; ++y) ink += Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        return ink;
    }
    int FontHeight() const {
        HDC dc = GetDC(m_edit);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(m_edit, dc);
        return metrics.tmHeight;
    }

    HINSTANCE m_module = nullptr;
    HWND m_dialog = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(EditTest, KeysAndDoubleByteCharactersTypeIntoTheText) {
    Key('A');
    Key('B', true);
    Type(std::string(kShin) + kSmallA + kSo);
    // The same character as the two WM_CHAR bytes an ANSI window gets.
    vp::InputChar(0x90);
    vp::InputChar(0x56);
    vp::PumpMessages();
    EXPECT_EQ(Text(), std::string("aB") + kShin + kSmallA + kSo + kShin);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{10}, DWORD{10}));
    EXPECT_EQ(GetWindowTextLengthA(m_edit), 10);
}

TEST_F(EditTest, ArrowsAndBackspaceDeleteTakeWholeDoubleByteCharacters) {
    Type(std::string("a") + kShin + kSmallA + kSo + "z");
    struct Step {
        UINT key;
        DWORD caret;
    } steps[] = {{VK_LEFT, 7}, {VK_LEFT, 5}, {VK_LEFT, 3}, {VK_LEFT, 1}, {VK_LEFT, 0}, {VK_LEFT, 0},
                 {VK_RIGHT, 1}, {VK_RIGHT, 3}, {VK_END, 8}, {VK_HOME, 0}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Selection(), std::make_pair(step.caret, step.caret)) << "key " << step.key;
    }
    // After ぁ: Backspace removes its two bytes, Delete the two of ソ.
    SendMessageA(m_edit, EM_SETSEL, 5, 5);
    Key(VK_BACK);
    EXPECT_EQ(Text(), std::string("a") + kShin + kSo + "z");
    Key(VK_DELETE);
    EXPECT_EQ(Text(), std::string("a") + kShin + "z");
    EXPECT_EQ(Selection(), std::make_pair(DWORD{3}, DWORD{3}));
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    Type(std::string("ab") + kShin + "cd");
    Key(VK_HOME);
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{4}));
    Type(kSo);
    EXPECT_EQ(Text(), std::string(kSo) + "cd");
    // Shift+End from the caret, then EM_REPLACESEL.
    Key(VK_END, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{4}));
    SendMessageA(m_edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("xyz"));
    EXPECT_EQ(Text(), std::string(kSo) + "xyz");
    // A plain arrow collapses a selection to its edge.
    SendMessageA(m_edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{5}));
    Key(VK_LEFT);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
    // A position inside a double-byte character is taken back to its start.
    SendMessageA(m_edit, EM_SETSEL, 1, 4);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{4}));
}

TEST_F(EditTest, EveryChangeOfTheTextAndOnlyThatSendsEnChange) {
    Type("abc");
    EXPECT_EQ(g_changes, 3);
    Key(VK_LEFT);
    Key(VK_HOME, true);
    EXPECT_EQ(g_changes, 3) << "moving the caret changes nothing";
    Key(VK_BACK);  // the selection "ab" goes
    EXPECT_EQ(Text(), "c");
    EXPECT_EQ(g_changes, 4);
    Key(VK_BACK);  // at the start: nothing to delete
    EXPECT_EQ(g_changes, 4);
    SetWindowTextA(m_edit, "new");
    EXPECT_EQ(g_changes, 5);
    vp::InputChar(0x90);  // a lead byte alone is not a character yet
    vp::PumpMessages();
    EXPECT_EQ(g_changes, 5);
    vp::InputChar(0x56);
    vp::PumpMessages();
    EXPECT_EQ(g_changes, 6);
}

TEST_F(EditTest, LimitTextCutsWhatIsTypedAtAWholeCharacter) {
    SendMessageA(m_edit, EM_LIMITTEXT, 4, 0);
    EXPECT_EQ(SendMessageA(m_edit, EM_GETLIMITTEXT, 0, 0), 4);
    Type(std::string("abc") + kShin + "d");
    EXPECT_EQ(Text(), "abcd") << "the double-byte character would pass the limit, the d does not";
    SendMessageA(m_edit, EM_SETSEL, 0, -1);
    SendMessageA(m_edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>((std::string("a") + kShin + "bc").c_str()));
    EXPECT_EQ(Text(), std::string("a") + kShin + "b");
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge) {
    HWND narrow = GetDlgItem(m_dialog, kNarrowId);
    SetFocus(narrow);
    vp::PumpMessages();
    for (int i = 0; i < 40; ++i) vp::InputChar('m');
    vp::PumpMessages();
    char text[64];
    int length = GetWindowTextA(narrow, text, sizeof text);
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 40);
    RECT client{};
    GetClientRect(narrow, &client);
    HDC dc = GetDC(narrow);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    SelectObject(dc, old);
    ReleaseDC(narrow, dc);
    EXPECT_LT(size.cx, client.right - 4) << "the kept text fits inside the frame and margins";
}

TEST_F(EditTest, DraggingTheMouseSelectsAndShiftClickExtends) {
    Type("abcdef");
    POINT from{TextX("a") + 1, 10};
    POINT to{TextX("abcd") + 1, 10};
    ClientToScreen(m_edit, &from);
    ClientToScreen(m_edit, &to);
    vp::InputPointerMove(from.x, from.y);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{1}));
    vp::InputPointerMove(to.x, to.y);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
    EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{4}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Beyond the text's end: shift-click takes the selection to the end.
    vp::InputPointerMove(to.x + 100, to.y);
    vp::InputKeyDown(VK_SHIFT);
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::InputKeyUp(VK_SHIFT);
    vp::PumpMessages();
    EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{6}));
}

TEST_F(EditTest, PaintsTheCaretWhereTheNextCharacterGoesAndTheSelectionHighlighted) {
    Type("ab");
    vp::PumpMessages();
    int caretX = TextX("ab");
    RECT client{};
    GetClientRect(m_edit, &client);
    int middle = client.bottom / 2;
    EXPECT_EQ(InkInColumn(caretX), FontHeight()) << "the caret after b";
    EXPECT_EQ(Pixel(caretX + 3, middle), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(client.right - 4, middle), GetSysColor(COLOR_WINDOW));

    Key(VK_HOME);
    vp::PumpMessages();
    EXPECT_EQ(InkInColumn(TextX("")), FontHeight()) << "the caret moved to the start";
    EXPECT_LT(InkInColumn(caretX), FontHeight()) << "and is gone from the end";

    Key(VK_RIGHT, true);
    vp::PumpMessages();
    // Somewhere across the selected "a" the highlight shows; none beyond it.
    int highlighted = 0;
    for (int x = TextX("") + 1; x < TextX("a"); ++x)
        for (int y = 0; y < client.bottom; ++y) highlighted += Pixel(x, y) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(highlighted, 0);
    for (int y = 0; y < client.bottom; ++y)
        EXPECT_NE(Pixel(TextX("a") + 2, y), GetSysColor(COLOR_HIGHLIGHT)) << y;

    // Without the focus neither caret nor selection shows.
    SetFocus(nullptr);
    vp::PumpMessages();
    int shown = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y) shown += Pixel(x, y) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(shown, 0);
}

TEST_F(EditTest, AutoScrollKeepsTheCaretInside) {
    std::string many(60, 'w');
    Type(many);
    RECT client{};
    GetClientRect(m_edit, &client);
    EXPECT_EQ(Text(), many);
    // The text area ends 3 pixels inside: the caret stands on its last column.
    EXPECT_EQ(InkInColumn(client.right - 4), FontHeight()) << "the text scrolled left to show the caret";
    Key(VK_HOME);
    vp::PumpMessages();
    EXPECT_EQ(InkInColumn(TextX("")), FontHeight()) << "and back to the start";
}

}  // namespace
