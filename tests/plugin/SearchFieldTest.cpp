// The search field on the host's frame with the real plug-in as its
// target: text typed into it in code page 932, Return searches, and a click
// on a result or the arrows and Return centre the map view on it. Input goes
// through the script verbs and the platform's input calls.
#include <vplatform/input.h>

#include <string>
#include <vector>

#include "DrawSession.h"
#include "GdtBuilder.h"
#include "HostServices.h"

using nlohmann::json;

namespace {

HostOptions WithFrame() {
    HostOptions options;
    options.showFrame = true;
    return options;
}

// A name found by its text, one by its name and one that matches neither.
std::vector<LayerSpec> Harbour() {
    FigureSpec lighthouse;
    lighthouse.kind = 3;
    lighthouse.name = "港の灯台";
    lighthouse.text = "灯台の案内";
    lighthouse.lat = 35.01;
    lighthouse.lon = 135.02;
    FigureSpec road;
    road.kind = 4;
    road.name = "道";
    road.text = "灯台へ";
    road.points = {{35.0, 135.0}, {35.2, 135.4}};
    FigureSpec park;
    park.kind = 1;
    park.name = "公園";
    park.lat = 35.5;
    park.lon = 135.5;
    return {LayerSpec{"L", 1, {lighthouse, road, park}}};
}

class SearchField : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_session.StartResult(), HOST_EXIT_OK) << m_session.Errors();
        std::filesystem::path file = m_session.PathIn("harbour.gdt");
        WriteFile(file, GdtFile(Harbour()));
        ASSERT_EQ(m_session.Run("answer file " + file.string() + "\nmenu 16 1\n"), HOST_EXIT_OK)
            << m_session.Errors();
    }
    // Ctrl+F as a person types it, each key handled before the next.
    static void CtrlF() {
        for (UINT key : {static_cast<UINT>(VK_CONTROL), static_cast<UINT>('F')}) {
            vp::InputKeyDown(key);
            vp::PumpMessages();
        }
        for (UINT key : {static_cast<UINT>('F'), static_cast<UINT>(VK_CONTROL)}) {
            vp::InputKeyUp(key);
            vp::PumpMessages();
        }
    }
    // Types text over the field's old text after Ctrl+F, and Return.
    json Search(const std::string& text) {
        CtrlF();
        EXPECT_EQ(m_session.Run("type " + text + "\nkey RETURN\n"), HOST_EXIT_OK) << m_session.Errors();
        return m_session.Report();
    }
    static void ExpectCentredOn(const json& report, const json& hit) {
        EXPECT_NEAR(report["view"]["center"][0].get<double>(), hit["lat"].get<double>(), 1e-9);
        EXPECT_NEAR(report["view"]["center"][1].get<double>(), hit["lon"].get<double>(), 1e-9);
    }

    DrawSession m_session{WithFrame(), ""};
};

