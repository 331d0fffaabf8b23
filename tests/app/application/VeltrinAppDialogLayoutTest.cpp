// The program's windows and dialogs laid out in full, in the real application, reached as a user
// reaches them, on a screen of 1600 x 1000 and on one of 1280 x 800 (each test's run of the program
// has an X display of its own of that size): the material editor of the Areas tab, the catalogue
// pages of the materials library, the thermal-bridge generator from Edit > "Generate bridge..."
// (also in US units), the monthly temperatures and the climatic zone of the Boundary tab, the curve
// editor after a monthly import with its month labels and the grid of a file import, the template
// chooser, the section-element dialog, the label tool window with a label's properties, every tab
// of the main window, the used materials' table, the status bar with the re-simulation warning
// beside the snap buttons, the pages of the rendering settings, the heat-flow chart's title, and a
// button whose click opened a dialog. Each is checked as it opens and laid out again at that size: nothing leaves its window
// or the screen, nothing is drawn over or cut, no button or label is squeezed, no tool tip or hover
// look stays once the pointer is elsewhere.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "AuiArt.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorDlgDriving.h"
#include "ElementsPanel.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LayoutCheck.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "TabPanel.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "DynamicWallDocument.h"
#include "GuiTestEnvironment.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace veltrin_app_dialog_layout_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

// Every test runs the program on a screen of its parameter's size.
class VeltrinAppDialogLayoutTest : public OnScreenOfParameter
{
};

wxRect displayArea(const wxWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(static_cast<unsigned int>(std::max(index, 0))).GetClientArea();
}

// The display is the test's screen, and the main window fills its client area as the program's
// maximised window does, less the height of a window manager's title bar (no window manager
// maximises it here).
void onTheScreen(Veltrin::MainFrame& frame, const Screen& screen)
{
    EXPECT_EQ(wxGetDisplaySize(), wxSize(screen.width, screen.height)) << "the test's own display";
    constexpr int titleBar = 40;
    const wxRect area = displayArea(frame);
    ci::test::resizeAndLayOut(frame, area.width, area.height - titleBar);
}

// The window checked as it opens, then laid out again at its size and checked once more.
void checkAsOpenedAndAgain(wxTopLevelWindow& window, const std::string& what)
{
    EXPECT_TRUE(ci::test::laidOutInFull(window)) << what << " as it opens";
    const wxSize opened = window.GetSize();
    ci::test::resizeAndLayOut(window, opened.x, opened.y);
    EXPECT_TRUE(ci::test::laidOutInFull(window)) << what << " laid out again";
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

TEST_P(VeltrinAppDialogLayoutTest, TheMaterialEditorShowsEveryRowInTheAreasTab)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            Veltrin::AreasPanel& areas = *frame.getAreasPanel();
            // Every row of a standard material: the advanced, dynamic and Glaser rows too.
            for (int feature : {Veltrin::FEATURE_ADVANCED, Veltrin::FEATURE_DYNAMIC, Veltrin::FEATURE_GLASER})
                if (!areas.isFeatureEnabled(feature))
                    areas.toggleFeature(feature);
            ci::test::processPendingEvents();
            EXPECT_TRUE(ci::test::laidOutInFull(areas)) << "the Areas tab";
            // The editor's calculator buttons are shown and not hidden sideways.
            const wxButton* r = buttonLabelled(areas, "R");
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->IsShownOnScreen());
            EXPECT_LE(r->GetScreenRect().GetRight(), areas.GetScreenRect().GetRight());
        });
}

TEST_P(VeltrinAppDialogLayoutTest, TheCataloguePagesOfTheLibraryShowTheDensityRangeAndTheNameInFull)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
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
                const char* name;
            } pages[] = {
                {"EN 1745", browser.m_p1745TypeList, "Fired clay", browser.m_p1745RangeLabel,
                 "(1000.00 - 2400.00 kg/m³)", "Fired clay"},
                {"EN 10351", browser.m_p10351TypeList, "Concrete", browser.m_p10351RangeLabel,
                 "(2000.00 - 2400.00 kg/m³)", "Closed structure, packed with natural aggregates"},
            };
            for (const auto& page : pages)
            {
                choosePage(*browser.m_pNotebook, page.page);
                chooseEntry(*page.types, wxString::FromUTF8(page.type));
                EXPECT_EQ(page.range->GetLabel(), wxString::FromUTF8(page.shown)) << page.page;
                EXPECT_EQ(browser.m_pNameCtrl->GetValue(), wxString::FromUTF8(page.name)) << page.page;
                // The layout check finds a name cut by its field.
                checkAsOpenedAndAgain(library, page.page);
            }
        });
}

