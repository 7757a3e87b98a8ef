// Every control of every page of the figure property sheet, clicked at its
// centre through the platform's input as a person clicks it: the click must
// reach the control (it takes the focus and does what a click on it does).
#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostTestSupport.h"
#include "ScreenClicks.h"

#include <windows.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>

#include <strings.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kLat = 35.681, kLon = 139.767;
constexpr int kRect = 1, kEllipse = 2, kText = 3, kLine = 4, kArea = 5, kTextLine = 6;
constexpr int kLatLonDegrees = 23559, kLatLonLastField = 23562, kLatLonMenu = 23563;

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

bool IsClass(HWND hwnd, const char* name) { return strcasecmp(ClassOf(hwnd).c_str(), name) == 0; }

LONG StyleOf(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE); }

// Labels and frames take no clicks of their own.
bool TakesClicks(HWND hwnd) {
    if (IsClass(hwnd, "Static")) return false;
    return !(IsClass(hwnd, "Button") && (StyleOf(hwnd) & BS_TYPEMASK) == BS_GROUPBOX);
}

// Every window inside the page, depth first, in creation order.
void CollectControls(HWND parent, std::vector<HWND>* out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        out->push_back(child);
        CollectControls(child, out);
    }
}

size_t RequestsOfKind(const char* kind) {
    size_t count = 0;
    for (const vp::ModalRequest& request : vp::GetModalDriver().Requests()) count += request.kind == kind;
    return count;
}

FigureSpec Figure(int kind, double lat, double lon) {
    FigureSpec figure;
    figure.kind = kind;
    figure.name = "図";
    figure.text = "東京";
    figure.lat = lat;
    figure.lon = lon;
    switch (kind) {
        case kRect:
        case kEllipse:
            figure.auxLat = 0.001;
            figure.auxLon = 0.0012;
            break;
        case kText:
            figure.auxLat = lat + 0.0005;
            figure.auxLon = lon + 0.0005;
            figure.boxWidth = 120;
            figure.boxHeight = 60;
            break;
        case kArea:
            figure.points = {{lat, lon - 0.001}, {lat, lon + 0.001}, {lat + 0.0008, lon}};
            break;
        default:
            figure.points = {{lat, lon - 0.001}, {lat, lon + 0.001}};
            break;
    }
    return figure;
}

struct Clicked {
    int page;
    int id;
    std::string className;
};

class SheetClicks : public ::testing::Test {
protected:
    // Decimal degrees: each coordinate control shows two fields and "#".
    SheetClicks() : m_session(7840, "[Draw]\nLatLonEditLat=2\nLatLonEditLon=2\n") {}
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 800 600\ncenter 35.681 139.767\nzoom 16");
    }
    void TearDown() override { vp::GetModalDriver().SetCallback(nullptr); }
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    POINT PixelOf(double lat, double lon) {
        POINT pixel;
        HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{lat, lon}, &pixel, nullptr);
        return pixel;
    }

    // Clicks every control of every page of the sheet and checks that each
    // click reached its control; the sheet is cancelled at the end.
    void WorkSheet(HWND sheet) {
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        ASSERT_NE(tabs, nullptr);
        int pages = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
        m_pages = pages;
        for (int page = 0; page < pages; ++page) {
            RECT item{};
            SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
            POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ClientToScreen(tabs, &centre);
            ClickAt(centre);
            ASSERT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), page) << "the tab's click shows the page";
            HWND shown = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            std::vector<HWND> controls;
            CollectControls(shown, &controls);
            for (HWND control : controls) {
                // A click before may have hidden or disabled it (the mode buttons do).
                if (!IsWindowVisible(control) || !IsWindowEnabled(control) || !TakesClicks(control)) continue;
                ClickControl(page, tabs, control);
            }
        }
        ClickAt(CentreOf(GetDlgItem(sheet, IDCANCEL)));
    }

    void ClickControl(int page, HWND tabs, HWND control) {
        int id = GetDlgCtrlID(control);
        std::string className = ClassOf(control);
        SCOPED_TRACE("page " + std::to_string(page) + ", control " + std::to_string(id) + " (" + className + ")");
        // The focus starts elsewhere, so that only the click can bring it.
        SetFocus(tabs);
        vp::PumpMessages();
        size_t colours = RequestsOfKind("colour");
        size_t menus = RequestsOfKind("menu");
        ClickAt(CentreOf(control));
        m_clicked.push_back(Clicked{page, id, className});
        HWND focus = GetFocus();
        EXPECT_TRUE(focus == control || IsChild(control, focus)) << "the click gives the control the focus";
        bool ownerDrawn = IsClass(control, "Button") && (StyleOf(control) & BS_TYPEMASK) == BS_OWNERDRAW;
        if (IsClass(control, "ComboBox") && (StyleOf(control) & 3) == CBS_DROPDOWNLIST) {
            EXPECT_TRUE(SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0)) << "the list opens";
        } else if (ownerDrawn) {
            EXPECT_EQ(RequestsOfKind("colour"), colours + 1) << "the swatch asks for a colour";
        } else if (id == kLatLonMenu) {
            EXPECT_EQ(RequestsOfKind("menu"), menus + 1) << "the notation menu opens";
        } else if (IsClass(control, "Edit") && id >= kLatLonDegrees && id <= kLatLonLastField) {
            DWORD start = 0, end = 0;
            SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthA(control))) << "a coordinate field selects its text";
        }
    }

    // Opens the sheet of the figure under (lat, lon) from its menu and works it.
    void ClickEverything(double lat, double lon) {
        m_pages = 0;
        m_clicked.clear();
        bool inSheet = false;
        vp::GetModalDriver().SetCallback([&](const vp::ModalRequest& request, HWND dialog, int* button) {
            if (request.kind == "dialog" && !inSheet) {
                inSheet = true;
                WorkSheet(dialog);
                inSheet = false;
                *button = IDCANCEL;
                return true;
            }
            if (!inSheet) return false;  // the figure menu takes the queued answer
            // What the sheet's controls open is closed again.
            *button = request.kind == "colour" ? IDCANCEL : 0;
            return true;
        });
        POINT at = PixelOf(lat, lon);
        Run("answer command 23547\nrclick " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
        vp::GetModalDriver().SetCallback(nullptr);
    }

    std::multiset<int> ClickedOnPage(int page) const {
        std::multiset<int> ids;
        for (const Clicked& c : m_clicked)
            if (c.page == page) ids.insert(c.id);
        return ids;
    }

    DrawSession m_session;
    int m_pages = 0;
    std::vector<Clicked> m_clicked;
};

