// Which pixel of the 2 x 2 depth block under the cursor a 3D pick uses. The
// block is in glReadPixels order: cursor, right, above, above-right.

#include "CameraDepthPick.h"

#include <gtest/gtest.h>

#include <array>

namespace camera_depth_pick_test
{

// The rows fix a tie order of cursor, above, right, above-right, which is not the order of the
// array: with 0.3 at both index 1 and index 2, the later entry wins.
TEST(CameraDepthPickTest, NearestDrawnPixelWinsAndTiesKeepTheEarlierCandidate)
{
    struct Case
    {
        const char* what;
        std::array<float, 4> depths;
        int dx;
        // Negative for the pixels above, although the block's rows run upwards: index 2 expects dy
        // = -1.
        int dy;
        float depth;
    };
    const Case cases[] = {
        {"all background", {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0, 1.0f},
        {"cursor pixel drawn", {0.4f, 1.0f, 1.0f, 1.0f}, 0, 0, 0.4f},
        {"only the right one drawn", {1.0f, 0.4f, 1.0f, 1.0f}, 1, 0, 0.4f},
        {"only the one above drawn", {1.0f, 1.0f, 0.4f, 1.0f}, 0, -1, 0.4f},
        {"only the one above-right drawn", {1.0f, 1.0f, 1.0f, 0.4f}, 1, -1, 0.4f},
        {"nearest of all four", {0.5f, 0.3f, 0.4f, 0.6f}, 1, 0, 0.3f},
        {"tie of cursor and above: cursor", {0.3f, 1.0f, 0.3f, 1.0f}, 0, 0, 0.3f},
        {"tie of above and right: above", {1.0f, 0.3f, 0.3f, 1.0f}, 0, -1, 0.3f},
        {"tie of right and above-right: right", {0.9f, 0.3f, 1.0f, 0.3f}, 1, 0, 0.3f},
        {"cursor depth above 1 is capped", {1.5f, 1.0f, 1.0f, 1.0f}, 0, 0, 1.0f},
        {"depth 0 is drawn", {1.0f, 1.0f, 1.0f, 0.0f}, 1, -1, 0.0f},
    };
    for (const Case& c : cases)
    {
        const Veltrin::DepthPixel chosen = Veltrin::chooseDepthPixel(c.depths);
        EXPECT_EQ(chosen.dx, c.dx) << c.what;
        EXPECT_EQ(chosen.dy, c.dy) << c.what;
        // Exact comparison works because the chosen depth is handed back as read, or as 1 when it
        // was larger.
        EXPECT_EQ(chosen.depth, c.depth) << c.what;
        // Background means a depth of exactly 1 after capping, so 1.5 counts as background while 0
        // is a drawn pixel.
        EXPECT_EQ(chosen.background(), c.depth == 1.0f) << c.what;
    }
}

} // namespace camera_depth_pick_test
