// Buttons and statics of a dialog template, driven through the input calls:
// the notifications the dialog receives, the controls' states and pixels,
// dialog units through the measured font, and keyboard navigation.
#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vplatform/input.h>
#include <vplatform/resources.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <cstdio>
#include <vector>

#include "raster_canvas.h"

namespace {

// The numbers start above IDOK, which is 1 and belongs to a button of the same dialog, so an id in
// the log names one control.
enum ControlId { kApply = 10, kGrid, kToolA, kToolB, kOwner, kLabel, kLine, kSunken, kModeA, kModeB };

// "ＭＳ Ｐゴシック", the face of the plug-in's panels.
const char kPanelFace[] = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";

// The order matters. TAB follows it, and a group runs from one WS_GROUP to the next: A and B are
// one group, the owner button is alone, and the two radio buttons are closed off by the label.
// Only OK, Apply, Grid and A are tab stops. Positions and sizes are in dialog units, not pixels.
const vp::DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 10, 10, 50, 14},
    {"BUTTON", "Apply", kApply, BS_PUSHBUTTON | WS_TABSTOP, 0, 70, 10, 50, 14},
    {"BUTTON", "Grid", kGrid, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 10, 30, 60, 10},
    {"BUTTON", "A", kToolA, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_GROUP | WS_TABSTOP, 0, 10, 45, 14, 15},
    {"BUTTON", "B", kToolB, BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 25, 45, 14, 15},
    {"BUTTON", "", kOwner, BS_PUSHBUTTON | WS_GROUP, 0, 40, 45, 14, 15},
    {"BUTTON", "1", kModeA, BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_GROUP, 0, 60, 45, 14, 15},
    {"BUTTON", "2", kModeB, BS_AUTORADIOBUTTON | BS_PUSHLIKE, 0, 75, 45, 14, 15},
    {"STATIC", "Label", kLabel, SS_LEFT | WS_GROUP, 0, 10, 65, 50, 10},
    {"STATIC", "", kLine, SS_ETCHEDHORZ, 0, 0, 78, 130, 1},
    {"STATIC", "", kSunken, SS_SUNKEN, 0, 10, 82, 40, 10},
};
// The face and the size of 9 points decide how large a dialog unit is, so changing either moves
// and resizes every control.
const vp::DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 130, 100, "Panel", kPanelFace, 9,
                                 kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
// A group box made before the controls it frames lies above them.
enum FramedId { kFrame = 30, kFramedButton, kFramedCheck };
// The frame comes first and its rectangle, 5 to 125 by 5 to 65, holds both other controls, so a
// pointer over them is also over the frame.
const vp::DialogItemTemplate kFramedItems[] = {
    {"BUTTON", "Frame", kFrame, BS_GROUPBOX, 0, 5, 5, 120, 60},
    {"BUTTON", "Go", kFramedButton, BS_PUSHBUTTON | WS_TABSTOP, 0, 12, 18, 40, 14},
    {"BUTTON", "Snap", kFramedCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 12, 40, 60, 10},
};
// It starts at 150 units, past the 130 of the other dialog, so both can be open at once without
// one covering the other.
const vp::DialogTemplate kFramedDialog{WS_POPUP | WS_VISIBLE, 0, 150, 0, 130, 70, "Framed", kPanelFace, 9,
                                       kFramedItems, static_cast<int>(sizeof kFramedItems / sizeof kFramedItems[0])};
// The fixture registers this table with a count of 2, which has to grow with it.
const vp::ResourceEntry kResources[] = {{vp::RES_DIALOG, 300, &kDialog}, {vp::RES_DIALOG, 301, &kFramedDialog}};

// One WM_COMMAND as the dialog got it: the control's id from the low word of wparam, the
// notification code from the high word.
struct Command {
    int id;
    int code;
};

// The log is global because PanelProc is a plain callback with no way to the fixture. Every dialog
// run with that procedure adds to the same log, so tests clear it, or a part of it, before the
// step they measure.
struct Seen {
    std::vector<Command> commands;
    std::vector<DRAWITEMSTRUCT> drawItems;
};
Seen g_seen;
// When set, the dialog answers WM_CTLCOLORSTATIC with it and blue text.
HBRUSH g_staticBrush = nullptr;

