// The result windows and dialogs whole on a desktop of 1280 x 800 and of 1600 x 1000 (the real main
// window, maximised by a window manager, each run of the program on an X display of its own of that
// size), reached as a user reaches them: every text inside its control, the window inside the work
// area below the menu bar. "Advanced Flows" with its tables and a section element's warning; the
// generator's type choice in one place for every type and its last parameter reached by scrolling;
// the About window's logo once; every tab of View > "Settings"; the foot of the Material Library;
// the views selection without saved views; the tag browser's entries; the label tool grown clear of
// the middle of the view after "sample label"; the scroll bar of the Simulation tab's column.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BridgeGeneratorDlg.h"
#include "BridgeGeneratorDlgDriving.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ProjectData.h"
#include "ReportViewsSelectionDlg.h"
#include "RichTextReportFrame.h"
#include "RichTextReportTags.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "LayoutCheck.h"
#include "ModalDialogAnswers.h"
#include "WindowCapture.h"
#include "WindowManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace veltrin_app_whole_windows_test
{
using namespace veltrin_app_test;
namespace
{

class VeltrinAppWholeWindowsTest : public OnScreenOfParameter
{
};

// The whole screen written to VELTRIN_SCREENSHOT_DIR when it is set, to look at.
void keepScreenshot(const std::string& name)
{
    if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
        ci::test::shownScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()))
            .SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Every line of every label below `root` that shows on screen fits the label's width.
void expectLabelsWhole(wxWindow& root, const std::string& what)
{
    for (wxStaticText* label : windowsBelow<wxStaticText>(root))
    {
        if (!label->IsShownOnScreen())
            continue;
        wxStringTokenizer lines(label->GetLabel(), "\n");
        while (lines.HasMoreTokens())
        {
            const wxString line = lines.GetNextToken();
            const int width = label->GetTextExtent(line).x;
            EXPECT_LE(width, label->GetClientSize().x)
                << what << ": \"" << line.utf8_string() << "\" needs " << width << " pixels in a label of "
                << label->GetClientSize().x;
        }
        const wxRect onScreen = label->GetScreenRect();
        EXPECT_TRUE(workArea().Contains(onScreen))
            << what << ": \"" << label->GetLabel().utf8_string() << "\" at " << rectText(onScreen)
            << " leaves the work area";
    }
}

// A shown grid needs no sideways scroll: its columns fit its width, each column as wide as its
// header and cells, and the grid lies inside the work area.
void expectGridWhole(wxGrid& grid, const std::string& what)
{
    int columns = grid.GetRowLabelSize();
    for (int j = 0; j < grid.GetNumberCols(); ++j)
    {
        columns += grid.GetColSize(j);
        int needed = 0;
        const wxFont labels = grid.GetLabelFont();
        wxStringTokenizer lines(grid.GetColLabelValue(j), "\n");
        while (lines.HasMoreTokens())
        {
            int width = 0;
            grid.GetTextExtent(lines.GetNextToken(), &width, nullptr, nullptr, nullptr, &labels);
            needed = std::max(needed, width);
        }
        for (int k = 0; k < grid.GetNumberRows(); ++k)
            needed = std::max(needed, grid.GetTextExtent(grid.GetCellValue(k, j)).x);
        EXPECT_LE(needed, grid.GetColSize(j))
            << what << ": column \"" << grid.GetColLabelValue(j).utf8_string() << "\" is "
            << grid.GetColSize(j) << " pixels wide for a text of " << needed;
    }
    const wxSize room = grid.GetGridWindow()->GetClientSize();
    EXPECT_LE(columns - grid.GetRowLabelSize(), room.x)
        << what << ": the columns need " << columns << " pixels in a table of " << grid.GetClientSize().x;
    EXPECT_TRUE(workArea().Contains(grid.GetScreenRect()))
        << what << ": the table at " << rectText(grid.GetScreenRect()) << " leaves the work area";
}

// A multi-line field below `root` that shows on screen holds its whole text in the lines it shows.
void expectWrappedFieldsWhole(wxWindow& root, const std::string& what)
{
    for (wxTextCtrl* field : windowsBelow<wxTextCtrl>(root))
    {
        if (!field->IsShownOnScreen() || !field->IsMultiLine() || field->GetValue().empty())
            continue;
        // The field's own padding on both sides; its words wrapped as a field wraps them.
        constexpr int padding = 8;
        const int room = std::max(1, field->GetClientSize().x - padding);
        int lines = 1;
        int line = 0;
        const int blank = field->GetTextExtent(" ").x;
        wxStringTokenizer words(field->GetValue(), " ");
        while (words.HasMoreTokens())
        {
            const int word = field->GetTextExtent(words.GetNextToken()).x;
            if (line > 0 && line + blank + word > room)
            {
                ++lines;
                line = word;
            }
            else
                line += (line > 0 ? blank : 0) + word;
        }
        const int shown = field->GetClientSize().y / std::max(1, field->GetCharHeight());
        EXPECT_LE(lines, shown) << what << ": \"" << field->GetValue().utf8_string() << "\" needs " << lines
                                << " lines of " << room << " pixels in a field that shows " << shown;
    }
}

// `window` lies inside every window around it up to its top-level window: nothing cuts it.
void expectUncut(const wxWindow& window, const std::string& what)
{
    const wxRect rect = window.GetScreenRect();
    for (const wxWindow* around = window.GetParent(); around != nullptr; around = around->GetParent())
    {
        const wxRect room = around->IsTopLevel()
                                ? wxRect(around->ClientToScreen(wxPoint(0, 0)), around->GetClientSize())
                                : around->GetScreenRect();
        EXPECT_TRUE(room.Contains(rect))
            << what << " at " << rectText(rect) << " is cut by " << around->GetClassInfo()->GetClassName()
            << " at " << rectText(room);
        if (around->IsTopLevel())
            break;
    }
}

// "Advanced Flows" after a run with a section element that does not cross the wall: every page's
// tables whole on the screen (no sideways scroll, each column as wide as its header and cells), the
// window inside the work area, the element's warning wrapped in full.
TEST_P(VeltrinAppWholeWindowsTest, AdvancedFlowsShowsItsTablesAndItsWarningWhole)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            // A line inside the wall, from one layer into the other: it crosses no boundary.
            selectPage(frame, Veltrin::ID_ELEMENTS_PANEL);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            settleView(canvas, {-0.2, -0.1}, {0.6, 1.1}, {0.37, 1.0});
            dialogs.answer(sectionElementSettings(L"", {"flow_analysis"}));
            controlDrag(canvas, {0.1, 0.5}, {0.3, 0.5});
            // The run's warning that the line crosses no boundary.
            dialogs.answer(wxID_OK);
            pressSimulate(frame);
            EXPECT_EQ(dialogs.pending(), 0u) << "the run warned of nothing";

            TorviKastelworksWidgets::ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_TRUE(advanced && advanced->m_pSubDlg);
            wxDialog& flows = *advanced->m_pSubDlg.get();
            ASSERT_TRUE(eventsUntil([&] { return flows.IsShown(); }));
            settle();
            expectInsideTheWorkArea(frame, flows, "Advanced Flows");
            bool warned = false;
            for (wxAuiNotebook* book : windowsBelow<wxAuiNotebook>(flows))
                for (std::size_t page = 0; page < book->GetPageCount(); ++page)
                {
                    if (!book->IsShownOnScreen())
                        continue;
                    book->SetSelection(page);
                    settle();
                    const std::string what =
                        "Advanced Flows, page \"" + book->GetPageText(page).utf8_string() + "\"";
                    keepScreenshot("flows-" + std::to_string(GetParam().width) + "-" +
                                   book->GetPageText(page).utf8_string());
                    for (wxGrid* grid : windowsBelow<wxGrid>(flows))
                        if (grid->IsShownOnScreen())
                            expectGridWhole(*grid, what);
                    expectLabelsWhole(flows, what);
                    expectWrappedFieldsWhole(flows, what);
                    for (wxTextCtrl* field : windowsBelow<wxTextCtrl>(flows))
                        if (field->IsShownOnScreen() && field->GetValue().Contains("does not cross"))
                            warned = true;
                }
            EXPECT_TRUE(warned) << "the section element's warning shows on a page";
        });
}

