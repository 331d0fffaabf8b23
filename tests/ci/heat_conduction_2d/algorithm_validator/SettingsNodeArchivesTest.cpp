// Archives of the simulator and simulation settings nodes: round trips through
// both input archives, class versions, the shared-pointer layout of Boost
// 1.32, and damaged or cut-short records, which fail cleanly and leave the
// receiving node as it was.

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

// Every file that stores pointers in the Boost 1.32 layout sees the keys of
// the counters it names.
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidatorSharedCount.h"

#include "SimulatorTestDoubles.h"
#include "algorithm_validator/TestArchive.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/nvp.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../../../lib_core/BoostLeakPause.h"

namespace settings_node_archives_test
{

using ci::AlgorithmValidator;
using ci::DescriptorList;
using ci::ParameterMap;
using ci::heat_conduction_2d::SimulationSettingsValidator;
using ci::heat_conduction_2d::SimulatorValidator;
using ci::serialization::CheckedBinaryIArchive;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using simulator_test::describe;
using simulator_test::textOf;

// Saving and loading must agree on this flag. The test of the Boost 1.32 layout passes it to
// neither side.
constexpr unsigned int noHeader = boost::archive::no_header;

// A simulator node as a finished run leaves it.
boost::shared_ptr<SimulatorValidator> simulatorWithOutputs()
{
    // The outputs cover a double, a string, an int and a nested map, so that each of these value
    // types passes through the archive. expectSimulatorOutputs repeats the values, so the two
    // functions must change together.
    auto node = boost::make_shared<SimulatorValidator>("simulation 1");
    ParameterMap& outputs = node->getParameterMap();
    outputs["u_value"] = 0.85;
    outputs["section"] = std::string("wall");
    outputs["steps"] = 3;
    outputs["flows"] = ParameterMap{{"inside", 12.5}, {"outside", -12.5}};
    // Three descriptors for four outputs: "steps" has none, and it still has to come back from the
    // archive.
    node->getDescriptors() = {describe("u_value", "double"), describe("section", "string"),
                              describe("flows", "parameter_map")};
    // Comes after the edits and leaves the node valid and clean. The qualified name selects the
    // base version.
    node->AlgorithmValidator::clear();
    return node;
}

// The ASSERT lines guard the dereference and the index after them. They leave just this helper, so
// the calling test continues after a failure.
void expectSimulatorOutputs(const SimulatorValidator& node)
{
    EXPECT_EQ(node.getName(), "simulation 1");
    const ParameterMap& outputs = node.getParameterMap();
    EXPECT_EQ(outputs.size(), 4u);
    EXPECT_DOUBLE_EQ(ci::dparam("u_value", outputs), 0.85);
    EXPECT_EQ(textOf(outputs, "section"), "wall");
    EXPECT_EQ(ci::iparam("steps", outputs), 3);
    ASSERT_NE(ci::pparam("flows", outputs), nullptr);
    EXPECT_DOUBLE_EQ(ci::dparam("outside", *ci::pparam("flows", outputs)), -12.5);
    ASSERT_EQ(node.getDescriptors().size(), 3u);
    EXPECT_EQ(textOf(node.getDescriptors()[2], "bind"), "flows");
}

// Loads through the base pointer, so the class is chosen by the key in the bytes, and then checks
// that it is the expected one. ASSERT cannot be used in a function that returns a value, so a
// wrong class throws. It throws a logic_error, which the runtime_error handlers of the version
// tests do not mistake for a refusal.
template <class Archive, class Node> boost::shared_ptr<Node> loadNode(const std::string& bytes)
{
    NodePtr loaded;
    ci::test::loadFromBytes<Archive>(bytes, loaded, noHeader);
    auto node = boost::dynamic_pointer_cast<Node>(loaded);
    if (!node)
        throw std::logic_error("another kind of node came back");
    return node;
}

TEST(SettingsNodeArchivesTest, SimulatorOutputsComeBackThroughBothArchives)
{
    // Valid or due for recomputation; saved by this version (no mark) or by
    // one that marked its outputs read-only in the node.
    for (const auto& [valid, marked] :
         std::initializer_list<std::pair<bool, bool>>{{true, false}, {false, false}, {true, true}})
    {
        SCOPED_TRACE(testing::Message() << valid << " " << marked);
        const auto node = simulatorWithOutputs();
        if (marked)
            ci::makeReadOnly(ci::ParameterMapVector(node->getDescriptors()));
        if (!valid)
            node->invalidate();
        const std::string bytes = ci::test::saveToBytes(NodePtr(node), noHeader);
        EXPECT_NE(bytes.find("ci_hc2d_simulator_validator"), std::string::npos);
        EXPECT_EQ(bytes.find("decriptors"), std::string::npos) << "binary archives store no member names";

        for (const auto& loaded : {loadNode<boost::archive::binary_iarchive, SimulatorValidator>(bytes),
                                   loadNode<CheckedBinaryIArchive, SimulatorValidator>(bytes)})
        {
            expectSimulatorOutputs(*loaded);
            // The descriptors come back as they were saved: a load adds no mark of its own.
            for (const ParameterMap& descriptor : loaded->getDescriptors())
                EXPECT_EQ(descriptor.count("read_only"), marked ? 1u : 0u) << textOf(descriptor, "bind");
            // The valid flag travels with the record in both states, while the node comes back
            // clean in either case.
            EXPECT_EQ(loaded->isValid(), valid);
            EXPECT_FALSE(loaded->isDirty());
        }
    }
}

// The current version is 2. Versions 0 and 1 still load with their outputs, but come back invalid
// although the saved node was valid; version 3 is refused.
TEST(SettingsNodeArchivesTest, SimulatorVersions)
{
    const std::string bytes = ci::test::saveToBytes(NodePtr(simulatorWithOutputs()), noHeader);
    const std::string key = "ci_hc2d_simulator_validator";
    // Putting version 2 in place must leave the bytes as they are, which proves that the helper
    // changes the version byte and nothing else.
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 2), bytes) << "the version byte is where the layout says";
    struct Case
    {
        unsigned char version;
        bool valid;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}})
    {
        SCOPED_TRACE(static_cast<int>(c.version));
        const std::string stored = ci::test::withVersionAt(bytes, key, 1, c.version);
        for (const auto& loaded : {loadNode<boost::archive::binary_iarchive, SimulatorValidator>(stored),
                                   loadNode<CheckedBinaryIArchive, SimulatorValidator>(stored)})
        {
            expectSimulatorOutputs(*loaded);
            EXPECT_EQ(loaded->isValid(), c.valid) << "older outputs are computed again";
        }
    }
    try
    {
        // A named local, so it lasts through the throwing load and is destroyed during unwinding,
        // before the handler runs.
        const graph2d_test::BoostLeakPause pause;
        loadNode<CheckedBinaryIArchive, SimulatorValidator>(ci::test::withVersionAt(bytes, key, 1, 3));
        FAIL() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

// Settings with both extra layouts applied and some keys missing, as an older project would have
// them. The tests below check what comes back and what is filled in.
boost::shared_ptr<SimulationSettingsValidator> advancedSettings()
{
    auto node = boost::make_shared<SimulationSettingsValidator>("simulation_parameters");
    node->dynamicLayout();
    node->layout3D();
    ParameterMap& map = node->getParameterMap();
    // The assignment replaces the whole group, so it holds just these three keys. The other
    // Advanced settings, such as "ref_steps", have to come from the defaults on loading.
    map["simulation_settings"] = ParameterMap{{"__descriptor_name__", std::string("__advanced__")},
                                              {"steps", 7},
                                              {"simulator_type", std::string("linear")}};
    ci::pparam("flows", map)->erase("discard_g");
    ci::pparam("flows", map)->at("compute_g") = true;
    return node;
}

TEST(SettingsNodeArchivesTest, SettingsComeBackWithRebuiltDescriptorsAndMissingKeys)
{
    const std::string bytes = ci::test::saveToBytes(NodePtr(advancedSettings()), noHeader);
    EXPECT_NE(bytes.find("ci_hc2d_simulation_settings_validator"), std::string::npos);
    for (const auto& loaded : {loadNode<boost::archive::binary_iarchive, SimulationSettingsValidator>(bytes),
                               loadNode<CheckedBinaryIArchive, SimulationSettingsValidator>(bytes)})
    {
        EXPECT_EQ(loaded->getName(), "simulation_parameters");
        const DescriptorList& tabs = loaded->getDescriptors();
        // The saved node had both layouts applied, but the loaded one has the three tabs of the
        // built-in table. Fatal, because tabs[2] is read below.
        ASSERT_EQ(tabs.size(), 3u) << "the graph applies the layouts again after loading";
        EXPECT_EQ(ci::getParameterSubDefinitions(tabs[1]).size(), 8);
        EXPECT_EQ(ci::getParameterSubDefinitions(tabs[2]).size(), 10);

        const ParameterMap& settings = *ci::pparam("simulation_settings", loaded->getParameterMap());
        EXPECT_EQ(textOf(settings, "__descriptor_name__"), "__advanced__");
        EXPECT_EQ(ci::iparam("steps", settings), 7);
        EXPECT_EQ(textOf(settings, "simulator_type"), "linear");
        EXPECT_EQ(ci::iparam("ref_steps", settings), 10) << "filled from the Advanced defaults";
        // The missing keys are chosen by the stored "__descriptor_name__". "quality" goes with
        // "__basic__", so it must not be added to an "__advanced__" group.
        EXPECT_FALSE(ci::has_param("quality", settings));

        const ParameterMap& flows = *ci::pparam("flows", loaded->getParameterMap());
        EXPECT_TRUE(ci::bparam("discard_g", flows)) << "a key an older project lacks gets its default";
        EXPECT_TRUE(ci::bparam("compute_g", flows));
        const ParameterMap* transient = ci::pparam("transient", loaded->getParameterMap());
        ASSERT_NE(transient, nullptr) << "stored values stay, also without their tab";
        EXPECT_EQ(textOf(*transient, "precision"), "medium");
    }
}

// The settings class is saved as version 1, so version 2 is the first one to be refused.
TEST(SettingsNodeArchivesTest, SettingsOfANewerVersionAreRefused)
{
    const std::string bytes = ci::test::saveToBytes(NodePtr(advancedSettings()), noHeader);
    const std::string key = "ci_hc2d_simulation_settings_validator";
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 1), bytes);
    try
    {
        const graph2d_test::BoostLeakPause pause;
        loadNode<boost::archive::binary_iarchive, SimulationSettingsValidator>(
            ci::test::withVersionAt(bytes, key, 1, 2));
        FAIL() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

// The same record with an exchangeable pointer type: it is saved with boost_132::shared_ptr and
// loaded with boost::shared_ptr, so the current loader meets bytes in the old layout.
template <class Pointer> struct PointerHolder
{
    Pointer node;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        // The & operator writes with an output archive and reads with an input archive, so one
        // function keeps both directions in the same order.
        ar& boost::serialization::make_nvp("node", node);
    }
};

