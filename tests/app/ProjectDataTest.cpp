// The project document in memory: construction, clearing, the dirty flag,
// views, the summary, feature toggles and the box-dimension switches.

#include "ProjectDataTestSupport.h"

#include "SimulationContext.h"
#include "SimulationTask.h"
#include "View.h"

#include "Translation.h"

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::ParameterMap;

// A graph whose cleared form has two sections, as a graph of several
// sections would after a clear; the document's pass over the boundary
// chains must reach both.
class TwoSectionGraph : public ProjectData::ValidatorGraph2D
{
public:
    using ProjectData::ValidatorGraph2D::ValidatorGraph2D;
    // The base builds one section when asked for one, and the extra chain makes it two. Without a
    // section nothing is added, so an empty graph stays empty.
    void clear(bool withSection) override
    {
        ProjectData::ValidatorGraph2D::clear(withSection);
        if (withSection)
            addLinearValidatorChain(nullptr);
    }
};

// Gives the tests a way to the protected graph and context, so that a document can run its own
// clear() on a graph with more than one section.
class TwoSectionDocument : public ProjectData
{
public:
    using ProjectData::ProjectData;
    // Call this before clear(true, ...): the new graph gets its two sections from its own clear(),
    // not from its constructor.
    void useTwoSectionGraph()
    {
        // Refers to the graph that m_validatorGraph still owns. The constructor arguments below
        // are read before reset() lets that graph go; after the reset this reference must not be
        // used.
        const ValidatorGraph2D& old = *m_validatorGraph;
        m_validatorGraph.reset(new TwoSectionGraph(old.getStartSize(), old.getTasks(),
                                                   old.getSimulationContext(), old.getImageLibrary()));
        // The context keeps its own link to the graph, so it has to be told of the exchange, or it
        // would go on working with the former one.
        m_simulationContext->setValidatorGraph(m_validatorGraph);
    }
};

class ProjectDataTest : public ::testing::Test
{
protected:
    // Puts the default script files in place before a test body creates its document, and keeps
    // them there until the test ends.
    ScopedResourceFolder resources;
};

