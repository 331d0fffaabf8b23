// The section stack node: graph gathering, renumbering on input removal,
// copies and the first validation.

#include "Archive3DTestSupport.h"
#include "Graph2DCyclicInst.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerializer.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace
{

using ci::AlgorithmValidator;
using ci::geometry::Graph2DAlgorithmValidator;
using ci::geometry::Graph2DBase;
using ci::geometry::GraphExtrusion;
using ci::geometry::GraphExtrusionInput;
using ci::geometry::GraphExtrusionValidator;

// Tests the node that owns a section stack and the record of its placed result, together with its
// links to other nodes. Graph nodes are connected as inputs, and the ids in the stack refer to
// those inputs, so removing an input has to renumber the ids. Other tests follow the valid and
// dirty flags across a link, check that a copy shares nothing with its source, and send the node
// through an archive by its base class pointer. This function gives each test a node with its own
// empty stack and record.
boost::shared_ptr<GraphExtrusionValidator> makeStep()
{
    return boost::make_shared<GraphExtrusionValidator>("graph_extrusion", boost::make_shared<GraphExtrusionInput>(),
                                                       boost::make_shared<GraphExtrusion>());
}

// Appends the ids in order, reports one input as removed and returns the remaining ids. The result
// is a copy, as the node is gone once the function returns.
std::vector<std::uint32_t> idsAfterRemoving(std::vector<int> ids, int removed)
{
    const auto step = makeStep();
    for (std::size_t i = 0; i < ids.size(); ++i)
        step->getGraphExtrusionInput()->insertGraphID(ids[i], static_cast<int>(i));
    step->inputValidatorRemoved(removed);
    // Holds for each case below: the sections that go must take both of their transformation maps
    // with them.
    EXPECT_EQ(step->getGraphExtrusionInput()->getTransformationsParams().size(),
              2 * step->getGraphExtrusionInput()->getGraphIDs().size());
    return step->getGraphExtrusionInput()->getGraphIDs();
}

TEST(GraphExtrusionValidatorTest, RemovedGraphInputsLeaveTheStackRenumbered)
{
    // Both sections that use input 1 disappear, id 0 stays, and id 2 drops to 1 because its input
    // moved up one place.
    EXPECT_EQ(idsAfterRemoving({0, 1, 1, 2}, 1), (std::vector<std::uint32_t>{0, 1}));
    // No section uses input 0, so none is removed, but both ids still shift down by one.
    EXPECT_EQ(idsAfterRemoving({2, 3}, 0), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(idsAfterRemoving({1, 1}, 1), (std::vector<std::uint32_t>{}));
}

TEST(GraphExtrusionValidatorTest, GetGraphsSkipsInputsWithoutGraphAndAppends)
{
    const auto step = makeStep();
    const auto first = boost::make_shared<ci::geometry::AreasGraph2D>();
    const auto second = boost::make_shared<ci::geometry::AreasGraph2D>();
    const auto a = boost::make_shared<Graph2DAlgorithmValidator>("areas", first);
    // A node that carries no graph, connected between the two that do, to show that it is passed
    // over without leaving an empty entry.
    const auto settings = boost::make_shared<ci::ParameterMapAlgorithmValidator>("settings", ci::DescriptorList());
    const auto b = boost::make_shared<Graph2DAlgorithmValidator>("areas", second);
    ASSERT_TRUE(AlgorithmValidator::connect(a, step));
    ASSERT_TRUE(AlgorithmValidator::connect(settings, step));
    ASSERT_TRUE(AlgorithmValidator::connect(b, step));

    // The list already holds one graph. getGraphs adds to it rather than replacing it, so one plus
    // two gives three, in the order of connection.
    std::vector<boost::shared_ptr<Graph2DBase>> graphs{first};
    step->getGraphs(graphs);
    ASSERT_EQ(graphs.size(), 3u);
    EXPECT_EQ(graphs[1], first);
    EXPECT_EQ(graphs[2], second);
}

TEST(GraphExtrusionValidatorTest, FirstValidationMarksDependantsDueOnce)
{
    const auto step = makeStep();
    const auto below = boost::make_shared<ci::ParameterMapAlgorithmValidator>("below", ci::DescriptorList());
    ASSERT_TRUE(AlgorithmValidator::connect(step, below));
    // Puts the dependant into a valid, clean state after connecting, so that a later change of its
    // flags must come from validate().
    below->clear();
    EXPECT_FALSE(step->isValid());

    EXPECT_TRUE(step->validate());
    EXPECT_TRUE(step->isValid());
    // The first validation changes the step from invalid to valid, which makes the result below
    // outdated. Invalid without dirty keeps this apart from an edit of the node itself.
    EXPECT_FALSE(below->isValid());
    EXPECT_FALSE(below->isDirty()) << "due for recomputation, not edited";

    // Resets the dependant once more; since the step is valid by now, the second validate() must
    // leave it alone.
    below->clear();
    EXPECT_TRUE(step->validate());
    EXPECT_TRUE(below->isValid()) << "already valid: nothing downstream is touched";
}

TEST(GraphExtrusionValidatorTest, AnAssignedCopyKeepsItsOwnStack)
{
    const auto source = makeStep();
    source->getGraphExtrusionInput()->insertGraphID(0, 0);
    GraphExtrusionValidator copy;
    copy = *source;
    ASSERT_EQ(copy.getGraphExtrusionInput()->size(), 1);
    // The pointers differ, so the assignment copied the stack and the record instead of sharing
    // them. The insert into the source below confirms it by content.
    EXPECT_NE(copy.getGraphExtrusionInput(), source->getGraphExtrusionInput());
    EXPECT_NE(copy.getGraphExtrusion(), source->getGraphExtrusion());
    source->getGraphExtrusionInput()->insertGraphID(4, 1);
    EXPECT_EQ(copy.getGraphExtrusionInput()->size(), 1);
    EXPECT_EQ(copy.getName(), "graph_extrusion");
}

TEST(GraphExtrusionValidatorTest, ClearEmptiesStackAndRecord)
{
    const auto step = makeStep();
    step->getGraphExtrusionInput()->insertGraphID(0, 0);
    step->clear();
    EXPECT_EQ(step->getGraphExtrusionInput()->size(), 0);
    // A cleared node counts as valid and unedited although its stack is empty, unlike a new one,
    // which starts out invalid.
    EXPECT_TRUE(step->isValid());
    EXPECT_FALSE(step->isDirty());
}

TEST(GraphExtrusionValidatorTest, ArchiveRoundTripsAndANewerVersionIsRefused)
{
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    const auto step = makeStep();
    step->getGraphExtrusionInput()->insertGraphID(0, 0);
    step->getGraphExtrusionInput()->insertGraphID(1, 1);
    step->getParameterMap()["note"] = 3;
    // Saving through a pointer to the base class means the archive must note the concrete type,
    // and loading must create it again; the dynamic_cast below checks this.
    const boost::shared_ptr<AlgorithmValidator> node = step;
    const std::string bytes = ci::test3d::saveRecord(node);

    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test3d::loadRecord(bytes, loaded);
    const auto* back = dynamic_cast<const GraphExtrusionValidator*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "graph_extrusion");
    EXPECT_EQ(back->getGraphExtrusionInput()->getGraphIDs(), step->getGraphExtrusionInput()->getGraphIDs());
    EXPECT_TRUE(ci::test3d::sameMaps(back->getGraphExtrusionInput()->getTransformationsParams(),
                                     step->getGraphExtrusionInput()->getTransformationsParams()));
    EXPECT_EQ(boost::any_cast<int>(back->getParameterMap().at("note")), 3);

    // The target holds id 9, which the record does not contain, so a partly applied load would be
    // visible.
    GraphExtrusionValidator target;
    target.getGraphExtrusionInput()->insertGraphID(9, 0);
    // Here the object itself is saved, not the pointer, so that it can be loaded into an existing
    // target.
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(ci::test3d::saveRecord(*step), 2), target),
              "Obsolete software");
    EXPECT_EQ(target.getGraphExtrusionInput()->getGraphIDs(), (std::vector<std::uint32_t>{9}));
}

} // namespace
