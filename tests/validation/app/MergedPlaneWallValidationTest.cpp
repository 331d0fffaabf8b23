// A plane wall of three layers between two environment-air boundaries, merged
// with every option into an empty project, saved, opened again and simulated
// headless through the program's default scripts. Expected values: the
// one-dimensional steady solution of EN ISO 6946, clause 6,
// U = 1 / (Rsi + Σd/λ + Rse) with Rsi 0.13 and Rse 0.04 m²K/W (table 7), and
// L2D = U·H (EN ISO 10211) for a wall of height H; the merged wall must give
// the same L2D as the source project itself, since the merge copies geometry,
// materials and conditions exactly.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/MergerTestSupport.h"
#include "../../app/PlaneWallDocument.h"

#include "../../ci/support/ScratchFolder.h"

#include "ProcessLog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Veltrin::merger_test
{
namespace
{

// A failed lookup is recorded without ending the test. The value starts as NaN, so if the lookup
// leaves it untouched, any later EXPECT_NEAR on it fails too instead of passing on a plausible
// zero.
double numberOf(const ci::ParameterMap& map, const char* key)
{
    double value = std::nan("");
    EXPECT_TRUE(ci::get_param(key, map, value)) << key;
    return value;
}

// Holds both documents and the editors of the target for the length of a test. The default member
// initialisers run before the constructor body, so source and target already exist when the body
// fills the one and merges it into the other.
struct MergedWall
{
    explicit MergedWall(bool withView)
    {
        test::buildPlaneWall(*source, wall);
        // The label manager is given the dictionary of the source, so the label has to be created
        // before the merge to be carried over by it.
        LabelGUIManager labels({}, {}, {}, sourceDictionary(), {}, 0);
        labels.createLabel("__world__", false)->setLabelParam("text", std::wstring(L"wall"));
        if (withView)
        {
            View view;
            view.m_viewSettings.m_parameters["name"] = std::wstring(L"wall view");
            source->insertView(view, 0);
        }

        // Both editors work on graphs of the target, the project that receives the geometry.
        const auto& graph = *target->getValidatorGraph();
        linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
            nullptr, graphAt<LinesGraph2D>(graph.getConstructionLinesValidator(0)), nullptr,
            ci::geometry::LinesGUIManager::sync_validators_t(), 10, 32, 1e-4, false);
        areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, graphAt<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0)),
            graphAt<AreasGraph2D>(graph.getAreasValidator(0, 0)),
            boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
                graph.getGroupsCyclesSyncValidator(0, 0)),
            10);
        // With exclude_adiabatic false the adiabatic boundary comes along as well; the reopening
        // test counts on it when it expects "Cut" among the names.
        const ParameterMap everything{{"elements", true},
                                      {"boundary", true},
                                      {"labels", true},
                                      {"views", true},
                                      {"exclude_adiabatic", false}};
        Merger merger(target, source, nullptr, linesEditor, areasEditor, everything, {});
        // The result is kept for the tests to assert, because ASSERT macros return from the
        // function and cannot be used in a constructor.
        merged = merger.merge(0, 0, 0, 0, 0, 0, 0, 0, true);
    }

    Dictionary sourceDictionary() const
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            source->getValidatorGraph()->getDictionaryValidator(0, 0, 0));
    }

    // Filled by buildPlaneWall in the constructor; the tests take their expected thicknesses,
    // names and resistances from it.
    driver_project::PlaneWall wall;
    boost::shared_ptr<ProjectData> source = test::newDefaultScriptsDocument();
    boost::shared_ptr<ProjectData> target = test::newDefaultScriptsDocument();
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor;
    boost::shared_ptr<ci::geometry::AreasGUIManager> areasEditor;
    bool merged = false;
};

