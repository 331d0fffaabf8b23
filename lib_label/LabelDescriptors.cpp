// The descriptor tables of the label kinds: every parameter a label holds,
// with its default, limits and how the parameter panel shows it.

#include "LabelValidator.h"

#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "math/vec4.h"
#include "parameter/ChoiceRows.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <array>
#include <climits>
#include <mutex>
#include <string>
#include <utility>

namespace Veltrin
{

// Built once under initDescriptors's once-flag, read-only afterwards.
ci::DescriptorList LabelValidator::m_descriptors;
// Copy of m_descriptors taken after the companion flags are inserted, with auto_height removed
// from the sample kind's list.
ci::DescriptorList LabelValidator::m_3DDescriptors;
// Four catalogue entries (layer, foreground colour, background flag and background colour) taken
// straight from the catalogue, so this list holds no companion flags.
ci::DescriptorList LabelValidator::m_multiDescriptors;
// Binds of the parameters that get a companion flag. build must fill this before it calls
// insertCompanions, which does nothing for a bind not found here.
std::set<std::string> LabelValidator::m_animatedParametersBind;

namespace label_descriptors_detail
{

using ci::ChoiceRow;
using ci::DescriptorList;
using ci::ParameterMap;

// The first column is the stored value and the second the text to show. A choice's default must
// match the first column, as "center" does for the horizontal alignment.
constexpr std::array<ChoiceRow, 3> alignmentRows{{
    {"center", "Center"},
    {"left", "Left"},
    {"right", "Right"},
}};

constexpr std::array<ChoiceRow, 4> autoSizeRows{{
    {"xy", "XY"},
    {"x", "X"},
    {"y", "Y"},
    {"none", "None"},
}};

constexpr std::array<ChoiceRow, 5> sampleTypeRows{{
    {"temperature", "Temperature"},
    {"flow", "Flow"},
    {"material", "Material"},
    {"surface_resistance", "Surface resistance"},
    {"frsi", "fRsi"},
}};

// The file dialog's wildcard; the runs of tabs belong to the translation key.
std::string imageFilterKey()
{
    const std::string tabs(17, '\t');
    // Alternates a description and its pattern, parted by bars, as the file dialog expects. The
    // whole string is looked up as one translation key, so changing a single character here makes
    // the lookup use a different key.
    return "png files (*.png)|*.png|" + tabs + "jpeg files (*.jpeg)|*.jpg|" + tabs +
           "bmp files (*.bmp)|*.bmp|" + tabs + "tga files (*.tga)|*.tga|" + tabs +
           "gif files (*.gif)|*.gif|" + tabs + "all files (*.*)|*.*";
}

// The lookup runs while the tables are built, and they are built once. Names and default texts
// therefore keep the language in force at the first initDescriptors call, so translations have to
// be ready by then.
std::wstring tr(const char* text)
{
    return std::wstring(ci::Translation::getTranslation(text));
}

// Base of the other row helpers. The name arrives already in its final form, so callers that want
// no translation pass a wide string here directly.
ParameterMap row(const std::wstring& name, const char* bind, const char* type, const boost::any& value)
{
    ParameterMap d;
    d["name"] = name;
    // Stored as std::string, not as a pointer to characters: a value held in a boost::any is read
    // back by its exact type. The same holds for defaults, which is why a "double" row gets 1.0
    // and a "float" row 0.05f.
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    d["default"] = value;
    return d;
}

ParameterMap row(const char* name, const char* bind, const char* type, const boost::any& value)
{
    return row(tr(name), bind, type, value);
}

// Takes and returns a copy. insertCompanions later carries the flag over, so the companion of a
// hidden parameter such as point_ortho_distance0 is hidden as well.
ParameterMap hidden(ParameterMap d)
{
    d["visible"] = false;
    return d;
}

// The value is the default and has to be one of the stored values in choices; nothing here checks
// that.
ParameterMap choice(const char* name, const char* bind, const char* value, ci::ChoiceList choices)
{
    ParameterMap d = row(name, bind, "choice", std::string(value));
    d["choices"] = std::move(choices);
    return d;
}

ParameterMap colour(const char* name, const char* bind, float r, float g, float b, float a)
{
    return row(name, bind, "color", ci::math::vec4<float>(r, g, b, a));
}

// A vector control of width 50 and the panel's height, components side by side.
ParameterMap vector(ParameterMap d)
{
    d["size"] = ci::math::vec2<int>(50, -1);
    d["compact"] = true;
    return d;
}

// A world point in metres, shown in millimetres.
ParameterMap worldPoint(const char* name, const char* bind)
{
    ParameterMap d = vector(row(name, bind, "vec3", ci::math::vec3<float>(0.0f, 0.0f, 0.0f)));
    d["format"] = std::wstring(L"%.2f");
    d["unit"] = std::wstring(L"mm");
    return d;
}

// The parameter catalogue, by the numbers the kinds' lists refer to.
struct Catalogue
{
    // Entries are copied into the kinds' lists, so one kind can alter its copy without touching
    // another. Some share a bind: background and dimensionBackground, screenPosition and
    // worldPosition, pointPosition and firstPointPosition. A kind must take one of such a pair, or
    // two rows would write the same parameter.
    ParameterMap zOrder, locked, text, hAlign, textNotCondition, name, layer, font, scale, foregroundColor,
        background, dimensionBackground, backgroundColor, backgroundImage, anchorToReport, grid, padding,
        borderActive, borderColor, anchorTop, showViewInterpolation, autoSize, size, screenPosition,
        worldPosition, pointPosition, firstPointPosition, secondPointPosition, lockDirection, decimalFigures,
        unit, orthogonalDistance, dimension, orthoDistance0, orthoDistance1, autoHeight, sampleType,
        displayLambda;
};

Catalogue buildCatalogue()
{
    Catalogue c;
    c.zOrder = hidden(row("Z Order", "z_order", "int", 0));
    // One above the smallest int: the label editor raises orders past the highest in use.
    c.zOrder["min"] = -INT_MAX;
    c.zOrder["max"] = INT_MAX;
    c.locked = hidden(row("Locked", "locked", "bool", false));
    c.text = row("Text", "text", "string", tr("Empty label"));
    c.text["size"] = ci::math::vec2<int>(300, 80);
    c.text["update_on_text"] = true;
    c.hAlign = choice("Horizontal align", "h_align", "center", ci::choicesOf(alignmentRows));
    // beginDrawGL skips a label whose laid-out text equals this value. With the default, a label
    // whose text comes out as the translated "-" is not drawn.
    c.textNotCondition = row("Show only if text is not", "text_not_condition", "string", tr("-"));
    c.name = row("Name", "name", "string", std::wstring());
    c.layer = row("Layer", "layer", "int", 0);
    c.layer["min"] = 0;
    c.layer["max"] = 32;
    c.layer["callback_button"] = tr(">>");
    // Starts from the shared font descriptor and replaces its name and bind; whatever else it
    // holds, such as its default, stays as the rendering settings define it.
    c.font = ci::heat_conduction_2d::RenderingSettingsValidator::getLabelsFontDescriptor();
    c.font["name"] = tr("Font");
    c.font["bind"] = std::string("font");
    c.scale = row("Scale", "scale", "double", 1.0);
    c.scale["min"] = 0.01;
    c.scale["max"] = 100.0;
    c.foregroundColor = colour("Foreground color", "foreground_color", 1, 1, 1, 1);
    c.background = row("Background", "background_active", "bool", false);
    // Same bind as the entry above but on by default; the dimension kind uses this one.
    c.dimensionBackground = row("Background", "background_active", "bool", true);
    c.backgroundColor = colour("Background color", "background_color", 0, 0, 0, 1);
    c.backgroundImage = row("Background image", "background_image", "file", std::wstring());
    c.backgroundImage["extensions"] = tr(imageFilterKey().c_str());
    c.anchorToReport = row("Report", "anchor_to_report", "bool", false);
    c.grid = row("Grid", "grid", "bool", false);
    c.padding = row("Padding", "padding", "int", 2);
    c.padding["min"] = 0;
    c.padding["max"] = 1000;
    c.borderActive = row("Border", "border_active", "bool", true);
    c.borderColor = colour("Border color", "border_color", 1, 1, 1, 1);
    c.anchorTop = row("Anchor top", "anchor_top", "bool", false);
    c.showViewInterpolation = row("Show on view interpolation", "show_view_interpolation", "bool", true);
    c.autoSize = choice("Auto size", "auto_size", "xy", ci::choicesOf(autoSizeRows));
    c.size = vector(row("Size", "size", "vec2", ci::math::vec2<float>(0.0f, 0.0f)));
    // Being a viewport fraction, the default of 0.5 on both axes is the middle of the viewport.
    c.screenPosition = vector(row("Screen position", "position", "vec2", ci::math::vec2<float>(0.5f, 0.5f)));
    c.worldPosition = worldPoint("World position", "position");
    c.pointPosition = worldPoint("Point position", "point_position_0");
    c.firstPointPosition = worldPoint("First point position", "point_position_0");
    c.secondPointPosition = worldPoint("Second point position", "point_position_1");
    c.lockDirection = row("Lock direction", "lock_direction", "bool", false);
    // Unbounded here; the kinds that format with it go through the checked formatter.
    c.decimalFigures = row("Decimal figures", "decimal_figures", "int", 2);
    // Unit names are not translated.
    c.unit = row("Unit", "unit", "choice", std::string("m"));
    // Written out directly instead of through choicesOf: the wide text to show comes first, the
    // stored value second. The default "m" matches the last pair.
    c.unit["choices"] = ci::ChoiceList{{L"mm", "mm"}, {L"dm", "dm"}, {L"m", "m"}};
    c.orthogonalDistance = row("Orthogonal distance", "orthogonal_distance", "float", 0.05f);
    c.orthogonalDistance["format"] = std::wstring(L"%.2f");
    c.dimension = hidden(row("Dimension", "dimension", "string", std::wstring()));
    // The wide-string overload of row is chosen here, so these two names bypass the translation.
    c.orthoDistance0 = hidden(row(std::wstring(L"Ortho distance 0"), "point_ortho_distance0", "float", 0.0f));
    c.orthoDistance1 = hidden(row(std::wstring(L"Ortho distance 1"), "point_ortho_distance1", "float", 0.0f));
    c.autoHeight = row("Auto height", "auto_height", "bool", true);
    c.sampleType = choice("Sample type", "sample_type", "temperature", ci::choicesOf(sampleTypeRows));
    // The two escaped bytes are the UTF-8 form of the Greek small lambda. They end the literal on
    // purpose of the syntax: a hex escape swallows following hex digits, so a letter such as "a"
    // right after them would become part of the escape.
    c.displayLambda = row("Display \xce\xbb", "display_lambda", "bool", false);
    return c;
}

// Wraps a parameter list as a nested parameter map. The five kinds share the name and the bind
// "label", so the descriptor name tells them apart, and build searches for "__world_sample__"
// among them.
ParameterMap kind(const char* descriptorName, const char* typeName, DescriptorList parameters)
{
    ParameterMap d;
    d["name"] = tr("Properties");
    d["bind"] = std::string("label");
    d["type"] = std::string("parameter_map");
    d["parameter_map_style"] = std::string("tabbed");
    d["__descriptor_name__"] = std::string(descriptorName);
    d["type_name"] = tr(typeName);
    d["parameter_map"] = std::move(parameters);
    return d;
}

DescriptorList buildKinds(const Catalogue& c)
{
    // The order matters below: the screen list is derived by position, with anchorToReport
    // expected at index 13 and worldPosition last. Adding an entry before the report flag means
    // changing that index too.
    const DescriptorList world{c.zOrder,
                               c.locked,
                               c.text,
                               c.hAlign,
                               c.textNotCondition,
                               c.name,
                               c.layer,
                               c.font,
                               c.scale,
                               c.foregroundColor,
                               c.background,
                               c.backgroundColor,
                               c.backgroundImage,
                               c.anchorToReport,
                               c.grid,
                               c.padding,
                               c.borderActive,
                               c.borderColor,
                               c.anchorTop,
                               c.showViewInterpolation,
                               c.autoSize,
                               c.size,
                               c.worldPosition};
    DescriptorList screen = world;
    // The screen kind has no report flag, and its position is a viewport fraction.
    screen.erase(screen.begin() + 13);
    // Overwrites the last entry, worldPosition, with the fraction-based one. Both bind to
    // "position", so the 22 remaining entries still hold one position.
    screen.back() = c.screenPosition;
    DescriptorList directed = world;
    // Appended after worldPosition, so a directed label has both its own position and the point it
    // refers to.
    directed.push_back(c.pointPosition);

    DescriptorList kinds;
    kinds.push_back(kind("__screen__", "Fixed label", std::move(screen)));
    kinds.push_back(kind("__world__", "Label", world));
    kinds.push_back(kind("__world_directed__", "Directed label", std::move(directed)));
    // This kind has no text, position, grid or auto size entry. It is placed by two points, and
    // its text is kept in the hidden dimension parameter.
    kinds.push_back(kind("__world_dimension__", "Dimension label",
                         {c.zOrder,
                          c.locked,
                          c.name,
                          c.layer,
                          c.font,
                          c.scale,
                          c.foregroundColor,
                          c.dimensionBackground,
                          c.backgroundColor,
                          c.backgroundImage,
                          c.padding,
                          c.borderActive,
                          c.borderColor,
                          c.lockDirection,
                          c.decimalFigures,
                          c.unit,
                          c.showViewInterpolation,
                          c.orthogonalDistance,
                          c.firstPointPosition,
                          c.secondPointPosition,
                          c.dimension,
                          c.orthoDistance0,
                          c.orthoDistance1}));
    // Takes both a label position and a sampled point. Its auto_height entry is the one build
    // removes from the 3D copy.
    kinds.push_back(kind("__world_sample__", "Sample label",
                         {c.zOrder,
                          c.locked,
                          c.text,
                          c.name,
                          c.layer,
                          c.font,
                          c.scale,
                          c.foregroundColor,
                          c.background,
                          c.backgroundColor,
                          c.backgroundImage,
                          c.padding,
                          c.borderActive,
                          c.borderColor,
                          c.autoHeight,
                          c.sampleType,
                          c.decimalFigures,
                          c.displayLambda,
                          c.showViewInterpolation,
                          c.worldPosition,
                          c.pointPosition}));
    return kinds;
}

// Puts before every animated parameter of each kind its companion flag.
void insertCompanions(DescriptorList& kinds, const std::set<std::string>& animated)
{
    const std::wstring suffix = tr("anim.");
    for (ParameterMap& kindDescriptor : kinds)
    {
        // Acts as a view onto the kind's own list: the insertions below go through it and nothing
        // is written back to kindDescriptor afterwards.
        const ci::ParameterMapVector parameters = ci::getParameterSubDefinitions(kindDescriptor);
        // The bounds are read again on each pass because the list grows. The step is left to the
        // body, which moves by one or by two.
        for (int i = 0; i < parameters.size();)
        {
            const ParameterMap& parameter = parameters[i];
            const std::string bind = ci::descriptorText(parameter, "bind");
            if (animated.count(bind) == 0)
            {
                ++i;
                continue;
            }
            // A descriptor without a "visible" entry counts as visible, so its companion is shown
            // too.
            bool visible = true;
            ci::get_param("visible", parameter, visible);
            std::wstring name;
            ci::get_param("name", parameter, name);
            ParameterMap companion;
            companion["name"] = name + L" " + suffix;
            // The derived bind, such as "text_animation", is not in the animated set, so a
            // companion never gets a companion of its own.
            companion["bind"] = bind + "_animation";
            companion["type"] = std::string("bool");
            companion["visible"] = visible;
            companion["default"] = false;
            // Everything needed from parameter has been copied by now; the reference must not be
            // used after this insertion shifts the list.
            parameters.insert(companion, i);
            // Skips the companion and the parameter it belongs to. With "text" at index 2, the
            // flag goes to 2, "text" moves to 3 and the loop goes on at 4; a step of one would
            // meet "text" again and insert without end.
            i += 2;
        }
    }
}

// The order of steps counts: the animated set is filled before the companions are inserted, and
// the 3D table is copied after that so that it contains them.
void build()
{
    const Catalogue c = buildCatalogue();
    LabelValidator::m_descriptors = buildKinds(c);
    LabelValidator::m_multiDescriptors = {c.layer, c.foregroundColor, c.background, c.backgroundColor};
    LabelValidator::m_animatedParametersBind = {"position",
                                                "text",
                                                "point_position_0",
                                                "point_position_1",
                                                "point_ortho_distance0",
                                                "point_ortho_distance1"};
    insertCompanions(LabelValidator::m_descriptors, LabelValidator::m_animatedParametersBind);

    LabelValidator::m_3DDescriptors = LabelValidator::m_descriptors;
    // Gives the index of the sample kind, or a negative number if there is none, in which case the
    // copy is left as it is.
    const int sample = ci::getDescriptorByDID("__world_sample__", LabelValidator::m_3DDescriptors);
    if (sample >= 0)
        ci::eraseDescriptorByBind(
            "auto_height",
            ci::getParameterSubDefinitions(LabelValidator::m_3DDescriptors[static_cast<std::size_t>(sample)]),
            std::string());
}

} // namespace label_descriptors_detail

// Has to run before the tables are read. Repeated calls cost little, and threads that call it at
// the same time wait until the first has finished building. If build throws, the flag stays unset
// and the next call tries again.
void LabelValidator::initDescriptors()
{
    static std::once_flag built;
    std::call_once(built, &label_descriptors_detail::build);
}

} // namespace Veltrin
