// The host's loop gives keys to the modeless panel they are typed in.
#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>

#include <vector>

#include "HostWindows.h"

namespace {

// Puts a small dialog panel in the host's feature bar and sends it keys through the platform's
// input calls, to see which control they act on. PanelProc notes the id of each command in
// g_commands, so presses are read from there and movement from GetFocus. Key pumps the messages
// before it returns, so a check right after it sees the result.
constexpr int kFirst = 10, kSecond = 11;

// Only First and Second are tab stops, so Tab goes from Second round to First and passes OK by. OK
// is the default button, which RETURN presses when no button has the focus.
const vp::DialogItemTemplate kItems[] = {
    {"BUTTON", "First", kFirst, BS_PUSHBUTTON | WS_TABSTOP, 0, 4, 4, 40, 14},
    {"STATIC", "Label", -1, SS_LEFT, 0, 4, 22, 40, 8},
    {"BUTTON", "Second", kSecond, BS_PUSHBUTTON | WS_TABSTOP, 0, 4, 34, 40, 14},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON, 0, 4, 52, 40, 14},
};
// The last number is the count of kItems and has to change with it.
const vp::DialogTemplate kPanel{WS_CHILD | WS_VISIBLE, 0, 0, 0, 60, 80, "", "MS Shell Dlg", 8, kItems, 4};
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 700, &kPanel}};

std::vector<int> g_commands;

INT_PTR CALLBACK PanelProc(HWND, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_COMMAND) {
        g_commands.push_back(LOWORD(wparam));
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

void Key(UINT key) {
    vp::InputKeyDown(key);
    vp::InputKeyUp(key);
    vp::PumpMessages();
}

}  // namespace

TEST(HostDialogKeys, TabInAFeatureBarPanelMovesBetweenItsButtons) {
    HostWindows windows = CreateHostWindows();
    ASSERT_NE(windows.featureBar, nullptr);
    HINSTANCE module = vp::RegisterModuleResources("panelkeys.hpl", kResources, 1);
    HWND panel = CreateDialogParamA(module, MAKEINTRESOURCEA(700), windows.featureBar, PanelProc, 0);
    ASSERT_NE(panel, nullptr);
    HWND first = GetDlgItem(panel, kFirst);
    HWND second = GetDlgItem(panel, kSecond);
    SetFocus(first);
    vp::PumpMessages();
    // Drops whatever creating the panel and setting the focus may have sent, so that only the keys
    // below are counted.
    g_commands.clear();

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), second);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), first) << "round to the first tab stop";
    Key(VK_SPACE);
    Key(VK_RETURN);
    EXPECT_EQ(g_commands, (std::vector<int>{kFirst, kFirst})) << "SPACE and RETURN press the focused button";
    SetFocus(GetDlgItem(panel, IDOK));
    // Moves the focus off the buttons, so RETURN has no focused button to press.
    SetFocus(panel);
    Key(VK_RETURN);
    EXPECT_EQ(g_commands.back(), IDOK) << "RETURN elsewhere is the default button";

    SetFocus(windows.mapView);
    g_commands.clear();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), windows.mapView) << "keys outside a dialog are the window's own";
    EXPECT_TRUE(g_commands.empty());
    // The panel goes before the resources it was made from.
    DestroyWindow(panel);
    vp::UnregisterModuleResources(module);
}
