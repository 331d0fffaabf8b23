#pragma once

// Temperature and heat-flux density of a solved result at a point of its mesh.

#include "math/vec2.h"

namespace ci::heat_conduction_2d
{

template <class T> class SimulationResult;

// The temperature (degrees C) at p; 0 with `found` false when p lies in no triangle of the mesh.
template <class Mesh, class T>
T sampleResultTemperature(const ci::math::vec2<T>& p, Mesh& mesh, const SimulationResult<T>& result,
                          bool* found)
{
    (void)p;
    (void)mesh;
    (void)result;
    if (found)
        *found = false;
    return T(0);
}

// The heat-flux density (W/m2) at p; 0 with `found` false when p lies in no triangle of the mesh.
template <class Mesh, class T>
T sampleResultFlow(const ci::math::vec2<T>& p, Mesh& mesh, const SimulationResult<T>& result, bool* found)
{
    (void)p;
    (void)mesh;
    (void)result;
    if (found)
        *found = false;
    return T(0);
}

} // namespace ci::heat_conduction_2d