// Edit > "Generate bridge...": the "Bridge type" choice at one place for every type; for each type
// the last row of its parameters reached by scrolling their column, whose bar shows when it scrolls.
TEST_P(VeltrinAppWholeWindowsTest, TheGeneratorsTypeChoiceStaysAndItsParametersScroll)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            openTheBridgeGenerator(
                frame, dialogs,
                [&](Veltrin::BridgeGeneratorDlg& dialog)
                {
                    using namespace Veltrin::test::bridge_dialog;
                    settle();
                    expectInsideTheWorkArea(frame, dialog, "the generator");
                    std::vector<wxWindow*> choices;
                    for (const auto& [id, entry] : dialog.getParamsPanel()->getTypeChoices())
                        if (entry.second != nullptr)
                            choices.push_back(entry.second);
                    ASSERT_EQ(choices.size(), 1u) << "one type choice";
                    wxWindow& choice = *choices.front();
                    auto* column = dynamic_cast<wxScrolledWindow*>(dialog.getParamsPanel()->GetParent());
                    ASSERT_NE(column, nullptr);
                    std::optional<wxPoint> first;
                    for (const char* type : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
                    {
                        ASSERT_TRUE(chooseNodeType(dialog, type)) << type;
                        settle();
                        column->Scroll(0, 0);
                        settle();
                        const wxPoint at = choice.GetScreenPosition();
                        if (!first)
                            first = at;
                        EXPECT_EQ(at, *first) << type << ": the type choice moved";
                        // The lowest row of the node's parameters, scrolled to.
                        wxWindow* lowest = nullptr;
                        for (wxWindow* control : windowsBelow<wxWindow>(*dialog.getParamsPanel()))
                            if (control->IsShown() && control->GetChildren().empty() &&
                                (lowest == nullptr ||
                                 control->GetScreenRect().GetBottom() > lowest->GetScreenRect().GetBottom()))
                                lowest = control;
                        ASSERT_NE(lowest, nullptr);
                        const bool scrolls = column->GetVirtualSize().y > column->GetClientSize().y;
                        column->Scroll(0, column->GetVirtualSize().y);
                        settle();
                        const wxRect shown(column->ClientToScreen(wxPoint(0, 0)), column->GetClientSize());
                        EXPECT_LE(lowest->GetScreenRect().GetBottom(), shown.GetBottom())
                            << type << ": the last row at " << rectText(lowest->GetScreenRect())
                            << " below the column's foot " << rectText(shown);
                        TorviKastelworksWidgets::TorviScrollBar* bar = nullptr;
                        for (auto* b : windowsBelow<TorviKastelworksWidgets::TorviScrollBar>(dialog))
                            bar = b;
                        ASSERT_NE(bar, nullptr);
                        if (scrolls)
                        {
                            EXPECT_TRUE(bar->IsShownOnScreen()) << type << ": the column scrolls without a bar";
                        }
                        keepScreenshot(std::string("generator-") + std::to_string(GetParam().width) + type);
                    }
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                });
        });
}