TEST_P(VeltrinAppDialogLayoutTest, TheTemplateChooserShowsBothColumnsOnTheDisplay)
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
            EXPECT_EQ(wxGetDisplaySize(), wxSize(GetParam().width, GetParam().height))
                << "the test's own display";
            checkAsOpenedAndAgain(chooser, "the template chooser");
            titles = windowsBelow<wxStaticText>(chooser).size();
            click(*buttonLabelled(chooser, "Load project"));
            handled = true;
        });
    // "Load project" opens the Open dialog, cancelled: the empty project stays.
    dialogs.answer(wxID_CANCEL);
    const int result = runAStartWithoutAFileUntil([&] { return handled; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
    // The shipped "Walls" category: two templates with their titles.
    EXPECT_GE(titles, 2u);
}

TEST_P(VeltrinAppDialogLayoutTest, TheMonthlyTemperaturesAndTheSectionElementDialogShowInFull)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            // Boundary tab: "External" with its temperatures per month, ">>".
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = externalAirTemperatureAs(frame, "Per month");
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Temperatures");
                    checkAsOpenedAndAgain(dialog, "Temperatures");
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            click(*panel->button("air_temperature_type"));

            // Elements tab: the dialog of a new section element, its name selected for typing.
            selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Section Element");
                    checkAsOpenedAndAgain(dialog, "Section Element");
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            ci::ParameterMap element;
            EXPECT_FALSE(frame.getElementsPanel()->modifySectionElement(element, true));
        });
}

TEST_P(VeltrinAppDialogLayoutTest, TheBridgeGeneratorShowsEveryNodeTypeInFull)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            const int generate = menuItem(frame, "Edit", "Generate bridge...");
            ASSERT_EQ(generate, Veltrin::ID_GENERATE_BRIDGE);
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << "as it opens";
                    const wxSize opened = dialog.GetSize();
                    for (const char* type : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
                    {
                        ASSERT_TRUE(chooseNodeType(dialog, type));
                        ci::test::resizeAndLayOut(dialog, opened.x, opened.y);
                        checkEveryNodePage(dialog, type);
                    }
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                });
            command(frame, generate);
        });
}

// In US units the boundaries' temperatures of the generator read in °F beside their unit.
TEST_P(VeltrinAppDialogLayoutTest, TheBridgeGeneratorsTemperaturesShowTheirUnitInUSUnits)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            // The unit set a user picks in Settings.
            frame.getUnitsManager()->setCurrentUnitsSet(L"US");
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    for (const char* boundary : {"internal_boundary", "external_boundary"})
                    {
                        ASSERT_TRUE(selectEntryPage(dialog, boundary)) << boundary;
                        TorviKastelworksWidgets::TorviParamsPanel* entry = entryPanel(dialog, boundary);
                        ASSERT_NE(entry, nullptr);
                        const auto found = entry->getControls().find("air_temperature");
                        ASSERT_NE(found, entry->getControls().end()) << boundary;
                        auto* field =
                            dynamic_cast<TorviKastelworksWidgets::NumericDescriptorGUI*>(found->second.get());
                        ASSERT_TRUE(field != nullptr && field->getUnitLabel() != nullptr) << boundary;
                        EXPECT_EQ(field->getUnitLabel()->GetLabel(), wxString::FromUTF8("°F")) << boundary;
                        EXPECT_TRUE(field->getUnitLabel()->IsShownOnScreen()) << boundary;
                        EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << boundary;
                    }
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                });
            command(frame, Veltrin::ID_GENERATE_BRIDGE);
        });
}

