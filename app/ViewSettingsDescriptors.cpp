// The descriptor list of a saved view's settings map: name, playback timing,
// default flag and the report page with its format, placement and resolution.

#include "ViewSettings.h"

#include "Translation.h"
#include "math/vec2.h"
#include "parameter/Descriptors.h"

#include <boost/any.hpp>

#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

namespace Veltrin
{

// Empty until the first call of getDescriptors fills it, so code in this class reads it through
// that function.
ci::DescriptorList ViewSettings::m_paramDescriptors;

namespace
{

// Builds the keys that every plain setting has. The type held by `byDefault` matters, as
// boost::any gives a value back only as the exact type put in: 3.0f for a "float", 192 for an
// "int", a std::string rather than a literal for text.
ci::ParameterMap setting(const char* bind, const char* type, const char* englishName, boost::any byDefault)
{
    return {{"name", ci::Translation::getTranslation(englishName)},
            {"bind", std::string(bind)},
            {"type", std::string(type)},
            {"default", std::move(byDefault)}};
}

// `min` and `max` are held in boost::any too, so they are passed in the same type as the default.
ci::ParameterMap bounded(const char* bind, const char* type, const char* englishName, boost::any byDefault,
                         boost::any min, boost::any max)
{
    ci::ParameterMap descriptor = setting(bind, type, englishName, std::move(byDefault));
    descriptor["min"] = std::move(min);
    descriptor["max"] = std::move(max);
    return descriptor;
}

// Each row pairs an English label with the value to store. Only the label is translated, so a
// stored choice means the same in every language; the default must be one of the stored values,
// not a label.
ci::ParameterMap choice(const char* bind, const char* englishName, const char* byDefault,
                        std::initializer_list<std::pair<const char*, const char*>> rows)
{
    ci::ParameterMap descriptor = setting(bind, "choice", englishName, std::string(byDefault));
    ci::ChoiceList choices;
    for (const auto& [label, value] : rows)
        choices.emplace_back(ci::Translation::getTranslation(label), std::string(value));
    descriptor["choices"] = std::move(choices);
    return descriptor;
}

ci::DescriptorList reportDescriptors()
{
    // A map filled from these defaults prints at 192 dpi; View::getReportPaper falls back to 96
    // when the key is missing or not positive.
    ci::ParameterMap dpi = bounded("dpi", "int", "Print resolution", 192, 48, 768);
    dpi["unit"] = std::wstring(L"dpi");
    // The upper bound lets the default 1.414 show unclamped and mirrors the minimum 0.1.
    ci::ParameterMap ratio =
        bounded("custom_aspect_ratio", "float", "Custom aspect ratio", 1.414f, 0.1f, 10.0f);
    ratio["format"] = std::wstring(L"%.3f");
    // The width is stored in millimetres; the report page divides it by 1000, so 210 becomes 0.21.
    ci::ParameterMap width = bounded("custom_width", "float", "Custom width", 210.0f, 100.0f, 1000.0f);
    width["format"] = std::wstring(L"%.1f");
    width["unit"] = std::wstring(L"mm");
    // The "bind" names and the choice values are the strings the report page looks up and
    // compares, so renaming one here makes the page use its fallback. The custom ratio and width
    // take effect only when the layout is neither of the two A4 values.
    return {
        setting("active", "bool", "Active", false),
        setting("blank", "bool", "No default image", false),
        std::move(dpi),
        choice("h_align", "Horizontal align", "center",
               {{"Left", "left"}, {"Center", "center"}, {"Right", "right"}}),
        choice("v_align", "Vertical align", "top",
               {{"Top", "top"}, {"Center", "center"}, {"Bottom", "bottom"}}),
        bounded("scale", "float", "Scale", 0.9f, 0.1f, 1.0f),
        bounded("zoom", "float", "Zoom", 0.9f, 0.1f, 1.0f),
        choice("layout", "Layout", "a4_vertical",
               {{"Custom", "custom"}, {"A4 vertical", "a4_vertical"}, {"A4 horizontal", "a4_horizontal"}}),
        std::move(ratio),
        std::move(width)};
}

ci::DescriptorList buildDescriptors()
{
    // The default name is translated when the list is built, so a later change of language leaves
    // it as it is.
    ci::ParameterMap name = setting("name", "string", "Name", ci::Translation::getTranslation("View"));
    name["size"] = ci::math::vec2<int>(150, -1);
    ci::ParameterMap duration = bounded("duration", "float", "Duration", 3.0f, 0.0f, 1000.0f);
    duration["unit"] = std::wstring(L"s");
    ci::ParameterMap interpolation =
        bounded("interpolation_time", "float", "Interpolation time", 0.8f, 0.0f, 1000.0f);
    interpolation["format"] = std::wstring(L"%.3f");
    interpolation["unit"] = std::wstring(L"s");
    // The report settings form a nested map under "report", which the report page reads as a
    // ci::ParameterMap; their own descriptors travel in the "parameter_map" key.
    ci::ParameterMap report{{"name", ci::Translation::getTranslation("Report")},
                            {"bind", std::string("report")},
                            {"type", std::string("parameter_map")},
                            {"__descriptor_name__", std::string("__report__")},
                            {"parameter_map_style", std::string("popup_rt")},
                            {"control_type", std::string("just_button")},
                            {"parameter_map", reportDescriptors()}};
    return {std::move(name),
            std::move(duration),
            std::move(interpolation),
            setting("skip_on_play", "bool", "Skip on play", false),
            setting("default", "bool", "Default view", false),
            std::move(report)};
}

std::once_flag descriptorsBuilt;

} // namespace

const ci::DescriptorList& ViewSettings::getDescriptors()
{
    // Threads that arrive during the first call wait until the list is complete. If building it
    // throws, the flag stays unset and the next call tries again.
    std::call_once(descriptorsBuilt, [] { m_paramDescriptors = buildDescriptors(); });
    return m_paramDescriptors;
}

} // namespace Veltrin
