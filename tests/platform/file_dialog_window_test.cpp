// The open and save dialogs in interactive mode: a window with the folder's
// entries, the file types and a name field that the person operates with
// the pointer and the keys.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <vplatform/observe.h>

#include "person_input.h"
#include "recording_window.h"

namespace {

namespace fs = std::filesystem;

// The system file dialog's own control ids.
constexpr int kFolderText = 1088;  // stc1
constexpr int kNameEdit = 1152;    // edt1
constexpr int kTypeCombo = 1136;   // cmb1

// Pairs of shown text and pattern, each string ended by a NUL. The NUL the compiler adds after the
// last one makes the double NUL that ends the list, so a new type needs both its strings and its
// own closing \0. nFilterIndex counts the pairs from 1: 1 is *.gdt, 2 is *.*.
const char kFilter[] = "図面 (*.gdt)\0*.gdt\0すべて (*.*)\0*.*\0";

// Holds a fresh folder tree and a filled OPENFILENAMEA for the tests. A test hands its steps to
// Act() before it calls the dialog function, and the steps run while that call is waiting. The
// static helpers look at GetActiveWindow(), so they belong inside steps; what a step reads is kept
// in locals and checked after the call returns.
class FileDialogWindowTest : public vptest::PersonTest {
protected:
    void SetUp() override {
        PersonTest::SetUp();
        vptest::RegisterRecordingClasses();
        m_owner = vptest::MakeWindow("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 550);
        // mkdtemp writes the folder's real name over the six X's, so this has to be a writable
        // array and not a pointer to a literal.
        char base[] = "/tmp/vpfiledialogXXXXXX";
        ASSERT_NE(::mkdtemp(base), nullptr);
        m_base = base;
        fs::path root(m_base);
        // Names on disk are made from u8 strings, because the file system holds UTF-8. The plain
        // literals the tests compare with are in code page 932, as the dialog gives them.
        fs::create_directory(root / std::u8string(u8"図面"));
        fs::create_directory(root / "b");
        // Z.GDT checks that *.gdt matches in either case, and note.txt fits *.* but not *.gdt. The
        // last name lies in a folder, which must have been created first.
        for (const char8_t* name : {u8"a.gdt", u8"Z.GDT", u8"note.txt", u8"既存.gdt", u8"図面/古い図.gdt"}) {
            FILE* file = std::fopen(reinterpret_cast<const char*>((root / std::u8string(name)).u8string().c_str()), "w");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        }
        m_ofn.lStructSize = sizeof m_ofn;
        m_ofn.hwndOwner = m_owner;
        m_ofn.lpstrFilter = kFilter;
        // The structure keeps pointers to m_file, m_base and kFilter, not copies. m_base must
        // therefore stay unchanged from here until the dialog call has returned.
        m_ofn.lpstrFile = m_file;
        m_ofn.nMaxFile = sizeof m_file;
        m_ofn.lpstrInitialDir = m_base.c_str();
        m_ofn.lpstrDefExt = "gdt";
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports trouble instead of throwing, so a failed removal does
        // not stop the base class's TearDown().
        fs::remove_all(m_base, ignored);
        PersonTest::TearDown();
    }

    // Looks among the active window's direct children. A message box has no list box, so while one
    // is in front this gives null; the overwrite test relies on that to tell which window is
    // active.
    static HWND List() { return FindWindowExA(GetActiveWindow(), nullptr, "ListBox", nullptr); }
    static std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        HWND list = List();
        int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is told no buffer size, so the entries the tests create must stay below
            // 260 bytes.
            char text[260] = "";
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    // Finds the row by its exact text, brackets included for folders, and gives its centre in
    // screen coordinates. A row from (0, 32) to (200, 48) gives (100, 40) in the list, which
    // ClientToScreen then shifts. A missing entry is a non-fatal failure: the step goes on and
    // clicks at (0, 0).
    static POINT EntryPoint(const std::string& shown) {
        std::vector<std::string> entries = Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] != shown) continue;
            RECT rect{};
            SendMessageA(List(), LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
            POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(List(), &point);
            return point;
        }
        ADD_FAILURE() << "no entry " << shown;
        return POINT{0, 0};
    }
    static std::string FolderShown() {
        char text[512] = "";
        GetDlgItemTextA(GetActiveWindow(), kFolderText, text, sizeof text);
        return text;
    }
    // Works on whichever window is active, so the same helper presses the file dialog's OK and the
    // message box's Yes.
    static void ClickButton(int id) { ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), id))); }
    static std::string Selected() {
        HWND list = List();
        int index = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        char text[260] = "";
        // With nothing selected LB_GETCURSEL gives LB_ERR, which is -1; the text is then left
        // empty.
        if (index >= 0) SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::string NameShown() {
        char text[260] = "";
        GetDlgItemTextA(GetActiveWindow(), kNameEdit, text, sizeof text);
        return text;
    }
    static HWND Types() { return GetDlgItem(GetActiveWindow(), kTypeCombo); }
    static std::string TypeShown() {
        char text[260] = "";
        int index = static_cast<int>(SendMessageA(Types(), CB_GETCURSEL, 0, 0));
        if (index >= 0) SendMessageA(Types(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The centre of the open drop-down's row `row`.
    static POINT TypeRow(int row) {
        // The open list is a window of its own and not a child of the dialog, so it is looked for
        // among all windows. The visibility check passes over a drop-down that exists but is
        // closed.
        HWND open = nullptr;
        for (const vp::WindowInfo& info : vp::ListWindows())
            if (info.className == "ComboLBox" && IsWindowVisible(info.hwnd)) open = info.hwnd;
        RECT rect{};
        GetWindowRect(open, &rect);
        int height = static_cast<int>(SendMessageA(Types(), CB_GETITEMHEIGHT, 0, 0));
        // One pixel is added for the list's border. With rows 16 high, row 1 is hit at top + 1 +
        // 16 + 8 = top + 25. This holds while the list is not scrolled.
        return POINT{rect.left + 30, rect.top + 1 + row * height + height / 2};
    }

    HWND m_owner = nullptr;
    std::string m_base;
    // Goes both ways: a name put here before the call is the one the dialog starts with, and the
    // picked path comes back in it.
    char m_file[260] = "";
    OPENFILENAMEA m_ofn{};
};

TEST_F(FileDialogWindowTest, ListsFoldersFirstThenMatchingFilesAndGoesInAndUp) {
    // Leaves one scripted answer waiting. That it is still pending at the end shows that the
    // dialog was worked by pointer and keys.
    QueueUntouchable();
    std::vector<std::string> top, inside, back;
    std::string folderInside, folderBack, folderB;
    // Starts as true, the value the test does not want, so the check also fails if the first step
    // never runs.
    bool ownerEnabled = true;
    // Each step ends with its input, and the next one reads the effect. The lambdas capture the
    // locals by reference, so those must outlive the dialog call below.
    Act({[&] {
             ownerEnabled = IsWindowEnabled(m_owner) != FALSE;
             top = Entries();
             DoubleClickAt(EntryPoint("[図面]"));
         },
         [&] {
             inside = Entries();
             folderInside = FolderShown();
             DoubleClickAt(EntryPoint("[..]"));
         },
         [&] {
             back = Entries();
             folderBack = FolderShown();
             ClickAt(EntryPoint("[b]"));
         },
         [] { Press(VK_RETURN); },  // RETURN on a folder in the list goes into it
         [&] {
             folderB = FolderShown();
             ClickButton(IDCANCEL);
         }});
    EXPECT_FALSE(GetOpenFileNameA(&m_ofn));
    // Cancelling and failing both return FALSE; an extended error of 0 tells that this was a
    // cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    // Folders come before files, and within each group names go by character code: Z (0x5A) stands
    // before a (0x61), and kanji come last. note.txt is missing because the first type is *.gdt.
    EXPECT_EQ(top, (std::vector<std::string>{"[..]", "[b]", "[図面]", "Z.GDT", "a.gdt", "既存.gdt"}));
    EXPECT_EQ(inside, (std::vector<std::string>{"[..]", "古い図.gdt"}));
    EXPECT_EQ(folderInside, m_base + "/図面");
    EXPECT_EQ(back, top);
    EXPECT_EQ(folderBack, m_base);
    EXPECT_EQ(folderB, m_base + "/b");
    EXPECT_EQ(Driver().PendingAnswers(), 1u) << "no scripted answer was taken";
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "openfile");
}

TEST_F(FileDialogWindowTest, NameTypedInAFolderGetsTheDefaultExtension) {
    QueueUntouchable();
    Act({[&] { DoubleClickAt(EntryPoint("[図面]")); },
         [] { ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), kNameEdit))); }, [] { Type("新しい図"); },
         [] { Press(VK_RETURN); }});
    ASSERT_TRUE(GetSaveFileNameA(&m_ofn));
    std::string expected = m_base + "/図面/新しい図.gdt";
    EXPECT_STREQ(m_file, expected.c_str());
    // nFileOffset counts bytes, not characters. The base path has 23 and "/図面/" has 6 in code page
    // 932, so the name starts at 29.
    EXPECT_STREQ(m_file + m_ofn.nFileOffset, "新しい図.gdt");
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
    ASSERT_EQ(Driver().Requests().size(), 1u);
    EXPECT_EQ(Driver().Requests()[0].kind, "savefile");
}

