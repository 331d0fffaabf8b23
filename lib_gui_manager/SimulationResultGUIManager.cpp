/*
 * Prepares the 2D results editor's rendering data step by step and answers temperature queries for
 * the workers that trace isotherms. Requests enter through generateRenderingData, which finds the
 * cache item, reads its settings, scales graph heights and isotherm cells to the section's
 * extents, points the quick sampler at the step and then initialises the item's rendering manager.
 * The sampler's mesh, result, tolerance and last-triangle list are mutable members shared by its
 * callers, so startQuickSampling has to run before quickSampleTemperature and not while workers
 * are sampling. Cache rows and the two manager lists share the simulation index and are rebuilt
 * together.
 */
#include "SimulationResultGUIManager.h"

#include "SimulationAnalisysInst.h"
#include "SimulationCacheItemInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SnapInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/KDTreeImpl.h"
#include "parameter/Parameters.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d
{

bool graphExtents(const ci::geometry::BoundaryGraph2D* graph, ci::math::vec2<double>& min,
                  ci::math::vec2<double>& max)
{
    // The box starts inverted, so a graph that contributes no node leaves min above max and the
    // final comparison returns false. A single node gives min equal to max and still counts as
    // extents.
    min = ci::math::vec2<double>(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    max = -min;
    if (graph == nullptr)
        return false;
    // The answer tells whether the cached box was recomputed, not whether there is one.
    graph->getExtents(min, max, true);
    return min.x <= max.x && min.y <= max.y;
}

SimulationResultGUIManager::SimulationResultGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<SimulatorValidator>& simulator,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    : SimulationResultGUIManagerBase<double>(unitsManager, simulator, dictionary)
{
}

void SimulationResultGUIManager::clear()
{
    SimulationResultGUIManagerBase<double>::clear();
    areaRenderingDataManagers.clear();
    boundaryRenderingDataManagers.clear();
}

// Rebuilding destroys the old managers, so references handed out earlier by the
// getCurrent...Manager methods must not be kept across this call.
void SimulationResultGUIManager::invalidateRenderingData() const
{
    SimulationResultGUIManagerBase<double>::invalidateRenderingData();
    areaRenderingDataManagers.clear();
    boundaryRenderingDataManagers.clear();
    const int simulations = getNumSimulations();
    for (int i = 0; i < simulations; ++i)
    {
        // A simulation without a graph still gets its two managers, built on a null pointer.
        // Skipping it would shift the later entries and break the lookup by simulation index.
        const boost::shared_ptr<BoundaryGraph> graph = getGraph(i);
        areaRenderingDataManagers.emplace_back(graph);
        areaRenderingDataManagers.back().invalidate();
        boundaryRenderingDataManagers.emplace_back(graph, dictionaryValidator);
        boundaryRenderingDataManagers.back().invalidate();
    }
}

SimulationResultGUIManager::CacheItemPtr SimulationResultGUIManager::createCacheItem() const
{
    return boost::make_shared<SimulationCacheItem2D>();
}

boost::shared_ptr<SimulationResultGUIManager::BoundaryGraph>
SimulationResultGUIManager::getGraph(int simulation) const
{
    boost::shared_ptr<BoundaryGraph> graph;
    // Step -1 selects the simulation's own map, which is where the graph is stored. Without that
    // map the returned pointer stays null, and callers have to test it.
    if (const ParameterMap* map = getSimulationParams(simulation, -1))
        ci::get_param("boundary_graph", *map, graph);
    return graph;
}

boost::shared_ptr<SimulationResultGUIManager::BoundaryGraph>
SimulationResultGUIManager::getCurrentGraph() const
{
    return getGraph(currentSimulation);
}

SimulationResultGUIManager::AreaManager&
SimulationResultGUIManager::getCurrentCyclicRenderingDataManager() const
{
    // Called for its side effect: a simulation beyond the cache triggers the rebuild that also
    // fills the manager list. The result is ignored because the range check below decides what is
    // returned.
    generateRenderingData(currentSimulation, -1);
    if (currentSimulation >= 0 && currentSimulation < static_cast<int>(areaRenderingDataManagers.size()))
        return areaRenderingDataManagers[static_cast<std::size_t>(currentSimulation)];
    return emptyAreaRenderingDataManager;
}

SimulationResultGUIManager::BoundaryManager&
SimulationResultGUIManager::getCurrentBoundaryRenderingDataManager() const
{
    generateRenderingData(currentSimulation, -1);
    if (currentSimulation >= 0 && currentSimulation < static_cast<int>(boundaryRenderingDataManagers.size()))
        return boundaryRenderingDataManagers[static_cast<std::size_t>(currentSimulation)];
    return emptyBoundaryRenderingDataManager;
}

bool SimulationResultGUIManager::generateRenderingData(int simulation, int step) const
{
    // A simulation beyond the cached rows may have been added since the last rebuild, so the cache
    // is refreshed once before the index is judged. If it is still out of range, the next test
    // rejects it.
    if (simulation >= static_cast<int>(cache.size()))
        invalidateRenderingData();
    // Column 0 of a row holds step -1 and dynamic step n sits in column n + 1. A row of 4 items
    // therefore accepts steps -1 to 2; step 3 gives 4 >= 4 and is refused.
    if (simulation < 0 || step < -1 || simulation >= static_cast<int>(cache.size()) ||
        step + 1 >= static_cast<int>(cache[static_cast<std::size_t>(simulation)].size()))
        return false;
    const CacheItemPtr& item =
        cache[static_cast<std::size_t>(simulation)][static_cast<std::size_t>(step + 1)];
    if (item->validRenderingData())
        return true;

    ParameterMap globalAnalysis;
    std::string boundaryVariant;
    // This must come before the settings are read: it binds the item to its maps and supplies the
    // boundary variant that the settings call takes.
    if (!generateRenderingDataInitCacheItem(simulation, step, item, globalAnalysis, boundaryVariant))
        return false;

    Settings temperature;
    Settings flow;
    std::vector<IsothermSettings> isotherms;
    CondensationSettings condensation;
    std::vector<IsothermSettings> condensationIsotherms;
    double isothermResolution = 200.0;
    int isothermQualitySize = 512;
    generateRenderingDataInitSettings(item, boundaryVariant, temperature, flow, isotherms, isothermResolution,
                                      isothermQualitySize, condensation, condensationIsotherms);

    // The shared pointer is held in a local so that the node stays alive while the map reference
    // taken from it is used, down to the init call.
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node(getRenderingSettings(simulation));
    const ParameterMap& rendering =
        static_cast<const ci::ParameterMapAlgorithmValidator&>(*node).getParameterMap();
    bool graphsAuto = true;
    double graphsHeight = 0.1;
    if (const ParameterMap* general = ci::pparam("general", rendering))
    {
        ci::get_param("graphs_auto_height", *general, graphsAuto);
        ci::get_param("graphs_height", *general, graphsHeight);
    }

    vec2_t min;
    vec2_t max;
    const bool extents = graphExtents(getGraph(simulation).get(), min, max);
    double isothermCellSize = 1.0;
    double quickIsothermCellSize = 1.0;
    // Without a graph there are no extents to scale from: the stored height and unit cells stay.
    if (extents)
    {
        // For a section 0.4 wide and 0.2 high at resolution 200, the automatic graph height is
        // 0.25 * 0.2 = 0.05, the isotherm cell 0.4 / 200 = 0.002 and the quick cell 0.4 / 100 =
        // 0.004. The sampling tolerance below then becomes 0.01 * 0.002 = 0.00002.
        const double dx = max.x - min.x;
        const double dy = max.y - min.y;
        if (graphsAuto)
            graphsHeight = 0.25 * std::min(dx, dy);
        isothermCellSize = std::max(dx, dy) / isothermResolution;
        quickIsothermCellSize = std::max(dx, dy) / 100.0;
    }

    startQuickSampling(0.01 * isothermCellSize, simulation, step);

    auto manager = boost::dynamic_pointer_cast<SimulationRenderingDataManager2D>(item->renderingDataManager);
    if (!manager)
        return false;
    manager->isothermWorkers = isothermWorkers;
    // The bound callback holds a plain `this`, so the editor must outlive its use by the manager.
    // It carries no simulation or step either: it answers for whatever startQuickSampling set
    // last.
    manager->init(boost::dynamic_pointer_cast<Mesh>(item->data),
                  boost::dynamic_pointer_cast<const Result>(item->result),
                  boost::dynamic_pointer_cast<const SimulationAnalysis2D>(item->analysis), globalAnalysis,
                  graphsHeight, rendering, temperature, flow, isothermCellSize, quickIsothermCellSize,
                  isotherms, condensation, condensationIsotherms,
                  boost::bind(&SimulationResultGUIManager::quickSampleTemperature, this,
                              boost::placeholders::_1, boost::placeholders::_2));
    return true;
}

bool SimulationResultGUIManager::computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition,
                                                        vec2_t& snapped, vec2_t& /*marker*/, double tolerance,
                                                        double maxAngle, bool grid, bool vertices, bool lines,
                                                        bool intersections, bool ortho,
                                                        bool* perpendicular) const
{
    const boost::shared_ptr<BoundaryGraph> graph = getCurrentGraph();
    if (!graph)
        return false;
    return ci::geometry::snap(*graph, position, position, gridPosition, vec2_t(0, 0), 0.0, snapped, tolerance,
                              maxAngle, grid, vertices, lines, intersections, ortho, false, perpendicular,
                              nullptr);
}

void SimulationResultGUIManager::startQuickSampling(double tolerance, int simulation, int step) const
{
    if (simulation == -1)
        simulation = currentSimulation;
    // A steady simulation has -1 as its shown step too, so the result is then looked up in the
    // simulation's own map.
    if (step == -1)
        step = currentDynamicStep;
    if (tolerance > std::numeric_limits<double>::epsilon())
        quickSamplingTolerance = tolerance;
    // Remembered triangle numbers mean nothing in another mesh, so every slot is reset to "none".
    // The list also gets its full size here, which lets workers write their entries without
    // resizing it.
    quickSamplingTriangles.assign(kQuickSamplingCallers, -1);
    boost::shared_ptr<Mesh> data;
    boost::shared_ptr<Result> result;
    if (const ParameterMap* simulationMap = getSimulationParams(simulation, -1))
        ci::get_param("simulation_data", *simulationMap, data);
    if (const ParameterMap* stepMap = getSimulationParams(simulation, step))
        ci::get_param("simulation_result", *stepMap, result);
    // Mesh and result are replaced only as a pair, because triangle numbers found in the mesh
    // index the result's coefficients. If either is missing, the previous pair stays.
    if (data && result)
    {
        quickSamplingData = data;
        quickSamplingResult = result;
        // The workers only read the index: it is built here, before they start.
        if (!quickSamplingData->getTriangleQuadtree())
            quickSamplingData->generateTriangleQuadtree();
    }
}

bool SimulationResultGUIManager::deepInsideTriangle(unsigned t, const Point& p) const
{
    const auto& triangle = quickSamplingData->getTriangles()[t];
    const auto& positions = quickSamplingData->getPositions();
    const Point v[3] = {positions[triangle.index_0], positions[triangle.index_1],
                        positions[triangle.index_2]};
    // The sign makes the edge test work for both windings. A triangle without area never passes,
    // since its three edge products sum to zero and cannot all be positive.
    const double orientation = (v[1] - v[0]).cross(v[2] - v[0]) > 0 ? 1.0 : -1.0;
    // Widened outlines reach at most the tolerance beyond a triangle's edges.
    const double margin = 2.0 * quickSamplingTolerance + 1e-12;
    for (int k = 0; k < 3; ++k)
    {
        const Point e = v[(k + 1) % 3] - v[k];
        // The product divided by the edge length is the distance to the edge; multiplying the
        // margin by the length avoids the division. With corners (0,0), (1,0), (0,1) and tolerance
        // 0.01 the margin is about 0.02: (0.2, 0.2) passes, while (0.01, 0.2) is only 0.01 from
        // the left edge and fails. The negated comparison also rejects NaN.
        if (!(orientation * e.cross(p - v[k]) > margin * std::sqrt(e.dot(e))))
            return false;
    }
    return true;
}

double SimulationResultGUIManager::quickSampleTemperature(const vec3_t& point, int callerIndex) const
{
    const Mesh* mesh = quickSamplingData.get();
    const Result* result = quickSamplingResult.get();
    if (mesh == nullptr || result == nullptr || !result->initialized || result->coefficients.empty())
        return kNoTemperature;
    const auto tree = mesh->getTriangleQuadtree();
    if (!tree || tree->getRoot() == nullptr)
        return kNoTemperature;
    const Point p(point.x, point.y);
    // A caller index outside the list is allowed; it just gets the full search each time and
    // stores nothing.
    const bool slot = callerIndex >= 0 && callerIndex < static_cast<int>(quickSamplingTriangles.size());
    int found = -1;
    if (slot)
    {
        const int cached = quickSamplingTriangles[static_cast<std::size_t>(callerIndex)];
        // The remembered triangle is reused only when p is so deep inside it that no other widened
        // outline can hold p. Nearer an edge, the search decides, so results do not depend on the
        // caller's history.
        if (cached >= 0 && deepInsideTriangle(static_cast<unsigned>(cached), p))
            found = cached;
    }
    if (found < 0)
    {
        // The first triangle whose widened outline holds p, in the index's visiting order: the same
        // answer whatever the caller sampled before.
        const auto& positions = mesh->getPositions();
        const double tolerance = quickSamplingTolerance;
        Mesh::triangle_t* hit = nullptr;
        const int status = tree->findHit(
            tree->getRoot(), p, tolerance,
            [&](Mesh::triangle_t& t) {
                return t.hitTest(p.x, p.y, positions[t.index_0], positions[t.index_1], positions[t.index_2],
                                 tolerance);
            },
            &hit);
        if (status != Mesh::quadtree_t::kSuccess || hit == nullptr)
            return kNoTemperature;
        found = static_cast<int>(hit->id);
    }
    const auto perTriangle = static_cast<std::size_t>(result->getNumCoefficientsPerTriangle());
    // Guards the read of this triangle's coefficients. With 6 per triangle and 60 stored, triangle
    // 9 needs exactly 60 and passes, while triangle 10 would need 66 and yields no temperature.
    if (perTriangle == 0 || (static_cast<std::size_t>(found) + 1) * perTriangle > result->coefficients.size())
        return kNoTemperature;
    // Stored only after the coefficient check. Each worker writes just its own entry, which is why
    // concurrent callers must use different indices.
    if (slot)
        quickSamplingTriangles[static_cast<std::size_t>(callerIndex)] = found;
    return result->sampleTemperature(static_cast<unsigned>(found), p);
}

} // namespace ci::heat_conduction_2d
