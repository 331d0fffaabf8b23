// Damaged copies of the delivered "EN 10077-2" library in a data folder: the
// browser refuses each with the reader's error in the error log, shows the
// page as an empty read-only folder, leaves the file as it was and goes on
// with its other pages.

#include "BrowserTestSupport.h"
#include "MaterialsTestSupport.h"

#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"

#include "GuiTestEnvironment.h"
#include "ProcessLog.h"

#include <wx/filefn.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace builtin_library_file_test
{
namespace
{

using namespace TorviKastelworksWidgets;
using Material = ci::heat_conduction_2d::Material;
using Browser = TorviConstructionMaterialsWidget;
using materials_test::InResourceFolder;
using materials_test::ScratchFolder;
using materials_test::wxPathOf;

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(BuiltInLibraryFileTest, ADamagedCopyIsRefusedAndThePageStaysEmpty)
{
    const InResourceFolder here;
    const std::string delivered =
        bytesOf(std::filesystem::path(VELTRIN_RESOURCE_DIR) / "Data" / "en_US" / "customMaterials.bin");
    ASSERT_GT(delivered.size(), 200u);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string foreignSignature = delivered;
    foreignSignature[12] = 'X';
    const Case cases[] = {
        {"empty file", std::string()},
        {"foreign signature", foreignSignature},
        {"cut inside the materials", delivered.substr(0, delivered.size() / 2)},
        {"cut inside the image part", delivered.substr(0, delivered.size() - 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ScratchFolder data;
        const ScratchFolder user;
        const std::filesystem::path file = data.path() / "customMaterials.bin";
        std::ofstream(file, std::ios::binary) << c.bytes;
        const std::size_t logBefore = errorLogText().size();

        wxFrame frame(nullptr, wxID_ANY, "damaged library");
        auto* browser = new Browser(&frame);
        std::vector<Material> handed;
        browser->init(
            wxString(), wxPathOf(data), wxPathOf(user),
            materials_test::fourLibraries(), {}, [&handed](const Material& m) { handed.push_back(m); },
            [](Material&) { return false; }, [](std::vector<Material>&) {});
        ci::test::processPendingEvents();

        // The page: its folder under its display name, empty and read-only.
        const Browser::NodePtr page = browser->m_pDefaultLibraryPanel->m_pTree->m_subLibraryNodes.at(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->value.m_strName, L"EN 10077-2");
        EXPECT_TRUE(page->children.empty());
        EXPECT_TRUE(page->ReadOnly);
        Material none;
        EXPECT_FALSE(browser->findMaterial(L"Aluminium alloys, painted", 0, 0, none, false));

        // The refusal, with the file and the reader's reason.
        const std::string log = errorLogText().substr(logBefore);
        EXPECT_NE(log.find("the library file \"" + file.string() + "\" could not be read ("),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("could not be read ()"), std::string::npos) << log;

        // The browser goes on: the user's page works and saves, the built-in
        // file is never written.
        Material found;
        EXPECT_TRUE(browser->findMaterial(Material::Standard, 1, 2, found, false));
        frame.DestroyChildren();
        ci::test::processPendingEvents();
        EXPECT_TRUE(std::filesystem::exists(user.path() / "customMaterials.bin"));
        EXPECT_EQ(bytesOf(file), c.bytes);
    }
}

} // namespace
} // namespace builtin_library_file_test
