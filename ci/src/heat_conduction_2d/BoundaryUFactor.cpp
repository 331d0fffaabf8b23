// U-factor surfaces: the edit descriptors of a project's surface list, the
// choices of surface pickers and the handing out of surface ids.

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDescriptorHelpers.h"

#include "StringUtils.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <boost/function.hpp>

#include <algorithm>
#include <limits>

namespace ci::heat_conduction_2d
{

using boundary_detail::choices;
using boundary_detail::descriptor;
using boundary_detail::tr;

int Boundary::m_iNextUFactorID = 0;

namespace
{

const char* const uFactorListNameKey = "__descriptor_name__";

// The group of a surface as wide text, whether stored narrow (UTF-8) or wide.
std::wstring uFactorSurfaceGroup(const ParameterMap& surface)
{
    std::wstring group;
    get_param("group", surface, group);
    return group;
}

ParameterMap uFactorLengthDescriptor(const char* label, const char* bind, const char* unit, double value,
                                     double max)
{
    ParameterMap d = descriptor(tr(label), bind, "double", value);
    d["unit"] = tr(unit);
    d["format"] = std::wstring(L"%.3f");
    d["min"] = 0.0;
    d["max"] = max;
    return d;
}

} // namespace

ChoiceList getFactorsModeChoices()
{
    return choices({{"Auto", "auto"},
                    {"Projected X", "proj_x"},
                    {"Projected Y", "proj_y"},
                    {"Custom rotation", "custom_rotation"},
                    {"Custom length", "custom_length"},
                    {"Total length", "total_length"}});
}

bool uFactorSurfaceListNameCallback(const std::string& /*bind*/, int /*index*/, const boost::any& value,
                                    std::wstring& name)
{
    const ParameterMap* surface = boost::any_cast<ParameterMap>(&value);
    if (!surface)
        return false;

    std::wstring text;
    get_param("name", *surface, text);
    std::string groupUtf8;
    get_param("group", *surface, groupUtf8);
    std::wstring group;
    ci::UTF8ToStdString(groupUtf8, group);
    std::string mode;
    get_param("mode", *surface, mode);
    std::wstring modeLabel;
    for (const auto& choice : getFactorsModeChoices())
        if (choice.second == mode)
            modeLabel = choice.first;

    if (!group.empty())
        text += L" - " + group;
    if (!modeLabel.empty())
        text += L" - " + modeLabel;
    name = text;
    return true;
}

DescriptorList Boundary::getUFactorSurfaceEditDescriptors(const ParameterMap& container,
                                                          const std::string& selectedKey)
{
    std::vector<std::wstring> groups;
    if (const ParameterMap* list = pparam("u_factors", container))
        for (const auto& entry : *list)
        {
            const ParameterMap* surface = boost::any_cast<ParameterMap>(&entry.second);
            if (entry.first == uFactorListNameKey || !surface)
                continue;
            const std::wstring group = uFactorSurfaceGroup(*surface);
            if (!group.empty() && std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
        }

    ParameterMap mode = descriptor(tr("Mode"), "mode", "choice", std::string("auto"));
    mode["choices"] = getFactorsModeChoices();
    ParameterMap id = descriptor(tr("ID"), "id", "int", -1);
    id["visible"] = false;
    ParameterMap group = descriptor(tr("Factors group"), "group", "string", std::string());
    group["choices"] = groups;

    ParameterMap surface = descriptor(tr("U-Factor"), "u_factors", "parameter_map");
    surface["__descriptor_name__"] = std::string("__u_factor__");
    surface["parameter_map_style"] = std::string("tabbed");
    surface["parameter_map"] =
        DescriptorList{descriptor(tr("Name"), "name", "string", tr("factor")),
                       id,
                       mode,
                       uFactorLengthDescriptor("Custom rotation", "custom_rotation", "°", 90.0, 180.0),
                       uFactorLengthDescriptor("Custom length", "custom_length", "mm", 1.0, 10000.0),
                       group};

    ParameterMap list = descriptor(tr("U-Factors"), "u_factors", "multi_map", selectedKey);
    list["__descriptor_name__"] = std::string("__u_factors__");
    list["parameter_map_style"] = std::string("tabbed");
    list["__list_size__"] = math::vec2<int>(300, 100);
    list["__list_name_callback__"] =
        boost::function<bool(const std::string&, int, const boost::any&, std::wstring&)>(
            &uFactorSurfaceListNameCallback);
    list["parameter_map"] = DescriptorList{surface};
    return DescriptorList{list};
}

std::vector<std::pair<std::wstring, int>>
Boundary::getUFactorChoices(const boost::shared_ptr<ParameterMapAlgorithmValidator>& node)
{
    std::vector<std::pair<std::wstring, int>> result;
    if (!node)
        return result;
    const ParameterMap* container = pparam("u_factors", node->getParameterMap());
    const ParameterMap* list = container ? pparam("u_factors", *container) : nullptr;
    if (!list)
        return result;
    for (const UFactorSurfaceEntry& entry : getUFactorSurfaces(*list))
    {
        std::wstring name;
        get_param("name", *entry.surface, name);
        result.emplace_back(name, entry.id);
    }
    return result;
}

std::vector<Boundary::UFactorSurfaceEntry> Boundary::getUFactorSurfaces(const ParameterMap& list)
{
    // The number after the list's bind and a space, or -1.
    const auto numberOf = [](const std::string& key)
    {
        const std::size_t space = key.rfind(' ');
        if (space == std::string::npos || space + 1 >= key.size() || key.size() - space > 10)
            return -1;
        int number = 0;
        for (std::size_t i = space + 1; i < key.size(); ++i)
        {
            if (key[i] < '0' || key[i] > '9')
                return -1;
            number = number * 10 + (key[i] - '0');
        }
        return number;
    };
    std::vector<std::pair<int, UFactorSurfaceEntry>> numbered;
    for (const auto& [key, value] : list)
    {
        const ParameterMap* surface = boost::any_cast<ParameterMap>(&value);
        if (key == uFactorListNameKey || surface == nullptr)
            continue;
        const int number = numberOf(key);
        UFactorSurfaceEntry entry;
        entry.key = key;
        entry.surface = surface;
        if (!get_param("id", *surface, entry.id) || entry.id < 0)
            entry.id = number > 0 ? number - 1 : -1;
        numbered.emplace_back(number, std::move(entry));
    }
    // Numbered entries by number; any others after them, in key order (the map's).
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b)
                     {
                         if ((a.first < 0) != (b.first < 0))
                             return a.first >= 0;
                         return a.first < b.first;
                     });
    std::vector<UFactorSurfaceEntry> entries;
    entries.reserve(numbered.size());
    for (auto& item : numbered)
    {
        // A surface with neither an id nor a numbered key has only its place to go by.
        if (item.second.id < 0)
            item.second.id = static_cast<int>(entries.size());
        entries.push_back(std::move(item.second));
    }
    return entries;
}

void Boundary::updateUFactorIDs(ParameterMap& container)
{
    ParameterMap* list = pparam("u_factors", container);
    if (!list)
        return;
    for (auto& entry : *list)
        if (const ParameterMap* surface = boost::any_cast<ParameterMap>(&entry.second))
        {
            int id = -1;
            get_param("id", *surface, id);
            // An id at the top of the range cannot move the counter past it.
            if (id >= m_iNextUFactorID && id < std::numeric_limits<int>::max())
                m_iNextUFactorID = id + 1;
        }
    for (auto& entry : *list)
        if (ParameterMap* surface = boost::any_cast<ParameterMap>(&entry.second))
        {
            int id = -1;
            if (!get_param("id", *surface, id) || id < 0)
                set_param("id", *surface, m_iNextUFactorID++);
        }
}

void Boundary::setNextUFactorID(int id)
{
    m_iNextUFactorID = id;
}

int Boundary::getNextUFactorID()
{
    return m_iNextUFactorID;
}

} // namespace ci::heat_conduction_2d
