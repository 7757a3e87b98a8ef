// The MFC stand-in over the real platform: message maps, dialogs from the
// resource module, strings, arrays and the archive's byte forms.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each handler appends a line to m_seen, so a single comparison at the end of a test checks which
// handlers ran, with which arguments and in which order.
class CCommandWnd : public CWnd {
public:
    std::vector<std::string> m_seen;
    void OnFirst() { m_seen.push_back("first"); }
    void OnRange(UINT id) { m_seen.push_back("range " + std::to_string(id)); }
    LRESULT OnCustom(WPARAM wparam, LPARAM lparam) {
        m_seen.push_back("custom " + std::to_string(wparam) + " " + std::to_string(lparam));
        return 42;
    }
    void OnDestroy() { m_seen.push_back("destroy"); }
    DECLARE_MESSAGE_MAP()
};

// OnRange gets the command id itself: 205 lies within 200 to 210 and is recorded as "range 205".
// OnCustom gets both message parameters and returns a result to the sender.
BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
ON_COMMAND(100, OnFirst)
ON_COMMAND_RANGE(200, 210, OnRange)
ON_MESSAGE(WM_USER + 5, OnCustom)
ON_WM_DESTROY()
END_MESSAGE_MAP()

const vp::DialogTemplate kTemplate = {WS_POPUP, 0, 0, 0, 40, 20, "Test", nullptr, 0, nullptr, 0};
// The entry points at kTemplate, so the template has to live as long as the registration; both are
// constants at namespace scope.
const vp::ResourceEntry kEntries[] = {{vp::RES_DIALOG, 500, &kTemplate}};

// The two counters tell a handler that ran once from one that never ran or ran twice.
class CTestDialog : public CDialog {
public:
    int m_initialised = 0;
    int m_commands = 0;
    // By MFC's convention TRUE leaves the choice of the first focused control to the framework.
    BOOL OnInitDialog() override {
        ++m_initialised;
        return TRUE;
    }
    void OnCommand7() { ++m_commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_COMMAND(7, OnCommand7)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, CommandsAndMessagesReachTheirHandlers) {
    CCommandWnd wnd;
    // ASSERT rather than EXPECT, since everything below needs a live window handle.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "cmd", 0, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // Posted messages wait in the queue until PumpMessages runs them in the order posted; the
    // SendMessage calls further down run their handlers before they return.
    wnd.PostMessage(WM_COMMAND, 100, 0);
    wnd.PostMessage(WM_COMMAND, 205, 0);
    wnd.PostMessage(WM_COMMAND, 300, 0);  // no entry: nobody sees it
    vp::PumpMessages();
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 3, 4), 42);
    // A notification code other than 0 does not reach an ON_COMMAND entry.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1), 0);
    // Kept in a local because DestroyWindow clears m_hWnd, and the old handle is still needed to
    // ask whether the window is gone.
    HWND hwnd = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Only four entries: command 300 and the command with notification code 1 left no trace, and
    // "destroy" comes last because the map also receives the window's own WM_DESTROY.
    EXPECT_EQ(wnd.m_seen, (std::vector<std::string>{"first", "range 205", "custom 3 4", "destroy"}));
}

TEST(MessageMap, DestroyingTheObjectDestroysItsWindow) {
    // Declared outside the block so that the handle can be tested after the window object has gone
    // out of scope.
    HWND hwnd;
    {
        CCommandWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "gone", 0, RECT{0, 0, 10, 10}, nullptr, 0));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Dialog, ModelessDialogFromTheResourceModuleRunsItsMap) {
    HINSTANCE module = vp::RegisterModuleResources("test.hpl", kEntries, 1);
    // Has to come before Create, which looks the dialog id up in the module set here.
    AfxSetResourceHandle(module);
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(500, nullptr));
    // Create has already run OnInitDialog by the time it returns, without any message being
    // pumped.
    EXPECT_EQ(dialog.m_initialised, 1);
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "Test");
    dialog.SendMessage(WM_COMMAND, 7, 0);
    EXPECT_EQ(dialog.m_commands, 1);
    // 501 is not among kEntries, so Create fails and the object is left without a window.
    CTestDialog missing;
    EXPECT_FALSE(missing.Create(501, nullptr));
    EXPECT_EQ(missing.m_hWnd, nullptr);
    // The resource handle is shared by the whole process; it is reset before the module is
    // unregistered so that later lookups do not go to a module that is no longer there.
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}

