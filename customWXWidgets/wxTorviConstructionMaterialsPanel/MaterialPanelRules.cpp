/*
 * Decides what the material panel offers and shows, without touching a window: choice entries,
 * visible rows, automatic colours, texture moves and U-factor lookups. The panel passes in the
 * material's kind and switches and gets back row keys, for which it must have created the windows.
 * Choice entries pair a stored value with a label, so an entry's position says nothing about its
 * value. The texture functions change the given material and may add an image to the target
 * library. The colour search compares a material with the others of its section and shifts its
 * colour until it stands apart or the offsets run out.
 */
#include "wxTorviConstructionMaterialsPanel/MaterialPanelRules.h"

#include "Translation.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

std::vector<MaterialChoiceEntry> materialKindEntries(long kindMask)
{
    // Standard and Segment share bit 0x01 and therefore appear together: a mask of 0x11 gives
    // Standard, Segment and Gas, in table order.
    const struct
    {
        int kind;
        long bit;
        const char* label;
    } kinds[] = {
        {Material::Standard, 0x01, "Standard"},
        {Material::StandardSegment, 0x01, "Segment"},
        {Material::Adiabatic, 0x02, "Adiabatic"},
        {Material::Insulation10077, 0x04, "10077-2 Insulation"},
        {Material::Cavity, 0x08, "Cavity"},
        {Material::Gas, 0x10, "Gas"},
        {Material::Transparent, 0x20, "Transparent"},
        {Material::Screw13947, 0x40, "ISO 12631 Screw"},
        {Material::RsbSegment10077, 0x80, "10077 r.s.b. segment"},
    };
    std::vector<MaterialChoiceEntry> entries;
    for (const auto& k : kinds)
        if (kindMask & k.bit)
            entries.push_back({k.kind, ci::Translation::getTranslation(k.label)});
    return entries;
}

std::vector<MaterialChoiceEntry> materialCavityEntries()
{
    const Material::CavityType order[] = {
        Material::Cavity10077Radiosity,          Material::Cavity10077Unventilated,
        Material::Cavity10077SlightlyVentilated, Material::Cavity6946Unventilated,
        Material::Cavity6946UnventilatedB2,      Material::Cavity15099Unventilated,
        Material::Cavity15099SlightlyVentilated,
    };
    const auto pairs = Material::getCaivityNamePairs();
    std::vector<MaterialChoiceEntry> entries;
    for (const Material::CavityType value : order)
    {
        // The display names are listed against bind strings, so the enum value is turned into its
        // bind first. A type without a listed name is left out of the choice.
        const std::string key = Material::cavityTypeToBind(value);
        const auto found =
            std::find_if(pairs.begin(), pairs.end(), [&key](const auto& p) { return p.second == key; });
        if (found != pairs.end())
            entries.push_back({value, found->first});
    }
    return entries;
}

std::vector<MaterialChoiceEntry> materialFlowDirectionEntries()
{
    const std::pair<int, const char*> flows[] = {
        {Material::FlowNone, "Use default"}, {Material::FlowHorizontal, "Horizontal"},
        {Material::FlowUpwards, "Upwards"},  {Material::FlowDownwards, "Downwards"},
        {Material::FlowAutomatic, "Auto"},
    };
    std::vector<MaterialChoiceEntry> entries;
    for (const auto& [value, label] : flows)
        entries.push_back({value, ci::Translation::getTranslation(label)});
    return entries;
}

bool isSegmentKind(int kind)
{
    return kind == Material::StandardSegment || kind == Material::RsbSegment10077;
}

bool kindChangeAllowed(bool modifyingCycle, int fromKind, int toKind)
{
    // Outside a modify cycle every change passes; inside one, Standard to Gas passes while
    // Standard to StandardSegment is refused.
    return !modifyingCycle || isSegmentKind(fromKind) == isSegmentKind(toKind);
}

const char* conductivityXLabel(bool isotropic, int kind)
{
    return !isotropic && kind != Material::Gas ? "Conductivity X" : "Conductivity";
}

