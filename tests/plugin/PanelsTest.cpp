// The tool palette and the layer list, used through clicks on their painted
// controls in the real host.
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostTestSupport.h"

using nlohmann::json;

namespace {

// Tool n has the control id kToolFirst + n, so the rectangle tool, number 2, is 23403.
constexpr int kToolFirst = 23401;
constexpr int kUndo = 23536;
constexpr int kRedo = 23537;
constexpr int kEditLock = 23440;
constexpr int kLineColour = 23102;
constexpr int kLineWidth = 23100;
constexpr int kLineStyle = 23101;
constexpr int kFillPattern = 23315;
constexpr int kLayerListButton = 23529;
constexpr int kLayerNew = 23586;
constexpr int kLayerDelete = 23587;
constexpr int kLayerUp = 23588;
constexpr int kLayerList = 23567;
// Needed to work out scroll ranges: 30 rows take 30 * 24 = 720 pixels.
constexpr int kRowHeight = 24;

// The line ends in a newline, so calls can be joined into one script and run in order. Pick does
// the same.
std::string Click(const std::string& panel, int id) {
    return "click-control " + panel + " " + std::to_string(id) + "\n";
}

// The index is the item's position in the list, which is not always the attribute's value; see
// PickedListItemsSetTheirAttribute.
std::string Pick(int id, int index) {
    return "pick palette " + std::to_string(id) + " " + std::to_string(index) + "\n";
}

// The report's entry of control id of a panel.
json PanelControl(const json& report, const char* panel, int id) {
    for (const json& control : report["controls"][panel]) {
        if (control["id"] == id) return control;
    }
    // A control that is not found gives a null value. Its "selection" then equals no expected
    // number, so the comparison fails; RectOf, however, needs a control that was found.
    return json();
}

json PaletteControl(const json& report, int id) { return PanelControl(report, "palette", id); }

// The four numbers are left, top, right and bottom, so a height is the fourth minus the second.
RECT RectOf(const json& control) {
    const json& r = control["rect"];
    return RECT{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
}

// The panel's client area as the screen shows it.
PngImage PanelPicture(DrawSession& session, const std::string& panel) {
    // The host writes the picture to a file in the session's folder and it is read back from
    // there. The checks are not fatal ones, because those cannot be used in a function that
    // returns a value.
    std::string path = session.PathIn(panel + ".png").string();
    EXPECT_EQ(session.Run("screenshot " + panel + " " + path + "\n"), HOST_EXIT_OK) << session.Errors();
    PngImage image;
    EXPECT_TRUE(ReadPng(path, &image)) << path;
    return image;
}

// Names come in the drawing's order, first layer first, which is the reverse of the rows in the
// layer list.
std::vector<std::string> LayerNames(const json& drawing) {
    std::vector<std::string> names;
    for (const json& layer : drawing["layers"]) names.push_back(layer["name"]);
    return names;
}

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 400 300\ncenter 35.681 139.767\nzoom 16");
    }
    // A failed assertion here leaves just this helper: the test is marked as failed but carries on
    // with its next line.
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    // The layer list shown, with layers A, B, C (the first one "新規 #1").
    void ThreeLayers() { Run(Click("palette", kLayerListButton) + Click("layers", kLayerNew) + Click("layers", kLayerNew)); }

    DrawSession m_session;
};

TEST_F(Panels, ToolButtonsArmTheirToolOneAtATime) {
    // Tool 0 comes last, after others have been armed, so that choosing it is a real change and
    // not the starting state.
    for (int tool : {2, 5, 8, 1, 0}) {
        SCOPED_TRACE(tool);
        Run(Click("palette", kToolFirst + tool));
        json drawing = m_session.Dump();
        EXPECT_EQ(drawing["tool"]["current"], tool);
        EXPECT_EQ(drawing["tool"]["palette"], tool);
    }
    // A second click keeps the tool.
    Run(Click("palette", kToolFirst + 3) + Click("palette", kToolFirst + 3));
    EXPECT_EQ(m_session.Dump()["tool"]["current"], 3);
}

