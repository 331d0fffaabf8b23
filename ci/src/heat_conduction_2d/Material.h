#pragma once

// The thermal description of one region of a construction detail: a solid, a
// cavity, a gas layer, a transparent layer or a special element. It is the
// region data of the areas and boundary graphs, the item of the materials
// library and the value that editors, simulator and reports pass around.
//
// Conductivity, volumetric mass and specific heat are held twice: a constant
// value with a "constant" flag, and a curve builder over the temperature in
// degrees Celsius whose curve is sampled when the flag is clear.
//
// The const getters rebuild stale curves and write the evaluation caches and
// the display-name cache, so one record must not be read from two threads at
// once; threaded steps work on their own copies.

#include "heat_conduction_2d/GasType.h"
#include "heat_conduction_2d/MaterialArchiveTraits.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "numeric/InterpolationCurve.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/ParameterMap.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::image
{
class ImageLibrary;
} // namespace ci::image

namespace ci::heat_conduction_2d
{

class TextureColourSource;

class Material
{
public:
    using CurveBuilder = ci::numeric::InterpolationCurveBuilder<double>;
    using Curve = ci::numeric::InterpolationCurve<double>;

    enum Type : int
    {
        Standard = 0,
        StandardSegment = 1, // segment of given resistance
        Adiabatic = 2,
        FixedTemperature = 3,
        Insulation10077 = 4, // EN ISO 10077-2 insulation panel
        Cavity = 5,
        Gas = 6,
        Transparent = 7,
        Screw13947 = 8,      // screw per ISO 12631
        RsbSegment10077 = 9, // EN ISO 10077-2 segment of a roller-shutter box
    };

    // The correlation that gives a cavity its equivalent conductivity.
    enum CavityType : int
    {
        Cavity6946Unventilated = 0, // ISO 6946 annex B4
        Cavity6946SlightlyVentilated = 1,
        Cavity6946WellVentilated = 2,
        Cavity10077Unventilated = 3, // single equivalent conductivity
        Cavity10077SlightlyVentilated = 4,
        Cavity10077WellVentilated = 5,
        CavityUnused6 = 6,
        Cavity10077Radiosity = 7,
        Cavity10077SlightlyVentilatedRadiosity = 8, // shares its bind with 4
        Cavity10077UnventilatedRadiosity = 9,       // shares its bind with 3
        Cavity10077RsbSlightlyVentilated = 10,
        Cavity15099Unventilated = 11,
        Cavity15099SlightlyVentilated = 12,
        Cavity6946UnventilatedB2 = 13, // ISO 6946 annex B2 air layer
    };

    // Heat-flow direction through a cavity, in drawing directions.
    enum FlowDirection : int
    {
        FlowNone = 0, // the caller's default applies
        FlowHorizontal = 1,
        FlowUpwards = 2,
        FlowDownwards = 3,
        FlowAutomatic = 4,
        FlowLeft = 5,
        FlowRight = 6,
    };

    enum CavityHeatTransmission : int
    {
        HeatTransmissionDefault = 1, // the run's setting applies
        ConvectionRadiation = 2,
        IsotropicConvectionRadiation = 3,
        Radiation = 4,
        Convection = 5,
        IsotropicConvection = 6,
        ConvectionRadiation2 = 7,
        IsotropicConvectionRadiation2 = 8,
    };

    enum GasMixtureAlgorithm : int
    {
        GasMixtureEN673 = 0,
        GasMixtureISO15099 = 1,
    };

    // Mask of a region for frame and glazing evaluations.
    enum Mask : unsigned int
    {
        MaskNone = 0,
        MaskFrame = 1,
        MaskGlazing = 2,
    };

    Material();
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    Material(Material&&) = default;
    Material& operator=(Material&&) = default;
    virtual ~Material();

    // The name followed, for standard materials, by the conductivity at 10 °C
    // (" (0.500)" or " (0.200;1.500)" when anisotropic).
    const std::wstring& getName() const;

    // Conductivities at temperature T (°C), W/mK.
    void getConductivity(ci::math::vec2<double>& out, double T) const;
    // Seen in axes turned so that the material's x axis lies along the unit
    // `direction`.
    void getConductivity(ci::math::vec2<double>& out, const ci::math::vec2<double>& direction,
                         double T) const;
    void getConductivity(ci::math::vec3<double>& out, double T) const;
    // The direction does not enter in 3D.
    void getConductivity(ci::math::vec3<double>& out, const ci::math::vec3<double>& direction,
                         double T) const;

