/*
 * Finds the temperature or the heat flow magnitude of a 3D result at a point near the model's
 * boundary. Both samplers go through getSamplingInfo, which turns the tolerance into a search
 * threshold, picks the nearest boundary face and its tetrahedron, projects the point onto the
 * face's plane and copies out that tetrahedron's coefficients, reference point and conductivity.
 * The sampler then evaluates the polynomial, or has the result compute the flow, at the projected
 * point. Nothing is kept between calls, and a failed lookup gives 0 with the flag cleared.
 */
#include "heat_conduction_3d/SimulationResultPointSampling.h"

#include "heat_conduction_3d/PointToTriangleDistance.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_3d
{

namespace
{
using vec3_t = ci::math::vec3<double>;

// The temperatures and conductivities of the display are taken at 10 °C.
constexpr double kDisplayTemperature = 10.0;

// The polynomial runs in offsets from the reference, not in world coordinates. Four coefficients
// make it linear; a longer vector is read up to index 9, so it must hold at least ten. With c =
// {20, 2, 0, 0} and a point 0.5 beyond the reference in x, the result is 21.
double evaluate(const std::vector<double>& c, const vec3_t& reference, const vec3_t& p)
{
    const double dx = p.x - reference.x;
    const double dy = p.y - reference.y;
    const double dz = p.z - reference.z;
    double t = c[0] + c[1] * dx + c[2] * dy + c[3] * dz;
    if (c.size() > 4)
        t += c[4] * dx * dx + c[5] * dy * dy + c[6] * dz * dz + c[7] * dx * dy + c[8] * dx * dz +
             c[9] * dy * dz;
    return t;
}
} // namespace

// One ten-thousandth of the mean box side, but at least 0.0002: a 3 x 6 x 9 box gives 0.0006,
// while a unit cube's 0.0001 is raised to 0.0002.
double getWorldThreshold(const SimulationData& data)
{
    const vec3_t extent = data.getMax() - data.getMin();
    return std::max((extent.x + extent.y + extent.z) / 3.0 * 0.0001, 0.0002);
}

// Works in place: 0 selects the world threshold, and another value counts for a hundredth of
// itself, so 0.5 becomes 0.005 unless the world threshold is larger. A second call on the same
// variable would scale it again, which is why getSamplingInfo passes a copy.
void adjustThreshold(const SimulationData& data, double& tolerance)
{
    const double world = getWorldThreshold(data);
    tolerance = tolerance == 0.0 ? world : std::max(0.01 * tolerance, world);
}

// Returns the triangle's index and sets the tetrahedron it was reached through; both are -1 when
// nothing is found. The threshold limits only the search for candidates; among their boundary
// faces the nearest wins.
int getBoundaryTriangleID(const vec3_t& point, double threshold, int& tetrahedron, const SimulationData& data)
{
    tetrahedron = -1;
    if (!data.getMesh())
        return -1;
    const SimulationMesh& mesh = *data.getMesh();
    std::vector<int> candidates;
    data.getTetsID(point, threshold, candidates);
    double best = std::numeric_limits<double>::max();
    int face = -1;
    for (const int tet : candidates)
    {
        for (const int t : mesh.volumes[static_cast<std::size_t>(tet)].indices)
        {
            const auto& triangle = mesh.triangles[static_cast<std::size_t>(t)];
            if (triangle.data.boundary_id == -1)
                continue;
            const auto& n = triangle.node_indices;
            const double distance = std::fabs(
                computePointToTriangleDistance(mesh.positions[static_cast<std::size_t>(n[0])],
                                               mesh.positions[static_cast<std::size_t>(n[1])],
                                               mesh.positions[static_cast<std::size_t>(n[2])], point));
            // The strict comparison keeps the first face on a tie, for instance when the point
            // lies on an edge between two faces.
            if (distance < best)
            {
                best = distance;
                face = t;
                tetrahedron = tet;
            }
        }
    }
    return face;
}

bool getSamplingInfo(const vec3_t& point, double tolerance, const boost::shared_ptr<SimulationData>& data,
                     const boost::shared_ptr<SimulationResult>& result, SamplingInfo& info)
{
    if (!data || !data->getMesh() || !result || result->temperatures.empty() || result->coefficients.empty())
        return false;
    const int count = result->getNumC();
    if (count == 0)
        return false;
    double threshold = tolerance;
    adjustThreshold(*data, threshold);
    int tet = -1;
    const int face = getBoundaryTriangleID(point, threshold, tet, *data);
    // Coefficients lie in one flat array, `count` per tetrahedron. With count 10, tetrahedron 3
    // owns entries 30 to 39, so the array must hold at least 40.
    if (face < 0 ||
        static_cast<std::size_t>(tet + 1) * static_cast<std::size_t>(count) > result->coefficients.size())
        return false;
    const SimulationMesh& mesh = *data->getMesh();
    const auto& n = mesh.triangles[static_cast<std::size_t>(face)].node_indices;
    const vec3_t& a = mesh.positions[static_cast<std::size_t>(n[0])];
    const vec3_t& b = mesh.positions[static_cast<std::size_t>(n[1])];
    const vec3_t& c = mesh.positions[static_cast<std::size_t>(n[2])];
    vec3_t normal = (b - a).cross(c - a);
    const double length = std::sqrt(normal.dot(normal));
    // A face without area keeps a zero normal, which makes d zero and leaves the point unprojected
    // instead of dividing by zero.
    if (length != 0.0)
        normal = normal * (1.0 / length);
    const double d = normal.dot(point - a);
    info.projected = point - normal * d;

    const auto& volume = mesh.volumes[static_cast<std::size_t>(tet)];
    // Set first, so that a tetrahedron without a material reports zero conductivity.
    info.conductivity = vec3_t(0, 0, 0);
    if (volume.data.material)
        volume.data.material->getConductivity(info.conductivity, kDisplayTemperature);
    const auto first = result->coefficients.begin() + static_cast<std::ptrdiff_t>(tet) * count;
    info.coefficients.assign(first, first + count);
    // This node is the origin of the polynomial's offsets, so it has to be the one the
    // coefficients were computed about.
    info.reference = mesh.positions[static_cast<std::size_t>(
        mesh.triangles[static_cast<std::size_t>(volume.indices[0])].node_indices[0])];
    return true;
}

double sampleResultTemperature(const vec3_t& point, double tolerance,
                               const boost::shared_ptr<SimulationData>& data,
                               const boost::shared_ptr<SimulationResult>& result, bool* ok)
{
    SamplingInfo info;
    const bool sampled = getSamplingInfo(point, tolerance, data, result, info);
    // The flag may be null. Without it a failed lookup cannot be told from a real 0 degrees.
    if (ok)
        *ok = sampled;
    return sampled ? evaluate(info.coefficients, info.reference, info.projected) : 0.0;
}

double sampleResultFlow(const vec3_t& point, double tolerance, const boost::shared_ptr<SimulationData>& data,
                        const boost::shared_ptr<SimulationResult>& result, bool* ok)
{
    SamplingInfo info;
    const bool sampled = getSamplingInfo(point, tolerance, data, result, info);
    if (ok)
        *ok = sampled;
    if (!sampled)
        return 0.0;
    vec3_t flow(0, 0, 0);
    result->computeFlow(info.coefficients.data(), info.reference, info.conductivity, info.projected, flow);
    const double squared = flow.dot(flow);
    // A squared flow under DBL_EPSILON, that is a magnitude under about 1.5e-8, is reported as
    // exactly 0.
    return squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
}

} // namespace ci::heat_conduction_3d
