// Edit > "Generate bridge..." and the command behind it, in a real main
// window: the unsaved-changes question first, the open project kept as it was
// until OK, the previewed detail installed, the refused installation, the
// libraries lent to the dialog and given back, and the pickers of the dialog
// over the window's own libraries, whose textures reach the detail's images
// and not the open project's.

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorDlgDriving.h"
#include "GenerateBridgeCommand.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ValidatorGraphInst.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElement.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "math/vec4.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace main_frame_bridge_test
{

using namespace Veltrin::test::bridge_dialog;
using Veltrin::BridgeGenerator;
using Veltrin::BridgeGeneratorDlg;
using Veltrin::BridgeGeneratorInput;
using Veltrin::BridgeGeneratorOutput;
using SectionElements = std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>;

std::wstring textOf(const char* key, const ci::ParameterMap& map)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

// Parameters and materials map are filled together for one node type, so they belong to the same
// detail. The other members keep their constructed state.
BridgeGeneratorInput defaultInput(const std::string& nodeType)
{
    BridgeGeneratorInput input;
    BridgeGenerator::makeDefault(nodeType, input.parameters, input.materialsMap);
    return input;
}

// Each test gets its own main window over its own shared objects. Tests go either through the
// window's generateBridgeGUI or through runCommand, which calls the two steps of the command
// directly and lets a test replace the installation.
class MainFrameBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = shared.newWindow();
        frame->init(wxEmptyString, wxEmptyString);
        frame->Show();
        // Tasks started by opening the window are finished first, so that they do not run in the
        // middle of a test.
        Veltrin::test::settleTasks(*frame);
    }
    void TearDown() override
    {
        test::destroyWindow(frame);
        // An answer left over means that a dialog the test expected never appeared, so each test
        // has to use up what it queued.
        EXPECT_EQ(dialogs.pending(), 0u);
    }

    // Both casts are dereferenced unchecked, so the caller must name the graph type that the node
    // really holds. The reference lives as long as the project keeps that graph. The helpers below
    // therefore fetch it again on every call instead of holding it across an installation.
    template <class G> G& graph(const boost::shared_ptr<ci::AlgorithmValidator>& node) const
    {
        const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
        return *boost::dynamic_pointer_cast<G>(holder->getGraph());
    }
    ci::geometry::LinesGraph2D& lines() const
    {
        return graph<ci::geometry::LinesGraph2D>(shared.project->getValidatorGraph()->getConstructionLinesValidator(0));
    }
    ci::geometry::AreasGraph2D& areas() const
    {
        return graph<ci::geometry::AreasGraph2D>(shared.project->getValidatorGraph()->getAreasValidator(0, 0));
    }
    SectionElements sectionElements() const
    {
        // The elements are shared pointers. Comparing two of these lists with == compares the
        // objects' identity, so equal lists mean the very same elements and not equal copies.
        SectionElements elements;
        auto& group = graph<ci::geometry::Graph2DBase>(
            shared.project->getValidatorGraph()->getElementsGroupValidator(0, 0));
        ci::get_param("section_elements", group.getParameterMap(), elements);
        return elements;
    }
    std::vector<wxString> listedConditions() const
    {
        // Reads the texts from the list box itself, so it tells what the user sees on the Boundary
        // tab and not what the project holds.
        std::vector<wxString> names;
        wxListBox* list = frame->getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls().boundaries;
        for (unsigned int i = 0; i < list->GetCount(); ++i)
            names.push_back(list->GetString(i));
        return names;
    }
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel() const
    {
        return frame->getAreasPanel()->getConstructionMaterialsPanel();
    }
    TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel() const
    {
        return frame->getBoundaryPanel()->getBoundaryParamsPanel();
    }
    // The command on the project's stored input and the window's section 0,
    // with `install` in place of the installation step when given.
    bool runCommand(const Veltrin::BridgeInstallation& install = &Veltrin::installBridge)
    {
        // Carries what OK confirmed from the dialog step to the installation step. A cancelled
        // dialog returns before the second step, so `install` is not called then. The result is
        // false both for Cancel and for a refused installation; tests tell them apart by the
        // message shown or by a flag set in `install`.
        Veltrin::ConfirmedBridge confirmed;
        if (!Veltrin::showBridgeGenerator(frame, materialsPanel(), boundaryPanel(),
                                          shared.project->getBridgeGeneratorInput(), shared.units,
                                          shared.countries, confirmed))
            return false;
        const Veltrin::BridgeTarget target{frame->getCurrentGlobalParametersValidator(), 0, 0, 0, 0};
        return Veltrin::installConfirmedBridge(frame, confirmed, shared.project, target, install);
    }

    Veltrin::test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    // Not owned through a smart pointer: created in SetUp and destroyed in TearDown, while the
    // shared objects are still there.
    Veltrin::MainFrame* frame = nullptr;
};

