// Which areas set the glazing window's system goes back to, and when a write
// changes what a set holds, as tables over plain nodes.

#include "GlazingWriteBackRules.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
using ci::heat_conduction_2d::ISO15099GlazingSystem;

// A node that can be made from a name and adds nothing else. The tables tell nodes apart by which
// object a pointer refers to, so two of them stand for different sets even when all their contents
// agree.
struct PlainNode : ci::AlgorithmValidator
{
    using ci::AlgorithmValidator::AlgorithmValidator;
    int getRequiredSteps() const override { return 0; }
};

// Sections of areas nodes, by index.
using Layout = std::vector<std::vector<NodePtr>>;

// The three functions keep a reference to the layout, not a copy, so the view must not outlive it.
// The tests build the view inside the call that uses it, while the layout is a row of the table or
// a local of the test.
AreasSetsView viewOf(const Layout& layout)
{
    return AreasSetsView{[&layout] { return static_cast<int>(layout.size()); },
                         [&layout](int section) { return static_cast<int>(layout.at(section).size()); },
                         [&layout](int section, int areas) -> NodePtr
                         {
                             // The bounds are tested before the casts, since -1 as a size_t would
                             // become a huge index. A query for section 5, set 3 of a two-section
                             // layout therefore answers with a null node, while the set count
                             // above throws for such a section.
                             if (section < 0 || section >= static_cast<int>(layout.size()))
                                 return NodePtr();
                             const auto& sets = layout[static_cast<std::size_t>(section)];
                             return areas >= 0 && areas < static_cast<int>(sets.size())
                                        ? sets[static_cast<std::size_t>(areas)]
                                        : NodePtr();
                         }};
}