// Help > About: the program's logo once.
TEST_P(VeltrinAppWholeWindowsTest, TheAboutWindowShowsItsLogoOnce)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            int logos = -1;
            dialogs.whileShown(
                [&](wxDialog& about)
                {
                    settle();
                    logos = 0;
                    for (wxStaticBitmap* picture : windowsBelow<wxStaticBitmap>(about))
                        if (picture->IsShownOnScreen() && picture->GetBitmap().IsOk())
                            ++logos;
                    EXPECT_TRUE(ci::test::laidOutInFull(about));
                    about.EndModal(wxID_OK);
                });
            command(frame, running.m_aboutMenuItemId);
            EXPECT_EQ(logos, 1);
        });
}

// View > "Settings": every tab of its row whole, without scroll arrows, inside the work area.
TEST_P(VeltrinAppWholeWindowsTest, EveryTabOfTheSettingsShows)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            bool seen = false;
            dialogs.whileShown(
                [&](wxDialog& settings)
                {
                    settle();
                    seen = true;
                    expectInsideTheWorkArea(frame, settings, "Settings");
                    std::vector<wxAuiNotebook*> books = windowsBelow<wxAuiNotebook>(settings);
                    ASSERT_FALSE(books.empty());
                    wxAuiNotebook& book = *books.front();
                    wxAuiTabCtrl* tabs = book.GetActiveTabCtrl();
                    ASSERT_NE(tabs, nullptr);
                    wxClientDC dc(tabs);
                    for (std::size_t page = 0; page < book.GetPageCount(); ++page)
                        EXPECT_TRUE(tabs->IsTabVisible(static_cast<int>(page), 0, &dc, tabs))
                            << "the tab \"" << book.GetPageText(page).utf8_string() << "\" is hidden";
                    keepScreenshot("settings-" + std::to_string(GetParam().width));
                    settings.EndModal(wxID_CANCEL);
                });
            command(frame, menuItem(frame, "View", "Settings"));
            EXPECT_TRUE(seen);
        });
}

