// Writes the built-in "EN 10077-2" material library, "customMaterials.bin",
// into <resources>/Data/<language> for every interface language, in the form
// the materials browser reads: the library's top node, then the (empty) image
// library of its page. Needs no display: the file is archived directly with
// the tree library's and the material's serialization.
//
// Every value comes from a published standard, named beside it:
//
// - Thermal conductivities λ and densities ρ: EN ISO 10077-2:2003, the table
//   of thermal conductivities of selected materials in its informative annex,
//   groups "Frame", "Glass", "Thermal break", "Weather stripping" and
//   "Sealant and glass edge material"; each row below carries the table's
//   material name, ρ in kg/m³ and λ in W/(m·K). Where the table gives a range
//   or no density, the material keeps the program's default density. Every
//   material of these groups is in that table, so none needed EN ISO 10456
//   Table 3.
// - Emissivity ε 0.9: the value EN ISO 10077-2 gives for non-metallic and for
//   painted surfaces. No value for bare metal surfaces is taken from the
//   standard here, so the metals are delivered as painted surfaces (ε 0.9),
//   and their names say so.
//
// Names are the table's, in the language of the folder where the materials
// browser's message catalogue ("wxTorviConstructionMaterials2") found below
// the resource folder translates them, in English otherwise. One colour per
// family, no textures.
//
// Run from the build, whose resources/Data is the source tree's:
//   build/customWXWidgets/wxTorviConstructionMaterials2/make_en10077_material_library build/resources

#include "wxTorviTreeLibrary/MaterialTreeLibrary.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include "file/ReplacingFile.h"
#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "image/ImageLibrary.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <cstdio>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