TEST(CStringTest, FormatFindAndSlices) {
    CString text;
    text.Format("%s #%d", "層", 12);
    EXPECT_EQ(text, "層 #12");
    // Find counts bytes, not characters. The expected index is the byte size of the text before
    // '#', so the check holds whatever encoding the literals are compiled to.
    EXPECT_EQ(text.Find("#"), static_cast<int>(std::string("層 ").size()));
    EXPECT_EQ(text.Find("x"), -1);
    // An empty search text is found at the start, unlike a missing one, which gives -1.
    EXPECT_EQ(text.Find(""), 0);
    EXPECT_EQ(text.Right(2), "12");
    // A start past the end, like the negative count below, gives an empty string instead of an
    // error.
    EXPECT_EQ(text.Mid(100), "");
    EXPECT_EQ(text.Left(-1), "");
}

TEST(CStringTest, GetBufferRefusesANegativeLength) {
    CString text("abc");
    EXPECT_THROW(text.GetBuffer(-1), CInvalidArgException);
    EXPECT_THROW(text.GetBuffer(INT_MIN), CInvalidArgException);
    // A refused call must leave the text as it was.
    EXPECT_EQ(text, "abc");
    // Both sides are character pointers, so this compares addresses: a request for length 0
    // returns the string's own storage, not a copy.
    EXPECT_EQ(text.GetBuffer(0), text.GetString());
}

TEST(CArrayTest, InsertRemoveAndCopy) {
    CArray<int> items;
    // Sets only the growth step, 3, with no elements. The five additions outgrow one step, and the
    // last check shows that the step is still the same after them.
    items.SetSize(0, 3);
    for (int i = 0; i < 5; ++i) items.Add(i);
    // The items go from 0 1 2 3 4 to 9 0 1 2 3 4; RemoveAt(2) then drops the 1, which leaves the
    // five items 9 0 2 3 4.
    items.InsertAt(0, 9);
    items.RemoveAt(2);
    items.RemoveAt(10);  // out of range: ignored
    CArray<int> copy;
    copy = items;
    ASSERT_EQ(copy.GetSize(), 5);
    EXPECT_EQ(copy[0], 9);
    EXPECT_EQ(copy[1], 0);
    EXPECT_EQ(copy[2], 2);
    EXPECT_EQ(items.GetGrowBy(), 3);
}

TEST(ArchiveTest, StringsRoundTripInTheirThreePrefixForms) {
    CMemFile file;
    // The lengths sit on both sides of each change of prefix: up to 254 one byte is enough, 255 to
    // 0xFFFD take a marker byte and a 16-bit length, and from 0xFFFE on a 32-bit length follows.
    const int lengths[] = {0, 254, 255, 0xFFFD, 0xFFFE, 70000};
    {
        CArchive ar(&file, CArchive::store);
        for (int length : lengths) ar << CString(std::string(static_cast<size_t>(length), 'a'));
        ar << 0x12345678 << -2.5;
        // Close writes out what the archive still buffers; the loading archive below needs all of
        // it in the file.
        ar.Close();
    }
    // Storing left the file position at the end, and the second archive reads from wherever the
    // file stands.
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    for (int length : lengths) {
        CString text;
        ar >> text;
        EXPECT_EQ(text.GetLength(), length);
    }
    int value;
    double real;
    // The archive stores no type marks, so values must be read with the same types and in the same
    // order as they were written.
    ar >> value >> real;
    EXPECT_EQ(value, 0x12345678);
    EXPECT_DOUBLE_EQ(real, -2.5);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    // With no bytes left, one more read must throw instead of returning a made-up value.
    EXPECT_THROW(ar >> value, CArchiveException);
}

TEST(ArchiveTest, AStringLongerThanTheFileThrowsInsteadOfAllocating) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The long prefix form written by hand: a marker byte, a marker word and a length of
        // almost 4 GiB. These seven bytes are the whole file, so no text follows them.
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFF0);
        ar.Close();
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    CString text;
    EXPECT_THROW(ar >> text, CArchiveException);
}

