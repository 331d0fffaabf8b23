// The material panel on a real window: kinds and shortcuts, the modify cycle
// with its apply rows, and the library window with its callbacks, with
// recording callbacks in place of the Areas tab's bridge.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "../DarkTestLayout.h"

#include "GuiTestEnvironment.h"
#include "image/ImageLibrary.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace
{

using namespace TorviKastelworksWidgets;
using ci::heat_conduction_2d::Material;
using ci::image::ImageLibrary;

// Gives each test a shown frame, a temporary folder and four image libraries, but no panel: tests
// build theirs with makePanel because the kind mask is a constructor argument. User actions are
// imitated by events sent straight to the controls, and results are read from the panel's members.
class MaterialPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        // mkdtemp writes the unique name over the X characters in place, so it needs this writable
        // string, and the folder may be taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "material-panel-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        layout = widgets_test::makeGreyLayout();
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(400, 700));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying a top-level frame is deferred, so the pending events have to run for it and
        // its child panels to go. This comes before the working folder changes back and the
        // temporary folder is removed.
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
        // The overload with an error code does not throw for file system errors, so a leftover
        // file cannot fail a test during clean-up.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The frame is the parent and owns the panel, so callers do not delete it. The default mask
    // 255 offers the full list of kinds. A test that wants the 3D layout has to ask for it
    // afterwards.
    TorviConstructionMaterialsPanel* makePanel(long mask = 255)
    {
        auto* panel = new TorviConstructionMaterialsPanel(frame, layout, -1, wxDefaultPosition, wxDefaultSize,
                                                          mask, wxTAB_TRAVERSAL);
        // Only the two middle folders are set, both to the temporary folder, which keeps the files
        // of one test away from the next.
        panel->setFolders(wxString(), wxString(folder.string()), wxString(folder.string()), wxString());
        ci::test::processPendingEvents();
        return panel;
    }
    // The entry is a position in the list, not a kind value: with mask 255 position 5 is Gas,
    // whose value is 6. SetSelection sends no event by itself, so the event is built here and
    // handled before the function returns.
    static void choose(TorviConstructionMaterialsPanel* panel, int entry)
    {
        panel->m_pTypeChoice->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, panel->m_pTypeChoice->GetId());
        event.SetInt(entry);
        event.SetEventObject(panel->m_pTypeChoice);
        panel->m_pTypeChoice->ProcessWindowEvent(event);
    }
    static void click(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // A mouse event does not travel up to parent windows as a command event does, so this reaches
    // only handlers attached to the text itself.
    static void clickText(wxWindow* text)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(text);
        text->ProcessWindowEvent(event);
    }
    // Hands out the fixture's own library objects through shared pointers, so a test can look into
    // images[2] for what the panel has stored there.
    PanelImageLibraries libraries()
    {
        return {{"Project images", images[0]},
                {"Default material library images", images[1]},
                {"User material library images", images[2]},
                {"PHI library images", images[3]}};
    }

    wxString savedFolder;
    std::filesystem::path folder;
    boost::shared_ptr<TorviGraphicLayout> layout;
    wxFrame* frame = nullptr;
    // The order must match the names in libraries(). Index 1, the default library, is the only one
    // created with true.
    std::vector<boost::shared_ptr<ImageLibrary>> images{
        boost::make_shared<ImageLibrary>(false), boost::make_shared<ImageLibrary>(true),
        boost::make_shared<ImageLibrary>(false), boost::make_shared<ImageLibrary>(false)};
};

TEST_F(MaterialPanelTest, KindMasksChoicesAndShortcuts)
{
    const struct
    {
        // Mask 0x01 brings two labels and mask 0 none, so the panel has to come up with an empty
        // choice too.
        long mask;
        std::vector<wxString> labels;
    } cases[] = {
        {255,
         {"Standard", "Segment", "Adiabatic", "10077-2 Insulation", "Cavity", "Gas", "Transparent",
          "ISO 12631 Screw", "10077 r.s.b. segment"}},
        {0x01, {"Standard", "Segment"}},
        {0, {}},
    };
    for (const auto& c : cases)
    {
        TorviConstructionMaterialsPanel* panel = makePanel(c.mask);
        std::vector<wxString> labels;
        for (unsigned i = 0; i < panel->m_pTypeChoice->GetCount(); ++i)
            labels.push_back(panel->m_pTypeChoice->GetString(i));
        EXPECT_EQ(labels, c.labels) << c.mask;
        // A shortcut to a kind that is not offered does nothing.
        panel->m_material->m_strName = L"kept";
        click(panel->m_pGasButton);
        // Gas is offered only under the full mask; with 0x01 the list holds entries but not this
        // one, and the click must leave the kind alone.
        EXPECT_EQ(panel->m_material->m_type == Material::Gas, c.mask == 255) << c.mask;
        if (c.mask == 0)
        {
            EXPECT_EQ(panel->m_material->m_strName, L"kept");
            // The table leads from a kind to its position in the list, with -1 for a kind that is
            // not offered. With mask 0 all eleven checked entries are -1.
            EXPECT_EQ(std::count(panel->m_kindToChoice.begin(), panel->m_kindToChoice.end(), -1), 11);
        }
        // The old panel goes before the next mask's panel is built on the same frame.
        panel->Destroy();
        ci::test::processPendingEvents();
    }
}