// After a monthly import from a climatic zone the curve editor shows its time unit in full ("d"),
// with "°C" beside its values.
TEST_P(VeltrinAppDialogLayoutTest, TheCurveEditorShowsTheUnitsOfAMonthlyImportInFull)
{
    ScratchResources resources({"Data"});
    addTheExampleCountry(resources);
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = externalAirTemperatureAs(frame, "Curve");
            ASSERT_NE(panel, nullptr);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* editor = dynamic_cast<TorviKastelworksWidgets::CurveEditorDlg*>(&shown);
                    ASSERT_NE(editor, nullptr);
                    checkAsOpenedAndAgain(*editor, "the curve editor");
                    // "Import from climatic zone": ">>", the sample country's city, OK, OK.
                    dialogs.whileShown(
                        [&](wxDialog& import)
                        {
                            dialogs.whileShown(
                                [&](wxDialog& zone)
                                {
                                    const auto boxes =
                                        windowsBelow<TorviKastelworksWidgets::TorviComboBox>(zone);
                                    ASSERT_GE(boxes.size(), 2u);
                                    pick(*boxes[0], "Example");
                                    pick(*boxes[1], "Ardenvale (100 m a.s.l.)");
                                    click(*buttonWithId(zone, wxID_OK));
                                });
                            click(*buttonLabelled(import, ">>"));
                            click(*buttonWithId(import, wxID_OK));
                        });
                    click(*buttonLabelled(*editor, "Import from climatic zone"));
                    ASSERT_GE(editor->getCurve().keys.size(), 12u) << "the twelve months";
                    auto* canvas = editor->mainPanel()->canvas();
                    canvas->Refresh(false);
                    canvas->Update();
                    ci::test::processPendingEvents();
                    std::vector<wxString> texts;
                    for (wxStaticText* text : windowsBelow<wxStaticText>(*editor))
                        texts.push_back(text->GetLabel());
                    EXPECT_NE(std::find(texts.begin(), texts.end(), wxString("d")), texts.end())
                        << "the time unit of a year";
                    EXPECT_NE(std::find(texts.begin(), texts.end(), wxString::FromUTF8("°C")), texts.end());
                    EXPECT_TRUE(ci::test::laidOutInFull(*editor)) << "after the import";
                    // The month labels of the time axis whole inside the view, the first and the
                    // last too.
                    ASSERT_FALSE(canvas->tickLabels().empty()) << "the month labels";
                    for (const auto& label : canvas->tickLabels())
                    {
                        EXPECT_GT(label.width, 0) << wxString(label.text);
                        EXPECT_GE(label.left, 0) << wxString(label.text);
                        EXPECT_LE(label.left + label.width, canvas->GetClientSize().x) << wxString(label.text);
                    }
                    click(*buttonWithId(*editor, wxID_CANCEL));
                });
            click(*panel->button("air_temperature_type"));
        },
        resources.path());
}

// View > "Used materials" on the Areas tab: the table with every column and header whole, none
// hidden behind a scroll bar, in a window on the screen.
TEST_P(VeltrinAppDialogLayoutTest, TheUsedMaterialsTableShowsEveryColumnWhole)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            bool shown = false;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    shown = true;
                    EXPECT_EQ(dialog.GetTitle(), "Used Materials");
                    EXPECT_TRUE(ci::test::laidOutInFull(dialog)) << "the used materials";
                    const auto grids = windowsBelow<wxGrid>(dialog);
                    ASSERT_EQ(grids.size(), 1u);
                    const wxGrid& grid = *grids.front();
                    EXPECT_GE(grid.GetNumberRows(), 3) << "the wall's three materials";
                    int columns = grid.GetRowLabelSize();
                    for (int c = 0; c < grid.GetNumberCols(); ++c)
                        columns += grid.GetColSize(c);
                    EXPECT_LE(columns, grid.GetClientSize().x)
                        << "every column in view, the last (" << grid.GetColLabelValue(grid.GetNumberCols() - 1)
                        << ") too";
                    // Every cell's text within its column.
                    wxClientDC dc(grid.GetGridWindow());
                    dc.SetFont(grid.GetDefaultCellFont());
                    for (int r = 0; r < grid.GetNumberRows(); ++r)
                        for (int c = 0; c < grid.GetNumberCols(); ++c)
                            EXPECT_LE(dc.GetTextExtent(grid.GetCellValue(r, c)).x + 4, grid.GetColSize(c))
                                << "the cell '" << grid.GetCellValue(r, c) << "' of " << grid.GetColLabelValue(c);
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            command(frame, Veltrin::ID_VIEW_USED_MATERIALS);
            EXPECT_TRUE(shown);
        });
}

