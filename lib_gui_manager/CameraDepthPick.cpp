/*
 * Keeps the nearest of four depths in a single pass that starts at the cursor pixel.
 */
#include "CameraDepthPick.h"

#include <algorithm>

namespace Veltrin
{

DepthPixel chooseDepthPixel(const std::array<float, 4>& depths)
{
    struct Candidate
    {
        int index;
        int dx;
        int dy;
    };
    // After the cursor pixel: above, right, above-right.
    constexpr Candidate kOthers[] = {{2, 0, -1}, {1, 1, 0}, {3, 1, -1}};

    DepthPixel chosen;
    chosen.depth = std::min(depths[0], 1.0f);
    for (const Candidate& c : kOthers)
    {
        const float d = depths[c.index];
        // Depths 0.6, 0.4, 0.4, 0.5 give offset (0, -1): above is tried first, and right only
        // ties.
        if (d != 1.0f && d < chosen.depth)
        {
            chosen.dx = c.dx;
            chosen.dy = c.dy;
            chosen.depth = d;
        }
    }
    return chosen;
}

} // namespace Veltrin
