// The README's first wall on real windows under Xvfb, from the example project
// on: named at start-up, examples/plane-wall.plq opens in the main window;
// passing the Boundary tab to the Simulation tab and pressing "Simulate" runs
// the default scripts, and the run's U is the wall's of EN ISO 6946, clause 6
// (plane layers, horizontal heat flow): U = 1 / (Rsi + Σd/λ + Rse) with the
// layers and surface resistances the example was made with
// (MakeExampleProject.cpp).

#include "MainFrameTestSupport.h"

#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "ValidatorGraphInst.h"
#include "python/PythonContext.h"

#include "AnySerializationTypes.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <filesystem>

namespace Veltrin::test
{
namespace
{

TEST(ExampleProjectWindowTest, NamedAtStartUpItOpensAndSimulateGivesTheWallsU)
{
    // What the application sets up before its main window: the value types, the
    // interpreter and both math libraries.
    addAnySerializationTypes();
    PythonContext::init();
    ASSERT_TRUE(torviMKLLoad());
    ASSERT_TRUE(torviIPPLoad());
    SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path example = VELTRIN_EXAMPLE_PROJECT;

    auto* frame = shared.newWindow();
    frame->init(wxString(example.wstring()), wxEmptyString);
    frame->Show();
    settleTasks(*frame);
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - plane-wall.plq"));

    const auto simulator = shared.project->getValidatorGraph()->getSimulatorValidator();
    for (const int page : {ID_BOUNDARY_PANEL, ID_SIMULATION_PANEL})
    {
        frame->getMainNotebook()->SetSelection(frame->pagePosition(page));
        settleTasks(*frame);
    }
    EXPECT_FALSE(simulator->isValid()) << "opening and passing the tabs never simulates";

    wxButton* const simulate =
        findIn<wxButton>(frame, [](wxButton& button) { return button.GetLabel() == wxT("Simulate"); });
    ASSERT_NE(simulate, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, simulate->GetId());
    press.SetEventObject(simulate);
    simulate->ProcessWindowEvent(press);
    settleTasks(*frame);

    const ci::ParameterMap* flows = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1", simulator->getParameterMap(), flows));
    double u = 0.0;
    ASSERT_TRUE(ci::get_param("u", *flows, u));
    const double resistance = 0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;
    EXPECT_NEAR(u, 1.0 / resistance, 1e-3 / resistance);

    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
} // namespace Veltrin::test