TEST_F(MainFrameBridgeTest, TheMenuCommandOnAModifiedProjectAsksFirstAndItsCancelChangesNothing)
{
    shared.project->setBridgeGeneratorInput(defaultInput("__l1__"));
    // The modified mark is what brings up the question about unsaved changes.
    shared.project->makeDirty();
    dialogs.answer(wxID_CANCEL);
    // Sent under the menu entry's id through the window's event handler, so the binding of the
    // menu entry is tested as well.
    wxCommandEvent command(wxEVT_MENU, Veltrin::ID_GENERATE_BRIDGE);
    frame->GetEventHandler()->ProcessEvent(command);
    ci::test::processPendingEvents();

    // Exactly one dialog, and it is not the generator: cancelling the question ends the command
    // before the generator is created.
    ASSERT_EQ(dialogs.classes().size(), 1u);
    EXPECT_NE(dialogs.classes()[0], "Veltrin::BridgeGeneratorDlg");
    EXPECT_TRUE(shared.project->isDirty());
    EXPECT_EQ(nodeType(shared.project->getBridgeGeneratorInput().parameters), "__l1__");
}

// The generator keeps the open project until OK: Cancel gives it back with
// its drawing, stored input, file and modified mark, whatever was edited in
// the generator; the ".brg" dialogs start in the project's folder.
TEST_F(MainFrameBridgeTest, ACancelledGeneratorLeavesTheOpenProjectAsItWas)
{
    ci::test::ScratchFolder folders;
    const std::filesystem::path projectFolder = folders.path() / "projects";
    std::filesystem::create_directories(projectFolder);
    // The stored input is of type "__l1__" while the generator is opened below with "__t1__", so
    // an overwritten input would show in the comparison at the end.
    const BridgeGeneratorInput stored = defaultInput("__l1__");
    shared.project->setBridgeGeneratorInput(stored);
    const wxString file((projectFolder / "wall.plq").wstring());
    // Saving gives the project a file, and with it the folder where the generator's file dialogs
    // should start.
    ASSERT_TRUE(frame->saveProject(file, 0));
    const auto editor = boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
        frame->getCurrentConstructionLinesManager());
    ASSERT_TRUE(editor);
    // Drawn after saving, so the line is not in the file. Reloading the project from its file
    // instead of keeping it would lose the line and fail the count below.
    editor->addLine({0.0, 0.0}, {1.0, 0.0});
    shared.project->makeDirty();
    const std::size_t drawn = lines().getArches().size();
    ASSERT_GT(drawn, 0u);
    // Taken after the project was modified, so the title has to come back as that of a modified
    // project.
    const wxString title = frame->GetTitle();
    // Counted first, because saving the project or other earlier steps may already have left
    // entries. Only the growth by one is checked.
    const std::size_t before = dialogs.startFolders().size();

    const BridgeGeneratorInput given = defaultInput("__t1__");
    dialogs.answer(wxID_NO); // "Project has been modified. Do you want to save its changes?"
    // Used for the second dialog, the generator, after the question above has taken its answer.
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
            EXPECT_EQ(nodeType(dialog.m_input.parameters), "__t1__");
            EXPECT_EQ(frame->getProjectFile(), file) << "the generator shows over the open project";
            EXPECT_TRUE(typeLength(dialog, "top_width", "2500"));
            // The save button opens another modal dialog inside this one, so its answer has to be
            // queued before the press.
            dialogs.answer(wxID_CANCEL);
            press(*dialog.getSaveButton());
            // The length typed above counts as an edit, so Cancel asks before it drops the
            // changes, and Yes confirms.
            dialogs.answer(wxID_YES);
            press(*dialog.getCancelButton());
        });
    // Returns only when the generator is closed, so everything above had to be queued beforehand.
    frame->generateBridgeGUI(given);

    EXPECT_EQ(lines().getArches().size(), drawn);
    EXPECT_TRUE(
        ci::sameParameterMaps(shared.project->getBridgeGeneratorInput().parameters, stored.parameters));
    EXPECT_EQ(frame->getProjectFile(), file);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_TRUE(shared.project->isDirty());
    // One new entry, from the generator's save button. Its start folder is that of the open
    // project's file.
    ASSERT_EQ(dialogs.startFolders().size(), before + 1);
    EXPECT_EQ(dialogs.startFolders().back(), wxString(projectFolder.wstring()));
    shared.project->makeUndirty();
}