    // The conductivities along the axes u and v of a material whose principal
    // conductivities lie along the unit `direction` and its normal.
    static void transformConductivity(const ci::math::vec2<double>& principal,
                                      const ci::math::vec2<double>& u, const ci::math::vec2<double>& v,
                                      const ci::math::vec2<double>& direction, ci::math::vec2<double>& out);

    const Curve& getConductivityCurveX() const;
    const Curve& getConductivityCurveY() const;
    const Curve& getConductivityCurveZ() const;
    double getVolumetricMass(double T) const;
    double getSpecificThermalCapacity(double T) const;
    const Curve& getVolumetricMassCurve() const;
    const Curve& getSpecificThermalCapacityCurve() const;

    const CurveBuilder& getConductivityCurveBuilderX() const { return m_conductivityBuilderX; }
    const CurveBuilder& getConductivityCurveBuilderY() const { return m_conductivityBuilderY; }
    const CurveBuilder& getConductivityCurveBuilderZ() const { return m_conductivityBuilderZ; }
    const CurveBuilder& getVolumetricMassCurveBuilder() const { return m_volumetricMassBuilder; }
    const CurveBuilder& getSpecificThermalCapacityCurveBuilder() const { return m_specificHeatBuilder; }
    void setConductivityCurveBuilderX(const CurveBuilder& builder);
    void setConductivityCurveBuilderY(const CurveBuilder& builder);
    void setConductivityCurveBuilderZ(const CurveBuilder& builder);
    void setVolumetricMassCurveBuilder(const CurveBuilder& builder);
    void setSpecificThermalCapacityCurveBuilder(const CurveBuilder& builder);

    // Cavity predicates; `runDefault` is the run's heat-transmission mode,
    // which applies when the material's own mode is the default.
    bool isRadiativeCavity(CavityHeatTransmission runDefault) const;
    bool isRadiativeOnlyCavity(CavityHeatTransmission runDefault) const;
    bool isIsotropicCavityOrGas(CavityHeatTransmission runDefault) const;
    bool isBoundaryCavityOrGas(CavityHeatTransmission runDefault) const;

    // Compare every stored property (not the display-name cache, the
    // additional parameters, the curves or their stale flags). The order is
    // lexicographic over the same fields and consistent with equality.
    bool operator==(const Material& o) const;
    bool operator!=(const Material& o) const { return !(*this == o); }
    bool operator<(const Material& o) const;

    // --- parameter maps and descriptors (MaterialParameters.cpp) ---

    // Replaces `out` with the material as shown in panels and report tables.
    // A textured material shows its colour tinted by the texture's mean colour,
    // taken from the image library that holds the textures: the image that the
    // library gives for the texture id (its fallback image for an id outside
    // its range), when that image has pixels.
    void convertToParameterMap(ParameterMap& out, const ci::image::ImageLibrary& images,
                               FlowDirection defaultFlowDirection) const;
    // The same with any source of mean texture colours.
    void convertToParameterMap(ParameterMap& out, const TextureColourSource& textures,
                               FlowDirection defaultFlowDirection) const;
    // Reads back name, conductivities, emissivity, vapour diffusion, specific
    // heat and volumetric mass, each only when present with its type. The
    // largest double, which the map shows for segments, is not a conductivity
    // and leaves the field alone.
    void fromParameterMap(const ParameterMap& map);

    static CavityHeatTransmission bindToHeatTransmission(const std::string& bind);
    static std::string cavityTypeToBind(CavityType type);
    static std::vector<std::pair<std::wstring, std::string>> getCaivityNamePairs();
    static std::wstring getMaskName(unsigned int mask);

    // The descriptors of the parameter map, built on first use (safe against
    // a concurrent first call) with the labels of the language then active.
    static DescriptorList& getDescriptors();
    // Adds the descriptors of the dynamic-simulation properties. Start-up calls
    // it before any task thread reads the list; calling it again adds nothing.
    static void dynamicLayout();