TEST_F(Panels, ColourGoesToEveryAttributeOfTheSelectionWithoutUndoOrModified) {
    Run(Click("palette", kToolFirst + 2) + "drag 100 100 200 180\n");
    // Selected, then saved: the drawing is unmodified.
    Run("click 100 140\nanswer file " + m_session.PathIn("drawn.gdt").string() + "\nmenu 80 1\n");
    // Taken after the save, so that any difference in "undo" or "modified" further down comes from
    // the colour alone. The click at (100, 140) had hit the left edge of the rectangle dragged
    // from (100, 100) to (200, 180).
    json before = m_session.Dump();
    ASSERT_EQ(before["layers"][0]["figures"][0]["selected"], 1);
    ASSERT_EQ(before["modified"], 0);
    Run("answer colour 0000FF\n" + Click("palette", kLineColour));
    json after = m_session.Dump();
    EXPECT_EQ(after["palette"]["lineColor"], 0xFF0000) << "RRGGBB 0000FF is COLORREF 0x00FF0000";
    // The whole attribute record is compared, not just the colour: the selected figure takes over
    // everything the palette holds.
    EXPECT_EQ(after["layers"][0]["figures"][0]["lineFill"], after["palette"]);
    EXPECT_EQ(after["modified"], 0);
    EXPECT_EQ(after["undo"], before["undo"]) << "no snapshot";
}

TEST_F(Panels, UndoAndRedoOnThePaletteTakeBackAndRestoreTheLastFigureAndRedraw) {
    Run(Click("palette", kToolFirst + 2) + "drag 100 100 200 180\n");
    ASSERT_EQ(m_session.Dump()["layers"][0]["figures"].size(), 1u);
    // This is a running count of map paints. The tests ask for an increase and not for an exact
    // number, since one change may cause more than one paint.
    int paints = m_session.Report()["map_paints"];
    Run(Click("palette", kUndo));
    EXPECT_TRUE(m_session.Dump()["layers"][0]["figures"].empty());
    int undone = m_session.Report()["map_paints"];
    EXPECT_GT(undone, paints);
    Run(Click("palette", kRedo));
    EXPECT_EQ(m_session.Dump()["layers"][0]["figures"].size(), 1u);
    EXPECT_GT(m_session.Report()["map_paints"].get<int>(), undone);
}

TEST_F(Panels, TheLockButtonTogglesTheEditLock) {
    Run(Click("palette", kEditLock));
    EXPECT_EQ(m_session.Dump()["editLock"], 1);
    Run(Click("palette", kEditLock));
    EXPECT_EQ(m_session.Dump()["editLock"], 0);
}

// With n layers, row r shows layer n - 1 - r. For three layers, row 2 is layer 0 and row 0 is
// layer 2.
TEST_F(Panels, TheLayerListShowsTheLastLayerOnTop) {
    ThreeLayers();
    json drawing = m_session.Dump();
    ASSERT_EQ(LayerNames(drawing), (std::vector<std::string>{"新規 #1", "新規 #2", "新規 #3"}));
    EXPECT_EQ(drawing["current"], 2) << "a new layer becomes current";
    Run("layer-row 2\n");
    EXPECT_EQ(m_session.Dump()["current"], 0) << "the bottom row is the first layer";
    Run("layer-row 0\n");
    EXPECT_EQ(m_session.Dump()["current"], 2);
}

TEST_F(Panels, ACheckBoxHidesALayerWithoutMakingItCurrent) {
    ThreeLayers();
    // Row 1 of three is also layer 1, so the index is the same counted from either end. Layer 2 is
    // current and must stay so.
    Run("layer-check 1\n");
    json drawing = m_session.Dump();
    EXPECT_EQ(drawing["layers"][1]["visible"], 0);
    EXPECT_EQ(drawing["current"], 2);
    Run("layer-check 1\n");
    EXPECT_EQ(m_session.Dump()["layers"][1]["visible"], 1);
}

TEST_F(Panels, UpOnTheTopRowChangesNothing) {
    ThreeLayers();
    Run(Click("layers", kLayerUp));
    json drawing = m_session.Dump();
    EXPECT_EQ(LayerNames(drawing), (std::vector<std::string>{"新規 #1", "新規 #2", "新規 #3"}));
    EXPECT_EQ(drawing["current"], 2);
    // Up in the list means later in the drawing: row 1 is "#2" at index 1, which changes places
    // with "#3" at index 2. On the top row there is no later place to move to.
    Run("layer-row 1\n" + Click("layers", kLayerUp));
    EXPECT_EQ(LayerNames(m_session.Dump()), (std::vector<std::string>{"新規 #1", "新規 #3", "新規 #2"}));
}

