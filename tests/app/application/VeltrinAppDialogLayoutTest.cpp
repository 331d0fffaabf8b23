// The program's dialogs and panels laid out in full, in the real application, reached as a user
// reaches them: the material editor of the Areas tab, the catalogue pages of the materials
// library, the thermal-bridge generator from Edit > "Generate bridge...", the monthly temperatures
// and the climatic zone of the Boundary tab, the template chooser and the section-element dialog.
// Each is checked at the size it opens with and with its window at 1280 x 800: nothing leaves its
// window, nothing is drawn over, no button or label is squeezed.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorDlgDriving.h"
#include "LayoutCheck.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ElementsPanel.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <functional>
#include <string>

namespace veltrin_app_dialog_layout_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

int menuEntry(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    wxMenuBar* bar = frame.GetMenuBar();
    return bar ? bar->FindMenuItem(menu, item) : wxNOT_FOUND;
}

// Every page of the node's parameters shown in turn and checked.
void checkEveryNodePage(Veltrin::BridgeGeneratorDlg& dialog, const std::string& what)
{
    EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << what;
    TorviKastelworksWidgets::TorviParamsPanel* node = nodePanel(dialog);
    ASSERT_NE(node, nullptr) << what;
    wxAuiNotebook* pages = firstNotebookBelow(*node);
    ASSERT_NE(pages, nullptr) << what;
    for (std::size_t page = 0; page < pages->GetPageCount(); ++page)
    {
        node->setSubpanelsNotebookSelection(static_cast<int>(page));
        ci::test::processPendingEvents();
        EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << what << ", page '" << pages->GetPageText(page) << "'";
    }
}

// The window brought to each of the two sizes in turn and `check` run there.
void atBothSizes(wxTopLevelWindow& window, const std::function<void(const std::string&)>& check)
{
    const wxSize opened = window.GetSize();
    ci::test::resizeAndLayOut(window, opened.x, opened.y);
    check("at the size it opens with");
    ci::test::resizeAndLayOut(window, 1280, 800);
    check("at 1280 x 800");
    ci::test::resizeAndLayOut(window, opened.x, opened.y);
}

TEST(VeltrinAppDialogLayoutTest, TheMaterialEditorShowsEveryRowInTheAreasTab)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            Veltrin::AreasPanel& areas = *frame.getAreasPanel();
            // Every row of a standard material: the advanced, dynamic and Glaser rows too.
            for (int feature : {Veltrin::FEATURE_ADVANCED, Veltrin::FEATURE_DYNAMIC, Veltrin::FEATURE_GLASER})
                if (!areas.isFeatureEnabled(feature))
                    areas.toggleFeature(feature);
            ci::test::processPendingEvents();
            atBothSizes(frame,
                        [&](const std::string& size)
                        {
                            EXPECT_TRUE(ci::test::laidOutInFull(areas)) << "the Areas tab " << size;
                            // The editor's calculator buttons are shown and not hidden sideways.
                            const wxButton* r = buttonLabelled(areas, "R");
                            ASSERT_NE(r, nullptr);
                            EXPECT_TRUE(r->IsShownOnScreen());
                            EXPECT_LE(r->GetScreenRect().GetRight(), areas.GetScreenRect().GetRight()) << size;
                        });
        });
}

TEST(VeltrinAppDialogLayoutTest, TheCataloguePagesOfTheLibraryShowTheDensityRangeInFull)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            click(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            auto& library = *editor.m_libraryWindow;
            TorviKastelworksWidgets::TorviConstructionMaterialsWidget& browser = *library.m_pBrowser;
            const struct
            {
                const char* page;
                wxListBox* types;
                const char* type;
                wxStaticText* range;
                const char* shown;
            } pages[] = {
                {"EN 1745", browser.m_p1745TypeList, "Fired clay", browser.m_p1745RangeLabel,
                 "(1000.00 - 2400.00 kg/m³)"},
                {"EN 10351", browser.m_p10351TypeList, "Concrete", browser.m_p10351RangeLabel,
                 "(2000.00 - 2400.00 kg/m³)"},
            };
            for (const auto& page : pages)
            {
                choosePage(*browser.m_pNotebook, page.page);
                chooseEntry(*page.types, wxString::FromUTF8(page.type));
                atBothSizes(library,
                            [&](const std::string& size)
                            {
                                EXPECT_EQ(page.range->GetLabel(), wxString::FromUTF8(page.shown)) << page.page;
                                EXPECT_TRUE(ci::test::laidOutInFull(library)) << page.page << " " << size;
                            });
            }
        });
}

TEST(VeltrinAppDialogLayoutTest, TheTemplateChooserShowsBothColumnsOnTheDisplay)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    std::size_t titles = 0;
    bool handled = false;
    dialogs.whileShown(
        [&](wxDialog& chooser)
        {
            ASSERT_NE(dynamic_cast<Veltrin::TemplateDlg*>(&chooser), nullptr);
            atBothSizes(chooser,
                        [&](const std::string& size)
                        { EXPECT_TRUE(ci::test::laidOutInFull(chooser)) << "the template chooser " << size; });
            titles = windowsBelow<wxStaticText>(chooser).size();
            click(*buttonLabelled(chooser, "Load project"));
            handled = true;
        });
    // "Load project" opens the Open dialog, cancelled: the empty project stays.
    dialogs.answer(wxID_CANCEL);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    // The checks above handle events while the chooser is shown: the window
    // closes only once they are done.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  if (!handled)
                      return;
                  poll.Stop();
                  ci::test::requestClose(*app->mainFrame());
              });
    const int result = runApplication(*app, [&](Veltrin::VeltrinApp&) { poll.Start(50); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
    // The shipped "Walls" category: two templates with their titles.
    EXPECT_GE(titles, 2u);
}

TEST(VeltrinAppDialogLayoutTest, TheMonthlyTemperaturesAndTheSectionElementDialogShowInFull)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // Boundary tab: "External" with its temperatures per month, ">>".
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
            selectCondition(*controls.boundaries, "External");
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("air_temperature_type"), "Per month");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Temperatures");
                    atBothSizes(dialog, [&](const std::string& size)
                                { EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << "Temperatures " << size; });
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            click(*panel->button("air_temperature_type"));

            // Elements tab: the dialog of a new section element.
            selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Section Element");
                    atBothSizes(
                        dialog, [&](const std::string& size)
                        { EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << "Section Element " << size; });
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            ci::ParameterMap element;
            EXPECT_FALSE(frame.getElementsPanel()->modifySectionElement(element, true));
        });
}

TEST(VeltrinAppDialogLayoutTest, TheBridgeGeneratorShowsEveryNodeTypeInFull)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            const int generate = menuEntry(frame, "Edit", "Generate bridge...");
            ASSERT_EQ(generate, Veltrin::ID_GENERATE_BRIDGE);
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    const wxSize opened = dialog.GetSize();
                    for (const char* type : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
                    {
                        ASSERT_TRUE(chooseNodeType(dialog, type));
                        ci::test::resizeAndLayOut(dialog, opened.x, opened.y);
                        checkEveryNodePage(dialog, std::string(type) + " at the size it opens with");
                        ci::test::resizeAndLayOut(dialog, 1280, 800);
                        checkEveryNodePage(dialog, std::string(type) + " at 1280 x 800");
                    }
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                });
            command(frame, generate);
        });
}

} // namespace
} // namespace veltrin_app_dialog_layout_test
