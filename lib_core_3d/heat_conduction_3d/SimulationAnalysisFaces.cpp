// The work on one face of the 3D analysis: temperature samples with the
// condensation and mould test, and the flow statistics and heat flow of an
// outer face.

#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationAnalysisFaceWork.h"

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

int boundaryCount(const SimulationData& data)
{
    const auto& solver = data.getBoundarySolver();
    return solver ? static_cast<int>(solver->boundaryCount()) : 0;
}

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

const vec3_t& nodePoint(const SimulationMesh& mesh, int node)
{
    return mesh.positions[static_cast<std::size_t>(node)];
}

double faceArea(const SimulationMesh& mesh, const SimulationMesh::triangle_t& face)
{
    const vec3_t& p0 = facePoint(mesh, face, 0);
    const vec3_t n = (facePoint(mesh, face, 1) - p0).cross(facePoint(mesh, face, 2) - p0);
    const double squared = n.dot(n);
    return squared < DBL_EPSILON ? 0.0 : 0.5 * std::sqrt(squared);
}

double length(const vec3_t& v)
{
    const double squared = v.dot(v);
    return squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
}

} // namespace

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
    point = x - origin;
}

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

namespace analysis_detail
{

AnalysedFace analysedFace(const SimulationMesh& mesh, int tet, int triangle)
{
    const auto& face = mesh.triangles[static_cast<std::size_t>(triangle)];
    const auto& volume = mesh.volumes[static_cast<std::size_t>(tet)];
    AnalysedFace facts;
    facts.triangle = triangle;
    facts.boundary = face.data.boundary_id;
    for (std::size_t k = 0; k < 3; ++k)
        facts.nodes[k] = face.node_indices[k];
    facts.origin = mesh.triangles[static_cast<std::size_t>(volume.indices[0])].node_indices[0];
    facts.outer = face.volume_indices.size() == 1;
    facts.volume = volume.data.original_volume_id;
    facts.area = faceArea(mesh, face);
    facts.material = volume.data.material.get();
    return facts;
}

std::vector<BoundaryFacts> boundaryFacts(const SimulationData& data)
{
    std::vector<BoundaryFacts> facts(static_cast<std::size_t>(boundaryCount(data)));
    const auto& solver = data.getBoundarySolver();
    for (std::size_t b = 0; b < facts.size(); ++b)
    {
        const int id = static_cast<int>(b);
        facts[b].air = solver->getType(id) == "environment_air";
        facts[b].resistanceNeedsTemperature = solver->surfaceResistanceNeedsTemperature(id);
        facts[b].resistance = solver->getSurfaceResistance(id);
    }
    return facts;
}

void sampleTemperatures(int tet, const AnalysedFace& face, const SimulationData& data,
                        const SimulationResult& result, FaceWork& work)
{
    if (!result.coefficientsReady() || result.coefficients.empty())
        return;
    const SimulationMesh& mesh = *data.getMesh();
    PrimitiveAnalysis& record = work.record;
    record.av_t = 0.0;
    record.min_t = DBL_MAX;
    record.max_t = -DBL_MAX;
    record.min_t_pos = vec3_t(0.0, 0.0, 0.0);
    record.max_t_pos = vec3_t(0.0, 0.0, 0.0);

    vec3_t* positions = work.samplePositions;
    double* temperatures = work.sampleTemperatures;
    std::size_t count = 0;
    for (std::size_t k = 0; k < 3; ++k)
    {
        const auto node = static_cast<std::size_t>(face.nodes[k]);
        work.sampleNodes[k] = face.nodes[k];
        positions[count] = mesh.positions[node];
        temperatures[count++] = node < result.temperatures.size() ? result.temperatures[node] : 0.0;
    }
    if (result.degree == 2)
    {
        const vec3_t& origin = nodePoint(mesh, face.origin);
        const vec3_t centroid = (positions[0] + positions[1] + positions[2]) / 3.0;
        const vec3_t points[4] = {centroid, (positions[0] + centroid) * 0.5, (positions[1] + centroid) * 0.5,
                                  (positions[2] + centroid) * 0.5};
        for (const vec3_t& p : points)
        {
            positions[count] = p;
            temperatures[count++] = result.sampleTemperature(tet, origin, p);
        }
    }
    work.sampleCount = count;

    double sum = 0.0;
    for (std::size_t s = 0; s < count; ++s)
    {
        const double t = temperatures[s];
        sum += t;
        if (t < record.min_t)
        {
            record.min_t = t;
            record.min_t_pos = positions[s];
        }
        if (t > record.max_t)
        {
            record.max_t = t;
            record.max_t_pos = positions[s];
        }
    }
    record.av_t = sum / static_cast<double>(count);
}

void addDewAndMould(const ci::heat_conduction_2d::BoundarySolver& solver, FaceWork& work,
                    std::vector<NodeLimits>* nodeLimits)
{
    using ci::heat_conduction_2d::BoundarySolver;
    const int b = work.boundary;
    const std::size_t count = work.sampleCount;
    if (count == 0 || b < 0 || static_cast<std::size_t>(b) >= solver.boundaryCount())
        return;
    PrimitiveAnalysis& record = work.record;
    const double weight = record.dimension / static_cast<double>(count);
    for (std::size_t s = 0; s < count; ++s)
    {
        const double t = work.sampleTemperatures[s];
        const vec3_t& p = work.samplePositions[s];
        NodeLimits* limits = nullptr;
        if (nodeLimits && s < 3 && work.sampleNodes[s] >= 0)
        {
            const auto node = static_cast<std::size_t>(work.sampleNodes[s]);
            // Sized by the corners met: on a quadratic mesh the mid-edge nodes come after them.
            if (node >= nodeLimits->size())
                nodeLimits->resize(node + 1);
            limits = &(*nodeLimits)[node];
            if (limits->boundary != b)
                *limits = NodeLimits{b};
        }
        const auto limit = [&](int property, bool& asked, double& value)
        {
            if (!limits)
                return solver.getProperty(b, property, p);
            if (!asked)
            {
                value = solver.getProperty(b, property, p);
                asked = true;
            }
            return value;
        };
        NodeLimits own;
        NodeLimits& held = limits ? *limits : own;
        if (t < limit(BoundarySolver::TisMinDew, held.dewAsked, held.dew))
        {
            record.dew_area += weight;
            record.condensation_area += weight;
        }
        else if (t < limit(BoundarySolver::TisMinMold, held.mouldAsked, held.mould))
        {
            record.mold_area += weight;
            record.condensation_area += weight;
        }
    }
}

void analyseFlows(int tet, const AnalysedFace& face, const int* corners, const vec3_t& lambda,
                  const SimulationData& data, const SimulationResult& result, FaceWork& work)
{
    const SimulationMesh& mesh = *data.getMesh();
    PrimitiveAnalysis& record = work.record;
    record.av_flow = 0.0;
    record.v_av_flow = vec3_t(0.0, 0.0, 0.0);
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::size_t at = 4 * static_cast<std::size_t>(tet) + static_cast<std::size_t>(corners[k]);
        const vec3_t flow = at < result.corner_flows.size() ? result.corner_flows[at] : vec3_t(0.0, 0.0, 0.0);
        const double magnitude = length(flow);
        if (magnitude < record.min_flow)
            record.min_flow = magnitude;
        if (magnitude > record.max_flow)
            record.max_flow = magnitude;
        record.v_av_flow += flow / 3.0;
        record.av_flow += magnitude / 3.0;
    }