std::vector<std::string> materialPropertyRows(const MaterialRowSwitches& s)
{
    using Rows = std::vector<std::string>;
    const bool dynamic = s.dynamicLayout;
    Rows conductivity;
    // Curve rows need the dynamic layout; without it the plain conductivity rows are shown even
    // when the material's conductivity is not constant.
    const bool curves = !s.constantConductivity && dynamic;
    const std::string prefix = curves ? "dy_conductivity_" : "conductivity_";
    conductivity.push_back(prefix + "x");
    if (!s.isotropic && s.kind != Material::Gas)
    {
        conductivity.push_back(prefix + "y");
        if (s.layout3D)
            conductivity.push_back(prefix + "z");
    }
    // Each quantity has its switch row followed by either the number field or the curve button,
    // depending on that switch.
    const Rows massHeat{
        "constant_volumetric_mass", s.constantVolumetricMass ? "volumetric_mass" : "dy_volumetric_mass",
        "constant_specific_thermal_capacity",
        s.constantSpecificHeat ? "specific_thermal_capacity" : "dy_specific_thermal_capacity"};
    const Rows noMassHeat;
    const Rows& m = dynamic ? massHeat : noMassHeat;
    const auto join = [](std::initializer_list<Rows> parts)
    {
        Rows all;
        for (const Rows& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    Rows rows;
    switch (s.kind)
    {
    case Material::Standard:
        rows =
            join({{"name", "isotropic"},
                  dynamic ? Rows{"constant_conductivity"} : Rows{},
                  conductivity,
                  m,
                  {"emissivity", "vapour_diffusion", "color", "texture", "opacity", "thickness", "notes"}});
        break;
    case Material::StandardSegment:
        rows = {"name",      "emissivity",      "vapour_diffusion", "color", "opacity",
                "thickness", "layer_thickness", "u_factor_surface", "notes"};
        break;
    case Material::Adiabatic:
    case Material::Transparent:
        rows = {"name", "color", "texture", "opacity", "thickness", "notes"};
        break;
    case Material::Insulation10077:
        rows = join({{"name"}, m, {"color", "texture", "opacity", "thickness", "notes"}});
        break;
    case Material::Cavity:
        rows = join({{"cavity_type", "flow_direction", "name"},
                     m,
                     {"color", "texture", "opacity", "thickness", "jamb_height", "notes"}});
        break;
    case Material::Gas:
        rows = {"name",
                "volumetric_mass",
                "dynamic_viscosity",
                "gas_conductivity",
                "specific_thermal_capacity",
                "gas_mixture",
                "vapour_diffusion",
                "color",
                "texture",
                "opacity",
                "thickness",
                "notes"};
        break;
    case Material::Screw13947:
        rows = join(
            {{"name", "screw_eq_conductivity"}, m, {"color", "texture", "opacity", "thickness", "notes"}});
        break;
    case Material::RsbSegment10077:
        rows = {"name", "emissivity", "vapour_diffusion", "color", "layer_thickness", "u_factor_surface",
                "notes"};
        break;
    default:
        break;
    }
    // Features that are off take their rows away by key after the list is built, so the lists per
    // kind need no conditions of their own.
    Rows removed;
    if (!s.glaser)
        removed.insert(removed.end(), {"vapour_diffusion", "layer_thickness"});
    if (!s.advanced)
    {
        removed.insert(removed.end(), {"opacity", "u_factor_surface", "thickness"});
        // An anisotropic material keeps its "isotropic" box even without the advanced feature;
        // otherwise it could not be switched back here.
        if (s.isotropic)
            removed.push_back("isotropic");
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&removed](const std::string& key)
                              { return std::find(removed.begin(), removed.end(), key) != removed.end(); }),
               rows.end());
    return rows;
}

