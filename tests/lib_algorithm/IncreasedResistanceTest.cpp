// Increased surface resistances at steps and closures, and the step node.
// The golden cases follow from the geometry drawn: the increased id runs over
// the jog and then over min(30 mm, jog depth) of the run beside it.

#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "ClosureTestGraphs.h"
#include "Graph2DExportKeys.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/IncreasedBoundary.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace increased_resistance_test
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::geometry::Graph2DAlgorithmValidator;
using ci::geometry::PathClosureSimple;
using closure_test::addRegion;
using closure_test::Arch;
using closure_test::Cycle;
using closure_test::Graph;
using closure_test::Material;
using closure_test::Path;
using closure_test::pathOf;
using closure_test::Vec;
using Step = ci::geometry::BoundaryIncreasedResistanceStep;

constexpr int kInternal = 0;
// The pipeline tests pass neither this id nor the internal and external ones to the step, so all
// three have to agree with the step's own defaults. Changing a number here breaks those tests even
// though the direct calls would still agree.
constexpr int kIncreased = 1;
constexpr int kExternal = 2;

// A block whose top face (the internal boundary, walked right to left) drops
// by `depth` mm at x = 100 mm: arches 2 (upper run), 3 (jog) and 4 (lower run).
Cycle* addSteppedBlock(Graph& graph, double depth)
{
    // Corners are in mm while the graph holds metres, which is why the checks multiply by 1000.
    // The arches follow the corners in order: 0 is the bottom, 1 the right side, 5 the left side.
    Cycle* block = addRegion(graph, {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 100 - depth}, {0, 100 - depth}});
    const Path p = pathOf(block);
    for (auto* arch : p)
        arch->boundaryID = kExternal;
    // These three form one connected strip of internal id. With a depth of 20 it measures 100 + 20
    // + 100 = 220 mm, the length the closure case of the step test expects.
    p[2]->boundaryID = p[3]->boundaryID = p[4]->boundaryID = kInternal;
    return block;
}

// Increased id given, by length (mm), summed over the arches that carry it.
double increasedLength(const Graph& graph, int id = kIncreased)
{
    // Stays exactly 0 when no arch carries the id, so the callers that expect no marking can
    // compare with 0.0 instead of using a tolerance.
    double length = 0;
    for (const auto* arch : graph.getArches())
        if (arch->boundaryID == id)
            length += arch->length * 1000;
    return length;
}

void increaseSteps(Graph& graph, const Vec& flow, int tolerance = 2)
{
    // The last two arguments, the closures and their ids by type, are empty, so whatever gets the
    // increased id here comes from a step in the outline.
    ci::geometry::increaseBoundaryResistance(graph, kInternal, kIncreased, flow, 0.0014, tolerance, {}, {});
}

TEST(IncreasedBoundaryTest, JogGetsTheIdAndTheRunBesideItSplitExactly)
{
    struct Case
    {
        // For a depth of 20 the run beside is min(30, 20) = 20 and 40 mm are marked in total; for
        // 50 it is min(30, 50) = 30 and the total is 80 mm. The two cases cover both sides of the
        // minimum.
        double depth;
        double beside;
    };
    for (const Case& c : {Case{20, 20}, Case{50, 30}})
    {
        SCOPED_TRACE(c.depth);
        Graph graph;
        Cycle* block = addSteppedBlock(graph, c.depth);
        // Taken before the call because the split adds an arch and shifts the later indices. The
        // arch objects survive: before[4] is shortened to the marked part, and the remainder
        // becomes a new arch.
        const Path before = pathOf(block);
        increaseSteps(graph, Vec(0, -1));
        EXPECT_EQ(before[3]->boundaryID, kIncreased) << "the jog";
        EXPECT_EQ(before[4]->boundaryID, kIncreased) << "the run after the jog, up to the split";
        EXPECT_NEAR(before[4]->length * 1000, c.beside, 1e-9);
        EXPECT_NEAR(increasedLength(graph), c.depth + c.beside, 1e-9);
        EXPECT_EQ(before[2]->boundaryID, kInternal);
        // The rest of the lower run keeps the internal id.
        const Path after = pathOf(block);
        // Exactly one split is expected. This has to stop the test on a mismatch, because without
        // the extra arch index 5 would be the left side of the block and the checks below would
        // look at the wrong arch.
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after[5]->boundaryID, kInternal);
        // The remainder starts where the marked part ends, measured leftwards from the jog at x =
        // 100: at 80 mm for the first case and 70 mm for the second.
        EXPECT_NEAR(after[5]->v1.x * 1000, 100 - c.beside, 1e-9);
    }
}