// A T with an unheated room above the floor; its outside either from the
// boundary library (no mould evaluation) or from a climatic country (mould).
TEST_F(MainFrameBridgeTest, AConfirmedTSwitchesTheMouldFeatureAsItsInputSaysAndRebuildsTheEditors)
{
    // The plain case runs first, so the second round has to switch on a feature that the first one
    // left off in the same project.
    for (const bool climatic : {false, true})
    {
        SCOPED_TRACE(climatic ? "climatic outside" : "plain outside");
        BridgeGeneratorInput given = defaultInput("__t1__");
        // A reference into `given`, so the edits below change the input passed to the generator.
        ci::ParameterMap& node = *ci::pparam("bridge_parameters", given.parameters);
        node["unheated_position"] = std::string("top");
        if (climatic)
            (*ci::pparam("external_boundary", node))["air_temperature_climatic_country"] = 0;
        // Checks the input before the window is involved. The country value 0 already counts as a
        // chosen country, so it is the presence of the key and not a nonzero value that brings the
        // mould evaluation.
        ASSERT_EQ(given.hasMoldFeature(), climatic);

        SectionElements previewed;
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
                // Copied while the dialog is open, since the preview goes away with it. The shared
                // pointers keep the elements alive for the comparison after the installation.
                previewed = dialog.getPreview()->m_output.sectionElements;
                press(*dialog.getOkButton());
            });
        frame->generateBridgeGUI(given);

        EXPECT_EQ(shared.project->isFeatureEnabled(Veltrin::ID_BOUNDARY_PANEL, 3, false), climatic);
        EXPECT_FALSE(lines().getArches().empty());
        EXPECT_FALSE(areas().getCycles().empty());
        ASSERT_FALSE(previewed.empty());
        // The same element objects as in the preview, so the detail was taken over and not
        // generated a second time.
        EXPECT_EQ(sectionElements(), previewed);
        // The Boundary tab's editor was rebuilt over the new conditions.
        const std::vector<wxString> listed = listedConditions();
        EXPECT_GE(listed.size(), 4u);
        // Installing replaces the drawing, so both editors must exist again afterwards for the
        // tabs to be usable.
        EXPECT_TRUE(frame->getCurrentConstructionLinesManager());
        EXPECT_TRUE(frame->getCurrentAreasManager());
        // The installation modified the project. Without this the next round would first bring up
        // the question about unsaved changes, for which no answer is queued.
        shared.project->makeUndirty();
    }
}

