#pragma once

// Which pixel of the 2 x 2 depth block read under the cursor a 3D pick uses.

#include <array>

namespace Veltrin
{

// The chosen pixel as an offset from the cursor pixel (dx 0 or 1, dy 0 or -1:
// the row above) and its depth; depth 1 means background.
struct DepthPixel
{
    int dx = 0;
    int dy = 0;
    float depth = 1.0f;

    bool background() const { return depth == 1.0f; }
};

// depths in the order glReadPixels returns the block at window position
// (x, h - 1 - y): the cursor pixel, the one to its right, the one above and
// the one above-right. The cursor pixel (its depth capped at 1) is the first
// candidate; the one above, then the one to the right, then the one
// above-right replace it when strictly nearer and not background, so ties keep
// the earlier candidate.
DepthPixel chooseDepthPixel(const std::array<float, 4>& depths);

} // namespace Veltrin