TEST(MergedPlaneWallValidationTest, TheMergedWallSimulatesToTheSourcesOwnL2d)
{
    MergedWall m(false);
    ASSERT_TRUE(m.merged);
    const test::DefaultScriptsRun own = test::runDefaultScripts(*m.source);
    const test::DefaultScriptsRun merged = test::runDefaultScripts(*m.target);
    ASSERT_EQ(own.exitCode, 0) << own.standardError;
    ASSERT_EQ(merged.exitCode, 0) << merged.standardError;
    const ci::ParameterMap* ownFlows = own.simulation(1);
    const ci::ParameterMap* mergedFlows = merged.simulation(1);
    ASSERT_TRUE(ownFlows && mergedFlows);

    // Surface and layer resistances add up in series, and L2D is the height over their sum: a wall
    // 1 m high with 3 m²K/W in total would give 0.333 W/(m·K).
    double resistance = m.wall.rsi + m.wall.rse;
    for (const auto& layer : m.wall.layers)
        resistance += layer.thickness / layer.conductivity;
    const double expected = m.wall.height / resistance;
    const double ownL2d = numberOf(*ownFlows, "l2d");
    // The tolerance against the source's own run is ten times tighter than the one against the
    // formula, since both runs solve the same wall.
    EXPECT_NEAR(numberOf(*mergedFlows, "l2d"), ownL2d, 1e-4 * ownL2d);
    EXPECT_NEAR(numberOf(*mergedFlows, "l2d"), expected, 1e-3 * expected);
}

TEST(MergedPlaneWallValidationTest, TheMergedProjectSavesAndOpensAgain)
{
    MergedWall m(true);
    ASSERT_TRUE(m.merged);
    ci::test::ScratchFolder folder;
    const auto file = folder / "merged.plq";
    ASSERT_TRUE(m.target->save(file.wstring(), 0)) << errorLogText();
    // A new document is loaded, so the checks below see what the file holds and not the state left
    // in the target.
    const auto reopened = test::newDefaultScriptsDocument();
    reopened->load(file.wstring(), ProjectData::ProjectTypePQ2, 0);

    const auto& graph = *reopened->getValidatorGraph();
    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(0, 0, 0));
    std::vector<std::wstring> names;
    for (const auto& [key, node] : dictionary->getValidators("boundaries"))
    {
        std::wstring name;
        ci::get_param(
            "name",
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node.lock())->getParameterMap(),
            name);
        names.push_back(name);
    }
    // Comparing whole vectors fixes order and count too, so a boundary merged twice would fail
    // here.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Internal", L"External", L"Cut"}));
    EXPECT_EQ(dictionary->getValidators("labels").size(), 1u);
    ASSERT_EQ(reopened->getViews().size(), 1u);
    EXPECT_EQ(boost::any_cast<std::wstring>(reopened->getViews()[0]->m_viewSettings.m_parameters.at("name")),
              L"wall view");

    ASSERT_TRUE(graph.getBoundaryValidator(0, 0, 0)->validate());
    const auto areas = graphAt<AreasGraph2D>(graph.getAreasValidator(0, 0));
    // x is the left edge of the current layer. Each region is probed at mid-thickness, away from
    // the interfaces: layers of 0.1 and 0.2 would be probed at 0.05 and 0.2. After the loop x is
    // the total thickness, which locates the outside face below.
    double x = 0;
    for (const auto& layer : m.wall.layers)
    {
        const auto* region = regionAt(*areas, Vec(x + 0.5 * layer.thickness, 0.5 * m.wall.height));
        ASSERT_TRUE(region);
        EXPECT_EQ(region->m_strName, layer.name);
        x += layer.thickness;
    }
    const auto boundary = graphAt<BoundaryGraph2D>(graph.getBoundaryValidator(0, 0, 0));
    const auto* inside = archBetween(*boundary, Vec(0, 0), Vec(0, m.wall.height));
    const auto* outside = archBetween(*boundary, Vec(x, 0), Vec(x, m.wall.height));
    ASSERT_TRUE(inside && outside);
    // The IDs follow the order of the names checked above, Internal first and External second.
    EXPECT_EQ(inside->boundaryID, 0);
    EXPECT_EQ(outside->boundaryID, 1);
}

} // namespace
} // namespace Veltrin::merger_test
