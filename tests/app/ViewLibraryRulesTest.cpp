// The view library's rules without a window: the first free layer, the
// matching of same-named layers, the shift of an item's layers, per-view
// values following their view, the report arrangement rebuilt on label copies
// and the split of a library path.

#include "ViewLibraryRules.h"

#include "OrderedLabel.h"
#include "ScreenLabelValidator.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace view_library_rules_test
{
namespace
{

namespace rules = Veltrin::view_library;
using Veltrin::LabelValidator;
using Veltrin::OrderedLabel;
using Veltrin::View;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using Entry = boost::shared_ptr<OrderedLabel>;

// Negative layers never raise the answer, so {-3, -1} gives 0 just as no layers do. Order and
// duplicates play no part: {4, 1, -2, 4} gives 5.
TEST(ViewLibraryRulesTest, TheFirstFreeLayerLiesAboveTheHighestLayerInUse)
{
    const struct
    {
        std::vector<int> layers;
        int firstFree;
        // Answers 0 for an empty list as well as for {0}, so this number alone cannot tell an
        // unused layer 0 from a used one; firstFree does, with 0 against 1.
        int highestExisting;
    } cases[] = {
        {{}, 0, 0},
        {{-3, -1}, 0, 0},
        {{0}, 1, 0},
        {{0, 1, 2}, 3, 2},
        {{4, 1, -2, 4}, 5, 4},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(rules::firstFreeLayer(row.layers), row.firstFree);
        EXPECT_EQ(rules::highestExistingLayer(row.layers), row.highestExisting);
    }
}

TEST(ViewLibraryRulesTest, OnlyNamedItemLayersMatchExistingLayersOfTheSameNameThatHoldLabels)
{
    // The index in this list is the layer number, so "Notes" names both layer 1 and layer 3.
    const std::vector<std::wstring> existing = {L"Walls", L"Notes", L"Layer 2", L"Notes"};
    const struct
    {
        const char* what;
        // Indexes into itemNames. With one name given, 5 and -1 point outside it and must be
        // skipped rather than read.
        std::vector<int> itemLayers;
        std::vector<std::wstring> itemNames;
        // The existing layers that hold labels. A name match counts when its layer is listed here:
        // with {0, 1, 3} "Notes" goes to 3, with {0} it finds nothing.
        std::vector<int> used;
        // Item layer first, existing layer second: {1, 3} sends item layer 1 to existing layer 3.
        rules::LayerPairs pairs;
    } cases[] = {
        {"a named layer matches the one of that name", {0}, {L"Walls"}, {0, 1}, {{0, 0}}},
        {"the later of two same-named layers wins", {1}, {L"", L"Notes"}, {0, 1, 3}, {{1, 3}}},
        {"a same-named layer without labels is not matched", {1}, {L"", L"Notes"}, {0}, {}},
        {"the match is exact", {0}, {L"walls"}, {0}, {}},
        {"an unnamed item layer never matches", {0}, {L""}, {0, 1, 2, 3}, {}},
        {"a layer outside the names is passed over", {5, -1}, {L"Walls"}, {0}, {}},
        {"a layer name the editor makes up is matched like a stored one", {0}, {L"Layer 2"}, {2}, {{0, 2}}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(rules::matchLayers(row.itemLayers, row.itemNames, existing, row.used), row.pairs) << row.what;
}

TEST(ViewLibraryRulesTest, ItemLayersMoveUpByTheFirstFreeLayerUnlessTheyTakeOverAnExistingOne)
{
    // Project labels on 0, 1 and 2: the item's 0 and 1 go to 3 and 4.
    EXPECT_EQ(rules::importedLayer(0, 3, {}), 3);
    EXPECT_EQ(rules::importedLayer(1, 3, {}), 4);
    // A kept pair sends the item layer to the existing one.
    EXPECT_EQ(rules::importedLayer(1, 3, {{1, 0}}), 0);
    // Item layer 0 has no pair of its own, so it still moves by 3. That another layer was sent to
    // existing layer 0 does not matter, since pairs are looked up by item layer.
    EXPECT_EQ(rules::importedLayer(0, 3, {{1, 0}}), 3);

    // The number of visibility flags sets the length, here 3 + 2 = 5. The third name has no flag
    // and is cut off.
    const rules::ShiftedLayers shifted =
        rules::shiftLayers({L"Dims", L"Notes", L"Cut off"}, {true, false}, 3, {});
    EXPECT_EQ(shifted.names, (std::vector<std::wstring>{L"", L"", L"", L"Dims", L"Notes"}));
    // The three slots below the shift come out hidden and unnamed; the item's own flags start at
    // index 3.
    EXPECT_EQ(shifted.visibility, (std::vector<bool>{false, false, false, true, false}));

    // The opposite mismatch: three flags without names give three empty names, and a shift of 0
    // puts nothing in front.
    const rules::ShiftedLayers short_ = rules::shiftLayers({}, {true, true, true}, 0, {});
    EXPECT_EQ(short_.names, (std::vector<std::wstring>{L"", L"", L""}));
    EXPECT_EQ(short_.visibility, (std::vector<bool>{true, true, true}));

    // A kept existing layer is shown, the vector growing to reach it.
    const rules::ShiftedLayers kept = rules::shiftLayers({L"Notes"}, {true}, 1, {{0, 4}});
    // Index 1 is the item's layer 0 after the shift by 1, index 4 the kept layer. Slots 2 and 3
    // exist just to reach it and stay hidden.
    EXPECT_EQ(kept.visibility, (std::vector<bool>{false, true, false, false, true}));
    // Names do not grow with the visibility, so the two vectors may differ in length: 2 names here
    // against 5 flags.
    EXPECT_EQ(kept.names.size(), 2u);
}

TEST(ViewLibraryRulesTest, PerViewValuesFollowTheirViewToItsNewIdAndOthersAreDropped)
{
    const std::map<int, ci::ParameterMap> values = {
        {4, {{"text", std::wstring(L"in view 4")}}},
        {9, {{"text", std::wstring(L"in view 9")}}},
    };
    // The values of view 9 come back under id 120, and those of view 4 are left out.
    const auto moved = rules::rekeyedViewValues(values, 9, 120);
    ASSERT_EQ(moved.size(), 1u);
    // These assertions stop the test before at(120), which would throw if the key were absent.
    ASSERT_EQ(moved.count(120), 1u);
    EXPECT_EQ(boost::any_cast<std::wstring>(moved.at(120).at("text")), L"in view 9");
    // Nothing recorded for the source view: the label shows its own values everywhere.
    EXPECT_TRUE(rules::rekeyedViewValues(values, 5, 120).empty());
    EXPECT_TRUE(rules::rekeyedViewValues({}, 5, 120).empty());
}

// GoogleTest builds a new fixture for each test, so a test may rewire the entries without
// affecting the others.
class RelinkedOrderedLabels : public ::testing::Test
{
protected:
    static LabelPtr label() { return boost::make_shared<Veltrin::ScreenLabelValidator>(); }
    // position and newPosition differ by 0.5, so a rebuild that mixes up the two fields is
    // noticed.
    static Entry entry(const LabelPtr& label, const Entry& previous, float position)
    {
        auto made = boost::make_shared<OrderedLabel>();
        made->label = label;
        made->prevOrderedLabel = previous;
        made->position = position;
        made->newPosition = position + 0.5f;
        made->size = 2.0f;
        return made;
    }

    // a <- b <- c <- d, keyed 1 to 4.
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
        {
            labels.push_back(label());
            // The argument is evaluated before the push, so entries.back() is still the previous
            // entry. The first round passes a null one, as back() on an empty vector is undefined.
            entries.push_back(entry(labels.back(), i ? entries.back() : Entry(), static_cast<float>(i)));
            // Shares the pointers held in entries, so relinking through entries changes the
            // arrangement too. Keys run one ahead of positions, which keeps the two from being
            // confused.
            arrangement.emplace(static_cast<float>(i + 1), entries.back());
        }
    }

    // Maps the chosen source labels to new ones. A label missing from the map is one left behind,
    // and its entry must vanish from the rebuilt arrangement.
    rules::LabelCopies copiesOf(std::initializer_list<int> kept)
    {
        rules::LabelCopies copies;
        for (int i : kept)
            copies.emplace(labels[static_cast<std::size_t>(i)], label());
        return copies;
    }

    std::vector<LabelPtr> labels;
    std::vector<Entry> entries;
    View::OrderedLabels arrangement;
};

TEST_F(RelinkedOrderedLabels, EveryEntryIsRebuiltOnTheCopiesAndKeepsItsPlace)
{
    const rules::LabelCopies copies = copiesOf({0, 1, 2, 3});
    const View::OrderedLabels rebuilt = rules::relinkedOrderedLabels(arrangement, copies);
    // Must hold before the loop below, which indexes made from 0 to 3.
    ASSERT_EQ(rebuilt.size(), 4u);
    std::vector<Entry> made;
    for (const auto& [key, value] : rebuilt)
        made.push_back(value);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NE(made[i], entries[i]) << "a new entry, not the source's";
        EXPECT_EQ(made[i]->label, copies.at(labels[i]));
        EXPECT_EQ(made[i]->position, entries[i]->position);
        EXPECT_EQ(made[i]->newPosition, entries[i]->newPosition);
        EXPECT_EQ(made[i]->size, entries[i]->size);
        // The link must lead to the rebuilt predecessor. One to the source's entry would tie the
        // copy to the original arrangement.
        EXPECT_EQ(made[i]->prevOrderedLabel, i ? made[i - 1] : Entry());
    }
    // The source arrangement is untouched.
    EXPECT_EQ(entries[1]->label, labels[1]);
    EXPECT_EQ(entries[1]->prevOrderedLabel, entries[0]);
}

TEST_F(RelinkedOrderedLabels, AnEntryLeftBehindIsDroppedAndItsFollowerFollowsTheKeptOneBefore)
{
    const struct
    {
        const char* what;
        // Source indexes, 0 for a to 3 for d. With {0, 3}, d looks back past c and b, both
        // dropped, and ends up following a.
        std::initializer_list<int> kept;
        // For each kept entry in order, the kept entry it follows (-1: none).
        std::vector<int> follows;
    } cases[] = {
        {"the middle one stays behind", {0, 2, 3}, {-1, 0, 2}},
        {"two in a row stay behind", {0, 3}, {-1, 0}},
        {"the first stays behind", {1, 2, 3}, {-1, 1, 2}},
        {"only the last is carried", {3}, {-1}},
        {"nothing is carried", {}, {}},
    };
    for (const auto& row : cases)
    {
        const std::vector<int> kept(row.kept);
        const View::OrderedLabels rebuilt = rules::relinkedOrderedLabels(arrangement, copiesOf(row.kept));
        ASSERT_EQ(rebuilt.size(), kept.size()) << row.what;
        std::vector<Entry> made;
        for (const auto& [key, value] : rebuilt)
        {
            made.push_back(value);
            // Keys are carried over, not renumbered: keeping {0, 3} leaves keys 1 and 4. The entry
            // was just pushed, hence the size minus one.
            EXPECT_FLOAT_EQ(key, static_cast<float>(kept[made.size() - 1] + 1)) << row.what;
        }
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            // A source index, not a place in made, so the loop below translates it. For {0, 2, 3}
            // the entry of d follows 2, which is made[1]. No kept index equals -1, so expected
            // then stays null.
            const int previous = row.follows[i];
            Entry expected;
            for (std::size_t k = 0; k < kept.size(); ++k)
                if (kept[k] == previous)
                    expected = made[k];
            EXPECT_EQ(made[i]->prevOrderedLabel, expected) << row.what << ", entry " << i;
        }
    }
}

TEST_F(RelinkedOrderedLabels, AChainThatLoopsThroughDroppedEntriesEnds)
{
    // b follows d and d follows b, neither carried: c follows nobody.
    entries[1]->prevOrderedLabel = entries[3];
    // c already follows b from SetUp; the loop itself comes from the links between b and d.
    entries[2]->prevOrderedLabel = entries[1];
    entries[3]->prevOrderedLabel = entries[1];
    // Looking back from c meets b, then d, then b again. A search that did not notice the repeat
    // would never return, and the test would hang instead of failing.
    const View::OrderedLabels rebuilt = rules::relinkedOrderedLabels(arrangement, copiesOf({2}));
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_FALSE(rebuilt.begin()->second->prevOrderedLabel);
}

TEST(ViewLibraryRulesTest, APathSplitsAtSlashesWithoutEmptyParts)
{
    // Leading, trailing and repeated slashes add no names, so "///" gives the same empty list as
    // "". Spaces are kept, and bytes outside ASCII pass through unchanged.
    const struct
    {
        std::string path;
        std::vector<std::string> names;
    } cases[] = {
        {"Reports/Wall section", {"Reports", "Wall section"}},
        {"//Reports///Wall section/", {"Reports", "Wall section"}},
        {"Single", {"Single"}},
        {"", {}},
        {"///", {}},
        {" a / b ", {" a ", " b "}},
        {"Vues/\xc3\xa9t\xc3\xa9", {"Vues", "\xc3\xa9t\xc3\xa9"}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(rules::splitLibraryPath(row.path), row.names) << row.path;
}

} // namespace
} // namespace view_library_rules_test
