// Graph documents written to binary archives and read back as project files
// hold them (behind a pointer to their common base): content, ids, flags,
// extents, groups, holes, adjacency sharing and counters survive, and writing
// what was read gives the same bytes again.

#include "BoostLeakPause.h"
#include "Graph2DArchiveTestSupport.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicConsistency.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "any_serialization/AnySerializer.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <list>
#include <string>

namespace graph2d_archive_test
{

using Lines = ci::geometry::LinesGraph2D;
using Areas = ci::geometry::AreasGraph2D;
using Elements = ci::geometry::ElementsGraph2D;
using Boundary = ci::geometry::BoundaryGraph2D;
using Vec = Lines::vec2_t;
using Material = ci::heat_conduction_2d::Material;

class Graph2DArchiveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    }
};

std::list<Vec> squareAt(double x0, double y0, double size, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x0, y0), Vec(x0 + size, y0), Vec(x0 + size, y0 + size), Vec(x0, y0 + size)};
    return {Vec(x0, y0), Vec(x0, y0 + size), Vec(x0 + size, y0 + size), Vec(x0 + size, y0)};
}

// Reads the bytes back, checks they are written again unchanged, and returns the graph.
// The cached extents are written as they stand; bring them up to date first
// so that the comparison below is against the true box.
template <class G> boost::shared_ptr<G> roundTrip(const boost::shared_ptr<G>& graph)
{
    Vec min, max;
    graph->getExtents(min, max, true);
    const std::string bytes = graph2d_test::saveGraph(graph);
    const auto loaded = boost::dynamic_pointer_cast<G>(graph2d_test::loadGraph(bytes));
    EXPECT_TRUE(loaded);
    if (!loaded)
        return loaded;
    EXPECT_EQ(graph2d_test::saveGraph(loaded), bytes) << "save -> load -> save changed the bytes";
    const auto viaBoost = graph2d_test::loadGraph<boost::archive::binary_iarchive>(bytes);
    EXPECT_TRUE(viaBoost && graph2d_test::saveGraph(viaBoost) == bytes)
        << "Boost's own archive reads the bytes differently from the checked one";
    return loaded;
}

template <class G> void expectSameStore(const G& source, const G& loaded)
{
    EXPECT_TRUE(loaded.isInited());
    EXPECT_TRUE(loaded.getStartSize() == source.getStartSize());
    EXPECT_EQ(loaded.getAllowArchesOverlap(), source.getAllowArchesOverlap());
    EXPECT_EQ(loaded.getDynamicQuadtrees(), source.getDynamicQuadtrees());
    EXPECT_EQ(loaded.getClassVersion(), 2);
    ASSERT_EQ(loaded.getNodes().size(), source.getNodes().size());
    for (std::size_t i = 0; i < source.getNodes().size(); ++i)
        EXPECT_TRUE(loaded.getNodes()[i]->position == source.getNodes()[i]->position) << i;
    ASSERT_EQ(loaded.getArches().size(), source.getArches().size());
    for (std::size_t i = 0; i < source.getArches().size(); ++i)
    {
        EXPECT_EQ(loaded.getArches()[i]->getNode1()->getID(), source.getArches()[i]->getNode1()->getID());
        EXPECT_EQ(loaded.getArches()[i]->getNode2()->getID(), source.getArches()[i]->getNode2()->getID());
        EXPECT_DOUBLE_EQ(loaded.getArches()[i]->length, source.getArches()[i]->length);
    }
    Vec min1, max1, min2, max2;
    source.getExtents(min1, max1, false);
    EXPECT_FALSE(loaded.getExtents(min2, max2, false)) << "stored extents count as current";
    EXPECT_TRUE(min1 == min2 && max1 == max2);
}

