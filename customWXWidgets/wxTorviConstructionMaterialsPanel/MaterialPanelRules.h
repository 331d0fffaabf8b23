#pragma once

// The rules of the material properties panel as plain functions: which kinds,
// cavity types and flow directions the choices offer, which property rows a
// material shows, when a kind change is refused, and the automatic colour of
// standard and segment materials.

#include "heat_conduction_2d/Material.h"
#include "image/ImageLibrary.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace TorviKastelworksWidgets
{

struct MaterialChoiceEntry
{
    int value;
    std::wstring label; // translated
};

// The kinds of the kind choice for a kind mask, in their order; kinds 3 and
// 10 are never offered.
std::vector<MaterialChoiceEntry> materialKindEntries(long kindMask);
// The cavity types of the cavity choice, in their fixed order.
std::vector<MaterialChoiceEntry> materialCavityEntries();
// The flow directions of the flow-direction choice.
std::vector<MaterialChoiceEntry> materialFlowDirectionEntries();

// Kinds whose materials go on segments.
bool isSegmentKind(int kind);
// During a modify cycle a kind may not change between a segment kind and an
// area kind.
bool kindChangeAllowed(bool modifyingCycle, int fromKind, int toKind);

// What decides the property rows.
struct MaterialRowSwitches
{
    int kind = ci::heat_conduction_2d::Material::Standard;
    bool isotropic = true;
    bool constantConductivity = true;
    bool constantVolumetricMass = true;
    bool constantSpecificHeat = true;
    bool dynamicLayout = true;
    bool layout3D = true;
    bool glaser = true;
    bool advanced = true;
};

// The keys of the rows shown, top to bottom.
std::vector<std::string> materialPropertyRows(const MaterialRowSwitches& switches);
// The English label of the "conductivity_x" and "dy_conductivity_x" rows.
const char* conductivityXLabel(bool isotropic, int kind);

// The automatic colour's base colour for a conductivity (W/mK): yellow to red
// up to 0.3, red to green up to 2, green to cyan below 200, cyan beyond.
ci::math::vec4<float> conductivityBaseColour(float conductivity);

// Gives a standard or segment material the colour of its conductivity, kept
// apart from the colours of the section's other materials; a material named
// like one of them keeps a valid colour of its own. Each component stays in
// [0, 1) when shifted, and the search ends once no offset can grow any more.
void fixMaterialColor(ci::heat_conduction_2d::Material& material,
                      const std::vector<ci::heat_conduction_2d::Material>& sectionMaterials);

using PanelImageLibraries = std::vector<std::pair<wxString, boost::shared_ptr<ci::image::ImageLibrary>>>;

// Re-homes a material's texture into the image library at `target`: the
// image is copied there (an image of the same id is reused) and the material
// points at the copy. A material without texture, a target outside the list,
// or a texture library id that names no library of the list leaves the
// material as it is.
void rehomeTexture(ci::heat_conduction_2d::Material& material, const PanelImageLibraries& libraries,
                   int target);

// The texture size after one press of a size button: a decrease halves a
// size above 0.01 only, an increase doubles it.
double textureSizeStep(double size, bool increase);

// Gives the material the texture picked in the texture picker: an image of
// another library is first copied into library 0 (an image of the same id
// there is reused), the material points at it there and turns white, so
// that the texture shows its own colours. False, with the material as it
// was, when the pick names no library of the list or library 0 refuses the
// copy.
bool takePickedTexture(ci::heat_conduction_2d::Material& material, const PanelImageLibraries& libraries,
                       int library, int image);

// Forgets the material's texture when it is the removed image (library,
// image); true, so that it can visit a whole library.
bool forgetRemovedTexture(ci::heat_conduction_2d::Material& material, int library, int image);

// The image the texture button shows for the material: its texture when that
// names a used slot with pixels of one of the libraries, else null.
const ci::image::bmp_image* texturePicture(const ci::heat_conduction_2d::Material& material,
                                           const PanelImageLibraries& libraries);

// The key of the U-factor surface at entry `selection` of the U-factor choice
// ("None" first, then the surfaces of `container`'s "u_factors" list in key
// order); empty for "None" or an entry past the list.
std::string uFactorSurfaceKey(const ci::ParameterMap& container, int selection);

} // namespace TorviKastelworksWidgets
