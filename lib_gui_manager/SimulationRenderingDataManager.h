#pragma once

// The 2D rendering-data manager: holds one step's mesh, result and analysis and builds from them the
// triangulation, the temperature map with its relief and per-vertex polynomial coefficients, the
// heat-flux map, one flow arrow per triangle, the condensation and mould ribbons, the error map and
// the points of minimum surface temperature. The isotherm generator fills the two isotherm records.
//
// The mesh, the result and the analysis come from project files separately, so every list one of
// them gives against another is checked before use: what does not fit is left out, never read.
//
// Definitions: SimulationRenderingDataManager.cpp (lifecycle, triangulation, temperature),
// SimulationRenderingDataIsotherms.cpp, SimulationRenderingDataFlow.cpp,
// SimulationRenderingDataCondensation.cpp (condensation, error, minimum temperatures); instantiated over the
// boundary graph (SimulationRenderingDataManagerInst.h).

#include "SimulationRenderingDataManagerBase.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{

template <class G> class SimulationData;
template <class G> class SimulationAnalysis;
template <class T> class SimulationResult;

template <class G> class SimulationRenderingDataManager : public SimulationRenderingDataManagerBase<double>
{
public:
    using base_t = SimulationRenderingDataManagerBase<double>;
    using data_t = SimulationData<G>;
    using result_t = SimulationResult<double>;
    using analysis_t = SimulationAnalysis<G>;

    SimulationRenderingDataManager() = default;
    // Shares the three simulation pointers; the records are copies (see the base).
    SimulationRenderingDataManager(const SimulationRenderingDataManager& other);
    SimulationRenderingDataManager& operator=(const SimulationRenderingDataManager& other);
    ~SimulationRenderingDataManager() override = default;

    // clear(), then stores the simulation and the cell sizes, keeps the isotherms whose temperatures lie
    // within the analysis's temperature range (ends included) and hands the rest to the base's init.
    void init(const boost::shared_ptr<data_t>& data, const boost::shared_ptr<const result_t>& result,
              const boost::shared_ptr<const analysis_t>& analysis, const ParameterMap& globalAnalysis,
              double graphsHeight, const ParameterMap& rendering, const Settings& temperature,
              const Settings& flow, double isothermCellSize, double quickIsothermCellSize,
              const std::vector<IsothermSettings>& isotherms, const CondensationSettings& condensation,
              const std::vector<IsothermSettings>& condensationIsotherms, TemperatureSampler sampler);

    bool canGenerateData() const override;
    void generateTriangulationData() const override;
    void generateTemperatureData() const override;
    // Extracts the isotherms of both lists in one run (SimulationRenderingDataIsotherms.cpp), on the
    // coarse cell when forced, and fills both isotherm records.
    void generateIsothermsData(bool force) const override;
    void generateFlowData() const override;
    void generateFlowDirectionData() const override;
    void generateCondensationData() const override;
    void generateErrorData() const override;
    void generateMinTemperaturePoints() const override;

    boost::shared_ptr<data_t> simulationData;
    boost::shared_ptr<const result_t> simulationResult;
    boost::shared_ptr<const analysis_t> simulationAnalysis;
    // Height of the temperature and flow relief.
    double graphsHeight = 0.0;
    // Isotherm grid cell of a full build and of a quick preview (the larger model extent / 100).
    double isothermCellSize = 1.0;
    double quickIsothermCellSize = 1.0;
    // Isotherm worker threads; 0: one per hardware thread.
    int isothermWorkers = 0;

private:
    // The flow scale of both flow records, from the global analysis and the flow settings.
    void setFlowScale(SubRenderingData& data) const;
};

} // namespace ci::heat_conduction_2d
