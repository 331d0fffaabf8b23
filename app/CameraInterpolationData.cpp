/*
 * Blends two drawing states member by member with the weights 1 - t and t. Each member is worked
 * out from a and b before it is written, so the target may be a or b itself. t is not clamped.
 */
#include "CameraInterpolationData.h"

#include <cmath>

namespace Veltrin
{

void CameraInterpolationData::interpolate(const CameraInterpolationData& a, const CameraInterpolationData& b,
                                          double t)
{
    const float tf = static_cast<float>(t);
    const float sf = 1.0f - tf;

    lightDirection = a.lightDirection * sf + b.lightDirection * tf;
    // Opposite directions of equal length cancel at t = 0.5; the zero vector is then kept instead
    // of being divided by zero.
    const float length = std::sqrt(lightDirection.dot(lightDirection));
    if (length != 0.0f)
        lightDirection = lightDirection / length;

    gridColor = a.gridColor * sf + b.gridColor * tf;
    axisColor = a.axisColor * sf + b.axisColor * tf;
    specularColor = a.specularColor * sf + b.specularColor * tf;
    textColor = a.textColor * sf + b.textColor * tf;

    // From -1 to 4 at t = 0.5 the step is 1.5 and becomes 2; -0.5 becomes 0.
    const float step = sf * static_cast<float>(a.dynamicStep) + tf * static_cast<float>(b.dynamicStep);
    const float whole = std::floor(step);
    dynamicStep = static_cast<int>(step - whole >= 0.5f ? whole + 1.0f : whole);

    alphaValue = sf * a.alphaValue + tf * b.alphaValue;
    graphHeight = static_cast<double>(sf) * a.graphHeight + static_cast<double>(tf) * b.graphHeight;
}

} // namespace Veltrin