// A length of 2 GiB or more cannot be a CString's, even when the file holds
// that many bytes: here a sparse file, a few blocks on disk.
TEST(ArchiveTest, AStringOf2GiBOrMoreThrowsEvenWhenTheFileHoldsIt) {
    // 0x80000000 is the first length that a 32-bit int cannot hold, and 0xFFFFFFFF would turn into
    // -1 if it were converted to one.
    const DWORD lengths[] = {0x80000000u, 0xFFFFFFFFu};
    for (DWORD length : lengths) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-long-string-XXXXXX").string();
        // mkstemp replaces the X's in place, so it needs writable characters, and pattern holds
        // the real path from here on.
        int descriptor = ::mkstemp(pattern.data());
        ASSERT_GE(descriptor, 0);
        // The length goes out low byte first: 0x80000000 becomes 00 00 00 80.
        const unsigned char prefix[] = {0xFF, 0xFF, 0xFF, static_cast<unsigned char>(length),
                                        static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length >> 16),
                                        static_cast<unsigned char>(length >> 24)};
        ASSERT_EQ(::write(descriptor, prefix, sizeof prefix), static_cast<ssize_t>(sizeof prefix));
        // Stretches the file to 16 bytes more than the prefix and the announced text need, so a
        // lack of data cannot be the reason for the exception.
        ASSERT_EQ(::ftruncate(descriptor, static_cast<off_t>(sizeof prefix + length + 16)), 0);
        ::close(descriptor);

        CFile file;
        ASSERT_TRUE(file.Open(pattern.c_str(), CFile::modeRead | CFile::typeBinary));
        CArchive ar(&file, CArchive::load);
        ASSERT_GE(ar.BytesLeft(), static_cast<ULONGLONG>(length));
        CString text("kept");
        EXPECT_THROW(ar >> text, CArchiveException) << length;
        EXPECT_EQ(text, "kept");
        // Closes the file without raising errors, before its path is removed.
        file.Abort();
        std::filesystem::remove(pattern);
    }
}

namespace {

// Takes WM_USER + 1 in its pre-translation; records what it saw.
class CFilteringWnd : public CWnd {
public:
    std::vector<std::pair<HWND, UINT>> m_pretranslated;
    int m_received = 0;
    // Records first and decides afterwards, so the messages it takes are listed too. A nonzero
    // result means that the message is not dispatched.
    BOOL PreTranslateMessage(MSG* msg) override {
        m_pretranslated.emplace_back(msg->hwnd, msg->message);
        return msg->message == WM_USER + 1;
    }
    LRESULT OnUser(WPARAM, LPARAM) {
        ++m_received;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// WM_USER + 1 has a handler as well, so when m_received does not rise, that is the filter's doing
// and not a missing entry.
BEGIN_MESSAGE_MAP(CFilteringWnd, CWnd)
ON_MESSAGE(WM_USER + 1, OnUser)
ON_MESSAGE(WM_USER + 2, OnUser)
END_MESSAGE_MAP()

// Takes WM_USER + 2 before any window sees it and leaves the rest to them.
class CFilteringApp : public CWinApp {
public:
    CFilteringApp() : CWinApp("Test") {}
    std::vector<UINT> m_seen;
    BOOL PreTranslateMessage(MSG* msg) override {
        m_seen.push_back(msg->message);
        // The base class call is what offers the message to the windows. For WM_USER + 2 the ||
        // stops before it, so no window is asked.
        return msg->message == WM_USER + 2 || CWinApp::PreTranslateMessage(msg);
    }
};

}  // namespace

// The host's loop knows nothing of the module's windows; the application
// object's hook hands their messages to PreTranslateMessage, the window's
// own first and then the windows around it.
TEST(PreTranslate, MessagesForAWindowAndItsChildrenPassThroughItFirst) {
    CFilteringWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, "outer", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    // Created through the plain API, without a CWnd object, so its messages can reach a
    // PreTranslateMessage only by way of the window around it.
    HWND child = ::CreateWindowExA(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, outer.m_hWnd,
                                   nullptr, nullptr, nullptr);
    // Runs whatever creating the windows queued, so that after the clear the record holds only the
    // messages posted below.
    vp::PumpMessages();
    outer.m_pretranslated.clear();
    {
        // The pre-translation lasts as long as this object, hence the inner block.
        CWinApp app("Test");
        ::PostMessageA(child, WM_USER + 2, 0, 0);
        ::PostMessageA(outer.m_hWnd, WM_USER + 1, 0, 0);
        ::PostMessageA(outer.m_hWnd, WM_USER + 2, 0, 0);
        vp::PumpMessages();
        EXPECT_EQ(outer.m_pretranslated,
                  (std::vector<std::pair<HWND, UINT>>{
                      {child, WM_USER + 2}, {outer.m_hWnd, WM_USER + 1}, {outer.m_hWnd, WM_USER + 2}}));
        // Of the three messages one counts: the child's goes to the child's own procedure, WM_USER
        // + 1 is taken by the filter, and WM_USER + 2 reaches OnUser.
        EXPECT_EQ(outer.m_received, 1) << "the message it took is not dispatched";
    }
    // Without an application object nothing is pre-translated.
    outer.m_pretranslated.clear();
    ::PostMessageA(outer.m_hWnd, WM_USER + 1, 0, 0);
    vp::PumpMessages();
    EXPECT_TRUE(outer.m_pretranslated.empty());
    // The same WM_USER + 1 that was taken before now reaches its handler, raising the count from 1
    // to 2.
    EXPECT_EQ(outer.m_received, 2);
}

// The application's own PreTranslateMessage comes first: what it takes no
// window sees, and what it passes on goes through the windows as before.
TEST(PreTranslate, TheApplicationObjectSeesEachMessageBeforeTheWindows) {
    CFilteringWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, "outer", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    vp::PumpMessages();
    outer.m_pretranslated.clear();
    CFilteringApp app;
    ::PostMessageA(outer.m_hWnd, WM_USER + 2, 0, 0);
    ::PostMessageA(outer.m_hWnd, WM_USER + 1, 0, 0);
    ::PostMessageA(outer.m_hWnd, WM_USER + 3, 0, 0);
    vp::PumpMessages();
    EXPECT_EQ(app.m_seen, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_USER + 3}));
    // WM_USER + 2 stops at the application. Of the two that go on, the window takes WM_USER + 1,
    // and WM_USER + 3 is dispatched but has no map entry, so m_received stays 0.
    EXPECT_EQ(outer.m_pretranslated,
              (std::vector<std::pair<HWND, UINT>>{{outer.m_hWnd, WM_USER + 1}, {outer.m_hWnd, WM_USER + 3}}));
    EXPECT_EQ(outer.m_received, 0) << "both messages it handles were taken before dispatch";
}