TEST(IncreasedBoundaryTest, ReversedFlowStraightStripAndNoIncreasedIdGiveNothing)
{
    Graph reversed;
    addSteppedBlock(reversed, 20);
    // The jog is walked from (100, 100) down to (100, 80), the same way as the flow (0, -1) that
    // marks 40 mm on this block. Only the flow is turned round here, so the direction alone
    // decides the result.
    increaseSteps(reversed, Vec(0, 1));
    EXPECT_EQ(increasedLength(reversed), 0.0);

    Graph straight;
    // The nodes at x = 150 and x = 100 lie on the straight top face. They cut it into three arches
    // like those of the stepped block but without a jog, so a node between two arches is not
    // enough to count as a step.
    Cycle* block = addRegion(straight, {{0, 0}, {200, 0}, {200, 100}, {150, 100}, {100, 100}, {0, 100}});
    const Path p = pathOf(block);
    for (auto* arch : p)
        arch->boundaryID = kExternal;
    p[2]->boundaryID = p[3]->boundaryID = p[4]->boundaryID = kInternal;
    increaseSteps(straight, Vec(0, -1));
    EXPECT_EQ(increasedLength(straight), 0.0);

    Graph skipped;
    addSteppedBlock(skipped, 20);
    // An increased id of -1 turns the step search off. The block, the flow and the tolerance are
    // those that otherwise mark 40 mm.
    ci::geometry::increaseBoundaryResistance(skipped, kInternal, -1, Vec(0, -1), 0.0014, 2, {}, {});
    EXPECT_EQ(increasedLength(skipped), 0.0);
}

TEST(IncreasedBoundaryTest, TransitionLongerThanTheGapByToleranceFactor)
{
    // A V-shaped jog from (100, 100) to (100, 80) mm through (100 - 8.3066, 90):
    // its two arches are 13 mm long, 1.3 times the 20 mm gap.
    const double dx = std::sqrt(69.0);
    for (int tolerance : {0, 1, 2})
    {
        SCOPED_TRACE(tolerance);
        Graph graph;
        Cycle* block =
            addRegion(graph, {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100 - dx, 90}, {100, 80}, {0, 80}});
        const Path p = pathOf(block);
        for (auto* arch : p)
            arch->boundaryID = kExternal;
        // Arches 2 to 5 are the upper run, the two halves of the V and the lower run. The extra
        // corner moves the left side to index 6.
        for (int k = 2; k <= 5; ++k)
            p[static_cast<std::size_t>(k)]->boundaryID = kInternal;
        increaseSteps(graph, Vec(0, -1), tolerance);
        // The factor 1.3 is too long for tolerances 0 and 1 and passes at 2.
        const bool accepted = tolerance == 2;
        EXPECT_EQ(p[3]->boundaryID == kIncreased, accepted);
        EXPECT_EQ(p[4]->boundaryID == kIncreased, accepted);
        // The jog counts with its length along the arches, 26 mm, whereas the run beside it
        // follows the gap: min(30, 20) = 20 mm. A rejected jog leaves the run unmarked as well.
        EXPECT_NEAR(increasedLength(graph), accepted ? 26 + 20 : 0, 1e-9);
    }
}

