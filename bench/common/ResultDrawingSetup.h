#pragma once

// What the result drawing benches set up around their 2 m x 1 m result
// model: the canvas camera over it and the label text in a bitmap font.

#include "Camera2DGUIManager.h"
#include "RenderingContext.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <string>

namespace bench_common
{

// The canvas camera of a width x height frame showing the world box
// [0, 2] x [0, 1].
inline boost::shared_ptr<Veltrin::Camera2DGUIManager> resultCamera(int width, int height)
{
    auto camera = boost::make_shared<Veltrin::Camera2DGUIManager>(2, 1.2, 0.01f, 170, 0.005);
    camera->setViewportSize({width, height});
    camera->zoomExtent(ci::math::vec3<double>(0, 0, 0), ci::math::vec3<double>(2, 1, 0), 1.0, 0.0);
    return camera;
}

// Labels of a width x height frame in the font file at `path`, at scale 1;
// false, with a message, when the font does not load.
inline bool labelText(Veltrin::TextData& text, const std::string& path, int width, int height)
{
    auto font = boost::make_shared<Veltrin::Font>();
    if (font->init(std::wstring(path.begin(), path.end()), 0) != 1)
    {
        std::fprintf(stderr, "the label font did not load\n");
        return false;
    }
    text.font = font;
    text.fonts = {font};
    text.textScale = 1.0;
    text.screenWidth = width;
    text.screenHeight = height;
    return true;
}

} // namespace bench_common