TEST(SettingsNodeArchivesTest, SettingsInTheBoost132LayoutStillLoad)
{
    // The old layout stores the pointer's counter as an object with a key of its own. find() gives
    // null for a key that is not registered, and loading such a pointer depends on this
    // registration.
    EXPECT_NE(boost::serialization::extended_type_info::find("__shared_ptr_ci_hc2d_simulation_settings_validator"),
              nullptr);
    auto* node = new SimulationSettingsValidator("simulation_parameters");
    node->getParameterMap()["simulation_settings"] =
        ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", std::string("low")}};
    PointerHolder<boost_132::shared_ptr<AlgorithmValidator>> old;
    // Takes ownership of the raw pointer, so there is no delete in this test.
    old.node = boost_132::shared_ptr<AlgorithmValidator>(node);
    const std::string bytes = ci::test::saveToBytes(old);
    ASSERT_NE(bytes.find("__shared_ptr_ci_hc2d_simulation_settings_validator"), std::string::npos);

    PointerHolder<NodePtr> loaded, checked;
    ci::test::loadFromBytes(bytes, loaded);
    ci::test::loadFromBytes<CheckedBinaryIArchive>(bytes, checked);
    // Has to be read before the loop below, whose initializer list copies both pointers and so
    // raises their counts. A count above 1 would mean that something left over from the load still
    // holds the node.
    EXPECT_EQ(loaded.node.use_count(), 1) << "the new pointer alone owns the loaded node";
    EXPECT_EQ(checked.node.use_count(), 1);
    for (const NodePtr& n : {loaded.node, checked.node})
    {
        const auto settings = boost::dynamic_pointer_cast<SimulationSettingsValidator>(n);
        ASSERT_TRUE(settings);
        EXPECT_EQ(textOf(*ci::pparam("simulation_settings", settings->getParameterMap()), "quality"), "low");
        EXPECT_EQ(settings->getDescriptors().size(), 3u);
    }
}

