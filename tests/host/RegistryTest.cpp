// The host's registries as plug-ins fill them through HPI_ calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostServices.h"

namespace {

// Exercises the host's registries for hooks, menus, context menus, panels, feature bars, tools and
// searches through the calls a plug-in makes, then reads the outcome back from g_host. Small
// callbacks play the plug-in's part, and the logging hooks append to g_calls so that a test can
// compare the exact order of calls. The host is global, so SetUp clears the log and calls
// CreateWindows before each test. Tests that expect exact sizes rely on no entries being left from
// an earlier test.
std::vector<std::string> g_calls;

// Answers 0 or 7 depending on the code, so one hook can both pass an event on and stop it. The 7
// is recognisable when the registry hands the answer back.
LRESULT CALLBACK FirstHook(int code, WPARAM, LPARAM) {
    g_calls.push_back("first:" + std::to_string(code));
    return code == MAPHOOK_MOUSEMOVE ? 7 : 0;
}

LRESULT CALLBACK SecondHook(int code, WPARAM, LPARAM) {
    g_calls.push_back("second:" + std::to_string(code));
    return 0;
}

// Writes the label through lparam yet answers 0, so the written pointer has to count, not the
// return value. A literal outlives the call, so the pointer stays valid afterwards.
LRESULT CALLBACK Labelled(int code, WPARAM, LPARAM lparam) {
    if (code == HPI_MENU_LABEL) *reinterpret_cast<const char**>(lparam) = "label";
    return 0;
}

LRESULT CALLBACK Silent(int, WPARAM, LPARAM) { return 0; }

class Registries : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_host.CreateWindows();
    }
    // The window is created without WS_VISIBLE, so a later visible state comes from the host
    // showing it. The main window must already exist to be its parent.
    static HWND MakePluginWindow(const char* name) {
        return CreateWindowExA(0, nullptr, name, WS_CHILD, 0, 0, 50, 50, HPI_GetMainWnd(), nullptr, nullptr,
                               nullptr);
    }
};

TEST_F(Registries, AddHookRejectsWrongSizeAndNullCallback) {
    // Each bad entry is wrong in one respect only, so a refusal can be traced to that field.
    tagHOOKENTRY wrongSize{sizeof(tagHOOKENTRY) + 4, 1, FirstHook, 0};
    tagHOOKENTRY noCallback{sizeof(tagHOOKENTRY), 1, nullptr, 0};
    tagHOOKENTRY good{sizeof(tagHOOKENTRY), 1, FirstHook, 3};
    EXPECT_EQ(HPI_AddHook(HPI_HOOK_MAPVIEW, &wrongSize), 0u);
    EXPECT_EQ(HPI_AddHook(HPI_HOOK_MAPVIEW, &noCallback), 0u);
    EXPECT_EQ(HPI_AddHook(HPI_HOOK_MAPVIEW, nullptr), 0u);
    EXPECT_NE(HPI_AddHook(HPI_HOOK_MAPVIEW, &good), 0u);
    // One hook in the list shows that the three refused calls left nothing behind.
    ASSERT_EQ(g_host.Registry().Hooks().size(), 1u);
    EXPECT_EQ(g_host.Registry().Hooks()[0].entry.flags, 3u);
}

