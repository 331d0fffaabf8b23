#pragma once

// The analysis of one solved simulation step that the 2D and 3D analyses share: the step's order,
// the defaults of the cavity heat transmission, the analysis of the previous step and the record
// getters that the driver, the U factors and the output maps read.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/primitive_analysis_base_def/PrimitiveAnalysisBase.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class T> class SimulationDataBase;
template <class T> class SimulationResultBase;

template <class T> class SimulationAnalysisBase
{
public:
    SimulationAnalysisBase() = default;
    SimulationAnalysisBase(const SimulationAnalysisBase& other)
        : default_cavity_ht(other.default_cavity_ht), default_gas_ht(other.default_gas_ht),
          prev_analysis(other.prev_analysis), order(other.order), inited_flag(other.inited_flag),
          made_with_mode_1(other.made_with_mode_1)
    {
    }
    SimulationAnalysisBase& operator=(const SimulationAnalysisBase&) = default;
    virtual ~SimulationAnalysisBase() = default;

    // makeMinimal, then not inited.
    virtual void clear()
    {
        makeMinimal();
        inited_flag = false;
    }
    virtual void makeMinimal() { inited_flag = false; }
    virtual void init(const boost::shared_ptr<SimulationDataBase<T>>& mesh,
                      const boost::shared_ptr<SimulationResultBase<T>>& result,
                      const boost::shared_ptr<SimulationAnalysisBase<T>>& previous) = 0;
    virtual std::size_t computeUsedMemory() const = 0;
    virtual int getNumBoundaryAnalysis() const = 0;
    virtual const PrimitiveAnalysisBase<T>& getGlobalAnalysisBase() const = 0;
    virtual const PrimitiveAnalysisBase<T>& getBoundaryAnalysisBase(int boundary) const = 0;
    virtual const PrimitiveAnalysisBase<T>& getMaskedBoundaryAnalysisBase(int boundary, unsigned mask) const = 0;
    virtual void getMaskedBoundaryAnalysisMasks(int boundary, std::vector<unsigned>& out) const = 0;
    virtual const PrimitiveAnalysisBase<T>& getAdiabaticAnalysisBase() const = 0;
    virtual T computeRadiativeRMS() const = 0;

    bool inited() const { return inited_flag; }
    int getOrder() const { return order; }
    const boost::shared_ptr<SimulationAnalysisBase<T>>& getPrevAnalysis() const { return prev_analysis; }
    // Whether the analysis pass ran with mode 1 on (see enableQuarvelTrick1).
    bool madeWithMode1() const { return made_with_mode_1; }

    // The temperature at which a temperature-dependent surface resistance of `boundary` is taken:
    // 0 when it does not depend on it, else the boundary record's mean, else the air temperature.
    T getTemperatureForSurfaceResistance(const boost::shared_ptr<BoundarySolver>& solver, int boundary,
                                         const ci::math::vec3<T>& point) const;

    // Mode 1: the segment flow leaves out the triangles of outer segments of boundary cavities and
    // gas layers. Switched on from the GUI thread, read by analyses on task threads; never off again.
    static void enableQuarvelTrick1() { m_bQuarvelTrick1.store(true); }
    inline static std::atomic<bool> m_bQuarvelTrick1{false};

    int default_cavity_ht = Material::HeatTransmissionDefault;
    int default_gas_ht = Material::HeatTransmissionDefault;
    boost::shared_ptr<SimulationAnalysisBase<T>> prev_analysis;
    int order = 0;
    bool inited_flag = false;
    bool made_with_mode_1 = false;
};

} // namespace ci::heat_conduction_2d
