#pragma once

// The archive form of a camera view, for the instantiation unit
// (CameraViewArchive.cpp) and for tests that write it with other archives.
// Version 5 holds the centre, the zoom, the rotation as a quaternion, the
// rotation centre, the 3D flag and the move duration; versions 0 to 3 held the
// rotation as angles and version 4 had no rotation centre.

#include "CameraView.h"

#include "math/quat_serialization.h"
#include "math/vec3_serialization.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <cmath>
#include <stdexcept>

namespace Veltrin
{

namespace camera_view_archive
{

inline constexpr unsigned int kCameraViewVersion = 5;

inline bool allFiniteCamera(const CameraView::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool allFiniteCamera(const CameraView::quat& q)
{
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

} // namespace camera_view_archive

template <class Archive> void CameraView::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    ar << make_nvp("center", center);
    ar << make_nvp("zoom", zoom);
    ar << make_nvp("q", q);
    ar << make_nvp("rotation_center", rotationCenter);
    ar << make_nvp("3d", is3D);
    ar << make_nvp("interpolation_time", interpolationTime);
}

template <class Archive> void CameraView::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > camera_view_archive::kCameraViewVersion)
        throw std::runtime_error("Obsolete software");

    vec3 loadedCenter;
    double loadedZoom = 0.0;
    quat loadedQ;
    // Version 4 stored no rotation centre: the view keeps its own.
    vec3 loadedRotationCenter = rotationCenter;
    bool loaded3D = false;
    double loadedTime = 0.0;

    ar >> make_nvp("center", loadedCenter);
    ar >> make_nvp("zoom", loadedZoom);
    if (version <= 3)
    {
        double zAngle = 0.0;
        double theta = 0.0;
        double theta2 = 0.0;
        double roll = 0.0;
        ar >> make_nvp("z_angle", zAngle);
        ar >> make_nvp("theta", theta);
        if (version >= 2)
            ar >> make_nvp("theta2", theta2);
        if (version >= 3)
            ar >> make_nvp("roll", roll);
        matrix4x4 m;
        getRotation(zAngle, theta, theta2, roll, m);
        m.get_rotation(loadedQ);
    }
    else
    {
        ar >> make_nvp("q", loadedQ);
    }
    if (version >= 5)
        ar >> make_nvp("rotation_center", loadedRotationCenter);
    ar >> make_nvp("3d", loaded3D);
    ar >> make_nvp("interpolation_time", loadedTime);

    // A non-finite number would spread through every matrix the camera
    // builds from the view and blank the drawing.
    if (!camera_view_archive::allFiniteCamera(loadedCenter) || !std::isfinite(loadedZoom) ||
        !camera_view_archive::allFiniteCamera(loadedQ) ||
        !camera_view_archive::allFiniteCamera(loadedRotationCenter) || !std::isfinite(loadedTime))
        throw std::runtime_error("Unsupported file format");

    center = loadedCenter;
    zoom = loadedZoom;
    q = loadedQ;
    rotationCenter = loadedRotationCenter;
    is3D = loaded3D;
    interpolationTime = loadedTime;
}

template <class Archive> void CameraView::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

} // namespace Veltrin
