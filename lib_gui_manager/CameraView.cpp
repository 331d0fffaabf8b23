#include "CameraView.h"

#include <limits>

namespace Veltrin
{

namespace
{

// Below this length a blended rotation is left as it is rather than divided
// by a number that is mostly rounding noise.
constexpr double kMinimumRotationLength = 10.0 * std::numeric_limits<double>::epsilon();

} // namespace

CameraView::CameraView(const vec3& centre, double zoomValue, double zAngle, double theta, double theta2,
                       double roll, const vec3& rotationCentre, bool threeD)
    : center(centre), zoom(zoomValue), rotationCenter(rotationCentre), is3D(threeD)
{
    matrix4x4 m;
    getRotation(zAngle, theta, theta2, roll, m);
    m.get_rotation(q);
}

void CameraView::getRotation(double zAngle, double theta, double theta2, double roll, matrix4x4& m)
{
    m = matrix4x4();
    m.rotate_z(zAngle);
    m.rotate_x(theta);
    m.rotate_y(theta2);
    m.rotate_z(roll);
}

void CameraView::getRotation(matrix4x4& m) const
{
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    m[0] = 1.0 - 2.0 * y * y - 2.0 * z * z;
    m[1] = 2.0 * x * y + 2.0 * w * z;
    m[2] = 2.0 * x * z - 2.0 * w * y;
    m[4] = 2.0 * x * y - 2.0 * w * z;
    m[5] = 1.0 - 2.0 * x * x - 2.0 * z * z;
    m[6] = 2.0 * y * z + 2.0 * w * x;
    m[8] = 2.0 * x * z + 2.0 * w * y;
    m[9] = 2.0 * y * z - 2.0 * w * x;
    m[10] = 1.0 - 2.0 * x * x - 2.0 * y * y;
}

void CameraView::interpolate(const CameraView& a, const CameraView& b, double t)
{
    const double s = 1.0 - t;
    center = a.center * s + b.center * t;
    zoom = s * a.zoom + t * b.zoom;

    const quat target = a.q.dot(b.q) < 0.0 ? -b.q : b.q;
    q = a.q + (target - a.q) * t;
    const double length = q.length();
    if (length >= kMinimumRotationLength)
        q = q / length;

    rotationCenter = a.rotationCenter * s + b.rotationCenter * t;
    is3D = a.is3D || b.is3D;
}

} // namespace Veltrin