INT_PTR CALLBACK PanelProc(HWND, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            g_seen.commands.push_back(Command{LOWORD(wparam), HIWORD(wparam)});
            return TRUE;
        case WM_DRAWITEM:
            // The structure is copied because lparam points to memory of the sender that is good
            // only during the message. The DC in the copy must not be drawn on later.
            g_seen.drawItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            // FALSE leaves the static its default colours. Otherwise the text colour is set on the
            // control's DC and the brush returned for the background; the brush stays the test's
            // to delete.
            if (!g_staticBrush) return FALSE;
            SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 255));
            return reinterpret_cast<INT_PTR>(g_staticBrush);
        default:
            return FALSE;
    }
}

// Only BN_CLICKED counts, so another notification from the same control shows up in the size of
// the log but not here.
int ClicksOf(int id) {
    int count = 0;
    for (const Command& c : g_seen.commands) {
        count += c.id == id && c.code == BN_CLICKED;
    }
    return count;
}

// Each test gets a fresh dialog under an owner window and an empty log. The helpers send input at
// screen positions taken from the controls' real rectangles and then run the queue, so a check
// after a helper sees the finished effect.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests that look at pixels expect the classic frame unless they switch the style on
        // themselves.
        vp::SetVisualStyleActive(false);
        m_module = vp::RegisterModuleResources("buttontest.dll", kResources, 2);
        ASSERT_NE(m_module, nullptr);
        m_owner = CreateWindowExA(0, nullptr, "Owner", WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr, nullptr,
                                  nullptr);
        m_dialog = CreateDialogParamA(m_module, MAKEINTRESOURCEA(300), m_owner, PanelProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        // Creation and the first painting are finished before the log is emptied, so what they
        // sent is not counted as a test's.
        vp::PumpMessages();
        g_seen = Seen{};
    }
    void TearDown() override {
        DestroyWindow(m_dialog);
        vp::UnregisterModuleResources(m_module);
        // The style and the theme library are settings outside the fixture. Both are put back
        // here, so a test that switched them and stopped at a failed ASSERT does not pass its
        // state to the next.
        vp::SetVisualStyleActive(true);
        vp::SetUxThemeAvailable(true);
    }

    RECT ScreenRectOf(int id) const {
        RECT rect;
        GetWindowRect(GetDlgItem(m_dialog, id), &rect);
        return rect;
    }
    POINT CentreOf(int id) const {
        RECT r = ScreenRectOf(id);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void MoveTo(POINT point) {
        // The position is in screen coordinates, as ScreenRectOf gives it.
        vp::InputPointerMove(point.x, point.y);
        vp::PumpMessages();
    }
    void Press() {
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    void Release() {
        vp::InputButtonUp(vp::MouseButton::Left);
        vp::PumpMessages();
    }
    // The pointer must be over the control before the button goes down, and stays there for the
    // release, which is what makes it a click.
    void ClickOn(int id) {
        MoveTo(CentreOf(id));
        Press();
        Release();
    }
    // A pixel of a control, in its own coordinates.
    COLORREF PixelOf(int id, int x, int y) const {
        // The origin is the corner of the window's rectangle, so (0, 0) is the outermost pixel of
        // the frame and x = 0 is its left edge.
        RECT r = ScreenRectOf(id);
        return vp::GetScreenPixel(r.left + x, r.top + y);
    }
    // lparam is 0 in every message sent this way; one that needs it, such as BM_SETIMAGE, goes
    // through SendMessageA.
    LRESULT Send(int id, UINT msg, WPARAM wparam = 0) { return SendDlgItemMessageA(m_dialog, id, msg, wparam, 0); }
    // The standard loop of a program with a modeless dialog.
    void RunDialogLoop() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The dialog gets the first look at each message, for it is here that TAB, the arrows
            // and RETURN become focus moves and clicks. A message it has handled must not be
            // dispatched again, or the key would act twice.
            if (!IsDialogMessageA(m_dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    void Key(UINT key) {
        // Down and up are both queued before the loop runs. SPACE needs the two of them, as a
        // button clicks when the key comes up.
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
        RunDialogLoop();
    }

    HINSTANCE m_module = nullptr;
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
};

}  // namespace

TEST_F(ButtonTest, AClickOnAPushButtonSendsExactlyOneClicked) {
    ClickOn(kApply);
    EXPECT_EQ(ClicksOf(kApply), 1);
    // The button also gained the focus, but without BS_NOTIFY it does not tell its parent, so the
    // click is the only command.
    EXPECT_EQ(g_seen.commands.size(), 1u) << "nothing else reaches the dialog";
    EXPECT_EQ(GetCapture(), nullptr) << "the capture ends with the release";
    EXPECT_EQ(GetFocus(), GetDlgItem(m_dialog, kApply)) << "a pressed button takes the focus";
}

TEST_F(ButtonTest, PressInsideAndReleaseOutsideSendsNothing) {
    RECT apply = ScreenRectOf(kApply);
    MoveTo(CentreOf(kApply));
    Press();
    // The capture is what keeps the moves and the release coming to the button once the pointer
    // has left it.
    EXPECT_EQ(GetCapture(), GetDlgItem(m_dialog, kApply));
    EXPECT_TRUE(Send(kApply, BM_GETSTATE) & BST_PUSHED);
    // 20 pixels past the lower right corner is clear of the button on both axes.
    MoveTo(POINT{apply.right + 20, apply.bottom + 20});
    EXPECT_FALSE(Send(kApply, BM_GETSTATE) & BST_PUSHED) << "the pressed look goes with the pointer";
    MoveTo(CentreOf(kApply));
    EXPECT_TRUE(Send(kApply, BM_GETSTATE) & BST_PUSHED) << "and comes back with it";
    MoveTo(POINT{apply.right + 20, apply.bottom + 20});
    // The release outside gives up the capture and drops the pushed state, but no BN_CLICKED
    // follows.
    Release();
    EXPECT_EQ(ClicksOf(kApply), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Send(kApply, BM_GETSTATE) & BST_PUSHED);
}

// The group box is transparent to the pointer: the controls it frames take
// their clicks, and a click on its empty inside reaches the dialog.
TEST_F(ButtonTest, ControlsInsideAGroupBoxTakeTheirClicks) {
    // This dialog shares PanelProc and so the log. Its ids start at 30 and cannot be mistaken for
    // the fixture dialog's.
    HWND framed = CreateDialogParamA(m_module, MAKEINTRESOURCEA(301), m_owner, PanelProc, 0);
    ASSERT_NE(framed, nullptr);
    vp::PumpMessages();
    // CentreOf looks controls up in m_dialog, so the second dialog needs its own.
    auto centre = [framed](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(framed, id), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    auto click = [this](POINT at) {
        MoveTo(at);
        Press();
        Release();
    };
    click(centre(kFramedButton));
    EXPECT_EQ(ClicksOf(kFramedButton), 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(framed, kFramedButton));
    click(centre(kFramedCheck));
    EXPECT_EQ(SendDlgItemMessageA(framed, kFramedCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    RECT frame;
    GetWindowRect(GetDlgItem(framed, kFrame), &frame);
    // The check box ends well above and to the left of this corner, so only the frame and the
    // dialog lie under the point.
    POINT inside{frame.right - 10, frame.bottom - 10};
    EXPECT_EQ(WindowFromPoint(inside), framed) << "the frame's inside belongs to the dialog";
    EXPECT_EQ(ClicksOf(kFrame), 0);
    // TearDown knows only m_dialog; this one has to go before its module is unregistered.
    DestroyWindow(framed);
}

TEST_F(ButtonTest, PressedPushButtonIsDrawnSunkenInTheClassicLook) {
    // Raised: light top-left outer line; pushed: the shadow colour there.
    EXPECT_EQ(PixelOf(kApply, 0, 5), GetSysColor(COLOR_3DLIGHT));
    // The ring takes the outermost pixel, so the same spot that shows the raised edge on Apply
    // shows the frame colour on OK.
    EXPECT_EQ(PixelOf(IDOK, 0, 5), GetSysColor(COLOR_WINDOWFRAME)) << "the default button's ring";
    MoveTo(CentreOf(kApply));
    Press();
    EXPECT_EQ(PixelOf(kApply, 0, 5), GetSysColor(COLOR_BTNSHADOW));
    Release();
    EXPECT_EQ(PixelOf(kApply, 0, 5), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(ButtonTest, AutoCheckBoxTogglesOnEachClick) {
    EXPECT_EQ(Send(kGrid, BM_GETCHECK), BST_UNCHECKED);
    // The dialog procedure only records the click. The toggling is the control's own work, as its
    // style is BS_AUTOCHECKBOX.
    ClickOn(kGrid);
    EXPECT_EQ(Send(kGrid, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, kGrid), static_cast<UINT>(BST_CHECKED));
    ClickOn(kGrid);
    EXPECT_EQ(Send(kGrid, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(ClicksOf(kGrid), 2);
    // No pointer is involved here, yet the box toggles and notifies as it does for the mouse,
    // which brings the count to 3.
    Send(kGrid, BM_CLICK);
    EXPECT_EQ(Send(kGrid, BM_GETCHECK), BST_CHECKED) << "BM_CLICK is a click";
    EXPECT_EQ(ClicksOf(kGrid), 3);
}

TEST_F(ButtonTest, PushLikeCheckBoxesLatchAndRadioButtonsOfAGroupExcludeEachOther) {
    // Kept for comparison: a box that is unchecked again has to look exactly as it did before the
    // first click.
    COLORREF raised = PixelOf(kToolA, 0, 5);
    EXPECT_EQ(raised, GetSysColor(COLOR_3DLIGHT));
    ClickOn(kToolA);
    EXPECT_EQ(Send(kToolA, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(PixelOf(kToolA, 0, 5), GetSysColor(COLOR_BTNSHADOW)) << "a checked push-like box stays down";
    ClickOn(kToolB);
    EXPECT_EQ(Send(kToolA, BM_GETCHECK), BST_CHECKED) << "check boxes are independent";
    EXPECT_EQ(Send(kToolB, BM_GETCHECK), BST_CHECKED);
    // The second click on A unlatches it, while B stays checked for the group test below.
    ClickOn(kToolA);
    EXPECT_EQ(PixelOf(kToolA, 0, 5), raised);

    ClickOn(kModeA);
    // Checking the second radio button clears the first because both lie between the same two
    // WS_GROUP marks. B lies before the first mark and is not touched.
    ClickOn(kModeB);
    EXPECT_EQ(Send(kModeA, BM_GETCHECK), BST_UNCHECKED) << "the group's other radio button is cleared";
    EXPECT_EQ(Send(kModeB, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(kToolB, BM_GETCHECK), BST_CHECKED) << "another group is left alone";
    EXPECT_EQ(PixelOf(kModeA, 0, 5), raised);
    EXPECT_EQ(PixelOf(kModeB, 0, 5), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(ButtonTest, OwnerDrawnButtonSetAtRunTimeDrawsThePressAsSelection) {
    HWND owner = GetDlgItem(m_dialog, kOwner);
    LONG style = GetWindowLongA(owner, GWL_STYLE);
    // The button's type is a number in the low bits and not a set of flags, so the old type is
    // masked out before the new one goes in.
    SetWindowLongA(owner, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
    InvalidateRect(owner, nullptr, TRUE);
    vp::PumpMessages();
    ASSERT_FALSE(g_seen.drawItems.empty());
    // A reference into the log, good only until the log is cleared below.
    const DRAWITEMSTRUCT& whole = g_seen.drawItems.back();
    EXPECT_EQ(whole.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(whole.CtlID, static_cast<UINT>(kOwner));
    EXPECT_EQ(whole.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(whole.hwndItem, owner);
    RECT client;
    GetClientRect(owner, &client);
    EXPECT_TRUE(EqualRect(&whole.rcItem, &client));

    MoveTo(CentreOf(kOwner));
    // Cleared after the move, so that what is left is what the press alone caused.
    g_seen.drawItems.clear();
    Press();
    std::vector<DRAWITEMSTRUCT> selections;
    for (const DRAWITEMSTRUCT& item : g_seen.drawItems) {
        // The press also moves the focus, which may ask for drawing of its own; only the selection
        // change is counted.
        if (item.itemAction == ODA_SELECT) selections.push_back(item);
    }
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_TRUE(selections[0].itemState & ODS_SELECTED);
    EXPECT_TRUE(selections[0].itemState & ODS_FOCUS) << "the press took the focus first";
    g_seen.drawItems.clear();
    Release();
    // The focus stays where it is on the release, so here the whole log must be the one change
    // back.
    ASSERT_EQ(g_seen.drawItems.size(), 1u);
    EXPECT_EQ(g_seen.drawItems[0].itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_FALSE(g_seen.drawItems[0].itemState & ODS_SELECTED);
    EXPECT_EQ(ClicksOf(kOwner), 1);
    EXPECT_EQ(Send(kOwner, BM_GETCHECK), BST_UNCHECKED);

    g_seen.drawItems.clear();
    // Nothing is pumped after this, so the redraw has to reach the dialog before EnableWindow
    // returns.
    EnableWindow(owner, FALSE);
    ASSERT_FALSE(g_seen.drawItems.empty());
    EXPECT_TRUE(g_seen.drawItems.back().itemState & ODS_DISABLED);
}

TEST_F(ButtonTest, StaticsPaintInTheSystemColours) {
    RECT label = ScreenRectOf(kLabel);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    ASSERT_NE(face, text);
    // Every pixel falls in one of three sorts: exactly the text colour, exactly the face colour,
    // or a blend of the two at a letter's edge.
    int textPixels = 0, other = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x) {
            COLORREF pixel = vp::GetScreenPixel(x, y);
            textPixels += pixel == text;
            other += pixel != text && pixel != face;
        }
    }
    EXPECT_GT(textPixels, 10) << "the letters in the window-text colour";
    // The text is left-aligned and shorter than the control, so the top right corner is
    // background.
    EXPECT_EQ(vp::GetScreenPixel(label.right - 1, label.top), face) << "on the face colour";
    EXPECT_LT(other, textPixels * 2) << "only the letters' edges are blended";

    // The etched line: shadow over highlight; the sunken label: shadow
    // top-left, highlight bottom-right.
    EXPECT_EQ(PixelOf(kLine, 5, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelOf(kLine, 5, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT sunken = ScreenRectOf(kSunken);
    EXPECT_EQ(PixelOf(kSunken, 0, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(vp::GetScreenPixel(sunken.right - 1, sunken.top + 3), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Inside the sunken edge the empty static shows the plain face colour.
    EXPECT_EQ(PixelOf(kSunken, 3, 3), face);
}

TEST_F(ButtonTest, StaticTakesTheColoursItsDialogAnswers) {
    // PanelProc answers with this brush as long as the global is set. The repaint below is needed
    // because the label was already painted in the default colours.
    g_staticBrush = CreateSolidBrush(RGB(255, 255, 0));
    InvalidateRect(GetDlgItem(m_dialog, kLabel), nullptr, TRUE);
    vp::PumpMessages();
    RECT label = ScreenRectOf(kLabel);
    int blue = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x) {
            // Only pure blue counts, so the blended edges of the letters add nothing.
            blue += vp::GetScreenPixel(x, y) == RGB(0, 0, 255);
        }
    }
    EXPECT_EQ(vp::GetScreenPixel(label.right - 1, label.top), RGB(255, 255, 0));
    EXPECT_GT(blue, 10);
    // The global is cleared together with the brush, or the next test's dialog would answer with a
    // deleted one. The checks above are EXPECTs, so a failure does not skip this.
    DeleteObject(g_staticBrush);
    g_staticBrush = nullptr;
}

TEST_F(ButtonTest, IconsShowOnIconStaticsAndIconButtons) {
    // An 8 x 8 icon: red on the left, transparent (the yellow mask colour) on the right.
    HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 1, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with that would lose the colours.
    HBITMAP strip = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(memory, strip);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // The right and bottom edges are not part of a RECT: columns 0 to 3 are filled red and 4 to 7
    // yellow.
    RECT left{0, 0, 4, 8}, right{4, 0, 8, 8};
    FillRect(memory, &left, red);
    FillRect(memory, &right, yellow);
    // A bitmap can be selected into one DC at a time, so the strip is released before the image
    // list reads it.
    SelectObject(memory, previous);
    ASSERT_EQ(ImageList_AddMasked(list, strip, RGB(255, 255, 0)), 0);
    HICON icon = ImageList_GetIcon(list, 0, 0);
    ASSERT_NE(icon, nullptr);

    // Both controls are larger than the 8 x 8 icon, so its place inside them can be told from the
    // pixels.
    HWND picture = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, 150, 100, 20, 20, m_dialog,
                                   nullptr, nullptr, nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, 180, 100, 24,
                                  24, m_dialog, nullptr, nullptr, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(button, nullptr);
    // The answer is the icon shown before, and there was none.
    EXPECT_EQ(SendMessageA(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    // Each control hands back the very handle it was given. It remains the test's, which destroys
    // it after the controls are gone.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(picture, STM_GETICON, 0, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)), icon);
    vp::PumpMessages();
    for (HWND control : {picture, button}) {
        RECT r;
        GetWindowRect(control, &r);
        int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        // The icon's 8 pixels are centred: columns cx-4 .. cx+3.
        EXPECT_EQ(vp::GetScreenPixel(cx - 3, cy), RGB(255, 0, 0));
        // Columns cx to cx + 3 are the transparent half, so cx + 2 lies inside the icon and still
        // shows the background.
        EXPECT_EQ(vp::GetScreenPixel(cx + 2, cy), GetSysColor(COLOR_BTNFACE)) << "the mask lets the face show";
    }
    DestroyWindow(picture);
    DestroyWindow(button);
    DestroyIcon(icon);
    ImageList_Destroy(list);
    DeleteObject(strip);
    DeleteDC(memory);
    DeleteObject(red);
    DeleteObject(yellow);
}

TEST_F(ButtonTest, TemplateItemsLandWhereTheMeasuredFontsBaseUnitsPutThem) {
    // Measured as Windows does: 9 points at 96 dots an inch is a 12-pixel
    // character height; baseX the rounded average of the 52 letters'
    // widths, baseY the cell height.
    LOGFONTA font{};
    // 9 * 96 / 72 = 12. The minus sign asks for a character height, where a positive value would
    // mean the cell height.
    font.lfHeight = -12;
    font.lfCharSet = SHIFTJIS_CHARSET;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", kPanelFace);
    HFONT handle = CreateFontIndirectA(&font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, handle);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    SIZE letters{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(handle);
    // Dividing by 26 gives twice the average width, and adding 1 before halving rounds it. A total
    // of 338 gives 13, then (13 + 1) / 2 = 7 for an average of 6.5.
    int baseX = static_cast<int>((letters.cx / 26 + 1) / 2);
    int baseY = static_cast<int>(metrics.tmHeight);

    // Apply is at (70, 10), 50 x 14 dialog units.
    RECT apply = ScreenRectOf(kApply);
    POINT origin{apply.left, apply.top};
    ScreenToClient(m_dialog, &origin);
    // A horizontal unit is a quarter of baseX and a vertical one an eighth of baseY, with half the
    // divisor added to round. With baseX 7 the left edge is (490 + 2) / 4 = 123; with baseY 12 the
    // top is (120 + 4) / 8 = 15.
    EXPECT_EQ(origin.x, (70 * baseX + 2) / 4);
    EXPECT_EQ(origin.y, (10 * baseY + 4) / 8);
    EXPECT_EQ(apply.right - apply.left, (50 * baseX + 2) / 4);
    EXPECT_EQ(apply.bottom - apply.top, (14 * baseY + 4) / 8);

    // The controls write in the template's font.
    auto sent = reinterpret_cast<HFONT>(Send(kApply, WM_GETFONT));
    ASSERT_NE(sent, nullptr);
    // The dialog makes one font and gives each control the same handle.
    EXPECT_EQ(sent, reinterpret_cast<HFONT>(SendMessageA(m_dialog, WM_GETFONT, 0, 0)));
    LOGFONTA described{};
    GetObjectA(sent, sizeof described, &described);
    EXPECT_EQ(described.lfHeight, -12);
}

TEST_F(ButtonTest, TabMovesTheFocusAmongTabStopsAndKeysPressButtons) {
    HWND ok = GetDlgItem(m_dialog, IDOK);
    HWND apply = GetDlgItem(m_dialog, kApply);
    HWND grid = GetDlgItem(m_dialog, kGrid);
    HWND toolA = GetDlgItem(m_dialog, kToolA);
    // The walk starts from a known control, whatever had the focus after creation.
    SetFocus(ok);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), apply);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), grid);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), toolA);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), ok) << "past the last tab stop it wraps; B, the statics and the radios have none";
    // SHIFT is held down around the whole TAB press. Its release is then run through the loop too,
    // so the keys that follow are plain ones.
    vp::InputKeyDown(VK_SHIFT);
    Key(VK_TAB);
    vp::InputKeyUp(VK_SHIFT);
    RunDialogLoop();
    EXPECT_EQ(GetFocus(), toolA) << "shift-TAB goes back";
    EXPECT_TRUE(g_seen.commands.empty()) << "TAB clicks nothing";

    Key(VK_SPACE);
    EXPECT_EQ(ClicksOf(kToolA), 1) << "SPACE presses the focused button";
    EXPECT_EQ(Send(kToolA, BM_GETCHECK), BST_CHECKED);
    // B is no tab stop, so TAB passed it by; an arrow reaches it because it follows A in the same
    // group.
    Key(VK_RIGHT);
    EXPECT_EQ(GetFocus(), GetDlgItem(m_dialog, kToolB)) << "arrows move within the group";
    // The focus is on B, which is a check box in spite of its pushed look, so RETURN goes to OK
    // instead.
    Key(VK_RETURN);
    EXPECT_EQ(ClicksOf(IDOK), 1) << "RETURN off a push button is the default button";
    SetFocus(apply);
    Key(VK_RETURN);
    EXPECT_EQ(ClicksOf(kApply), 1) << "RETURN on a push button presses it";
    // Still the one click from before: Apply took RETURN itself and the default button was not
    // pressed as well.
    EXPECT_EQ(ClicksOf(IDOK), 1);
}

TEST_F(ButtonTest, ThemedPushButtonWearsTheStylesLookAndClassicWithoutIt) {
    // The fixture has painted the button in the classic look already, so it is invalidated to be
    // drawn again in the new one.
    vp::SetVisualStyleActive(true);
    HWND apply = GetDlgItem(m_dialog, kApply);
    InvalidateRect(apply, nullptr, TRUE);
    vp::PumpMessages();
    RECT rect = ScreenRectOf(kApply);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;

    // The style's own drawing of the same rectangle, for comparison.
    HMODULE uxtheme = LoadLibraryA("UxTheme.dll");
    ASSERT_NE(uxtheme, nullptr);
    // The functions are looked up by name at run time, so uxtheme has to stay loaded until the
    // last call through these pointers.
    auto open = reinterpret_cast<PFN_OpenThemeData>(reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "OpenThemeData")));
    auto draw = reinterpret_cast<PFN_DrawThemeBackground>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "DrawThemeBackground")));
    auto close = reinterpret_cast<PFN_CloseThemeData>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "CloseThemeData")));
    HTHEME theme = open(nullptr, L"BUTTON");
    ASSERT_NE(theme, nullptr);
    // The style draws the button in one state on a canvas of the same size, and selected points of
    // it are compared with the screen. The canvas starts in the dialog's face colour, so any pixel
    // the style leaves unpainted still agrees with the dialog behind the real button.
    auto expectLook = [&](int state, const char* what) {
        vptest::Canvas canvas(width, height, GetSysColor(COLOR_BTNFACE));
        RECT whole{0, 0, width, height};
        draw(theme, canvas.Dc(), BP_PUSHBUTTON, state, &whole, nullptr);
        // Along the border and the face away from the caption.
        for (POINT p : {POINT{0, height / 2}, POINT{width / 2, 0}, POINT{0, 0}, POINT{2, 2}, POINT{2, height - 3}}) {
            EXPECT_EQ(PixelOf(kApply, p.x, p.y), canvas.Pixel(p.x, p.y)) << what << " at " << p.x << "," << p.y;
        }
    };
    expectLook(PBS_NORMAL, "normal");
    MoveTo(CentreOf(kApply));
    Press();
    expectLook(PBS_PRESSED, "pressed");
    // The press has to end before the button is disabled, so that it does not go into the next
    // comparison still pushed.
    Release();
    EnableWindow(apply, FALSE);
    expectLook(PBS_DISABLED, "disabled");
    EnableWindow(apply, TRUE);
    close(theme);
    FreeLibrary(uxtheme);

    // Without the library the frame is classic again.
    vp::SetUxThemeAvailable(false);
    InvalidateRect(apply, nullptr, TRUE);
    vp::PumpMessages();
    EXPECT_EQ(PixelOf(kApply, 0, 5), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(ButtonTest, ThemedCheckBoxShowsTheStylesMarkForItsState) {
    vp::SetVisualStyleActive(true);
    Send(kGrid, BM_SETCHECK, BST_CHECKED);
    RECT rect = ScreenRectOf(kGrid);
    // The box is 13 pixels square, at the control's left edge and centred in its height: in a
    // control 16 high it starts at (16 - 13) / 2 = 1.
    int top = (rect.bottom - rect.top - 13) / 2;

    HMODULE uxtheme = LoadLibraryA("UxTheme.dll");
    auto open = reinterpret_cast<PFN_OpenThemeData>(reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "OpenThemeData")));
    auto draw = reinterpret_cast<PFN_DrawThemeBackground>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "DrawThemeBackground")));
    auto close = reinterpret_cast<PFN_CloseThemeData>(
        reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "CloseThemeData")));
    HTHEME theme = open(nullptr, L"BUTTON");
    ASSERT_NE(theme, nullptr);
    // Magenta appears nowhere in the dialog, so a pixel the style did not paint would count as
    // differing. The ASSERT inside returns from the lambda only; the test goes on with the next
    // state.
    auto expectMark = [&](int state) {
        vptest::Canvas canvas(13, 13, RGB(255, 0, 255));
        RECT box{0, 0, 13, 13};
        ASSERT_EQ(draw(theme, canvas.Dc(), BP_CHECKBOX, state, &box, nullptr), 0);
        int differing = 0;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                // All 169 pixels are added up before the check, so a wrong mark gives one failure
                // with a count instead of one for each pixel.
                differing += PixelOf(kGrid, x, top + y) != canvas.Pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "state " << state;
    };
    expectMark(CBS_CHECKEDNORMAL);
    // The message sends no click, but the box still has to be redrawn without its mark.
    Send(kGrid, BM_SETCHECK, BST_UNCHECKED);
    expectMark(CBS_UNCHECKEDNORMAL);
    EnableWindow(GetDlgItem(m_dialog, kGrid), FALSE);
    expectMark(CBS_UNCHECKEDDISABLED);
    close(theme);
    FreeLibrary(uxtheme);
}

TEST(FrameControl, CheckBoxShowsItsMarkAndGreysWhenInactive) {
    // The field turns to the face colour both when pushed and when inactive, but the mark is
    // greyed only when inactive, so the two are listed apart.
    struct Case {
        UINT state;
        int field;  // COLOR_ index inside the box
        int mark;   // -1: no mark
    } cases[] = {
        {DFCS_BUTTONCHECK, COLOR_WINDOW, -1},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, COLOR_BTNFACE, COLOR_WINDOWTEXT},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, COLOR_BTNFACE, COLOR_GRAYTEXT},
    };
    for (const Case& c : cases) {
        // DrawFrameControl is called on a canvas without any window, and the magenta ground would
        // show through where it failed to paint.
        vptest::Canvas canvas(13, 13, RGB(255, 0, 255));
        RECT box{0, 0, 13, 13};
        ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_BUTTON, c.state));
        EXPECT_EQ(canvas.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW)) << c.state;  // sunken outer edge
        EXPECT_EQ(canvas.Pixel(12, 12), GetSysColor(COLOR_BTNHIGHLIGHT)) << c.state;
        // (3, 3) is inside the edges and off the mark, so it shows the field in every case.
        EXPECT_EQ(canvas.Pixel(3, 3), GetSysColor(c.field)) << c.state;
        // The mark's lowest column is the third, at the field's middle.
        COLORREF middle = canvas.Pixel(5, 8);
        // With no mark the same pixel must show the field, which is why the expected colour falls
        // back to it for -1.
        EXPECT_EQ(middle, c.mark < 0 ? GetSysColor(c.field) : GetSysColor(c.mark)) << c.state;
    }
}
