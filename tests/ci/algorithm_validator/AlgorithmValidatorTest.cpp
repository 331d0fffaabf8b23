#include "algorithm_validator/AlgorithmValidator.h"
#include "algorithm_validator/AlgorithmValidatorIterator.h"

#include "TestValidators.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using ci::AlgorithmValidator;
using ci::test::makeStep;
using ci::test::settle;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using BindMap = std::map<std::string, int>;

TEST(AlgorithmValidatorTest, NewNodeIsValidCleanAndNotJustValidated)
{
    const auto node = makeStep("n");
    EXPECT_TRUE(node->isValid());
    EXPECT_FALSE(node->isDirty());
    EXPECT_FALSE(node->justValidated());
    EXPECT_EQ(node->getName(), "n");
}

TEST(AlgorithmValidatorTest, BaseValidateOfValidNodeChangesNothing)
{
    const auto node = makeStep("n");
    const auto out = makeStep("out");
    AlgorithmValidator::connect(node, out);
    settle(node);
    settle(out);

    EXPECT_TRUE(node->AlgorithmValidator::validate());
    EXPECT_TRUE(node->isValid());
    EXPECT_FALSE(node->justValidated());
    EXPECT_TRUE(out->isValid());
    EXPECT_FALSE(out->isDirty());
}

TEST(AlgorithmValidatorTest, BaseValidateOfInvalidNodeMarksOnlyDirectOutputs)
{
    const auto node = makeStep("n");
    const auto a = makeStep("a");
    const auto b = makeStep("b");
    const auto belowA = makeStep("belowA");
    AlgorithmValidator::connect(node, a);
    AlgorithmValidator::connect(node, b);
    AlgorithmValidator::connect(a, belowA);
    for (const NodePtr& n : {NodePtr(node), NodePtr(a), NodePtr(b), NodePtr(belowA)})
        settle(n);

    node->invalidate();
    EXPECT_FALSE(node->isValid());
    EXPECT_TRUE(node->isDirty());
    EXPECT_TRUE(a->isValid()) << "invalidate() touches this node only";

    EXPECT_TRUE(node->AlgorithmValidator::validate());
    EXPECT_TRUE(node->isValid());
    EXPECT_TRUE(node->isDirty()) << "an edited node stays dirty until saved or cleaned";
    for (const NodePtr& out : {NodePtr(a), NodePtr(b)})
    {
        EXPECT_FALSE(out->isValid());
        EXPECT_FALSE(out->isDirty()) << "a recomputation edits nothing below";
    }
    EXPECT_TRUE(belowA->isValid());
    EXPECT_FALSE(belowA->isDirty());
    EXPECT_TRUE(node->justValidated());
    EXPECT_FALSE(node->justValidated()) << "reading the flag clears it";
}

// The walks and the flag records the project's modified state and the
// section export rely on: every node below the roots once, not past a stop;
// valid flags put back on the nodes still alive, none kept alive; the flags of
// several chains at once.
TEST(AlgorithmValidatorTest, DownstreamWalkAndFlagRecords)
{
    const auto root = makeStep("root");
    const auto left = makeStep("left");
    const auto right = makeStep("right");
    const auto joined = makeStep("joined");
    const auto past = makeStep("past");
    AlgorithmValidator::connect(root, left);
    AlgorithmValidator::connect(root, right);
    AlgorithmValidator::connect(left, joined);
    AlgorithmValidator::connect(right, joined);
    AlgorithmValidator::connect(joined, past);
    const auto names = [](const std::vector<NodePtr>& nodes)
    {
        std::multiset<std::string> found;
        for (const NodePtr& n : nodes)
            found.insert(n->getName());
        return found;
    };
    EXPECT_EQ(names(AlgorithmValidator::collectDownstream({root, left})),
              (std::multiset<std::string>{"root", "left", "right", "joined", "past"}));
    EXPECT_EQ(names(AlgorithmValidator::collectDownstream({root}, {joined})),
              (std::multiset<std::string>{"root", "left", "right"}))
        << "a stop is neither entered nor passed";
    EXPECT_TRUE(AlgorithmValidator::collectDownstream({NodePtr()}).empty());

    for (const NodePtr& n : {NodePtr(root), NodePtr(left), NodePtr(right), NodePtr(joined), NodePtr(past)})
        settle(n);
    left->invalidate();
    boost::weak_ptr<AlgorithmValidator> gone;
    AlgorithmValidator::ValidFlags flags;
    {
        const auto temporary = makeStep("temporary");
        temporary->invalidate();
        gone = temporary;
        flags = AlgorithmValidator::ValidFlags({root, left, temporary});
    }
    EXPECT_TRUE(gone.expired()) << "the record keeps no node alive";
    root->invalidate();
    left->AlgorithmValidator::validate();
    flags.restore();
    EXPECT_TRUE(root->isValid());
    EXPECT_FALSE(left->isValid());
    EXPECT_TRUE(root->isDirty()) << "only the valid flags come back";

    settle(left);
    settle(root);
    const auto aside = makeStep("aside");
    const AlgorithmValidator::UpstreamFlags both(std::vector<NodePtr>{left, past});
    AlgorithmValidator::disconnect(root, right);
    AlgorithmValidator::connect(aside, past);
    both.restore();
    for (const NodePtr& n : {NodePtr(root), NodePtr(right), NodePtr(past)})
    {
        EXPECT_TRUE(n->isValid()) << n->getName() << " lay upstream of one of the two";
        EXPECT_FALSE(n->isDirty()) << n->getName();
    }
    EXPECT_FALSE(aside->isValid()) << "linked later: not recorded";
}

