// A simulated 2D project opened by the 3D document: the section keeps the
// stored results exactly as the 2D document keeps them when it opens the same
// file, so that nothing of the section is computed again.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"
#include "PythonTaskTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include "AnySerializationTypes3D.h"
#include "ProjectData3D.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

// Every node upstream of `node`, itself included.
std::set<NodePtr> upstreamNodes(const NodePtr& node)
{
    std::set<NodePtr> seen;
    std::vector<NodePtr> pending{node};
    while (!pending.empty())
    {
        const NodePtr current = pending.back();
        pending.pop_back();
        if (!current || !seen.insert(current).second)
            continue;
        for (const auto& input : current->getInValidators())
            pending.push_back(input.lock());
    }
    return seen;
}

// The names of the invalid nodes upstream of `node`, one entry per node.
std::multiset<std::string> invalidUpstream(const NodePtr& node)
{
    std::multiset<std::string> names;
    for (const auto& n : upstreamNodes(node))
        if (!n->isValid())
            names.insert(n->getName());
    return names;
}

void open(ProjectData& document, const fs::path& path)
{
    int type = -1;
    document.getProjectType(path.wstring(), type);
    document.load(path.wstring(), type, 0);
}

boost::shared_ptr<ProjectData3D> newDocument3D()
{
    registerProjectValueTypes();
    static const bool registered = []
    {
        addAnySerializationTypes3D();
        return true;
    }();
    (void)registered;
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    auto document = boost::make_shared<ProjectData3D>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

std::set<std::string> resultKeys(const ci::ParameterMapAlgorithmValidator& simulator)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : simulator.getParameterMap())
        if (key.rfind("simulation_", 0) == 0)
            keys.insert(key);
    return keys;
}

TEST(ProjectData3DStoredResultsTest, SimulatedTwoDimensionalProjectOpensWithItsResultsValid)
{
    // The plane wall simulated and written with its results by the headless runner.
    ci::test::ScratchFolder folder;
    const fs::path project = folder / "wall.plq";
    const fs::path simulated = folder / "simulated.plq";
    {
        const auto document = newDefaultScriptsDocument();
        driver_project::PlaneWall wall;
        buildPlaneWall(*document, wall);
        ASSERT_TRUE(document->save(project.wstring(), 0));
    }
    const RunnerProcess run = runRunner({defaultResources().string(), project.string(),
                                         (folder / "results.json").string(), "--save", simulated.string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const auto project2D = newDefaultScriptsDocument();
    open(*project2D, simulated);
    const auto simulator2D = project2D->getValidatorGraph()->getSimulatorValidator();
    ASSERT_TRUE(simulator2D->isHierarichyValid()) << "the 2D document keeps the stored results";
    const auto keys = resultKeys(*simulator2D);
    ASSERT_FALSE(keys.empty());

    const auto document = newDocument3D();
    open(*document, simulated);
    ASSERT_EQ(document->getNumSections(), 1);
    const auto section = document->getValidatorGraph3D().getSimulatorValidator(0);
    ASSERT_TRUE(section);
    EXPECT_EQ(invalidUpstream(section), std::multiset<std::string>()) << "no step of the section is stale";
    EXPECT_TRUE(section->isHierarichyValid());
    EXPECT_EQ(section->getTotalRequiredSteps(), 0) << "validating the section computes nothing";
    EXPECT_EQ(resultKeys(*section), keys);
    EXPECT_TRUE(section->validate());
    EXPECT_FALSE(section->justValidated()) << "the stored results were not computed again";
    EXPECT_EQ(resultKeys(*section), keys);
    EXPECT_FALSE(document->isDirty());

    // Written back as the window writes one component to a ".plq" file: the
    // bytes the runner wrote, results and all.
    const fs::path section0 = folder / "section.plq";
    ASSERT_TRUE(document->saveSection(section0.wstring(), 0, 0));
    EXPECT_EQ(ci::test::readFileBytes(section0), ci::test::readFileBytes(simulated));
}

} // namespace
} // namespace Veltrin::test
