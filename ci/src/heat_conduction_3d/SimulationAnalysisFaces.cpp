// The work on one face of the 3D analysis: temperature samples with the
// condensation and mould test, and the flow statistics and heat flow of an
// outer face.

#include "heat_conduction_3d/SimulationAnalysis.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/TriangleFlowIntegrand.h"

#include "fem/triangle.h"

#include <cfloat>
#include <cmath>
#include <cstddef>

namespace ci::heat_conduction_3d
{

namespace
{

using vec3_t = ci::math::vec3<double>;

// Evaluates one face of a tetrahedron and writes the findings into a PrimitiveAnalysis record. The
// temperature pass samples the face and compares the samples with the boundary's dew and mould
// limits. The flow pass gathers the corner flows and, for a face with a single tetrahedron, the
// heat flow q. At an air boundary with surface resistance q comes from the air side through the
// two integrand functions, otherwise from the temperature gradient; heat entering the body is
// positive in both. Both passes read record.dimension as the face's area, so it must be set before
// they run.
int boundaryCount(const SimulationData& data)
{
    const auto& solver = data.getBoundarySolver();
    return solver ? static_cast<int>(solver->boundaryCount()) : 0;
}

// k is the local corner, 0 to 2. The reference points into the mesh and holds only while the
// positions are not reallocated.
const vec3_t& facePoint(const SimulationMesh& mesh, const SimulationMesh::triangle_t& face, std::size_t k)
{
    return mesh.positions[static_cast<std::size_t>(face.node_indices[k])];
}

// Corner 0 of a tetrahedron: the first node of its face 0.
const vec3_t& tetOrigin(const SimulationMesh& mesh, int tet)
{
    const auto& volume = mesh.volumes[static_cast<std::size_t>(tet)];
    return facePoint(mesh, mesh.triangles[static_cast<std::size_t>(volume.indices[0])], 0);
}

double length(const vec3_t& v)
{
    // The cut applies to the square, so vectors shorter than about 1.5e-8 count as zero.
    const double squared = v.dot(v);
    return squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
}

} // namespace

// l holds the barycentric weights of the face's corners. The surface temperature comes from the
// previous analysis, not from the field being integrated, so a temperature-dependent resistance
// needs no iteration here. The solver is dereferenced without a test; analyseTriangleFlow calls
// this only once it has found one.
void TriangleFlowIntegrandUtil::compute(const sim::mat<double, 3, 1>& l, double& environmentTemperature,
                                        double& resistance, vec3_t& point) const
{
    const SimulationMesh& mesh = *data->getMesh();
    const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
    const vec3_t x =
        facePoint(mesh, face, 0) * l[0] + facePoint(mesh, face, 1) * l[1] + facePoint(mesh, face, 2) * l[2];
    const auto& solver = data->getBoundarySolver();
    const int b = face.data.boundary_id;
    environmentTemperature = solver->getProperty(b, ci::heat_conduction_2d::BoundarySolver::Temperature, x);
    const double surfaceTemperature = previous->getTemperatureForSurfaceResistance(solver, b, x);
    resistance = data->getBoundaryResistance(triangle, surfaceTemperature, x);
    // Relative to the tetrahedron's corner 0, the frame in which its temperature polynomial is
    // written.
    point = x - origin;
}

// Heat flow density into the face at one point: air at 20, a surface at 18 and a resistance of
// 0.25 give (20 - 18) / 0.25 = 8.
double TriangleQuadraticFlowIntegrand::operator()(const sim::mat<double, 3, 1>& l) const
{
    double environment = 0.0;
    double resistance = 0.0;
    vec3_t d;
    util.compute(l, environment, resistance, d);
    const double* c = coefficients.data();
    const double t = c[0] + c[1] * d.x + c[2] * d.y + c[3] * d.z + c[4] * d.x * d.x + c[5] * d.y * d.y +
                     c[6] * d.z * d.z + c[7] * d.x * d.y + c[8] * d.x * d.z + c[9] * d.y * d.z;
    return (environment - t) / resistance;
}

// Without coefficients the record stays untouched. The temperature statistics start afresh here,
// while the dew, mould and condensation areas are added to what the record already holds.
void SimulationAnalysis::analyseTriangleT(int tet, int triangle, const SimulationData& data,
                                          const SimulationResult& result, PrimitiveAnalysis& record) const
{
    if (!result.coefficientsReady() || result.coefficients.empty())
        return;
    const SimulationMesh& mesh = *data.getMesh();
    const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
    record.av_t = 0.0;
    record.min_t = DBL_MAX;
    record.max_t = -DBL_MAX;
    record.min_t_pos = vec3_t(0.0, 0.0, 0.0);
    record.max_t_pos = vec3_t(0.0, 0.0, 0.0);

    Sample samples[7];
    std::size_t count = 0;
    for (std::size_t k = 0; k < 3; ++k)
    {
        const auto node = static_cast<std::size_t>(face.node_indices[k]);
        // A node without a temperature counts as 0, as it does in
        // SimulationResult::initCoefficients.
        samples[count++] = {mesh.positions[node],
                            node < result.temperatures.size() ? result.temperatures[node] : 0.0};
    }
    // A linear field has its extremes at the corners and their mean as its average; a quadratic
    // one can peak inside the face, hence four more samples.
    if (result.degree == 2)
    {
        const vec3_t& origin = tetOrigin(mesh, tet);
        const vec3_t centroid = (samples[0].position + samples[1].position + samples[2].position) / 3.0;
        // Halfway from a corner to the centroid means barycentric weights 2/3, 1/6, 1/6.
        const vec3_t points[4] = {centroid, (samples[0].position + centroid) * 0.5,
                                  (samples[1].position + centroid) * 0.5,
                                  (samples[2].position + centroid) * 0.5};
        for (const vec3_t& p : points)
            samples[count++] = {p, result.sampleTemperature(tet, origin, p)};
    }

    double sum = 0.0;
    for (std::size_t s = 0; s < count; ++s)
    {
        const Sample& sample = samples[s];
        sum += sample.temperature;
        if (sample.temperature < record.min_t)
        {
            record.min_t = sample.temperature;
            record.min_t_pos = sample.position;
        }
        if (sample.temperature > record.max_t)
        {
            record.max_t = sample.temperature;
            record.max_t_pos = sample.position;
        }
    }
    record.av_t = sum / static_cast<double>(count);

    const int b = face.data.boundary_id;
    // boundaryCount is 0 without a solver, so this test also guards the dereference below.
    if (b < 0 || b >= boundaryCount(data))
        return;
    const auto& solver = *data.getBoundarySolver();
    // Each sample stands for an equal share of the face: with an area of 0.7 and 7 samples, two
    // below the dew limit add 0.2 to dew_area.
    const double weight = record.dimension / static_cast<double>(count);
    for (std::size_t s = 0; s < count; ++s)
    {
        const Sample& sample = samples[s];
        // Dew is tested first, so a sample counts as dew or as mould but not as both, and
        // condensation_area grows by the sum of the two. A temperature equal to a limit does not
        // count.
        if (sample.temperature <
            solver.getProperty(b, ci::heat_conduction_2d::BoundarySolver::TisMinDew, sample.position))
        {
            record.dew_area += weight;
            record.condensation_area += weight;
        }
        else if (sample.temperature <
                 solver.getProperty(b, ci::heat_conduction_2d::BoundarySolver::TisMinMold, sample.position))
        {
            record.mold_area += weight;
            record.condensation_area += weight;
        }
    }
}

void SimulationAnalysis::analyseTriangleFlow(int tet, int triangle, const std::vector<int>& corners,
                                             const Material& material, const SimulationData& data,
                                             const SimulationResult& result,
                                             const SimulationAnalysis& previous,
                                             PrimitiveAnalysis& record) const
{
    const SimulationMesh& mesh = *data.getMesh();
    const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
    vec3_t lambda;
    // Taken at 10 °C like the corner flows of SimulationResult::init, so that conducted heat and
    // corner flows agree.
    material.getConductivity(lambda, 10.0);

    record.av_flow = 0.0;
    record.v_av_flow = vec3_t(0.0, 0.0, 0.0);
    for (const int c : corners)
    {
        // Tetrahedron 5, corner 2 is entry 22. A flow that is not there enters the statistics as a
        // zero vector.
        const std::size_t at = 4 * static_cast<std::size_t>(tet) + static_cast<std::size_t>(c);
        const vec3_t flow = at < result.corner_flows.size() ? result.corner_flows[at] : vec3_t(0.0, 0.0, 0.0);
        const double magnitude = length(flow);
        if (magnitude < record.min_flow)
            record.min_flow = magnitude;
        if (magnitude > record.max_flow)
            record.max_flow = magnitude;
        // The division by 3 expects three corners. Opposite flows cancel in the vector mean but
        // not in the mean magnitude: (3,0,0), (-3,0,0) and zero give a zero vector and 2.
        record.v_av_flow += flow / 3.0;
        record.av_flow += magnitude / 3.0;
    }

    // A face between two tetrahedra is interior and exchanges no heat with a boundary; its q stays
    // as it was.
    if (face.volume_indices.size() != 1)
        return;
    const vec3_t& p0 = facePoint(mesh, face, 0);
    const vec3_t& p1 = facePoint(mesh, face, 1);
    const vec3_t& p2 = facePoint(mesh, face, 2);
    // Points outward when the tetrahedron is positively oriented, which gives the conducted flow
    // its sign. A degenerate face keeps a zero normal and so conducts nothing.
    vec3_t n = (p1 - p0).cross(p2 - p0);
    const double nLength = std::sqrt(n.dot(n));
    if (nLength != 0.0)
        n = n / nLength;
    const double area = record.dimension;
    const int b = face.data.boundary_id;
    const auto& solver = data.getBoundarySolver();
    const bool air = b != -1 && solver && solver->getType(b) == "environment_air";
    const vec3_t& origin = tetOrigin(mesh, tet);
    const TriangleFlowIntegrandUtil util{&data, &previous, triangle, origin};

    // Starts from the record's value, which survives when no branch below can compute a new one.
    double q = record.q;
    // The air side at the face centroid. A boundary without surface
    // resistance holds the face at the air temperature: its heat flow is the
    // conducted one.
    double environment = 0.0;
    double resistance = 0.0;
    vec3_t centroid;
    if (air)
        util.compute(sim::mat<double, 3, 1>(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0), environment, resistance,
                     centroid);
    // Decided once, at the centroid, for the whole face.
    const bool conducted = !air || !(resistance > DBL_EPSILON);
    if (result.degree == 1)
    {
        const auto t = static_cast<std::size_t>(tet);
        // The centroid is already relative to the tetrahedron's corner 0, hence the zero origin.
        if (!conducted)
            q = (environment - result.sampleTemperature(tet, vec3_t(0.0, 0.0, 0.0), centroid)) / resistance *
                area;
        else if (t < result.dx_coefficients.size())
            q = area *
                (n.x * lambda.x * result.dx_coefficients[t] + n.y * lambda.y * result.dy_coefficients[t] +
                 n.z * lambda.z * result.dz_coefficients[t]);
    }
    else if (result.degree == 2)
    {
        const std::size_t first = 10 * static_cast<std::size_t>(tet);
        if (!conducted)
        {
            TriangleQuadraticFlowIntegrand integrand{
                std::vector<double>(result.coefficients.begin() + static_cast<std::ptrdiff_t>(first),
                                    result.coefficients.begin() + static_cast<std::ptrdiff_t>(first + 10)),
                util};
            double density = 0.0;
            // Multiplied by the area alone, so the integrator's result is used as the mean density
            // over the face.
            sim::fem::triangle::third_order_integrator_t().add_integrated(integrand, density);
            q = area * density;
        }
        const std::size_t d = 4 * static_cast<std::size_t>(tet);
        // Four derivative coefficients per tetrahedron on order 2. Once makeMinimal has released
        // them, q keeps its earlier value.
        if (conducted && d + 4 <= result.dx_coefficients.size())
        {
            const vec3_t a = p0 - origin;
            const vec3_t bb = p1 - origin;
            const vec3_t c = p2 - origin;
            const auto integral = [&](const std::vector<double>& k)
            { return computeFlowIntegral(k[d], k[d + 1], k[d + 2], k[d + 3], a, bb, c); };
            // computeFlowIntegral works on a reference triangle of area 1/2; the factor 2 * area
            // scales it to the real face.
            q = 2.0 * area *
                (n.x * lambda.x * integral(result.dx_coefficients) +
                 n.y * lambda.y * integral(result.dy_coefficients) +
                 n.z * lambda.z * integral(result.dz_coefficients));
        }
    }
    record.q = q;
    if (q >= 0.0)
        record.positive_q = q;
    else
        record.negative_q = q;
}

// Integrates a + b x + c y + d z over the reference triangle: the mean of the three corner values
// times 1/2. A constant a = 6 gives 18 / 6 = 3, and 2 * area * 3 is again 6 per unit of area.
double SimulationAnalysis::computeFlowIntegral(double a, double b, double c, double d, const vec3_t& p0,
                                               const vec3_t& p1, const vec3_t& p2)
{
    return (3.0 * a + b * (p0.x + p1.x + p2.x) + c * (p0.y + p1.y + p2.y) + d * (p0.z + p1.z + p2.z)) / 6.0;
}

} // namespace ci::heat_conduction_3d