// Areas tab, "Library": the tool buttons at the foot of the Material Library whole.
TEST_P(VeltrinAppWholeWindowsTest, TheMaterialLibrarysFootShowsItsButtonsWhole)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            ASSERT_TRUE(editor.m_pLibraryButton);
            click(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow && editor.m_libraryWindow->IsShown());
            ASSERT_TRUE(eventsUntil([&] { return editor.m_libraryWindow->IsShownOnScreen(); }));
            settle();
            keepScreenshot("library-" + std::to_string(GetParam().width));
            expectInsideTheWorkArea(frame, *editor.m_libraryWindow, "the Material Library");
            TorviKastelworksWidgets::MaterialTreeLibraryPanel& personal =
                *editor.m_libraryWindow->m_pBrowser->m_pPersonalPanel;
            for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(personal))
                if (button->IsShown())
                {
                    expectUncut(*button, "a tool button of the library's foot");
                    const wxRect room = editor.m_libraryWindow->GetClientRect();
                    const int below = editor.m_libraryWindow->ClientToScreen(wxPoint(0, room.GetBottom())).y -
                                      button->GetScreenRect().GetBottom();
                    EXPECT_GE(below, 4) << "a tool button flush with the window's foot";
                    const wxSize picture = button->GetBitmap().GetSize();
                    EXPECT_TRUE(button->GetSize().x >= picture.x && button->GetSize().y >= picture.y)
                        << "a tool button of " << button->GetSize().x << " x " << button->GetSize().y
                        << " cuts its picture of " << picture.x << " x " << picture.y;
                }
        });
}

// File > Print > "Report views..." without saved views: the whole title, a sentence saying where
// views are made, and nothing to confirm.
TEST_P(VeltrinAppWholeWindowsTest, TheViewsSelectionWithoutViewsSaysWhereViewsAreMade)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            bool seen = false;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    settle();
                    seen = true;
                    auto& selection = dynamic_cast<Veltrin::ReportViewsSelectionDlg&>(shown);
                    EXPECT_EQ(selection.GetTitle(), "Report Views Selection");
                    EXPECT_TRUE(ci::test::laidOutInFull(selection)) << "the title is cut or a text squeezed";
                    expectInsideTheWorkArea(frame, selection, "the views selection");
                    ASSERT_NE(selection.getNoViewsText(), nullptr);
                    EXPECT_TRUE(selection.getNoViewsText()->IsShownOnScreen());
                    EXPECT_TRUE(selection.getNoViewsText()->GetLabel().Contains("View > \"Views\""));
                    expectLabelsWhole(selection, "the views selection");
                    EXPECT_FALSE(selection.getViewsList()->IsShown());
                    wxButton* ok = buttonWithId(selection, wxID_OK);
                    EXPECT_TRUE(ok == nullptr || !ok->IsShown()) << "OK offered with nothing to confirm";
                    wxButton* close = buttonWithId(selection, wxID_CANCEL);
                    ASSERT_TRUE(close != nullptr && close->IsShownOnScreen());
                    keepScreenshot("views-selection-" + std::to_string(GetParam().width));
                    click(*close);
                });
            printCommand(frame, wxT("Report views..."));
            EXPECT_TRUE(seen);
            EXPECT_TRUE(dialogs.messages().empty()) << "a message after Close";
        });
}

