// The default scripts' side of the task protocol, through the headless runner: under every
// interface language the program offers they run as they are and print nothing when they succeed
// (the driver's translated labels reach the kept runs' names), and a `simulate` call that the
// driver refuses fails the task with a traceback through the simulation script; the script's own
// check of the environments says what the task's refusal says.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"
#include "PythonTaskTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "ProjectRunner.h"
#include "Settings.h"
#include "ShellTestSupport.h"
#include "heat_conduction_2d/RunEnvironments.h"
#include "parameter/Descriptors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;

// One interface language with the words its catalogue gives the driver's run labels; English
// runs without a catalogue.
struct LanguageCase
{
    const char* code;
    const char* advanced;
    const char* flows;
    const char* dew;
    const char* mold;
};

const LanguageCase languageCases[] = {
    {"en_US", "Advanced", "Flows", "Surf. cond.", "Mold"},
    {"it_IT", "Avanzate", "Flussi", "Cond. sup.", "Muffa"},
    {"fr_FR", "Avancé", "Flux", "Cond. surf.", "Moisissure"},
    {"es_ES", "Avanzado", "Flujos", "Cond. sup.", "Moho"},
};

void compileCatalogue(const fs::path& mo, const LanguageCase& language)
{
    std::string po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    const std::pair<const char*, const char*> entries[] = {{"Advanced", language.advanced},
                                                           {"Flows", language.flows},
                                                           {"Surf. cond.", language.dew},
                                                           {"Mold", language.mold}};
    for (const auto& [id, translation] : entries)
        po += "msgid \"" + std::string(id) + "\"\nmsgstr \"" + translation + "\"\n\n";
    fs::path source = mo;
    source.replace_extension(".po");
    fs::create_directories(mo.parent_path());
    ci::test::writeFileBytes(source, po);
    ASSERT_EQ(ci::test::runProgram({"msgfmt", "-o", mo.string(), source.string()}), 0) << "msgfmt failed";
}

// The language codes the settings offer in "localization"/"language".
std::vector<std::string> offeredLanguages()
{
    std::vector<std::string> codes;
    for (const ci::ParameterMap& group : Settings::getParameterDescriptors())
    {
        std::string bind;
        if (!ci::get_param("bind", group, bind) || bind != "localization")
            continue;
        std::vector<ci::ParameterMap> settings;
        ci::get_param("parameter_map", group, settings);
        for (const ci::ParameterMap& setting : settings)
        {
            if (!ci::get_param("bind", setting, bind) || bind != "language")
                continue;
            ci::ChoiceList choices;
            ci::getDescriptorChoices(setting, choices);
            for (const auto& choice : choices)
                codes.push_back(choice.second);
        }
    }
    return codes;
}

TEST(DefaultScriptsProtocolLanguagesTest, TheTableCoversEveryLanguageTheSettingsOffer)
{
    std::vector<std::string> table;
    for (const LanguageCase& language : languageCases)
        table.emplace_back(language.code);
    EXPECT_EQ(offeredLanguages(), table);
}

TEST(DefaultScriptsProtocolLanguagesTest, TheRunnerTakesALanguageCode)
{
    runner::RunnerOptions options;
    std::string error;
    const char* withLanguage[] = {"runner", "res", "wall.plq", "out.json", "--language", "it_IT"};
    ASSERT_TRUE(runner::parseRunnerArguments(6, withLanguage, options, error)) << error;
    EXPECT_EQ(options.language, "it_IT");
    for (const std::vector<const char*>& refused :
         {std::vector<const char*>{"runner", "a", "b", "c", "--language"},
          std::vector<const char*>{"runner", "a", "b", "c", "--language", ""}})
    {
        runner::RunnerOptions ignored;
        error.clear();
        EXPECT_FALSE(
            runner::parseRunnerArguments(static_cast<int>(refused.size()), refused.data(), ignored, error));
        EXPECT_NE(error.find("--language needs"), std::string::npos) << error;
    }
}

class DefaultScriptsLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
protected:
    // A resource folder holding the default scripts byte for byte and, for a language other
    // than English, its catalogue.
    fs::path resourcesFor(const LanguageCase& language)
    {
        const fs::path resources = m_scratch / "resources";
        fs::create_directories(resources / "ScriptEditor");
        for (const char* script : {"dynamicSimulation.py", "results.py"})
            fs::copy_file(defaultResources() / "ScriptEditor" / script, resources / "ScriptEditor" / script);
        if (std::string(language.code) != "en_US")
            compileCatalogue(resources / language.code / "veltrin.mo", language);
        return resources;
    }

    ci::test::ScratchFolder m_scratch;
};

TEST_P(DefaultScriptsLanguageTest, ScriptsRunUnchangedAndPrintNothing)
{
    const LanguageCase& language = GetParam();
    const fs::path resources = resourcesFor(language);
    const auto document = newDefaultScriptsDocument();
    driver_project::PlaneWall wall;
    buildPlaneWall(*document, wall);

    const DefaultScriptsRun run = runDefaultScripts(*document, resources, {"--language", language.code});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Everything the scripts print or raise reaches the runner's standard error.
    EXPECT_EQ(run.standardError, "");

    // The driver's labels follow the language, and the runs keep them as their names.
    const struct
    {
        int simulation;
        const char* name;
    } named[] = {{1, language.flows}, {2, language.dew}, {3, language.mold}};
    for (const auto& expected : named)
    {
        const std::string bind = "simulation_" + std::to_string(expected.simulation);
        const ci::ParameterMap* descriptor = run.descriptor(bind);
        ASSERT_NE(descriptor, nullptr) << bind;
        std::wstring name;
        ci::get_param("name", *descriptor, name);
        EXPECT_EQ(name, wxString::FromUTF8(expected.name).ToStdWstring()) << bind;
        std::string style;
        ci::get_param("parameter_map_style", *descriptor, style);
        EXPECT_EQ(style, "tabbed") << bind << ": each run is a page of the Results panel";
    }
    // The numbers do not depend on the language: the plane wall's U of EN ISO 6946.
    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_NE(flows, nullptr);
    double u = 0.0;
    ASSERT_TRUE(ci::get_param("u", *flows, u));
    const double expected = wall.expectedFlow() / (wall.height * (wall.insideAir - wall.outsideAir));
    EXPECT_NEAR(u, expected, 1e-3 * expected);
    // The top-level Lf2D (for the frame and the reports) is that of the flows
    // run, whose page shows it: the Results panel draws no second row of it
    // outside the pages.
    const ci::ParameterMap* lf2d = run.descriptor("lf2d");
    ASSERT_NE(lf2d, nullptr);
    bool visible = true;
    EXPECT_TRUE(ci::get_param("visible", *lf2d, visible));
    EXPECT_FALSE(visible);
    double flowsL2D = 0.0;
    double top = 0.0;
    EXPECT_TRUE(ci::get_param("l2d", *flows, flowsL2D));
    EXPECT_TRUE(ci::get_param("lf2d", run.outputs, top));
    EXPECT_DOUBLE_EQ(top, flowsL2D);
}

INSTANTIATE_TEST_SUITE_P(Languages, DefaultScriptsLanguageTest, ::testing::ValuesIn(languageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& info)
                         { return std::string(info.param.code); });