    // --- materials library line (MaterialCsv.cpp) ---

    // Writes the fields of one line (no line end).
    bool saveToCsv(std::ostream& out) const;
    // Reads one line; true when it held a material (a name and at least one
    // positive physical property). A material line with a number field that
    // holds no number throws ci::NumberTextError naming the column and the
    // text (an empty field reads as 0); a header line is no material.
    bool loadFromCsv(std::istream& in);

    // --- archive (MaterialSerialization.h) ---
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    // Thickness that editors give new default materials (m). Read and written
    // on the GUI thread only.
    static double m_dDefaultThickness;

    Type m_type = Standard;
    CavityType m_cavityType = Cavity10077Unventilated;
    CavityHeatTransmission m_cavityHeatTransmission = HeatTransmissionDefault;
    FlowDirection m_flowDirection = FlowNone;
    std::wstring m_strName;
    ci::math::vec3<double> m_conductivity{0.5, 0.5, 0.5}; // constant λx, λy, λz, W/mK
    bool m_bIsotropic = true;                             // λx applies in every direction
    bool m_bConstantConductivity = true;
    double m_dEmissivity = 0.9;
    double m_dVapourDiffusion = 5.0; // μ
    double m_dVolumetricMass = 1.0;  // kg/m³
    bool m_bConstantVolumetricMass = true;
    double m_dDynamicViscosity = 0.0;           // kg/ms
    double m_dGasConductivity = 0.0;            // W/mK
    double m_dSpecificThermalCapacity = 1000.0; // J/kgK
    bool m_bConstantSpecificThermalCapacity = true;
    ci::math::vec4<float> m_color{1.0f, 1.0f, 1.0f, 1.0f};
    int m_iTextureLibraryID = -1;
    int m_iTextureID = -1;
    double m_dTextureSize = 1.0;      // m
    double m_dThickness = 0.0;        // m, when used as a layer
    double m_dLayerThickness = 0.001; // m
    double m_dJambHeight = 1.0;       // m, cavity height out of the drawing plane
    double m_dOpacity = 1.0;
    double m_dRadiativeAbsorption = 1.0;
    std::wstring m_strNotes;
    ParameterMap m_additionalParameters;
    GasMixtureComponents m_gasMixture{{GasAir, 1.0}};
    GasMixtureAlgorithm m_gasMixtureAlgorithm = GasMixtureEN673;
    double m_dGasMixtureAlgorithmTemp = 0.0; // °C
    int m_iUFactorSurface = -1;
    unsigned int m_uiMask = MaskNone;
    double m_dCavityHaFactor = 1.0; // multiplies a cavity's convective coefficient
    double m_dCavityHrFactor = 1.0; // multiplies a cavity's radiative coefficient
    // Run-time values of the cavity pass: the convective coefficient the last cavity correlation
    // computed and the radiative coefficient handed to it. Copied with the material, never stored in
    // files and never compared.
    double cavity_ha = 0.0;
    double cavity_hr = 0.0;

private:
    friend class boost::serialization::access;

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);

    void refreshConductivityCurves() const;
    void refreshVolumetricMassCurve() const;
    void refreshSpecificHeatCurve() const;
    void markCurvesStale();
    auto comparedFields() const;

    static DescriptorList m_descriptors;

    // Builders change only through the setters and loading, which
    // mark their curves stale; curves are rebuilt on the next access. Building
    // normalises the builders' tangent kinds, hence mutable.
    mutable CurveBuilder m_conductivityBuilderX;
    mutable CurveBuilder m_conductivityBuilderY;
    mutable CurveBuilder m_conductivityBuilderZ;
    mutable CurveBuilder m_volumetricMassBuilder;
    mutable CurveBuilder m_specificHeatBuilder;

    mutable std::wstring m_strDisplayName;
    mutable Curve m_conductivityCurveX;
    mutable Curve m_conductivityCurveY;
    mutable Curve m_conductivityCurveZ;
    mutable bool m_bConductivityCurvesStale = true;
    mutable Curve m_volumetricMassCurve;
    mutable bool m_bVolumetricMassCurveStale = true;
    mutable Curve m_specificHeatCurve;
    mutable bool m_bSpecificHeatCurveStale = true;
};

} // namespace ci::heat_conduction_2d