TEST_F(MaterialPanelTest, ChoosingAKindKeepsTheThicknessAndHighlightsItsShortcut)
{
    TorviConstructionMaterialsPanel* panel = makePanel();
    panel->setGraphicLayout();
    // The button carries the name of its bitmap file as client data; the null check is fatal
    // because the next line reads from it.
    const auto* source = dynamic_cast<const ci::wx::ClientData*>(panel->m_pFillButton->GetClientObject());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->value("original_bitmap_filename"), "tiw_tcmp_fillMaterial_48x48.png");
    // An unusual value, so that a thickness taken from a kind's defaults could not pass for the
    // kept one. It has to survive both kind changes below.
    panel->m_material->m_dThickness = 0.123;
    choose(panel, 5); // "Gas", without a library window
    EXPECT_EQ(panel->m_material->m_type, Material::Gas);
    EXPECT_EQ(panel->m_material->m_strName, L"Air");
    EXPECT_NEAR(panel->m_material->m_dGasConductivity, 0.02496, 1e-9);
    EXPECT_DOUBLE_EQ(panel->m_material->m_dThickness, 0.123);
    EXPECT_EQ(panel->m_pGasButton->GetBackgroundColour(), layout->m_selectionColor);
    // The highlight moves: the shortcut of the former kind goes back to the plain background.
    EXPECT_EQ(panel->m_pStandardButton->GetBackgroundColour(), layout->m_backgroundColor);

    // With a library window the default of the kind comes from the user library.
    panel->initMaterialLibrary(libraries(), 2);
    ci::test::processPendingEvents();
    // The path leads to the first material in the first folder of sub-library 0. Renaming it in
    // the tree after the window exists shows that the default is read from the tree when a kind is
    // chosen, not from an earlier copy.
    auto& tree = *panel->m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_pTree;
    tree.m_subLibraryNodes[0]->children.front()->children.front()->value.m_strName = L"My standard";
    choose(panel, 0);
    EXPECT_EQ(panel->m_material->m_strName, L"My standard");
    EXPECT_DOUBLE_EQ(panel->m_material->m_dThickness, 0.123);

    // A gas shows its gas conductivity in every direction.
    Material gas;
    // Only the gas conductivity is set here, so the 0.025 found in x, y and z below must have been
    // copied by setMaterial.
    gas.m_type = Material::Gas;
    gas.m_dGasConductivity = 0.025;
    panel->setMaterial(gas);
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.025);
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.y, 0.025);
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.z, 0.025);
    EXPECT_EQ(panel->m_pTypeChoice->GetSelection(), 5);
}