TEST(AlgorithmValidatorTest, ValidationNotifiersRunInOrderAndAnEmptyOneStopsTheValidation)
{
    const auto node = makeStep("n");
    const auto out = makeStep("out");
    AlgorithmValidator::connect(node, out);
    settle(out);
    node->invalidate();

    std::vector<int> calls;
    node->setValidationNotifier([&calls] { calls.push_back(1); });
    node->addValidationNotifier([&calls] { calls.push_back(2); });
    node->addValidationNotifier(AlgorithmValidator::ValidationNotifier());
    node->addValidationNotifier([&calls] { calls.push_back(3); });

    try
    {
        node->AlgorithmValidator::validate();
        FAIL() << "an empty notifier must throw";
    }
    catch (const boost::bad_function_call& e)
    {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(node->isValid());
    EXPECT_TRUE(out->isValid()) << "outputs are not marked when a notifier fails";

    calls.clear();
    node->setValidationNotifier([&calls] { calls.push_back(9); });
    EXPECT_TRUE(node->AlgorithmValidator::validate());
    EXPECT_EQ(calls, (std::vector<int>{9})) << "setValidationNotifier replaces the whole list";

    calls.clear();
    node->clearValidationNotifiers();
    EXPECT_EQ(node->getNumValidationNotifiers(), 0u);
    node->invalidate();
    EXPECT_TRUE(node->AlgorithmValidator::validate()) << "a node without notifiers validates";
    EXPECT_TRUE(calls.empty());
}

TEST(AlgorithmValidatorTest, PlainConnectLinksOnceAndMarksBothEnds)
{
    const auto a = makeStep("a");
    const auto b = makeStep("b");

    EXPECT_TRUE(AlgorithmValidator::connect(a, b));
    for (const NodePtr& n : {NodePtr(a), NodePtr(b)})
    {
        EXPECT_FALSE(n->isValid());
        EXPECT_TRUE(n->isDirty());
    }
    settle(a);
    settle(b);

    EXPECT_FALSE(AlgorithmValidator::connect(a, b));
    EXPECT_TRUE(a->isValid()) << "a refused connection changes nothing";
    EXPECT_EQ(a->getOutValidators().size(), 1u);
    EXPECT_EQ(b->getInValidators().size(), 1u);
    EXPECT_TRUE(a->getOutBindMap().empty());
    EXPECT_TRUE(b->getInBindMap().empty());
    EXPECT_FALSE(AlgorithmValidator::connect(a, NodePtr()));
    EXPECT_FALSE(AlgorithmValidator::connect(NodePtr(), b));

    EXPECT_TRUE(AlgorithmValidator::connected(a, b));
    EXPECT_TRUE(AlgorithmValidator::connected(b, a)) << "either direction counts";
    EXPECT_FALSE(AlgorithmValidator::connected(a, makeStep("c")));
}

TEST(AlgorithmValidatorTest, NamedConnectRefusesTakenNamesAndMayLinkTwice)
{
    const auto a = makeStep("a");
    const auto b = makeStep("b");

    EXPECT_TRUE(AlgorithmValidator::connect(a, b, "in1", "out1"));
    settle(a);
    settle(b);
    EXPECT_FALSE(AlgorithmValidator::connect(a, b, "in1", "out1"));
    EXPECT_FALSE(AlgorithmValidator::connect(a, b, "in2", "out1")) << "output name taken";
    EXPECT_FALSE(AlgorithmValidator::connect(a, b, "in1", "out2")) << "input name taken";
    EXPECT_TRUE(a->isValid()) << "a refused connection changes nothing";

    EXPECT_TRUE(AlgorithmValidator::connect(a, b, "in2", "out2"));
    EXPECT_EQ(a->getOutValidators().size(), 2u);
    EXPECT_EQ(b->getInValidators().size(), 2u);
    EXPECT_EQ(a->getOutBindMap(), (BindMap{{"out1", 0}, {"out2", 1}}));
    EXPECT_EQ(b->getInBindMap(), (BindMap{{"in1", 0}, {"in2", 1}}));
}

TEST(AlgorithmValidatorTest, DisconnectRemovesEveryLinkAndRenumbersOtherBinds)
{
    const auto a = makeStep("a");
    const auto b = makeStep("b");
    const auto c = makeStep("c");
    ASSERT_TRUE(AlgorithmValidator::connect(a, b, "a1", "b1"));
    ASSERT_TRUE(AlgorithmValidator::connect(a, c, "a", "c"));
    ASSERT_TRUE(AlgorithmValidator::connect(a, b, "a2", "b2"));
    ASSERT_TRUE(AlgorithmValidator::connect(c, b, "c", "b"));
    settle(a);
    settle(b);
    settle(c);

    AlgorithmValidator::disconnect(a, b);

    ASSERT_EQ(a->getOutValidators().size(), 1u);
    EXPECT_EQ(a->getOutValidators()[0], c);
    EXPECT_EQ(a->getOutBindMap(), (BindMap{{"c", 0}}));
    ASSERT_EQ(b->getInValidators().size(), 1u);
    EXPECT_EQ(b->getInValidators()[0].lock(), c);
    EXPECT_EQ(b->getInBindMap(), (BindMap{{"c", 0}}));
    EXPECT_FALSE(a->isValid());
    EXPECT_FALSE(b->isValid());
    EXPECT_TRUE(c->isValid()) << "the third node's lists did not change";

    settle(a);
    AlgorithmValidator::disconnect(a, b);
    EXPECT_TRUE(a->isValid()) << "nodes that are not linked are left alone";
}

TEST(AlgorithmValidatorTest, DisconnectSkipsExpiredInputsOfTheTarget)
{
    const auto a = makeStep("a");
    const auto b = makeStep("b");
    {
        const auto gone = makeStep("gone");
        AlgorithmValidator::connect(gone, b);
    }
    AlgorithmValidator::connect(a, b);

    EXPECT_NO_THROW(AlgorithmValidator::disconnect(a, b));
    EXPECT_TRUE(a->getOutValidators().empty());
    ASSERT_EQ(b->getInValidators().size(), 1u) << "only the link to a goes";
    EXPECT_TRUE(b->getInValidators()[0].expired());
}

TEST(AlgorithmValidatorTest, DisconnectOneEndRebindsTheNamesBehindIt)
{
    const auto node = makeStep("node");
    const auto x = makeStep("x");
    const auto y = makeStep("y");
    const auto z = makeStep("z");
    AlgorithmValidator::connect(x, node, "first", "o");
    AlgorithmValidator::connect(y, node, "second", "o");
    AlgorithmValidator::connect(z, node, "third", "o");
    settle(node);

    AlgorithmValidator::disconnectInValidator(node, 0);

    EXPECT_EQ(node->getInBindMap(), (BindMap{{"second", 0}, {"third", 1}}));
    ASSERT_EQ(node->getInValidators().size(), 2u);
    EXPECT_EQ(node->getInValidators()[0].lock(), y);
    EXPECT_FALSE(node->isValid());
    EXPECT_TRUE(node->isDirty());
    EXPECT_EQ(x->getOutValidators().size(), 1u) << "the other end is the caller's business";

    settle(node);
    AlgorithmValidator::disconnectInValidator(node, 7);
    AlgorithmValidator::disconnectOutValidator(node, -1);
    EXPECT_TRUE(node->isValid()) << "an index outside the list changes nothing";
    EXPECT_EQ(node->getInValidators().size(), 2u);
}

// disconnect(src, dst, inName, outName) acts only on two bound entries that
// belong to one link from src to dst.
TEST(AlgorithmValidatorTest, NamedDisconnectActsOnlyOnOneLink)
{
    struct Case
    {
        const char* inName;
        const char* outName;
        bool removes;
    };
    const Case cases[] = {
        {"fromSrc", "toDst", true},        {"missing", "toDst", false}, {"fromSrc", "missing", false},
        {"fromOther", "toDst", false},     // the input name is bound to another node
        {"fromSrc", "toElsewhere", false}, // the output name is bound to another node
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.inName) + " / " + c.outName);
        const auto src = makeStep("src");
        const auto dst = makeStep("dst");
        const auto other = makeStep("other");
        const auto elsewhere = makeStep("elsewhere");
        AlgorithmValidator::connect(other, dst, "fromOther", "x");
        AlgorithmValidator::connect(src, elsewhere, "y", "toElsewhere");
        AlgorithmValidator::connect(src, dst, "fromSrc", "toDst");
        for (const NodePtr& n : {NodePtr(src), NodePtr(dst), NodePtr(other), NodePtr(elsewhere)})
            settle(n);

        AlgorithmValidator::disconnect(src, dst, c.inName, c.outName);

        EXPECT_EQ(AlgorithmValidator::connected(src, dst), !c.removes);
        EXPECT_EQ(src->getOutValidators().size(), c.removes ? 1u : 2u);
        EXPECT_EQ(dst->getInValidators().size(), c.removes ? 1u : 2u);
        EXPECT_EQ(src->isValid(), !c.removes);
        EXPECT_EQ(other->getOutValidators().size(), 1u);
        EXPECT_EQ(elsewhere->getInValidators().size(), 1u);
        if (c.removes)
        {
            EXPECT_EQ(src->getOutBindMap(), (BindMap{{"toElsewhere", 0}}));
            EXPECT_EQ(dst->getInBindMap(), (BindMap{{"fromOther", 0}}));
        }
    }
}