// The bands meet without a jump: 0.3 is pure red and 2 pure green from both sides. Within them,
// 0.15 gives (1, 0.5, 0), 1.15 gives (0.5, 0.5, 0) and 101 gives (0, 1, 0.5). Zero and below get a
// darker green of their own.
ci::math::vec4<float> conductivityBaseColour(float c)
{
    const auto clamp = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    if (c <= 0.0f)
        return {0.0f, 0.6f, 0.0f, 1.0f};
    if (c <= 0.3f)
        return {1.0f, clamp(1.0f - c / 0.3f), 0.0f, 1.0f};
    if (c <= 2.0f)
    {
        const float t = (c - 0.3f) / 1.7f;
        return {clamp(1.0f - t), clamp(t), 0.0f, 1.0f};
    }
    if (c < 200.0f)
        return {0.0f, 1.0f, clamp((c - 2.0f) / 198.0f), 1.0f};
    return {0.0f, 1.0f, 1.0f, 1.0f};
}

namespace
{
// Into [0, 1): a shift below 0 wraps round, as one above 1 does.
float wrapped(float v)
{
    const float w = v - std::floor(v);
    // For a tiny negative v the float subtraction rounds to exactly 1, which lies outside the
    // range.
    return w >= 1.0f ? 0.0f : w;
}

// All three components must be closer than 0.1 for two colours to clash; one clear difference is
// enough to tell them apart. Alpha is not compared.
bool clashes(const ci::math::vec4<float>& a, const ci::math::vec4<float>& b)
{
    return std::fabs(a.x - b.x) < 0.1f && std::fabs(a.y - b.y) < 0.1f && std::fabs(a.z - b.z) < 0.1f;
}
} // namespace

void fixMaterialColor(Material& material, const std::vector<Material>& sectionMaterials)
{
    if (material.m_type != Material::Standard && material.m_type != Material::StandardSegment)
        return;
    const auto& colour = material.m_color;
    // A negative component marks a colour as not set. This has to be read before m_color is
    // overwritten below, because colour is a reference to it.
    const bool valid = colour.x >= 0.0f && colour.y >= 0.0f && colour.z >= 0.0f;
    const auto sameName = [&material](const Material& other)
    { return other.m_strName == material.m_strName; };
    if (valid && std::any_of(sectionMaterials.begin(), sectionMaterials.end(), sameName))
        return;
    // An anisotropic material is coloured by the mean of its three conductivities.
    const double lambda =
        material.m_bIsotropic
            ? material.m_conductivity.x
            : (material.m_conductivity.x + material.m_conductivity.y + material.m_conductivity.z) / 3.0;
    const ci::math::vec4<float> base = conductivityBaseColour(static_cast<float>(lambda));
    material.m_color = base;
    // Each component moves towards its farther end: up from below 0.5, down otherwise.
    const float sR = base.x < 0.5f ? 1.0f : -1.0f;
    const float sG = base.y < 0.5f ? 1.0f : -1.0f;
    const float sB = base.z < 0.5f ? 1.0f : -1.0f;
    // Offsets in tenths, so that "below 1" is decided exactly.
    int dR = 0, dG = 0, dB = 0;
    for (;;)
    {
        // Materials of the same name are passed over, so the material's own entry in the section
        // does not count as a clash.
        const auto clash =
            std::find_if(sectionMaterials.begin(), sectionMaterials.end(),
                         [&](const Material& other)
                         { return !sameName(other) && clashes(other.m_color, material.m_color); });
        if (clash == sectionMaterials.end())
            return;
        const bool grows = dR < 10 || dG < 10 || dB < 10;
        if (!grows)
            return; // every offset is spent: the last colour stays
        // Unequal steps change the mix of the colour, not just its brightness. From red (1, 0, 0)
        // the first shift gives (0.9, 0.2, 0.3), the second (0.8, 0.4, 0.6). The offsets stop at
        // 10, 10 and 12 tenths, so at most ten shifts are tried.
        if (dR < 10)
            dR += 1;
        if (dG < 10)
            dG += 2;
        if (dB < 10)
            dB += 3;
        // Computed from the base each time, so that rounding errors do not add up over the shifts.
        material.m_color.x = wrapped(base.x + sR * 0.1f * float(dR));
        material.m_color.y = wrapped(base.y + sG * 0.1f * float(dG));
        material.m_color.z = wrapped(base.z + sB * 0.1f * float(dB));
    }
}