TEST(GlazingWriteBackRulesTest, TheSystemGoesBackToTheSetTheWindowWasMadeForOnly)
{
    // One node per set, shared by all rows. Removing a set or a section is modelled by leaving its
    // node out of the layout, so the nodes that remain keep their identity while their indices
    // shift.
    const NodePtr a = boost::make_shared<PlainNode>("a");
    const NodePtr b = boost::make_shared<PlainNode>("b");
    const NodePtr c = boost::make_shared<PlainNode>("c");
    const struct
    {
        const char* what;
        int section;
        int areas;
        NodePtr opened; // the node the window was made for
        Layout now;
        // Empty when the system must go nowhere. With b opened at 1, 0 and the layout now {{b}},
        // the answer is 0, 0. With {{a}, {c}} the old indices are still valid but lead to c, so
        // nothing may be written.
        std::optional<AreasSetIndex> expected;
    } cases[] = {
        {"the first set, unchanged", 0, 0, a, {{a}, {b}}, AreasSetIndex{0, 0}},
        {"the second section's set, whatever set is current", 1, 0, b, {{a}, {b}}, AreasSetIndex{1, 0}},
        {"the second set of a section", 0, 1, b, {{a, b}}, AreasSetIndex{0, 1}},
        {"the section before it removed: where the set stands now", 1, 0, b, {{b}}, AreasSetIndex{0, 0}},
        {"a set before it in its section removed", 0, 1, b, {{b}, {c}}, AreasSetIndex{0, 0}},
        {"its section removed: the next section took its index", 1, 0, b, {{a}, {c}}, std::nullopt},
        {"its section removed, nothing at its index", 1, 0, b, {{a}}, std::nullopt},
        {"another project read: other nodes everywhere", 0, 0, a, {{c}}, std::nullopt},
        {"indices past the end but the set still there", 5, 3, b, {{a}, {b}}, AreasSetIndex{1, 0}},
        {"made without an areas set", -1, -1, NodePtr(), {{a}}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GlazingOrigin origin{c.section, c.areas, c.opened};
        const std::optional<AreasSetIndex> target = glazingWriteBackTarget(origin, viewOf(c.now));
        // Guards the dereferences below: past this line either both hold a value or neither does.
        // A mismatch ends the test at that row, and the trace names it.
        ASSERT_EQ(target.has_value(), c.expected.has_value());
        if (target)
        {
            EXPECT_EQ(target->section, c.expected->section);
            EXPECT_EQ(target->areas, c.expected->areas);
        }
    }
}

TEST(GlazingWriteBackRulesTest, ASetWhoseNodeWasReleasedGetsNothing)
{
    // Declared outside the block so that it outlives the local pointer to the node it was made
    // from.
    GlazingOrigin origin;
    {
        const NodePtr gone = boost::make_shared<PlainNode>("gone");
        origin = GlazingOrigin{0, 0, gone};
    }
    // If the origin does not keep its node alive, this allocation may get the address just freed.
    // A rule that compared remembered bare addresses could then take the new node for the old one.
    const Layout now = {{boost::make_shared<PlainNode>("new")}};
    EXPECT_FALSE(glazingWriteBackTarget(origin, viewOf(now)));
}

TEST(GlazingWriteBackRulesTest, EveryFieldOfTheSystemCountsAsAChange)
{
    using Edit = std::function<void(ISO15099GlazingSystem&)>;
    // Each edit has to give a value that differs from the default, or its row fails. The pane
    // turned round is written as a negation for that reason, as it differs whatever the default
    // is. The at() calls also need a default system with at least two panes and three
    // emissivities, and throw otherwise.
    const struct
    {
        const char* what;
        Edit edit;
    } edits[] = {
        {"name", [](ISO15099GlazingSystem& s) { s.name = "Triple"; }},
        {"height", [](ISO15099GlazingSystem& s) { s.h = 1.2; }},
        {"tilt", [](ISO15099GlazingSystem& s) { s.gamma = 0.5; }},
        {"a gap's width", [](ISO15099GlazingSystem& s) { s.thickness.at(1) = 0.016; }},
        {"indoor air", [](ISO15099GlazingSystem& s) { s.t_in = 24.0; }},
        {"outdoor air", [](ISO15099GlazingSystem& s) { s.t_ex = 32.0; }},
        {"outdoor convection", [](ISO15099GlazingSystem& s) { s.h_ex_c = 15.0; }},
        {"an emissivity", [](ISO15099GlazingSystem& s) { s.e.at(2) = 0.037; }},
        {"a pane's transmittance", [](ISO15099GlazingSystem& s) { s.ta.at(0) = 0.1; }},
        {"a pane's conductivity", [](ISO15099GlazingSystem& s) { s.glass_conductivity.at(1) = 0.9; }},
        {"a pane's name", [](ISO15099GlazingSystem& s) { s.glass_name.at(0) = "Low-e"; }},
        {"a pane turned round", [](ISO15099GlazingSystem& s) { s.glass_flip.at(1) = !s.glass_flip.at(1); }},
        {"a gap's gas",
         [](ISO15099GlazingSystem& s) { s.gas_type.at(0) = ci::heat_conduction_2d::GasArgon; }},
        {"a gap's mixture",
         [](ISO15099GlazingSystem& s) {
             // The shares add up to one: 0.9 and 0.1.
             s.gas_mixture.at(0) = {{ci::heat_conduction_2d::GasArgon, 0.9},
                                    {ci::heat_conduction_2d::GasAir, 0.1}};
         }},
    };
    const ISO15099GlazingSystem standard;
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.what);
        // A fresh copy for each row, so that edits don't pile up and a field that is not compared
        // can't hide behind an earlier one.
        ISO15099GlazingSystem edited = standard;
        e.edit(edited);
        EXPECT_FALSE(sameGlazingSystem(standard, edited));
        EXPECT_TRUE(glazingSystemChanges(&standard, edited));
        // A set without a stored system holds the default.
        EXPECT_TRUE(glazingSystemChanges(nullptr, edited));
    }
}

TEST(GlazingWriteBackRulesTest, AnUneditedSystemChangesNothing)
{
    const ISO15099GlazingSystem standard;
    EXPECT_FALSE(glazingSystemChanges(nullptr, standard)) << "the default shown for a set without one";
    // Panes and gaps alternate in the thicknesses, with gaps at the odd indices: three panes of
    // 0.004 and two gaps of 0.016.
    ISO15099GlazingSystem stored;
    stored.thickness = {0.004, 0.016, 0.004, 0.016, 0.004};
    const ISO15099GlazingSystem copy = stored;
    EXPECT_FALSE(glazingSystemChanges(&stored, copy));
    // The same default system that changes nothing for a set without a stored one is a change
    // here, because the comparison is with what the set holds.
    EXPECT_TRUE(glazingSystemChanges(&stored, standard)) << "the default over a stored triple glazing";
}

} // namespace