TEST(IncreasedBoundaryTest, ClosuresMarkTheStretchTheyBridge)
{
    Graph graph;
    Cycle* block = addRegion(graph, {{0, 0}, {50, 0}, {50, 20}, {40, 20}, {30, 20}, {20, 20}, {0, 20}});
    const Path p = pathOf(block);
    // With one id all round, the strip is the closed outline of the block and not just its top
    // face.
    for (auto* arch : p)
        arch->boundaryID = kExternal;
    // Closures refer to nodes by number, so the ids are looked up from the arches instead of being
    // written down as constants.
    const auto id = [](const Arch* arch, bool start) {
        return static_cast<std::uint32_t>((start ? arch->getNode1() : arch->getNode2())->getID());
    };
    PathClosureSimple opening;
    opening.type = 5;
    opening.start_node = id(p[3], true); // (40, 20)
    opening.end_node = id(p[5], true);   // (20, 20)
    PathClosureSimple elsewhere = opening;
    // No node of this small graph has this number. The closure has to be passed over without
    // disturbing the one listed before it.
    elsewhere.start_node = 100000;
    // The increased id of -1 leaves only the closures at work. The map goes from closure type to
    // boundary id: type 5 gives 7, and the entry for type 6 matches neither closure.
    ci::geometry::increaseBoundaryResistance(graph, kExternal, -1, Vec(0, -1), 0.0014, 2, {opening, elsewhere},
                                             {{5, 7}, {6, 9}});
    EXPECT_EQ(p[3]->boundaryID, 7);
    EXPECT_EQ(p[4]->boundaryID, 7);
    EXPECT_EQ(p[5]->boundaryID, kExternal) << "the arch starting at the end node keeps its id";
    EXPECT_EQ(p[2]->boundaryID, kExternal);

    // The arches already at 7 are not in the strip of id 2 any more; a closure
    // starting and ending at (20, 20) marks that whole strip.
    PathClosureSimple ring = opening;
    // After the first call the arches still at id 2 form an open chain from (20, 20) over the left
    // side, the bottom and the right side to (40, 20). Equal start and end nodes select all of it.
    ring.start_node = ring.end_node = id(p[5], true);
    ci::geometry::increaseBoundaryResistance(graph, kExternal, -1, Vec(0, -1), 0.0014, 2, {ring}, {{5, 4}});
    // The comparison holds for an arch at 4 and for one at 7, and fails for an arch left at id 2.
    // It therefore checks both that the chain was marked and that the earlier mark was kept.
    for (const auto* arch : p)
        EXPECT_EQ(arch->boundaryID == 4, arch->boundaryID != 7) << "the whole strip of the start node";
}

// Wires a step to its graph and parameter inputs and to an output graph. A test fills the input
// graph and the maps, calls validate() on the step and then reads the output.
struct Pipeline
{
    // The graphs are declared before the nodes because members are initialised in order of
    // declaration and the node initialisers below use them.
    boost::shared_ptr<Graph> input = boost::make_shared<Graph>();
    boost::shared_ptr<Graph> output = boost::make_shared<Graph>();
    boost::shared_ptr<Graph2DAlgorithmValidator> inputNode = boost::make_shared<Graph2DAlgorithmValidator>("boundary", input);
    boost::shared_ptr<Graph2DAlgorithmValidator> outputNode =
        boost::make_shared<Graph2DAlgorithmValidator>("increased_resistance_boundary", output);
    boost::shared_ptr<ParameterMapAlgorithmValidator> parameters = boost::make_shared<ParameterMapAlgorithmValidator>(
        "increased_resistance_parameters", Step::getParameterDescriptors());
    // Built from an empty descriptor list, so the map has no flow direction hint until a test sets
    // one.
    boost::shared_ptr<ParameterMapAlgorithmValidator> global =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    boost::shared_ptr<Step> step = boost::make_shared<Step>("increased_resistance");

