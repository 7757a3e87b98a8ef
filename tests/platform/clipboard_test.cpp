// Global memory blocks and the clipboard's contract: who may open it, who
// owns it, what EmptyClipboard sends and frees, what a window's end does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "recording_window.h"

namespace {

using vptest::Logged;
using vptest::MakeWindow;
using vptest::MessageLog;

// Returns a block the caller owns until SetClipboardData takes it. The size counts the ending
// zero, so "new" makes a block of 4 bytes.
HGLOBAL TextBlock(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    // The block is handed to the clipboard unlocked, as SetClipboardData requires.
    GlobalUnlock(memory);
    return memory;
}

// Turns a block into a string that a test can compare. A handle that cannot be locked gives "(no
// block)", so a failed comparison says what went wrong.
std::string BlockText(HANDLE memory) {
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (!bytes) return "(no block)";
    // The block's size bounds the search for the ending zero, so a block without one is not read
    // past its end.
    std::string text(bytes, strnlen(bytes, GlobalSize(memory)));
    GlobalUnlock(memory);
    return text;
}

TEST(GlobalMemoryTest, AMoveableBlockCountsItsLocksAndIsGoneOnceFreed) {
    // GHND is moveable and zero-filled; the loop below relies on the zeros.
    HGLOBAL memory = GlobalAlloc(GHND, 16);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), 16u);
    auto* first = static_cast<unsigned char*>(GlobalLock(memory));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(static_cast<void*>(first), memory);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], 0) << i;
    // A second lock gives the same address and raises the count to two, which the three unlocks
    // below run down.
    EXPECT_EQ(GlobalLock(memory), first);
    EXPECT_TRUE(GlobalUnlock(memory));  // still locked once
    // The count goes from one to zero here. The result is FALSE both for this last unlock and for
    // one too many, so only the last error tells them apart.
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

    EXPECT_EQ(GlobalFree(memory), nullptr);
    // The stale handle must be answered with failures. Later tests depend on this: a size of 0 is
    // how they see that the clipboard freed a block.
    EXPECT_EQ(GlobalLock(memory), nullptr);
    EXPECT_EQ(GlobalSize(memory), 0u);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(memory), memory);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemoryTest, AFixedBlockIsItsOwnAddressAndTooMuchIsRefused) {
    HGLOBAL memory = GlobalAlloc(GPTR, 8);
    ASSERT_NE(memory, nullptr);
    // GPTR is fixed memory, so the handle is already the pointer and locking returns it unchanged.
    EXPECT_EQ(GlobalLock(memory), memory);
    EXPECT_EQ(GlobalSize(memory), 8u);
    EXPECT_EQ(GlobalFree(memory), nullptr);

    // The largest size a size_t can hold, which no allocation can meet.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // A moveable block of no bytes exists but has nothing to lock.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), nullptr);
}

// Gives each test two windows to play owner and reader. The clipboard outlives a test and may
// still hold an earlier test's data, so tests empty it before they count on its contents.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        vptest::RegisterRecordingClasses();
        m_first = MakeWindow("Recorder", WS_POPUP, 0, 0, 50, 50);
        m_second = MakeWindow("Recorder", WS_POPUP, 60, 0, 50, 50);
        // Cleared last, so that messages sent while the windows were made are not counted.
        MessageLog().clear();
    }
    void TearDown() override {
        // No open window is reported both when the clipboard is closed and when it was opened for
        // no window. Opening it for no window covers those cases, and the close then leaves it
        // shut for the next test.
        if (GetOpenClipboardWindow() || OpenClipboard(nullptr)) CloseClipboard();
        // Some tests destroy these windows themselves.
        if (IsWindow(m_first)) DestroyWindow(m_first);
        if (IsWindow(m_second)) DestroyWindow(m_second);
    }
    // What a program does to copy: open, empty, put, close.
    static HGLOBAL Copy(HWND owner, const std::string& text) {
        EXPECT_TRUE(OpenClipboard(owner));
        // Emptying makes the opener the owner, and only an owner may put data, so this comes
        // between opening and putting.
        EXPECT_TRUE(EmptyClipboard());
        HGLOBAL memory = TextBlock(text);
        EXPECT_EQ(SetClipboardData(CF_TEXT, memory), memory);
        EXPECT_TRUE(CloseClipboard());
        // The clipboard owns the block now. The handle is returned only so that a test can ask
        // whether the block still exists.
        return memory;
    }
    static std::string Pasted(HWND reader) {
        if (!OpenClipboard(reader)) return "(not opened)";
        HANDLE memory = GetClipboardData(CF_TEXT);
        // The text is copied out before closing, because the block stays the clipboard's and the
        // next emptying frees it.
        std::string text = memory ? BlockText(memory) : "(none)";
        CloseClipboard();
        return text;
    }

    HWND m_first = nullptr;
    HWND m_second = nullptr;
};

