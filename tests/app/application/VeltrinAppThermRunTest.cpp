// Road test of a THERM detail simulated in the real main window: the example wall open, File >
// Import... of CS03 (a cellular shade saved by THERM 7.5), the Simulation tab and Simulate. THERM
// knows no humidity; the new project that the import starts keeps its own internal preset, whose
// humidity follows a class and whose mould air temperature follows the external air, on no boundary
// of the detail and coupled with nothing: the surface condensation and mould analyses cannot be
// prepared. The run still gives the flows with the detail's U-factor on the Flows page, and one box
// per run says which analyses were left out, which condition lacks what and where to set it. The
// detail saved as a ".plq" simulates in the headless runner too: exit 0, the same U-factor, and the
// analyses left out in its JSON.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "ChildProcess.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "SimulationTaskEndRules.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/LeftOutAnalysis.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "../../ci/support/ScratchFolder.h"

#include <wx/aui/auibook.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_therm_run_test
{
namespace
{

using namespace veltrin_app_test;
namespace fs = std::filesystem;

const fs::path kTherm = fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx";

// The U-factor of THERM's "Edge" surface as the run stored it; 0 with a failure without one.
double storedEdgeU(Veltrin::MainFrame& frame)
{
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    const auto* factors = run ? ci::pparam("u_factors", *run) : nullptr;
    const auto* edge = factors ? ci::pparam("u_factor_0", *factors) : nullptr;
    double u = 0.0;
    EXPECT_TRUE(edge != nullptr && ci::get_param("factor", *edge, u)) << "no U-factor stored";
    return u;
}

// Whether the Flows page of the results panel holds the run's "U-factors" popup.
bool uFactorsOnTheFlowsPage(Veltrin::MainFrame& frame)
{
    TorviKastelworksWidgets::TorviParamsPanel* results = frame.getSimulationPanel()->getResultsParamsPanel();
    const auto& pages = results->getControls();
    const auto page = pages.find("simulation_1");
    const auto* run =
        page != pages.end()
            ? dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(page->second.get())
            : nullptr;
    return run != nullptr && run->m_pSubPanel != nullptr &&
           run->m_pSubPanel->getControls().count("u_factors") == 1;
}

// The warning box that says what the run left out: its heading, then the reasons of the surface
// condensation and mould analyses, both about the new project's unused internal preset.
void expectTheAnalysesLeftOut(const wxString& message)
{
    const std::string text = message.utf8_str().data();
    EXPECT_EQ(text.rfind(Veltrin::leftOutAnalysesHeading, 0), 0u) << text;
    EXPECT_NE(
        text.find("\nThe surface condensation analysis cannot be computed: the humidity type "
                  "\"Mar. unknown occupancy\" of boundary condition \"Internal Environment\" derives its "
                  "value from an external condition"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\nThe mould analysis cannot be computed: the air temperature type \"Houses interior\" "
                  "of boundary condition \"Internal Environment\""),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("The condition lies on no boundary of the section"), std::string::npos) << text;
    EXPECT_NE(text.find("under \"Global properties\" the page \"Coupling\", press \"+\""), std::string::npos)
        << text;
}

// The headless runner on `project`: its exit 0 and results, or a failure and an empty tree.
boost::property_tree::ptree runnerResults(const fs::path& project, const fs::path& json)
{
    ci::test::ChildProcess runner(
        {VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(), json.string()});
    const auto exit = runner.wait(std::chrono::minutes(3));
    boost::property_tree::ptree results;
    EXPECT_TRUE(exit && *exit == 0) << runner.standardError();
    if (exit && *exit == 0)
        boost::property_tree::read_json(json.string(), results);
    return results;
}

TEST(VeltrinAppThermRunTest, AnImportedCS03GivesItsUFactorAndSaysWhichAnalysesWereLeftOutOncePerRun)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // File > Import... of the detail over the example wall.
            dialogs.chooseFile(wxString(kTherm.wstring()));
            command(frame, Veltrin::ID_IMPORT);
            Veltrin::test::settleTasks(frame);
            ASSERT_GT(arches(frame), 20u) << "the detail imported";

            // Simulate: one box, its warning of the analyses left out.
            const std::size_t before = dialogs.messages().size();
            dialogs.answer(wxID_OK);
            pressSimulate(frame);
            ASSERT_EQ(dialogs.messages().size(), before + 1) << "one box for the run";
            EXPECT_EQ(dialogs.titles().back(), "Warning");
            expectTheAnalysesLeftOut(dialogs.messages().back());
            EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid()) << "the run succeeded";
            EXPECT_EQ(frame.getMainNotebook()->GetCurrentPage(),
                      static_cast<wxWindow*>(frame.getSimulationPanel()))
                << "the Simulation tab stays";

            // The Flows page with the U-factor, and no condensation page.
            EXPECT_EQ(resultPages(frame), std::vector<wxString>{"Flows"});
            EXPECT_TRUE(uFactorsOnTheFlowsPage(frame));
            const double windowU = storedEdgeU(frame);
            EXPECT_GT(windowU, 0.0);

            // The results shown again on a change of tab: nothing is told twice.
            for (const int page : {Veltrin::ID_BOUNDARY_PANEL, Veltrin::ID_SIMULATION_PANEL})
                selectPage(frame, page);
            Veltrin::test::settleTasks(frame);
            EXPECT_EQ(dialogs.messages().size(), before + 1) << "a box on a change of tab";

            // File > "Save as...", a ".plq" name, Yes to saving the current component only; the
            // saved detail in the headless runner: exit 0, the window's U-factor, the analyses left
            // out.
            ci::test::ScratchFolder files;
            const fs::path saved = files / "cs03.plq";
            dialogs.chooseFile(wxString(saved.wstring()));
            dialogs.answer(wxID_YES);
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            ASSERT_TRUE(fs::exists(saved));
            const boost::property_tree::ptree results = runnerResults(saved, files / "cs03.json");
            EXPECT_DOUBLE_EQ(results.get<double>("simulation_1.u_factors.u_factor_0.factor", 0.0), windowU);
            std::vector<std::string> analyses;
            if (const auto leftOut = results.get_child_optional(ci::heat_conduction_2d::leftOutAnalysesKey))
                for (const auto& [key, entry] : *leftOut)
                    analyses.push_back(entry.get<std::string>("analysis"));
            EXPECT_EQ(analyses, (std::vector<std::string>{"dew", "mold"}));
        });
}

} // namespace
} // namespace veltrin_app_therm_run_test