template <class G> void expectSameCycles(const G& source, const G& loaded)
{
    EXPECT_EQ(graph2d_test::checkCyclicConsistency(loaded), "");
    EXPECT_EQ(loaded.getNextUniqueCycleID(), source.getNextUniqueCycleID());
    ASSERT_EQ(loaded.getCycles().size(), source.getCycles().size());
    for (std::size_t i = 0; i < source.getCycles().size(); ++i)
    {
        const auto* s = source.getCycles()[i];
        const auto* l = loaded.getCycles()[i];
        EXPECT_EQ(l->getUniqueID(), s->getUniqueID());
        EXPECT_EQ(l->getArches().size(), s->getArches().size());
        auto la = l->getArches().begin();
        for (const auto* arch : s->getArches())
            EXPECT_EQ((*la++)->getID(), arch->getID());
        EXPECT_EQ(l->getSubcycles().size(), s->getSubcycles().size());
        EXPECT_EQ(l->getParent() ? l->getParent()->getID() : -1, s->getParent() ? s->getParent()->getID() : -1);
        EXPECT_EQ(l->getContainedPoints().size(), s->getContainedPoints().size());
    }
    // Coincident arches share a list after loading exactly where they did before.
    for (std::size_t i = 0; i < source.getArches().size(); ++i)
    {
        for (std::size_t j = i + 1; j < source.getArches().size(); ++j)
        {
            const auto& sm = source.getArchAdjacencyMap();
            const auto& lm = loaded.getArchAdjacencyMap();
            const bool sharedBefore = sm.at(static_cast<int>(i)) == sm.at(static_cast<int>(j));
            const bool sharedAfter = lm.at(static_cast<int>(i)) == lm.at(static_cast<int>(j));
            EXPECT_EQ(sharedAfter, sharedBefore) << i << "," << j;
        }
    }
}

TEST_F(Graph2DArchiveTest, LinesGraphWithGroupsAndParameters)
{
    auto lines = boost::make_shared<Lines>(Vec(8, 8), false, false);
    auto* a = lines->addNode(Vec(0, 0), false, 0);
    auto* b = lines->addNode(Vec(3, 0), false, 0);
    auto* c = lines->addNode(Vec(3, 4), false, 0);
    lines->addArch(a, b);
    lines->addArch(b, c);
    lines->addArch(c, a);
    int groupID = 0;
    ASSERT_TRUE(lines->getGroupsManager()->group({a->getID(), b->getID()}, Vec(0, 0), Vec(3, 0), groupID));
    lines->getParameterMap()["width"] = 2.5;

    const auto loaded = roundTrip(lines);
    ASSERT_TRUE(loaded);
    expectSameStore(*lines, *loaded);
    EXPECT_FALSE(loaded->getAllowArchesOverlap());
    EXPECT_EQ(boost::any_cast<double>(loaded->getParameterMap().at("width")), 2.5);
    const auto& root = loaded->getGroupsManager()->getRootGroup();
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getNodes(), (std::set<int>{0, 1}));
    EXPECT_EQ(root->getChildren()[0]->getParent(), root);
    EXPECT_EQ(loaded->getGroupsManager()->getCurrentGroup(), root);
    EXPECT_EQ(graph2d_test::checkGraphConsistency(*loaded), "");
}

// The planar-graph step's output does not manage its groups and is written
// with an empty group tree; it reads back as it was written. A managed graph
// whose tree holds only some of its nodes stays refused.
TEST_F(Graph2DArchiveTest, LinesGraphWithoutManagedGroupsReadsBack)
{
    auto lines = boost::make_shared<Lines>(Vec(8, 8), false, false);
    auto* a = lines->addNode(Vec(0, 0), false, 0);
    auto* b = lines->addNode(Vec(3, 0), false, 0);
    lines->addArch(a, b);
    lines->manageGroups(false);
    lines->getGroupsManager()->clear();
    ASSERT_TRUE(lines->getGroupsManager()->getRootGroup()->getNodes().empty());

    const auto loaded = roundTrip(lines);
    ASSERT_TRUE(loaded);
    expectSameStore(*lines, *loaded);
    EXPECT_FALSE(loaded->isManagingGroups());
    EXPECT_TRUE(loaded->getGroupsManager()->getRootGroup()->getNodes().empty());

    auto managed = boost::make_shared<Lines>(Vec(8, 8), false, false);
    managed->addArch(managed->addNode(Vec(0, 0), false, 0), managed->addNode(Vec(3, 0), false, 0));
    managed->getGroupsManager()->getRootGroup()->remove(1);
    const graph2d_test::BoostLeakPause pause;
    EXPECT_THROW(graph2d_test::loadGraph(graph2d_test::saveGraph(managed)), std::runtime_error);
}

