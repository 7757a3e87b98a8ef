// System modules (UxTheme), settings, cursors and string resources.
#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vplatform/observe.h>
#include <vplatform/resources.h>
#include <vplatform/system.h>

#include <set>

namespace {

// The value of S_OK. The tests ask whether a theme call succeeded and leave open which error a
// failing one gives.
constexpr LONG kOk = 0;

// GetProcAddress matches export names exactly, unlike module names, where case is ignored, so
// these must keep the library's own spelling.
const char* const kUxThemeExports[] = {"EnableThemeDialogTexture", "DrawThemeEdge",   "DrawThemeBackground",
                                       "DrawThemeText",            "DrawThemeParentBackground",
                                       "GetWindowTheme",           "OpenThemeData",   "CloseThemeData"};

// GetProcAddress yields an untyped function pointer, and the cast gives it the type the caller
// names. The compiler cannot check that choice: a PFN_ type that does not belong to the name shows
// up only when the function is called. A name that is not exported gives null.
template <class Function>
Function Bind(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(module, name));
}

TEST(SystemModulesTest, UxThemeIsFoundByAnySpellingAndExportsItsFunctions) {
    HMODULE module = LoadLibraryA("UxTheme.dll");
    ASSERT_NE(module, nullptr);
    // A missing extension is taken as .dll, so this reaches the module already loaded and answers
    // the same handle.
    EXPECT_EQ(LoadLibraryA("uxtheme"), module);
    // GetModuleHandleA finds only what is already loaded and adds no reference, so it depends on
    // the loads before it.
    EXPECT_EQ(GetModuleHandleA("UXTHEME.DLL"), module);
    for (const char* name : kUxThemeExports) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(LoadLibraryA("nosuch.dll"), nullptr);
}

