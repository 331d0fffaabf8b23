// Saving and loading linked nodes: objects, links, bind names and flags come
// back, and nodes reached along several links stay one object.

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include "TestArchive.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using ci::AlgorithmValidator;
using ci::ParameterMapAlgorithmValidator;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using Nodes = std::vector<NodePtr>;
using BindMap = std::map<std::string, int>;

NodePtr makeNode(const std::string& name)
{
    return boost::make_shared<ParameterMapAlgorithmValidator>(name, ci::DescriptorList());
}

// Nodes of a loaded graph by name (names are unique in these graphs).
std::map<std::string, NodePtr> byName(const Nodes& nodes)
{
    std::map<std::string, NodePtr> result;
    for (const NodePtr& n : nodes)
        result[n->getName()] = n;
    return result;
}

TEST(AlgorithmValidatorArchiveTest, ChainAndDiamondComeBackWithTheirLinksAndFlags)
{
    // chain: X -> Y -> Z ; diamond: A -> B, A -> C, B -> D, C -> D (named where given)
    const NodePtr x = makeNode("X"), y = makeNode("Y"), z = makeNode("Z");
    const NodePtr a = makeNode("A"), b = makeNode("B"), c = makeNode("C"), d = makeNode("D");
    AlgorithmValidator::connect(x, y);
    AlgorithmValidator::connect(y, z, "fromY", "toZ");
    AlgorithmValidator::connect(a, b, "a", "b");
    AlgorithmValidator::connect(a, c, "a", "c");
    AlgorithmValidator::connect(b, d, "left", "d");
    AlgorithmValidator::connect(c, d, "right", "d");
    const Nodes all{x, y, z, a, b, c, d};
    for (const NodePtr& n : all)
        n->clear();
    y->invalidate();
    d->invalidate();
    int notifierCalls = 0;
    d->setValidationNotifier([&notifierCalls] { ++notifierCalls; });

    // The roots are saved first so that every node is reached.
    const std::string bytes = ci::test::saveToBytes(Nodes{x, a, d});
    for (const NodePtr& n : all)
        EXPECT_FALSE(n->isDirty()) << n->getName() << ": saving cleans the saved nodes";

    Nodes roots;
    ci::test::loadFromBytes(bytes, roots);
    ASSERT_EQ(roots.size(), 3u);
    const NodePtr lx = roots[0], la = roots[1], ld = roots[2];

    const auto chain =
        byName({lx, lx->getOutValidators()[0], lx->getOutValidators()[0]->getOutValidators()[0]});
    ASSERT_EQ(chain.size(), 3u);
    const NodePtr ly = chain.at("Y"), lz = chain.at("Z");
    EXPECT_EQ(ly->getInValidators()[0].lock(), lx);
    EXPECT_EQ(ly->getOutBindMap(), (BindMap{{"toZ", 0}}));
    EXPECT_EQ(lz->getInBindMap(), (BindMap{{"fromY", 0}}));

    ASSERT_EQ(la->getOutValidators().size(), 2u);
    const NodePtr lb = la->getOutValidator("b"), lc = la->getOutValidator("c");
    ASSERT_TRUE(lb && lc);
    EXPECT_EQ(lb->getName(), "B");
    EXPECT_EQ(lc->getName(), "C");
    EXPECT_EQ(lb->getOutValidator("d"), ld) << "D reached through B and saved as a root is one object";
    EXPECT_EQ(lc->getOutValidator("d"), ld);
    EXPECT_EQ(ld->getInValidator("left").lock(), lb);
    EXPECT_EQ(ld->getInValidator("right").lock(), lc);
    EXPECT_EQ(ld->getInBindMap(), (BindMap{{"left", 0}, {"right", 1}}));
    EXPECT_EQ(lb->getInValidator("a").lock(), la);

    const std::set<std::string> invalid{"Y", "D"};
    for (const NodePtr& n : {lx, ly, lz, la, lb, lc, ld})
    {
        EXPECT_EQ(n->isValid(), invalid.count(n->getName()) == 0) << n->getName();
        EXPECT_FALSE(n->isDirty()) << n->getName();
    }

    ld->validate();
    EXPECT_EQ(notifierCalls, 0) << "notifiers are not stored";
    EXPECT_TRUE(ld->isValid());
    EXPECT_TRUE(ly->validate());
    EXPECT_FALSE(lz->isValid()) << "links are live after loading: Y invalidated Z";
}

// One pointer member: in the layout of Boost 1.32 when Pointer is a
// boost_132::shared_ptr, in the current one for a boost::shared_ptr.
template <class Pointer> struct PointerHolder
{
    Pointer node;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("node", node);
    }
};

// In the layout of Boost 1.32 a shared pointer is stored with its reference
// counter, an object of its own whose class is found by "__shared_ptr_"
// followed by the export key of the class that the counter deletes.
TEST(AlgorithmValidatorArchiveTest, PointersInTheBoost132LayoutStillLoad)
{
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    {
        SCOPED_TRACE("counted as the node's own class");
        auto* node = new ParameterMapAlgorithmValidator("first", ci::DescriptorList());
        node->setParam("value", boost::any(2.5));
        PointerHolder<boost_132::shared_ptr<AlgorithmValidator>> old;
        old.node = boost_132::shared_ptr<AlgorithmValidator>(node);
        const std::string bytes = ci::test::saveToBytes(old);
        ASSERT_NE(bytes.find("__shared_ptr_ci_parameter_map_algorithm_validator"), std::string::npos);

        PointerHolder<NodePtr> loaded;
        ci::test::loadFromBytes(bytes, loaded);
        ASSERT_TRUE(loaded.node);
        EXPECT_EQ(loaded.node.use_count(), 1) << "the new pointer alone owns the loaded node";
        EXPECT_EQ(loaded.node->getName(), "first");
        const auto map = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(loaded.node);
        ASSERT_TRUE(map);
        EXPECT_DOUBLE_EQ(boost::any_cast<double>(map->getParameterMap().at("value")), 2.5);

        PointerHolder<NodePtr> checked;
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked);
        ASSERT_TRUE(checked.node) << "through the checked archive";
        EXPECT_EQ(checked.node.use_count(), 1);
        EXPECT_EQ(checked.node->getName(), "first");
    }
    {
        SCOPED_TRACE("counted as the base class");
        AlgorithmValidator* node = new ParameterMapAlgorithmValidator("second", {});
        const boost_132::shared_ptr<AlgorithmValidator> asBase(node);
        PointerHolder<boost_132::shared_ptr<ParameterMapAlgorithmValidator>> old;
        old.node = boost_132::static_pointer_cast<ParameterMapAlgorithmValidator>(asBase);
        const std::string bytes = ci::test::saveToBytes(old);
        ASSERT_NE(bytes.find("__shared_ptr_ci_algorithm_validator"), std::string::npos);

        PointerHolder<boost::shared_ptr<ParameterMapAlgorithmValidator>> loaded;
        ci::test::loadFromBytes(bytes, loaded);
        ASSERT_TRUE(loaded.node);
        EXPECT_EQ(loaded.node->getName(), "second");

        PointerHolder<boost::shared_ptr<ParameterMapAlgorithmValidator>> checked;
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked);
        ASSERT_TRUE(checked.node) << "through the checked archive";
        EXPECT_EQ(checked.node->getName(), "second");
    }
}

TEST(AlgorithmValidatorArchiveTest, ExportKeysAreWrittenWithTheNodes)
{
    const std::string bytes = ci::test::saveToBytes(makeNode("n"));
    EXPECT_NE(bytes.find("ci_parameter_map_algorithm_validator"), std::string::npos);
}

} // namespace