TEST_F(MainFrameBridgeTest, OKInstallsThePreviewedDetailAndStoresTheDialogsInput)
{
    shared.project->setBridgeGeneratorInput(defaultInput("__wall1__"));
    BridgeGeneratorOutput shownOutput;
    ci::ParameterMap edited;
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
            // Typed in millimetres and stored in metres: "1500" becomes the 1.5 checked below.
            EXPECT_TRUE(typeLength(dialog, "left_width", "1500"));
            // Taken after typing, so that it includes the edit, and before OK, which closes the
            // dialog and its preview.
            shownOutput = dialog.getPreview()->m_output;
            edited = dialog.m_input.parameters;
            press(*dialog.getOkButton());
        });
    EXPECT_TRUE(runCommand());

    EXPECT_TRUE(ci::sameParameterMaps(shared.project->getBridgeGeneratorInput().parameters, edited));
    EXPECT_DOUBLE_EQ(ci::dparam("left_width", *ci::pparam("bridge_parameters", edited)), 1.5);
    // One closed area for each area material of the output: no area is lost, and none is added by
    // the installation.
    EXPECT_EQ(areas().getCycles().size(), shownOutput.areaMaterials.size());
    EXPECT_EQ(sectionElements(), shownOutput.sectionElements);
    // The wall is 2.5 m wide now: the lines reach the dialog's extent.
    double minX = 1e9, maxX = -1e9;
    // The start values lie far outside any detail, so the first node replaces both. An empty graph
    // would leave them and fail the comparison below.
    for (const auto* n : lines().getNodes())
    {
        minX = std::min(minX, n->position.x);
        maxX = std::max(maxX, n->position.x);
    }
    double outMin = 1e9, outMax = -1e9;
    for (const auto& p : shownOutput.lines)
    {
        outMin = std::min(outMin, p.x);
        outMax = std::max(outMax, p.x);
    }
    // Only the horizontal extent is compared, with a tolerance, because node positions may differ
    // by rounding from the points of the output.
    EXPECT_NEAR(minX, outMin, 1e-9);
    EXPECT_NEAR(maxX, outMax, 1e-9);
}

TEST_F(MainFrameBridgeTest, CancelInstallsNothingAndKeepsTheStoredInput)
{
    const BridgeGeneratorInput stored = defaultInput("__wall1__");
    shared.project->setBridgeGeneratorInput(stored);
    bool installed = false;
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
            // An edit is made on purpose. Without one, an input that stayed as stored would say
            // nothing about Cancel.
            EXPECT_TRUE(typeLength(dialog, "left_width", "1500"));
            dialogs.answer(wxID_YES);
            press(*dialog.getCancelButton());
        });
    EXPECT_FALSE(runCommand(
        [&](const BridgeGeneratorOutput&, const boost::shared_ptr<Veltrin::ProjectData>&, const Veltrin::BridgeTarget&,
            std::wstring&)
        {
            // The replaced installation only records that it was called, which must not happen
            // after Cancel.
            installed = true;
            return true;
        }));
    EXPECT_FALSE(installed);
    // A new project has no lines, so an empty graph shows that nothing of the detail got in.
    EXPECT_TRUE(lines().getArches().empty());
    EXPECT_TRUE(ci::sameParameterMaps(shared.project->getBridgeGeneratorInput().parameters, stored.parameters));
}

TEST_F(MainFrameBridgeTest, ARefusedInstallationSaysWhyUnderTheWindowAndKeepsTheInput)
{
    shared.project->setBridgeGeneratorInput(defaultInput("__wall1__"));
    ci::ParameterMap edited;
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
            EXPECT_TRUE(typeLength(dialog, "right_width", "1200"));
            // Kept for the last check: a refused installation stores the edited input, not the
            // default one, so the user's entries are there at the next attempt.
            edited = dialog.m_input.parameters;
            press(*dialog.getOkButton());
        });
    wxWindow* parentOfMessage = nullptr;
    // Answers the second dialog, the error message, and records its parent on the way.
    dialogs.answer(
        [&](wxDialog& box)
        {
            parentOfMessage = box.GetParent();
            return wxID_OK;
        });
    EXPECT_FALSE(runCommand(
        [](const BridgeGeneratorOutput&, const boost::shared_ptr<Veltrin::ProjectData>&, const Veltrin::BridgeTarget&,
           std::wstring& error)
        {
            // The reason travels back through the reference parameter, and the command puts it on
            // its own line under the fixed text of the message.
            error = L"The detail has no construction line to install.";
            return false;
        }));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "Can't generate bridge; operation aborted.\nThe detail has no construction line to install.");
    EXPECT_EQ(dialogs.titles().back(), "Error");
    // The generator is closed by now, so the message has to belong to the main window.
    EXPECT_EQ(parentOfMessage, frame);
    EXPECT_TRUE(ci::sameParameterMaps(shared.project->getBridgeGeneratorInput().parameters, edited));
}