TEST(AlgorithmValidatorTest, PurgeRemovesExpiredInputsAndNeedsAnOwner)
{
    const auto node = makeStep("node");
    const auto live = makeStep("live");
    AlgorithmValidator::connect(live, node, "live", "node");
    {
        const auto gone = makeStep("gone");
        AlgorithmValidator::connect(gone, node, "gone", "node");
    }
    settle(node);

    node->purgeNullConnections();
    ASSERT_EQ(node->getInValidators().size(), 1u);
    EXPECT_EQ(node->getInValidators()[0].lock(), live);
    EXPECT_EQ(node->getInBindMap(), (BindMap{{"live", 0}}));
    EXPECT_FALSE(node->isValid());

    ci::test::RecordingStep unowned("unowned", nullptr);
    EXPECT_THROW(unowned.purgeNullConnections(), boost::bad_weak_ptr);
}

TEST(AlgorithmValidatorTest, LookupByBindNameFallsBackToNodeNames)
{
    const auto node = makeStep("node");
    const auto named = makeStep("named");
    const auto plain = makeStep("plainName");
    AlgorithmValidator::connect(named, node, "bind", "out");
    AlgorithmValidator::connect(plain, node);

    EXPECT_EQ(node->getInValidator("bind").lock(), named);
    EXPECT_EQ(node->getInValidator("plainName").lock(), plain);
    EXPECT_TRUE(node->getInValidator("nothing").expired());
    EXPECT_EQ(named->getOutValidator("out"), node);
    EXPECT_EQ(named->getOutValidator("node"), node);
    EXPECT_EQ(named->getOutValidator("nothing"), NodePtr());

    const auto holder = makeStep("holder");
    {
        const auto gone = makeStep("gone");
        AlgorithmValidator::connect(gone, holder, "boundGone", "x");
    }
    const boost::weak_ptr<AlgorithmValidator> expired = holder->getInValidator("boundGone");
    EXPECT_TRUE(expired.expired());
    EXPECT_FALSE(expired.owner_before(holder->getInValidators()[0]) ||
                 holder->getInValidators()[0].owner_before(expired))
        << "a bound expired input is returned as it is";
    EXPECT_TRUE(holder->getInValidator("gone").expired()) << "expired inputs are skipped by the name scan";
}

