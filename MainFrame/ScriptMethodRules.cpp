#include "ScriptMethodRules.h"

#include "FormResources.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <wx/string.h>

#include <algorithm>

namespace Veltrin::script_methods
{

namespace
{

std::string utf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return buffer.data() != nullptr ? std::string(buffer.data(), buffer.length()) : std::string();
}

wxString quoted(const wxString& text)
{
    return wxT("\"") + text + wxT("\"");
}

template <class Texts> wxString quotedList(const Texts& texts)
{
    wxString list;
    for (const auto& text : texts)
    {
        if (!list.empty())
            list += wxT(", ");
        list += quoted(wxString(text));
    }
    return list;
}

bool isText(const boost::any& value)
{
    return value.type() == typeid(std::wstring) || value.type() == typeid(std::string);
}

bool isNumber(const boost::any& value)
{
    double number = 0.0;
    return ci::get_param(value, number, boost::integral_constant<bool, true>());
}

// The keys that the boundary conditions' variant maps may hold: those of the
// descriptor tables (the start-up layouts included) and those the condition's
// variant already holds.
bool variantHolds(const ci::ParameterMap* variant, const std::string& key)
{
    if (variant != nullptr && variant->count(key) != 0)
        return true;
    const auto& descriptors = ci::heat_conduction_2d::Boundary::getParamDescriptors();
    return std::any_of(descriptors.begin(), descriptors.end(),
                       [&key](const ci::ParameterMap& descriptor)
                       {
                           std::string bind;
                           return ci::get_param("bind", descriptor, bind) && bind == key;
                       });
}

} // namespace

const std::vector<std::string>& materialKeys()
{
    static const std::vector<std::string> keys{"name",           "conductivity_x", "conductivity_y",
                                               "conductivity_z", "emissivity",     "vapour_diffusion",
                                               "specific_heat",  "volumetric_mass"};
    return keys;
}

std::optional<std::string> materialRefusal(const ci::ParameterMap& material)
{
    const auto name = material.find("name");
    if (name == material.end())
        return utf8(
            translated("the material has no \"name\": name the material of the areas to change, as in "
                       "{\"name\": \"insulation\", \"conductivity_x\": 0.035}."));
    if (!isText(name->second))
        return utf8(translated("the material's \"name\" must be a text."));
    const std::vector<std::string>& keys = materialKeys();
    for (const auto& [key, value] : material)
    {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return utf8(wxString::Format(translated("a material has no property %s; the properties are %s."),
                                         quoted(wxString::FromUTF8(key.c_str())), quotedList(keys)));
        if (key != "name" && !isNumber(value))
            return utf8(wxString::Format(translated("the material's %s must be a number."),
                                         quoted(wxString::FromUTF8(key.c_str()))));
    }
    return std::nullopt;
}

std::string unusedMaterialRefusal(const std::wstring& name, const std::vector<std::wstring>& used)
{
    if (used.empty())
        return utf8(wxString::Format(translated("no area has the material %s: the section has no areas."),
                                     quoted(wxString(name))));
    return utf8(wxString::Format(translated("no area has the material %s; the areas have %s."),
                                 quoted(wxString(name)), quotedList(used)));
}

std::optional<std::string> boundaryIdRefusal(int id, int count)
{
    if (id >= 0 && id < count)
        return std::nullopt;
    if (count <= 0)
        return utf8(
            wxString::Format(translated("there is no boundary condition %d: the project has none."), id));
    return utf8(wxString::Format(translated("there is no boundary condition %d: they are numbered 0 to %d."),
                                 id, count - 1));
}