// A project whose first `simulate` call the driver refuses (its Advanced settings name a simulator
// type the driver does not know): the simulation script raises with the driver's text, the task
// fails and the traceback goes through the simulation script's own lines.
TEST(DefaultScriptsProtocolFailureTest, ARefusedSimulateFailsTheTaskWithTheScriptsTraceback)
{
    const auto document = newDefaultScriptsDocument();
    driver_project::PlaneWall wall;
    buildPlaneWall(*document, wall);
    setSimulationOption(*document, "simulation_settings", "__descriptor_name__", std::string("__advanced__"));
    setSimulationOption(*document, "simulation_settings", "simulator_type", std::string("cubic"));

    const DefaultScriptsRun run = runDefaultScripts(*document);
    EXPECT_EQ(run.exitCode, runner::RUNNER_RUN_FAILED) << run.standardError;
    const std::string& text = run.standardError;
    EXPECT_NE(text.find("Traceback (most recent call last)"), std::string::npos) << text;
    // The frames name the script by its key in the project, the name the script editor shows; the
    // call that failed is the flows run's.
    EXPECT_NE(text.find("File \"simulation.py\", line "), std::string::npos) << text;
    EXPECT_NE(text.find(", in run_flows"), std::string::npos) << text;
    EXPECT_NE(text.find("RuntimeError: The flows simulation of section 0 failed: Unknown simulator type "
                        "\"cubic\""),
              std::string::npos)
        << text;
    EXPECT_TRUE(run.outputs.empty());
}

// Sections the driver's steps cannot solve, run by the default scripts through the headless runner:
// the run ends with the runner's failure code and the driver's reason on standard error, never with
// a crash.
TEST(DefaultScriptsProtocolFailureTest, ASectionTheStepsCannotSolveFailsTheRunWithTheReason)
{
    struct Case
    {
        const char* name;
        void (*draw)(driver_project::DriverProject&);
        const char* reason;
    };
    const Case cases[] = {
        // Two environments, the heat entering on the left and leaving on the right, but no
        // temperature anywhere.
        {"imposed flows with adiabatic cuts only",
         [](driver_project::DriverProject& editors)
         {
             driver_project::FluxBlock block;
             block.build(editors);
             editors.assign(driver_project::Vec(1, 0), driver_project::Vec(1, 1),
                            editors.addBoundaryCondition(
                                L"Heat out", "flow_rate",
                                {{"flow_rate", -block.flowRate}, {"flow_rate_type", std::string("fixed")}}));
         },
         "No boundary condition imposes a temperature: the model has no steady solution."},
        {"nothing drawn", [](driver_project::DriverProject&) {},
         "Nothing to simulate: the section has no area filled with a material."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto document = newDefaultScriptsDocument();
        driver_project::DriverProject editors;
        editors.graph = document->getValidatorGraph();
        c.draw(editors);

        const DefaultScriptsRun run = runDefaultScripts(*document);
        EXPECT_EQ(run.exitCode, runner::RUNNER_RUN_FAILED) << run.standardError;
        const std::string& text = run.standardError;
        EXPECT_NE(
            text.find("RuntimeError: The flows simulation of section 0 failed: " + std::string(c.reason)),
            std::string::npos)
            << text;
        EXPECT_TRUE(run.outputs.empty());
    }
}

// The default simulation script's last guard raises the sentence of the task's refusal, word for
// word (the script cannot reach the translations, so it keeps the English text), for a section and
// for a 3D model: the runner, the window and the script say one thing.
TEST(DefaultScriptsProtocolFailureTest, TheScriptsEnvironmentsCheckSaysWhatTheTasksRefusalSays)
{
    const std::string script =
        ci::test::readFileBytes(defaultResources() / "ScriptEditor" / "dynamicSimulation.py");
    const struct
    {
        const char* opening;
        const char* refusal;
    } sentences[] = {
        {"\"The section needs at least two environments", ci::heat_conduction_2d::kTooFewEnvironmentsText},
        {"\"The model needs at least two environments", ci::heat_conduction_2d::kTooFewEnvironmentsText3D},
    };
    for (const auto& sentence : sentences)
    {
        SCOPED_TRACE(sentence.opening);
        const std::size_t start = script.find(sentence.opening);
        ASSERT_NE(start, std::string::npos);
        // Adjacent string literals, as Python joins them.
        std::string words;
        std::size_t at = start;
        while (at < script.size() && script[at] == '"')
        {
            const std::size_t end = script.find('"', at + 1);
            ASSERT_NE(end, std::string::npos);
            words += script.substr(at + 1, end - at - 1);
            at = script.find_first_not_of(" \n", end + 1);
        }
        EXPECT_EQ(words, sentence.refusal);
    }
}

} // namespace
} // namespace Veltrin::test