    Pipeline()
    {
        AlgorithmValidator::connect(inputNode, step, "boundary", "increased_resistance");
        AlgorithmValidator::connect(parameters, step, "parameters", "increased_resistance");
        AlgorithmValidator::connect(global, step, "global_parameters", "increased_resistance");
        AlgorithmValidator::connect(step, outputNode, "increased_resistance", "increased_resistance_boundary");
    }
    // Returns a reference, so edits reach the map the step reads. They have to be made before
    // validate() is called.
    ParameterMap& P() { return parameters->getParameterMap(); }
};

TEST(BoundaryIncreasedResistanceValidatorTest, SwitchesHintsAndFallbacks)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing. The
        // first map holds the step's own parameters, the second the global ones.
        void (*setup)(ParameterMap&, ParameterMap&);
        double increased;       // mm of id 1
        // Serves as a switch: above zero the test expects the whole 220 mm strip at id 3,
        // otherwise none.
        double closureIncrease; // mm of id 3
    };
    // A missing "active" entry counts as on, while the descriptor default is off. That is why
    // erasing the entry gives the same 40 mm as setting it to true.
    const Case cases[] = {
        {"descriptor defaults: only guessed ids", [](ParameterMap&, ParameterMap&) {}, 0, 0},
        {"active", [](ParameterMap& p, ParameterMap&) { p["active"] = true; }, 40, 0},
        {"active with reversed hint", [](ParameterMap& p, ParameterMap& g) {
             p["active"] = true;
             g["flow_direction_hint"] = 1;
         }, 0, 0},
        {"hint outside 0 to 3 counts as downwards", [](ParameterMap& p, ParameterMap& g) {
             p["active"] = true;
             g["flow_direction_hint"] = -1;
         }, 40, 0},
        {"hint 2: flow to the left", [](ParameterMap& p, ParameterMap& g) {
             p["active"] = true;
             g["flow_direction_hint"] = 2;
         }, 0, 0},
        {"a map without active", [](ParameterMap& p, ParameterMap&) { p.erase("active"); }, 40, 0},
        {"int_cav_active alone", [](ParameterMap& p, ParameterMap&) { p["int_cav_active"] = true; }, 0, 10},
        {"ex_active with both ids -1", [](ParameterMap& p, ParameterMap&) {
             p["ex_active"] = true;
             p["rsb_increased_boundary"] = -1;
             p["external_closures_increased_boundary"] = -1;
         }, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Pipeline pipe;
        Cycle* block = addSteppedBlock(*pipe.input, 20);
        // Both neighbours of the bottom, the left and right sides, are external, so the guess has
        // to give the external id. It is checked in each case, which shows that guessing does not
        // depend on the switches.
        pathOf(block)[0]->boundaryID = -1; // the bottom, guessed from the sides
        PathClosureSimple opening;
        opening.type = 5;
        opening.start_node = static_cast<std::uint32_t>(pathOf(block)[4]->getNode1()->getID());
        // Equal start and end nodes stand for the whole strip. The closure is present in each
        // case, yet it only takes effect in the one that sets "int_cav_active".
        opening.end_node = opening.start_node;
        // Only the top face is internal: the opening marks its strip.
        pipe.step->setClosures({opening});
        c.setup(pipe.P(), pipe.global->getParameterMap());
        ASSERT_TRUE(pipe.step->validate());
        EXPECT_NEAR(increasedLength(*pipe.output, kIncreased), c.increased, 1e-9);
        const double closureLength = increasedLength(*pipe.output, 3);
        EXPECT_NEAR(closureLength, c.closureIncrease > 0 ? 220 : 0, 1e-9);
        EXPECT_EQ(pathOf(pipe.output->getCycles().front())[0]->boundaryID, kExternal) << "guessed";
        // The step has to work on a copy: the -1 is replaced in the output and must still be there
        // in the input.
        EXPECT_EQ(pathOf(block)[0]->boundaryID, -1) << "the input graph is not changed";
    }
}

