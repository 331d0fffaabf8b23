#include "Graph2DExportKeys.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using Graph = ci::geometry::LinesGraph2D;
using Vec = Graph::vec2_t;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using ci::AlgorithmValidator;

TEST(Graph2DAlgorithmValidatorTest, NodeWithOutputsOnlyValidatesAndMarksThem)
{
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const auto source = boost::make_shared<Holder>("construction_lines", graph);
    const auto target = boost::make_shared<Holder>("merged", graph);
    AlgorithmValidator::connect(source, target);
    ASSERT_TRUE(target->validate());
    EXPECT_TRUE(source->isValid());
    EXPECT_TRUE(target->isValid());

    source->invalidate();
    ASSERT_TRUE(source->validate());
    EXPECT_FALSE(target->isValid()) << "the output is marked invalid and dirty";
    EXPECT_TRUE(target->isDirty());
    EXPECT_EQ(source->getRequiredSteps(), 0);
}

TEST(Graph2DAlgorithmValidatorTest, ValidNodeValidatesItsInputsButCallsNoNotifier)
{
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const auto source = boost::make_shared<Holder>("a", graph);
    const auto target = boost::make_shared<Holder>("b", graph);
    AlgorithmValidator::connect(source, target);
    int calls = 0;
    target->addValidationNotifier([&calls] { ++calls; });
    ASSERT_TRUE(target->validate());
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(target->validate());
    EXPECT_EQ(calls, 1);
}

TEST(Graph2DAlgorithmValidatorTest, ExpiredInputThrows)
{
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const auto target = boost::make_shared<Holder>("b", graph);
    {
        const auto source = boost::make_shared<Holder>("a", graph);
        AlgorithmValidator::connect(source, target);
    }
    EXPECT_THROW(target->validate(), boost::bad_weak_ptr);
}

TEST(Graph2DAlgorithmValidatorTest, NodesOnOneGraphSeeEachOthersChanges)
{
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    const Holder a("merged_construction_lines", graph);
    const Holder b("auto_adiabatic_construction_lines", graph);
    boost::static_pointer_cast<Graph>(a.getGraph())->addNode(Vec(1, 2), false, 0);
    EXPECT_EQ(boost::static_pointer_cast<Graph>(b.getGraph())->getNodes().size(), 1u);
    EXPECT_FALSE(Holder().getGraph());
}

TEST(Graph2DAlgorithmValidatorTest, ArchiveRoundTripsTheGraphAndRefusesNewerVersions)
{
    const auto graph = boost::make_shared<Graph>(Vec(1, 1), true, true);
    graph->addArch(graph->addNode(Vec(0, 0), false, 0), graph->addNode(Vec(1, 0), false, 0));
    const boost::shared_ptr<AlgorithmValidator> node = boost::make_shared<Holder>("construction_lines", graph);
    const std::string bytes = ci::test::saveToBytes(node);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    const auto* holder = dynamic_cast<const Holder*>(loaded.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getName(), "construction_lines");
    const auto lines = boost::dynamic_pointer_cast<Graph>(holder->getGraph());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->getArches().size(), 1u);
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);

    const std::string raw = ci::test::saveToBytes(node, boost::archive::no_header);
    const std::string key = "ci_graph2D_algorithm_validator";
    ASSERT_EQ(ci::test::withVersionAt(raw, key, 1, 1), raw);
    const graph2d_test::BoostLeakPause pause;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(raw, key, 1, 2), loaded, boost::archive::no_header);
        FAIL() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }

    for (std::size_t length = 0; length < bytes.size(); length += 7)
    {
        boost::shared_ptr<AlgorithmValidator> partial;
        bool refused = false;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes.substr(0, length), partial);
        }
        catch (const std::runtime_error&)
        {
            refused = true;
        }
        catch (const boost::archive::archive_exception&)
        {
            refused = true;
        }
        EXPECT_TRUE(refused) << "truncated at " << length;
    }
}

} // namespace
