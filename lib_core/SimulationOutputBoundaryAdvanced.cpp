/*
 * Builds the "boundary" entry of the output from two sources: the solver, which knows the
 * conditions and their computed properties, and the analysis, which holds the flow statistics.
 * Statistics are collected per boundary and per mask or group, and the conditions once as given
 * and once completed with solved values. Both sides are matched by the boundary id, which is also
 * the position in the lists. The finished parts are laid over the solver's own results at the end.
 */
#include "SimulationOutputBoundaryAdvanced.h"

#include "StringUtils.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

// Marks a value that does not apply to the boundary's kind.
constexpr double kAdvancedNotApplicable = std::numeric_limits<double>::max();

// The name is set after the record has filled the map, so it replaces a "name" the record may have
// written.
ParameterMap advancedStatistics(const PrimitiveAnalysisBase<double>& record, const std::wstring& name)
{
    ParameterMap statistics;
    record.toBoundaryParameterMap(statistics);
    statistics["name"] = name;
    return statistics;
}

// Element `index` of the vector under `key`, the vector lengthened with empty maps as needed.
void advancedSetMasked(ParameterMap& masked, const std::wstring& key, std::size_t index,
                       ParameterMap statistics)
{
    std::string utf8;
    ci::stdStringToUTF8(key, utf8);
    // operator[] creates an empty value for a new key. The cast then gives null, and the slot is
    // turned into a list before use; a value of another type is replaced in the same way.
    boost::any& slot = masked[utf8];
    auto* list = boost::any_cast<std::vector<ParameterMap>>(&slot);
    if (list == nullptr)
    {
        slot = std::vector<ParameterMap>();
        list = boost::any_cast<std::vector<ParameterMap>>(&slot);
    }
    // The list only ever grows, so entries of other boundaries survive. Index 3 in a new list
    // makes four entries, the first three of them empty maps, and the position stays equal to the
    // boundary id.
    if (list->size() < index + 1)
        list->resize(index + 1);
    (*list)[index] = std::move(statistics);
}

ParameterMap advancedCompletedBoundary(const BoundarySolver& solver, int id, const std::string& variant)
{
    // Works on a copy, so the solver's condition keeps its original values. A variant without a
    // sub-map leaves `variantMap` empty.
    ParameterMap completed = solver.getBoundaryCondition(id);
    ParameterMap variantMap;
    get_param(variant.c_str(), completed, variantMap);

    std::string type;
    get_param("type", completed, type);
    const double temperature = solver.getProperty(id, BoundarySolver::Temperature);
    if (type == "environment_air")
    {
        const auto airType = variantMap.find("air_temperature_type");
        // The key is written even when the variant does not have it, then with an empty value, so
        // readers must check the content and not just the key.
        completed["temperature_type"] = airType != variantMap.end() ? airType->second : boost::any();
        // The solved temperature goes under the key that fits the kind of boundary, and the other
        // key gets the not-applicable marker. For "environment_air" that is the air temperature,
        // for other types the plain one.
        completed["air_temperature"] = temperature;
        completed["temperature"] = kAdvancedNotApplicable;
        // A missing type counts as "fixed". Only then does the condition's own resistance stay;
        // for other kinds the entered number does not apply.
        std::string resistanceType = "fixed";
        get_param("surface_resistance_type", completed, resistanceType);
        if (resistanceType != "fixed")
            completed["surface_resistance"] = kAdvancedNotApplicable;
    }
    else
    {
        completed["surface_resistance"] = kAdvancedNotApplicable;
        completed["temperature"] = temperature;
        completed["air_temperature"] = kAdvancedNotApplicable;
    }
    // These solver values replace entries of the same name in the copied condition.
    completed["humidity"] = solver.getProperty(id, BoundarySolver::Humidity);
    completed["flow_rate"] = solver.getProperty(id, BoundarySolver::FlowRate);
    completed["rad_out_flow_rate"] = solver.getProperty(id, BoundarySolver::RadiationOutFlowRate);
    return completed;
}

} // namespace

