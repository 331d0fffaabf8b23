// The materials browser on real windows over library files written by the
// tests: layout, lookups, default materials, textures through the pages and
// their files, and the library window with its dialog copy.

#include "BrowserTestSupport.h"
#include "MaterialsTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "StringFile.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;
using Browser = TorviConstructionMaterialsWidget;
using Tree = Browser::Tree;
using NodePtr = Browser::NodePtr;

NodePtr node(const Material& value, int mask = 1)
{
    auto n = boost::make_shared<Tree::Node>();
    n->value = value;
    n->mask = mask;
    return n;
}

NodePtr folder(const std::wstring& name, std::vector<NodePtr> children, int mask = 1)
{
    Material m;
    m.m_strName = name;
    m.m_type = static_cast<Material::Type>(materialFolderKind);
    auto n = node(m, mask);
    n->subtree = true;
    n->children = std::move(children);
    return n;
}

Material named(const std::wstring& name, Material::Type kind = Material::Standard)
{
    Material m;
    m.m_strName = name;
    m.m_type = kind;
    return m;
}

// A library file as the browser writes it: the node, then the image library.
void writeLibrary(const std::string& path, const NodePtr& top, const ImageLibrary& images)
{
    wxFrame frame(nullptr, wxID_ANY, "writer");
    auto* tree = new Tree(&frame, wxID_ANY, false);
    tree->m_subLibrarySaveCallback = [&images](int, boost::archive::binary_oarchive& ar)
    { ar << boost::serialization::make_nvp("image_library", images); };
    ASSERT_TRUE(tree->saveLibrary(wxString(path), Tree::Binary, top));
}

std::vector<std::wstring> childNames(const NodePtr& n)
{
    std::vector<std::wstring> names;
    for (const NodePtr& child : n->children)
        names.push_back(child->value.m_strName);
    return names;
}

class MaterialsBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ImageLibrary defaultImages(true);
        add(defaultImages, "aluminium");
        Material steel = named(L"Steel");
        steel.m_conductivity = {50.0, 50.0, 50.0};
        Material aluminium = named(L"Aluminium");
        aluminium.m_iTextureLibraryID = 1;
        aluminium.m_iTextureID = 0;
        writeLibrary(fileIn(data, "customMaterials.bin"), folder(L"EN", {node(steel), node(aluminium)}),
                     defaultImages);
        ImageLibrary phiImages(false);
        add(phiImages, "phi-unused");
        add(phiImages, "cork");
        Material cork = named(L"Cork");
        cork.m_iTextureLibraryID = 3;
        cork.m_iTextureID = 1;
        writeLibrary(fileIn(data, "phiMaterials.bin"), folder(L"PHI", {node(cork)}), phiImages);
        frame = new wxFrame(nullptr, wxID_ANY, "browser", wxDefaultPosition, wxSize(800, 700));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    Browser* makeBrowser()
    {
        auto* browser = new Browser(frame);
        browser->init(
            wxString(), wxPathOf(data), wxPathOf(user), libraries, {},
            [this](const Material& m) { handed.push_back(m); },
            [this](Material& m)
            {
                m = owned;
                return true;
            },
            {});
        ci::test::processPendingEvents();
        return browser;
    }
    static NodePtr userLibrary(Browser* browser)
    {
        return browser->m_pPersonalPanel->m_pTree->m_subLibraryNodes[0];
    }

    const InResourceFolder here;
    ScratchFolder data, user;
    MaterialImageLibraries libraries = fourLibraries();
    wxFrame* frame = nullptr;
    std::vector<Material> handed;
    Material owned = named(L"Owned");
};

