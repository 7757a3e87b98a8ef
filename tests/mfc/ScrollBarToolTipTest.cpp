// CScrollBar and CToolTipCtrl over the platform's controls.
#include <afxcmn.h>

#include <gtest/gtest.h>
#include <vplatform/clock.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

#include <string>

namespace {

const vp::StringResource kToolText = {"地図スクロール"};
const vp::ResourceEntry kEntries[] = {{vp::RES_STRING, 23001, &kToolText}};

TEST(CScrollBarTest, ScrollInfoIsClampedAndReadBack) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 200}, nullptr, 0));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, RECT{0, 0, 16, 200}, &owner, 9));
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 239;  // ten rows of 24 pixels
    info.nPage = 100;
    // Beyond the end on purpose. The last position is nMax - (nPage - 1) = 239 - 99 = 140, where
    // the page just reaches the end of the range, so 500 becomes 140.
    info.nPos = 500;
    ASSERT_TRUE(bar.SetScrollInfo(&info));
    EXPECT_EQ(bar.GetScrollPos(), 140);
    EXPECT_EQ(bar.GetScrollLimit(), 140);
    SCROLLINFO got{};
    ASSERT_TRUE(bar.GetScrollInfo(&got));
    EXPECT_EQ(got.nMax, 239);
    EXPECT_EQ(got.nPage, 100u);
    EXPECT_EQ(got.nTrackPos, 140) << "no drag: the track position is the position";
    // SetScrollPos returns the position before the call.
    EXPECT_EQ(bar.SetScrollPos(3), 140);
    EXPECT_EQ(bar.GetScrollPos(), 3);
}

TEST(CToolTipCtrlTest, AToolByWindowShowsItsStringResourceAfterTheDelay) {
    HINSTANCE module = vp::RegisterModuleResources("tips.hpl", kEntries, 1);
    // Set before the tools are added, since the tool text below is given as a string id to be
    // found in this module.
    AfxSetResourceHandle(module);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0));
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, "button", WS_VISIBLE, RECT{10, 10, 40, 40}, &owner, 23401));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
    ASSERT_TRUE(tips.AddTool(&button, 23001u));
    // Lies right of the button, which spans 10 to 40, so the pointer is over one tool only.
    RECT area{100, 0, 150, 50};
    ASSERT_TRUE(tips.AddTool(&owner, "area", &area, 7));
    EXPECT_EQ(tips.GetToolCount(), 2);
    tips.SetDelayTime(250);
    EXPECT_EQ(tips.GetDelayTime(TTDT_INITIAL), 250);
    tips.Activate(TRUE);

    // Screen 120,120 less the owner's 100,100 and the button's 10,10 gives the 10,10 in the
    // message below.
    vp::InputPointerMove(120, 120);
    MSG move{button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}};
    tips.RelayEvent(&move);
    // One millisecond short of the delay of 250; the next step of 1 reaches it exactly.
    vp::AdvanceClock(249);
    EXPECT_FALSE(tips.IsWindowVisible());
    vp::AdvanceClock(1);
    ASSERT_TRUE(tips.IsWindowVisible());
    CString text;
    tips.GetWindowText(text);
    EXPECT_EQ(std::string(text), "地図スクロール");

    // The tip goes before the windows it serves, and the resources go last.
    tips.DestroyWindow();
    owner.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    vp::UnregisterModuleResources(module);
}

}  // namespace