TEST_F(SearchField, TypedTextFindsNamesAndTextsAndAClickOnAResultCentresTheView) {
    ASSERT_EQ(m_session.Run("click-frame search\ntype 灯台\nkey RETURN\n"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    json field = report["search_field"];
    EXPECT_EQ(field["text"], "灯台");
    EXPECT_TRUE(field["open"].get<bool>());
    EXPECT_EQ(field["error"], "");
    // The rows are the host's search's results, each its text, kind label and target.
    json hits = report["search"];
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_EQ(field["items"].size(), 2u);
    const char* texts[] = {"港の灯台", "灯台へ"};
    const char* labels[] = {"テキスト", "線"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hits[i]["text"], texts[i]);
        std::string row = field["items"][i];
        size_t label = row.find(labels[i], std::string(texts[i]).size());
        EXPECT_EQ(row.rfind(texts[i], 0), 0u) << row;
        EXPECT_NE(label, std::string::npos) << row;
        EXPECT_NE(row.find("Velmora", label), std::string::npos) << row;
    }

    // The road, found through its text, lies at the mean of its points.
    ASSERT_EQ(m_session.Run("click-frame result 1\n"), HOST_EXIT_OK) << m_session.Errors();
    report = m_session.Report();
    ExpectCentredOn(report, hits[1]);
    EXPECT_FALSE(report["search_field"]["open"].get<bool>());
    EXPECT_EQ(GetFocus(), g_host.Windows().mapView) << "the keys go back to the map";

    // The script verb searches the same targets alike.
    ASSERT_EQ(m_session.Run("search 灯台\n"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["search"], hits);
}

TEST_F(SearchField, ArrowsAndReturnChooseAResultAndEscapeClosesTheList) {
    json hits = Search("灯台")["search"];
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_EQ(m_session.Run("key DOWN\n"), HOST_EXIT_OK) << m_session.Errors();
    EXPECT_EQ(m_session.Report()["search_field"]["selected"], 0);
    ASSERT_EQ(m_session.Run("key DOWN\nkey RETURN\n"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    ExpectCentredOn(report, hits[1]);
    EXPECT_FALSE(report["search_field"]["open"].get<bool>());

    // Escape closes the list and leaves the view where it is.
    ASSERT_EQ(m_session.Run("center 35.3 135.3\n"), HOST_EXIT_OK);
    ASSERT_TRUE(Search("灯台")["search_field"]["open"].get<bool>());
    ASSERT_EQ(m_session.Run("key ESC\n"), HOST_EXIT_OK) << m_session.Errors();
    report = m_session.Report();
    EXPECT_FALSE(report["search_field"]["open"].get<bool>());
    EXPECT_DOUBLE_EQ(report["view"]["center"][0].get<double>(), 35.3);
    EXPECT_EQ(GetFocus(), g_host.Windows().searchField);

    // Nothing found: no list drops down.
    report = Search("ない");
    EXPECT_TRUE(report["search"].empty());
    EXPECT_FALSE(report["search_field"]["open"].get<bool>());
}

TEST_F(SearchField, CtrlFPutsTheKeysInTheFieldOverItsOldText) {
    ASSERT_TRUE(Search("灯台")["search_field"]["open"].get<bool>());
    // A click on the map takes the keys and closes the list.
    ASSERT_EQ(m_session.Run("click 5 5\n"), HOST_EXIT_OK) << m_session.Errors();
    ASSERT_EQ(GetFocus(), g_host.Windows().mapView);
    EXPECT_FALSE(m_session.Report()["search_field"]["open"].get<bool>());

    CtrlF();
    EXPECT_EQ(GetFocus(), g_host.Windows().searchField);
    ASSERT_EQ(m_session.Run("type 公園\nkey RETURN\nclick-frame result 0\n"), HOST_EXIT_OK) << m_session.Errors();
    json report = m_session.Report();
    EXPECT_EQ(report["search_field"]["text"], "公園");
    ASSERT_EQ(report["search"].size(), 1u);
    ExpectCentredOn(report, report["search"][0]);
    EXPECT_DOUBLE_EQ(report["view"]["center"][0].get<double>(), 35.5);
}

TEST(SearchFieldVerbs, NeedTheFrameAndAnOpenListAndGiveTheirUsage) {
    DrawSession headless;
    ASSERT_EQ(headless.StartResult(), HOST_EXIT_OK) << headless.Errors();
    EXPECT_EQ(headless.Run("click-frame search\n"), HOST_EXIT_USAGE);
    EXPECT_NE(headless.Errors().find("no frame"), std::string::npos) << headless.Errors();
}

TEST_F(SearchField, VerbsRefuseWhatIsNotThere) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"click-frame result 0\n", "shows no results"},
        {"click-frame menu\n", "usage: click-frame search"},
        {"type\n", "missing text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_session.Run(c.script), HOST_EXIT_USAGE) << c.script;
        EXPECT_NE(m_session.Errors().find(c.error), std::string::npos) << m_session.Errors();
    }
    ASSERT_TRUE(Search("灯台")["search_field"]["open"].get<bool>());
    EXPECT_EQ(m_session.Run("click-frame result 2\n"), HOST_EXIT_USAGE);
    EXPECT_NE(m_session.Errors().find("from 0 to 1"), std::string::npos) << m_session.Errors();
}

}  // namespace