TEST_F(ProjectDataTest, NewDocumentHoldsTheDefaultScriptsTasksAndParameters)
{
    const auto document = makeDocument();

    const ProjectData::Scripts expected{{"simulation.py", simulationScriptText},
                                        {"results.py", resultsScriptText}};
    EXPECT_EQ(document->getScripts(), expected);

    ASSERT_EQ(document->getTasks().size(), 2u);
    // Task i and script i belong together: the index, the name and the text have to agree, so the
    // order of the two lists matters.
    for (int i = 0; i < 2; ++i)
    {
        const SimulationTask& task = *document->getTasks()[static_cast<std::size_t>(i)];
        EXPECT_EQ(task.getIndex(), i);
        EXPECT_EQ(task.getName(), expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(task.fetchScript(), expected[static_cast<std::size_t>(i)].second);
    }
    EXPECT_EQ(document->getValidatorGraph()->getTasks().size(), 2u);
    // Graph and context refer to each other, and both sides must name the same pair. The context
    // also shares the document's image library, while the bridge generator has a library of its
    // own.
    EXPECT_EQ(document->getValidatorGraph()->getSimulationContext(), document->getSimulationContext());
    EXPECT_EQ(document->getSimulationContext()->getValidatorGraph(), document->getValidatorGraph());
    EXPECT_EQ(document->getSimulationContext()->getImageLibrary(), document->getImageLibrary());
    EXPECT_NE(document->getBridgeGeneratorInput().imageLibrary, document->getImageLibrary());

    const ParameterMap& views = document->getViewsParams();
    // The sizes are checked along with the values, so an added default that is not listed here
    // fails the test too.
    EXPECT_EQ(views.size(), 6u);
    for (const char* key : {"play_startup", "repeat", "iconize", "hide_labels_vc"})
        EXPECT_FALSE(valueOf<bool>(views, key)) << key;
    EXPECT_TRUE(valueOf<bool>(views, "view_sel_components_only"));
    EXPECT_EQ(valueOf<int>(views, "never_hide_label_layer"), 0);

    const ParameterMap& user = document->getUserParams();
    ASSERT_EQ(user.size(), 1u);
    const auto tags = valueOf<ParameterMap>(user, "project_tags");
    // Three visible tags and the descriptor name make four entries.
    EXPECT_EQ(tags.size(), 4u);
    for (const char* key : {"project_name", "client_name", "description"})
        EXPECT_EQ(valueOf<std::wstring>(tags, key), L"") << key;
    EXPECT_EQ(valueOf<std::string>(tags, "__descriptor_name__"), "__project_tags__");

    EXPECT_FALSE(document->isDirty());
    EXPECT_TRUE(document->getViews().empty());
    EXPECT_EQ(document->getNumSections(), 0);
}

TEST_F(ProjectDataTest, TheDescriptorListsAreThoseOfTheProjectSettings)
{
    const ci::DescriptorList& views = ProjectData::getViewsParamsDescriptors();
    ASSERT_EQ(views.size(), 6u);
    // The order counts as well as the names: the checks below reach "view_sel_components_only" as
    // entry 4 and "never_hide_label_layer" as entry 5.
    const char* binds[] = {
        "play_startup",          "repeat", "iconize", "hide_labels_vc", "view_sel_components_only",
        "never_hide_label_layer"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(valueOf<std::string>(views[i], "bind"), binds[i]);
    EXPECT_EQ(valueOf<int>(views[5], "min"), 0);
    EXPECT_EQ(valueOf<int>(views[5], "max"), 32);
    EXPECT_EQ(valueOf<std::wstring>(views[4], "name"), L"View selected component's views only");
    // The same address on a second call shows that the list is built once and handed out by
    // reference, so callers may hold on to it.
    EXPECT_EQ(&views, &ProjectData::getViewsParamsDescriptors());

    const ci::DescriptorList& user = ProjectData::getUserParamsDescriptors();
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(valueOf<std::string>(user[0], "type"), "parameter_map");
    EXPECT_EQ(valueOf<std::string>(user[0], "__tag__"), "project_tags");
    const auto entries = valueOf<ci::DescriptorList>(user[0], "parameter_map");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(valueOf<std::string>(entries[0], "__tag__"), "p_n");
    EXPECT_EQ(valueOf<std::string>(entries[1], "__tag__"), "c_n");
    EXPECT_EQ(valueOf<std::string>(entries[2], "__tag__"), "desc");
    const auto size = valueOf<ci::math::vec2<int>>(entries[0], "size");
    EXPECT_EQ(size.x, 250);
    EXPECT_EQ(size.y, -1);
}

TEST_F(ProjectDataTest, TheDescriptorListsKeepTheLanguageOfTheirFirstUse)
{
    // Both lists must be fetched before the translator changes, because the first call fixes their
    // texts. The names are copied into strings to have something independent to compare with.
    const ci::DescriptorList& views = ProjectData::getViewsParamsDescriptors();
    const ci::DescriptorList& user = ProjectData::getUserParamsDescriptors();
    const std::wstring repeat = valueOf<std::wstring>(views[1], "name");
    const std::wstring tags = valueOf<std::wstring>(user[0], "name");
    ci::Translation::setTranslatorC([](const char*, std::wstring& out) { out = L"tradotto"; });
    // The translator is shared by the whole process. The destructor takes it away again on every
    // way out of the test, otherwise later tests would get "tradotto" as their translated texts.
    struct RestoreTranslator
    {
        ~RestoreTranslator() { ci::Translation::setTranslatorC({}); }
    } restore;
    EXPECT_EQ(valueOf<std::wstring>(ProjectData::getViewsParamsDescriptors()[1], "name"), repeat);
    EXPECT_EQ(valueOf<std::wstring>(ProjectData::getUserParamsDescriptors()[0], "name"), tags);
}

TEST_F(ProjectDataTest, TheSettingsCopyNeverHoldsASecret)
{
    Settings settings;
    // get_param() points updates into settings.m_parameters, so the set_param() call below changes
    // settings itself and not a copy.
    ci::ParameterMap* updates = nullptr;
    ASSERT_TRUE(ci::get_param("updates", settings.m_parameters, updates));
    ci::set_param("betas_password", *updates, std::wstring(L"open sesame"));

    const auto document = makeDocument(settings);
    // Reads the entry from a copy of the settings. The start value "?" survives if the group or
    // the key is missing, so a check passes when the entry is present and was read, not when it
    // has vanished.
    const auto blank = [](const Settings& copy)
    {
        std::wstring code = L"?";
        const ci::ParameterMap* group = nullptr;
        ci::get_param("updates", copy.m_parameters, group);
        if (group)
            ci::get_param("betas_password", *group, code);
        return code;
    };
    EXPECT_EQ(blank(document->getApplicationSettings()), L"");

    // The settings object still holds the password, so this tests the setter as a second way in,
    // apart from the constructor. The tasks are checked as well, because they hand out settings of
    // their own.
    document->setApplicationSettings(settings);
    EXPECT_EQ(blank(document->getApplicationSettings()), L"");
    const ParameterMap& taskSettings = document->getTasks()[0]->getApplicationSettings();
    const ci::ParameterMap* taskUpdates = nullptr;
    ASSERT_TRUE(ci::get_param("updates", taskSettings, taskUpdates));
    EXPECT_EQ(valueOf<std::wstring>(*taskUpdates, "betas_password"), L"");
}

TEST_F(ProjectDataTest, ClearChoosesTheUComputationsOfEverySimulation)
{
    // One choice and the two switches expected from it. "utj_psij" turns on the second switch
    // alone and "all" turns on both; any text that is not recognised, such as "other", gives the
    // same result as no choice: the first on, the second off.
    struct Case
    {
        const char* choice;
        bool ufPsi;
        bool utjPsij;
    };
    // The last row is the settings' own defaults, left untouched.
    const Case cases[] = {
        {"utj_psij", false, true}, {"all", true, true}, {"", true, false}, {"other", true, false}};
    for (const Case& c : cases)
    {
        // Built directly rather than with makeDocument(), because the test needs the derived class
        // to exchange the graph. The list of climatic countries is empty.
        const auto document = boost::make_shared<TwoSectionDocument>(
            boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(), Settings(),
            ProjectDataSettings());
        document->useTwoSectionGraph();
        document->clear(true, false, c.choice);
        // Stops here if the second section is missing, since the loop reads the settings of
        // sections 0 and 1.
        ASSERT_EQ(document->getNumSections(), 2) << c.choice;
        for (int s = 0; s < 2; ++s)
        {
            const ParameterMap& settings = simulationSettingsAt(*document, s);
            EXPECT_EQ(valueOf<bool>(settings, "computer_uf_psi"), c.ufPsi) << c.choice << " section " << s;
            EXPECT_EQ(valueOf<bool>(settings, "computer_utj_psij"), c.utjPsij)
                << c.choice << " section " << s;
        }
        EXPECT_FALSE(document->isDirty());
    }
}

TEST_F(ProjectDataTest, ClearEmptiesTheProjectButKeepsTagsAndSettingsCopy)
{
    const auto document = boost::make_shared<TwoSectionDocument>(
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(), Settings(),
        ProjectDataSettings());
    document->useTwoSectionGraph();
    document->clear(true, false, "");

    // From here to the second clear() every part of the project gets a value that differs from its
    // default, so that each check after it can tell a reset part from one never touched.
    document->insertView(View(), 0);
    ParameterMap views = document->getViewsParams();
    views["repeat"] = true;
    document->setViewsParams(views);
    ParameterMap tags = document->getUserParams();
    // getUserParams() was copied into tags, and the cast to a reference edits the nested map
    // inside that copy. The document sees the change when setUserParams() hands the copy back. A
    // cast to the map type by value would change a temporary and lose the name.
    boost::any_cast<ParameterMap&>(tags["project_tags"])["client_name"] = std::wstring(L"Client");
    document->setUserParams(tags);
    document->setReportParams({{"page", 3}});
    document->enableFeature(1, 2, false);
    document->getValidatorGraph()->getSimulatorValidator()->getParameterMap()["uf"] = 1.5;
    document->updateSummary({});
    BridgeGeneratorInput input;
    // One entry is enough to make the input count as not empty, even though its map holds nothing.
    input.parameters["bridge_parameters"] = ParameterMap();
    document->setBridgeGeneratorInput(input);
    // Fetched after the input was set, so that the comparison after clear() is with the library in
    // use at that moment.
    const auto generatorLibrary = document->getBridgeGeneratorInput().imageLibrary;
    // A negative result would mean that no image was added, and the check for an empty library at
    // the end would then prove nothing.
    ASSERT_GE(
        document->getImageLibrary()->addImage(ci::image::bmp_image(), ci::image::ImageID(1, 1, "a"), true),
        0);
    // Puts "edited" into the stored results script by way of a short-lived editor. The editor is
    // removed again, so it plays no part in the clear.
    document->setScriptSourceFunction([](const std::string&, std::string& text) { text = "edited"; });
    std::string script;
    document->getScript("results.py", script);
    document->setScriptSourceFunction({});
    ParameterMap settingsBefore = document->getApplicationSettings().m_parameters;
    // A key unknown to the defaults: it can be found afterwards just if clear() left the settings
    // copy alone.
    ci::set_param("marker", settingsBefore, 7);
    Settings marked;
    marked.m_parameters = settingsBefore;
    document->setApplicationSettings(marked);

    // The same call as before except for the second argument, which asks for the default
    // boundaries. It runs on a filled document this time.
    document->clear(true, true, "");

    EXPECT_TRUE(document->getViews().empty());
    // View parameters go back to their defaults, so "repeat" is false again, whereas the client
    // name among the user parameters stays.
    EXPECT_FALSE(valueOf<bool>(document->getViewsParams(), "repeat"));
    EXPECT_EQ(valueOf<std::wstring>(valueOf<ParameterMap>(document->getUserParams(), "project_tags"),
                                    "client_name"),
              L"Client");
    EXPECT_EQ(valueOf<int>(document->getApplicationSettings().m_parameters, "marker"), 7);
    EXPECT_TRUE(document->getReportParams().empty());
    EXPECT_TRUE(document->getSummary().empty());
    EXPECT_TRUE(document->getFeatureParams().empty());
    // Asked with true as the default, because false was stored above: the answer true shows that
    // the stored entry is gone.
    EXPECT_TRUE(document->isFeatureEnabled(1, 2, true));
    EXPECT_TRUE(document->getBridgeGeneratorInput().empty());
    // Emptying the generator's input drops its parameters but keeps the library object, so code
    // that holds this pointer still shares it with the document.
    EXPECT_EQ(document->getBridgeGeneratorInput().imageLibrary, generatorLibrary);
    EXPECT_TRUE(document->getImageLibrary()->getImages().empty());
    const ProjectData::Scripts expected{{"simulation.py", simulationScriptText},
                                        {"results.py", resultsScriptText}};
    EXPECT_EQ(document->getScripts(), expected);
    EXPECT_FALSE(document->isDirty());

    // Defaults requested: every boundary dictionary holds the environment set.
    for (int s = 0; s < 2; ++s)
    {
        // Section 1 exists thanks to TwoSectionGraph. A pass that stopped after the first section
        // would leave this dictionary without its three boundaries.
        const auto dictionary = dictionaryAt(*document, s);
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(dictionary->getValidators("boundaries").size(), 3u) << "section " << s;
    }
}

// What a save writes tells a change: the setters that mark an edit modify the
// project only when they change something.
TEST_F(ProjectDataTest, ExactlyTheListedChangesModifyTheProject)
{
    struct Case
    {
        const char* operation;
        std::function<void(ProjectData&)> run;
        // The answer expected from isDirty() after run, given a document that was unmodified
        // before it.
        bool setsDirty;
    };
    const std::vector<Case> cases{
        {"insertView", [](ProjectData& d) { d.insertView(View(), 0); }, true},
        {"updateView", [](ProjectData& d) { d.updateView(View(), 0); }, true},
        {"removeView", [](ProjectData& d) { d.removeView(0); }, true},
        {"removeAllViews", [](ProjectData& d) { d.removeAllViews(); }, true},
        {"setViewsParams (same)", [](ProjectData& d) { d.setViewsParams(d.getViewsParams()); }, false},
        {"setViewsParams",
         [](ProjectData& d)
         {
             // The getter's map is copied, changed and handed back; the row above hands back an
             // equal map and leaves the document unmodified.
             ParameterMap params = d.getViewsParams();
             params["play_startup"] = true;
             d.setViewsParams(params);
         },
         true},
        {"setUserParams (same)", [](ProjectData& d) { d.setUserParams(d.getUserParams()); }, false},
        {"setUserParams",
         [](ProjectData& d)
         {
             // This key stands beside "project_tags" and not inside it, and it counts as a change
             // all the same.
             ParameterMap params = d.getUserParams();
             params["client"] = std::wstring(L"Rossi");
             d.setUserParams(params);
         },
         true},
        {"makeDirty alone", [](ProjectData& d) { d.makeDirty(); }, false},
        {"enableFeature", [](ProjectData& d) { d.enableFeature(3, 4, false); }, false},
        {"setGenerateBoxDimensions", [](ProjectData& d) { d.setGenerateBoxDimensions(0, 0, true); }, false},
        {"setBridgeGeneratorInput", [](ProjectData& d) { d.setBridgeGeneratorInput(BridgeGeneratorInput()); },
         false},
        {"setApplicationSettings", [](ProjectData& d) { d.setApplicationSettings(Settings()); }, false},
        {"updateSummary",
         [](ProjectData& d) {
             d.updateSummary({{"cpu", "x"}});
         },
         false},
        {"resetScripts", [](ProjectData& d) { d.resetScripts(); }, false},
        {"setReportParams",
         [](ProjectData& d) {
             d.setReportParams({{"a", 1}});
         },
         false},
        {"getScript",
         [](ProjectData& d)
         {
             // No editor is set here, so the stored text is returned and nothing is replaced.
             std::string text;
             d.getScript("simulation.py", text);
         },
         false},
    };
    for (const Case& c : cases)
    {
        // A new document for each row, so that one operation can't hide or cause the result of the
        // next.
        const auto document = makeDocument();
        document->clear(true, false, "");
        // The rows that update or remove view 0 need a view to work on. makeUndirty() then takes
        // this state as the unmodified one, so the insertion itself doesn't count.
        document->insertView(View(), 0);
        document->makeUndirty();
        ASSERT_FALSE(document->isDirty());
        c.run(*document);
        EXPECT_EQ(document->isDirty(), c.setsDirty) << c.operation;
    }
}

TEST_F(ProjectDataTest, DirtyFollowsTheGraphAndMakeUndirtyClearsBoth)
{
    const auto document = makeDocument();
    document->clear(true, false, "");
    const auto global = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        document->getValidatorGraph()->getGlobalParametersValidator(0));
    ParameterMap edited = global->getParameterMap();
    edited["north_angle"] = 12.0;
    // The edit goes straight to the graph and no method of the document is called, yet isDirty()
    // must report it.
    global->setParameterMap(edited, true);
    EXPECT_TRUE(document->isDirty());
    // Adds the document's own mark to the graph's, so that makeUndirty() has both to clear.
    document->makeDirty();
    document->makeUndirty();
    EXPECT_FALSE(document->isDirty());
    EXPECT_FALSE(document->getValidatorGraph()->isDirty());
}

TEST_F(ProjectDataTest, ViewsAreStoredAsCopiesInTheUsersOrder)
{
    const auto document = makeDocument();
    View first;
    first.m_viewSettings.m_iSection = 1;
    document->insertView(first, 0);
    View second;
    second.m_viewSettings.m_iSection = 2;
    // The position may equal the count, which appends: {1} becomes {1, 2}. The next insertion at 0
    // moves both back and gives {3, 1, 2}.
    document->insertView(second, 1); // the count: appends
    View third;
    third.m_viewSettings.m_iSection = 3;
    document->insertView(third, 0);
    second.m_viewSettings.m_iSection = 20; // later changes of the argument do not reach the stored copy

    // Captures the document by reference and collects the section numbers anew on each call, so it
    // shows the order at that moment.
    const auto sections = [&document]
    {
        std::vector<int> out;
        for (const auto& view : document->getViews())
            out.push_back(view->m_viewSettings.m_iSection);
        return out;
    };
    EXPECT_EQ(sections(), (std::vector<int>{3, 1, 2}));

    View replacement;
    replacement.m_viewSettings.m_iSection = 9;
    // Stored as a float and read back as a double by getDuration(). The value 2.5 is exact in both
    // types, so the conversion adds no rounding error.
    replacement.m_viewSettings.m_parameters["duration"] = 2.5f;
    // Taken before the update, to tell an assignment into the stored view from an exchange of the
    // pointer. With an exchange, held would still show section 1.
    const ProjectData::ViewPtr held = document->getViews()[1];
    document->updateView(replacement, 1);
    EXPECT_EQ(held->m_viewSettings.m_iSection, 9); // assigned in place: holders see the update
    EXPECT_DOUBLE_EQ(held->m_viewSettings.getDuration(), 2.5);

    document->removeView(0);
    EXPECT_EQ(sections(), (std::vector<int>{9, 2}));
    // Two views are left, so insertion accepts 0 to 2 while removal and update accept 0 and 1.
    // Each call here is just outside its range or negative, and must throw rather than clamp the
    // position.
    EXPECT_THROW(document->insertView(View(), 3), std::out_of_range);
    EXPECT_THROW(document->removeView(2), std::out_of_range);
    EXPECT_THROW(document->updateView(View(), -1), std::out_of_range);
    document->removeAllViews();
    EXPECT_TRUE(document->getViews().empty());
}

TEST_F(ProjectDataTest, UpdateSummaryWritesTheKeyResultsAndKeepsOtherEntries)
{
    const auto document = makeDocument();
    // A reference to the simulator's live results: what is written or erased through it below is
    // seen by the next updateSummary() without handing the map back.
    ParameterMap& outputs = document->getValidatorGraph()->getSimulatorValidator()->getParameterMap();
    outputs["lf2d"] = 0.5;
    outputs["uf"] = 1.25;
    outputs["bf"] = 2; // not a double: reads 0.0
    outputs["dp"] = 0.75;
    // No top-level "psi": the first nested map (in key order) holding one.
    outputs["a_first"] = ParameterMap{{"other", 1.0}};
    // Key order decides: "a_first" is passed over as it has no "psi", "b_second" supplies 0.031,
    // and the 0.5 in "c_third" is not reached.
    outputs["b_second"] = ParameterMap{{"psi", 0.031}};
    outputs["c_third"] = ParameterMap{{"psi", 0.5}};
    // "width" comes from inside the "simulation_1" map.
    outputs["simulation_1"] = ParameterMap{{"width", 0.12}};
    // Numbers in this map appear in the summary under their key with "leq_" in front, so "frame"
    // becomes "leq_frame". The text under "label" is left out.
    outputs["lambda_eq"] = ParameterMap{{"frame", 0.4}, {"label", std::string("x")}};
    // Extra entries get the prefix "additional_". The second call passes none, which shows that
    // entries from an earlier call stay.
    document->updateSummary({{"cpu", "8 cores"}});
    document->updateSummary({});

    const ParameterMap& summary = document->getSummary();
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "lf2d"), 0.5);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "uf"), 1.25);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "bf"), 0.0);
    // No result named "bp" was set: a missing value reads 0.0, just like one of the wrong type,
    // and its key is still written.
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "bp"), 0.0);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "dp"), 0.75);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "psi"), 0.031);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "width"), 0.12);
    EXPECT_DOUBLE_EQ(valueOf<double>(summary, "leq_frame"), 0.4);
    EXPECT_EQ(summary.count("leq_label"), 0u);
    EXPECT_EQ(valueOf<std::string>(summary, "additional_cpu"), "8 cores");
    // Five plain results (lf2d, uf, bf, bp, dp), then psi, width, leq_frame and additional_cpu
    // make nine. The count fails if an unexpected key slips in.
    EXPECT_EQ(summary.size(), 9u);

    outputs["psi"] = 0.07; // a top-level value wins over the nested ones
    // Without its source the width must fall back to 0.0. The key results are written anew on each
    // update, so the former 0.12 may not linger.
    outputs.erase("simulation_1");
    document->updateSummary({});
    EXPECT_DOUBLE_EQ(valueOf<double>(document->getSummary(), "psi"), 0.07);
    EXPECT_DOUBLE_EQ(valueOf<double>(document->getSummary(), "width"), 0.0);
}