// What a load may change, in a form that can be compared: the node saved
// again (the node's links and values), and its flags and descriptors. Saving
// cleans the node, so targets start clean.
template <class Node> std::string stateOf(const Node& node)
{
    // Read before the node is saved. In the opposite order the dirty flag would already be lost,
    // and a load that changed it would go unnoticed.
    const std::string flags = std::string(node.isValid() ? "valid " : "invalid ") +
                              (node.isDirty() ? "dirty " : "clean ") +
                              std::to_string(node.getDescriptors().size()) + " descriptors ";
    const std::string bytes = ci::test::saveToBytes(node, noHeader);
    return flags + bytes;
}

// One load of a damaged record into a fresh target: either it loads (and
// `check` looks at what came back) or it fails and leaves the target as it
// was. A failure inside the node's record is one of the two texts; Boost's
// own framing around it (class and object records read before the node's
// loader runs) fails with an archive_exception, as for every other loader.
// Returns whether it was refused.
template <class Archive, class Node, class Make, class Check>
bool loadDamaged(const std::string& damaged, const Make& makeTarget, const Check& check)
{
    // Each load gets a new target, so that an accepted record cannot affect the next case.
    const boost::shared_ptr<Node> target = makeTarget();
    const std::string before = stateOf(*target);
    try
    {
        const graph2d_test::BoostLeakPause pause;
        ci::test::loadFromBytes<Archive>(damaged, *target, noHeader);
    }
    catch (const std::runtime_error& e)
    {
        // A runtime_error has to carry one of the loader's two texts, the second compared by its
        // beginning. archive_exception does not derive from runtime_error, which is why it has a
        // handler of its own.
        const std::string what = e.what();
        EXPECT_TRUE(what == "Obsolete software" || what.rfind("Unsupported file format", 0) == 0) << what;
        EXPECT_EQ(stateOf(*target), before) << "a refused record leaves the node as it was";
        return true;
    }
    catch (const boost::archive::archive_exception&)
    {
        EXPECT_EQ(stateOf(*target), before) << "a refused record leaves the node as it was";
        return true;
    }
    // Runs after the try block, so an exception thrown by `check` is not counted as a refused
    // record.
    check(*target);
    // Saving visits the whole node, so a value that was loaded in a form the archive cannot write
    // would show up here.
    EXPECT_NO_THROW(stateOf(*target)) << "what loaded can be saved again";
    return false;
}