TEST_F(Graph2DArchiveTest, AreasGraphWithHolesNeighboursAndSharedMaterial)
{
    auto areas = boost::make_shared<Areas>(Vec(4, 4), false);
    auto* outer = areas->addCycle(squareAt(0, 0, 1), nullptr);
    auto* hole = areas->addCycle(squareAt(0.25, 0.25, 0.5, false), nullptr);
    areas->addSubcycles(outer, {hole});
    auto* neighbour = areas->addCycle(squareAt(1, 0, 1), nullptr);
    Material brick;
    brick.m_strName = L"brick";
    areas->updateCycle(neighbour, brick);
    outer->setContainedPoints({Vec(0.1, 0.1), Vec(0.9, 0.9)});
    auto shared = boost::make_shared<Material>();
    shared->m_strName = L"edge-material-stored-once";
    for (auto* arch : areas->getArches())
        arch->material = shared;
    auto gone = areas->addCycle(squareAt(6, 6, 1), nullptr);
    areas->eraseCycle(gone);

    const std::string bytes = graph2d_test::saveGraph(areas);
    const std::string needle = "edge-material-stored-once";
    EXPECT_EQ(bytes.find(needle), bytes.rfind(needle)) << "the shared material must be written once";

    const auto loaded = roundTrip(areas);
    ASSERT_TRUE(loaded);
    expectSameStore(*areas, *loaded);
    expectSameCycles(*areas, *loaded);
    EXPECT_EQ(loaded->getCycles()[2]->m_strName, L"brick");
    EXPECT_EQ(loaded->getCycles()[1]->getParent(), loaded->getCycles()[0]);
    const auto first = loaded->getArches().front()->material;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_strName, L"edge-material-stored-once");
    for (const auto* arch : loaded->getArches())
        EXPECT_EQ(arch->material, first);
}

TEST_F(Graph2DArchiveTest, ElementsGraphKeepsElementTypes)
{
    auto elements = boost::make_shared<Elements>(Vec(4, 4), false);
    auto* path = elements->addCycle(squareAt(0, 0, 2, false), nullptr);
    ci::heat_conduction_2d::Element special;
    special.type = static_cast<ci::heat_conduction_2d::Element::Type>(-123456);
    elements->updateCycle(path, special);
    elements->getParameterMap()["depth"] = 1.0;

    const auto loaded = roundTrip(elements);
    ASSERT_TRUE(loaded);
    expectSameStore(*elements, *loaded);
    expectSameCycles(*elements, *loaded);
    EXPECT_EQ(loaded->getCycles()[0]->type, -123456);
    EXPECT_FALSE(loaded->getDynamicQuadtrees());
}

TEST_F(Graph2DArchiveTest, BoundaryGraphsEmptyAndFilled)
{
    auto empty = boost::make_shared<Boundary>(false);
    const auto emptyLoaded = roundTrip(empty);
    ASSERT_TRUE(emptyLoaded);
    EXPECT_TRUE(emptyLoaded->isInited());
    EXPECT_TRUE(emptyLoaded->empty());
    EXPECT_TRUE(emptyLoaded->getAllowArchesOverlap());
    EXPECT_FALSE(emptyLoaded->getDynamicQuadtrees());
    EXPECT_TRUE(emptyLoaded->getStartSize() == Vec(1, 1));

    Areas areas(Vec(4, 4), true);
    auto* outer = areas.addCycle(squareAt(0, 0, 1), nullptr);
    areas.addSubcycles(outer, {areas.addCycle(squareAt(0.25, 0.25, 0.5, false), nullptr)});
    areas.addCycle(squareAt(1, 0, 1), nullptr);
    auto boundary = boost::make_shared<Boundary>(false);
    *boundary = areas;
    int id = 0;
    for (auto* arch : boundary->getArches())
        arch->boundaryID = id++ % 3 - 1;

    const auto loaded = roundTrip(boundary);
    ASSERT_TRUE(loaded);
    expectSameStore(*boundary, *loaded);
    expectSameCycles(*boundary, *loaded);
    EXPECT_TRUE(loaded->getDynamicQuadtrees());
    for (std::size_t i = 0; i < boundary->getArches().size(); ++i)
        EXPECT_EQ(loaded->getArches()[i]->boundaryID, boundary->getArches()[i]->boundaryID);
}

TEST_F(Graph2DArchiveTest, NotANumberIsStoredAsZero)
{
    auto lines = boost::make_shared<Lines>(Vec(4, 4), true, true);
    auto* a = lines->addNode(Vec(0, 0), false, 0);
    auto* b = lines->addNode(Vec(1, 0), false, 0);
    auto* arch = lines->addArch(a, b);
    arch->dir.x = std::nan("");
    arch->c = std::nan("");
    const auto loaded = boost::dynamic_pointer_cast<Lines>(graph2d_test::loadGraph(graph2d_test::saveGraph(lines)));
    EXPECT_EQ(arch->dir.x, 0.0);
    EXPECT_EQ(arch->c, 0.0);
    EXPECT_EQ(arch->b, -1.0); // a number: left as it was
    ASSERT_TRUE(loaded);
    // Reading computes the geometry afresh from the end nodes.
    EXPECT_EQ(loaded->getArches()[0]->dir.x, 1.0);
    EXPECT_EQ(loaded->getArches()[0]->c, 0.0);
}

} // namespace graph2d_archive_test