std::optional<std::string> boundaryVariantRefusal(const ci::ParameterMap& condition,
                                                  const std::string& variant, const ci::ParameterMap& values)
{
    const std::vector<std::string>& variants = ci::heat_conduction_2d::Boundary::getVariants();
    if (std::find(variants.begin(), variants.end(), variant) == variants.end())
        return utf8(
            wxString::Format(translated("boundary conditions have no variant %s; the variants are %s."),
                             quoted(wxString::FromUTF8(variant.c_str())), quotedList(variants)));
    const ci::ParameterMap* held = ci::pparam(variant.c_str(), condition);
    for (const auto& [key, value] : values)
    {
        const wxString keyText = quoted(wxString::FromUTF8(key.c_str()));
        const wxString variantText = quoted(wxString::FromUTF8(variant.c_str()));
        if (!variantHolds(held, key))
            return utf8(
                wxString::Format(translated("the variant %s has no value %s."), variantText, keyText));
        if (held == nullptr)
            continue;
        const auto current = held->find(key);
        if (current == held->end())
            continue;
        if (isNumber(current->second) && !isNumber(value))
            return utf8(
                wxString::Format(translated("%s of the variant %s must be a number."), keyText, variantText));
        if (isText(current->second) && !isText(value))
            return utf8(
                wxString::Format(translated("%s of the variant %s must be a text."), keyText, variantText));
    }
    return std::nullopt;
}

std::optional<std::string> flowHintRefusal(int hint)
{
    if (hint >= -1 && hint <= 3)
        return std::nullopt;
    return utf8(
        wxString::Format(translated("there is no heat flow hint %d: the hints are -1 (none), 0 (from top "
                                    "to bottom), 1 (from bottom to top), 2 (from right to left) and 3 "
                                    "(from left to right)."),
                         hint));
}

std::optional<std::string> reservedValueRefusal(int index)
{
    if (index >= 0 && index <= 3)
        return std::nullopt;
    return utf8(
        wxString::Format(translated("there is no reserved value %d: they are numbered 0 to 3."), index));
}

std::optional<std::string> sectionRefusal(int index, int count)
{
    if (index >= 0 && index < count)
        return std::nullopt;
    if (count <= 0)
        return utf8(wxString::Format(translated("there is no section %d: the project has none."), index));
    return utf8(
        wxString::Format(translated("there is no section %d: they are numbered 0 to %d."), index, count - 1));
}

std::string noEditorRefusal()
{
    return utf8(
        translated("the window shows no section, elements group or areas set that this call could edit."));
}

std::string threadRefusal()
{
    return utf8(
        translated("a thread that the script started cannot reach the window: call the window from the "
                   "script itself."));
}

std::string simulationRefusal(const std::string& failure)
{
    if (failure.empty())
        return utf8(translated("the simulation gave no results."));
    return utf8(wxString::Format(translated("the simulation gave no results: %s"),
                                 wxString::FromUTF8(failure.c_str())));
}

std::string noTemperatureRefusal(double x, double y)
{
    return utf8(wxString::Format(translated("there is no temperature at (%g, %g): the point lies outside the "
                                            "section, or there are no results."),
                                 x, y));
}

std::string closeRefusal()
{
    return utf8(translated("the window did not close."));
}

std::string reportRefusal()
{
    return utf8(translated("there is no report: make one first."));
}

std::string groupKindRefusal(const std::string& kind)
{
    return utf8(wxString::Format(translated("this program offers no elements group kind %s."),
                                 quoted(wxString::FromUTF8(kind.c_str()))));
}

std::string unassignedBoundaryRefusal(double x, double y, double tolerance, int id, bool strip)
{
    if (strip)
        return utf8(wxString::Format(translated("there is no boundary edge within %g of (%g, %g)."),
                                     tolerance, x, y));
    return utf8(
        wxString::Format(translated("no boundary edge within %g of (%g, %g) took condition %d: there is "
                                    "none there, or it has that condition already."),
                         tolerance, x, y, id));
}

std::string unreadFileRefusal(const std::vector<std::wstring>& tried, bool exists)
{
    wxString paths;
    for (const std::wstring& path : tried)
    {
        if (!paths.empty())
            paths += wxString(wxT(" ")) + translated("or") + wxT(" ");
        paths += quoted(wxString(path));
    }
    if (!exists)
        return utf8(wxString::Format(translated("there is no file %s."), paths));
    return utf8(wxString::Format(translated("%s could not be read."), paths));
}

std::string unwrittenFileRefusal(const std::wstring& path, bool folderExists)
{
    if (!folderExists)
        return utf8(wxString::Format(translated("the folder of %s does not exist."), quoted(wxString(path))));
    return utf8(wxString::Format(translated("%s could not be written."), quoted(wxString(path))));
}

} // namespace Veltrin::script_methods