// The Simulation tab of the example wall before a run: the status bar's re-simulation warning
// whole, beside the snap buttons and not under them.
TEST_P(VeltrinAppDialogLayoutTest, TheStatusBarShowsTheResimulationWarningBesideTheSnapButtons)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            ci::test::processPendingEvents();
            wxStaticText* warning = nullptr;
            for (wxStaticText* text : windowsBelow<wxStaticText>(frame))
                if (text->GetLabel() == "WARNING: project has to be re-simulated to get correct results")
                    warning = text;
            ASSERT_NE(warning, nullptr) << "the tab shows results that are due for a new run";
            wxWindow& row = *warning->GetParent();
            EXPECT_TRUE(ci::test::laidOutInFull(row)) << "the status bar";
            EXPECT_GE(warning->GetSize().x, warning->GetTextExtent(warning->GetLabel()).x) << "the warning whole";
            const auto buttons = windowsBelow<wxBitmapButton>(row);
            ASSERT_EQ(buttons.size(), 3u) << "the snap buttons";
            for (const wxBitmapButton* snap : buttons)
                EXPECT_LT(warning->GetRect().GetRight(), snap->GetRect().x) << "the warning left of the snap buttons";
            EXPECT_LE(buttons.back()->GetRect().GetRight(), row.GetClientSize().x);
        });
}

// The rendering settings of the Simulation tab: each page starts with its rows at its top, without
// an empty band above them.
TEST_P(VeltrinAppDialogLayoutTest, EveryPageOfTheRenderingSettingsStartsAtItsTop)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            frame.getSimulationPanel()->showRenderingSettings(true);
            ci::test::processPendingEvents();
            wxAuiNotebook* pages = nullptr;
            for (wxAuiNotebook* notebook : windowsBelow<wxAuiNotebook>(*frame.getSimulationPanel()))
                for (std::size_t page = 0; page < notebook->GetPageCount(); ++page)
                    if (notebook->GetPageText(page) == "Temp.")
                        pages = notebook;
            ASSERT_NE(pages, nullptr) << "the rendering settings' pages";
            for (std::size_t page = 0; page < pages->GetPageCount(); ++page)
            {
                const std::string name = pages->GetPageText(page).utf8_string();
                pages->SetSelection(page);
                ci::test::processPendingEvents();
                wxWindow& shown = *pages->GetPage(page);
                const auto rows = windowsBelow<TorviKastelworksWidgets::TorviParamsPanel>(shown);
                ASSERT_FALSE(rows.empty()) << name;
                int top = shown.GetClientSize().y;
                for (wxWindow* child : rows.front()->GetChildren())
                    if (child->IsShown())
                        top = std::min(top, child->GetScreenPosition().y - shown.GetScreenPosition().y);
                EXPECT_LE(top, 12) << "the first row of the page '" << name << "' at its top";
            }
            EXPECT_TRUE(ci::test::laidOutInFull(*frame.getSimulationPanel())) << "the Simulation tab";
        });
}