TEST(BoundaryIncreasedResistanceValidatorTest, RsbSegmentSwitchesStepsOff)
{
    for (bool disable : {true, false})
    {
        Pipeline pipe;
        Cycle* block = addSteppedBlock(*pipe.input, 20);
        // The material goes on the bottom arch, away from the face that has the step. Its presence
        // in the graph is enough to switch the marking off, provided "disable_with_rsb" is set.
        pathOf(block)[0]->material = boost::make_shared<Material>(closure_test::materialOfType(Material::RsbSegment10077));
        pipe.P()["active"] = true;
        pipe.P()["disable_with_rsb"] = disable;
        ASSERT_TRUE(pipe.step->validate());
        EXPECT_NEAR(increasedLength(*pipe.output), disable ? 0 : 40, 1e-9);
    }
}

TEST(BoundaryIncreasedResistanceValidatorTest, ToleranceReadAsNumberOrText)
{
    // The V-shaped jog of 1.3 times its gap passes only at "high".
    const double dx = std::sqrt(69.0);
    struct Case
    {
        // An empty value means that the entry is erased from the map, which tests the fallback for
        // a missing tolerance.
        boost::any value;
        bool accepted;
    };
    // "MEDIUM" passes where "medium" does not, so the text is matched by case and an unmatched
    // word acts like tolerance 2. A missing entry does the same.
    const Case cases[] = {{std::string("medium"), false}, {std::string("MEDIUM"), true}, {std::string("low"), false},
                          {0, false}, {2, true}, {boost::any(), true}};
    for (const Case& c : cases)
    {
        Pipeline pipe;
        Cycle* block =
            addRegion(*pipe.input, {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100 - dx, 90}, {100, 80}, {0, 80}});
        const Path p = pathOf(block);
        for (auto* arch : p)
            arch->boundaryID = kExternal;
        for (int k = 2; k <= 5; ++k)
            p[static_cast<std::size_t>(k)]->boundaryID = kInternal;
        pipe.P()["active"] = true;
        if (c.value.empty())
            pipe.P().erase("tolerance");
        else
            pipe.P()["tolerance"] = c.value;
        ASSERT_TRUE(pipe.step->validate());
        // Only whether something was marked matters here; the exact 46 mm are checked in the
        // direct test of the same outline.
        EXPECT_EQ(increasedLength(*pipe.output) > 0, c.accepted);
    }
}

// Builds a chain of depth + 1 records, each holding at most one nested closure. For a depth of 3
// the start nodes are 1, 3, 4, 5 and the types 4, 0, 1, 2, so a level lost or swapped in an
// archive shows up in a comparison.
PathClosureSimple nestedClosure(int depth)
{
    PathClosureSimple c;
    c.start_node = 1;
    c.end_node = 2;
    c.type = 4;
    PathClosureSimple* at = &c;
    for (int k = 0; k < depth; ++k)
    {
        at->closures.emplace_back();
        // Moving down is sound because a list gets no further element once its child has been
        // entered, so the pointer stays valid.
        at = &at->closures.back();
        at->start_node = static_cast<std::uint32_t>(k + 3);
        at->type = k % 11;
    }
    return c;
}

