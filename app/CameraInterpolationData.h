#pragma once

// The animated state of the drawing area besides the camera: light direction,
// grid, axis, specular and text colours, the dynamic step shown, the gradient
// transparency and the graph height. The camera animation blends one of these
// from a start to a target state while the camera blends its views.

#include "math/vec3.h"
#include "math/vec4.h"

namespace Veltrin
{

struct CameraInterpolationData
{
    // This state := the blend of a (t = 0) and b (t = 1), in single precision:
    // the light direction normalised unless it has zero length, the colours
    // and the alpha value linearly, the dynamic step rounded half up, the graph
    // height in double precision from the single-precision weights.
    void interpolate(const CameraInterpolationData& a, const CameraInterpolationData& b, double t);

    ci::math::vec3<float> lightDirection;
    ci::math::vec4<float> gridColor;
    ci::math::vec4<float> axisColor;
    ci::math::vec4<float> specularColor;
    ci::math::vec4<float> textColor;
    int dynamicStep = -1;
    float alphaValue = 1.0f;
    double graphHeight = 0.0;
};

} // namespace Veltrin
