// The Lines and Simulation tabs of a 3D project as real panels: sections
// added, cloned and removed (asked first), the snap section, the one section
// used for 3D; the Simulation tab's choice between a section's results and
// the whole model's, its section events and the 3D equivalent-conductivity
// dialog.

#include <GL/glew.h>

#include "Tabs3DTestFrame.h"

#include "LambdaEqDlg.h"
#include "ModalDialogAnswers.h"
#include "SimulationResultGUIManagerBase.h"

#include "Graph2DGUIManagerInst.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

namespace tabs_3d_test
{
namespace
{

using LinesEditor = ci::geometry::LinesGUIManager;

// The fixture builds a real window with the default number of sections. The dialog answers are
// declared after the window and so are destroyed before it.
class LinesTab3DTest : public ::testing::Test
{
protected:
    // Gives null when the current manager is not a lines editor. The tests below dereference the
    // result directly, so call it only with a lines section current.
    boost::shared_ptr<LinesEditor> currentLinesEditor() const
    {
        return boost::dynamic_pointer_cast<LinesEditor>(window.lines->getCurrentConstructionLinesManager());
    }
    void chooseSnap(int entry)
    {
        // SetSelection changes the entry but sends no event in wxWidgets, so the event a user's
        // choice would cause is built and sent by hand.
        window.lines->getSnapSectionChoice()->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, window.lines->getSnapSectionChoice()->GetId());
        event.SetEventObject(window.lines->getSnapSectionChoice());
        window.lines->getSnapSectionChoice()->ProcessWindowEvent(event);
    }
    void useFor3D(bool on)
    {
        wxCheckBox* box = window.lines->getUseDefaultDirectionsFor3DCheckBox();
        // SetValue sends no event either. The handler runs only because of the event below.
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        // IsChecked() of a check box event reads this integer, so it has to agree with the value
        // set on the box.
        event.SetInt(on ? 1 : 0);
        box->ProcessWindowEvent(event);
    }