TEST_F(ProjectDataTest, FeatureTogglesAnswerTheDefaultUntilStored)
{
    const auto document = makeDocument();
    // Asked with both defaults: as long as nothing is stored, the answer is the default passed in.
    EXPECT_TRUE(document->isFeatureEnabled(1, 2, true));
    EXPECT_FALSE(document->isFeatureEnabled(1, 2, false));
    // Stores the opposite of the default used in the next check, so the false there can come just
    // from the stored value. The last two lines do the same the other way round.
    document->enableFeature(1, 2, false);
    EXPECT_FALSE(document->isFeatureEnabled(1, 2, true));
    EXPECT_TRUE(document->isFeatureEnabled(1, 3, true));   // another feature of the tab
    EXPECT_FALSE(document->isFeatureEnabled(2, 2, false)); // another tab
    document->enableFeature(1, 2, true);
    EXPECT_TRUE(document->isFeatureEnabled(1, 2, false));
}

TEST_F(ProjectDataTest, BoxDimensionSwitchesReachOnlyInsulationPanelGroups)
{
    const auto document = makeDocument();
    document->clear(true, false, "");
    // clear() with a section leaves one group of elements, at index 0, and the rest of the test
    // works on it.
    ASSERT_EQ(document->getValidatorGraph()->getNumElementsGroupValidators(0), 1);

    // A group of another kind.
    ParameterMap* element = document->getElementsGroupParameters(0, 0);
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(document->canToggleBoxDimensionsLock(0, 0));
    document->setGenerateBoxDimensions(0, 0, true);
    // On a group of another kind the setter does nothing at all: it doesn't even add the key with
    // a false value.
    EXPECT_EQ(element->count("auto_generate"), 0u);
    EXPECT_FALSE(document->getGenerateBoxDimensions(0, 0));

    // A missing group.
    EXPECT_EQ(document->getElementsGroupParameters(0, 5), nullptr);
    EXPECT_EQ(document->getElementsGroupParameters(3, 0), nullptr);
    EXPECT_FALSE(document->canToggleBoxDimensionsLock(0, 5));
    document->setGenerateBoxDimensions(0, 5, true);
    EXPECT_FALSE(document->getGenerateBoxDimensions(0, 5));

    // An insulation panel: a missing "auto_generate" reads false.
    (*element)["__descriptor_name__"] = std::string("__10077-2_insulation_panel__");
    EXPECT_TRUE(document->canToggleBoxDimensionsLock(0, 0));
    EXPECT_FALSE(document->getGenerateBoxDimensions(0, 0));
    document->setGenerateBoxDimensions(0, 0, true);
    EXPECT_TRUE(document->getGenerateBoxDimensions(0, 0));
    // Read through the pointer fetched earlier: the switch is kept as a bool in the group's own
    // parameters, and the setter changed that map in place.
    EXPECT_TRUE(valueOf<bool>(*element, "auto_generate"));
    // Switching off again matters because a missing key reads false too: here a stored true has to
    // be overwritten.
    document->setGenerateBoxDimensions(0, 0, false);
    EXPECT_FALSE(document->getGenerateBoxDimensions(0, 0));
}

} // namespace
} // namespace Veltrin::test