// What the command changes on the libraries while the dialog is open.
struct LibraryState
{
    // For each library: whether its "get" controls are enabled, whether it closes on losing the
    // focus, and whether a callback is set. The callback flags say that there is one, not which
    // one.
    bool materialsGetControls = false;
    bool materialsCloseOnDeactivate = false;
    bool materialCallback = false;
    bool boundaryGetControls = false;
    bool boundaryCloseOnDeactivate = false;
    bool boundaryCallback = false;

    // A field added to the struct must be added here too, or the comparison at the end of the test
    // will not notice that it was left changed.
    bool operator==(const LibraryState& o) const
    {
        return materialsGetControls == o.materialsGetControls &&
               materialsCloseOnDeactivate == o.materialsCloseOnDeactivate &&
               materialCallback == o.materialCallback && boundaryGetControls == o.boundaryGetControls &&
               boundaryCloseOnDeactivate == o.boundaryCloseOnDeactivate && boundaryCallback == o.boundaryCallback;
    }
};

TEST_F(MainFrameBridgeTest, TheLibrariesAreLentWhileTheDialogIsOpenAndGivenBackWhateverHappens)
{
    auto* browser = materialsPanel()->m_libraryWindow->m_pBrowser;
    auto* boundaries = dynamic_cast<TorviKastelworksWidgets::BoundaryLibraryFrame*>(boundaryPanel()->getLibrayFrame());
    ASSERT_NE(boundaries, nullptr);
    // Reads the live windows at every call, so the same lambda serves for before, during and
    // after.
    const auto state = [&]
    {
        return LibraryState{browser->m_pPersonalPanel->m_bGetControlsEnabled, browser->m_bCloseOnDeactivate,
                            !browser->m_materialChangedCallback.empty(), boundaries->m_pPanel->m_bGetControlsEnabled,
                            boundaries->m_bCloseOnDeactivate, !boundaries->m_pPanel->m_sendToSceneCallback.empty()};
    };
    const LibraryState before = state();
    // These four have to be on at the start. Otherwise switching them off and giving them back
    // could not be told from doing nothing.
    ASSERT_TRUE(before.materialsGetControls && before.boundaryGetControls && before.materialCallback &&
                before.boundaryCallback);
    // A callback being set again does not prove that it is the right one, so the type of the
    // stored callable is kept too. The name stays valid after the callback is replaced, because
    // type names live as long as the program.
    const auto materialTarget = browser->m_materialChangedCallback.target_type().name();

    enum class End
    {
        installed,
        cancelled,
        thrown
    };
    // The three ways out of the command: a finished installation, a cancelled dialog and an
    // exception from the installation step. The libraries have to be given back on each.
    for (const End end : {End::installed, End::cancelled, End::thrown})
    {
        SCOPED_TRACE(static_cast<int>(end));
        shared.project->setBridgeGeneratorInput(defaultInput("__wall1__"));
        LibraryState during;
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                // Read from inside the dialog's modal loop, the only time when the libraries are
                // lent.
                during = state();
                if (end == End::cancelled)
                {
                    dialogs.answer(wxID_YES);
                    press(*dynamic_cast<BridgeGeneratorDlg&>(shown).getCancelButton());
                }
                else
                    press(*dynamic_cast<BridgeGeneratorDlg&>(shown).getOkButton());
            });
        const auto run = [&]
        {
            // The installation is replaced, so no detail reaches the project. What is tested here
            // is only what happens around this call.
            return runCommand(
                [end](const BridgeGeneratorOutput&, const boost::shared_ptr<Veltrin::ProjectData>&,
                      const Veltrin::BridgeTarget&, std::wstring&) -> bool
                {
                    if (end == End::thrown)
                        throw std::runtime_error("installation failed");
                    return true;
                });
        };
        // The exception has to pass through the command to the caller, and the libraries must be
        // restored on the way out.
        if (end == End::thrown)
            EXPECT_THROW(run(), std::runtime_error);
        else
            EXPECT_EQ(run(), end == End::installed);

        EXPECT_FALSE(during.materialsGetControls);
        EXPECT_TRUE(during.materialsCloseOnDeactivate);
        EXPECT_FALSE(during.boundaryGetControls);
        EXPECT_TRUE(during.boundaryCloseOnDeactivate);
        // Compares all six fields with the state before the command, so a flag that was off has to
        // be off again as well.
        EXPECT_TRUE(state() == before);
        EXPECT_STREQ(browser->m_materialChangedCallback.target_type().name(), materialTarget);
        shared.project->makeUndirty();
    }
}