TEST_F(MaterialPanelTest, ModifyCycleRefusesSegmentKindsAndAppliesInOrder)
{
    TorviConstructionMaterialsPanel* panel = makePanel();
    // The layout decides which apply rows a cycle shows: indexes 0, 1 and 3 here, and 0, 1 and 2
    // in the 2D layout further down. Row texts and boxes share their index.
    panel->version3DLayout();
    std::vector<std::string> calls;
    // The recorders note the flag as well as the order of the calls. The flag carries the state of
    // row 4, "every" when ticked and "one" when not.
    panel->m_applyToSameNameCallback = [&](const Material&, bool every)
    { calls.push_back(std::string("name ") + (every ? "every" : "one")); };
    panel->m_applyToSameColorTexCallback = [&](const Material&, bool every)
    { calls.push_back(std::string("colour ") + (every ? "every" : "one")); };
    panel->m_applyThicknessToAllCallback = [&] { calls.push_back("thickness"); };
    panel->startModifyingCycle();
    EXPECT_TRUE(panel->m_bModifyingCycle);
    EXPECT_TRUE(panel->m_applyTexts[0]->IsShown());
    EXPECT_TRUE(panel->m_applyTexts[1]->IsShown());
    EXPECT_FALSE(panel->m_applyTexts[2]->IsShown());
    EXPECT_TRUE(panel->m_applyTexts[3]->IsShown());
    EXPECT_TRUE(panel->m_pOKButton->IsShown());
    EXPECT_TRUE(panel->m_pFillButton->IsEnabled());
    EXPECT_FALSE(panel->m_pEraseButton->IsEnabled());

    // choose() has already moved the selection when the event arrives, so refusing the kind is not
    // enough: the panel must also set the list back to position 0.
    for (const int entry : {1, 8}) // "Segment", "10077 r.s.b. segment"
    {
        choose(panel, entry);
        EXPECT_EQ(panel->m_material->m_type, Material::Standard) << entry;
        EXPECT_EQ(panel->m_pTypeChoice->GetSelection(), 0) << entry;
    }
    choose(panel, 4); // "Cavity"
    EXPECT_EQ(panel->m_material->m_type, Material::Cavity);

    // A click on a row's text toggles its box; row 4 starts ticked.
    clickText(panel->m_applyTexts[3]);
    EXPECT_FALSE(panel->m_applyBoxes[3]->GetValue());
    clickText(panel->m_applyTexts[3]);
    EXPECT_TRUE(panel->m_applyBoxes[3]->GetValue());
    panel->m_applyBoxes[0]->SetValue(true);
    panel->m_applyBoxes[1]->SetValue(true);
    // Row 4 is ticked again, hence "every" in both calls. The name action runs before the colour
    // action, and the thickness action stays out, its row being hidden in this layout.
    click(panel->m_pOKButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"name every", "colour every"}));
    EXPECT_FALSE(panel->m_bModifyingCycle);
    EXPECT_FALSE(panel->m_pOKButton->IsShown());
    EXPECT_TRUE(panel->m_pEraseButton->IsEnabled());

    // With no row ticked "OK" only ends the cycle; fill ends it without the
    // apply actions and stays highlighted.
    calls.clear();
    panel->startModifyingCycle();
    panel->m_applyBoxes[0]->SetValue(false);
    panel->m_applyBoxes[1]->SetValue(false);
    click(panel->m_pOKButton);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(panel->m_bModifyingCycle);
    EXPECT_FALSE(panel->m_pOKButton->IsShown());
    // Row 4 unticked: each apply action learns it.
    panel->startModifyingCycle();
    panel->m_applyBoxes[0]->SetValue(true);
    panel->m_applyBoxes[1]->SetValue(true);
    panel->m_applyBoxes[3]->SetValue(false);
    click(panel->m_pOKButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"name one", "colour one"}));
    calls.clear();
    panel->m_applyBoxes[0]->SetValue(true);
    panel->startModifyingCycle();
    // Box 0 is ticked before this click, so the empty call list shows that leaving by the fill
    // button skips the apply actions.
    click(panel->m_pFillButton);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(panel->m_bModifyingCycle);
    EXPECT_EQ(panel->m_pFillButton->GetBackgroundColour(), layout->m_selectionColor);

    // In the 2D layout row 3 shows, unticked at every start.
    TorviConstructionMaterialsPanel* flat = makePanel();
    // Ticked before the cycle begins, so the cleared box further down is the work of
    // startModifyingCycle and not just its initial state.
    flat->m_applyBoxes[2]->SetValue(true);
    flat->startModifyingCycle();
    EXPECT_TRUE(flat->m_applyTexts[2]->IsShown());
    EXPECT_FALSE(flat->m_applyTexts[3]->IsShown());
    EXPECT_FALSE(flat->m_applyBoxes[2]->GetValue());
    // Ticked there, "OK" gives the thickness to all.
    std::vector<std::string> flatCalls;
    flat->m_applyThicknessToAllCallback = [&] { flatCalls.push_back("thickness"); };
    // This panel has no name or colour callback; with both rows unticked only the thickness action
    // is left to run.
    flat->m_applyBoxes[0]->SetValue(false);
    flat->m_applyBoxes[1]->SetValue(false);
    clickText(flat->m_applyTexts[2]);
    click(flat->m_pOKButton);
    EXPECT_EQ(flatCalls, std::vector<std::string>{"thickness"});
}

