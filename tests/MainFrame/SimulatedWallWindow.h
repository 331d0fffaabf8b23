#pragma once

// A main window over the plane wall of the driver's end-to-end tests, which
// the notebook's road simulates as a user's clicks do (Boundary, then
// Simulation), for the tests of the Simulation tab on real windows.

#include "MainFrame.h"

#include "AuiArt.h"
#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "TaskManager.h"
#include "python/PythonContext.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <functional>

namespace Veltrin::test
{

class SimulatedWallWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addAnySerializationTypes();
        PythonContext::init();
        frame = showNewWindow(shared.newWindow());
        driver_project::DriverProject editors;
        editors.graph = shared.project->getValidatorGraph();
        wall.build(editors);
        frame->generateProjectManagers(true, true);
        shared.settings->m_parameters["simulation"] = ci::ParameterMap{{"auto_on_simulation_tab", true}};
        panel = frame->getSimulationPanel();
        canvas = frame->getGLCanvas();
    }

    void TearDown() override
    {
        settle();
        destroyWindow(frame);
    }

    void settle()
    {
        wxAuiNotebook& notebook = *frame->getMainNotebook();
        for (int i = 0; i < 2000; ++i)
        {
            frame->waitForTasksEnd();
            ci::test::processPendingEvents();
            if (!frame->getTaskManager()->hasRunningTasks() && notebook.IsEnabled())
                return;
        }
        ADD_FAILURE() << "the tasks did not end";
    }

    void showPage(int id)
    {
        frame->getMainNotebook()->SetSelection(frame->pagePosition(id));
        settle();
    }

    // The wall is simulated on the way to the Simulation tab.
    void simulate()
    {
        showPage(ID_BOUNDARY_PANEL);
        showPage(ID_SIMULATION_PANEL);
        ASSERT_TRUE(panel->getCurrentSimulationManager());
    }

    void click(wxWindow* target) { ci::test::pressButton(*target); }

    bool highlighted(wxWindow* target) const
    {
        return target->GetBackgroundColour() == AuiArt::getGraphicLayout()->m_selectionColor;
    }

    SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    driver_project::PlaneWall wall;
    MainFrame* frame = nullptr;
    SimulationPanel* panel = nullptr;
    GLCanvas* canvas = nullptr;
};

} // namespace Veltrin::test
