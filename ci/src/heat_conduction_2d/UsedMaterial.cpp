#include "heat_conduction_2d/UsedMaterial.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/TextureColourSource.h"
#include "image/ImageLibraryTextureColours.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <limits>
#include <memory>

namespace ci::heat_conduction_2d
{

namespace
{

constexpr int plotSamples = 256;
constexpr int plotAxisTicks = 10;

std::unique_ptr<TextureColourSource> textureColoursOf(const boost::shared_ptr<ci::image::ImageLibrary>& images)
{
    if (images)
        return std::make_unique<ci::image::ImageLibraryTextureColours>(*images);
    return std::make_unique<NoTextureColours>();
}

// The label that the material descriptors give to the cavity type of `material`.
bool cavityTypeLabel(const Material& material, std::wstring& label)
{
    ParameterMap map;
    material.convertToParameterMap(map, NoTextureColours(), Material::FlowNone);
    std::string key;
    if (!ci::get_param("cavity_type", map, key))
        return false;
    const DescriptorList& descriptors = Material::getDescriptors();
    const int index = getDescriptorByBind("cavity_type", descriptors);
    if (index < 0)
        return false;
    ChoiceList choices;
    getDescriptorChoices(descriptors[static_cast<std::size_t>(index)], choices);
    for (const auto& [text, value] : choices)
        if (value == key)
        {
            label = text;
            return true;
        }
    return false;
}

// `bind`, or the first of bind_2, bind_3, ... that no descriptor of the list uses.
std::string unusedBind(const std::string& bind, const std::vector<ParameterMap>& descriptors)
{
    if (getDescriptorByBind(bind, descriptors) < 0)
        return bind;
    for (int n = 2;; ++n)
    {
        std::string candidate = bind + "_" + std::to_string(n);
        if (getDescriptorByBind(candidate, descriptors) < 0)
            return candidate;
    }
}

ParameterMap plotMarker(double x, double y, const std::wstring& unit)
{
    return ParameterMap{{"value", y},
                        {"position", std::vector<double>{x, y}},
                        {"unit", unit},
                        {"format", std::wstring(L"%.4f")}};
}

} // namespace

void addMaterialPlot(const Material& material, const Material::Curve& curve, const std::wstring& label,
                     const std::string& key, const std::wstring& axis, std::wstring xUnit, std::wstring yUnit,
                     std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors)
{
    const double first = curve.keys.empty() ? 0.0 : curve.keys.front().x;
    const double last = curve.keys.empty() ? 0.0 : curve.keys.back().x;
    const double range = last - first;

    std::vector<std::vector<double>> points;
    points.reserve(plotSamples);
    double minY = std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    double minX = first;
    double maxX = first;
    for (int i = 0; i < plotSamples; ++i)
    {
        const double x = static_cast<double>(i) / (plotSamples - 1) * range + first;
        const double y = curve.sample(x);
        points.push_back({x, y});
        // Strict comparisons: of equal extremes the first sample keeps the marker.
        if (y < minY)
        {
            minY = y;
            minX = x;
        }
        if (y > maxY)
        {
            maxY = y;
            maxX = x;
        }
    }

    std::vector<ParameterMap> ticks;
    ticks.reserve(plotAxisTicks);
    for (int j = 0; j < plotAxisTicks; ++j)
        ticks.push_back(ParameterMap{{"axis_value", static_cast<double>(j) / (plotAxisTicks - 1) * range + first},
                                     {"unit", xUnit},
                                     {"axis", 0}});

    const std::wstring title = material.m_strName + L" " + label + L" " + axis;
    ParameterMap plot;
    plot["font_height"] = 8;
    plot["title"] = title;
    plot["unit"] = yUnit;
    plot["curves"] = std::vector<ParameterMap>{
        ParameterMap{{"color", std::string("red")}, {"points", std::move(points)}}};
    plot["values"] = std::vector<ParameterMap>{plotMarker(minX, minY, yUnit), plotMarker(maxX, maxY, yUnit)};
    plot["axis_legends"] = std::move(ticks);

    std::string bind;
    stdStringToUTF8(material.m_strName + L"_" + axis, bind);
    bind = unusedBind(bind + key, plotDescriptors);

    ParameterMap descriptor;
    descriptor["name"] = title;
    descriptor["bind"] = bind;
    descriptor["__tag__"] = bind;
    descriptor["type"] = std::string("plot");

    plots.push_back(std::move(plot));
    plotDescriptors.push_back(std::move(descriptor));
}

void getUsedMaterial(const Material& original, std::vector<ParameterMap>& maps, std::set<Material>& used,
                     std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors,
                     const boost::shared_ptr<ci::image::ImageLibrary>& images,
                     Material::FlowDirection defaultFlowDirection, bool mergeCavities)
{
    const Material* material = &original;
    Material cavity;
    if (mergeCavities && original.m_type == Material::Cavity)
    {
        cavity = original;
        if (std::wstring label; cavityTypeLabel(cavity, label))
            cavity.m_strName = label;
        // The cavity model supplies the conductivity.
        const double unbounded = std::numeric_limits<double>::max();
        cavity.m_conductivity = {unbounded, unbounded, unbounded};
        material = &cavity;
    }

    if (used.count(*material) != 0)
        return;

    maps.emplace_back();
    material->convertToParameterMap(maps.back(), *textureColoursOf(images), defaultFlowDirection);

    const std::wstring celsius = ci::UTF8ToString("°C");
    if (!material->m_bConstantConductivity)
    {
        const std::wstring conductivity = ci::Translation::getTranslation("conductivity");
        addMaterialPlot(*material, material->getConductivityCurveX(), conductivity, "conductivity",
                        material->m_bIsotropic ? std::wstring() : std::wstring(L"x"), celsius, L"W/mK", plots,
                        plotDescriptors);
        if (!material->m_bIsotropic)
            addMaterialPlot(*material, material->getConductivityCurveY(), conductivity, "conductivity", L"y",
                            celsius, L"W/mK", plots, plotDescriptors);
    }
    if (!material->m_bConstantVolumetricMass)
        addMaterialPlot(*material, material->getVolumetricMassCurve(),
                        ci::Translation::getTranslation("volumetric mass"), "v_mass", std::wstring(), celsius,
                        ci::Translation::getTranslation("kg/m³"), plots, plotDescriptors);
    if (!material->m_bConstantSpecificThermalCapacity)
        addMaterialPlot(*material, material->getSpecificThermalCapacityCurve(),
                        ci::Translation::getTranslation("specific heat"), "specific_heat", std::wstring(), celsius,
                        ci::Translation::getTranslation("J/kgK"), plots, plotDescriptors);

    used.insert(*material);
}

} // namespace ci::heat_conduction_2d
