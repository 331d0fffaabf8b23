#include "SectionElementDescriptors.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementLengthSides.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/format.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{

using Size = ci::math::vec2<int>;

std::wstring sedText(const char* text)
{
    return ci::Translation::getTranslation(text);
}

ParameterMap sedColumn(const std::wstring& name, const char* bind, const char* type, const boost::any& value)
{
    ParameterMap d;
    d["name"] = name;
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    d["default"] = value;
    return d;
}

ParameterMap sedNumberColumn(const std::wstring& name, const char* bind, const wchar_t* format,
                          const std::wstring& unit)
{
    ParameterMap d = sedColumn(name, bind, "double", 0.0);
    d["format"] = std::wstring(format);
    d["unit"] = unit;
    return d;
}

// Every result row but the separator and the layer grid.
ParameterMap sedResultRow(const std::wstring& name, const std::string& bind, const char* type, const std::string& tag)
{
    ParameterMap d;
    d["name"] = name;
    d["bind"] = bind;
    d["type"] = std::string(type);
    d["__tag__"] = tag;
    d["span"] = Size(1, 4);
    d["size"] = Size(400, -1);
    d["center_horizontal"] = true;
    d["label_size"] = Size(150, -1);
    return d;
}

ParameterMap sedNumberRow(const std::wstring& name, const std::string& bind, const std::string& tag,
                       const wchar_t* format, const std::wstring& unit)
{
    ParameterMap d = sedResultRow(name, bind, "double", tag);
    d["format"] = std::wstring(format);
    d["unit"] = unit;
    d["default"] = 0.0;
    d["unit_size"] = Size(60, -1);
    return d;
}

ParameterMap sedStringRow(const char* name, const char* bind, const char* tag)
{
    ParameterMap d = sedResultRow(sedText(name), bind, "string", tag);
    d["default"] = std::wstring();
    return d;
}

ParameterMap sedAnalysisDescriptor(const char* name, const char* bind, const char* tag, const char* descriptorName)
{
    ParameterMap show;
    show["name"] = sedText("Show results");
    show["bind"] = std::string("show_results");
    show["__tag__"] = std::string("res");
    show["type"] = std::string("section_line_result_dlg");
    show["default"] = boost::shared_ptr<SectionElementResultsInput>();

    ParameterMap d;
    d["name"] = sedText(name);
    d["bind"] = std::string(bind);
    d["__tag__"] = std::string(tag);
    d["__descriptor_name__"] = std::string(descriptorName);
    d["type"] = std::string("parameter_map");
    d["parameter_map_style"] = std::string("in_place");
    d["parameter_map"] = std::vector<ParameterMap>{show};
    return d;
}

// The names of a length and of its U·L on the result page: by the side ψ
// measures it on, as the output pairs them ("length_internal", ...); a single
// length of no stated side keeps the plain names.
std::wstring sedLengthName(LengthSide side)
{
    if (side == LengthSide::Internal)
        return sedText("Internal length (Li)");
    if (side == LengthSide::External)
        return sedText("External length (Le)");
    return sedText("Length");
}

std::wstring sedTransmittanceName(LengthSide side)
{
    if (side == LengthSide::Internal)
        return sedText("UxLi");
    if (side == LengthSide::External)
        return sedText("UxLe");
    return L"UxL";
}

} // namespace