TEST_F(MaterialsBrowserTest, LayoutOfPagesCataloguesAndResults)
{
    Browser* browser = makeBrowser();
    wxAuiNotebook* notebook = browser->m_pNotebook;
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    const char* titles[] = {"Personal", "EN 10077-2", "PHI", "EN 1745", "EN 10351"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(notebook->GetPageText(i), titles[i]);
    EXPECT_EQ(notebook->GetSelection(), 0);
    for (MaterialTreeLibraryPanel* panel :
         {browser->m_pPersonalPanel, browser->m_pDefaultLibraryPanel, browser->m_pPhiPanel})
        EXPECT_TRUE(panel->m_pTree->HasFlag(wxTR_HIDE_ROOT));
    EXPECT_TRUE(browser->m_p1745P90->GetValue());
    EXPECT_FALSE(browser->m_p1745P50->GetValue());
    EXPECT_EQ(browser->m_p1745P50->GetLabel(), " ");
    EXPECT_EQ(browser->m_p1745P90->GetLabel(), " ");
    EXPECT_EQ(browser->m_p1745ComputeHumidityButton->GetLabel(), "Compute with ISO 10456");
    EXPECT_EQ(browser->m_p10351Note->GetLabel(), "* please see UNI EN 10351 for more detailed information");
    EXPECT_TRUE(browser->m_pDryCheck->GetValue());
    EXPECT_EQ(browser->m_pResultsSizer->GetItemCount(), 13u);

    // The results area shows on the catalogue pages only.
    const auto resultsShown = [browser] { return browser->m_pDryCheck->IsShown(); };
    EXPECT_FALSE(resultsShown());
    const bool shown[] = {false, false, false, true, true};
    for (std::size_t page = 0; page < 5; ++page)
    {
        notebook->SetSelection(page);
        ci::test::processPendingEvents();
        EXPECT_EQ(resultsShown(), shown[page]) << page;
    }

    HumidityUNI10456Dlg humidity(frame, -1, "Humidity", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE);
    EXPECT_EQ(humidity.GetName(), "dialog");
    EXPECT_EQ(humidity.m_pTitle->GetLabel(), "Please select the proper conditions:");
    EXPECT_EQ(humidity.m_pCondition23_50Text->GetLabel(),
              wxString::FromUTF8("Air temperature 23°C, relative humidity 50%"));
    EXPECT_EQ(humidity.m_pCondition23_80Text->GetLabel(),
              wxString::FromUTF8("Air temperature 23°C, relative humidity 80%"));
    EXPECT_EQ(humidity.m_pOKButton->GetId(), wxID_OK);
    EXPECT_EQ(humidity.m_pCancelButton->GetId(), wxID_CANCEL);
}

TEST_F(MaterialsBrowserTest, LookupsByNameAndKind)
{
    writeLibrary(
        fileIn(user, "customMaterials.bin"),
        folder(L"User", {node(named(L"air", Material::Gas)), node(named(L"Cavity one", Material::Cavity)),
                         folder(L"Sub", {node(named(L"Ölfarbe"))})}),
        ImageLibrary(false));
    Browser* browser = makeBrowser();
    const struct
    {
        const wchar_t* name;
        int library;
        const wchar_t* found;
    } byName[] = {
        {L"steel", 0, L"Steel"},     {L"steel ", 0, nullptr}, {L"Steel", 1, nullptr},
        {L"AIR", 1, L"air"},         {L"cork", 2, L"Cork"},   {L"steel", 3, nullptr},
        {L"ölfarbe", 1, L"Ölfarbe"}, {L"Screw", 1, nullptr}, // a default material: never found by name
    };
    for (const auto& c : byName)
    {
        Material m = named(L"untouched");
        EXPECT_EQ(browser->findMaterial(c.name, c.library, 0, m, false), c.found != nullptr)
            << wxString(c.name);
        EXPECT_EQ(m.m_strName, c.found ? c.found : L"untouched") << wxString(c.name);
    }
    const struct
    {
        Material::Type kind;
        int library, mask;
        const wchar_t* found;
    } byKind[] = {
        {Material::Gas, 1, 2, L"Air"},           {Material::Gas, 1, 1, L"air"},
        {Material::Cavity, 1, 1, L"Cavity one"}, {Material::Screw13947, 1, 1, nullptr},
        {Material::Standard, 0, 1, L"Steel"},    {Material::Standard, 3, 1, nullptr},
    };
    for (const auto& c : byKind)
    {
        Material m = named(L"untouched");
        EXPECT_EQ(browser->findMaterial(c.kind, c.library, c.mask, m, false), c.found != nullptr)
            << int(c.kind);
        EXPECT_EQ(m.m_strName, c.found ? c.found : L"untouched") << int(c.kind);
    }
    // A failed lookup with the texture check still moves the texture given.
    const int brick = add(*libraries[2].second, "brick");
    Material m = textured(L"Brick", 2, brick);
    EXPECT_FALSE(browser->findMaterial(L"nothing", 1, 0, m, true));
    EXPECT_EQ(m.m_iTextureLibraryID, 0);
    EXPECT_EQ(textureName(m, libraries), "brick");
}

TEST_F(MaterialsBrowserTest, DefaultMaterialsFolderIsMadeOnceAndCompleted)
{
    Browser* first = makeBrowser();
    NodePtr top = userLibrary(first);
    ASSERT_FALSE(top->children.empty());
    const NodePtr defaults = top->children.front();
    EXPECT_EQ(defaults->value.m_strName, L"Default materials");
    EXPECT_EQ(defaults->mask, 2);
    EXPECT_EQ(childNames(defaults),
              (std::vector<std::wstring>{L"Standard", L"Segment", L"Adiabatic", L"10077-2 Insulation panel",
                                         L"Cavity", L"Air", L"Transparent", L"Screw", L"R.s.b. segment"}));
    for (const NodePtr& child : defaults->children)
        EXPECT_EQ(child->mask, 2);
    first->Destroy();
    ci::test::processPendingEvents();

    Browser* second = makeBrowser();
    top = userLibrary(second);
    EXPECT_EQ(top->children.size(), 1u);
    EXPECT_EQ(top->children.front()->children.size(), 9u);
    second->Destroy();
    ci::test::processPendingEvents();

    // A folder without its Screw, beside a user Screw; and a mask-2 folder of
    // another name.
    std::vector<NodePtr> kept;
    for (const Material::Type kind : {Material::Standard, Material::Gas})
    {
        Material m;
        Browser::makeDefaultMaterial(kind, m);
        kept.push_back(node(m, 2));
    }
    kept.push_back(node(named(L"Screw", Material::Screw13947), 1));
    writeLibrary(fileIn(user, "customMaterials.bin"), folder(L"User", {folder(L"Meine Vorgaben", kept, 2)}),
                 ImageLibrary(false));
    Browser* third = makeBrowser();
    top = userLibrary(third);
    ASSERT_EQ(top->children.size(), 1u);
    const std::vector<std::wstring> names = childNames(top->children.front());
    EXPECT_EQ(top->children.front()->value.m_strName, L"Meine Vorgaben");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"Screw"), 2);
    EXPECT_EQ(top->children.front()->children.back()->mask, 2);
}

