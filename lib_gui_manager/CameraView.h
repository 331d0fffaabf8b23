#pragma once

// One camera position of the drawing area: the world point at the middle of
// the viewport, the zoom, the rotation of the model in a 3D view and how long
// an animated move to this view lasts. The canvas camera keeps its named,
// current and displayed views as values of this class, and every saved view of
// a project stores one under "camera_manager_view".

#include "math/matrix4x4.h"
#include "math/quat.h"
#include "math/vec3.h"

#include <boost/serialization/version.hpp>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class CameraView
{
public:
    using vec3 = ci::math::vec3<double>;
    using quat = ci::math::quat<double>;
    using matrix4x4 = ci::math::matrix4x4<double>;

    // Milliseconds of an animated move to a newly made view.
    static constexpr double defaultInterpolationTime = 800.0;

    // The flat view of the origin at zoom 1, unrotated.
    CameraView() = default;
    // The rotation is that of getRotation(zAngle, theta, theta2, roll, m).
    CameraView(const vec3& centre, double zoom, double zAngle, double theta, double theta2, double roll,
               const vec3& rotationCentre, bool is3D);

    // m := Rz(roll) Ry(theta2) Rx(theta) Rz(zAngle), built on the identity.
    static void getRotation(double zAngle, double theta, double theta2, double roll, matrix4x4& m);
    // Writes the rotation of q into the upper-left 3 x 3 block of m; the other
    // seven elements keep their values.
    void getRotation(matrix4x4& m) const;

    // This view := the blend of a (t = 0) and b (t = 1): centre, zoom and
    // rotation centre linearly; the rotation along the shorter arc,
    // normalised unless it is (nearly) zero; 3D when either view is. The
    // interpolation time of this view stays as it is.
    void interpolate(const CameraView& a, const CameraView& b, double t);

    vec3 center;
    double zoom = 1.0;
    quat q;
    vec3 rotationCenter;
    bool is3D = false;
    double interpolationTime = defaultInterpolationTime;

private:
    friend class boost::serialization::access;
    // Written as version 5; versions 0 to 4 are read and upgraded. A newer
    // version throws "Obsolete software"; non-finite numbers "Unsupported file
    // format". A failed load leaves the view as it was.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::CameraView, 5)