ParameterMap getBridgeSectionElementOutDescriptors(const boost::shared_ptr<SectionElement>& element,
                                                   bool includeResults, bool glaserActive)
{
    const ParameterMap& parameters = element->m_parameterMap;
    bool autoU = true;
    ci::get_param("auto_u", parameters, autoU);

    std::vector<ParameterMap> columns{
        sedColumn(sedText("Name"), "name", "string", std::wstring()),
        sedNumberColumn(sedText("Thickness"), "thickness", L"%.3f", L"mm"),
        sedNumberColumn(sedText("R"), "r", L"%.4f", sedText("m²K/W")),
        sedNumberColumn(sedText("Sd"), "sd", L"%.3f", L"mm"),
        sedColumn(sedText("Color"), "color", "color", ci::math::vec4<float>(0.0f, 0.0f, 0.0f, 0.0f)),
    };
    if (glaserActive)
        columns.insert(columns.begin() + 3, sedNumberColumn(sedText("R Glaser"), "r_g", L"%.4f", sedText("m²K/W")));

    std::vector<ParameterMap> list;
    if (autoU || glaserActive)
    {
        list.push_back(sedStringRow("Start boundary", "start_boundary_name", "sb"));
        list.push_back(sedStringRow("End boundary", "end_boundary_name", "eb"));
        ParameterMap section;
        section["name"] = sedText("Section");
        section["bind"] = std::string("section");
        section["type"] = std::string("grid");
        section["__tag__"] = std::string("sec");
        section["grid_cols"] = columns;
        section["size"] = Size(400, -1);
        section["center_horizontal"] = true;
        list.push_back(section);
    }

    if (includeResults)
    {
        ParameterMap separator;
        separator["bind"] = std::string("separator_0");
        separator["type"] = std::string("separator");
        separator["span"] = Size(1, 4);
        list.insert(list.begin(), separator);
        list.insert(list.begin(), sedNumberRow(sedText("ψ or L2d to subtract"), "psi", "psi", L"%.3f", L"W/mK"));
        if (autoU)
            list.insert(list.begin(), sedNumberRow(sedText("R"), "r", "R", L"%.4f", sedText("m²K/W")));
        std::string type;
        ci::get_param("type", parameters, type);
        ParameterMap u = sedNumberRow(sedText(autoU ? "U" : "U*"), "u", "U", L"%.4f", sedText("W/m²K"));
        u["visible"] = type != "10077_frame";
        list.insert(list.begin(), u);

        const int lengths = element->getNumLengths();
        const PsiLengthIndices sides = psiLengthIndices(*element);
        for (int i = 0; i < lengths; ++i)
        {
            const LengthSide side = lengthSide(sides, i);
            ParameterMap length = sedNumberRow(sedLengthName(side), "length", "l", L"%.4f", L"m");
            ParameterMap l2d = sedNumberRow(sedTransmittanceName(side), "l2d", "L2D", L"%.4f", L"W/mK");
            if (lengths >= 2)
            {
                const std::string suffix = (boost::format("_%i") % i).str();
                length["bind"] = "length" + suffix;
                length["__tag__"] = "l" + suffix;
                l2d["bind"] = "l2d" + suffix;
                l2d["__tag__"] = "L2D" + suffix;
            }
            list.insert(list.begin() + 2 * i, length);
            list.insert(list.begin() + 2 * i + 1, l2d);
        }
    }

    ParameterMap descriptor;
    descriptor["name"] = sedText("Element");
    descriptor["bind"] = std::string("element");
    descriptor["__descriptor_name__"] = std::string("__element__");
    descriptor["type"] = std::string("parameter_map");
    descriptor["parameter_map_style"] = std::string("tabbed");
    descriptor["parameter_map"] = list;
    return descriptor;
}

void markUncrossedSectionLineDescriptors(std::vector<ParameterMap>& descriptors, bool withdrawTransmittance)
{
    if (withdrawTransmittance)
        descriptors.erase(std::remove_if(descriptors.begin(), descriptors.end(),
                                         [](const ParameterMap& row)
                                         {
                                             std::string bind;
                                             ci::get_param("bind", row, bind);
                                             return bind == "u" || bind == "r" || bind.compare(0, 3, "l2d") == 0;
                                         }),
                          descriptors.end());
    // A field of several lines, which wraps the sentence instead of cutting it at the field's edge.
    ParameterMap warning = sedStringRow("Warning", "warning", "warn");
    warning["size"] = Size(400, 84);
    descriptors.insert(descriptors.begin(), std::move(warning));
}

void addTemperatureAnalysisDescriptors(std::vector<ParameterMap>& descriptors)
{
    descriptors.push_back(
        sedAnalysisDescriptor("Temperature analysis", "temperature_analysis", "temp", "__temperature_analysis__"));
}

void addFlowAnalysisDescriptors(std::vector<ParameterMap>& descriptors)
{
    descriptors.push_back(sedAnalysisDescriptor("Flow analysis", "flow_analysis", "flow", "__flow_analysis__"));
}

void nameSectionLineCharts(std::vector<ParameterMap>& descriptors, const std::wstring& elementName)
{
    for (ParameterMap& descriptor : descriptors)
    {
        std::string type;
        ci::get_param("type", descriptor, type);
        if (type == "section_line_result_dlg")
            descriptor["element_name"] = elementName;
        const auto rows = descriptor.find("parameter_map");
        if (rows == descriptor.end())
            continue;
        if (auto* list = boost::any_cast<std::vector<ParameterMap>>(&rows->second))
            nameSectionLineCharts(*list, elementName);
    }
}

} // namespace ci::heat_conduction_2d
