#pragma once

// Point sampling of a 3D result on the model surface: the boundary face
// nearest a point (by the distance to its plane) among the tetrahedra around
// it, and the temperature or heat-flux density of that face's tetrahedron at
// the point projected onto the face's plane. Every sample thus lies on a face
// that carries a boundary condition. Nothing here throws: a point without a
// boundary face within the threshold samples 0 with `ok` false.

#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;

// What a sample is evaluated from.
struct SamplingInfo
{
    ci::math::vec3<double> projected;
    std::vector<double> coefficients;
    ci::math::vec3<double> reference;
    ci::math::vec3<double> conductivity;
};

// max(mean bounding-box extent × 1e-4, 0.0002) m.
double getWorldThreshold(const SimulationData& data);
// A tolerance of 0 becomes the world threshold; another becomes
// max(tolerance / 100, world threshold).
void adjustThreshold(const SimulationData& data, double& tolerance);
// The boundary face whose plane lies nearest the point among the faces of the
// tetrahedra within `threshold` of it (the earlier on equal distances), and
// its tetrahedron; -1 when there is none.
int getBoundaryTriangleID(const ci::math::vec3<double>& point, double threshold, int& tetrahedron,
                          const SimulationData& data);
bool getSamplingInfo(const ci::math::vec3<double>& point, double tolerance,
                     const boost::shared_ptr<SimulationData>& data,
                     const boost::shared_ptr<SimulationResult>& result, SamplingInfo& info);
// The temperature (°C) and the heat-flux density (W/m²) at the point.
double sampleResultTemperature(const ci::math::vec3<double>& point, double tolerance,
                               const boost::shared_ptr<SimulationData>& data,
                               const boost::shared_ptr<SimulationResult>& result, bool* ok = nullptr);
double sampleResultFlow(const ci::math::vec3<double>& point, double tolerance,
                        const boost::shared_ptr<SimulationData>& data,
                        const boost::shared_ptr<SimulationResult>& result, bool* ok = nullptr);

} // namespace ci::heat_conduction_3d
