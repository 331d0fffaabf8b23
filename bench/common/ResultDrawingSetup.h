#pragma once

// What the result drawing benches set up around their 2 m x 1 m result
// model: the canvas camera over it, the frame it draws in, and the label text
// in a bitmap font (LabelText.h).

#include "Camera2DGUIManager.h"
#include "LabelText.h"
#include "RenderingContext.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>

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

// `draw` in a frame of the camera over that box, as the canvas frames a result view.
inline std::function<void()> inResultFrame(const boost::shared_ptr<Veltrin::Camera2DGUIManager>& camera,
                                           const std::function<void()>& draw)
{
    return [camera, draw]
    {
        camera->startGL(1.0, ci::math::vec3<double>(1, 0.5, 0), ci::math::vec3<double>(0, 0, 0),
                        ci::math::vec3<double>(2, 1, 0), false);
        draw();
        camera->endGL();
        glMatrixMode(GL_MODELVIEW);
    };
}

} // namespace bench_common
