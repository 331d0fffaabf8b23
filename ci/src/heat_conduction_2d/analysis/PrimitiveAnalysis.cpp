// Combining, maps and descriptor tables of the analysis records.

#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "heat_conduction_2d/primitive_analysis_def/BoundaryDescriptorRow.h"

#include "Translation.h"
#include "parameter/NoValue.h"

#include <cfloat>
#include <string>

namespace ci::heat_conduction_2d
{

// Makes one column of the result table. The bind text names the key under which
// toBoundaryParameterMap stores the column's value, so the two must change together.
ParameterMap boundaryDescriptorRow(const char* name, const char* bind, const std::wstring& unit,
                                   const wchar_t* format, const char* tag)
{
    ParameterMap d;
    d["name"] = ci::Translation::getTranslation(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string("double");
    d["unit"] = unit;
    d["format"] = std::wstring(format);
    d["default"] = 0.0;
    d["__tag__"] = std::string(tag);
    return d;
}

namespace
{

std::vector<ParameterMap> baseDescriptors()
{
    return {boundaryDescriptorRow("Min T.", "min_t", L"\u00b0C", L"%.3f", "min_t"),
            boundaryDescriptorRow("Max T.", "max_t", L"\u00b0C", L"%.3f", "max_t"),
            boundaryDescriptorRow("Av. T.", "av_t", L"\u00b0C", L"%.3f", "av_t")};
}

// Widens [low, high] to take in [otherLow, otherHigh].
template <class T> void widenRange(T& low, T& high, const T& otherLow, const T& otherHigh)
{
    // The ends are tested separately, as the other range can reach past both: [5, 10] widened by
    // [3, 12] becomes [3, 12].
    if (otherLow < low)
        low = otherLow;
    if (otherHigh > high)
        high = otherHigh;
}

} // namespace

// Clears the map first, so a derived class has to call this before it adds its own keys.
template <class T> void PrimitiveAnalysisBase<T>::toBoundaryParameterMap(ParameterMap& out) const
{
    out.clear();
    out["min_t"] = double(min_t);
    out["max_t"] = double(max_t);
    // The averages of a record that measured nothing are no 0 °C and no 0 W/m².
    const bool measured = inited();
    out["av_t"] = measured ? double(av_t) : ci::noValue<double>();
    out["min_flux"] = double(min_flow);
    out["max_flux"] = double(max_flow);
    out["av_flux"] = measured ? double(av_flow) : ci::noValue<double>();
    out["Q"] = double(q);
    out["Q+"] = double(positive_q);
    out["Q-"] = double(negative_q);
}

// Adds another finished record to this one. The averages become sums weighted by dimension and are
// no means until endCombining divides them: averages 10 over 2 and 20 over 3, added to an empty
// record, give 80 over 5, then 16. The collecting record must therefore start with zero sums, not
// with a finished average.
template <class T> void PrimitiveAnalysisBase<T>::combine(const PrimitiveAnalysisBase& other)
{
    widenRange(min_t, max_t, other.min_t, other.max_t);
    av_t += other.av_t * other.dimension;
    q += other.q;
    conductive_q += other.conductive_q;
    positive_q += other.positive_q;
    negative_q += other.negative_q;
    widenRange(min_flow, max_flow, other.min_flow, other.max_flow);
    av_flow += other.av_flow * other.dimension;
    radiative_flow += other.radiative_flow;
    radiative_positive_flow += other.radiative_positive_flow;
    radiative_negative_flow += other.radiative_negative_flow;
    dimension += other.dimension;
}

template <class T> void PrimitiveAnalysisBase<T>::endCombining()
{
    // A record with practically no extent keeps its sums, which avoids a division by zero. This
    // runs once, after the last combine, as a second call would divide again.
    if (dimension > DBL_EPSILON)
    {
        av_t /= dimension;
        av_flow /= dimension;
    }
}

template <class T>
const std::vector<ParameterMap>& PrimitiveAnalysisBase<T>::getBoundaryParameterDescriptors()
{
    // Built once, thread-safely, on the first call.
    static const std::vector<ParameterMap> descriptors = baseDescriptors();
    return descriptors;
}

template class PrimitiveAnalysisBase<double>;

void PrimitiveAnalysis::toBoundaryParameterMap(ParameterMap& out) const
{
    PrimitiveAnalysisBase<double>::toBoundaryParameterMap(out);
    out["length"] = dimension;
    // A record that measured no temperature has no point of it either: its
    // extremes keep the mark of no value and their points stay out.
    if (!ci::isNoValue(min_t))
        out["min_t_pos"] = min_t_position;
    if (!ci::isNoValue(max_t))
        out["max_t_pos"] = max_t_position;
    out["dew_length"] = dew_length;
    out["mold_length"] = mold_length;
}

void PrimitiveAnalysis::combine(const PrimitiveAnalysisBase<double>& base)
{
    // The cast is unchecked, so the argument must really be a PrimitiveAnalysis although the
    // signature takes the base.
    const auto& other = static_cast<const PrimitiveAnalysis&>(base);
    // The points are chosen before the base call below widens min_t and max_t; afterwards neither
    // comparison could hold and the old points would stay. On a tie the point already held is
    // kept.
    if (other.min_t < min_t)
        min_t_position = other.min_t_position;
    if (other.max_t > max_t)
        max_t_position = other.max_t_position;
    v_av_flow += other.v_av_flow * other.dimension;
    dew_length += other.dew_length;
    mold_length += other.mold_length;
    condensation_length += other.condensation_length;
    PrimitiveAnalysisBase<double>::combine(other);
}

void PrimitiveAnalysis::endCombining()
{
    // Undoes the weighting by dimension that combine put into v_av_flow; the base call does so for
    // the other averages.
    if (dimension > DBL_EPSILON)
        v_av_flow = v_av_flow * (1.0 / dimension);
    PrimitiveAnalysisBase<double>::endCombining();
}

bool PrimitiveAnalysis::hasDewOrMold() const
{
    // Lengths below DBL_EPSILON count as none, so a rounding residue reports neither dew nor mold.
    return dew_length >= DBL_EPSILON || mold_length >= DBL_EPSILON;
}

const std::vector<ParameterMap>& PrimitiveAnalysis::getBoundaryParameterDescriptors()
{
    static const std::vector<ParameterMap> descriptors = []
    {
        // Works on a copy, so the base table keeps its own rows. The final column order is length,
        // minimum, maximum, average, Q, surface condensation, mold.
        std::vector<ParameterMap> rows = PrimitiveAnalysisBase<double>::getBoundaryParameterDescriptors();
        rows.push_back(boundaryDescriptorRow("Q", "Q", L"W/m", L"%.4f", "Q"));
        rows.insert(rows.begin(), boundaryDescriptorRow("L.", "length", L"mm", L"%.2f", "l"));
        rows.push_back(boundaryDescriptorRow("Surf. Cond.", "dew_length", L"mm", L"%.0f", "d_l"));
        rows.push_back(boundaryDescriptorRow("Mold", "mold_length", L"mm", L"%.0f", "m_l"));
        return rows;
    }();
    return descriptors;
}

} // namespace ci::heat_conduction_2d
