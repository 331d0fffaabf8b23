#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include "TestArchive.h"
#include "TestValidators.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using ci::AlgorithmValidator;
using ci::DictionaryAlgorithmValidator;
using ci::DictionaryAlgorithmValidatorSharer;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using DictionaryPtr = boost::shared_ptr<DictionaryAlgorithmValidator>;
using SharerPtr = boost::shared_ptr<DictionaryAlgorithmValidatorSharer>;

DictionaryPtr makeDictionary(const std::string& name = "dictionary")
{
    return boost::make_shared<DictionaryAlgorithmValidator>(name);
}

NodePtr makeEntry(const std::string& name)
{
    return boost::make_shared<ci::ParameterMapAlgorithmValidator>(name, ci::DescriptorList());
}

bool isOutputOf(const NodePtr& node, const NodePtr& dictionary)
{
    const auto& outputs = dictionary->getOutValidators();
    return std::find(outputs.begin(), outputs.end(), node) != outputs.end();
}

std::vector<std::string> subKeys(const DictionaryAlgorithmValidator::SubDictionary& entries)
{
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

TEST(DictionaryAlgorithmValidatorTest, UnfiledKeysGiveEmptyAnswers)
{
    const auto dictionary = makeDictionary();
    EXPECT_TRUE(dictionary->getValidators("nothing").empty());
    EXPECT_TRUE(dictionary->getValidator("nothing", "0").expired());
    EXPECT_NO_THROW(dictionary->disconnect("nothing", "0"));
    EXPECT_NO_THROW(dictionary->disconnect("nothing"));
    EXPECT_TRUE(dictionary->isValid()) << "removals of unfiled keys do nothing";
}

TEST(DictionaryAlgorithmValidatorTest, FilingLinksTheNodeAndMarksBoth)
{
    const auto dictionary = makeDictionary();
    const NodePtr node = makeEntry("wall");

    dictionary->connect(node, "boundaries", "outside");

    EXPECT_EQ(dictionary->getValidator("boundaries", "outside").lock(), node);
    EXPECT_TRUE(isOutputOf(node, dictionary));
    EXPECT_FALSE(dictionary->isValid());
    EXPECT_FALSE(node->isValid());
    EXPECT_TRUE(node->isDirty());
}

TEST(DictionaryAlgorithmValidatorTest, NumericSubKeysReuseTheFirstFreeNumber)
{
    const auto dictionary = makeDictionary();
    const NodePtr a = makeEntry("a"), b = makeEntry("b"), c = makeEntry("c"), d = makeEntry("d");
    dictionary->connect(a, "labels");
    dictionary->connect(b, "labels");
    dictionary->connect(c, "labels");
    EXPECT_EQ(subKeys(dictionary->getValidators("labels")), (std::vector<std::string>{"0", "1", "2"}));

    dictionary->disconnect("labels", "1");
    EXPECT_FALSE(isOutputOf(b, dictionary));
    dictionary->connect(d, "labels");
    EXPECT_EQ(dictionary->getValidator("labels", "1").lock(), d);

    for (int i = 0; i < 8; ++i)
        dictionary->connect(makeEntry("more"), "labels");
    EXPECT_EQ(subKeys(dictionary->getValidators("labels"))[2], "10") << "sub-keys sort as text";
}

TEST(DictionaryAlgorithmValidatorTest, FilingOverAnOccupiedSlotKeepsTheOldNodeLinked)
{
    const auto dictionary = makeDictionary();
    const NodePtr first = makeEntry("first");
    const NodePtr second = makeEntry("second");
    dictionary->connect(first, "k", "s");
    dictionary->connect(second, "k", "s");

    EXPECT_EQ(dictionary->getValidator("k", "s").lock(), second);
    EXPECT_TRUE(isOutputOf(first, dictionary));
    EXPECT_TRUE(isOutputOf(second, dictionary));
}

TEST(DictionaryAlgorithmValidatorTest, OneNodeUnderTwoSubKeysIsLinkedOnce)
{
    const auto dictionary = makeDictionary();
    boost::weak_ptr<AlgorithmValidator> watch;
    {
        const NodePtr node = makeEntry("twice");
        watch = node;
        dictionary->connect(node, "k", "one");
        dictionary->connect(node, "k", "two");
        EXPECT_EQ(dictionary->getOutValidators().size(), 1u);

        dictionary->disconnect("k", "one");
        EXPECT_FALSE(isOutputOf(node, dictionary)) << "removing one entry unlinks the node";
        EXPECT_FALSE(dictionary->getValidator("k", "two").expired()) << "the other entry stays filed";
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(dictionary->getValidator("k", "two").expired());

    // Removing an expired entry erases it rather than failing.
    EXPECT_NO_THROW(dictionary->disconnect("k", "two"));
    EXPECT_TRUE(dictionary->getValidators("k").empty());
}

TEST(DictionaryAlgorithmValidatorTest, RemovalsByNodeAndByKey)
{
    const auto dictionary = makeDictionary();
    const NodePtr a = makeEntry("a"), b = makeEntry("b");
    {
        // An entry whose node is gone: unlinked behind the dictionary's back.
        const NodePtr gone = makeEntry("gone");
        dictionary->connect(gone, "k", "0");
        AlgorithmValidator::disconnect(dictionary, gone);
    }
    dictionary->connect(a, "k", "x");
    dictionary->connect(b, "k", "y");
    dictionary->connect(a, "k", "z");
    b->clear();

    dictionary->disconnect("k", a);
    EXPECT_EQ(subKeys(dictionary->getValidators("k")), (std::vector<std::string>{"0", "y", "z"}))
        << "only the first entry holding the node goes; the expired entry is passed over";
    EXPECT_FALSE(isOutputOf(a, dictionary));

    dictionary->disconnect("k");
    EXPECT_TRUE(dictionary->getValidators("k").empty());
    EXPECT_TRUE(dictionary->getOutValidators().empty());
    EXPECT_FALSE(b->isValid()) << "unlinking marks the node";
}

TEST(DictionaryAlgorithmValidatorTest, ValidationLeavesTheFiledNodesAlone)
{
    const auto dictionary = makeDictionary();
    const NodePtr node = makeEntry("n");
    dictionary->connect(node, "k", "s");
    node->clear();
    int notified = 0;
    dictionary->setValidationNotifier([&notified] { ++notified; });

    EXPECT_TRUE(dictionary->validate());
    EXPECT_TRUE(dictionary->isValid());
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(node->isValid());
    EXPECT_FALSE(node->isDirty());
    EXPECT_FALSE(dictionary->justValidated());
    EXPECT_EQ(dictionary->getRequiredSteps(), 0);

    dictionary->invalidate();
    dictionary->addValidationNotifier(AlgorithmValidator::ValidationNotifier());
    EXPECT_THROW(dictionary->validate(), boost::bad_function_call);
    EXPECT_FALSE(dictionary->isValid());
}

TEST(DictionaryAlgorithmValidatorTest, CopiesStartEmpty)
{
    const auto source = makeDictionary("source");
    source->connect(makeEntry("n"), "k", "s");
    const auto sharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>();
    const auto target = makeDictionary("target");
    sharer->share(target, "shared");

    DictionaryAlgorithmValidator copy(*source);
    EXPECT_EQ(copy.getName(), "source");
    EXPECT_TRUE(copy.getValidators("k").empty());
    EXPECT_TRUE(copy.getOutValidators().empty());

    *target = *source;
    EXPECT_EQ(target->getName(), "source");
    EXPECT_TRUE(target->getValidators("k").empty());
    const NodePtr node = makeEntry("viaMaster");
    target->connect(node, "shared", "x");
    EXPECT_FALSE(isOutputOf(node, target)) << "assignment keeps the target's sharer";
}

TEST(DictionaryAlgorithmValidatorTest, OperationsNeedAnOwner)
{
    DictionaryAlgorithmValidator unowned("unowned");
    EXPECT_THROW(unowned.connect(makeEntry("n"), "k", "s"), boost::bad_weak_ptr);
    EXPECT_TRUE(unowned.getValidators("k").empty()) << "nothing was filed";
    DictionaryAlgorithmValidatorSharer unownedSharer;
    EXPECT_THROW(unownedSharer.share(makeDictionary(), "k"), boost::bad_weak_ptr);
}

TEST(DictionaryAlgorithmValidatorSharerTest, SharedKeysAreFiledInTheMaster)
{
    const auto sharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>("master");
    const auto a = makeDictionary("A");
    const auto b = makeDictionary("B");
    sharer->share(a, "boundaries");
    sharer->share(b, "boundaries");
    const NodePtr node = makeEntry("outside");

    a->connect(node, "boundaries", "outside");

    EXPECT_EQ(b->getValidator("boundaries", "outside").lock(), node);
    EXPECT_EQ(subKeys(b->getValidators("boundaries")), (std::vector<std::string>{"outside"}));
    EXPECT_FALSE(isOutputOf(node, a));
    EXPECT_FALSE(isOutputOf(node, b));
    ASSERT_EQ(node->getInValidators().size(), 1u);
    EXPECT_EQ(node->getInValidators()[0].lock()->getName(), "master");

    b->connect(makeEntry("second"), "boundaries");
    EXPECT_EQ(subKeys(a->getValidators("boundaries")), (std::vector<std::string>{"0", "outside"}));
    b->disconnect("boundaries");
    EXPECT_TRUE(a->getValidators("boundaries").empty());

    EXPECT_TRUE(sharer->isShared(a, "boundaries"));
    EXPECT_FALSE(sharer->isShared(a, "labels"));
    EXPECT_FALSE(sharer->isShared(makeDictionary(), "boundaries")) << "dictionaries count by identity";
}

TEST(DictionaryAlgorithmValidatorSharerTest, ASharedEntryDoesNotShareItsKey)
{
    const auto sharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>();
    const auto a = makeDictionary("A");
    const NodePtr own = makeEntry("own");
    a->connect(own, "k", "private");
    sharer->share(a, "k", "s");
    EXPECT_TRUE(sharer->isShared(a, "k", "s"));
    EXPECT_FALSE(sharer->isShared(a, "k")) << "a shared entry does not make its key shared";

    const NodePtr shared = makeEntry("shared");
    a->connect(shared, "k", "s");
    EXPECT_FALSE(isOutputOf(shared, a));
    EXPECT_EQ(a->getValidator("k", "s").lock(), shared) << "read from the master";
    EXPECT_EQ(subKeys(a->getValidators("k")), (std::vector<std::string>{"private"}))
        << "the key itself is still read from the dictionary's own map";

    sharer->share(a, "k");
    EXPECT_TRUE(a->getValidator("k", "private").expired()) << "entries filed before sharing are not seen";
    EXPECT_TRUE(isOutputOf(own, a)) << "but they stay filed and linked";
}

// Ending the sharing: the whole keys come into the dictionary's own map as
// the master files them (what it held there before is unfiled), single
// entries show its own nodes again, the master and the other dictionaries keep
// everything, and the dictionary is archived without a sharer.
TEST(DictionaryAlgorithmValidatorSharerTest, UnsharingFilesTheMastersEntriesInTheOwnMap)
{
    const auto sharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>("master");
    const auto a = makeDictionary("A");
    const auto b = makeDictionary("B");
    const NodePtr stale = makeEntry("stale");
    a->connect(stale, "boundaries", "0");
    const NodePtr ownCoupling = makeEntry("own coupling");
    a->connect(ownCoupling, "settings", "coupling");
    sharer->share(a, "boundaries");
    sharer->share(a, "settings", "coupling");
    sharer->share(b, "boundaries");
    const NodePtr inside = makeEntry("inside");
    const NodePtr outside = makeEntry("outside");
    a->connect(inside, "boundaries", "0");
    b->connect(outside, "boundaries", "1");
    a->connect(makeEntry("shared coupling"), "settings", "coupling");

    sharer->unshare(makeDictionary("stranger"));
    sharer->unshare(a);
    EXPECT_FALSE(sharer->isShared(a, "boundaries"));
    EXPECT_FALSE(sharer->isShared(a, "settings", "coupling"));
    EXPECT_EQ(subKeys(a->getValidators("boundaries")), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(a->getValidator("boundaries", "0").lock(), inside);
    EXPECT_EQ(a->getValidator("boundaries", "1").lock(), outside);
    EXPECT_TRUE(isOutputOf(inside, a) && isOutputOf(outside, a)) << "filed and linked below A";
    EXPECT_FALSE(isOutputOf(stale, a)) << "what A held under the key before is unfiled";
    EXPECT_EQ(a->getValidator("settings", "coupling").lock(), ownCoupling);

    EXPECT_EQ(subKeys(b->getValidators("boundaries")), (std::vector<std::string>{"0", "1"}))
        << "B still reads the master";
    EXPECT_EQ(sharer->getDictionaryValidator()->getValidator("boundaries", "0").lock(), inside);

    const NodePtr late = makeEntry("late");
    a->connect(late, "boundaries", "2");
    EXPECT_TRUE(b->getValidator("boundaries", "2").expired()) << "A files its own entries now";

    // The dictionary's last member is its sharer: a null pointer (class id -1) ends the archive.
    const std::string bytes = ci::test::saveToBytes(NodePtr(a), boost::archive::no_header);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\xff\xff", 2)) << "no sharer in the archive";
}

TEST(DictionaryAlgorithmValidatorSharerTest, ArchiveKeepsEntriesAndOneSharer)
{
    const auto sharer = boost::make_shared<DictionaryAlgorithmValidatorSharer>("master");
    const auto a = makeDictionary("A");
    const auto b = makeDictionary("B");
    sharer->share(a, "boundaries");
    sharer->share(b, "boundaries");
    sharer->share(b, "labels", "title");
    const NodePtr own = makeEntry("own");
    a->connect(own, "labels", "0");
    a->connect(makeEntry("outside"), "boundaries", "outside");

    std::vector<DictionaryPtr> saved{a, b};
    const std::string bytes = ci::test::saveToBytes(saved);

    std::vector<DictionaryPtr> loaded;
    ci::test::loadFromBytes(bytes, loaded);
    ASSERT_EQ(loaded.size(), 2u);
    const DictionaryPtr la = loaded[0], lb = loaded[1];
    EXPECT_EQ(la->getValidator("labels", "0").lock()->getName(), "own");
    EXPECT_EQ(la->getOutValidators().size(), 1u);
    const NodePtr outside = lb->getValidator("boundaries", "outside").lock();
    ASSERT_TRUE(outside) << "B sees the entry that A filed in the master";
    EXPECT_EQ(la->getValidator("boundaries", "outside").lock(), outside);
    EXPECT_FALSE(la->isDirty());

    // One sharer object for both: filing through A is seen through B.
    la->connect(makeEntry("late"), "boundaries", "late");
    EXPECT_FALSE(lb->getValidator("boundaries", "late").expired());
    lb->connect(makeEntry("title"), "labels", "title");
    EXPECT_TRUE(la->getValidator("labels", "title").expired()) << "B's shared entry is B's alone";
    EXPECT_FALSE(lb->getValidator("labels", "title").expired());
}

TEST(DictionaryAlgorithmValidatorTest, OlderAndNewerClassVersions)
{
    const auto dictionary = makeDictionary("old");
    dictionary->connect(makeEntry("entry"), "k", "s");
    // Saved through the base pointer, so that the export key is written; the
    // dictionary's last member, its null sharer, ends the archive.
    const std::string bytes = ci::test::saveToBytes(NodePtr(dictionary), boost::archive::no_header);
    // After the export key: tracking (1 byte), then the class version (4).
    const std::string key = "ci_dictionary_algorithm_validator";
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 2), bytes);
    // The null sharer: shared_ptr class information (not tracked, version 1),
    // then the class id -1 of a null pointer.
    const std::string nullSharer("\x00\x01\x00\x00\x00\xff\xff", 7);
    ASSERT_EQ(bytes.substr(bytes.size() - 7), nullSharer);

    NodePtr loaded;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(bytes, key, 1, 3), loaded, boost::archive::no_header);
        FAIL() << "version 3 must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }

    // Version 1 stores no sharer.
    std::string version1 = ci::test::withVersionAt(bytes, key, 1, 1);
    version1.resize(version1.size() - 7);
    ci::test::loadFromBytes(version1, loaded, boost::archive::no_header);
    const auto old = boost::dynamic_pointer_cast<DictionaryAlgorithmValidator>(loaded);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->getName(), "old");
    EXPECT_EQ(old->getValidator("k", "s").lock()->getName(), "entry");
}

} // namespace
