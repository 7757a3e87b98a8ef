// Init builds the palette's image list from bitmap 23509.
#include "res/resource.h"
#include "shell/Lifecycle.h"
#include "shell/PluginState.h"

#include <gtest/gtest.h>
#include <vplatform/observe.h>

// Init is called as the host would call it, and the image list it fills is then read back pixel by
// pixel. Masked pixels come back as CLR_NONE, which is how the picture is told from its
// background.
TEST(ToolImages, InitMakesTwelveMaskedImagesWithPictures) {
    tagPLUGININFO info = {};
    ASSERT_EQ(Init(&info, 7), 1);
    EXPECT_EQ(g_pluginId, 7u);
    ASSERT_EQ(g_toolImages.GetImageCount(), TOOL_IMAGE_COUNT);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(g_toolImages, &cx, &cy));
    EXPECT_EQ(cx, 24);
    EXPECT_EQ(cy, 24);
    for (int image = 0; image < TOOL_IMAGE_COUNT; ++image) {
        int painted = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                COLORREF pixel = vp::GetImageListPixel(g_toolImages, image, x, y);
                EXPECT_NE(pixel, COLORREF(TOOL_IMAGE_MASK_COLOUR)) << "yellow must be masked out";
                // The comparison adds 1 for each pixel that is not transparent.
                painted += pixel != CLR_NONE;
            }
        }
        // Each button picture covers some of its square and leaves a margin clear.
        EXPECT_GT(painted, 20) << image;
        // Three quarters of the square is 432 of its 576 pixels, so an unmasked background would
        // go over the limit.
        EXPECT_LT(painted, 24 * 24 * 3 / 4) << image;
        EXPECT_EQ(vp::GetImageListPixel(g_toolImages, image, 0, 0), CLR_NONE) << image;
    }
}
