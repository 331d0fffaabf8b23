// The ISO 15099 glazing system calculator as a user reaches it in the real
// application: a rectangle drawn, the Areas tab, View > "ISO 15099 glazing
// system" showing the default 4-12-4 unit with the gap's conductivity, argon
// chosen for the gap, a typo in its width kept out, "Click to fill" on the gap
// making it the material editor's material and a click filling the rectangle
// with it; the window closed and opened again with its values; on the
// Boundary tab the command disabled and the window hidden. Then the system
// kept in the project file through File > "Save" and "Open...", and an edit
// in the window asked about before another project opens. The conductivities
// are the ISO 15099 reference values of GlazingReferenceValues.h
// (tests/validation/ci/heat_transfer_reference.py).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "NativeWindowInput.h"

#include "AreasPanel.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GlazingReferenceValues.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "parameter/Parameters.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace veltrin_app_glazing_system_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame;
using Areas = ci::geometry::AreasGUIManager;

TorviISO15099GlazingSystemFrame* glazingWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<TorviISO15099GlazingSystemFrame*>(window))
            return frame;
    return nullptr;
}

// The menu item chosen as a user chooses it.
void chooseMenuItem(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu << " > " << item;
    ASSERT_TRUE(frame.GetMenuBar()->IsEnabled(id)) << menu << " > " << item;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void chooseViewGlazingSystem(Veltrin::MainFrame& frame)
{
    ASSERT_EQ(frame.GetMenuBar()->FindMenuItem("View", "ISO 15099 glazing system"),
              Veltrin::ID_VIEW_GLAZING_SYSTEM);
    chooseMenuItem(frame, "View", "ISO 15099 glazing system");
}

std::size_t glazingWindowCount()
{
    std::size_t count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<TorviISO15099GlazingSystemFrame*>(window) && !window->IsBeingDeleted())
            ++count;
    return count;
}

// The cell's editor opened, `type` acting on its control, the edit ended.
void editCell(wxGrid& grid, int row, int col, const std::function<void(wxWindow&)>& type)
{
    grid.SetGridCursor(row, col);
    ASSERT_TRUE(grid.CanEnableCellControl());
    grid.EnableCellEditControl();
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    type(*editor->GetWindow());
    editor->DecRef();
    // Leaving the cell saves the edit, as Enter or a click elsewhere does.
    grid.DisableCellEditControl();
    ci::test::processPendingEvents();
}