    Tabs3DFrame window;
    ci::test::ModalDialogAnswers dialogs;
};

TEST_F(LinesTab3DTest, AddAndCloneReachTheWindowAndACloneCarriesTheSectionButNotTheMark)
{
    // Without this mark on section 0, the later check that the clone is unmarked would prove
    // nothing.
    ASSERT_TRUE(window.markedFor3D(0)) << "a new 3D project leads with its first section";
    click(window.lines->addButton());
    EXPECT_EQ(window.added, 1);
    EXPECT_EQ(window.project->getNumSections(), 2);
    EXPECT_EQ(window.lines->m_iCurrentConstructionLines, 1);
    EXPECT_TRUE(linePoints(*window.project, 1).empty());

    // Clone section 0, the one marked for 3D.
    window.current = 0;
    // Adding made section 1 current. The index is put back to 0 and the window regenerated, so
    // that the clone button works on section 0.
    window.regenerate();
    click(window.lines->cloneButton());
    EXPECT_EQ(window.added, 2);
    ASSERT_EQ(window.project->getNumSections(), 3);
    EXPECT_EQ(window.lines->m_iCurrentConstructionLines, 2);
    EXPECT_EQ(linePoints(*window.project, 2), linePoints(*window.project, 0)) << "the clone has the lines";
    EXPECT_TRUE(window.markedFor3D(0));
    EXPECT_FALSE(window.markedFor3D(2));
    // The clone is current now, so the box shows the clone's state and not that of section 0.
    EXPECT_FALSE(window.lines->getUseDefaultDirectionsFor3DCheckBox()->GetValue());
    std::wstring name;
    window.project->getSectionName(2, name);
    // The name shown is made from the index plus one: index 2 gives "Component 3".
    EXPECT_EQ(name, L"Component 3") << "a clone has no stored name";
}

TEST_F(LinesTab3DTest, OnlyOneSectionIsMarkedForThe3DSimulation)
{
    click(window.lines->addButton());
    ASSERT_EQ(window.lines->m_iCurrentConstructionLines, 1);
    // Marking section 1 has to clear section 0, which held the mark from the start.
    useFor3D(true);
    EXPECT_TRUE(window.markedFor3D(1));
    EXPECT_FALSE(window.markedFor3D(0));
    // Clearing the mark does not hand it back to section 0. A project with no marked section is a
    // valid state.
    useFor3D(false);
    EXPECT_FALSE(window.markedFor3D(1));
    EXPECT_FALSE(window.markedFor3D(0));
}

TEST_F(LinesTab3DTest, RemovingAsksAndOnlyYesRemovesThroughTheDocument)
{
    click(window.lines->addButton());
    ASSERT_EQ(window.project->getNumSections(), 2);
    // The answer is queued before the click, because the question is modal and the click does not
    // return until it is closed.
    dialogs.answer(wxID_NO);
    click(window.lines->removeButton());
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(window.project->getNumSections(), 2);
    EXPECT_TRUE(window.removed.empty());

    dialogs.answer(wxID_YES);
    click(window.lines->removeButton());
    EXPECT_EQ(window.project->getNumSections(), 1);
    // Index 1 is the section that was added last and was therefore current when the button was
    // pressed.
    EXPECT_EQ(window.removed, std::vector<int>{1});

    // The only section stays: the document refuses, nothing is reported.
    dialogs.answer(wxID_YES);
    click(window.lines->removeButton());
    EXPECT_EQ(window.project->getNumSections(), 1);
    EXPECT_EQ(window.removed, std::vector<int>{1});
}

TEST_F(LinesTab3DTest, TheSnapSectionOffersAnotherSectionsLinesOnly)
{
    // With two sections the choice has three entries: 0 for no snapping, then entry n for section
    // n - 1. Section 0 is current, so entry 2 offers section 1 and gives one graph, while entry 1
    // is the current section itself and falls back to entry 0.
    click(window.lines->addButton());
    window.current = 0;
    window.regenerate();
    struct Row
    {
        int entry;
        int shownAfter;
        std::size_t snapGraphs;
    } rows[] = {{2, 2, 1}, {1, 0, 0}, {0, 0, 0}};
    for (const Row& row : rows)
    {
        // Read anew for each row, so that every choice has to cause exactly one regeneration, the
        // refused one included.
        const int regenerations = window.regenerations;
        chooseSnap(row.entry);
        EXPECT_EQ(window.regenerations, regenerations + 1) << row.entry;
        EXPECT_EQ(window.lines->getSnapSectionChoice()->GetSelection(), row.shownAfter) << row.entry;
        EXPECT_EQ(currentLinesEditor()->getSnapGraphs().size(), row.snapGraphs) << row.entry;
    }
    // An entry past the sections adds none.
    window.lines->getSnapSectionChoice()->Append("stale");
    // Entry 3 would mean section index 2, but the project has only 0 and 1. No event is sent here,
    // so the update is called directly.
    window.lines->getSnapSectionChoice()->SetSelection(3);
    window.lines->updateGUIManager();
    EXPECT_TRUE(currentLinesEditor()->getSnapGraphs().empty());
}

class SimulationTab3DTest : public ::testing::Test
{
protected:
    // Only the shown entry changes, with no event. With two sections, entries 0 and 1 are the
    // sections and entry 2 is the whole model.
    void show(int entry) { window.simulation->getSectionChoice()->SetSelection(entry); }
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> simulator3D() const
    {
        return boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulatorValidator>(
            window.project->getValidatorGraph3D().getSimulatorValidator());
    }
    // A 3D result of L3D 12.5 W/K, the area of 10 m² entered earlier.
    void fileResult(bool autoUpdate)
    {
        // The map is taken by reference, so the entries land in the validator itself. The two L3D
        // values differ, 12.5 in the results and 3.0 in the stored dialog input, so a test can
        // tell which one was used.
        ci::ParameterMap& outputs = simulator3D()->getParameterMap();
        outputs["simulation_1"] = ci::ParameterMap{{"l3d", 12.5}};
        outputs["lambda_eq"] = ci::ParameterMap{{"a", 10.0}, {"l3d", 3.0}, {"auto_update", autoUpdate}};
    }
    // The action is registered first, since showLambdaEqDlg blocks until the action ends the
    // dialog. The parameters are copied out while the dialog still exists.
    ci::ParameterMap shownInDialog(int ending)
    {
        ci::ParameterMap shown;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                // Events still waiting from the opening of the dialog are handled before its
                // values are read.
                ci::test::processPendingEvents();
                shown = dynamic_cast<LambdaEqDlg&>(dialog).getParameters();
                dialog.EndModal(ending);
            });
        window.simulation->showLambdaEqDlg();
        return shown;
    }
    static double value(const ci::ParameterMap& map, const char* key)
    {
        // A start value that no test expects, so a missing key cannot pass for a result.
        double v = -999;
        ci::get_param(key, map, v);
        return v;
    }

    // Two sections, so that a section's results and the whole model's can be told apart.
    Tabs3DFrame window{2};
    ci::test::ModalDialogAnswers dialogs;
};

TEST_F(SimulationTab3DTest, TheCurrentResultsAreTheWholeModelsOnlyWith3DChosen)
{
    const auto results3D = window.simulation->get3DSimulationManager();
    ASSERT_TRUE(results3D);
    const auto& sections = window.simulation->getSimulationManagers();
    show(2);
    EXPECT_TRUE(window.simulation->isCurrentSimulation3D());
    EXPECT_EQ(window.simulation->getCurrentSimulationManager(), results3D);
    EXPECT_EQ(window.simulation->getCurrentSimulatorValidator(), simulator3D());
    EXPECT_TRUE(window.simulation->getCurrentGlobalParametersValidator());
    show(1);
    // show() sends no event, so the tab's section index is set by hand to match the entry.
    window.simulation->m_iCurrentConstructionLines = 1;
    EXPECT_FALSE(window.simulation->isCurrentSimulation3D());
    EXPECT_EQ(window.simulation->getCurrentSimulationManager(), sections.at(1).at(0).at(0));
    // An empty choice has no selection. The tab then falls back to the current section, still
    // index 1, and not to the 3D results.
    window.simulation->getSectionChoice()->Clear();
    EXPECT_FALSE(window.simulation->isCurrentSimulation3D());
    EXPECT_EQ(window.simulation->getCurrentSimulationManager(), sections.at(1).at(0).at(0));
}

