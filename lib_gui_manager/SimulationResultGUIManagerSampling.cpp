// The samplers of the 2D results editor (SimulationResultGUIManager.h).

#include "SimulationResultGUIManager.h"

#include "ProcessLog.h"
#include "SimulationAnalisysInst.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <ostream>
#include <stdexcept>

namespace ci::heat_conduction_2d
{

// The boundary graph is accepted but not used, which gives this overload the argument list that
// sampleShown passes to its sampler. A return of 0.0 may be a real temperature, so a caller that
// must tell the difference passes found.
double SimulationResultGUIManager::sampleTemperature(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                                     const boost::shared_ptr<Result>& result,
                                                     const boost::shared_ptr<BoundaryGraph>&, bool* found)
{
    if (!mesh || !result)
    {
        if (found)
            *found = false;
        return 0.0;
    }
    return sampleResultTemperature(p, *mesh, *result, found);
}

double SimulationResultGUIManager::sampleFlow(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                              const boost::shared_ptr<Result>& result,
                                              const boost::shared_ptr<BoundaryGraph>&, bool* found)
{
    // found is optional, so it is tested before being written. Without a mesh or result it is set
    // to false here; otherwise sampleResultFlow receives it.
    if (!mesh || !result)
    {
        if (found)
            *found = false;
        return 0.0;
    }
    return sampleResultFlow(p, *mesh, *result, found);
}

// Scales the search tolerance with the model: the mean of width and height times 1e-7, so a graph
// 2 wide and 1 high gives 1.5e-7. A graph without extents gives 0.0.
double SimulationResultGUIManager::locationTolerance(const BoundaryGraph& graph)
{
    vec2_t min;
    vec2_t max;
    if (!graphExtents(&graph, min, max))
        return 0.0;
    return ((max.x - min.x) + (max.y - min.y)) * 0.5 * 1e-7;
}

// Collects what a point sample of the shown step needs. On false the three pointers may already be
// partly filled, so callers must go by the return value and not by the pointers.
bool SimulationResultGUIManager::getSamplingInfo(boost::shared_ptr<Mesh>& mesh,
                                                 boost::shared_ptr<Result>& result,
                                                 boost::shared_ptr<BoundaryGraph>& graph) const
{
    const ParameterMap* simulation = nullptr;
    const ParameterMap* step = nullptr;
    // This has to come first, because it loads the shown step's result before the maps are read.
    if (!getSamplingInfoSimulationParams(simulation, step))
        return false;
    // The mesh and the boundary graph belong to the whole simulation, while the result is read
    // from the step. For the static result, step -1, both pointers name the same map.
    ci::get_param("simulation_data", *simulation, mesh);
    ci::get_param("simulation_result", *step, result);
    ci::get_param("boundary_graph", *simulation, graph);
    if (!mesh || !result || !graph)
        return false;
    // A kept step whose temperatures wait in the series' file samples once they are read back and
    // its polynomials rebuilt, as a step held in memory keeps them.
    if (!result->coefficients_initialized && result->hasStoredTemperatures())
    {
        // Reading the temperatures back can throw. The error is logged and the point then counts
        // as not sampled, so a mouse move does not end in an exception.
        try
        {
            result->initCoefficients(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
        }
        catch (const std::exception& error)
        {
            errorLog() << error.what() << std::endl;
            return false;
        }
    }
    return true;
}

// Fetches the polynomial of the triangle under p and the conductivity of its material. Both
// outputs are written only after all checks have passed, so on false they keep their old values.
bool SimulationResultGUIManager::getSamplingInfo(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                                 const boost::shared_ptr<Result>& result,
                                                 const boost::shared_ptr<BoundaryGraph>& graph,
                                                 std::vector<double>& coefficients, Point& conductivity)
{
    if (!result || result->coefficients.empty() || !mesh || !graph)
        return false;
    const unsigned triangle = mesh->getTriangleID(p, locationTolerance(*graph));
    if (triangle == Mesh::kNone)
        return false;
    const auto perTriangle = static_cast<std::size_t>(result->getNumCoefficientsPerTriangle());
    // A result of another mesh has no polynomial for this triangle.
    const std::size_t cycle = mesh->getTriangles()[triangle].cycle_id;
    // The whole block of the triangle must fit: with 3 coefficients each, triangle 2 needs (2 + 1)
    // * 3 = 9 entries. Widening to size_t before adding 1 keeps the product from being worked out
    // in unsigned on 64-bit platforms.
    if (perTriangle == 0 ||
        (static_cast<std::size_t>(triangle) + 1) * perTriangle > result->coefficients.size() ||
        cycle >= mesh->getCycles().size())
        return false;
    mesh->getCycles()[cycle].material().getConductivity(conductivity, 10.0);
    // Coefficients lie triangle after triangle, so with 3 each, triangle 2 owns entries 6 to 8.
    const auto first = result->coefficients.begin() + static_cast<std::ptrdiff_t>(perTriangle * triangle);
    coefficients.assign(first, first + static_cast<std::ptrdiff_t>(perTriangle));
    return true;
}

// Works from the simulation's own map and loads no step result. mesh and analysis are handed back
// for the caller's next lookups, and either can be null, even when a segment is found in the case
// of analysis.
unsigned SimulationResultGUIManager::sampleSegment(const Point& p, boost::shared_ptr<Mesh>& mesh,
                                                   boost::shared_ptr<SimulationAnalysis2D>& analysis,
                                                   double tolerance) const
{
    const ParameterMap* simulation = getSimulationParams(currentSimulation, -1);
    if (simulation == nullptr)
        return Mesh::kNone;
    ci::get_param("simulation_data", *simulation, mesh);
    ci::get_param("simulation_analysis", *simulation, analysis);
    return mesh ? mesh->getSegmentID(p, tolerance) : Mesh::kNone;
}

void SimulationResultGUIManager::sampleSegments(const Point& p, boost::shared_ptr<Mesh>& mesh,
                                                boost::shared_ptr<SimulationAnalysis2D>& analysis,
                                                double tolerance, std::vector<int>& segments) const
{
    const ParameterMap* simulation = getSimulationParams(currentSimulation, -1);
    if (simulation == nullptr)
        return;
    ci::get_param("simulation_data", *simulation, mesh);
    ci::get_param("simulation_analysis", *simulation, analysis);
    // With no simulation or no mesh, segments is left as the caller passed it, so it should come
    // in empty.
    if (mesh)
        mesh->getSegmentIDs(p, tolerance, segments);
}

// Common path of the samplers at a screen point: gather the data of the shown step, drop z and
// call the sampler. If the data is incomplete the sampler is not called at all and the result is
// 0.0.
template <class Sampler>
double SimulationResultGUIManager::sampleShown(const vec3_t& point, Sampler sampler) const
{
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<BoundaryGraph> graph;
    if (!getSamplingInfo(mesh, result, graph))
        return 0.0;
    return sampler(Point(point.x, point.y), mesh, result, graph, nullptr);
}

double SimulationResultGUIManager::sampleTemperature(const vec3_t& point, double /*tolerance*/) const
{
    // The five arguments select the static overload. It has to be static, since the lambda
    // captures no object.
    return sampleShown(point, [](auto&&... a) { return sampleTemperature(a...); });
}

std::optional<double> SimulationResultGUIManager::temperatureAt(const vec3_t& point) const
{
    bool found = false;
    // The sampler's own flag argument arrives as null and is ignored in favour of the captured
    // found. If the sampler never runs, found stays false and the answer is nullopt, which keeps a
    // missing sample apart from a true 0 °C.
    const double t = sampleShown(point, [&found](const Point& p, const auto& mesh, const auto& result,
                                                 const auto& graph, bool*)
                                 { return sampleTemperature(p, mesh, result, graph, &found); });
    return found ? std::optional<double>(t) : std::nullopt;
}

// The returned value stays in °C, while the text may show it in the user's current unit.
double SimulationResultGUIManager::sampleTemperature(const vec3_t& point, double tolerance, int decimals,
                                                     std::wstring& text) const
{
    const double t = sampleTemperature(point, tolerance);
    formatSample(t, decimals, L"°C", text);
    return t;
}

double SimulationResultGUIManager::sampleFlow(const vec3_t& point, double /*tolerance*/) const
{
    return sampleShown(point, [](auto&&... a) { return sampleFlow(a...); });
}

double SimulationResultGUIManager::sampleFlow(const vec3_t& point, double tolerance, int decimals,
                                              std::wstring& text) const
{
    const double q = sampleFlow(point, tolerance);
    formatSample(q, decimals, L"W/m²", text);
    return q;
}

// Needs a complete sampling set, so no material is reported while the shown step has no result,
// although only the mesh is searched. On false, material and lastMaterial are unchanged.
bool SimulationResultGUIManager::sampleMaterial(const vec3_t& point, double /*tolerance*/, Material& material)
{
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<BoundaryGraph> graph;
    if (!getSamplingInfo(mesh, result, graph))
        return false;
    const unsigned triangle = mesh->getTriangleID(Point(point.x, point.y), locationTolerance(*graph));
    if (triangle == Mesh::kNone)
        return false;
    const auto cycle = mesh->getTriangles()[triangle].cycle_id;
    if (cycle >= mesh->getCycles().size())
        return false;
    material = mesh->getCycles()[cycle].material();
    // A separate copy, so later changes to the caller's material do not reach the remembered one.
    lastMaterial = boost::make_shared<Material>(material);
    return true;
}

bool SimulationResultGUIManager::OnMouseLeftDown(const vec3_t& position, double tolerance)
{
    if (operationMode == NO_OPERATION)
        return false;
    // The local copy is thrown away; what lasts from the click is lastMaterial, set inside
    // sampleMaterial. This happens in every mode except NO_OPERATION.
    Material material;
    return sampleMaterial(position, tolerance, material);
}

double SimulationResultGUIManager::sampleSurfaceRes(const vec3_t& point, double tolerance) const
{
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<SimulationAnalysis2D> analysis;
    const Point p(point.x, point.y);
    const unsigned segment = sampleSegment(p, mesh, analysis, tolerance);
    // The segment number is checked against the list before it is used as an index. Being off
    // every segment, or having no analysis, gives 0.0.
    if (!mesh || !analysis || segment == Mesh::kNone || segment >= mesh->getSegments().size())
        return 0.0;
    const SimulationDataSegment& s = mesh->getSegments()[segment];
    // The resistance is evaluated for the surface temperature at this point, so the analysis has
    // to supply that temperature first.
    const double surface =
        analysis->getTemperatureForSurfaceResistance(mesh->getBoundarySolver(), s.boundary_id, point);
    return mesh->getBoundaryResistance(s, surface, p);
}

// tolerance goes only to the temperature sample in computeFrsi; the segments are searched with a
// fixed distance of their own.
double SimulationResultGUIManager::sampleFRsi(const vec3_t& point, double tolerance, int decimals,
                                              std::wstring& text) const
{
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<SimulationAnalysis2D> analysis;
    std::vector<int> segments;
    // Segments meeting at a corner each give their boundary a chance.
    sampleSegments(Point(point.x, point.y), mesh, analysis, 0.0001, segments);
    if (!mesh)
        return 0.0;
    for (const int segment : segments)
    {
        if (segment < 0 || static_cast<std::size_t>(segment) >= mesh->getSegments().size())
            continue;
        const int boundary = mesh->getSegments()[static_cast<std::size_t>(segment)].boundary_id;
        const double f = computeFrsi(point, tolerance, boundary, decimals, mesh->getBoundarySolver(), text);
        // computeFrsi uses 0 to say that a boundary has no factor, so the first nonzero value wins
        // and any zero moves on to the next segment.
        if (f != 0.0)
            return f;
    }
    return 0.0;
}

} // namespace ci::heat_conduction_2d