void generateOutputBoundaryAdvanced(ParameterMap& output, const BoundarySolver& solver,
                                    const SimulationAnalysisBase<double>& analysis,
                                    const boost::function<bool(int)>& isUsed, const std::string& variant)
{
    // A boundary record past the solver's list reads the solver's empty map: no name, type or group.
    const int n = analysis.getNumBoundaryAnalysis();
    // A negative count would become a huge size in the cast, so it is raised to 0 first.
    std::vector<ParameterMap> tfAnalysis(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<ParameterMap> tfAnalysisVec;
    for (int i = 0; i < n; ++i)
    {
        const ParameterMap& condition = solver.getBoundaryCondition(i);
        ParameterMap& element = tfAnalysis[static_cast<std::size_t>(i)];
        analysis.getBoundaryAnalysisBase(i).toBoundaryParameterMap(element);
        std::wstring name;
        get_param("name", condition, name);
        std::string type;
        get_param("type", condition, type);
        element["name"] = name;
        element["type"] = type;
        // The element is copied here, so name and type must be in it already; later changes would
        // not reach the named list.
        tfAnalysisVec.push_back(ParameterMap{{"name", name}, {"value", element}});
    }

    ParameterMap masked;
    std::vector<unsigned> masks;
    for (int d = 0; d < n; ++d)
    {
        const ParameterMap& condition = solver.getBoundaryCondition(d);
        std::wstring name;
        get_param("name", condition, name);
        std::wstring group;
        get_param("analysis_group", condition, group);
        // The vector is reused from one boundary to the next; masks left over would be taken for
        // those of this boundary.
        masks.clear();
        analysis.getMaskedBoundaryAnalysisMasks(d, masks);
        // A group name replaces the mask's name as the key, so boundaries of one group share a
        // list, each at its own index. With boundaries 1 and 4 in a group, the list has five
        // entries, of which 0, 2 and 3 are empty.
        for (const unsigned mask : masks)
            advancedSetMasked(masked, group.empty() ? Material::getMaskName(mask) : group,
                              static_cast<std::size_t>(d),
                              advancedStatistics(analysis.getMaskedBoundaryAnalysisBase(d, mask), name));
        // A grouped boundary without masks would be missing from its group, so its whole record
        // goes in. Without a group as well, it appears only in "tf_analysis".
        if (!group.empty() && masks.empty())
            advancedSetMasked(masked, group, static_cast<std::size_t>(d),
                              advancedStatistics(analysis.getBoundaryAnalysisBase(d), name));
    }

    std::vector<ParameterMap> complete;
    std::vector<ParameterMap> boundaries;
    std::vector<ParameterMap> boundariesVec;
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
    {
        const int id = static_cast<int>(i);
        // The unchanged condition is listed for each boundary of the solver, used or not, so here
        // the position equals the id. The lists filled after the check are shorter when boundaries
        // are skipped.
        complete.push_back(solver.getBoundaryCondition(id));
        if (!isUsed(id))
            continue;
        boundaries.push_back(advancedCompletedBoundary(solver, id, variant));
        std::wstring name;
        get_param("name", boundaries.back(), name);
        boundariesVec.push_back(ParameterMap{{"name", name}, {"value", boundaries.back()}});
    }

    ParameterMap adiabatic;
    analysis.getAdiabaticAnalysisBase().toBoundaryParameterMap(adiabatic);

    // The solver's own results (couples, groups, times, factor curves) come first: the result
    // descriptors of the variant describe them on the same page, and readers address them here.
    ParameterMap boundary = solver.getResults();
    if (solver.hasCustomSimulationTime())
    {
        double time = 0.0;
        get_param("simulation_time", boundary, time);
        std::wstring text;
        UnitsManager::formatTime(time, text, 0.0, L"%.2f");
        boundary["simulation_time_readable"] = text;
    }
    // From here on the keys replace those of the same name in the solver's results. The locals are
    // moved from and must not be read afterwards.
    boundary["boundaries_complete"] = std::move(complete);
    boundary["boundaries"] = std::move(boundaries);
    boundary["boundaries_vec"] = std::move(boundariesVec);
    boundary["tf_analysis"] = std::move(tfAnalysis);
    boundary["tf_analysis_vec"] = std::move(tfAnalysisVec);
    boundary["masked_tf_analysis"] = std::move(masked);
    boundary["adiabatic_tf_analysis"] = std::move(adiabatic);
    // Replaces a "boundary" entry already in `output` as a whole, without merging.
    output["boundary"] = std::move(boundary);
}

} // namespace ci::heat_conduction_2d
