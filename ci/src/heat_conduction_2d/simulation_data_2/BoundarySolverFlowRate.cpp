// The flow rate and the outgoing radiant flow rate of every boundary.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include "StringUtils.h"
#include "Translation.h"
#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

// Settings and records are paired by position, so a record must already exist for every boundary.
void BoundarySolver::precomputeFlowRate()
{
    for (std::size_t i = 0; i < m_boundaryConditions.size(); ++i)
        precomputeFlowRate(m_boundaryConditions[i], *m_boundariesPrecomputation[i]);
}

// Fills the flow rate entry according to flow_rate_type and the outgoing radiant entry from a
// constant. A boundary without the type setting is treated as fixed, and a fixed boundary without
// a value has a flow rate of 0.
void BoundarySolver::precomputeFlowRate(const ParameterMap& boundary, BoundarySolverPrecomputation& record)
{
    BoundarySolverPrecomputation::PropertyEntry& flow = record.properties_precomputation[FlowRate];
    std::string type = "fixed";
    ci::get_param("flow_rate_type", boundary, type);
    // The two radiation types also take their flow rate from the constant flow_rate setting, so
    // they share the fixed branch.
    if (type == "fixed" || type == "blackbody_radiation" || type == "detailed_radiation")
        initFixedPropertyPrecomputation(boundary, "flow_rate", flow.first, flow.second);
    else if (type == "per_month")
        initPerMonthPropertyPrecomputation(boundary, "flow_rate", flow.first, flow.second);
    else if (type == "curve")
        initCurvePropertyPrecomputation(boundary, "flow_rate", flow.first, flow.second);
    else
    {
        // No solver: the flow rate reads 0, which the user must know about.
        std::wstring name;
        ci::get_param("name", boundary, name);
        std::wstring wideType;
        ci::UTF8ToStdString(type, wideType);
        addWarning(ci::Translation::getTranslation("Unknown flow rate type") + L" \"" + wideType + L"\" " +
                   ci::Translation::getTranslation("in boundary condition") + L" \"" + name + L"\": " +
                   ci::Translation::getTranslation("its flow rate is 0."));
    }
    // This also runs for an unknown type. The builder then has no keys and the curve stays empty,
    // while the position factors are still read.
    endBuildingPrecomputation(boundary, "flow_rate", flow.first, flow.second);

    // The radiant part does not depend on flow_rate_type: it is a constant even when the flow rate
    // itself follows months or a curve.
    BoundarySolverPrecomputation::PropertyEntry& radiant = record.properties_precomputation[RadiationOutFlowRate];
    initFixedPropertyPrecomputation(boundary, "rad_out_flow_rate", radiant.first, radiant.second);
    endBuildingPrecomputation(boundary, "rad_out_flow_rate", radiant.first, radiant.second);
}

} // namespace ci::heat_conduction_2d