TEST(VeltrinAppGlazingSystemTest, AGapOfTheGlazingWindowFillsTheDrawnArea)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    using namespace glazing_reference;

    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            drawWallOutline(running);

            // Not offered before the Areas tab.
            EXPECT_FALSE(frame.GetMenuBar()->IsEnabled(Veltrin::ID_VIEW_GLAZING_SYSTEM));
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            paint(canvas);
            EXPECT_EQ(glazingWindow(), nullptr);
            chooseViewGlazingSystem(frame);
            TorviISO15099GlazingSystemFrame* window = glazingWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->IsShown());
            wxGrid& grid = *window->getInputGrid();
            ASSERT_EQ(grid.GetNumberRows(), 3);
            EXPECT_EQ(grid.GetRowLabelValue(1), "Gap 1");
            EXPECT_EQ(grid.GetCellValue(0, 1), "4.0000");
            EXPECT_EQ(grid.GetCellValue(1, 1), "12.0000");
            EXPECT_EQ(grid.GetCellValue(2, 1), "4.0000");
            EXPECT_EQ(grid.GetCellValue(1, 0), "Air");
            EXPECT_EQ(grid.GetCellValue(1, 6), wxString::Format("%.4f", kAir12Winter));

            // Argon in the gap's name cell.
            editCell(grid, 1, 0,
                     [](wxWindow& control)
                     {
                         auto& gases = dynamic_cast<wxComboBox&>(control);
                         gases.SetSelection(gases.FindString("Argon"));
                     });
            EXPECT_EQ(grid.GetCellValue(1, 0), "Argon");
            EXPECT_EQ(grid.GetCellValue(1, 6), wxString::Format("%.4f", kArgon12Winter));
            // A typo as its width: the width stays and shows again.
            editCell(grid, 1, 1,
                     [](wxWindow& control) { dynamic_cast<wxTextCtrl&>(control).ChangeValue("abc"); });
            EXPECT_EQ(grid.GetCellValue(1, 1), "12.0000");
            EXPECT_EQ(grid.GetCellValue(1, 6), wxString::Format("%.4f", kArgon12Winter));

            // "Click to fill" on Gap 1: the material editor's material, and the fill tool.
            wxGridEvent fill(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, 1, window->getFillColumn());
            grid.ProcessWindowEvent(fill);
            ci::test::processPendingEvents();
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            EXPECT_EQ(editor.getMaterial(false).m_strName, L"Argon");
            EXPECT_NEAR(editor.getMaterial(false).m_conductivity.x, kArgon12Winter,
                        kRelativeTolerance * kArgon12Winter);
            paint(canvas);
            clickAt(canvas, {0.15, 0.5});
            const auto areas =
                boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
            ASSERT_TRUE(areas);
            const Areas::cycle_t* area = areaAround(*areas, {0.15, 0.5});
            ASSERT_TRUE(area);
            EXPECT_EQ(area->m_strName, L"Argon");
            EXPECT_NEAR(area->m_conductivity.x, kArgon12Winter, kRelativeTolerance * kArgon12Winter);

            // Closed and opened again: the same window with the same values.
            window->Close();
            ci::test::processPendingEvents();
            EXPECT_FALSE(window->IsShown());
            chooseViewGlazingSystem(frame);
            EXPECT_EQ(glazingWindow(), window);
            EXPECT_TRUE(window->IsShown());
            EXPECT_EQ(grid.GetCellValue(1, 0), "Argon");
            EXPECT_EQ(grid.GetCellValue(1, 1), "12.0000");
            EXPECT_EQ(grid.GetCellValue(1, 6), wxString::Format("%.4f", kArgon12Winter));

            // The Boundary tab: the command is off and the window hidden.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            EXPECT_FALSE(window->IsShown());
            EXPECT_FALSE(frame.GetMenuBar()->IsEnabled(Veltrin::ID_VIEW_GLAZING_SYSTEM));
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppGlazingSystemTest, TheGlazingSystemIsKeptInTheProjectFile)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    using namespace glazing_reference;
    const wxString project = wxString((user.home() / "glazing.plz").wstring());

    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            drawWallOutline(running);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            paint(canvas);

            // Chosen twice: one window.
            chooseViewGlazingSystem(frame);
            chooseViewGlazingSystem(frame);
            ASSERT_EQ(glazingWindowCount(), 1u);
            TorviISO15099GlazingSystemFrame* window = glazingWindow();
            ASSERT_TRUE(window->IsShown());
            editCell(*window->getInputGrid(), 1, 0,
                     [](wxWindow& control)
                     {
                         auto& gases = dynamic_cast<wxComboBox&>(control);
                         gases.SetSelection(gases.FindString("Argon"));
                     });
            ASSERT_EQ(window->getInputGrid()->GetCellValue(1, 0), "Argon");

            // File > "Save": the new project's file is asked for.
            dialogs.chooseFile(project);
            chooseMenuItem(frame, "File", "Save");
            ASSERT_EQ(frame.getProjectFile(), project);
            EXPECT_FALSE(frame.getProject()->isDirty());

            // File > "Open..." of the file: no question, and the window goes with the project.
            const std::size_t asked = dialogs.messages().size();
            dialogs.chooseFile(project);
            chooseMenuItem(frame, "File", "Open...");
            Veltrin::test::settleTasks(frame);
            EXPECT_EQ(dialogs.messages().size(), asked + 1) << "the Open dialog only";
            EXPECT_EQ(glazingWindowCount(), 0u);

            // Opened again on the Areas tab: the argon gap from the file.
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            chooseViewGlazingSystem(frame);
            ASSERT_EQ(glazingWindowCount(), 1u);
            window = glazingWindow();
            wxGrid& grid = *window->getInputGrid();
            EXPECT_EQ(grid.GetCellValue(1, 0), "Argon");
            EXPECT_EQ(grid.GetCellValue(1, 6), wxString::Format("%.4f", kArgon12Winter));

            // Krypton, then File > "Open...": the edit counts as a change and is asked about.
            editCell(grid, 1, 0,
                     [](wxWindow& control)
                     {
                         auto& gases = dynamic_cast<wxComboBox&>(control);
                         gases.SetSelection(gases.FindString("Krypton"));
                     });
            ASSERT_EQ(grid.GetCellValue(1, 0), "Krypton");
            dialogs.answer(wxID_CANCEL);
            chooseMenuItem(frame, "File", "Open...");
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), "Project has been modified. Do you want to save its changes?");
            EXPECT_EQ(glazingWindow(), window) << "Cancel keeps the project and its window";

            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_glazing_system_test