// A run of the dynamic wall over 10 minutes on the Simulation tab: the chart of the heat flows
// over time shows its whole title, "[min]" of its time axis at the end included.
TEST_P(VeltrinAppDialogLayoutTest, TheHeatFlowChartShowsItsTitleWithItsUnits)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            Veltrin::test::DynamicWall wall;
            Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
            Veltrin::test::setDynamicTiming(*frame.getProject(),
                                            {Veltrin::test::TimingUnit::Minute, 0.0, 10.0, 0.0, true});
            frame.generateProjectManagers(true, true);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            pressSimulate(frame);
            using TorviKastelworksWidgets::PlotDescriptorGUIControl;
            PlotDescriptorGUIControl* chart = nullptr;
            for (PlotDescriptorGUIControl* c : windowsBelow<PlotDescriptorGUIControl>(frame))
                if (c->IsShownOnScreen() && c->getInput())
                    chart = c;
            ASSERT_NE(chart, nullptr) << "no chart among the run's results";
            const wxString title = chart->getInput()->m_title;
            EXPECT_TRUE(title.EndsWith("[min]")) << title;
            wxBitmap bitmap(chart->GetClientSize());
            wxMemoryDC dc(bitmap);
            dc.SetFont(wxFont(chart->getInput()->m_iFontHeight, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_NORMAL, false));
            TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation pre;
            PlotDescriptorGUIControl::precompute(
                chart->getInput(), chart->m_pUnitsManager, wxRect(wxPoint(0, 0), chart->GetClientSize()),
                [&dc](const wxString& text, int& w, int& h) { PlotDescriptorGUIControl::getTextExtent(&dc, text, w, h); },
                false, pre, 1.0, chart->m_bExpandable);
            wxString shown;
            for (const auto& line : pre.m_titleLines)
            {
                shown += (shown.empty() ? "" : " ") + line.text;
                int w = 0, h = 0;
                PlotDescriptorGUIControl::getTextExtent(&dc, line.text, w, h);
                EXPECT_GE(line.position.x, 0) << line.text;
                EXPECT_LE(line.position.x + w, chart->GetClientSize().x) << line.text;
            }
            EXPECT_EQ(shown, title) << "the title shown whole";
        });
}

// "Import from file" of the curve editor with a file whose first row names its columns: the grid
// of the file shows each header and value whole.
TEST_P(VeltrinAppDialogLayoutTest, TheGridOfACurveFileImportShowsItsHeadersWhole)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("veltrin-layout-" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream out(file);
        out << "Hour,Outdoor temperature (\u00b0C),Indoor temperature (\u00b0C)\n";
        for (int h = 0; h < 24; ++h)
            out << h << "," << (-2.5 + 0.25 * h) << "," << 20.0 << "\n";
    }
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            TorviKastelworksWidgets::BoundaryPropertiesPanel* panel = externalAirTemperatureAs(frame, "Curve");
            ASSERT_NE(panel, nullptr);
            bool gridShown = false;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* editor = dynamic_cast<TorviKastelworksWidgets::CurveEditorDlg*>(&shown);
                    ASSERT_NE(editor, nullptr);
                    dialogs.whileShown(
                        [&](wxDialog& import)
                        {
                            dialogs.chooseFile(wxString(file.wstring()));
                            dialogs.whileShown(
                                [&](wxDialog& table)
                                {
                                    gridShown = true;
                                    EXPECT_EQ(table.GetTitle(), "File to import");
                                    EXPECT_TRUE(ci::test::laidOutInFull(table)) << "the file's grid";
                                    const auto grids = windowsBelow<wxGrid>(table);
                                    ASSERT_EQ(grids.size(), 1u);
                                    const wxGrid& grid = *grids.front();
                                    wxClientDC dc(grid.GetGridWindow());
                                    dc.SetFont(grid.GetDefaultCellFont());
                                    for (int c = 0; c < grid.GetNumberCols(); ++c)
                                        EXPECT_LE(dc.GetTextExtent(grid.GetCellValue(0, c)).x + 4, grid.GetColSize(c))
                                            << "the header '" << grid.GetCellValue(0, c) << "'";
                                    click(*buttonWithId(table, wxID_CANCEL));
                                });
                            click(*buttonWithId(import, wxID_OK));
                        });
                    click(*buttonLabelled(*editor, "Import from file"));
                    EXPECT_TRUE(gridShown);
                    click(*buttonWithId(*editor, wxID_CANCEL));
                });
            click(*panel->button("air_temperature_type"));
        });
    std::filesystem::remove(file);
}

// The label tool window with a new label's properties: on the screen, its properties scrolling
// where the screen is too low for them.
TEST_P(VeltrinAppDialogLayoutTest, TheLabelToolWindowStaysOnTheScreenWithALabelsProperties)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_TRUE(tool != nullptr && tool->IsShown());
            sendCommand(*tool, Veltrin::ID_LABEL_CREATE_WORLD);
            ci::test::processPendingEvents();
            ASSERT_EQ(tool->getLabelManager()->getLabels().size(), 1u);
            ASSERT_NE(tool->getParamsPanel()->getParameterMainWidget({"label", "text"}), nullptr)
                << "the label's properties are shown";
            EXPECT_TRUE(ci::test::laidOutInFull(*tool)) << "the label tool window";
            EXPECT_TRUE(displayArea(*tool).Contains(tool->GetScreenRect()));
        });
}