TEST_F(Panels, DeleteAsksWithNoPreselectedAndNoKeepsTheLayer) {
    ThreeLayers();
    // The answer has to be queued before the click, since the click opens the question.
    Run("answer no\n" + Click("layers", kLayerDelete));
    EXPECT_EQ(m_session.Dump()["layers"].size(), 3u);
    json asked = m_session.Report()["modal"].back();
    EXPECT_EQ(asked["text"], "このレイヤーを削除してよろしいですか?\n新規 #3");
    // The mask keeps the button set and the default button and drops the icon bits 0xF0. What
    // remains, 0x104, is 0x004 for Yes/No plus 0x100 for the second button as default.
    EXPECT_EQ(asked["flags"].get<int>() & 0xF0F, 0x104) << "Yes/No with the second button the default";
    Run("answer yes\n" + Click("layers", kLayerDelete));
    EXPECT_EQ(LayerNames(m_session.Dump()), (std::vector<std::string>{"新規 #1", "新規 #2"}));
}

TEST_F(Panels, DeletingTheLastLayerLeavesAFreshOne) {
    Run(Click("palette", kLayerListButton) + "answer yes\n" + Click("layers", kLayerDelete));
    json drawing = m_session.Dump();
    // The drawing is not left without layers: the count is back at one, and the current index is
    // valid again.
    ASSERT_EQ(drawing["layers"].size(), 1u);
    EXPECT_EQ(drawing["current"], 0);
}

TEST_F(Panels, PickedListItemsSetTheirAttribute) {
    // Style index 2 is code 13: the list leaves out code 12.
    struct Case {
        int id, index;
        const char* attribute;
        int value;
    } const cases[] = {
        {kLineStyle, 0, "lineStyle", 1}, {kLineStyle, 2, "lineStyle", 13}, {kLineStyle, 4, "lineStyle", 15},
        {kLineWidth, 7, "lineWidth", 7}, {kFillPattern, 40, "fillPattern", 40}, {kFillPattern, 1, "fillPattern", 1},
    };
    // The dump must show the attribute's value and the control the item's index. The two differ
    // for line styles, where item 2 means 13, and agree for widths and patterns.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + std::to_string(c.index));
        Run(Pick(c.id, c.index));
        EXPECT_EQ(m_session.Dump()["palette"][c.attribute], c.value);
        EXPECT_EQ(PaletteControl(m_session.Report(), c.id)["selection"], c.index);
    }
}

// Code 12 has no item: its place in the six codes (2) is lowered by one, as
// for every code after it, so the list shows the item before, code 11.
TEST_F(Panels, ASelectedFigureOfStyle12ShowsTheItemBeforeIt) {
    // The figure is brought in through a file because the palette's list has no item for style 12.
    FigureSpec rectangle;
    rectangle.kind = 1;
    rectangle.lat = 35.681;
    rectangle.lon = 139.767;
    rectangle.auxLat = 0.001;
    rectangle.auxLon = 0.001;
    rectangle.lineStyle = 12;
    rectangle.lineWidth = 3;
    std::filesystem::path file = m_session.PathIn("style12.gdt");
    WriteFile(file, GdtFile({{"Roads", 1, {rectangle}}}));
    Run("answer file " + file.string() + "\nmenu 16 1\n");
    // The rectangle's left edge runs through the view's centre line.
    POINT left;
    // The box is centred on its position and auxLon is its full width, so the edge lies 0.001 / 2
    // = 0.0005 degrees to the west. At the latitude of the view's centre that is pixel row 150 of
    // 300.
    HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{35.681, 139.767 - 0.0005}, &left, nullptr);
    Run("click " + std::to_string(left.x) + " 150\n");
    json drawing = m_session.Dump();
    ASSERT_EQ(drawing["layers"][0]["figures"][0]["selected"], 1);
    EXPECT_EQ(drawing["palette"]["lineStyle"], 12);
    // The attribute keeps 12 while the list shows item 1: place 2 among the codes, lowered by one.
    // The width has no such gap, so 3 is item 3.
    EXPECT_EQ(PaletteControl(m_session.Report(), kLineStyle)["selection"], 1);
    EXPECT_EQ(PaletteControl(m_session.Report(), kLineWidth)["selection"], 3);

    // A cancelled colour dialog still applies the attributes, unchanged:
    // the figure keeps code 12, which the list cannot show.
    int paints = m_session.Report()["map_paints"];
    Run("answer cancel\n" + Click("palette", kLineColour));
    drawing = m_session.Dump();
    EXPECT_EQ(drawing["layers"][0]["figures"][0]["lineFill"]["lineStyle"], 12);
    EXPECT_EQ(drawing["layers"][0]["figures"][0]["lineFill"], drawing["palette"]);
    EXPECT_GT(m_session.Report()["map_paints"].get<int>(), paints) << "applied and redrawn";
}