namespace en10077_library_tool
{

using ci::heat_conduction_2d::Material;
using Node = TorviKastelworksWidgets::TreeLibraryNode<Material>;
using NodePtr = boost::shared_ptr<Node>;
using Colour = ci::math::vec4<float>;

// Colours of the families.
const Colour metals(0.62f, 0.66f, 0.72f, 1.0f);
const Colour timber(0.63f, 0.42f, 0.22f, 1.0f);
const Colour polymers(0.93f, 0.80f, 0.30f, 1.0f);
const Colour glass(0.55f, 0.82f, 0.92f, 1.0f);
const Colour gasketsAndSealants(0.22f, 0.22f, 0.25f, 1.0f);
const Colour insulation(0.95f, 0.62f, 0.72f, 1.0f);

// The emissivity of non-metallic and painted surfaces.
constexpr double paintedOrNonMetallic = 0.9;
// A row whose density the table gives as a range or not at all.
constexpr double noDensity = 0.0;

struct Row
{
    const char* name;
    double density;      // ρ, kg/m³
    double conductivity; // λ, W/(m·K)
    Colour colour;
};

struct Group
{
    const char* name;
    std::vector<Row> rows;
};

// EN ISO 10077-2:2003, thermal conductivities of selected materials, in the
// table's order.
const std::vector<Group>& groups()
{
    static const std::vector<Group> all = {
        {"Frame",
         {{"Copper, painted", 8900, 380.0, metals},
          {"Aluminium alloys, painted", 2800, 160.0, metals}, // table: "Aluminium (Si alloys)"
          {"Brass, painted", 8400, 120.0, metals},
          {"Steel, painted", 7800, 50.0, metals},
          {"Stainless steel, painted", 7900, 17.0, metals},
          {"PVC (polyvinylchloride), rigid", 1390, 0.17, polymers},
          {"Hardwood", 700, 0.18, timber},
          {"Softwood (typical construction timber)", 500, 0.13, timber},
          {"Fibreglass (UP resin)", 1900, 0.40, polymers}}},
        {"Glass",
         {{"Soda lime glass", 2500, 1.0, glass},
          {"PMMA (polymethylmethacrylate)", 1180, 0.18, glass},
          {"Polycarbonates", 1200, 0.20, glass}}},
        {"Thermal break",
         {{"Polyamide (nylon)", 1150, 0.25, polymers},
          {"Polyamide 6.6 with 25 % glass fibre", 1450, 0.30, polymers},
          {"Polyethylene HD, high density", 980, 0.50, polymers},
          {"Polyethylene LD, low density", 920, 0.33, polymers},
          {"Polypropylene, solid", 910, 0.22, polymers},
          {"Polypropylene with 25 % glass fibre", 1200, 0.25, polymers},
          {"PU (polyurethane), rigid", 1200, 0.25, polymers},
          {"PVC (polyvinylchloride), rigid", 1390, 0.17, polymers}}},
        {"Weather stripping",
         {{"PCP (polychloroprene), e.g. neoprene", 1240, 0.23, gasketsAndSealants},
          {"EPDM (ethylene propylene diene monomer)", 1150, 0.25, gasketsAndSealants},
          {"Silicone, pure", 1200, 0.35, gasketsAndSealants},
          {"PVC, flexible (PVC-P), 40 % softener", 1200, 0.14, gasketsAndSealants},
          {"Mohair (polyester) sweep", noDensity, 0.14, gasketsAndSealants},
          {"Elastomeric foam, flexible", noDensity, 0.05, insulation}}}, // ρ 60 to 80
        {"Sealant and glass edge material",
         {{"PU (polyurethane), resin", 1200, 0.25, gasketsAndSealants},
          {"Butyl (isobutene), solid/hot melt", 1200, 0.24, gasketsAndSealants},
          {"Polysulfide", 1700, 0.40, gasketsAndSealants},
          {"Silicone, pure", 1200, 0.35, gasketsAndSealants},
          {"Polyisobutylene", 930, 0.20, gasketsAndSealants},
          {"Polyester resin", 1400, 0.19, gasketsAndSealants},
          {"Silica gel (desiccant)", 720, 0.13, gasketsAndSealants},
          {"Molecular sieve (desiccant)", noDensity, 0.10, gasketsAndSealants}, // ρ 650 to 750
          {"Silicone foam, low density", 750, 0.12, insulation},
          {"Silicone foam, medium density", 820, 0.17, insulation}}},
    };
    return all;
}

// The interface languages of the "language" setting.
const char* const languages[] = {"en_US", "it_IT", "fr_FR", "es_ES"};

const char* const catalogueDomain = "wxTorviConstructionMaterials2";

class Names
{
public:
    explicit Names(const char* language)
    {
        // A language without the catalogue keeps the English names.
        const wxLogNull quiet;
        m_translations.SetLanguage(wxString(language));
        m_translations.AddCatalog(catalogueDomain);
    }
    std::wstring operator()(const char* english) const
    {
        const wxString key = wxString::FromUTF8(english);
        if (const wxString* translated = m_translations.GetTranslatedString(key, catalogueDomain))
            return translated->ToStdWstring();
        return key.ToStdWstring();
    }

private:
    wxTranslations m_translations;
};

NodePtr folderNode(const std::wstring& name)
{
    auto node = boost::make_shared<Node>();
    node->subtree = true;
    node->value.m_strName = name;
    node->value.m_type = static_cast<Material::Type>(TorviKastelworksWidgets::materialFolderKind);
    node->value.m_iTextureLibraryID = -1;
    node->value.m_iTextureID = -1;
    return node;
}

NodePtr materialNode(const Row& row, const Names& names)
{
    auto node = boost::make_shared<Node>();
    Material& material = node->value;
    material.m_type = Material::Standard;
    material.m_strName = names(row.name);
    material.m_conductivity = {row.conductivity, row.conductivity, row.conductivity};
    material.m_dEmissivity = paintedOrNonMetallic;
    if (row.density != noDensity)
        material.m_dVolumetricMass = row.density;
    material.m_color = row.colour;
    material.m_iTextureLibraryID = -1;
    material.m_iTextureID = -1;
    return node;
}

NodePtr library(const Names& names)
{
    NodePtr top = folderNode(names("EN 10077-2"));
    for (const Group& group : groups())
    {
        NodePtr folder = folderNode(names(group.name));
        for (const Row& row : group.rows)
            folder->children.push_back(materialNode(row, names));
        top->children.push_back(folder);
    }
    return top;
}

// The program archives parameter maps through pointers too (the graphs hold
// theirs by shared pointer), so Boost tracks every parameter map it writes,
// a material's additional parameters among them. Instantiating the same here
// gives the file the program's bytes whatever else the linker pulls into the
// tool; the function is never called.
void archiveParameterMapPointer(boost::archive::binary_oarchive& ar, const ci::ParameterMap* map)
{
    ar << boost::serialization::make_nvp("map", map);
}

// The file as the browser writes a page's library: the node, then the page's
// image library (this library has no images).
bool write(const std::string& path, const NodePtr& top)
{
    try
    {
        ci::ReplacingFile file(path, ci::ReplacingFile::Permissions::KeepTarget);
        if (!file.open())
            return false;
        ci::ReplacingFileBuffer buffer(file);
        std::ostream out(&buffer);
        {
            boost::archive::binary_oarchive ar(out);
            ar << boost::serialization::make_nvp("node", top);
            const ci::image::ImageLibrary images(false);
            ar << boost::serialization::make_nvp("image_library", images);
        }
        out.flush();
        return out.good() && buffer.flushed() && file.commit();
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), failure.what());
        return false;
    }
}

} // namespace en10077_library_tool

int main(int argc, char** argv)
{
    using namespace en10077_library_tool;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    // A console application object only: the catalogue lookup needs one, and
    // it opens no display.
    const wxInitializer toolkit;
    if (!toolkit.IsOk())
    {
        std::fprintf(stderr, "The toolkit's base library did not start.\n");
        return 1;
    }
    const wxString resources = wxString::FromUTF8(argv[1]);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(resources);
    int status = 0;
    for (const char* language : languages)
    {
        const wxString folder = resources + "/Data/" + language;
        const Names names(language);
        if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !write((folder + "/customMaterials.bin").utf8_string(), library(names)))
        {
            std::fprintf(stderr, "Could not write the EN 10077-2 library of %s\n", language);
            status = 1;
        }
    }
    return status;
}