// A layer's material and a boundary condition taken from the window's own
// libraries through the dialog's "<<" buttons.
TEST_F(MainFrameBridgeTest, TheLibraryCopiesSetTheFieldsOfTheEntryWhosePageWasSelected)
{
    shared.project->setBridgeGeneratorInput(defaultInput("__wall1__"));
    using Material = ci::heat_conduction_2d::Material;
    Material coloured;
    coloured.m_strName = L"Clay brick";
    coloured.m_conductivity = {0.72, 0.72, 0.72};
    coloured.m_color = ci::math::vec4<float>(0.7f, 0.2f, 0.1f, 1.0f);
    Material colourless = coloured;
    colourless.m_strName = L"Glass wool";
    colourless.m_conductivity = {0.035, 0.035, 0.035};
    // The negative first component marks a material without a colour. The layer is expected to get
    // plain white, not these numbers.
    colourless.m_color = ci::math::vec4<float>(-1.0f, 0.0f, 0.0f, 1.0f);

    ci::ParameterMap result;
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
            // The second layer of the right part; then the first of the left.
            const struct
            {
                const char* list;
                const char* entry;
                const Material* material;
            } picks[] = {{"right_layers", "right_layers 2", &coloured}, {"left_layers", "left_layers 1", &colourless}};
            for (const auto& pick : picks)
            {
                // The list's own page is selected before the entry's page, and only then is the
                // entry's panel searched for its button.
                ASSERT_TRUE(selectEntryPage(dialog, pick.list));
                ASSERT_TRUE(selectEntryPage(dialog, pick.list, pick.entry));
                wxButton* button = pickButton(entryPanel(dialog, pick.list, pick.entry), "material");
                ASSERT_NE(button, nullptr);
                // Stands in for the user in the library dialog. It has to be queued before the
                // press, since the button opens that dialog modally.
                dialogs.answer(
                    [&](wxDialog& library)
                    {
                        auto& copy = dynamic_cast<TorviKastelworksWidgets::TorviConstructionMaterialsDlg&>(library);
                        EXPECT_EQ(library.GetParent(), &dialog);
                        EXPECT_FALSE(copy.m_pBrowser->m_pPersonalPanel->m_bGetControlsEnabled);
                        // Calls the callback that the generator put on its copy of the library, as
                        // if the entry had been sent from there.
                        copy.m_pBrowser->m_materialChangedCallback(*pick.material);
                        return wxID_OK;
                    });
                press(*button);
                // Picking a material must not move the selection, or the next edit would go to
                // another layer.
                EXPECT_EQ(dialog.m_selectedBind, pick.entry);
            }

            // The external environment from the boundary library: one with
            // its "flows" sets the temperature, one without keeps it.
            ASSERT_TRUE(selectEntryPage(dialog, "external_boundary"));
            wxButton* boundaryButton = pickButton(entryPanel(dialog, "external_boundary"), "boundary_name");
            ASSERT_NE(boundaryButton, nullptr);
            // The order matters. The first entry sets -5, and the second has no "flows", so -5
            // must survive while the name changes. In the other order the kept temperature could
            // not be seen.
            const struct
            {
                const wchar_t* name;
                bool flows;
            } boundaries[] = {{L"Outside -5", true}, {L"No flows", false}};
            for (const auto& b : boundaries)
            {
                dialogs.answer(
                    [&](wxDialog& library)
                    {
                        auto& copy = dynamic_cast<TorviKastelworksWidgets::BoundaryLibraryDialog&>(library);
                        EXPECT_FALSE(copy.m_pPanel->m_bGetControlsEnabled);
                        ci::ParameterMap map;
                        map["name"] = std::wstring(b.name);
                        // Only the first entry gets the "flows" map; the second is left without
                        // the key, not given an empty map.
                        if (b.flows)
                            map["flows"] = ci::ParameterMap{{"air_temperature", -5.0}};
                        TorviKastelworksWidgets::LibraryBoundary boundary;
                        boundary.setParameterMap(map);
                        copy.m_pPanel->m_sendToSceneCallback(boundary);
                        return wxID_OK;
                    });
                press(*boundaryButton);
                EXPECT_EQ(dialog.m_selectedBind, "external_boundary");
            }
            // Copied before Cancel, because the edits are dropped with the dialog. The checks
            // after the command work on this copy.
            result = dialog.m_input.parameters;
            dialogs.answer(wxID_YES);
            press(*dialog.getCancelButton());
        });
    EXPECT_FALSE(runCommand());

    const ci::ParameterMap& node = *ci::pparam("bridge_parameters", result);
    // The layers are nested maps: the node holds the list, and the list holds each layer under its
    // name and number.
    const ci::ParameterMap& brick = *ci::pparam("right_layers 2", *ci::pparam("right_layers", node));
    const ci::ParameterMap& wool = *ci::pparam("left_layers 1", *ci::pparam("left_layers", node));
    EXPECT_EQ(textOf("material", brick), L"Clay brick");
    // The material has three conductivities, all 0.72 here, while the layer stores a single
    // number.
    EXPECT_DOUBLE_EQ(ci::dparam("conductivity", brick), 0.72);
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("color", brick, colour));
    EXPECT_FLOAT_EQ(colour.x, 0.7f);
    ASSERT_TRUE(ci::get_param("color", wool, colour));
    EXPECT_EQ(colour, ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f));
    // -1 means that the layer has no texture, so only the colour is left to draw it with.
    EXPECT_EQ(ci::iparam("texture_id", wool), -1);
    EXPECT_EQ(textOf("material", wool), L"Glass wool");
    // The untouched layer kept its own.
    const BridgeGeneratorInput defaults = defaultInput("__wall1__");
    const ci::ParameterMap& before = *ci::pparam("bridge_parameters", defaults.parameters);
    EXPECT_EQ(textOf("material", *ci::pparam("right_layers 1", *ci::pparam("right_layers", node))),
              textOf("material", *ci::pparam("right_layers 1", *ci::pparam("right_layers", before))));

    const ci::ParameterMap& outside = *ci::pparam("external_boundary", node);
    EXPECT_EQ(textOf("boundary_name", outside), L"No flows");
    // The name is that of the second entry, but the temperature is still the one set by the first.
    EXPECT_DOUBLE_EQ(ci::dparam("air_temperature", outside), -5.0);
    // The whole chosen entry is kept beside the copied fields, and the last choice replaces the
    // one before it.
    EXPECT_EQ(textOf("name", *ci::pparam("library_boundary", outside)), L"No flows");
    // The inside was not chosen.
    EXPECT_EQ(ci::pparam("library_boundary", *ci::pparam("internal_boundary", node)), nullptr);
}