TEST_F(FileDialogWindowTest, DoubleClickOnAFilePicksIt) {
    Act({[&] { DoubleClickAt(EntryPoint("a.gdt")); }});
    ASSERT_TRUE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(std::string(m_file), m_base + "/a.gdt");
}

TEST_F(FileDialogWindowTest, ExistingNameAsksBeforeOverwriting) {
    QueueUntouchable();
    std::strcpy(m_file, "既存.gdt");
    m_ofn.Flags = OFN_OVERWRITEPROMPT;
    bool stillOpen = false;
    // RETURN accepts the given name and brings up the question, so the second step's ESCAPE goes
    // to the message box and not to the file dialog.
    Act({[] { Press(VK_RETURN); },   // the name as given
         [] { Press(VK_ESCAPE); },   // "No": the dialog stays
         [&] {
             stillOpen = List() != nullptr;
             ClickButton(IDOK);
         },
         [] { ClickButton(IDYES); }});
    ASSERT_TRUE(GetSaveFileNameA(&m_ofn));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(std::string(m_file), m_base + "/既存.gdt");
    const std::vector<vp::ModalRequest>& requests = Driver().Requests();
    // One request for the dialog and one for each of the two attempts to save: the first answered
    // No, the second Yes.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].kind, "messagebox");
    EXPECT_EQ(requests[1].text, "既存.gdt は既に存在します。\n上書きしますか?");
    // The mask drops the icon and default-button bits, so that just the set of buttons is
    // compared.
    EXPECT_EQ(requests[1].flags & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(requests[2].kind, "messagebox");
    EXPECT_EQ(Driver().PendingAnswers(), 1u);
}

TEST_F(FileDialogWindowTest, ResultTooLongForTheBufferFails) {
    // The path would need 23 + 6 bytes and a NUL, 30 in all. m_file itself is larger; the limit
    // under test is the stated one.
    m_ofn.nMaxFile = 8;
    Act({[&] { DoubleClickAt(EntryPoint("a.gdt")); }});
    EXPECT_FALSE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST_F(FileDialogWindowTest, FileTypeChosenFiltersTheListAndIsHandedBack) {
    std::vector<std::string> drawings, everything;
    std::string typeFirst, typeThen;
    Act({[&] {
             drawings = Entries();
             typeFirst = TypeShown();
             ClickAt(CentreOf(Types()));
         },
         [] { ClickAt(TypeRow(1)); },
         [&] {
             everything = Entries();
             typeThen = TypeShown();
             DoubleClickAt(EntryPoint("note.txt"));
         }});
    ASSERT_TRUE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(typeFirst, "図面 (*.gdt)") << "nFilterIndex 0 opens on the first type";
    EXPECT_EQ(drawings, (std::vector<std::string>{"[..]", "[b]", "[図面]", "Z.GDT", "a.gdt", "既存.gdt"}));
    EXPECT_EQ(typeThen, "すべて (*.*)");
    // Changing the type adds note.txt in its sorted place; the folders are listed under either
    // type, as patterns apply to files.
    EXPECT_EQ(everything,
              (std::vector<std::string>{"[..]", "[b]", "[図面]", "Z.GDT", "a.gdt", "note.txt", "既存.gdt"}));
    EXPECT_EQ(std::string(m_file), m_base + "/note.txt");
    EXPECT_EQ(m_ofn.nFilterIndex, 2u) << "the type chosen comes back, counted from 1";
}

TEST_F(FileDialogWindowTest, FilterIndexChoosesTheTypeTheDialogOpensOn) {
    m_ofn.nFilterIndex = 2;
    std::vector<std::string> entries;
    std::string type;
    Act({[&] {
        entries = Entries();
        type = TypeShown();
        DoubleClickAt(EntryPoint("a.gdt"));
    }});
    ASSERT_TRUE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(type, "すべて (*.*)");
    // note.txt fits *.* alone, so finding it shows that the list was filtered by the second type
    // from the start.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "note.txt"), entries.end());
    EXPECT_EQ(m_ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogWindowTest, LettersTypedInTheListSelectTheEntryTheyStart) {
    // Gives two names beginning with "a", so that "ab" must be taken together to get past a.gdt.
    FILE* file = std::fopen((m_base + "/ab.gdt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    std::string afterAb, nameAfterAb, afterB, afterZ, afterKanji;
    // The click puts the keyboard focus in the list, so that the letters go there and not into the
    // name field.
    Act({[&] { ClickAt(EntryPoint("[..]")); },
         [] { Type("ab"); },
         [&] {
             afterAb = Selected();
             nameAfterAb = NameShown();
             // Following "ab" this would make "abb", which no entry starts with, so the search
             // begins again with "b". In the same way "bz" falls back to "z".
             Type("b");
         },
         [&] {
             afterB = Selected();
             Type("z");
         },
         [&] {
             afterZ = Selected();
             Type("既");
         },
         [&] {
             afterKanji = Selected();
             Press(VK_ESCAPE);
         }});
    EXPECT_FALSE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(afterAb, "ab.gdt") << "the letters typed together make the name's start";
    EXPECT_EQ(nameAfterAb, "ab.gdt") << "a file selected so becomes the name";
    EXPECT_EQ(afterB, "[b]") << "a letter that starts no name begins anew; a folder's brackets do not count";
    EXPECT_EQ(afterZ, "Z.GDT") << "letters match in either case";
    EXPECT_EQ(afterKanji, "既存.gdt");
}

TEST_F(FileDialogWindowTest, BackspaceInTheListGoesUpAndInTheNameRubsOut) {
    std::string inside, up, selectedUp, stillUp, name;
    Act({[&] { DoubleClickAt(EntryPoint("[図面]")); },
         [&] {
             inside = FolderShown();
             ClickAt(EntryPoint("古い図.gdt"));
         },
         [] { Press(VK_BACK); },
         [&] {
             up = FolderShown();
             selectedUp = Selected();
             ClickAt(CentreOf(GetDlgItem(GetActiveWindow(), kNameEdit)));
         },
         [] {
             // The click put the caret wherever it landed in the text. END moves it behind the
             // last character, so that BACKSPACE takes off the "t".
             Press(VK_END);
             Press(VK_BACK);
         },
         [&] {
             stillUp = FolderShown();
             name = NameShown();
             Press(VK_ESCAPE);
         }});
    EXPECT_FALSE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(inside, m_base + "/図面");
    EXPECT_EQ(up, m_base);
    EXPECT_EQ(selectedUp, "[図面]") << "the folder left is selected";
    EXPECT_EQ(stillUp, m_base);
    EXPECT_EQ(name, "古い図.gd");
}

TEST_F(FileDialogWindowTest, AFolderTooLongToShowKeepsItsLastPart) {
    // The same folders on disk (UTF-8) and as the dialog is given them (code page 932).
    fs::path native(m_base);
    std::string deep = m_base;
    // Each level adds 28 bytes in code page 932: a slash, 13 two-byte characters and a digit. Six
    // of them on the 23-byte base make 191, too wide to show but still under 260.
    for (int i = 0; i < 6; ++i) {
        native /= std::u8string(u8"長いフォルダの名前がここに") + static_cast<char8_t>(u8'0' + i);
        deep += "/長いフォルダの名前がここに" + std::to_string(i);
    }
    fs::create_directories(native);
    m_ofn.lpstrInitialDir = deep.c_str();
    std::string shown;
    Act({[&] {
        shown = FolderShown();
        Press(VK_ESCAPE);
    }});
    EXPECT_FALSE(GetOpenFileNameA(&m_ofn));
    EXPECT_EQ(shown.rfind(".../", 0), 0u) << shown;
    const std::string last = "/長いフォルダの名前がここに5";
    // Guards the subtraction below: with a shorter text the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GT(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last) << "the folder one is in stays in sight";
    EXPECT_LT(shown.size(), deep.size());
}

}  // namespace
