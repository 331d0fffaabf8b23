/*
 * Turns two material catalogues, held as curves over density, into field texts and then into a
 * material. Loading comes first: types and value lists are added, which collects keys in builders,
 * and close() turns the builders into the curves that lookups sample. compute1745 and compute10351
 * read those curves and return the same kind of result, so the text and material steps serve both.
 * The material is parsed back from the texts, not taken from the computed numbers. Parallel lists
 * share the type index, so they have to grow together.
 */
#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "heat_conduction_2d/Material.h"

#include <wx/intl.h>

#include <cmath>

namespace TorviKastelworksWidgets
{

namespace
{

CatalogueCurve built(CatalogueBuilder& builder)
{
    CatalogueCurve curve;
    builder.buildCurve(curve);
    return curve;
}

// A curve's value at a density, 0 for a curve that does not exist.
template <class Curves> double sampleAt(const Curves& curves, std::size_t index, double density)
{
    return index < curves.size() ? curves[index].sample(density) : 0.0;
}

bool inRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

// Density is the curve's time axis, so a curve is sampled by density. Both tangents are linear.
CatalogueBuilder::key_t catalogueKey(double density, double value)
{
    CatalogueBuilder::key_t key;
    key.time = density;
    key.value = value;
    key.in_tangent_type = CatalogueBuilder::TangentLinear;
    key.out_tangent_type = CatalogueBuilder::TangentLinear;
    key.in_angle = 0;
    key.in_weight = 0.2;
    key.out_angle = 0;
    key.out_weight = 0.2;
    return key;
}

// Takes the first and last keys, so the result is a true range only when the keys run in ascending
// density.
std::pair<double, double> densityRange(const CatalogueCurve& curve)
{
    if (curve.keys.empty())
        return {0.0, 0.0};
    return {curve.keys.front().x, curve.keys.back().x};
}

wxString densityRangeText(const CatalogueCurve& curve)
{
    const auto [first, last] = densityRange(curve);
    // Covers an empty curve (0 and 0) as well as a curve with a single key: neither spans a range.
    if (first == last)
        return wxString();
    // The closing bracket sits inside the translated unit, so translations have to keep it. Keys
    // from 400 to 1200 give "(400.00 - 1200.00 kg/m³)" where the separator is a point.
    return formatFieldNumber("%.2f", first).Prepend("(") + " - " + formatFieldNumber("%.2f", last) + " " +
           wxGetTranslation(wxString::FromUTF8("kg/m³)"));
}

// Tells how a flat list of `n` increases spreads over `k` densities and `c` usages: 1 is a single
// value, 2 one per usage, 3 one per density, 4 a full grid, 5 none of these. With k = 4 and c = 3,
// n = 3 gives 2, n = 4 gives 3 and n = 12 gives 4.
int usageLayout(std::size_t n, std::size_t k, std::size_t c)
{
    if (n == 1)
        return 1;
    // With k = c = 3, three values could be meant per usage or per density; this test and the next
    // both exclude that tie, which ends as 5.
    if (n == c && n != k)
        return 2;
    if (n == k && n != c)
        return 3;
    if (n == c * k && n != c && n != k)
        return 4;
    return 5;
}

std::vector<CatalogueBuilder::key_t> usageKeys(const std::vector<double>& densities,
                                               const std::vector<double>& increases, std::size_t usages,
                                               std::size_t usage)
{
    std::vector<CatalogueBuilder::key_t> keys;
    const std::size_t k = densities.size();
    // Layouts 1 and 2 read densities[0], so an empty list has to leave here.
    if (k == 0)
        return keys;
    switch (usageLayout(increases.size(), k, usages))
    {
    case 1:
        keys.push_back(catalogueKey(densities[0], increases[0]));
        break;
    case 2:
        keys.push_back(catalogueKey(densities[0], increases[usage]));
        break;
    case 3:
        for (std::size_t i = 0; i < k; ++i)
            keys.push_back(catalogueKey(densities[i], increases[i]));
        break;
    case 4:
        // The list is grouped by usage, k densities to a group: with k = 4 and usage 2, the third
        // density (i = 2) reads increases[2 + 2 * 4], index 10.
        for (std::size_t i = 0; i < k; ++i)
            keys.push_back(catalogueKey(densities[i], increases[i + usage * k]));
        break;
    // An unrecognised layout yields no keys, so that usage's correction builder stays empty.
    default:
        break;
    }
    return keys;
}

// --- UNI 10351 ---

void Catalogue10351::addType(const wxString& name)
{
    // These per-type lists each gain an entry together, so one type index fits them all; the curve
    // lists follow in close().
    types10351.push_back(name);
    subTypes10351.emplace_back();
    usages10351.emplace_back();
    referenceMoisture10351.emplace_back();
    moistureIncrements10351.emplace_back();
    conducibilityBuilders10351.emplace_back();
    correctionBuilders10351.emplace_back();
    vapourHumidBuilders10351.emplace_back();
    vapourDryBuilders10351.emplace_back();
}

// Appends one set of curves to the type added last. Its position there is the sub type index that
// compute10351 uses.
void Catalogue10351::addConducibilityCurves(const std::vector<double>& densities,
                                            const std::vector<double>& conductivities,
                                            const std::vector<double>& increases,
                                            const std::vector<double>& dryPermeabilities,
                                            const std::vector<double>& wetPermeabilities)
{
    if (types10351.empty())
        return;
    const std::vector<std::vector<wxString>>& usageLists = usages10351.back();
    // Counts the usages in the current type's last usage list, so that list has to be filled
    // before this call. Without one, a single correction curve is made, selected by usage 0.
    const std::size_t usages = usageLists.empty() || usageLists.back().empty() ? 1 : usageLists.back().size();

    CatalogueBuilder& base = conducibilityBuilders10351.back().emplace_back();
    std::vector<CatalogueBuilder>& corrections = correctionBuilders10351.back().emplace_back(usages);
    CatalogueBuilder& humid = vapourHumidBuilders10351.back().emplace_back();
    CatalogueBuilder& dry = vapourDryBuilders10351.back().emplace_back();
    for (std::size_t i = 0; i < densities.size(); ++i)
    {
        // A value list shorter than `densities` ends its curve early: three densities with two
        // conductivities give two keys.
        if (i < conductivities.size())
            base.addKey(catalogueKey(densities[i], conductivities[i]));
        if (i < wetPermeabilities.size())
            humid.addKey(catalogueKey(densities[i], wetPermeabilities[i]));
        if (i < dryPermeabilities.size())
            dry.addKey(catalogueKey(densities[i], dryPermeabilities[i]));
    }
    for (std::size_t j = 0; j < usages; ++j)
        for (const CatalogueBuilder::key_t& key : usageKeys(densities, increases, usages, j))
            corrections[j].addKey(key);
}

// Has to run after the last addition and before a lookup, because lookups read the curves, not the
// builders.
void Catalogue10351::close()
{
    const auto buildAll = [](std::vector<std::vector<CatalogueBuilder>>& builders)
    {
        std::vector<std::vector<CatalogueCurve>> curves(builders.size());
        for (std::size_t t = 0; t < builders.size(); ++t)
            for (CatalogueBuilder& builder : builders[t])
                curves[t].push_back(built(builder));
        return curves;
    };
    conducibilityCurves10351 = buildAll(conducibilityBuilders10351);
    vapourHumidCurves10351 = buildAll(vapourHumidBuilders10351);
    vapourDryCurves10351 = buildAll(vapourDryBuilders10351);
    correctionCurves10351.assign(correctionBuilders10351.size(), {});
    // Corrections nest one level deeper (type, sub type, usage), so buildAll runs once per type.
    for (std::size_t t = 0; t < correctionBuilders10351.size(); ++t)
        correctionCurves10351[t] = buildAll(correctionBuilders10351[t]);
}

bool Catalogue10351::hasMoistureData(int type) const
{
    return inRange(type, referenceMoisture10351.size()) && !referenceMoisture10351[type].empty();
}

bool Catalogue10351::hasUsages(int type) const
{
    return inRange(type, usages10351.size()) && !usages10351[type].empty();
}

// --- UNI EN 1745 ---

void Catalogue1745::addType(const wxString& name)
{
    types1745.push_back(name);
}

// Takes no type: the nth call belongs to the nth addType, so both are needed once per type, in the
// same order.
void Catalogue1745::addConducibilityCurves(const std::vector<double>& densities, const std::vector<double>& p50,
                                           const std::vector<double>& p90, const std::vector<double>& wetMu,
                                           const std::vector<double>& dryMu, double moisture23_50,
                                           double moisture23_80)
{
    CatalogueBuilder& at50 = conducibilityP50Builders1745.emplace_back();
    CatalogueBuilder& at90 = conducibilityP90Builders1745.emplace_back();
    CatalogueBuilder& humid = vapourHumidBuilders1745.emplace_back();
    CatalogueBuilder& dry = vapourDryBuilders1745.emplace_back();
    for (std::size_t i = 0; i < densities.size(); ++i)
    {
        if (i < p50.size())
            at50.addKey(catalogueKey(densities[i], p50[i]));
        if (i < p90.size())
            at90.addKey(catalogueKey(densities[i], p90[i]));
        if (i < wetMu.size())
            humid.addKey(catalogueKey(densities[i], wetMu[i]));
        if (i < dryMu.size())
            dry.addKey(catalogueKey(densities[i], dryMu[i]));
    }
    moisture23_50_1745.push_back(moisture23_50);
    moisture23_80_1745.push_back(moisture23_80);
}

void Catalogue1745::close()
{
    const auto buildAll = [](std::vector<CatalogueBuilder>& builders)
    {
        std::vector<CatalogueCurve> curves;
        for (CatalogueBuilder& builder : builders)
            curves.push_back(built(builder));
        return curves;
    };
    conducibilityP50Curves1745 = buildAll(conducibilityP50Builders1745);
    conducibilityP90Curves1745 = buildAll(conducibilityP90Builders1745);
    vapourHumidCurves1745 = buildAll(vapourHumidBuilders1745);
    vapourDryCurves1745 = buildAll(vapourDryBuilders1745);
}

// --- the computations ---

std::optional<CatalogueResult> compute1745(const Catalogue1745& catalogue, int type, bool p90, double density,
                                           double moisture, bool dry)
{
    if (!inRange(type, catalogue.types1745.size()))
        return std::nullopt;
    const std::size_t t = static_cast<std::size_t>(type);
    CatalogueResult result;
    result.name = catalogue.types1745[t];
    result.conductivity = sampleAt(p90 ? catalogue.conducibilityP90Curves1745 : catalogue.conducibilityP50Curves1745,
                                   t, density);
    // A type without a factor uses 0, and exp(0) - 1 leaves no correction. A factor of 4 with
    // moisture 0.02 gives exp(0.08) - 1, about 0.083, shown as 8.329 percent.
    const double fu = t < catalogue.moistureConversion1745.size() ? catalogue.moistureConversion1745[t] : 0.0;
    result.correction = std::exp(fu * moisture) - 1.0;
    result.mu = sampleAt(dry ? catalogue.vapourDryCurves1745 : catalogue.vapourHumidCurves1745, t, density);
    result.emissivity = 0.9;
    return result;
}

std::optional<CatalogueResult> compute10351(const Catalogue10351& catalogue, int type, int subType, int usage,
                                            double density, double moisture, bool dry)
{
    // The order matters, since each test indexes with the values checked before it. close() must
    // have run, as it gives correctionCurves10351 its entry per type.
    if (!inRange(type, catalogue.types10351.size()) || !inRange(subType, catalogue.subTypes10351[type].size()) ||
        !inRange(subType, catalogue.correctionCurves10351[type].size()) ||
        !inRange(usage, catalogue.correctionCurves10351[type][subType].size()))
        return std::nullopt;
    const std::size_t t = static_cast<std::size_t>(type);
    const std::size_t s = static_cast<std::size_t>(subType);
    CatalogueResult result;
    result.name = catalogue.subTypes10351[t][s];
    result.conductivity = sampleAt(catalogue.conducibilityCurves10351[t], s, density);
    result.correction = catalogue.correctionCurves10351[t][s][static_cast<std::size_t>(usage)].sample(density);
    // Moisture is a fraction while the increment counts per percentage point: 0.03 against a
    // reference of 0.02 with an increment of 0.05 adds 0.01 * 100 * 0.05 = 0.05.
    if (catalogue.hasMoistureData(type) && s < catalogue.referenceMoisture10351[t].size() &&
        s < catalogue.moistureIncrements10351[t].size())
        result.correction +=
            (moisture - catalogue.referenceMoisture10351[t][s]) * 100.0 * catalogue.moistureIncrements10351[t][s];
    const double delta = sampleAt(dry ? catalogue.vapourDryCurves10351[t] : catalogue.vapourHumidCurves10351[t], s,
                                  density);
    // These curves hold permeability, whereas compute1745 samples μ directly. A missing curve
    // samples as 0, and the infinite quotient is left for catalogueFieldTexts to replace.
    result.mu = vapourPermeabilityToMu / delta;
    result.emissivity = 0.93;
    return result;
}

CatalogueFieldTexts catalogueFieldTexts(const CatalogueResult& result, const wxString& unavailable)
{
    CatalogueFieldTexts texts;
    texts.name = result.name;
    texts.conductivity = formatFieldNumber("%.3f", result.conductivity);
    // The fraction becomes a percentage here and catalogueMaterial divides by 100 again, so the
    // two have to change together.
    texts.correction = formatFieldNumber("%.3f", 100.0 * result.correction);
    texts.emissivity = formatFieldNumber("%.3f", result.emissivity);
    // A permeability of 0 would give an infinite μ: no number to show either.
    texts.vapourDiffusion =
        result.mu < 0 || !std::isfinite(result.mu) ? unavailable : formatFieldNumber("%.2f", result.mu);
    return texts;
}

// Working from the texts means that changes made to them, and their rounding to the shown
// decimals, carry into the material.
void catalogueMaterial(const CatalogueFieldTexts& fields, const wxString& unavailable, double density,
                       ci::heat_conduction_2d::Material& material)
{
    material = ci::heat_conduction_2d::Material();
    material.m_strName = fields.name.ToStdWstring();
    const double base = parseFieldNumber(fields.conductivity).value_or(0.0);
    const double correction = parseFieldNumber(fields.correction).value_or(0.0);
    // A base of 0.5 with a correction text of 10 gives 0.5 * 1.1 = 0.55. Text that does not parse
    // counts as 0.
    const double conductivity = base * (1.0 + correction / 100.0);
    material.m_conductivity = {conductivity, conductivity, conductivity};
    material.m_dEmissivity = parseFieldNumber(fields.emissivity).value_or(0.0);
    // The placeholder is matched by its text, so `unavailable` has to be the one given to
    // catalogueFieldTexts. Without this test, a placeholder starting with a digit would be read as
    // a number.
    material.m_dVapourDiffusion =
        fields.vapourDiffusion == unavailable ? 0.0 : parseFieldNumber(fields.vapourDiffusion).value_or(0.0);
    material.m_dVolumetricMass = density;
    material.m_color = {-1.0f, -1.0f, -1.0f, -1.0f};
    material.m_dThickness = 0.05;
}

} // namespace TorviKastelworksWidgets
