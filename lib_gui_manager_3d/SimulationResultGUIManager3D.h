#pragma once

// The results editor of a 3D model: the Simulation tab's editor when the project is 3D. It fills
// the cache with 3D items (SimulationCacheItem3D.h), whose managers build the surface temperature,
// isotherm and condensation textures, heat flux, flow arrows, errors and minimum-temperature points
// (SimulationRenderingDataManager3D.h), and it samples temperature, heat flux, surface resistance,
// fRsi and material at a picked surface point. A pick is a point with a tolerance: the sample is
// taken on the boundary face whose plane lies nearest it, at the point projected onto that plane.
// It also owns the line drawing of the stacked boundary sections.
//
// No undo, no selection, no snapping. GUI thread only; the static samplers use only their
// arguments and may run on any thread.
//
// Definitions: SimulationResultGUIManager3D.cpp (construction, cache, boundary graphs) and
// SimulationResultGUIManager3DSampling.cpp (the samplers).

#include "SimulationResultGUIManagerBase.h"
#include "heat_conduction_3d/SimulationResultPointSampling.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::geometry
{
class Graph2DBase;
class GraphExtrusionRenderingDataManager;
} // namespace ci::geometry

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;
class SimulationAnalysis;

template <class T>
class SimulationResultGUIManager : public ci::heat_conduction_2d::SimulationResultGUIManagerBase<T>
{
public:
    using base_t = ci::heat_conduction_2d::SimulationResultGUIManagerBase<T>;
    using typename base_t::CacheItemPtr;
    using typename base_t::vec2_t;
    using typename base_t::vec3_t;
    using Material = ci::heat_conduction_2d::Material;
    using DataPtr = boost::shared_ptr<SimulationData>;
    using ResultPtr = boost::shared_ptr<SimulationResult>;
    using AnalysisPtr = boost::shared_ptr<SimulationAnalysis>;
    using GraphList = std::vector<boost::shared_ptr<ci::geometry::Graph2DBase>>;
    using ExtrusionRendering = ci::geometry::GraphExtrusionRenderingDataManager;

    // The simulator step of the 3D model and its dictionary; the extrusion step is found upstream
    // of the simulator ("boundary_copy_graph_extrusion", "boundary_graph_extrusion",
    // "graph_extrusion"). Without it the stacked-section drawing stays empty.
    SimulationResultGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>& simulator,
                               const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary);
    // The stacked-section drawing calls back into this editor: not copyable.
    SimulationResultGUIManager(const SimulationResultGUIManager&) = delete;
    SimulationResultGUIManager& operator=(const SimulationResultGUIManager&) = delete;
    ~SimulationResultGUIManager() = default;

    // --- static point sampling (any thread; `ok`, when given, tells whether a sample was taken) ---
    static T sampleTemperature(const vec3_t& point, T tolerance, const DataPtr& data, const ResultPtr& result,
                               bool* ok = nullptr);
    static T sampleFlow(const vec3_t& point, T tolerance, const DataPtr& data, const ResultPtr& result,
                        bool* ok = nullptr);
    static bool getSamplingInfo(const vec3_t& point, T tolerance, const DataPtr& data,
                                const ResultPtr& result, SamplingInfo& info);
    static int getBoundaryTriangleID(const vec3_t& point, T threshold, int& tetrahedron, const DataPtr& data);
    static int getTetID(const vec3_t& point, T tolerance, const DataPtr& data);
    static T getWorldThreshold(const DataPtr& data);
    static void adjustThreshold(const DataPtr& data, T& tolerance);

    // --- editor interface ---
    // The base's clear, then the stacked-section drawing.
    void clear() override;
    bool isResults3D() const override { return true; }
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    void invalidateUI() override { this->invalidateRenderingData(); }
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, T, T, bool, bool, bool, bool,
                                bool, bool*) const override
    {
        return false;
    }
    // During a sampling operation: samples the material at the point (into a scratch material).
    bool OnMouseLeftDown(const vec3_t& position, T tolerance) override;

    // --- samplers of the shown step; 0 (false) without a sample ---
    using base_t::sampleSurfaceRes;
    T sampleTemperature(const vec3_t& point, T tolerance) const override;
    // The text: the value (0 when there is no sample) with the decimals and "°C".
    T sampleTemperature(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const override;
    T sampleFlow(const vec3_t& point, T tolerance) const override;
    T sampleFlow(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const override;
    // The material of the face's tetrahedron; a copy of it becomes the last sampled material.
    bool sampleMaterial(const vec3_t& point, T tolerance, Material& material) override;
    // m²K/W of the boundary under the point.
    T sampleSurfaceRes(const vec3_t& point, T tolerance) const override;
    // Against the boundary's external partner; 0 and the text unchanged without one.
    T sampleFRsi(const vec3_t& point, T tolerance, int decimals, std::wstring& text) const override;
    // No quick-sampling cache in 3D.
    void startQuickSampling(T, int, int) const override {}

    // --- the cache ---
    bool generateRenderingData(int simulation, int step) const override;
    CacheItemPtr createCacheItem() const override;

    // Mesh, analysis and result of the shown step (its temperature data made first, so the result
    // has its coefficients); true when all three are set.
    bool getSamplingInfo(DataPtr& data, AnalysisPtr& analysis, ResultPtr& result) const;
    // The boundary graphs of the stacked sections, from the boundary mesh step upstream.
    void getBoundaryGraphs(GraphList& out) const;
    // The line drawing of the stacked boundary sections.
    const boost::shared_ptr<ExtrusionRendering>& getRenderingDataManager() const
    {
        return extrusionRendering;
    }

private:
    // The boundary face under the point with the search threshold of the tolerance, and its
    // tetrahedron, on the shown step; -1 when there is none or no data.
    int sampleFace(const vec3_t& point, T tolerance, DataPtr& data, AnalysisPtr& analysis, ResultPtr& result,
                   int& tetrahedron) const;

    boost::shared_ptr<ExtrusionRendering> extrusionRendering;
};

extern template class SimulationResultGUIManager<double>;

} // namespace ci::heat_conduction_3d