// Every cut-short copy of `bytes` through both archives, and every copy with
// one bit flipped through the checked archive, which project files are read
// with. Returns the number of refused loads.
template <class Node, class Make, class Check>
int expectDamageRefused(const std::string& bytes, const Make& makeTarget, const Check& check)
{
    int refused = 0;
    // Covers empty input up to one byte short of the record; the full length is left to the
    // callers, which load it as the intact case.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::string cut = bytes.substr(0, length);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro argument at the comma between the template arguments.
        EXPECT_TRUE((loadDamaged<boost::archive::binary_iarchive, Node>(cut, makeTarget, check)));
        EXPECT_TRUE((loadDamaged<CheckedBinaryIArchive, Node>(cut, makeTarget, check)));
        // Added without looking at the results, since a cut copy that loads has already failed the
        // test above. A record of 10 bytes contributes 20 here and at most 80 through its flipped
        // bits.
        refused += 2;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(at));
            std::string flipped = bytes;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            if (loadDamaged<CheckedBinaryIArchive, Node>(flipped, makeTarget, check))
                ++refused;
        }
    return refused;
}

TEST(SettingsNodeArchivesTest, DamagedSimulatorRecordsLeaveTheNodeAsItWas)
{
    const auto source = simulatorWithOutputs();
    const std::string bytes = ci::test::saveToBytes(*source, noHeader);
    const auto makeTarget = [] {
        auto target = boost::make_shared<SimulatorValidator>("target");
        target->getParameterMap()["kept"] = 1.5;
        target->getDescriptors() = {describe("kept", "double")};
        // Gives the target a link to another node, so the comparison of states also covers the
        // link lists that a load reads.
        AlgorithmValidator::connect(target,
                                    boost::make_shared<ci::ParameterMapAlgorithmValidator>("results", DescriptorList()),
                                    "target", "results");
        target->AlgorithmValidator::clear();
        return target;
    };
    // Loaded clean, unless an older version made it invalid to run again.
    const auto check = [](const SimulatorValidator& loaded) {
        // The one combination that fails is a node that is both dirty and valid.
        EXPECT_TRUE(!loaded.isDirty() || !loaded.isValid());
    };

    // Every byte, the base node's link lists included: a damaged count there
    // makes the following bytes read as pointers of the Boost 1.32 layout.
    const int refused = expectDamageRefused<SimulatorValidator>(bytes, makeTarget, check);
    // The cut copies alone give exactly twice the size of the record, so a larger number proves
    // that at least one flipped bit was refused as well.
    EXPECT_GT(refused, static_cast<int>(2 * bytes.size()));

    // The counterpart to the damaged copies: the same record, unchanged, must load into the same
    // kind of target. It replaces the name, the outputs and the descriptors, so "kept" is gone and
    // four outputs remain.
    const auto intact = makeTarget();
    ci::test::loadFromBytes<CheckedBinaryIArchive>(bytes, *intact, noHeader);
    expectSimulatorOutputs(*intact);
}

