#pragma once

// The two standards' catalogues behind the catalogue pages of the materials
// browser, and the computation of a page's results from them. Plain data and
// functions: no window is needed to fill, close or read a catalogue.
//
// UNI 10351: types with sub-types; per sub-type a conductivity curve over
// density, one conductivity-increase curve per use, and dry and humid vapour
// permeability curves; per type optionally use names and moisture data.
// UNI EN 1745: masonry types with conductivity curves at the 50 % and 90 %
// fractiles, humid and dry μ curves, a moisture conversion coefficient and the
// moisture contents at 23 °C / 50 % and 23 °C / 80 %.
//
// Every list runs parallel to its page's list boxes: the position of a type in
// its list box is its index here, and so for sub-types inside their type.

#include "numeric/InterpolationCurveBuilder.h"

#include <wx/string.h>

#include <optional>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{
class Material;
}

namespace TorviKastelworksWidgets
{

using CatalogueBuilder = ci::numeric::InterpolationCurveBuilder<double>;
using CatalogueCurve = ci::numeric::InterpolationCurve<double>;

// A linear key (tangent kind 1 on both sides, angles 0, weights 0.2) at a density.
CatalogueBuilder::key_t catalogueKey(double density, double value);

// The densities of a curve's first and last key; (0, 0) without keys.
std::pair<double, double> densityRange(const CatalogueCurve& curve);

// "(a - b kg/m³)" for a curve from a to b; empty when a equals b.
wxString densityRangeText(const CatalogueCurve& curve);

// How the increases of a sub-type are keyed, with n increases, k densities and
// c uses: 1 one value for all; 2 one value per use; 3 one value per density;
// 4 one value per use and density, use after use; 5 none of these: no key.
int usageLayout(std::size_t increases, std::size_t densities, std::size_t usages);

// The keys that usage curve `usage` receives from the densities and increases.
std::vector<CatalogueBuilder::key_t> usageKeys(const std::vector<double>& densities,
                                               const std::vector<double>& increases, std::size_t usages,
                                               std::size_t usage);

struct Catalogue10351
{
    std::vector<wxString> types10351;
    std::vector<std::vector<wxString>> subTypes10351;
    // Per type, per sub-type the use names; empty for a type without uses.
    std::vector<std::vector<std::vector<wxString>>> usages10351;
    // Per type, per sub-type u_ref and the increase per percentage point;
    // empty for a type without moisture data.
    std::vector<std::vector<double>> referenceMoisture10351;
    std::vector<std::vector<double>> moistureIncrements10351;

    std::vector<std::vector<CatalogueBuilder>> conducibilityBuilders10351;
    std::vector<std::vector<std::vector<CatalogueBuilder>>> correctionBuilders10351;
    std::vector<std::vector<CatalogueBuilder>> vapourHumidBuilders10351;
    std::vector<std::vector<CatalogueBuilder>> vapourDryBuilders10351;

    std::vector<std::vector<CatalogueCurve>> conducibilityCurves10351;
    std::vector<std::vector<std::vector<CatalogueCurve>>> correctionCurves10351;
    std::vector<std::vector<CatalogueCurve>> vapourHumidCurves10351;
    std::vector<std::vector<CatalogueCurve>> vapourDryCurves10351;

    void addType(const wxString& name);
    // The sub-type name, its use names (when the type has uses) and its moisture
    // data (when the type has them) are appended to the last type first.
    void addConducibilityCurves(const std::vector<double>& densities, const std::vector<double>& conductivities,
                                const std::vector<double>& increases, const std::vector<double>& dryPermeabilities,
                                const std::vector<double>& wetPermeabilities);
    // Builds every curve from its builder; the builders stay as they are.
    void close();

    bool hasMoistureData(int type) const;
    bool hasUsages(int type) const;
};

struct Catalogue1745
{
    std::vector<wxString> types1745;
    std::vector<double> moistureConversion1745;
    std::vector<double> moisture23_50_1745;
    std::vector<double> moisture23_80_1745;

    std::vector<CatalogueBuilder> conducibilityP50Builders1745;
    std::vector<CatalogueBuilder> conducibilityP90Builders1745;
    std::vector<CatalogueBuilder> vapourHumidBuilders1745;
    std::vector<CatalogueBuilder> vapourDryBuilders1745;

    std::vector<CatalogueCurve> conducibilityP50Curves1745;
    std::vector<CatalogueCurve> conducibilityP90Curves1745;
    std::vector<CatalogueCurve> vapourHumidCurves1745;
    std::vector<CatalogueCurve> vapourDryCurves1745;

    // The type's moisture conversion coefficient is appended by the caller.
    void addType(const wxString& name);
    void addConducibilityCurves(const std::vector<double>& densities, const std::vector<double>& p50,
                                const std::vector<double>& p90, const std::vector<double>& wetMu,
                                const std::vector<double>& dryMu, double moisture23_50, double moisture23_80);
    void close();
};

// What a page's computation gives, before it is written into the fields.
struct CatalogueResult
{
    wxString name;
    double conductivity = 0;
    double correction = 0; // fraction: 0.25 is 25 %
    double emissivity = 0;
    double mu = 0;         // negative: not available
};

// The μ of the UNI 10351 page from a vapour permeability δ in 1e-12 kg/(m·s·Pa):
// the single-precision 187.52 held as a double, over δ.
constexpr double vapourPermeabilityToMu = 187.52000427246094;

// The results of the EN 1745 page for a type, fractile, density and moisture
// fraction u; nothing when the type does not exist.
std::optional<CatalogueResult> compute1745(const Catalogue1745& catalogue, int type, bool p90, double density,
                                           double moisture, bool dry);

// The results of the UNI 10351 page for a type, sub-type and use at a density
// and a moisture fraction u; nothing when one of them does not exist.
std::optional<CatalogueResult> compute10351(const Catalogue10351& catalogue, int type, int subType, int usage,
                                            double density, double moisture, bool dry);

// The field texts of a result: λ "%.3f", correction in % "%.3f", emissivity
// "%.3f" and μ "%.2f" or `unavailable` for a negative or infinite μ.
struct CatalogueFieldTexts
{
    wxString name, conductivity, correction, emissivity, vapourDiffusion;
};
CatalogueFieldTexts catalogueFieldTexts(const CatalogueResult& result, const wxString& unavailable);

// The material handed on, built from the texts as they are shown: the
// conductivity B × (1 + C / 100) in all three directions, the emissivity and
// μ (0 when the field reads `unavailable`), the density as volumetric mass,
// a colour still to be assigned and a thickness of 0.05 m.
void catalogueMaterial(const CatalogueFieldTexts& fields, const wxString& unavailable, double density,
                       ci::heat_conduction_2d::Material& material);

} // namespace TorviKastelworksWidgets