TEST_F(Panels, TheLayerListScrollsAPixelALineAndEndsFlushWithTheBottom) {
    std::string script = Click("palette", kLayerListButton);
    constexpr int kLayers = 30;
    for (int i = 1; i < kLayers; ++i) script += Click("layers", kLayerNew);
    Run(script);
    ASSERT_EQ(m_session.Dump()["layers"].size(), static_cast<size_t>(kLayers));
    auto scrolled = [this] { return PanelControl(m_session.Report(), "layers", kLayerList)["scroll"].get<int>(); };
    const std::string scroll = "scroll layers " + std::to_string(kLayerList) + " ";
    Run(scroll + "line-up\n");
    EXPECT_EQ(scrolled(), 0) << "nothing above the top";
    Run(scroll + "line-down\n" + scroll + "line-down\n" + scroll + "line-down\n");
    EXPECT_EQ(scrolled(), 3) << "one pixel a line";
    Run(scroll + "bottom\n");
    json list = PanelControl(m_session.Report(), "layers", kLayerList);
    // The page is the client area, inside the list's sunken edge.
    int height = list["rect"][3].get<int>() - list["rect"][1].get<int>() - 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(scrolled(), kLayers * kRowHeight - height) << "the last row ends at the bottom edge";
    Run(scroll + "top\n");
    EXPECT_EQ(scrolled(), 0);
    // The top row is the last layer again.
    Run("layer-row 0\n");
    EXPECT_EQ(m_session.Dump()["current"], kLayers - 1);
}

// The answer "command" picks an item from the popup menu by its id: 23568 renames, 23569 deletes.
// The answer after it goes to the dialog which that item opens.
TEST_F(Panels, TheListsMenuRenamesAndDeletesTheCurrentLayerNotTheRowClicked) {
    ThreeLayers();
    // The bottom row (the first layer) is right-clicked; the third is current.
    Run("answer command 23568\nanswer text 道路\nlayer-menu 2\n");
    json drawing = m_session.Dump();
    // Row 2 was clicked, which is layer 0, yet the name at index 2 has changed.
    EXPECT_EQ(LayerNames(drawing), (std::vector<std::string>{"新規 #1", "新規 #2", "道路"}));
    // Renaming counts as a change to the drawing, unlike setting a colour on the selection.
    EXPECT_EQ(drawing["modified"], 1);
    // Cancelled, nothing changes.
    Run("answer command 23568\nanswer cancel\nlayer-menu 0\n");
    EXPECT_EQ(LayerNames(m_session.Dump()), (std::vector<std::string>{"新規 #1", "新規 #2", "道路"}));
    // Delete asks about the current layer and removes it, whichever row was clicked.
    Run("answer command 23569\nanswer yes\nlayer-menu 2\n");
    EXPECT_EQ(LayerNames(m_session.Dump()), (std::vector<std::string>{"新規 #1", "新規 #2"}));
    EXPECT_EQ(m_session.Report()["modal"].back()["text"], "このレイヤーを削除してよろしいですか?\n道路");
}