TEST_F(SimulationTab3DTest, OnlyANewValidEntrySendsOneSectionEventWithIdZero)
{
    show(0);
    // Entry 0 is already shown, and -1, 3 and 7 lie outside the entries 0 to 2. None of them may
    // send an event or move the selection.
    for (const int ignored : {0, -1, 3, 7})
        window.simulation->setCurrentSimulationSection(ignored);
    EXPECT_TRUE(window.sectionEvents.empty());
    EXPECT_EQ(window.simulation->getSectionChoice()->GetSelection(), 0);
    window.simulation->setCurrentSimulationSection(2);
    ASSERT_EQ(window.sectionEvents.size(), 1u);
    const auto& event = dynamic_cast<const wxCommandEvent&>(*window.sectionEvents[0]);
    EXPECT_EQ(event.GetEventType(), wxEVT_COMBOBOX);
    EXPECT_EQ(event.GetId(), 0);
    EXPECT_EQ(event.GetInt(), 2);
    EXPECT_EQ(event.GetEventObject(), window.simulation->getSectionChoice());
    EXPECT_TRUE(window.simulation->isCurrentSimulation3D());
}

TEST_F(SimulationTab3DTest, TheLambdaEqDialogIn3DTakesL3DFromTheResultsAndOkStoresIt)
{
    show(2);
    // Without results there is nothing to show.
    window.simulation->showLambdaEqDlg();
    EXPECT_TRUE(dialogs.titles().empty());

    // Auto update is on, so the 12.5 of the results replaces the stored 3.0 in the dialog.
    fileResult(true);
    const ci::ParameterMap shown = shownInDialog(wxID_OK);
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_DOUBLE_EQ(value(shown, "l3d"), 12.5);
    // u is L3D over the area, 12.5 / 10 = 1.25, and RT is its inverse, 1 / 1.25 = 0.8.
    EXPECT_NEAR(value(shown, "u"), 1.25, 1e-12);
    EXPECT_NEAR(value(shown, "RT"), 0.8, 1e-12);
    EXPECT_NEAR(value(shown, "Rt"), 0.63, 1e-12) << "0.8 - 0.13 - 0.04";
    const ci::ParameterMap* stored = ci::pparam("lambda_eq", simulator3D()->getParameterMap());
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(value(*stored, "u"), 1.25, 1e-12);
    EXPECT_EQ(window.resultsModified, 1);
    // Looks for a descriptor whose "bind" names the stored map. The `described ||` keeps an
    // earlier hit when later descriptors do not match.
    bool described = false;
    for (const ci::ParameterMap& descriptor : simulator3D()->getDescriptors())
    {
        std::string bind;
        described = described || (ci::get_param("bind", descriptor, bind) && bind == "lambda_eq");
    }
    EXPECT_TRUE(described);

    // Cancel changes nothing; without auto update the entered L3D stays.
    fileResult(false);
    // A copy, not the pointer, because the pointer leads into the live map that the dialog could
    // change. fileResult has just overwritten what OK stored, so the L3D in it is 3.0 again.
    const ci::ParameterMap before = *ci::pparam("lambda_eq", simulator3D()->getParameterMap());
    const ci::ParameterMap kept = shownInDialog(wxID_CANCEL);
    EXPECT_DOUBLE_EQ(value(kept, "l3d"), 3.0);
    // Still the one report from the earlier OK.
    EXPECT_EQ(window.resultsModified, 1);
    EXPECT_DOUBLE_EQ(value(*ci::pparam("lambda_eq", simulator3D()->getParameterMap()), "l3d"),
                     value(before, "l3d"));
}

TEST(LambdaEq3DTest, AZeroAreaGivesNoTransmittanceAndNoDivision)
{
    ci::ParameterMap values{{"l3d", 12.5}, {"a", 0.0}, {"s", 0.3}};
    LambdaEqDlg::updateLambdaEq(values, true);
    // The start values are not 0, so the zeros expected below must have been written by the
    // calculation.
    double u = -1, rt = -1, rtt = -1, lambda = -1;
    ci::get_param("u", values, u);
    ci::get_param("RT", values, rt);
    ci::get_param("Rt", values, rtt);
    ci::get_param("lambda", values, lambda);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(rt, 0.0);
    // With u and RT set to 0 the fixed 0.17 is still subtracted, 0 - 0.13 - 0.04 = -0.17, while
    // lambda stays 0 although a thickness is given.
    EXPECT_NEAR(rtt, -0.17, 1e-12);
    EXPECT_EQ(lambda, 0.0);
}

} // namespace
} // namespace tabs_3d_test
