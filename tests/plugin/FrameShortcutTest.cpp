// The real plug-in's File items from the host's frame: Ctrl+S typed on the
// map saves the drawing to its DataFile through the plug-in's own Save, and
// the File menu offers the plug-in's items.
#include <gtest/gtest.h>

#include <vplatform/input.h>
#include <vplatform/modal_driver.h>

#include <filesystem>

#include "DrawSession.h"
#include "HostServices.h"

namespace {

HostOptions WithFrame() {
    HostOptions options;
    options.showFrame = true;
    return options;
}

void Press(UINT key) {
    vp::InputKeyDown(key);
    vp::PumpMessages();
}

void Release(UINT key) {
    vp::InputKeyUp(key);
    vp::PumpMessages();
}

TEST(FrameShortcuts, CtrlSSavesTheDrawingToItsDataFile) {
    std::filesystem::path folder = NewTestFolder();
    std::filesystem::path drawing = folder / "drawn.gdt";
    DrawSession session(WithFrame(), "[Draw]\nDataFile=" + drawing.string() + "\n");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    ASSERT_EQ(session.Run("tool 2\ndrag 100 100 200 160\n"), HOST_EXIT_OK) << session.Errors();
    ASSERT_EQ(session.Dump()["layers"][0]["figures"].size(), 1u);
    ASSERT_FALSE(std::filesystem::exists(drawing));

    Press(VK_CONTROL);
    Press('S');
    Release('S');
    Release(VK_CONTROL);

    ASSERT_TRUE(std::filesystem::exists(drawing));
    EXPECT_TRUE(session.Report()["modal"].empty());
    // What was saved is the drawing: a Save through the menu verb writes the same bytes.
    std::string saved = ReadFile(drawing);
    std::filesystem::remove(drawing);
    ASSERT_EQ(session.Run("menu 64 1\n"), HOST_EXIT_OK) << session.Errors();
    EXPECT_EQ(ReadFile(drawing), saved);
    EXPECT_GT(saved.size(), 12u);  // more than an empty drawing
    std::filesystem::remove_all(folder);
}

TEST(FrameShortcuts, FileMenuOffersThePluginsFiveItems) {
    DrawSession session(WithFrame(), "");
    ASSERT_EQ(session.StartResult(), HOST_EXIT_OK) << session.Errors();
    std::vector<FileMenuEntry> entries = g_host.Frame().FileMenuEntries();
    ASSERT_EQ(entries.size(), 5u);
    int codes[] = {HPI_MENUPOS_FILE_OPEN, HPI_MENUPOS_FILE_OPEN, HPI_MENUPOS_FILE_NEW, HPI_MENUPOS_FILE_SAVE,
                   HPI_MENUPOS_FILE_SAVEAS};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].positionCode, codes[i]) << i;
        std::string label = g_host.Registry().MenuLabel(*g_host.Registry().MenuItems(codes[i])[i == 1 ? 1 : 0]);
        EXPECT_NE(entries[i].label.find(label), std::string::npos) << entries[i].label;
    }
}

}  // namespace
