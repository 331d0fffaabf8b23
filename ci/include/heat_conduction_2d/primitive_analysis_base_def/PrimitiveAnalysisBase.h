#pragma once

// The statistics record of one piece of a solved simulation (a segment, a boundary, a region, the
// adiabatic edges or the whole section) that the 2D and 3D records share: temperatures, heat flows,
// flux densities and radiative flows. Records are values: copied, kept in vectors and maps, never
// deleted through a base pointer.
//
// A merged record is made by default-constructing one, calling `combine` once per finished part and
// `endCombining` once; meanwhile av_t and av_flow hold dimension-weighted sums.

#include "parameter/ParameterMap.h"

#include <limits>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class PrimitiveAnalysisBase
{
public:
    PrimitiveAnalysisBase() = default;
    PrimitiveAnalysisBase(const PrimitiveAnalysisBase&) = default;
    PrimitiveAnalysisBase& operator=(const PrimitiveAnalysisBase&) = default;

    // Empties `out`, then writes the temperatures, flux densities and flows.
    // A record that measured no temperature (inited() false) gives its
    // extremes and averages as the mark of no value (parameter/NoValue.h),
    // which the panels show as "-"; its sums are the 0 they are.
    virtual void toBoundaryParameterMap(ParameterMap& out) const;
    // Merges a finished record into this one.
    virtual void combine(const PrimitiveAnalysisBase& other);
    // Turns the weighted sums into averages (when the dimension is not zero).
    virtual void endCombining();
    virtual bool hasDewOrMold() const = 0;

    // Some temperature was recorded.
    bool inited() const { return min_t != std::numeric_limits<T>::max(); }

    // The rows of the boundary-analysis table of this record kind, built once.
    static const std::vector<ParameterMap>& getBoundaryParameterDescriptors();

    T dimension = 0;
    T min_t = std::numeric_limits<T>::max();
    T max_t = -std::numeric_limits<T>::max();
    T av_t = 0;
    // The segment's own mean temperature while the pass runs; never combined or stored.
    T aux_t = 0;
    T q = 0;
    T conductive_q = 0;
    T positive_q = 0;
    T negative_q = 0;
    T min_flow = std::numeric_limits<T>::max();
    T max_flow = -std::numeric_limits<T>::max();
    T av_flow = 0;
    T radiative_flow = 0;
    T radiative_positive_flow = 0;
    T radiative_negative_flow = 0;
    // Radiation temperature (K) of a segment during the radiosity iteration; never combined or stored.
    T radiation_t = 0;
    // Per region: the radiative coefficient the next cavity pass hands a cavity; never combined or stored.
    T aux_value = 0;

protected:
    // Not virtual: records are never deleted through a base pointer.
    ~PrimitiveAnalysisBase() = default;
};

extern template class PrimitiveAnalysisBase<double>;

} // namespace ci::heat_conduction_2d