TEST_F(Registries, HookCopiesTheEntry) {
    tagHOOKENTRY entry{sizeof(tagHOOKENTRY), 1, FirstHook, 0};
    ASSERT_NE(HPI_AddHook(HPI_HOOK_MAPVIEW, &entry), 0u);
    entry.callback = SecondHook;  // the plug-in's record may be a temporary
    // A registry that kept the caller's pointer would call SecondHook here and log "second:300".
    g_host.Registry().NotifyHooks(HPI_HOOK_MAPVIEW, 300, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first:300"}));
}

TEST_F(Registries, EventStopsAtFirstHookAnsweringNonZero) {
    tagHOOKENTRY first{sizeof(tagHOOKENTRY), 1, FirstHook, 0};
    tagHOOKENTRY second{sizeof(tagHOOKENTRY), 1, SecondHook, 0};
    // This entry logs through SecondHook too, so calling a hook of the wrong kind would show up as
    // an extra "second" line.
    tagHOOKENTRY otherKind{sizeof(tagHOOKENTRY), 1, SecondHook, 0};
    HPI_AddHook(HPI_HOOK_MAPVIEW, &first);
    HPI_AddHook(HPI_HOOK_MAPVIEW, &second);
    HPI_AddHook(HPI_HOOK_VIEW3D, &otherKind);

    EXPECT_EQ(g_host.Registry().SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(g_host.Registry().SendHookEvent(HPI_HOOK_MAPVIEW, MAPHOOK_MOUSEMOVE, 0, 0), 7);
    // For 310 both hooks answer 0, so both are called and the result is 0. For 312 the first
    // answers 7, so the second is not called.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first:310", "second:310", "first:312"}));
}

TEST_F(Registries, MenusListInRegistrationOrderPerCode) {
    UINT a = HPI_AddMenu(1, 10, "a", Silent);
    UINT other = HPI_AddMenu(1, 20, "other", Silent);
    UINT b = HPI_AddMenu(1, 10, "b", Labelled);
    EXPECT_NE(a, b);
    EXPECT_NE(a, other);
    // The item under code 20 was added between the other two, so the list must skip it and still
    // keep a before b.
    std::vector<const MenuItem*> items = g_host.Registry().MenuItems(10);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->id, a);
    EXPECT_EQ(items[1]->id, b);
    EXPECT_EQ(g_host.Registry().MenuLabel(*items[0]), "a");      // no label from the callback
    EXPECT_EQ(g_host.Registry().MenuLabel(*items[1]), "label");  // the callback's label wins
}

TEST_F(Registries, ChildContextMenuNeedsAKnownPopup) {
    UINT popup = HPI_AddPopupContextMenu(1, 0, Labelled, 0);
    ASSERT_NE(popup, 0u);
    UINT child = HPI_AddChildContextMenu(1, popup, Labelled);
    EXPECT_NE(child, 0u);
    EXPECT_EQ(HPI_AddChildContextMenu(1, popup + 100, Labelled), 0u);
    EXPECT_EQ(HPI_AddChildContextMenu(1, child, Labelled), 0u);  // a child is no popup
    // Only the popup and the accepted child are listed. The child sits at index 1 because it was
    // added second.
    ASSERT_EQ(g_host.Registry().ContextMenus().size(), 2u);
    EXPECT_EQ(g_host.Registry().ContextMenus()[1].parent, popup);
}

TEST_F(Registries, DialogPanelGoesIntoThePanelArea) {
    HWND window = MakePluginWindow("palette");
    UINT panel = HPI_AddDialogPanel(window, "tools");
    ASSERT_NE(panel, 0u);
    // The window began as a child of the main window, so adding the panel must have moved it to
    // the panel area.
    EXPECT_EQ(GetParent(window), HPI_GetParentDialogPanel());
    EXPECT_TRUE(IsWindowVisible(window));
    // An unknown id fails and leaves the real panel in place, which the successful removal on the
    // next line confirms.
    EXPECT_FALSE(HPI_RemoveDialogPanel(panel + 1));
    EXPECT_TRUE(HPI_RemoveDialogPanel(panel));
    EXPECT_FALSE(HPI_RemoveDialogPanel(panel));
    EXPECT_TRUE(g_host.Registry().Panels().empty());
}

TEST_F(Registries, FeatureBarShowsOnePanelAtATime) {
    HWND first = MakePluginWindow("layers");
    HWND second = MakePluginWindow("objects");
    ASSERT_TRUE(HPI_ActivateFeatureBar(first, "Layers"));
    ASSERT_TRUE(HPI_ActivateFeatureBar(second, "Objects"));
    EXPECT_EQ(GetParent(second), HPI_GetFeatureBar());
    EXPECT_TRUE(IsWindowVisible(second));
    // Activating the second bar hides the first, although nobody removed it.
    EXPECT_FALSE(IsWindowVisible(first));
    EXPECT_EQ(g_host.Registry().ShownFeatureBar().title, "Objects");

    // Feature bars are removed by window, not by id. A window that was never activated is refused
    // and must not disturb the bar on show.
    EXPECT_FALSE(HPI_RemoveFeatureBar(MakePluginWindow("never shown")));
    EXPECT_TRUE(HPI_RemoveFeatureBar(second));
    // Removing the shown bar leaves none on show; the earlier "Layers" bar does not come back.
    EXPECT_EQ(g_host.Registry().ShownFeatureBar().window, nullptr);
    EXPECT_FALSE(HPI_RemoveFeatureBar(second));
}

TEST_F(Registries, PopupRecordMatchesUntilRestored) {
    HPI_StorePopup(1, 4, 2, POINT{10, 20});
    EXPECT_TRUE(HPI_IsLastPopup(1, 4, 2));
    EXPECT_FALSE(HPI_IsLastPopup(1, 5, 2));
    // Every value has to match; a 0 in the last place is no wildcard.
    EXPECT_FALSE(HPI_IsLastPopup(1, 4, 0));
    HPI_RestorePopup(1);
    EXPECT_FALSE(HPI_IsLastPopup(1, 4, 2));
}

TEST_F(Registries, ToolsArmOnlyOnAKnownView) {
    // View 9 is unknown, so the call fails and the tool stays unarmed. View 1 is accepted, and the
    // point passed in becomes the tool's start.
    EXPECT_FALSE(HPI_SelectBoxTool2(1, 9, 0, POINT{1, 2}));
    EXPECT_FALSE(g_host.Map().Tool().Armed());
    EXPECT_TRUE(HPI_SelectEllipseTool2(1, 1, 0, POINT{30, 40}));
    ASSERT_TRUE(g_host.Map().Tool().Armed());
    EXPECT_EQ(g_host.Map().Tool().State().kind, ToolKind::Ellipse);
    EXPECT_EQ(g_host.Map().Tool().State().start.x, 30);
    EXPECT_EQ(g_host.Map().Tool().State().start.y, 40);
}

TEST_F(Registries, UpdateViewCountsRequestsForTheView) {
    // Comparing with the count taken beforehand keeps updates made during set-up out of the
    // result. Of the two requests only the one for view 1 counts.
    int before = g_host.Map().UpdateCount();
    HPI_UpdateView(1, 1);
    HPI_UpdateView(5, 1);
    EXPECT_EQ(g_host.Map().UpdateCount(), before + 1);
}

tagSEARCHRESULT g_searchResult{};

// The pointer is good, so only the count is at fault: one more than the maximum. A single result
// stands behind the pointer, so the count has to be checked before the array is read.
LRESULT CALLBACK BadCountSearch(int code, WPARAM, LPARAM lparam) {
    auto* request = reinterpret_cast<tagSEARCHREQUEST*>(lparam);
    request->resultCount = SearchRegistry::MAX_RESULTS + 1;
    request->results = &g_searchResult;
    return 1;
}

LRESULT CALLBACK NullArraySearch(int code, WPARAM, LPARAM lparam) {
    auto* request = reinterpret_cast<tagSEARCHREQUEST*>(lparam);
    request->resultCount = 2;
    request->results = nullptr;
    return 0;
}

TEST_F(Registries, SearchRejectsUntrustworthyAnswers) {
    struct Case {
        HPI_CALLBACK hook;
        const char* reason;
    } cases[] = {{NullArraySearch, "without an array"}, {BadCountSearch, "count"}};
    // The hook added in the first pass is still registered in the second, so the order of the
    // cases matters. NullArraySearch answers 0 and so does not claim the event, and BadCountSearch
    // sets both fields afresh.
    for (const Case& c : cases) {
        tagHOOKENTRY entry{sizeof(tagHOOKENTRY), 1, c.hook, 0};
        HPI_AddHook(HPI_HOOK_SEARCH, &entry);
        std::string error;
        EXPECT_FALSE(g_host.Search().Run("x", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(g_host.Search().Results().empty());
    }
}

}  // namespace
