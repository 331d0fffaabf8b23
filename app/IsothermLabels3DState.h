#pragma once

// What the 3D isotherm labels keep from frame to frame: the GL targets of the
// index image with the pixels read from it, and the places the last scan
// found for the labels with everything the scan depended on. While none of it
// changes (the camera at rest, the same isotherms, screen and text), a frame
// hands the same places to the frame's labels again instead of drawing and
// scanning the image anew.
//
// Shared by the canvas's rendering objects and every frame's copy of them;
// GUI thread only. The GL names belong to the canvas's context: its owner
// calls releaseGL with that context current.

#include "geometry/LabelBoxLayout.h"
#include "math/matrix4x4.h"
#include "math/vec2.h"
#include "math/vec4.h"

#include <string>
#include <vector>

namespace Veltrin
{

// The inputs of one placement of the 3D isotherm labels.
struct IsothermLabels3DKey
{
    ci::math::matrix4x4<double> viewProjection;
    int screenWidth = 0;
    int screenHeight = 0;
    double textScale = 0.0;
    // The isotherm record by the ids of its textures, which every rebuild renews.
    int isothermTextureId = 0;
    int indexGradientId = 0;
    // The temperature surface the image is drawn from, and its colour range.
    const void* surface = nullptr;
    std::size_t surfaceVertices = 0;
    double offset = 0.0;
    double scale = 0.0;
    // How the labels read and look.
    std::wstring temperatureUnit;
    std::wstring format;
    int fontId = 0;
    bool background = false;
    ci::math::vec4<float> color;
    ci::math::vec4<float> backgroundColor;

    bool operator==(const IsothermLabels3DKey& other) const;
    bool operator!=(const IsothermLabels3DKey& other) const { return !(*this == other); }
};

struct IsothermLabels3DState
{
    // A labelled isotherm's value and the boxes it may take, the scan's
    // order: its text's top-left corner lies at a box's corner less `cover`'s.
    struct Label
    {
        std::wstring text;
        ci::geometry::LabelBox cover;
        std::vector<ci::geometry::LabelBox> places;
    };

    unsigned int imageTexture = 0;
    unsigned int depthTexture = 0;
    // The last index image read back, RGBA rows from the bottom; empty until
    // the first pass.
    std::vector<unsigned char> pixels;
    // Index images drawn and read so far.
    int passes = 0;

    bool placed = false;
    IsothermLabels3DKey key;
    std::vector<Label> labels;

    // Forgets the placement: the next frame draws and scans the image again.
    void invalidate() { placed = false; }
    // Deletes the textures and the pixels (the owning context current).
    void releaseGL();
};

} // namespace Veltrin