// A second panel would start with its list at the top.
TEST_F(Panels, TheLayerListButtonTwiceShowsTheSamePanel) {
    std::string script = Click("palette", kLayerListButton);
    for (int i = 1; i < 30; ++i) script += Click("layers", kLayerNew);
    const std::string lineDown = "scroll layers " + std::to_string(kLayerList) + " line-down\n";
    Run(script + lineDown + lineDown);
    // The position has to be away from 0 first; otherwise a newly built panel could not be told
    // from the old one.
    ASSERT_EQ(PanelControl(m_session.Report(), "layers", kLayerList)["scroll"], 2);
    Run(Click("palette", kLayerListButton));
    json report = m_session.Report();
    EXPECT_EQ(PanelControl(report, "layers", kLayerList)["scroll"], 2);
    EXPECT_EQ(report["feature_bar"]["title"], "Velmora");
}

TEST_F(Panels, RestingOnAControlShowsItsTooltipAfterTheDelay) {
    // No wait follows, so the report is taken before the tooltip is due. The loop then rests on
    // the same control first, this time with a wait.
    Run("hover palette " + std::to_string(kUndo) + "\n");
    EXPECT_TRUE(m_session.Report()["tooltip"].is_null()) << "not before the delay";
    struct Case {
        int id;
        const char* text;
    } const cases[] = {
        {kUndo, "アンドゥ"},
        {kToolFirst + 2, "矩形描画ツール"},
        {kLineStyle, "線スタイルの選択"},
        {kEditLock, "変更禁止にする"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each round moves to another control, so the tooltip has to change its text with the
        // control and not just appear once.
        Run("hover palette " + std::to_string(c.id) + "\nwait 1000\n");
        json tip = m_session.Report()["tooltip"];
        ASSERT_FALSE(tip.is_null());
        EXPECT_EQ(tip["text"], c.text);
    }
}

// The pixel inside the top-left corner of a palette button tells its frame:
// pressed or at rest, classic or themed.
COLORREF InnerCorner(const PngImage& picture, const json& report, int id) {
    // One pixel in from the corner lies within the frame.
    RECT button = RectOf(PaletteControl(report, id));
    return picture.Pixel(button.left + 1, button.top + 1);
}

TEST_F(Panels, TheLockStaysOnAndPressedWhenAnAttributeChanges) {
    // The attribute is picked after the lock is set, because it is the palette's update after a
    // pick that might reset the button.
    Run(Click("palette", kEditLock) + Pick(kLineWidth, 3));
    EXPECT_EQ(m_session.Dump()["editLock"], 1);
    PngImage picture = PanelPicture(m_session, "palette");
    json report = m_session.Report();
    // Buttons in a known state serve as references, so no theme colour is written into the test:
    // tool 0 is current and therefore pressed, Undo is at rest.
    EXPECT_EQ(InnerCorner(picture, report, kEditLock), InnerCorner(picture, report, kToolFirst))
        << "pressed like the current tool's button";
    EXPECT_NE(InnerCorner(picture, report, kEditLock), InnerCorner(picture, report, kUndo))
        << "unlike a button at rest";
    Run(Click("palette", kEditLock));
    // A new picture is needed after the click, but the old report will do, since only the buttons'
    // rectangles are read from it.
    picture = PanelPicture(m_session, "palette");
    EXPECT_EQ(InnerCorner(picture, report, kEditLock), InnerCorner(picture, report, kUndo));
}

// Without the visual-style library, or with it but no style active, a
// button wears the classic raised frame: the light 3D colour on its left,
// the dark shadow on its right.
TEST(PanelThemes, ButtonsShowClassicFramesWithoutAnActiveVisualStyle) {
    struct Case {
        const char* name;
        bool noUxTheme, classicTheme, classicFrames;
    } const cases[] = {
        {"visual style", false, false, false},
        {"no visual-style library", true, false, true},
        {"no style active", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.noUxTheme = c.noUxTheme;
        options.classicTheme = c.classicTheme;
        DrawSession session(options, "");
        ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
        PngImage picture = PanelPicture(session, "palette");
        RECT button = RectOf(PaletteControl(session.Report(), kUndo));
        int middle = (button.top + button.bottom) / 2;
        bool classic = picture.Pixel(button.left, middle) == GetSysColor(COLOR_3DLIGHT) &&
                       picture.Pixel(button.right - 1, middle) == GetSysColor(COLOR_3DDKSHADOW);
        EXPECT_EQ(classic, c.classicFrames);
        // The next case loads the plug-in again in this process: this one
        // ends first, as the host ends, or its windows would be lost.
        EXPECT_EQ(session.Run("quit"), HOST_EXIT_OK) << session.Errors();
    }
}

TEST_F(Panels, AResizedLayerListStartsAgainAtTheTopWithItsNewPage) {
    std::string script = Click("palette", kLayerListButton);
    constexpr int kLayers = 30;
    for (int i = 1; i < kLayers; ++i) script += Click("layers", kLayerNew);
    const std::string scroll = "scroll layers " + std::to_string(kLayerList) + " ";
    Run(script + scroll + "line-down\n" + scroll + "line-down\n");
    auto list = [this] { return PanelControl(m_session.Report(), "layers", kLayerList); };
    ASSERT_EQ(list()["scroll"], 2);
    int before = RectOf(list()).bottom - RectOf(list()).top;
    auto strip = [this] { return RectOf(PanelControl(m_session.Report(), "layers", 23033)); };
    RECT stripBefore = strip();

    Run("view 400 240\n");
    RECT after = RectOf(list());
    EXPECT_EQ(after.bottom - after.top, before - 60) << "the list follows the panel";
    EXPECT_EQ(list()["scroll"], 0) << "a resize starts at the top";
    EXPECT_EQ(strip().top, stripBefore.top - 60) << "the bottom strip moves up with the panel's bottom";
    Run(scroll + "bottom\n");
    EXPECT_EQ(list()["scroll"], kLayers * kRowHeight - (after.bottom - after.top - 2 * GetSystemMetrics(SM_CYEDGE)))
        << "the page is the new client height";
}

// A name too long for its row ends in an ellipsis: the last ink of the row
// is three low dots, not the cut edge of a character.
TEST_F(Panels, ALongLayerNameEndsInAnEllipsis) {
    std::string name;
    for (int i = 0; i < 24; ++i) name += "漢";
    Run(Click("palette", kLayerListButton) + "answer command 23568\nanswer text " + name + "\nlayer-menu 0\n" +
        Click("layers", kLayerNew));
    ASSERT_EQ(LayerNames(m_session.Dump())[0], name);
    PngImage picture = PanelPicture(m_session, "layers");
    RECT list = RectOf(PanelControl(m_session.Report(), "layers", kLayerList));
    // The rows start inside the list's sunken edge.
    InflateRect(&list, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    // Row 1 from the top: the long name, not current, on the button face.
    int top = list.top + kRowHeight + 2, bottom = list.top + 2 * kRowHeight - 2;
    // Inside the row's two-pixel edge, left of the list's scroll bar.
    int left = list.left + kRowHeight, right = list.right - GetSystemMetrics(SM_CXVSCROLL) - 2;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int lastInk = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (picture.Pixel(x, y) != face) lastInk = std::max(lastInk, x);
    ASSERT_GT(lastInk, left);
    int inkTop = bottom, inkBottom = top;
    for (int x = lastInk - 8; x <= lastInk; ++x)
        for (int y = top; y < bottom; ++y)
            if (picture.Pixel(x, y) != face) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    EXPECT_LE(inkBottom - inkTop, 3) << "ink rows " << inkTop << ".." << inkBottom;
}

// The palette tells its parent where it was dropped (message 0x0495); this
// host then docks it again where it was.
TEST_F(Panels, ADraggedPaletteTellsTheHostWhereItWasDroppedAndDocksAgain) {
    // The Undo button's rectangle stands for the palette's place: should the palette dock
    // elsewhere, the button would move with it.
    RECT before = RectOf(PaletteControl(m_session.Report(), kUndo));
    Run("move-panel palette 30 40\n");
    json report = m_session.Report();
    ASSERT_FALSE(report["panel_move"].is_null());
    // The message must name the palette's own panel id, so that the host knows which panel was
    // dropped.
    EXPECT_EQ(report["panel_move"]["panel"], report["panels"][0]["id"]);
    EXPECT_EQ(report["panel_move"]["x"], 30) << "the pointer in the panel area, which starts at the screen's left";
    EXPECT_EQ(report["panel_move"]["y"], 40);
    RECT after = RectOf(PaletteControl(report, kUndo));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // Docked again, the palette still takes clicks where it paints.
    Run(Click("palette", kToolFirst + 2));
    EXPECT_EQ(m_session.Dump()["tool"]["current"], 2);
}

}  // namespace