TEST(SettingsNodeArchivesTest, DamagedSettingsRecordsLeaveTheNodeAsItWas)
{
    const auto source = advancedSettings();
    const std::string bytes = ci::test::saveToBytes(*source, noHeader);
    const auto makeTarget = [] {
        auto target = boost::make_shared<SimulationSettingsValidator>("target");
        target->getParameterMap()["kept"] = 1.5;
        target->invalidate();
        target->AlgorithmValidator::clear();
        return target;
    };
    // A flipped bit may alter a key such as "flows" and still leave a readable record. The load
    // then has to supply the missing group, so both groups exist after an accepted load.
    const auto check = [](const SimulationSettingsValidator& loaded) {
        EXPECT_EQ(loaded.getDescriptors().size(), 3u);
        EXPECT_NE(ci::pparam("simulation_settings", loaded.getParameterMap()), nullptr);
        EXPECT_NE(ci::pparam("flows", loaded.getParameterMap()), nullptr);
    };

    const int refused = expectDamageRefused<SimulationSettingsValidator>(bytes, makeTarget, check);
    EXPECT_GT(refused, static_cast<int>(2 * bytes.size()));

    const auto intact = makeTarget();
    // Applied before the load, to see that reading into an existing node leaves its layout in
    // place, unlike a node created by the load.
    intact->dynamicLayout();
    ci::test::loadFromBytes<CheckedBinaryIArchive>(bytes, *intact, noHeader);
    EXPECT_EQ(ci::iparam("steps", *ci::pparam("simulation_settings", intact->getParameterMap())), 7);
    EXPECT_TRUE(intact->hasDynamicLayout()) << "a node loaded in place keeps the tab it had";
    // The stored map replaces the old one; entries the target had before are not merged in.
    EXPECT_EQ(intact->getParameterMap().count("kept"), 0u);
}

} // namespace settings_node_archives_test
