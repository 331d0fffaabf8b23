#pragma once

// The frames a test's GL canvas draws: painted until a new one is drawn, and
// read back as pixels, for the tests that check what the 3D tabs show.

#include "FramePainting.h"
#include "GLCanvas.h"

#include <wx/gdicmn.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Veltrin::test
{

using Rgba = std::array<int, 4>;

// Paints the canvas until `frames` (which its render callback counts) moves on.
inline void paintNextFrame(GLCanvas& canvas, const int& frames)
{
    ci::test::paintNewFrame(canvas, frames);
}

// The canvas's present frame of `width` by `height`, RGBA rows from the
// bottom; empty where the canvas gives none.
inline std::vector<unsigned char> presentFrame(GLCanvas& canvas, int width, int height)
{
    unsigned char* pixels = nullptr;
    canvas.getScreenshot(&pixels, width, height);
    if (pixels == nullptr)
        return {};
    const std::unique_ptr<unsigned char[]> owned(pixels);
    return std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
}

// The colour of pixel `p` (from the top left) of such a frame; all -1 outside
// it or for an empty frame.
inline Rgba pixelIn(const std::vector<unsigned char>& image, int width, int height, const wxPoint& p)
{
    if (image.empty() || p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
        return {-1, -1, -1, -1};
    const auto i = (static_cast<std::size_t>(height - 1 - p.y) * width + static_cast<std::size_t>(p.x)) * 4;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

} // namespace Veltrin::test