    if (!face.outer)
        return;
    const vec3_t& p0 = nodePoint(mesh, face.nodes[0]);
    const vec3_t& p1 = nodePoint(mesh, face.nodes[1]);
    const vec3_t& p2 = nodePoint(mesh, face.nodes[2]);
    vec3_t n = (p1 - p0).cross(p2 - p0);
    const double nLength = std::sqrt(n.dot(n));
    if (nLength != 0.0)
        n = n / nLength;
    const double area = record.dimension;
    const vec3_t& origin = nodePoint(mesh, face.origin);

    // The centroid from its area coordinates, where the air side is asked.
    const sim::mat<double, 3, 1> third(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0);
    work.centroid = p0 * third[0] + p1 * third[1] + p2 * third[2];
    if (result.degree == 1)
    {
        work.centroidTemperature =
            result.sampleTemperature(tet, vec3_t(0.0, 0.0, 0.0), work.centroid - origin);
        const auto t = static_cast<std::size_t>(tet);
        if (t < result.dx_coefficients.size())
        {
            work.conductedReady = true;
            work.conductedQ = area * (n.x * lambda.x * result.dx_coefficients[t] +
                                      n.y * lambda.y * result.dy_coefficients[t] +
                                      n.z * lambda.z * result.dz_coefficients[t]);
        }
    }
    else if (result.degree == 2)
    {
        const std::size_t d = 4 * static_cast<std::size_t>(tet);
        if (d + 4 <= result.dx_coefficients.size())
        {
            const vec3_t a = p0 - origin;
            const vec3_t bb = p1 - origin;
            const vec3_t c = p2 - origin;
            const auto integral = [&](const std::vector<double>& k)
            { return SimulationAnalysis::computeFlowIntegral(k[d], k[d + 1], k[d + 2], k[d + 3], a, bb, c); };
            work.conductedReady = true;
            work.conductedQ = 2.0 * area *
                              (n.x * lambda.x * integral(result.dx_coefficients) +
                               n.y * lambda.y * integral(result.dy_coefficients) +
                               n.z * lambda.z * integral(result.dz_coefficients));
        }
    }
}