// The report window's Insert > "Tag...": every entry of the tag browser, expanded, whole.
TEST_P(VeltrinAppWholeWindowsTest, TheTagBrowserShowsEveryEntryWhole)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            Veltrin::RichTextReportFrame& report = *frame.getReportFrame();
            printCommand(frame, wxT("Report..."));
            ASSERT_TRUE(report.IsShown());
            report.getMainNotebook()->SetSelection(0);
            settle();
            bool seen = false;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    seen = true;
                    auto& browser = dynamic_cast<Veltrin::RichTextReportTagsDlg&>(shown);
                    wxTreeCtrl& tree = *browser.getTree();
                    tree.ExpandAll();
                    settle();
                    tree.Update();
                    settle();
                    expectInsideTheWorkArea(frame, browser, "the tag browser");
                    const int room = tree.GetClientSize().x;
                    int cut = 0;
                    std::vector<wxTreeItemId> items{tree.GetRootItem()};
                    while (!items.empty())
                    {
                        const wxTreeItemId item = items.back();
                        items.pop_back();
                        wxRect text;
                        if (tree.GetBoundingRect(item, text, true) && text.GetRight() >= room && cut++ < 5)
                            ADD_FAILURE() << "\"" << tree.GetItemText(item).utf8_string() << "\" ends at "
                                          << text.GetRight() << " in a tree " << room << " pixels wide";
                        wxTreeItemIdValue cookie;
                        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
                             child = tree.GetNextChild(item, cookie))
                            items.push_back(child);
                    }
                    keepScreenshot("tag-browser-" + std::to_string(GetParam().width));
                    browser.EndModal(wxID_CANCEL);
                });
            sendCommand(report, report.GetMenuBar()->FindMenuItem(wxT("Insert"), wxT("Tag...")));
            EXPECT_TRUE(seen);
            report.Close();
            settle();
        });
}

// View > "Label tool", "sample label": the window grown for the label's properties leaves the middle
// of the view, where the label is put, in sight, and stays inside the work area.
TEST_P(VeltrinAppWholeWindowsTest, TheLabelToolGrowsClearOfTheNewLabel)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            pressSimulate(frame);
            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_TRUE(tool != nullptr && tool->IsShown());
            ASSERT_TRUE(eventsUntil([&] { return tool->IsShownOnScreen(); }));
            settle();
            const wxSize before = tool->GetSize();
            sendCommand(*tool, Veltrin::ID_LABEL_CREATE_WORLD);
            settle();
            ASSERT_EQ(tool->getLabelManager()->getLabels().size(), 1u);
            const wxRect view = frame.getGLCanvas()->GetScreenRect();
            const wxPoint middle(view.x + view.width / 2, view.y + view.height / 2);
            const wxRect grown = ci::test::frameOnScreen(*tool);
            keepScreenshot("label-tool-" + std::to_string(GetParam().width));
            EXPECT_NE(tool->GetSize(), before) << "the window took the label's properties";
            EXPECT_FALSE(grown.Contains(middle))
                << "the label tool at " << rectText(grown) << " covers the middle of the view " << middle.x
                << ", " << middle.y;
            EXPECT_TRUE(workArea().Contains(grown)) << rectText(grown);
        });
}