// "Import from areas" on the Elements tab, hovered and clicked: the material selection it opens is
// cancelled with the pointer elsewhere; the button then shows no hover look and no tool tip stays.
TEST_P(VeltrinAppDialogLayoutTest, AButtonWhoseClickOpenedADialogKeepsNoHoverLookOrToolTip)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            onTheScreen(frame, GetParam());
            selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
            wxButton* import = buttonLabelled(*frame.getElementsPanel(), "Import from areas");
            ASSERT_TRUE(import != nullptr && import->IsShownOnScreen());
            ASSERT_FALSE(import->GetScreenRect().Contains(wxGetMousePosition()))
                << "the pointer is elsewhere";
            wxMouseEvent enter(wxEVT_ENTER_WINDOW);
            enter.SetEventObject(import);
            import->GetEventHandler()->ProcessEvent(enter);
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    EXPECT_EQ(dialog.GetTitle(), "Material selection");
                    checkAsOpenedAndAgain(dialog, "Material selection");
                    click(*buttonWithId(dialog, wxID_CANCEL));
                });
            click(*import);
            ci::test::processPendingEvents();
            import->Update();
            const wxImage after = ci::test::drawnImage(*import);
            ASSERT_TRUE(after.IsOk());
            // The face beside the button's text.
            const wxColour face(after.GetRed(3, after.GetHeight() / 2),
                                after.GetGreen(3, after.GetHeight() / 2),
                                after.GetBlue(3, after.GetHeight() / 2));
            const auto layout = Veltrin::AuiArt::getGraphicLayout();
            const auto near = [](const wxColour& a, const wxColour& b)
            {
                return std::abs(a.Red() - b.Red()) <= 3 && std::abs(a.Green() - b.Green()) <= 3 &&
                       std::abs(a.Blue() - b.Blue()) <= 3;
            };
            EXPECT_TRUE(near(face, layout->m_buttonBackgroundColor))
                << "the button's own face, not the hover look: " << face.GetAsString().utf8_string();
            EXPECT_FALSE(near(face, layout->m_buttonHoverColor));
            EXPECT_EQ(ci::test::shownToolTips(), 0);
        });
}

// Every tab of the main window with all its features on: the tab in full and the canvas with the
// larger part of the window.
TEST_P(VeltrinAppDialogLayoutTest, EveryTabOfTheMainWindowShowsInFullBesideTheCanvas)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            onTheScreen(frame, GetParam());
            wxAuiNotebook& tabs = *frame.getMainNotebook();
            for (std::size_t page = 0; page < tabs.GetPageCount(); ++page)
            {
                const wxString title =
                    tabs.GetPageText(page).empty() ? tabs.GetPage(page)->GetName() : tabs.GetPageText(page);
                selectPage(frame, tabs.GetPage(page)->GetId());
                // Every row the tab has: its advanced, dynamic, Glaser and mould features on.
                if (auto* tab = dynamic_cast<Veltrin::TabPanel*>(tabs.GetPage(page)))
                    for (int feature : {Veltrin::FEATURE_ADVANCED, Veltrin::FEATURE_DYNAMIC,
                                        Veltrin::FEATURE_GLASER, Veltrin::FEATURE_MOULD})
                        if (!tab->isFeatureEnabled(feature))
                            tab->toggleFeature(feature);
                ci::test::processPendingEvents();
                const std::string what = "tab " + std::to_string(page) + " (" + title.utf8_string() + ")";
                EXPECT_TRUE(ci::test::laidOutInFull(*tabs.GetPage(page))) << what;
                const wxSize canvas = frame.getGLCanvas()->GetSize();
                EXPECT_GE(canvas.x, frame.GetClientSize().x / 2)
                    << what << ": the canvas is " << canvas.x << " x " << canvas.y << " pixels";
                EXPECT_GE(canvas.y, frame.GetClientSize().y * 3 / 4) << what;
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltrinAppDialogLayoutTest,
                         ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}), screenName);

} // namespace
} // namespace veltrin_app_dialog_layout_test