TEST(AlgorithmValidatorTest, AssignmentCopiesNameFlagAndNotifiersButNoLinks)
{
    const auto source = makeStep("source");
    const auto sourceInput = makeStep("sourceInput");
    AlgorithmValidator::connect(sourceInput, source, "i", "o");
    int calls = 0;
    source->setValidationNotifier([&calls] { ++calls; });

    const auto target = makeStep("target");
    const auto targetOutput = makeStep("targetOutput");
    AlgorithmValidator::connect(target, targetOutput, "t", "u");
    settle(target);
    target->justValidated();

    *target = *source;

    EXPECT_EQ(target->getName(), "source");
    EXPECT_FALSE(target->isValid());
    EXPECT_TRUE(target->isDirty());
    EXPECT_TRUE(target->getInValidators().empty());
    EXPECT_TRUE(target->getOutValidators().empty());
    EXPECT_TRUE(target->getInBindMap().empty());
    EXPECT_TRUE(target->getOutBindMap().empty());
    EXPECT_EQ(targetOutput->getInValidators().size(), 1u) << "former neighbours are not touched";
    EXPECT_EQ(source->getInValidators().size(), 1u);

    target->AlgorithmValidator::validate();
    EXPECT_EQ(calls, 1) << "the notifiers were copied";

    const auto copy = boost::make_shared<ci::test::RecordingStep>(*source);
    EXPECT_EQ(copy->getName(), "source");
    EXPECT_TRUE(copy->isDirty());
    EXPECT_TRUE(copy->getInValidators().empty());

    settle(source);
    *source = *source;
    EXPECT_FALSE(source->isDirty()) << "self-assignment changes nothing";
    EXPECT_EQ(source->getInValidators().size(), 1u);
}