TEST(BoundaryIncreasedResistanceValidatorTest, ArchivesOfTheStepAndItsClosures)
{
    auto step = boost::make_shared<Step>("increased_resistance");
    step->setClosures({nestedClosure(3), nestedClosure(0)});
    // Saved and loaded through the base class pointer, so the archive has to record and restore
    // the derived type. The no_header flag must be the same on both sides.
    const boost::shared_ptr<AlgorithmValidator> base = step;
    const std::string bytes = ci::test::saveToBytes(base, boost::archive::no_header);
    for (bool checked : {false, true})
    {
        boost::shared_ptr<AlgorithmValidator> loaded;
        if (checked)
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded, boost::archive::no_header);
        else
            ci::test::loadFromBytes(bytes, loaded, boost::archive::no_header);
        const auto* node = dynamic_cast<const Step*>(loaded.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getClosures(), step->getClosures());
    }

    const graph2d_test::BoostLeakPause pause;
    const std::string newer = ci::test::withVersionAt(bytes, "boundary_increased_resistance_validator_t", 1, 2);
    // An empty string would also fail to load, but for a different reason, so the test stops
    // before it can mistake that for a version refusal.
    ASSERT_FALSE(newer.empty());
    boost::shared_ptr<AlgorithmValidator> loaded;
    try
    {
        ci::test::loadFromBytes(newer, loaded, boost::archive::no_header);
        FAIL() << "a newer step must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

TEST(BoundaryIncreasedResistanceValidatorTest, ClosureRecordsRefuseNewerVersionsDamageAndDeepNesting)
{
    const graph2d_test::BoostLeakPause pause;
    std::list<PathClosureSimple> list{nestedClosure(2)};
    const std::string bytes = ci::test::saveToBytes(list, boost::archive::no_header);

    // The list's tracking byte and version (5 bytes), its count (8) and item
    // version (4), then the record's tracking byte and its 4-byte version.
    ASSERT_EQ(bytes[18], 1);
    std::string newer = bytes;
    newer[18] = 2;
    try
    {
        std::list<PathClosureSimple> fresh;
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(newer, fresh, boost::archive::no_header);
        // Records the failure without leaving the test, so the damage and nesting checks below
        // still run.
        ADD_FAILURE() << "a newer closure record must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_TRUE(std::string(e.what()) == "Obsolete software" || std::string(e.what()) == "Unsupported file format")
            << e.what();
    }

    // Truncated and bit-flipped archives of the step fail cleanly and leave the
    // step's list as it was.
    auto step = boost::make_shared<Step>("increased_resistance");
    step->setClosures({nestedClosure(4)});
    const boost::shared_ptr<AlgorithmValidator> base = step;
    const std::string stepBytes = ci::test::saveToBytes(base, boost::archive::no_header);
    int refused = 0;
    // Damaged bytes may either load or raise one of the two exception types below. Another
    // exception, such as std::bad_alloc from a corrupted count, escapes and fails the test.
    const auto attempt = [&](const std::string& damaged)
    {
        boost::shared_ptr<AlgorithmValidator> loaded;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, loaded,
                                                                              boost::archive::no_header);
            if (const auto* node = dynamic_cast<const Step*>(loaded.get()))
            {
                for (const auto& c : node->getClosures())
                    EXPECT_LE(c.closures.size(), 1000u);
            }
        }
        catch (const std::runtime_error&)
        {
            ++refused;
        }
        catch (const boost::archive::archive_exception&)
        {
            ++refused;
        }
    };
    for (std::size_t cut = 1; cut < stepBytes.size(); cut += 3)
        attempt(stepBytes.substr(0, cut));
    // Checked before the bit flips, so the count covers truncation alone. A flip need not be
    // refused, since it may just change a stored value.
    EXPECT_GT(refused, 0);
    for (std::size_t at = 0; at < stepBytes.size(); ++at)
        for (int bit : {0, 7})
        {
            std::string flipped = stepBytes;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            attempt(flipped);
        }
    EXPECT_EQ(step->getClosures().front(), nestedClosure(4));

    // A list nested deeper than 256 levels is refused as a damaged file.
    std::list<PathClosureSimple> deep{nestedClosure(300)};
    const std::string deepBytes = ci::test::saveToBytes(deep, boost::archive::no_header);
    // Lies below the limit of 256 and must come back complete, while 300 lies above it. Both are
    // saved without complaint; the limit applies on loading.
    std::list<PathClosureSimple> shallow{nestedClosure(200)};
    const std::string shallowBytes = ci::test::saveToBytes(shallow, boost::archive::no_header);
    std::list<PathClosureSimple> read;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(shallowBytes, read, boost::archive::no_header);
    EXPECT_EQ(read, shallow);
    try
    {
        std::list<PathClosureSimple> fresh;
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(deepBytes, fresh, boost::archive::no_header);
        ADD_FAILURE() << "deep nesting must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported file format");
    }
}

} // namespace increased_resistance_test
