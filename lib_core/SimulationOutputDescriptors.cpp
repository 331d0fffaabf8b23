/*
 * Builds the nested list of rows that describes a run's results, working from the inside out.
 * Small helpers each make one ParameterMap row; the analysis columns come first, then the boundary
 * page that holds them, then the popup with both pages, and last the flat top-level rows. The 2D
 * entry point runs the core and then the variant layout, which must come second because it erases
 * rows the core has added. Rows are recognised only by their "bind" text, so a bind changed in one
 * function must be changed wherever it is erased, searched for or filled with a value.
 */
#include "SimulationOutputDescriptors.h"

#include "Translation.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"

#include <algorithm>
#include <iterator>

namespace ci::heat_conduction_2d
{

namespace
{

using OutputSize = ci::math::vec2<int>;

std::wstring outputText(const char* english)
{
    // The translation lives in a ring of recent results: copy it at once.
    return ci::Translation::getTranslation(english);
}

ParameterMap outputRow(const char* name, const char* bind, const char* type)
{
    // The label is wide text, while bind and type are stored as std::string. That exact type
    // matters: any_cast in getAdvancedResultsDescriptors asks for std::string and would skip a row
    // whose bind was stored as a plain character pointer.
    ParameterMap d;
    d["name"] = outputText(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    return d;
}

// A "double" row; an empty unit or format is left out.
ParameterMap outputNumberRow(const char* name, const char* bind, const wchar_t* format, const wchar_t* unit,
                             double defaultValue, const wchar_t* tag)
{
    ParameterMap d = outputRow(name, bind, "double");
    // Only a null pointer leaves the key out. The "flow_error" row, for example, passes nullptr as
    // its unit and so has no "unit" key at all.
    if (format != nullptr)
        d["format"] = std::wstring(format);
    if (unit != nullptr)
        d["unit"] = std::wstring(unit);
    d["default"] = defaultValue;
    d["__tag__"] = std::wstring(tag);
    return d;
}

ParameterMap outputGridRow(const char* name, const char* bind, int width, const DescriptorList& columns,
                           const wchar_t* tag)
{
    ParameterMap d = outputRow(name, bind, "grid");
    d["size"] = OutputSize(width, -1);
    // The row gets its own copy of the columns, so the caller can use the same list for another
    // row, as the boundary page does with the analysis columns.
    d["grid_cols"] = columns;
    d["__tag__"] = std::wstring(tag);
    return d;
}

// A hidden vector of {"name", "value"} records, described by one element descriptor.
ParameterMap outputVectorRow(const char* name, const char* bind, const wchar_t* tag,
                             const DescriptorList& columns, const wchar_t* elementTag)
{
    // The columns end up two levels down: the vector row's "parameter_map" is a list with this one
    // element, and the element's own "parameter_map" holds the columns. The element repeats the
    // vector's bind, so a search by bind must know which level it is on.
    ParameterMap element = outputRow("Boundary", bind, "parameter_map");
    element["parameter_map"] = columns;
    element["__tag__"] = std::wstring(elementTag);

    ParameterMap d = outputRow(name, bind, "parameter_vector");
    d["visible"] = false;
    d["__tag__"] = std::wstring(tag);
    d["parameter_map"] = DescriptorList{element};
    return d;
}

void eraseOutputRows(DescriptorList& list, std::initializer_list<std::string> binds)
{
    // One view of the caller's list serves all the binds, and the rows are erased from that list
    // itself.
    const ParameterMapVector view(list);
    for (const std::string& bind : binds)
        eraseDescriptorByBind(bind, view, std::string());
}

// The area grid's columns: an "ID" column, then the material table.
DescriptorList outputAreaColumns()
{
    DescriptorList columns = Material::getDescriptors();
    // The bind is the key under which outputAreas numbers the regions, starting from 1.
    ParameterMap id = outputRow("ID", "id", "int");
    id["default"] = 0;
    id["__tag__"] = std::wstring(L"id");
    columns.insert(columns.begin(), id);
    return columns;
}

// The materials grid's columns: the material table, then the periodic penetration depths.
DescriptorList outputMaterialColumns()
{
    DescriptorList columns = Material::getDescriptors();
    // These binds are keys written by addPeriodicPenetrationToMaterial. It also writes "p_z", for
    // which no column is added here.
    columns.push_back(outputNumberRow("δx", "p_x", L"%.4f", L"m", 0.0, L"p_x"));
    columns.push_back(outputNumberRow("δy", "p_y", L"%.4f", L"m", 0.0, L"p_y"));
    return columns;
}

ParameterMap outputAreasPage()
{
    ParameterMap page = outputRow("Areas", "areas", "parameter_map");
    page["__descriptor_name__"] = std::string("__areas__");
    page["parameter_map_style"] = std::string("tabbed");
    page["__tag__"] = std::wstring(L"ar");
    // outputAreas stores its values under these two binds. It also searches this page for "list"
    // to insert the material plot rows directly behind it, so the bind must stay unique among the
    // rows here.
    page["parameter_map"] = DescriptorList{
        outputGridRow("Area list", "list", 800, outputAreaColumns(), L"list"),
        outputGridRow("Materials list", "materials_list", 800, outputMaterialColumns(), L"materials_list")};
    return page;
}

ParameterMap outputTrianglesRow()
{
    ParameterMap d = outputRow("Triangles", "triangles", "int");
    d["default"] = 0;
    d["__tag__"] = std::wstring(L"nt");
    return d;
}

std::wstring outputVariantLabel(const std::string& variant)
{
    // Keys and labels are paired by position: a variant found at index 2 takes labels[2]. An
    // unknown variant, or a label list too short for the index, gives an empty text instead of
    // reading past the end.
    const auto& keys = Boundary::getVariants();
    const auto& labels = Boundary::getVariantNames();
    const auto found = std::find(keys.begin(), keys.end(), variant);
    if (found == keys.end())
        return std::wstring();
    const auto index = static_cast<std::size_t>(std::distance(keys.begin(), found));
    return index < labels.size() ? labels[index] : std::wstring();
}

} // namespace

void generateOutputDescriptors(DescriptorList& out, const SimulationOutputMode& mode,
                               const DescriptorList& boundaryAnalysisTable)
{
    // The binds of this row and the next must be "dew_" and "mold_" followed by the suffix passed
    // below, because the variant layout rebuilds them that way to find the rows it erases.
    const ParameterMap condensation =
        outputNumberRow("Surf. cond. length", "dew_length", L"%.0f", L"mm", 0.0, L"dl");
    const ParameterMap mould = outputNumberRow("Mold length", "mold_length", L"%.0f", L"mm", 0.0, L"ml");
    generateOutputDescriptorsCore(out, outputTrianglesRow(), condensation, mould, outputAreasPage(), "length",
                                  mode, boundaryAnalysisTable);
    outputDescriptorsVariantLayout(out, "length", mode);
}

void generateOutputDescriptorsCore(DescriptorList& out, const ParameterMap& trianglesRow,
                                   const ParameterMap& condensationRow, const ParameterMap& mouldRow,
                                   const ParameterMap& areasPage, const std::string& measureSuffix,
                                   const SimulationOutputMode& mode,
                                   const DescriptorList& boundaryAnalysisTable)
{
    // A copy is needed because the next call inserts and erases columns in place, while the table
    // belongs to the caller.
    DescriptorList analysisColumns = boundaryAnalysisTable;
    generateBoundaryAnalysisDescriptors(analysisColumns, measureSuffix, mode);
    DescriptorList boundaryResults;
    generateBoundaryResultsDescriptors(boundaryResults, analysisColumns, mode);

    ParameterMap boundaryPage = outputRow("Boundary", "boundary", "parameter_map");
    boundaryPage["__descriptor_name__"] = std::string("__boundary__");
    boundaryPage["parameter_map_style"] = std::string("tabbed");
    boundaryPage["__tag__"] = std::wstring(L"bc");
    boundaryPage["parameter_map"] = std::move(boundaryResults);

    ParameterMap advanced;
    // A variant without a label leaves the translated word followed by a single space.
    advanced["name"] = outputText("Advanced") + L" " + outputVariantLabel(mode.boundaryVariant);
    advanced["bind"] = std::string("advanced_results");
    advanced["type"] = std::string("parameter_map");
    advanced["__tag__"] = std::wstring(L"adv");
    advanced["__descriptor_name__"] = std::string("__advanced_results__");
    advanced["control_type"] = std::string("just_button");
    advanced["parameter_map_style"] = std::string("popup");
    advanced["scrolled"] = true;
    advanced["size"] = OutputSize(800, 400);
    advanced["center_vertical"] = false;
    advanced["parameter_map"] = DescriptorList{std::move(boundaryPage), areasPage};

    // The rows are collected in a local list and replace `out` only at the end, so an exception
    // during the build leaves the previous list as it was.
    DescriptorList rows;
    rows.push_back(outputNumberRow("Flow error 10211 C2 e", "flow_error", L"%.6f", nullptr, 0.0, L"fe"));
    rows.push_back(
        outputNumberRow("Flow error 10211 C2 d", "flow_error_10211C2", L"%.6f", L"%", 1.0, L"fe10211C2"));
    rows.push_back(
        outputNumberRow("Radiative error 15099", "radiative_error_15099", L"%.6f", nullptr, 1.0, L"re15099"));
    rows.push_back(trianglesRow);
    rows.push_back(condensationRow);
    rows.push_back(mouldRow);
    rows.push_back(std::move(advanced));
    out = std::move(rows);
}

void outputDescriptorsVariantLayout(DescriptorList& out, const std::string& measureSuffix,
                                    const SimulationOutputMode& mode)
{
    const std::string& variant = mode.boundaryVariant;
    // The same condition decides in generateSimulationOutput whether "width" is written. Change
    // both together, or the row and its value no longer appear in the same runs.
    if (variant == "flows" && !mode.dynamic)
    {
        ParameterMap width = outputNumberRow("Width for Uav", "width", L"%.3f", L"mm", 0.0, L"width");
        width["callback_button"] = std::string("<");
        out.insert(out.begin(), std::move(width));
    }
    if (mode.staticForDynamic)
        eraseOutputRows(out, {"flow_error_10211C2", "radiative_error_15099"});
    // The tests from here on are separate and add up. A steady "mold" run loses only the dew row;
    // a dynamic "mold" run loses both rows here and then names the dew row again below, so erasing
    // has to accept a bind that is already gone.
    if (variant == "flows" || mode.dynamic)
        eraseOutputRows(out, {"dew_" + measureSuffix, "mold_" + measureSuffix});
    if (variant == "mold")
        eraseOutputRows(out, {"dew_" + measureSuffix});
    if (variant == "dew")
        eraseOutputRows(out, {"mold_" + measureSuffix});
}

void generateBoundaryAnalysisDescriptors(DescriptorList& columns, const std::string& measureSuffix,
                                         const SimulationOutputMode& mode)
{
    ParameterMap name = outputRow("Name", "name", "string");
    name["default"] = std::wstring();
    columns.insert(columns.begin(), std::move(name));

    // Unlike the top-level layout, this choice ignores mode.dynamic: a dynamic "mold" run keeps
    // its mold column here although the top-level mold row is erased. A variant other than these
    // three keeps both measures.
    const std::string& variant = mode.boundaryVariant;
    if (variant == "flows")
        eraseOutputRows(columns, {"dew_" + measureSuffix, "mold_" + measureSuffix});
    else if (variant == "dew")
        eraseOutputRows(columns, {"mold_" + measureSuffix});
    else if (variant == "mold")
        eraseOutputRows(columns, {"dew_" + measureSuffix});
}

void generateBoundaryResultsDescriptors(DescriptorList& results, const DescriptorList& analysisColumns,
                                        const SimulationOutputMode& mode)
{
    // Two descriptions of the same conditions are trimmed separately: the compact one becomes the
    // columns of the visible grid, the full one describes the elements of the hidden vector.
    DescriptorList full = Boundary::getParamDescriptors();
    DescriptorList compact = Boundary::getParamDescriptorsCompact();
    if (mode.boundaryVariant != "mold")
    {
        eraseOutputRows(full, {"glaser_surface_resistance_type", "glaser_surface_resistance"});
        eraseOutputRows(compact, {"glaser_surface_resistance_type", "glaser_surface_resistance"});
    }
    // Only the grid loses the humidity columns in a flows run; the vector's full description keeps
    // them.
    if (mode.boundaryVariant == "flows")
        eraseOutputRows(compact, {"humidity", "phi_sat"});

    // The solver's own rows come first, and each list then follows as a grid and as a vector. The
    // two forms need different binds, such as "boundaries" and "boundaries_vec", because their
    // values are stored side by side in one map.
    DescriptorList rows = BoundarySolver::getResultDescriptors(mode.boundaryVariant);
    rows.push_back(outputGridRow("Boundary list", "boundaries", 600, compact, L"list"));
    rows.push_back(outputVectorRow("Boundary list", "boundaries_vec", L"v_list", full, L"b"));
    rows.push_back(
        outputGridRow("Temperature and flow analysis", "tf_analysis", 600, analysisColumns, L"tfan"));
    rows.push_back(outputVectorRow("Temperature and flow analysis", "tf_analysis_vec", L"v_tfan",
                                   analysisColumns, L"a"));
    results = std::move(rows);
}

DescriptorList* getAdvancedResultsDescriptors(DescriptorList& descriptors)
{
    for (ParameterMap& row : descriptors)
    {
        const auto bind = row.find("bind");
        if (bind == row.end())
            continue;
        // The pointer form of any_cast returns null for a value of another type instead of
        // throwing, so a row with an unexpected bind type is passed over.
        const auto* text = boost::any_cast<std::string>(&bind->second);
        if (text == nullptr || *text != "advanced_results")
            continue;
        const auto nested = row.find("parameter_map");
        // The result points at the list stored inside the row, not at a copy, so rows inserted or
        // hidden through it change the run's descriptors. The first matching row ends the search
        // even when it has no nested list.
        return nested == row.end() ? nullptr : boost::any_cast<DescriptorList>(&nested->second);
    }
    return nullptr;
}

} // namespace ci::heat_conduction_2d
