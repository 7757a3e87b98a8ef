// Figures from files whose sizes, widths, margins and spacings are at the
// ends of int's range: the map draws them, the hit test and a drag handle
// them, and a figure of ordinary values beside them is untouched.
#include "DrawSession.h"
#include "GdtBuilder.h"

#include <vplatform/screen.h>

#include <climits>

using nlohmann::json;

namespace {

constexpr COLORREF kWitnessColour = RGB(0, 160, 0);

// One stored field of one kind of figure at an extreme.
struct ExtremeCase {
    const char* name;
    int kind;
    int lineStyle;
    int value;
    void (*set)(FigureSpec&, int);
    const char* dumpPath;  // where the dump shows the field
};

void SetBoxWidth(FigureSpec& f, int v) { f.boxWidth = v; }
void SetBoxHeight(FigureSpec& f, int v) { f.boxHeight = v; }
void SetMarginLeft(FigureSpec& f, int v) { f.marginLeft = v; }
void SetMarginTop(FigureSpec& f, int v) { f.marginTop = v; }
void SetMarginRight(FigureSpec& f, int v) { f.marginRight = v; }
void SetMarginBottom(FigureSpec& f, int v) { f.marginBottom = v; }
void SetFontSize(FigureSpec& f, int v) { f.fontSize = v; }
void SetOutlinedFontSize(FigureSpec& f, int v) { f.fontSize = v, f.outline = 1; }
void SetVerticalFontSize(FigureSpec& f, int v) { f.fontSize = v, f.vertical = 1, f.face = "@ＭＳ Ｐ明朝"; }
void SetCharSpacing(FigureSpec& f, int v) { f.charSpacing = v; }
void SetVerticalCharSpacing(FigureSpec& f, int v) { f.charSpacing = v, f.vertical = 1, f.face = "@ＭＳ Ｐ明朝"; }
void SetLineSpacing(FigureSpec& f, int v) { f.lineSpacing = v; }
void SetVerticalLineSpacing(FigureSpec& f, int v) { f.lineSpacing = v, f.vertical = 1, f.face = "@ＭＳ Ｐ明朝"; }
void SetLineWidth(FigureSpec& f, int v) { f.lineWidth = v; }

std::vector<ExtremeCase> Cases() {
    struct Field {
        const char* name;
        int kind;
        int lineStyle;
        void (*set)(FigureSpec&, int);
        const char* dumpPath;
    } const fields[] = {
        {"TextBoxWidth", 3, 1, SetBoxWidth, "/text/boxWidth"},
        {"TextBoxHeight", 3, 1, SetBoxHeight, "/text/boxHeight"},
        {"TextMarginLeft", 3, 1, SetMarginLeft, "/text/marginLeft"},
        {"TextMarginTop", 3, 1, SetMarginTop, "/text/marginTop"},
        {"TextMarginRight", 3, 1, SetMarginRight, "/text/marginRight"},
        {"TextMarginBottom", 3, 1, SetMarginBottom, "/text/marginBottom"},
        {"TextFontSize", 3, 1, SetFontSize, "/text/font/size"},
        {"TextOutlinedFontSize", 3, 1, SetOutlinedFontSize, "/text/font/size"},
        {"TextVerticalFontSize", 3, 1, SetVerticalFontSize, "/text/font/size"},
        {"TextCharSpacing", 3, 1, SetCharSpacing, "/text/font/charSpacing"},
        {"TextVerticalCharSpacing", 3, 1, SetVerticalCharSpacing, "/text/font/charSpacing"},
        {"TextLineSpacing", 3, 1, SetLineSpacing, "/text/font/lineSpacing"},
        {"TextVerticalLineSpacing", 3, 1, SetVerticalLineSpacing, "/text/font/lineSpacing"},
        {"TextFrameWidth", 3, 1, SetLineWidth, "/lineFill/lineWidth"},
        {"TextDashedFrameWidth", 3, 11, SetLineWidth, "/lineFill/lineWidth"},
        {"TextLineFontSize", 6, 1, SetFontSize, "/text/font/size"},
        {"TextLineCharSpacing", 6, 1, SetCharSpacing, "/text/font/charSpacing"},
        {"TextLineOutlinedFontSize", 6, 1, SetOutlinedFontSize, "/text/font/size"},
        {"RectangleLineWidth", 1, 1, SetLineWidth, "/lineFill/lineWidth"},
        {"RectangleDashedLineWidth", 1, 13, SetLineWidth, "/lineFill/lineWidth"},
        {"EllipseLineWidth", 2, 1, SetLineWidth, "/lineFill/lineWidth"},
        {"EllipseDoubleLineWidth", 2, 21, SetLineWidth, "/lineFill/lineWidth"},
        {"LineWidth", 4, 1, SetLineWidth, "/lineFill/lineWidth"},
        {"DashedLineWidth", 4, 11, SetLineWidth, "/lineFill/lineWidth"},
        {"AreaLineWidth", 5, 1, SetLineWidth, "/lineFill/lineWidth"},
    };
    std::vector<ExtremeCase> cases;
    for (const Field& field : fields) {
        for (int value : {INT_MIN, INT_MIN + 1, INT_MAX}) {
            cases.push_back({field.name, field.kind, field.lineStyle, value, field.set, field.dumpPath});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ExtremeCase>& info) {
    const ExtremeCase& c = info.param;
    std::string value = c.value == INT_MAX ? "Max" : (c.value == INT_MIN ? "Min" : "MinPlusOne");
    return std::string(c.name) + value;
}

}  // namespace

class StoredExtremes : public ::testing::TestWithParam<ExtremeCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        Run("view 400 300\ncenter 35.681 139.767\nzoom 16");
    }
    void Run(const std::string& script) { ASSERT_EQ(m_session.Run(script), HOST_EXIT_OK) << m_session.Errors(); }
    tagGEOPOS At(int x, int y) {
        tagGEOPOS pos;
        HPI_PixelToPos(HPI_GetActiveView(), POINT{x, y}, &pos);
        return pos;
    }
    COLORREF ScreenAt(POINT view) {
        ClientToScreen(HPI_GetHwnd(HPI_GetActiveView()), &view);
        return vp::GetScreenPixel(view.x, view.y);
    }