TEST_F(SheetClicks, EveryControlOfEveryPageTakesAClickAtItsCentre) {
    struct Case {
        const char* name;
        FigureSpec figure;
        double clickLat, clickLon;
        int pages;
        int coordinateControls;  // on the general page
        bool attributes;         // the last page is the attributes page
    } const cases[] = {
        {"rectangle", Figure(kRect, kLat, kLon), kLat, kLon - 0.0006, 2, 6, true},
        {"ellipse", Figure(kEllipse, kLat - 0.002, kLon), kLat - 0.002, kLon - 0.0006, 2, 6, true},
        {"text area", Figure(kText, kLat + 0.002, kLon), kLat + 0.002, kLon, 4, 4, true},
        {"line", Figure(kLine, kLat, kLon + 0.004), kLat, kLon + 0.004, 2, 0, true},
        {"area", Figure(kArea, kLat - 0.002, kLon + 0.004), kLat - 0.002, kLon + 0.004, 2, 0, true},
        {"text line", Figure(kTextLine, kLat + 0.002, kLon + 0.004), kLat + 0.002, kLon + 0.004, 3, 0, false},
    };
    // The attributes page: line colour, width, style; fill colour, pattern.
    const int attributeControls[] = {23102, 23100, 23101, 23314, 23315};
    std::vector<FigureSpec> figures;
    for (const Case& c : cases) figures.push_back(c.figure);
    std::filesystem::path file = m_session.PathIn("all.gdt");
    WriteFile(file, GdtFile({{"図形", 1, figures}}));
    Run("answer file " + file.string() + "\nmenu 16 1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickEverything(c.clickLat, c.clickLon);
        ASSERT_EQ(m_pages, c.pages) << "the figure's sheet opened";
        for (int page = 0; page < c.pages; ++page) EXPECT_FALSE(ClickedOnPage(page).empty()) << "page " << page;
        // Each coordinate control's two decimal fields and its "#" were clicked.
        EXPECT_EQ(ClickedOnPage(0).count(kLatLonMenu), static_cast<size_t>(c.coordinateControls));
        EXPECT_EQ(ClickedOnPage(0).count(kLatLonDegrees), static_cast<size_t>(c.coordinateControls));
        if (c.attributes) {
            for (int id : attributeControls) EXPECT_EQ(ClickedOnPage(c.pages - 1).count(id), 1u) << id;
        }
    }
}

}  // namespace
