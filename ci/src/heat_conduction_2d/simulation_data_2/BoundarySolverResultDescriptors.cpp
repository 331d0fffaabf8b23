// Descriptors of the boundary results for the results panel and the reports.

#include "heat_conduction_2d/BoundaryDescriptorHelpers.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "StringUtils.h"
#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

namespace
{
using boundary_detail::descriptor;
using Size = ci::math::vec2<int>;

std::wstring tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// Format and unit are set only when given, so a column without a unit, such as fRsi,min, has no
// "unit" key at all rather than an empty one.
ParameterMap column(const std::wstring& name, const char* bind, const char* type,
                    const boost::any& defaultValue, const char* format = nullptr,
                    const std::wstring& unit = std::wstring())
{
    ParameterMap d = descriptor(name, bind, type, defaultValue);
    if (format)
        d["format"] = ci::UTF8ToString(format);
    if (!unit.empty())
        d["unit"] = unit;
    return d;
}

// The tag is independent of the bind: the simulation time field shows simulation_time_readable but
// is tagged simulation_time.
ParameterMap headerField(const std::wstring& name, const char* bind, const char* type, const char* tag,
                         const boost::any& defaultValue)
{
    ParameterMap d = descriptor(name, bind, type, defaultValue);
    d["__tag__"] = std::string(tag);
    d["size"] = Size(600, -1);
    d["label_size"] = Size(200, -1);
    d["center_horizontal"] = true;
    d["span"] = Size(1, 4);
    return d;
}

ParameterMap separator(const char* bind)
{
    ParameterMap d;
    d["bind"] = std::string(bind);
    d["type"] = std::string("separator");
    d["span"] = Size(1, 4);
    return d;
}

// Holds both descriptor lists. The constructor assembles the full list in flows, copies it to
// condensation and then removes from flows the columns that variant does not show. The binds have
// to match the keys that BoundarySolver writes into m_results, for example climatic_zone_alt or
// groups_readable.
struct ResultDescriptorLists
{
    std::vector<ParameterMap> flows;
    std::vector<ParameterMap> condensation;

    ResultDescriptorLists()
    {
        const std::wstring celsius = ci::UTF8ToString("°C");
        // These binds are the row keys written by generateResultsCoupling; renaming a key there
        // without renaming it here would cut the column off from its values.
        std::vector<ParameterMap> columns = {
            column(tr("Period") + L" #", "month_num", "int", 0),
            column(tr("Period"), "month", "string", std::wstring()),
            column(tr("In. T"), "internal_t", "double", 0.0, "%.3f", celsius),
            column(tr("Ex. T"), "external_t", "double", 0.0, "%.3f", celsius),
            column(tr("In. Pv"), "internal_pv", "double", 0.0, "%.2f", L"Pa"),
            column(tr("Ex. Pv"), "external_pv", "double", 0.0, "%.2f", L"Pa"),
            column(tr("In. H"), "internal_h", "double", 0.0, "%.1f", L"%"),
            column(tr("Ex. H"), "external_h", "double", 0.0, "%.1f", L"%"),
            column(L"Ti,min", "ti_min", "double", 0.0, "%.2f", celsius),
            column(L"fRsi,min", "frsi_min", "double", 0.0, "%.3f"),
        };
        ParameterMap grid = descriptor(tr("Monthly coupling"), "monthly_couplings", "grid");
        grid["size"] = Size(600, -1);
        grid["sorting_ascending"] = true;
        // Sorted by the month number, since the names in "month" would sort alphabetically and not
        // by calendar.
        grid["sorting_col"] = std::string("month_num");
        grid["grid_cols"] = columns;
        ParameterMap group = descriptor(tr("Group"), "group", "string", std::string());
        group["size"] = Size(500, -1);
        group["label_size"] = Size(100, -1);

        flows.push_back(separator("separator_0"));
        flows.push_back(headerField(tr("Simulation time") + L":", "simulation_time_readable", "string",
                                    "simulation_time", std::wstring()));
        flows.push_back(
            headerField(tr("Climatic zone") + L":", "climatic_zone", "string", "clz", std::wstring()));
        ParameterMap altitude =
            headerField(tr("Climatic zone altitude") + L":", "climatic_zone_alt", "double", "clz_alt", 0.0);
        altitude["format"] = std::wstring(L"%.0f");
        altitude["unit"] = std::wstring(L"m");
        flows.push_back(altitude);
        flows.push_back(separator("separator_1"));
        ParameterMap couplings = descriptor(tr("Monthly couplings"), "monthly_couplings", "parameter_vector");
        couplings["__tag__"] = std::string("monthly_couplings");
        couplings["parameter_map"] = grid;
        flows.push_back(couplings);
        ParameterMap groups = descriptor(tr("Boundary groups"), "groups_readable", "parameter_vector");
        groups["__tag__"] = std::string("boundary_groups");
        groups["parameter_map"] = group;
        flows.push_back(groups);

        // The copy has to be made before the columns are erased below, so that condensation keeps
        // all ten.
        condensation = flows;
        // The grid was copied into couplings and couplings into flows, so the erasing must reach
        // the column list inside flows; changing the local grid or columns here would have no
        // effect on it.
        const int at = ci::getDescriptorByBind("monthly_couplings", flows);
        ParameterMap* gridOfFlows =
            at < 0 ? nullptr : ci::pparam("parameter_map", flows[static_cast<std::size_t>(at)]);
        std::vector<ParameterMap>* flowsColumnList = nullptr;
        // If the descriptor, its grid or the column list is not found, the erasing is skipped and
        // flows keeps every column.
        if (gridOfFlows && ci::get_param("grid_cols", *gridOfFlows, flowsColumnList))
        {
            // Six of the ten columns go, which leaves month_num, month, internal_t and external_t
            // for the flows variant.
            const ci::ParameterMapVector flowsColumns(*flowsColumnList);
            for (const char* bind :
                 {"ti_min", "frsi_min", "internal_pv", "external_pv", "internal_h", "external_h"})
                ci::eraseDescriptorByBind(bind, flowsColumns, std::string());
        }
    }
};
} // namespace

// Any variant other than "flows" gets the condensation list, an empty or unknown one included. The
// reference points into a static object, so callers may hold on to it while the program runs.
const std::vector<ParameterMap>& BoundarySolver::getResultDescriptors(const std::string& variant)
{
    // Built once; a static local is initialised exactly once even when the
    // first calls come from several threads, and is read-only afterwards.
    static const ResultDescriptorLists lists;
    return variant == "flows" ? lists.flows : lists.condensation;
}

} // namespace ci::heat_conduction_2d