TEST_F(MaterialsBrowserTest, TexturesReachTheOwnerAndTheLibrariesAsCopies)
{
    Browser* browser = makeBrowser();
    // A "PHI" material reaches the owner pointing at the project's images.
    Material cork;
    ASSERT_TRUE(browser->findMaterial(L"cork", 2, 0, cork, false));
    EXPECT_EQ(cork.m_iTextureLibraryID, 3);
    EXPECT_EQ(textureName(cork, libraries), "cork");
    browser->materialChanged(cork);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].m_iTextureLibraryID, 0);
    EXPECT_EQ(textureName(handed[0], libraries), "cork");
    // The library keeps its own.
    Material again;
    browser->findMaterial(L"cork", 2, 0, again, false);
    EXPECT_EQ(again.m_iTextureLibraryID, 3);

    // The owner's material that points at the project's images is stored with
    // a texture of the user library.
    const int wood = add(*libraries[0].second, "wood");
    owned = textured(L"Wood", 0, wood);
    Material got;
    ASSERT_TRUE(browser->getMaterial(got));
    EXPECT_EQ(got.m_iTextureLibraryID, 2);
    EXPECT_EQ(textureName(got, libraries), "wood");

    // Unset owner callbacks do nothing.
    browser->m_materialChangedCallback.clear();
    browser->m_getMaterialCallback.clear();
    browser->materialChanged(cork);
    EXPECT_FALSE(browser->getMaterial(got));
    std::vector<Material> all{named(L"x")};
    browser->getAllMaterials(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(MaterialsBrowserTest, UserLibraryImagesSurviveASaveAndALoadCompacted)
{
    ImageLibrary& userImages = *libraries[2].second;
    add(userImages, "unused");
    const int brick = add(userImages, "brick");
    add(userImages, "erased");
    const int stone = add(userImages, "stone");
    userImages.eraseImage(2);
    {
        Browser* browser = makeBrowser();
        Tree& tree = *browser->m_pPersonalPanel->m_pTree;
        const NodePtr top = userLibrary(browser);
        for (const Material& m :
             {textured(L"Brick", 2, brick), textured(L"Stone", 2, stone), textured(L"Brick copy", 2, brick)})
            tree.addNode(top->itemId, m, false, 1, -1, false, Tree::Veto());
        browser->Destroy();
        ci::test::processPendingEvents();
    }
    libraries = fourLibraries();
    Browser* browser = makeBrowser();
    const std::vector<std::string> slots = slotNames(*libraries[2].second);
    EXPECT_EQ(slots, (std::vector<std::string>{"brick", "stone", "unused"}));
    const auto found = [&](const wchar_t* name)
    {
        Material m;
        EXPECT_TRUE(browser->findMaterial(name, 1, 0, m, false)) << wxString(name);
        return m;
    };
    EXPECT_EQ(textureName(found(L"brick"), libraries), "brick");
    EXPECT_EQ(textureName(found(L"stone"), libraries), "stone");
    EXPECT_EQ(found(L"brick copy").m_iTextureID, found(L"brick").m_iTextureID);
}

TEST_F(MaterialsBrowserTest, ImportsAddOnlyUsedImagesOnceAndExportsCarryTheWholeLibrary)
{
    Browser* browser = makeBrowser();
    Tree& phi = *browser->m_pPhiPanel->m_pTree;
    // An export of the one "PHI" material writes the page's whole library.
    phi.SetFocusedItem(phi.m_subLibraryNodes[0]->children[0]->itemId);
    phi.exportToFile(fileIn(data, "cork.bin"), Tree::Binary);
    ASSERT_TRUE(std::filesystem::exists(fileIn(data, "cork.bin")));

    Tree& personal = *browser->m_pPersonalPanel->m_pTree;
    ci::test::ModalDialogAnswers answers;
    for (int round = 0; round < 2; ++round)
    {
        personal.SetFocusedItem(userLibrary(browser)->itemId);
        personal.importFromFile(fileIn(data, "cork.bin"), Tree::Binary);
        EXPECT_EQ(slotNames(*libraries[2].second), std::vector<std::string>{"cork"}) << round;
    }
    EXPECT_EQ(answers.pending(), 0u);
    Material imported;
    ASSERT_TRUE(browser->findMaterial(L"cork", 1, 0, imported, false));
    EXPECT_EQ(imported.m_iTextureLibraryID, 2);
    EXPECT_EQ(textureName(imported, libraries), "cork");

    // The "PHI" page's own images, compacted on loading, are untouched.
    EXPECT_EQ(slotNames(*libraries[3].second), (std::vector<std::string>{"cork", "phi-unused"}));
    // An import into "PHI" uses its images, library 3, and reuses the image.
    phi.SetFocusedItem(phi.m_subLibraryNodes[0]->itemId);
    phi.importFromFile(fileIn(data, "cork.bin"), Tree::Binary);
    const NodePtr phiTop = phi.m_subLibraryNodes[0];
    ASSERT_EQ(phiTop->children.size(), 2u);
    EXPECT_EQ(phiTop->children.back()->value.m_iTextureLibraryID, 3);
    EXPECT_EQ(textureName(phiTop->children.back()->value, libraries), "cork");
    EXPECT_EQ(slotNames(*libraries[3].second), (std::vector<std::string>{"cork", "phi-unused"}));
}

TEST_F(MaterialsBrowserTest, AStringGridFileIsReadAsAnOlderLibrary)
{
    {
        std::ofstream out(fileIn(user, "customMaterials.bin"), std::ios::binary);
        ASSERT_TRUE(ci::saveStringGridToFile({{L"Brick", L"0.72", L"0.9", L"10"}, {L"Note", L"x"}}, out));
    }
    Browser* browser = makeBrowser();
    Material brick;
    ASSERT_TRUE(browser->findMaterial(L"brick", 1, 0, brick, false));
    EXPECT_DOUBLE_EQ(brick.m_conductivity.y, 0.72);
    EXPECT_DOUBLE_EQ(brick.m_dVapourDiffusion, 10.0);
    EXPECT_EQ(childNames(userLibrary(browser)), (std::vector<std::wstring>{L"Default materials", L"Brick"}));
}

TEST_F(MaterialsBrowserTest, AFileWhoseImagePartIsDamagedFailsWholeAndIsKept)
{
    ImageLibrary images(false);
    add(images, "brick");
    writeLibrary(fileIn(user, "customMaterials.bin"), folder(L"User", {node(named(L"Mine"))}), images);
    std::string bytes;
    {
        std::ifstream in(fileIn(user, "customMaterials.bin"), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        bytes = out.str();
    }
    bytes.resize(bytes.size() - 5);
    std::ofstream(fileIn(user, "customMaterials.bin"), std::ios::binary) << bytes;

    Browser* browser = makeBrowser();
    const NodePtr top = userLibrary(browser);
    EXPECT_EQ(childNames(top), std::vector<std::wstring>{L"Default materials"});
    browser->Destroy();
    ci::test::processPendingEvents();
    // The damaged file was moved aside before the save replaced it.
    std::ifstream kept(fileIn(user, "customMaterials.bin.bak"), std::ios::binary);
    std::ostringstream keptBytes;
    keptBytes << kept.rdbuf();
    EXPECT_EQ(keptBytes.str(), bytes);
}

TEST_F(MaterialsBrowserTest, LibraryWindowHidesAndItsDialogCopyStaysInStep)
{
    const int brick = add(*libraries[2].second, "brick");
    auto* window = new TorviConstructionMaterials(
        frame, wxString(), wxPathOf(data), wxPathOf(user), libraries, {},
        [this](const Material& m) { handed.push_back(m); }, [](Material&) { return false; }, {});
    window->Show();
    ci::test::processPendingEvents();
    EXPECT_EQ(window->GetTitle(), "Material Library");
    Browser* browser = window->m_pBrowser;
    Tree& tree = *browser->m_pPersonalPanel->m_pTree;
    tree.addNode(userLibrary(browser)->itemId, textured(L"Unsaved", 2, brick), false, 1, -1, false,
                 Tree::Veto());

    // Closing hides; showing again keeps the edit.
    window->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(window->IsShown());
    window->Show();
    Material m;
    EXPECT_TRUE(browser->findMaterial(L"unsaved", 1, 0, m, false));

    {
        TorviConstructionMaterialsDlg dialog(window, browser);
        Browser* copy = dialog.m_pBrowser;
        Material seen;
        ASSERT_TRUE(copy->findMaterial(L"unsaved", 1, 0, seen, false));
        EXPECT_EQ(textureName(seen, libraries), "brick");
        Tree& copyTree = *copy->m_pPersonalPanel->m_pTree;
        copyTree.addNode(userLibrary(copy)->itemId, named(L"From the dialog"), false, 1, -1, false,
                         Tree::Veto());
        // The copy hands materials to the window's owner.
        copy->materialChanged(seen);
        EXPECT_EQ(handed.size(), 1u);
    }
    ci::test::processPendingEvents();
    Material fromDialog, unsaved;
    EXPECT_TRUE(browser->findMaterial(L"from the dialog", 1, 0, fromDialog, false));
    ASSERT_TRUE(browser->findMaterial(L"unsaved", 1, 0, unsaved, false));
    EXPECT_EQ(unsaved.m_iTextureLibraryID, 2);
    EXPECT_EQ(textureName(unsaved, libraries), "brick");

    // Destroying the window writes the user library.
    window->Destroy();
    ci::test::processPendingEvents();
    libraries = fourLibraries();
    Browser* reread = makeBrowser();
    EXPECT_TRUE(reread->findMaterial(L"from the dialog", 1, 0, fromDialog, false));
    ASSERT_TRUE(reread->findMaterial(L"unsaved", 1, 0, unsaved, false));
    EXPECT_EQ(textureName(unsaved, libraries), "brick");
}

} // namespace
} // namespace materials_test