TEST(AlgorithmValidatorIteratorTest, MovesAlongLinksAndStaysOnRefusedMoves)
{
    // p0, p1 -> node -> c0, c1 ; p0 -> sibling
    const auto p0 = makeStep("p0");
    const auto p1 = makeStep("p1");
    const auto node = makeStep("node");
    const auto c0 = makeStep("c0");
    const auto c1 = makeStep("c1");
    const auto sibling = makeStep("sibling");
    AlgorithmValidator::connect(p0, node, "first", "n");
    AlgorithmValidator::connect(p1, node);
    AlgorithmValidator::connect(node, c0);
    AlgorithmValidator::connect(node, c1, "n", "second");
    AlgorithmValidator::connect(p0, sibling);

    struct Move
    {
        const char* what;
        std::function<bool(ci::AlgorithmValidatorIterator&)> move;
        NodePtr expected; // null: refused
    };
    const Move moves[] = {
        {"parent(1)", [](auto& it) { return it.parent(1); }, p1},
        {"parent(5)", [](auto& it) { return it.parent(5); }, nullptr},
        {"parent(-1)", [](auto& it) { return it.parent(-1); }, nullptr},
        {"parent(bind)", [](auto& it) { return it.parent("first"); }, p0},
        {"parent(node name)", [](auto& it) { return it.parent("p1"); }, p1},
        {"parent(unknown)", [](auto& it) { return it.parent("zz"); }, nullptr},
        {"child(0)", [](auto& it) { return it.child(0); }, c0},
        {"child(2)", [](auto& it) { return it.child(2); }, nullptr},
        {"child(bind)", [](auto& it) { return it.child("second"); }, c1},
        {"child(unknown)", [](auto& it) { return it.child("zz"); }, nullptr},
        {"siblingRespectToParent(0, 1)", [](auto& it) { return it.siblingRespectToParent(0, 1); }, sibling},
        {"siblingRespectToParent(0, 2)", [](auto& it) { return it.siblingRespectToParent(0, 2); }, nullptr},
        {"siblingRespectToChild(0, 0)", [](auto& it) { return it.siblingRespectToChild(0, 0); }, node},
        {"siblingRespectToChild(3, 0)", [](auto& it) { return it.siblingRespectToChild(3, 0); }, nullptr},
    };
    for (const Move& m : moves)
    {
        SCOPED_TRACE(m.what);
        ci::AlgorithmValidatorIterator it(node);
        EXPECT_EQ(m.move(it), static_cast<bool>(m.expected));
        EXPECT_EQ(*it, m.expected ? m.expected : NodePtr(node));
    }

    EXPECT_EQ(ci::getParentValidator(node, "first"), p0);
    EXPECT_EQ(ci::getParentValidator(node, "nobody"), NodePtr());
}

TEST(AlgorithmValidatorIteratorTest, MovingToAnExpiredInputByIndexRaises)
{
    const auto node = makeStep("node");
    {
        const auto gone = makeStep("gone");
        AlgorithmValidator::connect(gone, node, "gone", "x");
    }
    ci::AlgorithmValidatorIterator it(node);
    EXPECT_THROW(it.parent(0), boost::bad_weak_ptr);
    EXPECT_FALSE(it.parent("gone")) << "by name, an expired match is a refused move";
    EXPECT_EQ(*it, node);
}

} // namespace