    // The figure under test around view pixel (200, 150), of ordinary
    // values but the one field.
    FigureSpec Figure(const ExtremeCase& c) {
        FigureSpec f;
        f.kind = c.kind;
        f.lineStyle = c.lineStyle;
        f.lineColor = RGB(0, 0, 255);
        f.text = "日本語のテキスト\r\n二行目 Text";
        tagGEOPOS centre = At(200, 150);
        if (c.kind == 1 || c.kind == 2) {
            tagGEOPOS corner = At(240, 120);
            f.lat = centre.lat, f.lon = centre.lon;
            f.auxLat = 2 * (corner.lat - centre.lat), f.auxLon = 2 * (corner.lon - centre.lon);
        } else if (c.kind == 3) {
            tagGEOPOS anchor = At(150, 220);
            f.lat = anchor.lat, f.lon = anchor.lon;
            f.auxLat = centre.lat, f.auxLon = centre.lon;
        } else {
            for (POINT p : {POINT{120, 150}, POINT{280, 150}, POINT{280, 200}}) {
                tagGEOPOS pos = At(p.x, p.y);
                f.points.push_back({pos.lat, pos.lon});
            }
        }
        c.set(f, c.value);
        return f;
    }
    // A small rectangle of ordinary values in the top-left corner, drawn last.
    FigureSpec Witness() {
        FigureSpec f;
        tagGEOPOS centre = At(40, 40), corner = At(50, 30);
        f.lat = centre.lat, f.lon = centre.lon;
        f.auxLat = 2 * (corner.lat - centre.lat), f.auxLon = 2 * (corner.lon - centre.lon);
        f.lineColor = kWitnessColour;
        return f;
    }
    DrawSession m_session;
};

TEST_P(StoredExtremes, FigureWithAStoredExtremeDrawsHitTestsAndDrags) {
    const ExtremeCase& c = GetParam();
    std::filesystem::path file = m_session.PathIn("extreme.gdt");
    WriteFile(file, GdtFile({{"L", 1, {Figure(c), Witness()}}}));
    int paints = m_session.Report()["map_paints"];
    Run("answer file " + file.string() + "\nmenu 16 1");
    EXPECT_GT(m_session.Report()["map_paints"].get<int>(), paints);
    json figures = m_session.Dump()["layers"][0]["figures"];
    ASSERT_EQ(figures.size(), 2u);
    // The stored value is read as it is; the box drawing keeps a negative
    // line width as width 1.
    const json::json_pointer field(c.dumpPath);
    const bool boxLineWidth = std::string(c.dumpPath) == "/lineFill/lineWidth" && c.kind <= 3;
    const int expected = boxLineWidth && c.value < 0 ? 1 : c.value;
    EXPECT_EQ(figures[0][field].get<int>(), expected);
    // The witness rectangle's outline is drawn over whatever the extreme
    // figure painted.
    EXPECT_EQ(ScreenAt(POINT{30, 40}), kWitnessColour);

    // The hit test finds the witness beside the extreme figure, and a drag
    // moves it by what the pointer moved.
    Run("move 35 30\nmove 35 31\nclick 35 31");
    figures = m_session.Dump()["layers"][0]["figures"];
    EXPECT_EQ(figures[1]["selected"], 1);
    EXPECT_EQ(figures[0]["selected"], 0);
    Run("move 35 30\ndrag 35 30 55 40");
    figures = m_session.Dump()["layers"][0]["figures"];
    POINT centre;
    HPI_PosToPixel(HPI_GetActiveView(), tagGEOPOS{figures[1]["centerLat"], figures[1]["centerLon"]}, &centre, nullptr);
    EXPECT_NEAR(centre.x, 60, 1);
    EXPECT_NEAR(centre.y, 50, 1);

    // Over the extreme figure, the answer of the hit test is the same each
    // time it is asked, and acting on it (a click, then a drag) keeps the
    // stored value.
    Run("move 200 150\nmove 201 150\nclick 201 150");
    const json first = m_session.Dump()["layers"][0]["figures"][0]["selected"];
    Run("move 390 290\nclick 390 290\nmove 200 150\nmove 201 150\nclick 201 150");
    EXPECT_EQ(m_session.Dump()["layers"][0]["figures"][0]["selected"], first);
    Run("move 201 150\ndrag 201 150 231 170");
    figures = m_session.Dump()["layers"][0]["figures"];
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0][field].get<int>(), expected);
}

INSTANTIATE_TEST_SUITE_P(AtTheEndsOfInt, StoredExtremes, ::testing::ValuesIn(Cases()), CaseName);
