// The built-in "EN 10077-2" library as delivered in every language folder,
// loaded by the materials browser, against the published tables:
// - EN ISO 10077-2:2003, the table of thermal conductivities of selected
//   materials in its informative annex: aluminium (Si alloys) 160 W/(m·K),
//   steel 50, stainless steel 17, PVC (polyvinylchloride) rigid 0.17,
//   hardwood 0.18, softwood 0.13 (group "Frame"); soda lime glass 1.0
//   ("Glass"); polyamide 6.6 with 25 % glass fibre 0.30 and PU
//   (polyurethane) rigid 0.25 ("Thermal break"); EPDM 0.25 and silicone, pure
//   0.35 ("Weather stripping"); butyl (isobutene), solid/hot melt 0.24
//   ("Sealant and glass edge material").
// - EN ISO 10077-2: emissivity 0.9 of non-metallic and painted surfaces; the
//   metals are delivered painted, and their names say so.

#include "../../customWXWidgets/wxTorviConstructionMaterials2/BrowserTestSupport.h"
#include "../../customWXWidgets/wxTorviConstructionMaterials2/MaterialsTestSupport.h"

#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"

#include "GuiTestEnvironment.h"

#include <wx/filefn.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdlib.h>
#include <tuple>

namespace en10077_library_test
{
namespace
{

using namespace TorviKastelworksWidgets;
using Material = ci::heat_conduction_2d::Material;
using Browser = TorviConstructionMaterialsWidget;
using materials_test::InResourceFolder;

// The folder and material names of a loaded library, with their materials.
struct Row
{
    std::wstring folder;
    Material material;
};

std::vector<Row> rowsOf(const Browser::NodePtr& top)
{
    std::vector<Row> rows;
    for (const Browser::NodePtr& folder : top->children)
        for (const Browser::NodePtr& item : folder->children)
            rows.push_back({folder->value.m_strName, item->value});
    return rows;
}

TEST(En10077LibraryValidation, EveryLanguageFolderHoldsTheTablesRows)
{
    const InResourceFolder here;
    struct Expected
    {
        const wchar_t* folder;
        const wchar_t* name;
        double conductivity;
    };
    const Expected expected[] = {
        {L"Frame", L"Aluminium alloys, painted", 160.0},
        {L"Frame", L"Steel, painted", 50.0},
        {L"Frame", L"Stainless steel, painted", 17.0},
        {L"Frame", L"PVC (polyvinylchloride), rigid", 0.17},
        {L"Frame", L"Hardwood", 0.18},
        {L"Frame", L"Softwood (typical construction timber)", 0.13},
        {L"Glass", L"Soda lime glass", 1.0},
        {L"Thermal break", L"Polyamide 6.6 with 25 % glass fibre", 0.30},
        {L"Thermal break", L"PU (polyurethane), rigid", 0.25},
        {L"Weather stripping", L"EPDM (ethylene propylene diene monomer)", 0.25},
        {L"Weather stripping", L"Silicone, pure", 0.35},
        {L"Sealant and glass edge material", L"Butyl (isobutene), solid/hot melt", 0.24},
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "en10077-user-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path user(pattern);

    for (const char* language : {"en_US", "it_IT", "fr_FR", "es_ES"})
    {
        SCOPED_TRACE(language);
        wxFrame frame(nullptr, wxID_ANY, "EN 10077-2 library");
        auto* browser = new Browser(&frame);
        const MaterialImageLibraries libraries = materials_test::fourLibraries();
        browser->init(
            wxString(), wxString(VELTRIN_RESOURCE_DIR) + "/Data/" + language, wxString(user.string()),
            libraries, {}, [](const Material&) {}, [](Material&) { return false; },
            [](std::vector<Material>&) {});
        ci::test::processPendingEvents();
        const Browser::NodePtr top = browser->m_pDefaultLibraryPanel->m_pTree->m_subLibraryNodes.at(0);
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->ReadOnly);
        const std::vector<Row> rows = rowsOf(top);
        ASSERT_FALSE(rows.empty()) << "the delivered library did not load";

        for (const Expected& e : expected)
        {
            SCOPED_TRACE(wxString(e.name).utf8_string());
            int found = 0;
            for (const Row& row : rows)
                if (row.folder == e.folder && row.material.m_strName == e.name)
                {
                    ++found;
                    EXPECT_DOUBLE_EQ(row.material.m_conductivity.x, e.conductivity);
                    EXPECT_DOUBLE_EQ(row.material.m_conductivity.y, e.conductivity);
                    EXPECT_DOUBLE_EQ(row.material.m_conductivity.z, e.conductivity);
                    EXPECT_DOUBLE_EQ(row.material.m_dEmissivity, 0.9);
                }
            EXPECT_EQ(found, 1);
        }

        // Every material: a standard material with a positive conductivity, an
        // emissivity in (0, 1], no texture, one colour per family; the
        // library's own lookup by name reaches it.
        std::set<std::tuple<float, float, float>> colours;
        for (const Row& row : rows)
        {
            const Material& m = row.material;
            SCOPED_TRACE(wxString(m.m_strName).utf8_string());
            EXPECT_EQ(m.m_type, Material::Standard);
            EXPECT_GT(m.m_conductivity.x, 0.0);
            EXPECT_EQ(m.m_conductivity.x, m.m_conductivity.y);
            EXPECT_EQ(m.m_conductivity.x, m.m_conductivity.z);
            EXPECT_GT(m.m_dEmissivity, 0.0);
            EXPECT_LE(m.m_dEmissivity, 1.0);
            EXPECT_EQ(m.m_iTextureLibraryID, -1);
            EXPECT_EQ(m.m_iTextureID, -1);
            EXPECT_GT(m.m_dVolumetricMass, 0.0);
            colours.insert({m.m_color.x, m.m_color.y, m.m_color.z});
            Material looked;
            EXPECT_TRUE(browser->findMaterial(m.m_strName, 0, 0, looked, false));
        }
        EXPECT_EQ(colours.size(), 6u) << "metals, timber, polymers, glass, gaskets and sealants, insulation";
        frame.DestroyChildren();
        ci::test::processPendingEvents();
    }
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
}

} // namespace
} // namespace en10077_library_test
