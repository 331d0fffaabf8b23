// The glazing window of the 3D window, whose sections are areas sets of
// their own: the window is made once for the set shown on the Areas tab, and
// its system goes back to that set only, also after another set was shown,
// when the project is saved, when the unsaved-changes question comes, and
// where the set stands after sections before it were removed; a removed set
// gets nothing. Its database path goes into the settings, and opening a
// project closes it.

#include "MainFrame3DFixture.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "AreasPanel3D.h"
#include "GuiTestEnvironment.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData3D.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <wx/button.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using Combo = TorviKastelworksWidgets::TorviComboBox;
using Glazing = TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame;
using System = ci::heat_conduction_2d::ISO15099GlazingSystem;
using SystemPtr = boost::shared_ptr<System>;

std::vector<Glazing*> glazingWindows()
{
    std::vector<Glazing*> found;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* glazing = dynamic_cast<Glazing*>(window))
            if (!glazing->IsBeingDeleted())
                found.push_back(glazing);
    return found;
}

// The cell's editor opened, the text typed and the cell left, as a user does.
void typeCell(wxGrid& grid, int row, int col, const wxString& text)
{
    grid.SetGridCursor(row, col);
    ASSERT_TRUE(grid.CanEnableCellControl());
    grid.EnableCellEditControl();
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    dynamic_cast<wxTextCtrl&>(*editor->GetWindow()).ChangeValue(text);
    editor->DecRef();
    grid.DisableCellEditControl();
    ci::test::processPendingEvents();
}

class GlazingWriteBack3DWindowTest : public test::MainFrame3DFixture
{
protected:
    // The glazing system is a value type of the 2D archive.
    GlazingWriteBack3DWindowTest() : MainFrame3DFixture(true) {}

    void SetUp() override
    {
        MainFrame3DFixture::SetUp();
        folder = wxFileName::CreateTempFileName("veltringlazing");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
    }
    void TearDown() override
    {
        MainFrame3DFixture::TearDown();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // A user's choice of the Areas tab's section.
    void chooseAreasSection(int item) { choose(frame->getAreasPanel3D()->getSectionChoice(), item); }
    void chooseViewGlazingSystem()
    {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_VIEW_GLAZING_SYSTEM);
        ASSERT_TRUE(item && item->IsEnabled());
        wxCommandEvent command(wxEVT_MENU, ID_VIEW_GLAZING_SYSTEM);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        ci::test::processPendingEvents();
    }

    ci::ParameterMap& areasParameters(ProjectData& project, int section) const
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            project.getValidatorGraph()->getAreasValidator(section, 0));
        EXPECT_TRUE(node && node->getGraph());
        return node->getGraph()->getParameterMap();
    }
    SystemPtr stored(ProjectData& project, int section) const
    {
        SystemPtr system;
        ci::get_param("iso_15099_glazing_system", areasParameters(project, section), system);
        return system;
    }
    void store(int section, const SystemPtr& system)
    {
        areasParameters(*document, section)["iso_15099_glazing_system"] = system;
    }

    wxString folder;
};

SystemPtr tripleGlazing()
{
    auto system = boost::make_shared<System>();
    system->name = "Triple";
    system->thickness = {0.004, 0.016, 0.004, 0.016, 0.004};
    return system;
}

SystemPtr secondSetsGlazing()
{
    auto system = boost::make_shared<System>();
    system->name = "Second";
    system->thickness = {0.006, 0.020, 0.006};
    return system;
}

