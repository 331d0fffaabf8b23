/*
 * Merges the statistics of face sets into one record and lays the result out as keyed values and
 * table columns. Records are folded in one after another with combine, which keeps the mean flow
 * vector as an area-weighted sum. A closing endCombining turns that sum into a mean, so it has to
 * follow the last combine.
 */
#include "heat_conduction_3d/PrimitiveAnalysis.h"

#include "Translation.h"
#include "parameter/NoValue.h"
#include "heat_conduction_2d/primitive_analysis_def/BoundaryDescriptorRow.h"

#include <cfloat>
#include <string>

namespace ci::heat_conduction_3d
{

void PrimitiveAnalysis::toBoundaryParameterMap(ParameterMap& out) const
{
    PrimitiveAnalysisBase<double>::toBoundaryParameterMap(out);
    out["area"] = dimension;
    // A record that measured no temperature has no point of it either: its
    // extremes keep the mark of no value and their points stay out.
    if (!ci::isNoValue(min_t))
        out["min_t_pos"] = min_t_pos;
    if (!ci::isNoValue(max_t))
        out["max_t_pos"] = max_t_pos;
    out["dew_area"] = dew_area;
    out["mold_area"] = mold_area;
}

void PrimitiveAnalysis::combine(const PrimitiveAnalysisBase<double>& base)
{
    const auto& other = static_cast<const PrimitiveAnalysis&>(base);
    // The positions are chosen before the base call below, while min_t and max_t are still this
    // record's own extremes.
    if (min_t > other.min_t)
        min_t_pos = other.min_t_pos;
    if (other.max_t > max_t)
        max_t_pos = other.max_t_pos;
    // The other record brings a mean, weighted here by its area; this record must hold a sum, so
    // it starts from zero. Areas 1 and 3 with x flows 4 and 8 sum to 28, and endCombining gives 28
    // / 4 = 7.
    v_av_flow += other.v_av_flow * other.dimension;
    dew_area += other.dew_area;
    mold_area += other.mold_area;
    condensation_area += other.condensation_area;
    PrimitiveAnalysisBase<double>::combine(other);
}

void PrimitiveAnalysis::endCombining()
{
    // Without area the vector stays the plain sum, which avoids a division by zero.
    if (dimension > DBL_EPSILON)
        v_av_flow = v_av_flow / dimension;
    PrimitiveAnalysisBase<double>::endCombining();
}

bool PrimitiveAnalysis::hasDewOrMold() const
{
    // condensation_area has no part in this answer.
    return dew_area >= DBL_EPSILON || mold_area >= DBL_EPSILON;
}

const std::vector<ParameterMap>& PrimitiveAnalysis::getBoundaryParameterDescriptors()
{
    using ci::heat_conduction_2d::boundaryDescriptorRow;
    // Built once, thread-safely, on the first call.
    static const std::vector<ParameterMap> descriptors = []
    {
        // Translated on the first call only; the text then stays for the life of the program.
        const std::wstring squareMetres = ci::Translation::getTranslation("m\u00b2");
        std::vector<ParameterMap> rows = PrimitiveAnalysisBase<double>::getBoundaryParameterDescriptors();
        rows.insert(rows.begin(), boundaryDescriptorRow("A.", "area", squareMetres, L"%.4f", "a"));
        rows.push_back(boundaryDescriptorRow("Surf. Cond.", "dew_area", squareMetres, L"%.4f", "d_a"));
        rows.push_back(boundaryDescriptorRow("Mold", "mold_area", squareMetres, L"%.4f", "m_a"));
        rows.push_back(boundaryDescriptorRow("Q", "Q", L"W", L"%.4f", "Q"));
        return rows;
    }();
    return descriptors;
}

} // namespace ci::heat_conduction_3d