// The archive counts its position itself: reads, skips within and past the
// buffer, and a flush must all agree with where the file really is. The
// smallest buffer makes every case cross block ends, starting mid-file.
TEST(ArchiveTest, PositionFollowsReadsAndSkipsAcrossBlocks) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-archive-XXXXXX").string();
    int descriptor = ::mkstemp(pattern.data());
    ASSERT_GE(descriptor, 0);
    std::vector<unsigned char> bytes(1000);
    // 7 is odd, so the values repeat only after 256 bytes, and a position that is off by a few
    // bytes reads a different value.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(descriptor);

    CFile file;
    ASSERT_TRUE(file.Open(pattern.c_str(), CFile::modeRead | CFile::typeBinary));
    file.Seek(10, CFile::begin);
    // Starts at offset 10 of the file, so positions must count from the file's beginning and not
    // from the archive's: 10 at first, with 990 bytes left.
    CArchive ar(&file, CArchive::load, 64);
    EXPECT_EQ(ar.GetPosition(), 10u);
    EXPECT_EQ(ar.BytesLeft(), 990u);
    struct Step {
        ULONGLONG skip;  // then one byte is read
    } steps[] = {{0}, {5}, {48}, {100}, {63}, {64}, {1}, {300}};
    ULONGLONG at = 10;
    // The skips add up to 581 and the eight reads take a byte each, so the loop ends at 10 + 581 +
    // 8 = 599, well inside the 1000 bytes.
    for (const Step& step : steps) {
        ar.Skip(step.skip);
        at += step.skip;
        BYTE value;
        ar >> value;
        EXPECT_EQ(value, bytes[at]) << at;
        ++at;
        EXPECT_EQ(ar.GetPosition(), at);
        EXPECT_EQ(ar.BytesLeft(), 1000u - at);
    }
    ar.Flush();  // puts the file where the reader stands
    EXPECT_EQ(file.GetPosition(), at);
    DWORD word;
    ar >> word;
    // The word is stored low byte first, so its low byte is the one at the old position; the whole
    // read moves on by four.
    EXPECT_EQ(word & 0xFF, bytes[at]);
    EXPECT_EQ(ar.GetPosition(), at + 4);
    // The reader stands at 603 with 397 bytes left, so this skip runs past the end of the file.
    EXPECT_THROW(ar.Skip(1000), CArchiveException);
    file.Abort();
    std::filesystem::remove(pattern);
}