TEST_F(GlazingWriteBack3DWindowTest, TheSystemGoesBackToItsOwnSetAfterAnotherWasShownAndIsKeptInTheFile)
{
    withSections(2);
    store(0, tripleGlazing());
    const SystemPtr second = secondSetsGlazing();
    store(1, second);
    showPage(ID_AREAS_PANEL);
    chooseAreasSection(0);
    ASSERT_EQ(frame->getCurrentConstructionLines(), 0);

    // Twice: one window, with the first set's triple glazing.
    chooseViewGlazingSystem();
    chooseViewGlazingSystem();
    ASSERT_EQ(glazingWindows().size(), 1u);
    Glazing& window = *glazingWindows().front();
    EXPECT_TRUE(window.IsShown());
    wxGrid& grid = *window.getInputGrid();
    ASSERT_EQ(grid.GetNumberRows(), 5);

    // The first gap 14 mm wide, and a window database chosen.
    typeCell(grid, 1, 1, "14");
    ASSERT_NEAR(window.getGlazingSystem()->thickness.at(1), 0.014, 1e-12);
    const wxString database = folder + "/windows.mdb";
    wxFile(database, wxFile::write).Close();
    dialogs.chooseFile(database);
    wxCommandEvent load(wxEVT_BUTTON, window.getLoadDatabaseButton()->GetId());
    load.SetEventObject(window.getLoadDatabaseButton());
    window.getLoadDatabaseButton()->ProcessWindowEvent(load);
    ci::test::processPendingEvents();
    ASSERT_EQ(window.getDatabasePath(), database.ToStdWstring());

    // The second set shown: the window keeps the first set's system.
    chooseAreasSection(1);
    ASSERT_EQ(frame->getCurrentConstructionLines(), 1);
    chooseViewGlazingSystem();
    ASSERT_EQ(glazingWindows().size(), 1u);
    EXPECT_EQ(grid.GetNumberRows(), 5);

    // The edit makes the project modified before the question is asked.
    document->makeUndirty();
    dialogs.answer(wxID_NO);
    EXPECT_TRUE(frame->checkModifiedProject());
    ASSERT_EQ(dialogs.messages().size(), 2u) << "the file dialog, then the question";
    EXPECT_EQ(dialogs.messages().back(), "Project has been modified. Do you want to save its changes?");
    ASSERT_TRUE(stored(*document, 0));
    EXPECT_NEAR(stored(*document, 0)->thickness.at(1), 0.014, 1e-12);
    EXPECT_NE(stored(*document, 0), window.getGlazingSystem()) << "the set holds a copy";
    EXPECT_EQ(stored(*document, 1), second) << "the shown set keeps its own system";
    std::wstring path;
    ci::get_param("iso_15099_glazing_database", *ci::pparam("gui", shared.settings->m_parameters), path);
    EXPECT_EQ(path, database.ToStdWstring());

    // An edit after that reaches the file through the save.
    typeCell(grid, 3, 1, "18");
    const wxString model = folder + "/model.plz";
    ASSERT_TRUE(frame->saveProject(model, 0));
    EXPECT_FALSE(document->isDirty());
    EXPECT_NEAR(stored(*document, 0)->thickness.at(3), 0.018, 1e-12);
    // Nothing changed since: no question.
    EXPECT_TRUE(frame->checkModifiedProject());
    EXPECT_EQ(dialogs.messages().size(), 2u);

    // Opening the file closes the window; the file holds both sets' systems.
    ASSERT_TRUE(frame->loadProject(model, true, false));
    settleTasks();
    ci::test::processPendingEvents();
    EXPECT_TRUE(glazingWindows().empty());
    const SystemPtr first = stored(*document, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Triple");
    EXPECT_EQ(first->thickness, (std::vector<double>{0.004, 0.014, 0.004, 0.018, 0.004}));
    const SystemPtr other = stored(*document, 1);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->name, "Second");
    EXPECT_EQ(other->thickness, second->thickness);

    // Opened again, the window starts from the section shown.
    showPage(ID_AREAS_PANEL);
    chooseAreasSection(0);
    chooseViewGlazingSystem();
    ASSERT_EQ(glazingWindows().size(), 1u);
    EXPECT_EQ(glazingWindows().front()->getInputGrid()->GetCellValue(3, 1), "18.0000");
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(GlazingWriteBack3DWindowTest, ASetThatMovedIsFollowedAndARemovedOneGetsNothing)
{
    withSections(3);
    showPage(ID_AREAS_PANEL);
    chooseAreasSection(1);
    chooseViewGlazingSystem();
    ASSERT_EQ(glazingWindows().size(), 1u);
    Glazing& window = *glazingWindows().front();
    typeCell(*window.getInputGrid(), 1, 1, "15");

    // The section before it removed: the set is now the first.
    ASSERT_TRUE(document->removeSection(0));
    frame->sectionRemoved(0);
    settleTasks();
    frame->updateISO1099GlazingSystemParams();
    ASSERT_TRUE(stored(*document, 0));
    EXPECT_NEAR(stored(*document, 0)->thickness.at(1), 0.015, 1e-12);
    EXPECT_FALSE(stored(*document, 1)) << "the set that took its old index";

    // Its own section removed: nothing is written anywhere.
    typeCell(*window.getInputGrid(), 1, 1, "16");
    ASSERT_TRUE(document->removeSection(0));
    frame->sectionRemoved(0);
    settleTasks();
    document->makeUndirty();
    frame->updateISO1099GlazingSystemParams();
    EXPECT_FALSE(stored(*document, 0));
    EXPECT_FALSE(document->isDirty());
}

} // namespace