TEST_F(ClipboardTest, TextPutByOneWindowIsReadByAnother) {
    DWORD before = GetClipboardSequenceNumber();
    // The bytes above 0x7F must come back exactly as they were put.
    Copy(m_first, "\x90\x56\x8F\x68 name");
    EXPECT_NE(GetClipboardSequenceNumber(), before);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only the format that was put is listed; no Unicode text is offered on the strength of
    // CF_TEXT.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardOwner(), m_first);
    EXPECT_EQ(Pasted(m_second), "\x90\x56\x8F\x68 name");
    // Reading changes nothing.
    EXPECT_EQ(GetClipboardOwner(), m_first);
    EXPECT_EQ(Pasted(m_first), "\x90\x56\x8F\x68 name");
}

TEST_F(ClipboardTest, OnlyTheOwnerWithTheClipboardOpenPutsData) {
    // One block serves all the refused puts below, since a refused put leaves it with the caller.
    HGLOBAL memory = TextBlock("x");
    // Not open.
    EXPECT_EQ(SetClipboardData(CF_TEXT, memory), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    // Open, but not emptied by this window: it is not the owner.
    ASSERT_TRUE(OpenClipboard(m_first));
    EXPECT_EQ(SetClipboardData(CF_TEXT, memory), nullptr);
    CloseClipboard();
    // Opened for no window: emptying leaves no owner, so nothing can be put.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, memory), nullptr);
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GlobalFree(memory), nullptr);  // still the caller's
}

TEST_F(ClipboardTest, OneWindowAtATimeHasItOpen) {
    ASSERT_TRUE(OpenClipboard(m_first));
    EXPECT_EQ(GetOpenClipboardWindow(), m_first);
    EXPECT_TRUE(OpenClipboard(m_first));
    EXPECT_FALSE(OpenClipboard(m_second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // One close is enough after the same window opened twice: opens are not counted.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(m_second));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, EmptyingTellsTheOldOwnerAndFreesItsData) {
    HGLOBAL old = Copy(m_first, "old");
    MessageLog().clear();
    HGLOBAL fresh = Copy(m_second, "new");
    auto destroyed = Logged({WM_DESTROYCLIPBOARD});
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].hwnd, m_first);
    // The new block was allocated after this one was freed, so the check also needs the old handle
    // value not to be given out again at once.
    EXPECT_EQ(GlobalSize(old), 0u);
    EXPECT_EQ(GlobalSize(fresh), 4u);
    EXPECT_EQ(GetClipboardOwner(), m_second);
    EXPECT_EQ(Pasted(m_first), "new");

    // The owner emptying it again hears of it too.
    MessageLog().clear();
    ASSERT_TRUE(OpenClipboard(m_second));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(Logged({WM_DESTROYCLIPBOARD}).size(), 1u);
    EXPECT_EQ(GlobalSize(fresh), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(ClipboardTest, FormatsKeepTheirOrderAndAFormatPutAgainReplacesItsData) {
    ASSERT_TRUE(OpenClipboard(m_first));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = TextBlock("one");
    SetClipboardData(CF_TEXT, first);
    SetClipboardData(CF_OEMTEXT, TextBlock("oem"));
    // Allocated while the first block still exists, so the two handles differ and a size of 0
    // below can only mean that the first was freed.
    HGLOBAL second = TextBlock("two");
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(CountClipboardFormats(), 2);
    // Zero starts the walk, each format leads to the next, and zero ends it. CF_TEXT keeps its
    // first place although its data was replaced after CF_OEMTEXT was put.
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), static_cast<UINT>(CF_OEMTEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), 0u);
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "two");
    CloseClipboard();
}

TEST_F(ClipboardTest, AnOwnersEndLeavesTheDataAndAnOpenersEndClosesTheClipboard) {
    Copy(m_first, "kept");
    DestroyWindow(m_first);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(Pasted(m_second), "kept");

    ASSERT_TRUE(OpenClipboard(m_second));
    // The opener goes without calling CloseClipboard; were the clipboard left open, the third
    // window could not open it.
    DestroyWindow(m_second);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    HWND third = MakeWindow("Recorder", WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(OpenClipboard(third));
    CloseClipboard();
    DestroyWindow(third);
    // A window that is gone cannot open it.
    EXPECT_FALSE(OpenClipboard(m_second));
}

}  // namespace