// A texture of the user library taken into a layer while the generator shows
// goes into the detail's own images, which the preview draws from; the open
// project's images stay as they were, and only OK makes the detail's images
// the project's.
TEST_F(MainFrameBridgeTest, ALibraryTextureGoesIntoTheDetailsImagesAndReachesTheProjectOnlyOnOK)
{
    using Material = ci::heat_conduction_2d::Material;
    auto* browser = materialsPanel()->m_libraryWindow->m_pBrowser;
    // The user library's images as the open window holds them. The test adds its picture here, so
    // that the material refers to a real image.
    ci::image::ImageLibrary& userImages =
        *browser->m_imageLibraries.at(TorviKastelworksWidgets::UserLibraryImages).second;
    ci::image::bmp_image picture;
    // Two by two pixels with three bytes each, 12 bytes in all. The width of 2 is what identifies
    // the picture in the checks below.
    const unsigned char pixels[12] = {200, 40, 30, 200, 40, 30, 180, 60, 20, 180, 60, 20};
    picture.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 2, 2, pixels);
    Material brick;
    brick.m_strName = L"Textured brick";
    brick.m_conductivity = {0.72, 0.72, 0.72};
    brick.m_iTextureLibraryID = TorviKastelworksWidgets::UserLibraryImages;
    // The texture id counts only within the library named on the line above, so the two fields
    // have to be set together.
    brick.m_iTextureID = userImages.addImage(picture, ci::image::ImageID(1, 12, "brick.png"), true);
    ASSERT_GE(brick.m_iTextureID, 0);
    const auto& projectImages = shared.project->getImageLibrary();

    // Cancel comes first, so its check starts from a project that no detail has reached yet. The
    // OK round then follows in the same window.
    for (const bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        shared.project->setBridgeGeneratorInput(defaultInput("__wall1__"));
        // Counted anew in each round, just before the generator opens.
        const std::size_t imagesBefore = projectImages->getImages().size();
        int textureId = -1;
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                auto& dialog = dynamic_cast<BridgeGeneratorDlg&>(shown);
                ASSERT_TRUE(selectEntryPage(dialog, "right_layers"));
                ASSERT_TRUE(selectEntryPage(dialog, "right_layers", "right_layers 1"));
                wxButton* button =
                    pickButton(entryPanel(dialog, "right_layers", "right_layers 1"), "material");
                ASSERT_NE(button, nullptr);
                // Unlike the test above, the material goes through the browser's own
                // materialChanged and not straight to the callback, so the path of a real "send"
                // is used.
                dialogs.answer(
                    [&](wxDialog& library)
                    {
                        // "Send item to scene" of the library's copy.
                        dynamic_cast<TorviKastelworksWidgets::TorviConstructionMaterialsDlg&>(library)
                            .m_pBrowser->materialChanged(brick);
                        return wxID_OK;
                    });
                press(*button);
                const ci::ParameterMap& node = *ci::pparam("bridge_parameters", dialog.m_input.parameters);
                // This id belongs to the detail's images and need not equal the id in the user
                // library. It is kept for the check after OK.
                textureId = ci::iparam("texture_id",
                                       *ci::pparam("right_layers 1", *ci::pparam("right_layers", node)));
                ASSERT_GE(textureId, 0);
                EXPECT_EQ(dialog.m_input.imageLibrary->getImage(textureId).getWidth(), 2);
                // Compares the pointers: the preview uses the same library object as the input, so
                // a texture added to one is there for the other.
                EXPECT_EQ(dialog.getPreview()->m_output.imageLibrary, dialog.m_input.imageLibrary);
                EXPECT_EQ(projectImages->getImages().size(), imagesBefore) << "the open project's images";
                if (confirm)
                    press(*dialog.getOkButton());
                else
                {
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                }
            });
        // No replacement is passed, so the real installation runs in the OK round.
        EXPECT_EQ(runCommand(), confirm);
        if (confirm)
            EXPECT_EQ(projectImages->getImage(textureId).getWidth(), 2);
        else
            EXPECT_EQ(projectImages->getImages().size(), imagesBefore);
        shared.project->makeUndirty();
    }
}

} // namespace main_frame_bridge_test
