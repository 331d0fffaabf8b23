#pragma once

// A point record for the spatial index: a position with a pointer and an int
// payload. Its extent is the point itself, so it lies in a cell or a query box
// when every coordinate lies in the closed interval of that axis.

#include "math/vec3.h"

namespace ci::math
{

template <class T> struct Vec3KDTreeWrapper
{
    vec3<T> position{};
    void* pointer = nullptr;
    int value = 0;
};

template <class T> bool kdtreeContained(const Vec3KDTreeWrapper<T>& e, const vec3<T>& min, const vec3<T>& max)
{
    const vec3<T>& p = e.position;
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

template <class T>
bool kdtreeSemiContained(const Vec3KDTreeWrapper<T>& e, const vec3<T>& min, const vec3<T>& max)
{
    return kdtreeContained(e, min, max);
}

template <class T> void kdtreeBounds(const Vec3KDTreeWrapper<T>& e, vec3<T>& min, vec3<T>& max)
{
    min = e.position;
    max = e.position;
}

template <class T> const vec3<T>& kdtreePoint(const Vec3KDTreeWrapper<T>& e)
{
    return e.position;
}

} // namespace ci::math