TEST_F(MaterialPanelTest, LibraryWindowAndItsCallbacks)
{
    TorviConstructionMaterialsPanel* panel = makePanel();
    // Without a window: nothing happens, nothing is found.
    panel->setCustomOneClickSendToScene(true);
    panel->enableCustomGetControls(true);
    Material none;
    EXPECT_FALSE(panel->findMaterial(L"Air", 1, none, false));
    wxCommandEvent open(wxEVT_BUTTON);
    panel->OnMaterialLibrary(open);

    panel->initMaterialLibrary(libraries(), 2);
    // The second call must not add another window. The loop below counts the library windows among
    // the panel's children to prove it.
    panel->initMaterialLibrary(libraries(), 2);
    ci::test::processPendingEvents();
    int windows = 0;
    for (wxWindow* child : panel->GetChildren())
        if (dynamic_cast<TorviConstructionMaterials*>(child))
            ++windows;
    EXPECT_EQ(windows, 1);
    ASSERT_NE(panel->m_libraryWindow, nullptr);
    EXPECT_FALSE(panel->m_libraryWindow->IsShown());
    // With the window the switches reach its project page.
    panel->setCustomOneClickSendToScene(false);
    // Both switches are turned off and read back from the page; the first is then turned on again,
    // so a setter that only worked in one direction would show.
    panel->enableCustomGetControls(false);
    EXPECT_FALSE(panel->m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_bOneClickSendToScene);
    EXPECT_FALSE(panel->m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_bGetControlsEnabled);
    panel->setCustomOneClickSendToScene(true);
    EXPECT_TRUE(panel->m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_bOneClickSendToScene);

    // A picked library material without a valid colour gets one and reaches
    // the bridge.
    int modified = 0;
    panel->m_materialModifiedCallback = [&] { ++modified; };
    Material picked;
    picked.m_strName = L"Picked";
    picked.m_conductivity = {1.15, 1.15, 1.15};
    // The negative red marks the colour as not valid. A conductivity of 1.15 lies half way between
    // red and green, (1.15 - 0.3) / 1.7 = 0.5, which is the green component expected below.
    picked.m_color = {-1.0f, 0.0f, 0.0f, 1.0f};
    // Stands for a pick in the library browser. One pick has to end in exactly one modified
    // callback, with the material already in the panel.
    panel->m_libraryWindow->m_pBrowser->materialChanged(picked);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(panel->m_material->m_strName, L"Picked");
    EXPECT_TRUE(panel->validColor());
    EXPECT_NEAR(panel->m_material->m_color.y, 0.5, 1e-3);

    // Taking the edited material re-homes its texture into library 2.
    ci::image::bmp_image picture;
    const unsigned char grey = 80;
    picture.set(ci::image::bmp_image::FORMAT_GREY, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, &grey);
    panel->m_material->m_iTextureLibraryID = 0;
    // The image goes into the project library, while the panel was given library 2 at
    // initMaterialLibrary; the copy found there is checked by name, since its index may differ.
    panel->m_material->m_iTextureID = images[0]->addImage(picture, ci::image::ImageID(0, 1, "wood"), false);
    Material got;
    EXPECT_TRUE(panel->getLibraryMaterial(got));
    EXPECT_EQ(got.m_iTextureLibraryID, 2);
    EXPECT_EQ(images[2]->getImages().at(std::size_t(got.m_iTextureID)).second.getName(), "wood");
    // With -1 there is no target and the texture stays in library 0. That also shows that the
    // first call changed only the copy handed out: had it touched the panel's own material, the
    // library would now be 2.
    panel->m_imageLibraryIndex = -1;
    EXPECT_TRUE(panel->getLibraryMaterial(got));
    EXPECT_EQ(got.m_iTextureLibraryID, 0);

    // Every material of the project without its callback: an empty list.
    std::vector<Material> all;
    panel->getAllMaterials(all);
    EXPECT_TRUE(all.empty());

    // getMaterial gives one object holding the latest copy.
    panel->m_material->m_strName = L"First";
    // The reference stays valid but its content is rewritten by the next call, so first reads
    // "Second" in the end. A caller that needs the earlier state must copy it.
    const Material& first = panel->getMaterial(false);
    panel->m_material->m_strName = L"Second";
    const Material& second = panel->getMaterial(false);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.m_strName, L"Second");

    // The library button shows the window.
    panel->OnMaterialLibrary(open);
    EXPECT_TRUE(panel->m_libraryWindow->IsShown());
    panel->closeLibraryDlg();
    EXPECT_FALSE(panel->m_libraryWindow->IsShown());
}

} // namespace