void addHeatFlow(const SimulationData& data, const SimulationResult& result,
                 const SimulationAnalysis& previous, const std::vector<BoundaryFacts>& facts, FaceWork& work)
{
    if (!work.outer)
        return;
    PrimitiveAnalysis& record = work.record;
    const int b = work.boundary;
    const auto& solver = data.getBoundarySolver();
    const BoundaryFacts none;
    const BoundaryFacts& fact =
        b >= 0 && static_cast<std::size_t>(b) < facts.size() ? facts[static_cast<std::size_t>(b)] : none;
    const bool air = b != -1 && solver && fact.air;
    const double area = record.dimension;

    double q = record.q;
    // The air side at the face centroid. A boundary without surface
    // resistance holds the face at the air temperature: its heat flow is the
    // conducted one.
    double environment = 0.0;
    double resistance = 0.0;
    if (air)
    {
        const vec3_t& x = work.centroid;
        environment = solver->getProperty(b, ci::heat_conduction_2d::BoundarySolver::Temperature, x);
        if (fact.resistanceNeedsTemperature)
            resistance = data.getBoundaryResistance(
                work.triangle, previous.getTemperatureForSurfaceResistance(solver, b, x), x);
        else
            resistance = fact.resistance;
    }
    const bool conducted = !air || !(resistance > DBL_EPSILON);
    if (result.degree == 1)
    {
        if (!conducted)
            q = (environment - work.centroidTemperature) / resistance * area;
        else if (work.conductedReady)
            q = work.conductedQ;
    }
    else if (result.degree == 2)
    {
        if (!conducted)
        {
            const std::size_t first = 10 * static_cast<std::size_t>(work.tet);
            const TriangleFlowIntegrandUtil util{&data, &previous, work.triangle,
                                                 tetOrigin(*data.getMesh(), work.tet)};
            TriangleQuadraticFlowIntegrand integrand{
                std::vector<double>(result.coefficients.begin() + static_cast<std::ptrdiff_t>(first),
                                    result.coefficients.begin() + static_cast<std::ptrdiff_t>(first + 10)),
                util};
            double density = 0.0;
            sim::fem::triangle::third_order_integrator_t().add_integrated(integrand, density);
            q = area * density;
        }
        if (conducted && work.conductedReady)
            q = work.conductedQ;
    }
    record.q = q;
    if (q >= 0.0)
        record.positive_q = q;
    else
        record.negative_q = q;
}

} // namespace analysis_detail

void SimulationAnalysis::analyseTriangleT(int tet, int triangle, const SimulationData& data,
                                          const SimulationResult& result, PrimitiveAnalysis& record) const
{
    const analysis_detail::AnalysedFace face = analysis_detail::analysedFace(*data.getMesh(), tet, triangle);
    analysis_detail::FaceWork work;
    work.record = record;
    work.tet = tet;
    work.triangle = triangle;
    work.boundary = face.boundary;
    analysis_detail::sampleTemperatures(tet, face, data, result, work);
    if (data.getBoundarySolver())
        analysis_detail::addDewAndMould(*data.getBoundarySolver(), work);
    record = work.record;
}

void SimulationAnalysis::analyseTriangleFlow(int tet, int triangle, const std::vector<int>& corners,
                                             const Material& material, const SimulationData& data,
                                             const SimulationResult& result,
                                             const SimulationAnalysis& previous,
                                             PrimitiveAnalysis& record) const
{
    const analysis_detail::AnalysedFace face = analysis_detail::analysedFace(*data.getMesh(), tet, triangle);
    vec3_t lambda;
    material.getConductivity(lambda, 10.0);
    analysis_detail::FaceWork work;
    work.record = record;
    work.tet = tet;
    work.triangle = triangle;
    work.boundary = face.boundary;
    work.outer = face.outer;
    analysis_detail::analyseFlows(tet, face, corners.data(), lambda, data, result, work);
    analysis_detail::addHeatFlow(data, result, previous, analysis_detail::boundaryFacts(data), work);
    record = work.record;
}

double SimulationAnalysis::computeFlowIntegral(double a, double b, double c, double d, const vec3_t& p0,
                                               const vec3_t& p1, const vec3_t& p2)
{
    return (3.0 * a + b * (p0.x + p1.x + p2.x) + c * (p0.y + p1.y + p2.y) + d * (p0.z + p1.z + p2.z)) / 6.0;
}

} // namespace ci::heat_conduction_3d
