#pragma once

#include "math/vec3.h"
#include "math/vec4.h"

#include <vector>

namespace ci::rendering
{

// Picking draws each object in a colour that encodes its id: bits 0-7 in red,
// 8-15 in green, 16-23 in blue; higher bits are dropped and alpha carries
// nothing.

// Writes red, green and blue (0-1 scale) of the id's colour; alpha is kept.
void toGLPickingColor(unsigned int id, math::vec4<float>& colour);
// The id of a colour whose channels are on the 0-255 scale.
unsigned int toGLPickingID(const math::vec4<float>& colour);

// Draws indexed triangles from client-side arrays (the caller enables them
// and sets every other state). Draws nothing when an index points past the
// vertices or there are fewer colours than vertices.
void renderGLPicking(const std::vector<math::vec3<double>>& vertices,
                     const std::vector<math::vec4<float>>& colours, const std::vector<unsigned int>& indices);

// The window rectangle read around (x, y) for a square of `size` pixels (1
// when smaller), cut to the viewport's width and height: empty (width or
// height 0) when the square lies outside it.
struct PickRectangle
{
    int left = 0;
    int bottom = 0;
    int width = 1;
    int height = 1;
};
PickRectangle pickingRectangle(int x, int y, int size, int viewportWidth, int viewportHeight);

// Replaces `ids` with the distinct ids found in the square of `size` pixels
// around (x, y) (window coordinates, origin lower left), in ascending order;
// only pixels inside the viewport are read.
void getGLPicking(int x, int y, int size, std::vector<int>& ids);

} // namespace ci::rendering
