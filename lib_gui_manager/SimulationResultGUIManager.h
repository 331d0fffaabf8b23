#pragma once

// The results editor of a 2D section: the cache items over the boundary graph, the preparation of a
// step (settings records, graph height, isotherm cells, the quick sampler), one area and one boundary
// rendering-data manager per simulation, snapping to the simulation's boundary graph, and the
// samplers of temperature, heat flux, material, surface resistance and fRsi.
//
// The static point samplers take explicit data; the simulation driver reaches the same sampling
// from the engine (ResultPointSampling.h), below this library.
//
// Definitions: SimulationResultGUIManager.cpp (cache, managers, snapping, quick sampler) and
// SimulationResultGUIManagerSampling.cpp (the samplers).

#include "BoundaryRenderingDataManagerInst.h"
#include "CyclicRenderingDataManagerInst.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationResultInst.h"

#include <boost/shared_ptr.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace ci::heat_conduction_2d
{

// The node extents of the graph; false without graph or nodes.
bool graphExtents(const ci::geometry::BoundaryGraph2D* graph, ci::math::vec2<double>& min,
                  ci::math::vec2<double>& max);

class SimulationResultGUIManager final : public SimulationResultGUIManagerBase<double>
{
public:
    using Mesh = SimulationData2D;
    using Result = SimulationResult<double>;
    using BoundaryGraph = ci::geometry::BoundaryGraph2D;
    using Point = ci::math::vec2<double>;
    using AreaManager = ci::geometry::CyclicRenderingDataManager<BoundaryGraph>;
    using BoundaryManager = ci::geometry::BoundaryRenderingDataManager<BoundaryGraph>;

    // Callers of the quick sampler with an index below this find their last triangle again fast.
    static constexpr int kQuickSamplingCallers = 128;
    // The quick sampler's answer for a point without temperature.
    static constexpr double kNoTemperature = std::numeric_limits<double>::max();

    SimulationResultGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<SimulatorValidator>& simulator,
                               const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary);
    ~SimulationResultGUIManager() = default;

    // The temperature (degrees C) of the result at p. 0, with `found` (when given) false, without a
    // mesh or a result or when p lies outside the mesh. The mesh builds its point index on first use.
    static double sampleTemperature(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                    const boost::shared_ptr<Result>& result,
                                    const boost::shared_ptr<BoundaryGraph>& graph, bool* found = nullptr);
    // The magnitude of the heat-flux density (W/m2) of the result at p, as above.
    static double sampleFlow(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                             const boost::shared_ptr<Result>& result,
                             const boost::shared_ptr<BoundaryGraph>& graph, bool* found = nullptr);

    // The polynomial of the triangle holding p and the conductivity (at 10 degrees C) of its region;
    // false without result coefficients, mesh or graph, or when p lies in no triangle.
    static bool getSamplingInfo(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                const boost::shared_ptr<Result>& result,
                                const boost::shared_ptr<BoundaryGraph>& graph,
                                std::vector<double>& coefficients, Point& conductivity);

    // --- editor interface ---
    void clear() override;
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    // Rebuilds the cache and one area and one boundary manager per simulation.
    void invalidateRenderingData() const override;
    void invalidateUI() override { invalidateRenderingData(); }
    // Snaps to the shown simulation's boundary graph; false without one.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho,
                                bool* perpendicular) const override;
    // In a sampling operation, samples the material at the position.
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;

    // --- samplers of the shown step; 0 (false) outside the mesh or without data ---
    using SimulationResultGUIManagerBase<double>::sampleSurfaceRes;
    double sampleTemperature(const vec3_t& point, double tolerance) const override;
    double sampleTemperature(const vec3_t& point, double tolerance, int decimals,
                             std::wstring& text) const override;
    // The same temperature, but none outside the mesh or without data (where the samplers say 0).
    std::optional<double> temperatureAt(const vec3_t& point) const;
    double sampleFlow(const vec3_t& point, double tolerance) const override;
    double sampleFlow(const vec3_t& point, double tolerance, int decimals, std::wstring& text) const override;
    // Copies the material of the region at the point and keeps a copy as the last sampled material.
    bool sampleMaterial(const vec3_t& point, double tolerance, Material& material) override;
    // The surface resistance (m²K/W) of the boundary segment at the point.
    double sampleSurfaceRes(const vec3_t& point, double tolerance) const override;
    // The first non-zero temperature factor of the boundary segments at the point.
    double sampleFRsi(const vec3_t& point, double tolerance, int decimals, std::wstring& text) const override;
    // Mesh, result and graph of the shown step, its result loaded; false when one is missing.
    bool getSamplingInfo(boost::shared_ptr<Mesh>& mesh, boost::shared_ptr<Result>& result,
                         boost::shared_ptr<BoundaryGraph>& graph) const;

    // The boundary segment nearest the point among those around its triangle (Mesh::kNone outside
    // the mesh), and all of them appended to `segments`, of the shown simulation; `mesh` and
    // `analysis` receive the simulation's data.
    unsigned sampleSegment(const Point& p, boost::shared_ptr<Mesh>& mesh,
                           boost::shared_ptr<SimulationAnalysis2D>& analysis, double tolerance) const;
    void sampleSegments(const Point& p, boost::shared_ptr<Mesh>& mesh,
                        boost::shared_ptr<SimulationAnalysis2D>& analysis, double tolerance,
                        std::vector<int>& segments) const;

    // --- the quick sampler of the isotherm workers ---
    // Simulation -1: the shown one; step -1: the shown step. A tolerance not above the double
    // epsilon keeps the previous one.
    void startQuickSampling(double tolerance, int simulation, int step) const override;
    // The temperature at the point; kNoTemperature outside the mesh or without a loaded result.
    // Callers on different threads use different indices; the value depends on the point alone.
    double quickSampleTemperature(const vec3_t& point, int callerIndex) const;
    double getQuickSamplingTolerance() const { return quickSamplingTolerance; }

    // --- the cache ---
    bool generateRenderingData(int simulation, int step) const override;
    CacheItemPtr createCacheItem() const override;
    // Isotherm worker threads of the managers prepared from now on; 0: one per hardware thread.
    void setIsothermWorkers(int workers) { isothermWorkers = workers; }

    // The managers of the shown simulation; the empty ones when it has none.
    AreaManager& getCurrentCyclicRenderingDataManager() const;
    BoundaryManager& getCurrentBoundaryRenderingDataManager() const;
    boost::shared_ptr<BoundaryGraph> getGraph(int simulation) const;
    boost::shared_ptr<BoundaryGraph> getCurrentGraph() const;

private:
    // The point-location tolerance of the samplers: 1e-7 of the mean extent of the graph.
    static double locationTolerance(const BoundaryGraph& graph);
    // One of the static samplers at the point, on the shown step.
    template <class Sampler> double sampleShown(const vec3_t& point, Sampler sampler) const;
    // p lies in triangle `t` farther from its edges than any other triangle's widened outline reaches.
    bool deepInsideTriangle(unsigned t, const Point& p) const;

    mutable std::vector<AreaManager> areaRenderingDataManagers;
    mutable std::vector<BoundaryManager> boundaryRenderingDataManagers;
    mutable AreaManager emptyAreaRenderingDataManager;
    mutable BoundaryManager emptyBoundaryRenderingDataManager;
    // Quick sampling: set on the GUI thread while no worker runs; the workers read them and write
    // only their own entry of the triangle list.
    mutable double quickSamplingTolerance = 0.0;
    mutable boost::shared_ptr<Mesh> quickSamplingData;
    mutable boost::shared_ptr<Result> quickSamplingResult;
    mutable std::vector<int> quickSamplingTriangles;
    int isothermWorkers = 0;
};

} // namespace ci::heat_conduction_2d
