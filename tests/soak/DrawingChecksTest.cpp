// The soak's checks on dumped drawings: each fault is found, a well-formed
// drawing passes, and the stored part leaves out what a file does not keep.
#include "DrawingChecks.h"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {

// Builds a figure that passes when its index equals its position or when it is not in use. It
// carries the screen-only text fields and the selection as well, so that the stored part has
// something to leave out.
json Figure(int index, int inUse) {
    json figure = {{"inUse", inUse}, {"index", index}, {"kind", 4}, {"name", "n"}, {"reservedText", ""},
                   {"reserved", 0}, {"selected", 0}, {"lineFill", {{"lineColor", 0}}},
                   {"text", {{"text", "t"}, {"screenRect", {0, 0, 1, 1}}, {"reservedFlag", 1}}}};
    // One value for all eight is enough, since the checks ask whether a coordinate is a number and
    // do not compare the bounds.
    for (const char* key : {"centerLat", "centerLon", "auxLat", "auxLon", "maxLat", "maxLon", "minLat", "minLon"}) {
        figure[key] = 35.5;
    }
    // The second point is deleted but has valid coordinates: it passes the checks and must be
    // missing from the stored points.
    figure["points"] = json::array({{{"lat", 35.6}, {"lon", 139.7}, {"inUse", 1}, {"index", 0}},
                                    {{"lat", 35.7}, {"lon", 139.8}, {"inUse", 0}, {"index", -1}}});
    return figure;
}

// The deleted figure in the middle has index -1, and the one after it still has index 2, its
// position with the deleted one counted.
json Drawing() {
    json layer = {{"name", "L"}, {"visible", 1}, {"inUse", 1}, {"figures", {Figure(0, 1), Figure(-1, 0), Figure(2, 1)}}};
    return {{"layers", {layer}}, {"current", 0}, {"undo", {{"position", 1}, {"count", 2}}}};
}

}  // namespace

TEST(DrawingChecks, EachFaultIsNamedAndAWellFormedDrawingPasses) {
    struct Case {
        const char* fault;  // the start of the message, "" for none
        std::function<void(json&)> change;
    };
    // Each change is made to a fresh drawing, so a case shows the effect of that one change.
    const Case CASES[] = {
        {"", [](json&) {}},
        {"", [](json& d) { d["layers"][0]["figures"][1]["selected"] = 1; }},
        {"layer 0 figure 2: centerLat is null", [](json& d) { d["layers"][0]["figures"][2]["centerLat"] = nullptr; }},
        {"layer 0 figure 0: minLon is null", [](json& d) { d["layers"][0]["figures"][0]["minLon"] = nullptr; }},
        {"layer 0 figure 0: point 1 lon is null",
         [](json& d) { d["layers"][0]["figures"][0]["points"][1]["lon"] = nullptr; }},
        {"layer 0 figure 2: in use with index 1", [](json& d) { d["layers"][0]["figures"][2]["index"] = 1; }},
        {"layer 0 figure 0: selected is 2", [](json& d) { d["layers"][0]["figures"][0]["selected"] = 2; }},
        {"current layer 1 of 1 layers", [](json& d) { d["current"] = 1; }},
        {"current layer -1 of 1 layers", [](json& d) { d["current"] = -1; }},
        {"current layer 0 of 0 layers", [](json& d) { d["layers"] = json::array(); }},
        {"", [](json& d) {
             d["layers"] = json::array();
             d["current"] = -1;
         }},
        {"undo position 3 of 2 snapshots", [](json& d) { d["undo"]["position"] = 3; }},
    };
    for (const Case& c : CASES) {
        json drawing = Drawing();
        c.change(drawing);
        std::string fault = DrawingFault(drawing);
        // Comparing just the start lets a case leave out the end of a message. With an empty
        // expected fault this line passes for any message.
        EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << drawing.dump();
        // This catches what the prefix cannot: a message where none was expected.
        EXPECT_EQ(fault.empty(), std::string(c.fault).empty()) << fault;
    }
}

TEST(DrawingChecks, TheStoredDrawingHoldsOnlyWhatAFileKeeps) {
    json drawing = Drawing();
    // A layer not in use joins the one from Drawing, so a stored size of 1 shows it was skipped.
    drawing["layers"].push_back({{"name", "gone"}, {"visible", 1}, {"inUse", 0}, {"figures", json::array()}});
    json stored = StoredDrawing(drawing);
    ASSERT_EQ(stored.size(), 1u);
    // Three figures were dumped, and the deleted one at position 1 is gone.
    ASSERT_EQ(stored[0]["figures"].size(), 2u);
    const json& figure = stored[0]["figures"][0];
    EXPECT_EQ(figure["points"], json::parse("[[35.6, 139.7]]"));
    EXPECT_FALSE(figure.contains("selected"));
    EXPECT_FALSE(figure.contains("minLat"));
    EXPECT_FALSE(figure["text"].contains("screenRect"));
    EXPECT_EQ(figure["text"]["text"], "t");
    // A stored field that changes makes the drawings differ.
    json renamed = Drawing();
    // Position 2 is a figure in use; a new name on the deleted one would not reach the stored
    // drawing.
    renamed["layers"][0]["figures"][2]["name"] = "m";
    EXPECT_NE(StoredDrawing(renamed), StoredDrawing(Drawing()));
}