TEST(SystemModulesTest, ThemeDataRemembersItsWindowAndClassesUntilClosed) {
    HMODULE module = LoadLibraryA("uxtheme.dll");
    auto open = Bind<PFN_OpenThemeData>(module, "OpenThemeData");
    auto close = Bind<PFN_CloseThemeData>(module, "CloseThemeData");
    auto windowTheme = Bind<PFN_GetWindowTheme>(module, "GetWindowTheme");
    auto background = Bind<PFN_DrawThemeBackground>(module, "DrawThemeBackground");
    HWND hwnd = CreateWindowExA(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HTHEME first = open(hwnd, L"BUTTON");
    HTHEME second = open(hwnd, L"TOOLBAR");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(windowTheme(hwnd), second) << "the last one opened";
    EXPECT_EQ(close(second), kOk);
    // Closing the newest theme does not bring the window back to the earlier one, although first
    // is still open at this point.
    EXPECT_EQ(windowTheme(hwnd), nullptr);
    EXPECT_NE(close(second), kOk) << "closed twice";
    // This handle did not come from OpenThemeData, and it has to be turned down with an error.
    EXPECT_NE(close(reinterpret_cast<HTHEME>(0x99)), kOk);
    // first is still open here, so a closed handle is not what makes the call fail.
    EXPECT_NE(background(first, nullptr, BP_PUSHBUTTON, PBS_NORMAL, nullptr, nullptr), kOk) << "no rectangle";
    EXPECT_EQ(close(first), kOk);

    auto texture = Bind<PFN_EnableThemeDialogTexture>(module, "EnableThemeDialogTexture");
    EXPECT_EQ(texture(hwnd, ETDT_ENABLETAB), kOk);
    // From here on hwnd is a stale handle, so the same call that has just succeeded must now fail.
    DestroyWindow(hwnd);
    EXPECT_NE(texture(hwnd, ETDT_ENABLETAB), kOk) << "no such window";
}

TEST(SystemModulesTest, ClassicDesktopLoadsTheLibraryButOpensNoTheme) {
    // The visual style is state shared by the whole process, so the test has to switch it back on
    // before it ends.
    vp::SetVisualStyleActive(false);
    HMODULE module = LoadLibraryA("UxTheme.dll");
    ASSERT_NE(module, nullptr);
    auto open = Bind<PFN_OpenThemeData>(module, "OpenThemeData");
    EXPECT_EQ(open(nullptr, L"BUTTON"), nullptr);
    vp::SetVisualStyleActive(true);
    // The pointer fetched on the classic desktop now opens a theme: whether there is one is
    // decided at the call, not when the library was loaded.
    EXPECT_NE(open(nullptr, L"BUTTON"), nullptr);
}

TEST(SystemModulesTest, MissingUxThemeIsNotFound) {
    // Acts as a system that has no such library. The switch is shared by the process, so it is set
    // back below, and the last load proves that it took effect.
    vp::SetUxThemeAvailable(false);
    EXPECT_EQ(LoadLibraryA("UxTheme.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), nullptr);
    vp::SetUxThemeAvailable(true);
    EXPECT_NE(LoadLibraryA("UxTheme.dll"), nullptr);
}

TEST(SystemModulesTest, FreeingTheLastLoadUnloads) {
    HMODULE module = LoadLibraryA("UxTheme.dll");
    // Answers the same module and counts a second load, so two calls of FreeLibrary are needed
    // before it goes away.
    LoadLibraryA("UxTheme.dll");
    EXPECT_TRUE(FreeLibrary(module));
    // One load is still counted after the first free, so the exports can still be found.
    EXPECT_NE(GetProcAddress(module, "OpenThemeData"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetProcAddress(module, "OpenThemeData"), nullptr);
    EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), nullptr);
    // With no load left to give back, a further free reports failure.
    EXPECT_FALSE(FreeLibrary(module));
}

TEST(SystemModulesTest, RegisteredModulesAreFoundByName) {
    const vp::StringResource hello{"hello"};
    const vp::ResourceEntry entries[] = {{vp::RES_STRING, 1, &hello}};
    HINSTANCE a = vp::RegisterModuleResources("Draw.hpl", entries, 1);
    // A null table is accepted with a count of 0. The last check passes null with a count of 3, a
    // table that cannot be there, and gets no module.
    HINSTANCE b = vp::RegisterModuleResources("Other.hpl", nullptr, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetModuleHandleA("draw.hpl"), a);
    // A null name means the running program itself, which needs no registration.
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(vp::RegisterModuleResources("Bad", nullptr, 3), nullptr);
}

TEST(SystemSettingsTest, MetricsAndDesktopFollowTheScreen) {
    vp::SetScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT desktop;
    // The desktop window begins at (0, 0), so its right and bottom edges are the screen's width
    // and height.
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1024);
    EXPECT_EQ(desktop.bottom, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 4);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
}

TEST(CursorTest, SystemCursorsAreDistinctRecognisableImages) {
    struct Case {
        LPCSTR id;
        const char* name;
    } cases[] = {{IDC_ARROW, "arrow"}, {IDC_SIZEALL, "sizeall"}, {IDC_CROSS, "cross"},
                 {IDC_IBEAM, "ibeam"}, {IDC_WAIT, "wait"},       {IDC_HAND, "hand"}};
    // A set drops duplicates, so six entries at the end prove that no two ids share a handle.
    std::set<HCURSOR> handles;
    for (const Case& c : cases) {
        HCURSOR cursor = LoadCursorA(nullptr, c.id);
        ASSERT_NE(cursor, nullptr) << c.name;
        // Loading a system cursor again answers the same shared handle, not a copy.
        EXPECT_EQ(LoadCursorA(nullptr, c.id), cursor);
        EXPECT_EQ(vp::DescribeCursor(cursor), c.name);
        POINT hot{};
        ASSERT_TRUE(vp::GetCursorHotSpot(cursor, &hot));
        // CLR_NONE stands for a pixel the cursor leaves unpainted. A hot spot on such a pixel
        // would point beside the visible shape.
        EXPECT_NE(vp::GetCursorPixel(cursor, hot.x, hot.y), static_cast<COLORREF>(CLR_NONE))
            << c.name << ": the hot spot is on the shape";
        handles.insert(cursor);
    }
    EXPECT_EQ(handles.size(), 6u);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    POINT tip{};
    vp::GetCursorHotSpot(arrow, &tip);
    EXPECT_EQ(tip.x, 0);
    EXPECT_EQ(tip.y, 0);
    // The top right corner of the 32 pixel wide image lies away from the arrow, whose tip is at
    // the top left.
    EXPECT_EQ(vp::GetCursorPixel(arrow, 31, 0), static_cast<COLORREF>(CLR_NONE));
    EXPECT_EQ(vp::GetCursorPixel(arrow, 3, 8), RGB(255, 255, 255)) << "a white body";
    // With no module given, the predefined ids are the ones that can be found, and 1 is not among
    // them.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(CursorTest, SetCursorAnswersThePreviousOne) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    // The answer is ignored, because the cursor in place beforehand depends on what ran earlier.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    // A null cursor takes the cursor away and still answers the one it replaces.
    EXPECT_EQ(SetCursor(nullptr), wait);
    EXPECT_EQ(vp::DescribeCursor(GetCursor()), "");
}

TEST(CursorTest, ModuleCursorResourceLoadsOnceWithItsMasks) {
    // 32 by 32 pixels at one bit each: 4 bytes a row times 32 rows is 128.
    BYTE andMask[128], xorMask[128];
    // An AND bit of 1 with an XOR bit of 0 leaves the screen as it is, so the cursor starts out
    // wholly transparent and the next lines cut two pixels out of it.
    std::fill(std::begin(andMask), std::end(andMask), 0xFF);
    std::fill(std::begin(xorMask), std::end(xorMask), 0x00);
    // The highest bit is the leftmost pixel. 0x3F is 0011 1111, which clears pixels 0 and 1, and
    // 0x40 is 0100 0000, which sets pixel 1: pixel 0 comes out black, 1 white, and 2 stays
    // transparent.
    andMask[0] = 0x3F;  // pixels 0 and 1 of the top row drawn
    xorMask[0] = 0x40;  // pixel 1 white
    const vp::CursorResource pen{1, 2, andMask, xorMask};
    const vp::ResourceEntry entries[] = {{vp::RES_CURSOR, 5, &pen}};
    HINSTANCE module = vp::RegisterModuleResources("Draw.hpl", entries, 1);
    HCURSOR cursor = LoadCursorA(module, MAKEINTRESOURCEA(5));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(5)), cursor);
    // The description is built from the module's registered name and the resource id, so a test
    // can tell which module a cursor came from.
    EXPECT_EQ(vp::DescribeCursor(cursor), "resource:Draw.hpl:5");
    EXPECT_EQ(vp::GetCursorPixel(cursor, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(vp::GetCursorPixel(cursor, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(vp::GetCursorPixel(cursor, 2, 0), static_cast<COLORREF>(CLR_NONE));
    POINT hot{};
    vp::GetCursorHotSpot(cursor, &hot);
    EXPECT_EQ(hot.y, 2);
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(6)), nullptr);
}

TEST(ResourceTest, LoadStringCopiesWithoutSplittingADoubleByteCharacter) {
    // Six bytes for four characters: two single-byte letters, then two double-byte characters.
    const vp::StringResource text{"ab\x90\x56\x8B\x4B"};  // "ab新規"
    const vp::ResourceEntry entries[] = {{vp::RES_STRING, 7, &text}};
    HINSTANCE module = vp::RegisterModuleResources("strings.dll", entries, 1);
    char buffer[16];
    struct Case {
        int size;
        int length;
    } cases[] = {{16, 6}, {5, 4}, {4, 2}, {1, 0}};
    // The size includes the terminator. With 5 there is room for four bytes, the letters and one
    // double-byte character. With 4 the third byte would be a lead byte without its trail byte, so
    // the copy stops after two. With 1 only the terminator fits.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadStringA(module, 7, buffer, c.size), c.length) << c.size;
        EXPECT_EQ(std::string(buffer), std::string(text.text, static_cast<size_t>(c.length)));
    }
    EXPECT_EQ(LoadStringA(module, 8, buffer, sizeof buffer), 0);
    vp::UnregisterModuleResources(module);
    // Once unregistered, the old handle finds no strings, although the id was good a moment ago.
    EXPECT_EQ(LoadStringA(module, 7, buffer, sizeof buffer), 0);
    EXPECT_EQ(vp::FindModuleResource(module, vp::RES_STRING, 7), nullptr);
}

}  // namespace