// The Simulation tab after a run: the Results panel's labels whole; where its column scrolls, the
// column's bar drawn in colours that stand out from the tab's background.
TEST_P(VeltrinAppWholeWindowsTest, TheSimulationColumnShowsThatItScrolls)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            pressSimulate(frame);
            settle();
            Veltrin::SimulationPanel& tab = *frame.getSimulationPanel();
            // The Results panel's labels ("Flow error 10211 C2 e", ...) whole beside their values.
            expectLabelsWhole(*tab.getResultsParamsPanel(), "the Results panel");
            TorviKastelworksWidgets::TorviScrollBar* bar = nullptr;
            for (auto* b : windowsBelow<TorviKastelworksWidgets::TorviScrollBar>(tab))
                if (b->IsShownOnScreen())
                    bar = b;
            ASSERT_NE(bar, nullptr) << "the tab's column has a bar";
            wxScrolledWindow* column = nullptr;
            for (wxScrolledWindow* area : windowsBelow<wxScrolledWindow>(tab))
                if (column == nullptr && area->IsShownOnScreen())
                    column = area;
            ASSERT_NE(column, nullptr);
            if (column->GetVirtualSize().y <= column->GetClientSize().y)
                return; // a screen high enough for the whole column: nothing to scroll
            const wxImage shown = ci::test::shownScreenArea(bar->GetScreenRect());
            ASSERT_TRUE(shown.IsOk());
            const wxColour background = tab.GetBackgroundColour();
            int distinct = 0;
            for (int y = 0; y < shown.GetHeight(); ++y)
                for (int x = 0; x < shown.GetWidth(); ++x)
                    if (std::abs(shown.GetRed(x, y) - background.Red()) +
                            std::abs(shown.GetGreen(x, y) - background.Green()) +
                            std::abs(shown.GetBlue(x, y) - background.Blue()) >
                        120)
                        ++distinct;
            keepScreenshot("simulation-tab-" + std::to_string(GetParam().width));
            EXPECT_GT(distinct, shown.GetWidth() * shown.GetHeight() / 10)
                << "the bar's thumb stands out from the background "
                << background.GetAsString().utf8_string();
        });
}

// File > "Import..." of a THERM detail, simulated: the pane of tabs as wide as it was before the
// import, and the Simulate button as far from its left edge and as wide as before it.
TEST_P(VeltrinAppWholeWindowsTest, AThermImportMovesNeitherTheSimulateButtonNorTheTabColumn)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            maximise(frame);
            const auto simulateButton = [&frame]
            {
                return Veltrin::test::findIn<wxButton>(frame.getSimulationPanel(),
                                                       [](wxButton& b) { return b.GetLabel() == "Simulate"; });
            };
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            settle();
            ASSERT_NE(simulateButton(), nullptr);
            const wxRect before = simulateButton()->GetScreenRect();
            const int paneBefore = frame.getMainNotebook()->GetSize().x;

            selectPage(frame, Veltrin::ID_LINES_PANEL);
            dialogs.chooseFile(
                wxString((std::filesystem::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx").wstring()));
            command(frame, Veltrin::ID_IMPORT);
            pressSimulate(frame);
            settle();
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            keepScreenshot("therm-import-" + std::to_string(GetParam().width));
            EXPECT_EQ(frame.getMainNotebook()->GetSize().x, paneBefore) << "the import widened the tab column";
            // Sideways: the column's width holds it (the results' colour scale above it is lower than
            // the empty one, which lifts it).
            const wxRect after = simulateButton()->GetScreenRect();
            EXPECT_TRUE(after.x == before.x && after.width == before.width)
                << "the Simulate button moved from " << rectText(before) << " to " << rectText(after);
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, VeltrinAppWholeWindowsTest,
                         ::testing::Values(Screen{1600, 1000}, Screen{1280, 800}), screenName);

} // namespace
} // namespace veltrin_app_whole_windows_test