void rehomeTexture(Material& material, const PanelImageLibraries& libraries, int target)
{
    const auto valid = [&libraries](int id)
    { return id >= 0 && std::size_t(id) < libraries.size() && libraries[std::size_t(id)].second; };
    if (material.m_iTextureLibraryID == -1 || material.m_iTextureID == -1 || !valid(target) ||
        !valid(material.m_iTextureLibraryID))
        return;
    const ci::image::ImageLibrary& source = *libraries[std::size_t(material.m_iTextureLibraryID)].second;
    const auto& images = source.getImages();
    // Held by value, so the pair does not depend on the source's image list while addImage works,
    // even when source and target are the same library.
    const ci::image::ImageLibrary::ImagePair pair =
        material.m_iTextureID >= 0 && std::size_t(material.m_iTextureID) < images.size()
            ? images[std::size_t(material.m_iTextureID)]
            : ci::image::ImageLibrary::ImagePair();
    material.m_iTextureID = libraries[std::size_t(target)].second->addImage(pair.first, pair.second, false);
    material.m_iTextureLibraryID = target;
}

double textureSizeStep(double size, bool increase)
{
    // Halving 0.02 gives 0.01, where decreasing stops; 0.015 still goes to 0.0075. A positive size
    // thus cannot be halved to 0.005 or less.
    if (increase)
        return size * 2.0;
    return size > 0.01 ? size / 2.0 : size;
}

bool takePickedTexture(Material& material, const PanelImageLibraries& libraries, int library, int image)
{
    const auto valid = [&libraries](int id)
    { return id >= 0 && std::size_t(id) < libraries.size() && libraries[std::size_t(id)].second; };
    if (!valid(library) || !valid(0) || image < 0)
        return false;
    // The work is done on a copy, so that a failure below leaves the caller's material untouched.
    Material picked = material;
    picked.m_iTextureLibraryID = library;
    picked.m_iTextureID = image;
    if (library != 0)
        rehomeTexture(picked, libraries, 0);
    // rehomeTexture returns nothing, so success is read from the ids: the texture must now be in
    // library 0 with an id that is not negative.
    if (picked.m_iTextureLibraryID != 0 || picked.m_iTextureID < 0)
        return false;
    picked.m_color = ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f);
    material = picked;
    return true;
}

bool forgetRemovedTexture(Material& material, int library, int image)
{
    if (material.m_iTextureLibraryID == library && material.m_iTextureID == image)
    {
        material.m_iTextureLibraryID = -1;
        material.m_iTextureID = -1;
    }
    return true;
}

const ci::image::bmp_image* texturePicture(const Material& material, const PanelImageLibraries& libraries)
{
    const int library = material.m_iTextureLibraryID;
    if (library < 0 || std::size_t(library) >= libraries.size() || !libraries[std::size_t(library)].second)
        return nullptr;
    const ci::image::ImageLibrary& images = *libraries[std::size_t(library)].second;
    // The slot is checked before getImage is called, as the material may still name an image that
    // has been removed.
    if (!images.isSlotUsed(material.m_iTextureID))
        return nullptr;
    const ci::image::bmp_image& picture = images.getImage(material.m_iTextureID);
    return picture.getWidth() > 0 && picture.getHeight() > 0 && !picture.getBits().empty() ? &picture
                                                                                           : nullptr;
}

std::string uFactorSurfaceKey(const ci::ParameterMap& container, int selection)
{
    const auto found = container.find("u_factors");
    // The pointer form of any_cast gives null for an entry of another type instead of throwing.
    const auto* list = found == container.end() ? nullptr : boost::any_cast<ci::ParameterMap>(&found->second);
    if (!list || selection < 1)
        return {};
    int position = 0;
    for (const auto& entry : *list)
    {
        // The descriptor's own entry is skipped without being counted. With the keys "A", "B" and
        // this one, selection 2 gives "B" wherever it sorts.
        if (entry.first == "__descriptor_name__")
            continue;
        if (++position == selection)
            return entry.first;
    }
    return {};
}

} // namespace TorviKastelworksWidgets
