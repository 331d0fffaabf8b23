/*
 * Regions of a line graph are filled with materials, the lines are then changed, and the refill
 * has to find the regions again and hand on their materials. The tests climb from the parts to the
 * whole: outline containment, the sharing of records among solver threads, the refill with its
 * callbacks, and last the validator step that runs it between graph nodes. A refill may replace
 * regions, so results are looked up by a point inside them or compared as text. The log text grows
 * as tests run, so they take it beforehand and examine what was added.
 */
#include "Graph2DExportKeys.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "ProcessLog.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/CycleContainment.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm/RefillSolver.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/barrier.hpp>
#include <boost/thread/exceptions.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace region_fill_test
{

using ci::AlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::LinesGraph2D;
using Vec = ci::math::vec2<double>;
using Material = ci::heat_conduction_2d::Material;
using Segment = AreasGraph2D::segment_type;
using Solver = ci::geometry::RefillSolver<LinesGraph2D, AreasGraph2D>;
using Fill = ci::geometry::AreasPSLGFillAlgorithmValidator;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Cycle = AreasGraph2D::cycle_t;

// Small enough that a point 1e-9 outside an edge counts as outside, while a point on the edge
// still counts as inside.
constexpr double kEps = 2.220446049250313e-16;

Material named(const wchar_t* name)
{
    Material m;
    m.m_strName = name;
    return m;
}

std::vector<Segment> path(const std::vector<Vec>& points)
{
    // The outline is closed by generateSegmentPath, so callers do not repeat the first point at
    // the end.
    std::vector<Segment> segments;
    ci::geometry::generateSegmentPath(points.begin(), points.end(), segments);
    return segments;
}

void drawLines(LinesGraph2D& lines, const std::vector<std::pair<Vec, Vec>>& segments)
{
    for (const auto& [a, b] : segments)
        ci::geometry::addLine(lines, a, b, nullptr, nullptr, true, 1e-9);
}

std::vector<std::pair<Vec, Vec>> box(Vec lo, Vec hi)
{
    // The sides run counter-clockwise from lo: bottom, right, top, left. The containment test
    // below relies on this order when it replaces side 0 or leaves out the last one.
    return {{lo, Vec(hi.x, lo.y)}, {Vec(hi.x, lo.y), hi}, {hi, Vec(lo.x, hi.y)}, {Vec(lo.x, hi.y), lo}};
}

// The areas graph as text: every cycle in id order with its unique id,
// material name, parent, arch start points and edge materials.
std::string describe(const AreasGraph2D& areas)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // coordinates.
    out.precision(17);
    for (const Cycle* cycle : areas.getCycles())
    {
        out << cycle->getID() << '/' << cycle->getUniqueID() << ' ';
        // The cast keeps the low part of the character, which is enough for the plain ASCII names
        // used in these tests.
        for (const wchar_t c : cycle->m_strName)
            out << static_cast<char>(c);
        out << " parent " << (cycle->getParent() ? cycle->getParent()->getUniqueID() : -1) << ':';
        for (const auto* arch : cycle->getArches())
        {
            out << " (" << arch->v1.x << ',' << arch->v1.y << ')';
            // The star shows that an edge has properties, not which ones; the tests that care
            // about them look at the arches directly.
            if (arch->hasProperties())
                out << '*';
        }
        out << '\n';
    }
    return out.str();
}

// The top-level cycle that contains p outside its holes, or null.
const Cycle* regionAt(const AreasGraph2D& areas, Vec p)
{
    // Holes are cycles of the same list. Without the subcycle check, a point inside a hole could
    // be answered with the hole's outline instead of the region that fills it.
    for (const Cycle* cycle : areas.getCycles())
        if (!cycle->isSubcycle() && cycle->containsCheckSubcycles(p, kEps))
            return cycle;
    return nullptr;
}

std::string nameAt(const AreasGraph2D& areas, Vec p)
{
    const Cycle* cycle = regionAt(areas, p);
    // A point in no region gives a text as well, so tests can compare names without a null check,
    // and an unfilled spot shows up plainly in the failure message.
    if (cycle == nullptr)
        return "none";
    return std::string(cycle->m_strName.begin(), cycle->m_strName.end());
}

// ---------------------------------------------------------------------------
// Polygon tests

TEST(RegionFillPolygonTest, ContainmentEdgeCases)
{
    const auto ccwSquare = path({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)});
    // The same square in the other direction, so its interior lies to the right of each segment
    // and contains must be called with leftInterior false.
    const auto cwSquare = path({Vec(0, 0), Vec(0, 1), Vec(1, 1), Vec(1, 0)});
    // L shape with its reflex corner at (1, 1).
    const auto ccwL = path({Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1), Vec(1, 2), Vec(0, 2)});
    struct Case
    {
        const char* what;
        const std::vector<Segment>* segments;
        bool leftInterior;
        Vec point;
        bool inside;
    };
    // Near a corner, one edge alone can mislead. At the reflex corner (1, 1) of the L, the point
    // (0.95, 1.05) lies above the line of the horizontal edge, as if outside, but to the left of
    // the vertical edge, and is inside. The point (1.05, 1.1) is on the outer side of both and
    // lies in the notch.
    const std::vector<Case> cases{
        {"on an edge", &ccwSquare, true, Vec(0.5, 0), true},
        {"1e-9 outside an edge", &ccwSquare, true, Vec(0.5, -1e-9), false},
        {"inside", &ccwSquare, true, Vec(0.5, 0.5), true},
        {"beyond a convex corner", &ccwSquare, true, Vec(1.1, 1.05), false},
        {"beyond a convex corner, other side", &ccwSquare, true, Vec(1.05, 1.1), false},
        {"on a corner", &ccwSquare, true, Vec(1, 1), true},
        {"in the notch near the reflex corner", &ccwL, true, Vec(1.05, 1.1), false},
        {"inside near the reflex corner", &ccwL, true, Vec(0.95, 1.05), true},
        {"inside near the reflex corner, below", &ccwL, true, Vec(1.05, 0.95), true},
        {"clockwise, interior right: on an edge", &cwSquare, false, Vec(0.5, 0), true},
        {"clockwise, interior right: 1e-9 outside", &cwSquare, false, Vec(0.5, -1e-9), false},
        {"clockwise, interior right: inside", &cwSquare, false, Vec(0.5, 0.5), true},
        {"clockwise, interior right: beyond a corner", &cwSquare, false, Vec(1.1, 1.05), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Segment::contains(c.segments->begin(), c.segments->end(), c.point, kEps, c.leftInterior),
                  c.inside);
    }
    // An outline without segments encloses nothing, so even the origin is outside.
    const std::vector<Segment> empty;
    EXPECT_FALSE(Segment::contains(empty.begin(), empty.end(), Vec(0, 0), kEps, true));
}

TEST(RegionFillPolygonTest, SegmentPathClosesTheOutline)
{
    const std::list<Vec> three{Vec(0, 0), Vec(1, 0), Vec(0, 1)};
    std::vector<Segment> segments;
    ci::geometry::generateSegmentPath(three.cbegin(), three.cend(), segments);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[2].v1, Vec(0, 1));
    EXPECT_EQ(segments[2].v2, Vec(0, 0));
    EXPECT_FALSE(segments[0].hasProperties());

    const std::list<Vec> one{Vec(2, 3)};
    // The vector still holds three segments from the first call. A size of 1 afterwards shows that
    // the function replaces the contents rather than appending to them.
    ci::geometry::generateSegmentPath(one.begin(), one.end(), segments);
    ASSERT_EQ(segments.size(), 1u);
    // A single point is closed onto itself, from (2, 3) to (2, 3), which gives one segment of no
    // length.
    EXPECT_EQ(segments[0].length, 0.0);
}

TEST(RegionFillPolygonTest, CycleContainedFollowsEveryArchAndHole)
{
    AreasGraph2D areas(Vec(1, 1), true);
    Cycle* outer = areas.addCycle(std::list<Vec>{Vec(0, 0), Vec(4, 0), Vec(4, 4), Vec(0, 4)}, nullptr);
    // The hole runs clockwise while the outer outline runs counter-clockwise.
    Cycle* hole = areas.addCycle(std::list<Vec>{Vec(1, 1), Vec(1, 2), Vec(2, 2), Vec(2, 1)}, nullptr);
    ASSERT_TRUE(outer && hole);
    // Once the hole is a subcycle, the check on the outer cycle has to cover its arches too; the
    // case with the open hole depends on it.
    areas.addSubcycles(outer, {hole});

    struct Case
    {
        const char* what;
        std::vector<std::pair<Vec, Vec>> lines;
        bool contained;
    };
    auto outerBox = box(Vec(0, 0), Vec(4, 4));
    auto holeBox = box(Vec(1, 1), Vec(2, 2));
    auto intact = outerBox;
    intact.insert(intact.end(), holeBox.begin(), holeBox.end());
    std::vector<std::pair<Vec, Vec>> reversed;
    // Swapping the ends of the lines leaves the same drawing, so the direction in which a line was
    // drawn must not count.
    for (const auto& [a, b] : intact)
        reversed.emplace_back(b, a);
    // The bottom side from (0, 0) to (4, 0) becomes two halves that cover the same points. The
    // cycle no longer counts as contained, since its one long arch has no single line to match it.
    auto split = intact;
    split[0] = {Vec(0, 0), Vec(2, 0)};
    split.emplace_back(Vec(2, 0), Vec(4, 0));
    auto holeOpen = outerBox;
    // Three of the four sides leave out the left one, from (1, 2) to (1, 1).
    holeOpen.insert(holeOpen.end(), holeBox.begin(), holeBox.begin() + 3);
    const std::vector<Case> cases{
        {"intact", intact, true},
        {"every arch the other way round", reversed, true},
        {"an outer arch split by a new node", split, false},
        {"a hole arch lost", holeOpen, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LinesGraph2D lines(Vec(1, 1), true, true);
        drawLines(lines, c.lines);
        EXPECT_EQ(ci::geometry::cycleContained(*outer, lines, true, 0.0), c.contained);
    }
}

// ---------------------------------------------------------------------------
// Distribution of the records

TEST(RefillSolverTest, BuildCyclesDataReproducesTheWorkedDistributions)
{
    struct Case
    {
        const char* what;
        std::vector<int> points; // per candidate
        int threads;
        std::vector<std::vector<int>> expected; // candidate indexes per thread
    };
    // In the first case the shares are 15, 15 and 20 points, so three of the four threads offered
    // are used. In the second a single thread takes both records. In the last, the record of 30
    // points still gets two small ones beside it, giving 32 points against 6.
    const std::vector<Case> cases{
        {"10 candidates of 5 points on 4 threads",
         std::vector<int>(10, 5),
         4,
         {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}}},
        {"100 and 1 points on 8 threads", {100, 1}, 8, {{0, 1}}},
        {"30 points and eight of 1 on 4 threads",
         {30, 1, 1, 1, 1, 1, 1, 1, 1},
         4,
         {{0, 6, 8}, {1, 2, 3, 4, 5, 7}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AreasGraph2D areas(Vec(1, 1), true);
        LinesGraph2D lines(Vec(1, 1), true, true);
        // One wide box whose extents take in every cycle. With ten candidates the last ends at x =
        // 19, or 19.25 after its shift, so none is dropped for lying outside the lines.
        drawLines(lines, box(Vec(0, 0), Vec(100, 1)));
        std::vector<Vec> shifts;
        for (std::size_t i = 0; i < c.points.size(); ++i)
        {
            const double x = 2.0 * static_cast<double>(i);
            Cycle* cycle = areas.addCycle(std::list<Vec>{Vec(x, 0), Vec(x + 1, 0), Vec(x + 1, 1), Vec(x, 1)}, nullptr);
            ASSERT_NE(cycle, nullptr);
            // The points of a cycle are all the same one, because the distribution is meant to
            // depend on how many there are.
            cycle->setContainedPoints(std::list<Vec>(static_cast<std::size_t>(c.points[i]), Vec(x + 0.5, 0.5)));
            shifts.emplace_back(0.25, 0); // every cycle moved: all are candidates
        }
        Solver::records_t records;
        // Passed in as the number of threads on offer and read back as the number used, such as 4
        // in and 3 out for the first case.
        int threads = c.threads;
        std::vector<Cycle*> dropped;
        ASSERT_TRUE(Solver::buildCyclesData(lines, areas.getCycles(), shifts, records, threads, dropped));
        EXPECT_TRUE(dropped.empty());
        ASSERT_EQ(threads, static_cast<int>(c.expected.size()));
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t t = 0; t < records.size(); ++t)
        {
            // The order inside a thread's list is compared too, not just which records it holds.
            std::vector<int> got;
            for (const auto& record : records[t])
                got.push_back(record.cycle->getID());
            EXPECT_EQ(got, c.expected[t]) << "thread " << t;
        }
        EXPECT_EQ(records[0][0].points.front(), Vec(0.75, 0.5)) << "points carry the shift";
    }
}

TEST(RefillSolverTest, AnIdleThreadReceivesOneRecordAfterTheRound)
{
    LinesGraph2D lines(Vec(1, 1), true, true);
    // Five separate unit squares, starting at x = 0, 2, 4, 6 and 8.
    for (int i = 0; i < 5; ++i)
        drawLines(lines, box(Vec(2 * i, 0), Vec(2 * i + 1, 1)));
    // A record made here has points but no cycle assigned, which is enough for the solver to
    // search from.
    const auto record = [](std::list<Vec> points) {
        Solver::CyclesData data;
        data.points = std::move(points);
        return data;
    };
    Solver::Tables tables;
    // Thread 0 starts with one point and thread 1 with five, so thread 0 runs out of work first.
    // The points at x = 4.5 and 4.6 lie in the same square but in different records, which sets up
    // the tie of the last round.
    tables.cyclesData = {{record({Vec(0.5, 0.5)})},
                         {record({Vec(2.5, 0.5), Vec(4.5, 0.5)}), record({Vec(6.5, 0.5)}), record({Vec(8.5, 0.5)}),
                          record({Vec(4.6, 0.5)})}};
    tables.reset();
    std::vector<std::unique_ptr<boost::barrier>> store;
    std::vector<boost::barrier*> barriers;
    // Every barrier is made for two, the number of solvers, and opens when both have arrived. A
    // different number of threads would leave a solver waiting for good.
    for (int b = 0; b < 6; ++b)
    {
        // A barrier cannot be copied, so store owns them and the solvers get plain pointers. The
        // store must therefore outlive both solvers.
        store.push_back(std::make_unique<boost::barrier>(2));
        barriers.push_back(store.back().get());
    }
    boost::mutex mutex;
    Solver first(lines, tables, barriers, &mutex, 0);
    Solver second(lines, tables, barriers, &mutex, 1);
    const std::string log = calculationLogText();
    // The solvers have to run at the same time, since they meet at the barriers. Calling one solve
    // after the other on this thread would block in the first.
    boost::thread worker([&] { second.solve(); });
    first.solve();
    worker.join();

    // Round 1: thread 0 is done, thread 1 holds four pending records and
    // gives the first one it is not working on. Round 2: thread 0 is done
    // again; thread 1, with two pending, gives one more and keeps one. Round
    // 3: both find the square at x = 4; thread 0, the lower index, keeps it.
    const std::string written = calculationLogText().substr(log.size());
    EXPECT_EQ(written, "cycle from thread 1 sent to thread 0\ncycle from thread 1 sent to thread 0\n");
    // A received record is appended to the receiver's list, so thread 0 ends with its own record
    // and two more. The originals stay in thread 1's list, marked as handed over.
    ASSERT_EQ(tables.cyclesData[0].size(), 3u);
    EXPECT_EQ(tables.cyclesData[0][1].regions.size(), 1u) << "the received record was worked on by thread 0";
    EXPECT_EQ(tables.cyclesData[0][2].regions.size(), 2u) << "received with its region, found one more";
    EXPECT_TRUE(tables.cyclesData[1][1].handedOver);
    EXPECT_TRUE(tables.cyclesData[1][0].handedOver);
    EXPECT_TRUE(tables.cyclesData[1][3].regions.empty()) << "the same-round tie went to thread 0";
    std::size_t regions = 0;
    for (const auto& list : tables.cyclesData)
        for (const auto& data : list)
        {
            EXPECT_TRUE(data.done);
            // A record handed over exists twice, and the receiver's copy carries the regions found
            // before the transfer. Counting both would count the square at x = 2 twice. Thread 0
            // contributes 1 + 1 + 2 and thread 1 the square at x = 8, which makes 5.
            if (!data.handedOver)
                regions += data.regions.size();
        }
    EXPECT_EQ(regions, 5u) << "each square found once";
}

// ---------------------------------------------------------------------------
// The refill

// Lines, areas and the callbacks' journal of one refill.
struct Scene
{
    // Lines and areas are separate graphs: redraw changes the first and leaves the second out of
    // date until run brings it in line.
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);
    std::vector<std::string> journal;
    std::vector<int> progress;
    // One move per cycle of the areas graph, in cycle order. Left empty, it means that no region
    // moved.
    std::vector<Vec> shifts;
    std::map<int, int> groups; // unique id -> group returned by the erase callback

    // Fills the region around p with a material of that name and samples it.
    Cycle* fill(Vec p, const wchar_t* name)
    {
        Cycle* cycle = ci::geometry::floodFill(*lines, *areas, p, named(name),
                                               boost::function1<void, AreasGraph2D::cycle_set_t&>());
        // The samples are the points from which a refill searches for the region again. One case
        // below calls floodFill directly to get a region without them.
        ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
        return cycle;
    }
    void redraw(const std::vector<std::pair<Vec, Vec>>& segments)
    {
        lines->clear();
        lines->init(Vec(1, 1), false, true);
        drawLines(*lines, segments);
    }
    // By default one worker runs and none fails; failing is the index of a worker whose start is
    // made to fail.
    void run(int workers = 1, int failing = -1)
    {
        ci::geometry::RefillOptions options;
        options.workers = workers;
        options.failingWorker = failing;
        // The callbacks work as a pair: what the erase callback returns for an old region comes
        // back as the group of the new regions made from it. The journal keeps both in call order,
        // so tests can check that the erasing comes first.
        ci::geometry::refill(
            *lines, *areas, shifts, boost::function<void(Cycle*)>(),
            [this](int id, int uid, int group) {
                journal.push_back("new " + std::to_string(id) + " " + std::to_string(uid) + " group " +
                                  std::to_string(group));
            },
            [this](int id, int uid) {
                journal.push_back("erase " + std::to_string(id) + " " + std::to_string(uid));
                // The unique id is the key because the plain id can be the same for two regions
                // erased one after the other.
                const auto found = groups.find(uid);
                return found != groups.end() ? found->second : -1;
            },
            [this](int steps, const std::wstring&) { progress.push_back(steps); }, 10, options);
    }
};

std::vector<std::pair<Vec, Vec>> concat(std::vector<std::pair<Vec, Vec>> a, const std::vector<std::pair<Vec, Vec>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two unit squares side by side, sharing the edge x = 1.
std::vector<std::pair<Vec, Vec>> twoSquares()
{
    // The dividing line comes last, so a test can remove it with pop_back. Bottom and top are
    // drawn in halves, which keeps the points (1, 0) and (1, 1) in the drawing even without it.
    return {{Vec(0, 0), Vec(1, 0)}, {Vec(1, 0), Vec(2, 0)}, {Vec(2, 0), Vec(2, 1)}, {Vec(2, 1), Vec(1, 1)},
            {Vec(1, 1), Vec(0, 1)}, {Vec(0, 1), Vec(0, 0)}, {Vec(1, 0), Vec(1, 1)}};
}

TEST(RefillTest, NoChangeKeepsEveryRegionSilently)
{
    Scene s;
    s.redraw(twoSquares());
    s.fill(Vec(0.5, 0.5), L"A");
    s.fill(Vec(1.5, 0.5), L"B");
    const std::string before = describe(*s.areas);
    const std::string logBefore = calculationLogText();
    s.run(4);
    // The text includes the unique ids and the material names, so it covers more than the
    // outlines.
    EXPECT_EQ(describe(*s.areas), before);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_TRUE(s.progress.empty());
    EXPECT_EQ(calculationLogText(), logBefore);

    // With no regions, the refill has to return without using its callbacks, which are empty here.
    AreasGraph2D empty(Vec(1, 1), true);
    ci::geometry::refill(*s.lines, empty, {}, {}, {}, {}, {}, 10);
    EXPECT_TRUE(empty.getCycles().empty());
}

TEST(RefillTest, SplitMergeAndDropCases)
{
    {
        SCOPED_TRACE("a line splits a region: both parts keep the material, the edge material stays at its start");
        Scene s;
        s.redraw(box(Vec(0, 0), Vec(2, 1)));
        Cycle* region = s.fill(Vec(1, 0.5), L"S");
        ASSERT_NE(region, nullptr);
        // The bottom side from (0, 0) to (2, 0) is the one that gets a material. After the split
        // it consists of two halves, and the material is expected on the half starting at (0, 0)
        // and not on the other.
        for (auto* arch : region->getArches())
            if (arch->v1 == Vec(0, 0))
                arch->material = boost::make_shared<Material>(named(L"edge"));
        s.redraw(twoSquares());
        // The id has to be read before run, which erases this region.
        s.groups[region->getUniqueID()] = 7;
        s.run();
        EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "S");
        EXPECT_EQ(nameAt(*s.areas, Vec(1.5, 0.5)), "S");
        EXPECT_EQ(s.areas->getCycles().size(), 2u);
        int withMaterial = 0;
        for (const Cycle* cycle : s.areas->getCycles())
            for (const auto* arch : cycle->getArches())
                if (arch->hasProperties())
                {
                    ++withMaterial;
                    EXPECT_EQ(arch->v1, Vec(0, 0));
                    EXPECT_EQ(arch->v2, Vec(1, 0));
                }
        EXPECT_EQ(withMaterial, 1);
        // One erasure followed by one entry for each half, both with the group remembered for the
        // old region.
        ASSERT_EQ(s.journal.size(), 3u);
        EXPECT_EQ(s.journal[0].rfind("erase 0 ", 0), 0u);
        EXPECT_NE(s.journal[1].find("group 7"), std::string::npos);
        EXPECT_NE(s.journal[2].find("group 7"), std::string::npos);
    }
    {
        SCOPED_TRACE("a line removed between two regions: the first record wins, both are erased");
        Scene s;
        s.redraw(twoSquares());
        Cycle* a = s.fill(Vec(0.5, 0.5), L"A");
        Cycle* b = s.fill(Vec(1.5, 0.5), L"B");
        const int ua = a->getUniqueID();
        const int ub = b->getUniqueID();
        // The bottom and top keep their nodes at x = 1, so the merged region has six arches rather
        // than four.
        auto lines = twoSquares();
        lines.pop_back();
        s.redraw(lines);
        s.run();
        ASSERT_EQ(s.areas->getCycles().size(), 1u);
        EXPECT_EQ(nameAt(*s.areas, Vec(1, 0.5)), "A");
        ASSERT_EQ(s.journal.size(), 3u);
        EXPECT_EQ(s.journal[0], "erase 0 " + std::to_string(ua));
        // Both erasures report id 0: once A is gone, B has moved up into its place. The unique ids
        // tell the two apart.
        EXPECT_EQ(s.journal[1], "erase 0 " + std::to_string(ub));
        EXPECT_EQ(s.journal[2].substr(0, 4), "new ");
        EXPECT_NE(s.journal[2].find("group -1"), std::string::npos) << "no group remembered: -1, not 0";
    }
    {
        SCOPED_TRACE("a region outside the lines' extents is erased without a callback");
        Scene s;
        // The second drawing has extents from (0, 0) to (1, 1), so the region at (10.5, 10.5)
        // falls outside them. The near region is unchanged, which is why the journal stays empty
        // for it as well.
        s.redraw(concat(box(Vec(0, 0), Vec(1, 1)), box(Vec(10, 10), Vec(11, 11))));
        s.fill(Vec(0.5, 0.5), L"A");
        s.fill(Vec(10.5, 10.5), L"far");
        s.redraw(box(Vec(0, 0), Vec(1, 1)));
        s.run();
        ASSERT_EQ(s.areas->getCycles().size(), 1u);
        EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "A");
        EXPECT_TRUE(s.journal.empty());
        EXPECT_TRUE(s.progress.empty()) << "nothing refilled: no progress";
    }
    {
        SCOPED_TRACE("a region of a moved group is refilled with moved points and edge materials");
        Scene s;
        s.redraw(concat(box(Vec(0, 0), Vec(1, 1)), box(Vec(3, 0), Vec(4, 1))));
        Cycle* moved = s.fill(Vec(0.5, 0.5), L"M");
        s.fill(Vec(3.5, 0.5), L"still");
        for (auto* arch : moved->getArches())
            if (arch->v1 == Vec(0, 0))
                arch->material = boost::make_shared<Material>(named(L"edge"));
        // The first region moves by 1.5 and the second stays. A sample at (0.5, 0.5) is then
        // searched for at (2, 0.5), and the edge material that began at (0, 0) is looked for at
        // (1.5, 0).
        s.shifts = {Vec(1.5, 0), Vec(0, 0)};
        s.redraw(concat(box(Vec(1.5, 0), Vec(2.5, 1)), box(Vec(3, 0), Vec(4, 1))));
        s.run();
        EXPECT_EQ(nameAt(*s.areas, Vec(2, 0.5)), "M");
        EXPECT_EQ(nameAt(*s.areas, Vec(3.5, 0.5)), "still");
        // The old place must be empty, or the region would have been copied instead of moved.
        EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "none");
        const Cycle* region = regionAt(*s.areas, Vec(2, 0.5));
        ASSERT_NE(region, nullptr);
        int withMaterial = 0;
        for (const auto* arch : region->getArches())
            if (arch->hasProperties())
            {
                ++withMaterial;
                EXPECT_EQ(arch->v1, Vec(1.5, 0));
            }
        EXPECT_EQ(withMaterial, 1);
        EXPECT_EQ(s.progress, (std::vector<int>{1, 5, 3}));
    }
    {
        SCOPED_TRACE("a chord between two corners and a loop inside: every arch of the region stays, yet it is "
                     "divided");
        Scene s;
        s.redraw(box(Vec(0, 0), Vec(2, 2)));
        s.fill(Vec(1, 1), L"S");
        // These points replace the sampled ones so that every new part has one: the upper
        // triangle, the lower triangle and the loop. The last two, (0.1, 0.1) and (1.9, 1.9), lie
        // exactly on the chord and so on the border of both triangles.
        s.areas->getCycles().front()->setContainedPoints(
            {Vec(0.2, 1.8), Vec(1.8, 0.2), Vec(1.5, 0.6), Vec(0.1, 0.1), Vec(1.9, 1.9)});
        // The four sides of the old region are all still there, so a check of its arches alone
        // would take it for unchanged. The loop lies wholly below the chord and becomes a hole of
        // the lower triangle.
        s.redraw(concat(concat(box(Vec(0, 0), Vec(2, 2)), {{Vec(0, 0), Vec(2, 2)}}),
                        box(Vec(1.4, 0.5), Vec(1.6, 0.7))));
        s.run();
        EXPECT_EQ(s.areas->getCycles().size(), 4u) << "two triangles, the loop and the triangle's hole";
        EXPECT_EQ(nameAt(*s.areas, Vec(0.2, 1.8)), "S");
        EXPECT_EQ(nameAt(*s.areas, Vec(1.8, 0.2)), "S");
        EXPECT_EQ(nameAt(*s.areas, Vec(1.5, 0.6)), "S");
        const Cycle* lower = regionAt(*s.areas, Vec(1.8, 0.2));
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(lower->getSubcycles().size(), 1u);
    }
    {
        SCOPED_TRACE("a region made without contained points is refilled after a line change");
        Scene s;
        s.redraw(box(Vec(0, 0), Vec(2, 1)));
        // Called without the sampling that Scene::fill adds, so the region has no points of its
        // own when the refill starts.
        ci::geometry::floodFill(*s.lines, *s.areas, Vec(1, 0.5), named(L"imported"),
                                boost::function1<void, AreasGraph2D::cycle_set_t&>());
        ASSERT_TRUE(s.areas->getCycles().front()->getContainedPoints().empty());
        s.redraw(twoSquares());
        s.run();
        EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "imported");
        EXPECT_EQ(nameAt(*s.areas, Vec(1.5, 0.5)), "imported");
    }
}

// A grid of cells with materials, changed by merges, splits and a moved
// group: the drawing of the determinism runs.
struct GridScene : Scene
{
    static constexpr int kCells = 6;

    GridScene()
    {
        redraw(grid(false));
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j)
            {
                // A step in i changes the number by 2 and a step in j by 3, modulo 5, so
                // neighbouring cells differ: (0, 0) is m0, (1, 0) is m2 and (0, 1) is m3. A merge
                // therefore has to choose between two materials, and an unstable choice shows in
                // the result.
                const std::wstring name = L"m" + std::to_wstring((i * 7 + j * 3) % 5);
                fill(Vec(i + 0.5, j + 0.5), name.c_str());
            }
        // Changes: every second vertical interior line goes (merges), a
        // diagonal crosses the grid (splits), and the cell whose id is 0
        // moves with its group.
        redraw(grid(true));
        // Sized by the number of cycles, so that every region has an entry; zero means it stays.
        shifts.assign(areas->getCycles().size(), Vec(0, 0));
        shifts[static_cast<std::size_t>(kCells + 1)] = Vec(0.25, 0);
    }

    static std::vector<std::pair<Vec, Vec>> grid(bool changed)
    {
        std::vector<std::pair<Vec, Vec>> segments;
        for (int k = 0; k <= kCells; ++k)
        {
            const double v = k;
            for (int m = 0; m < kCells; ++m)
            {
                // For six cells, the lines at x = 1, 3 and 5 go in rows 1, 2, 4 and 5, while rows
                // 0 and 3 keep theirs. That joins cells in pairs at twelve places. The test k <
                // kCells would protect the right border if kCells were odd.
                const bool gone = changed && k % 2 == 1 && k < kCells && m % 3 != 0;
                if (!gone)
                    segments.emplace_back(Vec(v, m), Vec(v, m + 1));
                segments.emplace_back(Vec(m, v), Vec(m + 1, v));
            }
        }
        if (changed)
        {
            // These short lines cut the lower right corner off the cells on the grid's diagonal,
            // from the middle of the bottom side to the middle of the right side.
            for (int m = 0; m < kCells; ++m)
                segments.emplace_back(Vec(m + 0.5, m), Vec(m + 1, m + 0.5));
        }
        return segments;
    }
};

TEST(RefillTest, SameResultInEveryRunAtEachWorkerCount)
{
    const std::string logBefore = calculationLogText();
    for (const int workers : {1, 2, 4, 8})
    {
        SCOPED_TRACE(workers);
        // Starts afresh for every worker count, so runs are compared with others of the same count
        // and not across counts.
        std::string first;
        for (int run = 0; run < 20; ++run)
        {
            GridScene s;
            s.run(workers);
            // The journal is part of the text, so the order of the callbacks has to repeat as well
            // as the regions.
            const std::string result = describe(*s.areas) + [&] {
                std::string all;
                for (const auto& line : s.journal)
                    all += line + "\n";
                return all;
            }();
            if (run == 0)
            {
                // The probe at (0.3, 0.7) of a cell lies in its upper left, clear of the corner
                // that the diagonals cut off. Checking the first run is enough, as the later ones
                // must equal it.
                first = result;
                // Every cell a sample point reaches is filled.
                for (int i = 0; i < GridScene::kCells; ++i)
                    for (int j = 0; j < GridScene::kCells; ++j)
                        EXPECT_NE(nameAt(*s.areas, Vec(i + 0.3, j + 0.7)), "none") << i << ',' << j;
            }
            else
                ASSERT_EQ(result, first) << "run " << run;
        }
    }
    // If no record changed threads, the runs above would say little about whether the handover is
    // repeatable. The search starts behind the text logged earlier, so other tests cannot satisfy
    // it.
    EXPECT_NE(calculationLogText().find("sent to thread", logBefore.size()), std::string::npos)
        << "the runs handed records over between threads";
}

TEST(RefillTest, AFailedWorkerStartJoinsTheOthersAndLeavesTheAreas)
{
    GridScene s;
    const std::string before = describe(*s.areas);
    // Worker 2 of 4 fails to start. The error has to reach the caller with the areas as they were,
    // so the regions must not be touched until the search is over.
    EXPECT_THROW(s.run(4, 2), boost::thread_resource_error);
    EXPECT_EQ(describe(*s.areas), before);
    EXPECT_TRUE(s.journal.empty());
    // The same areas refill normally afterwards.
    s.run(4);
    EXPECT_NE(describe(*s.areas), before);
}

// ---------------------------------------------------------------------------
// The step

// lines -> pslg_fill -> areas, with "results" and "groups_cycles_sync".
struct FillSetup
{
    // The holders further down are built from these graphs, and members are initialised in the
    // order they are declared, so the graphs have to come first.
    boost::shared_ptr<LinesGraph2D> construction = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(1, 1), true, true);
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(1, 1), true);
    boost::shared_ptr<Holder> constructionNode = boost::make_shared<Holder>("construction_lines", construction);
    boost::shared_ptr<Holder> linesNode = boost::make_shared<Holder>("pslg_construction_lines", lines);
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> results =
        boost::make_shared<ci::ParameterMapAlgorithmValidator>("results", ci::DescriptorList());
    boost::shared_ptr<Sync> sync = boost::make_shared<Sync>("groups_cycles_sync");
    boost::shared_ptr<Fill> fill = boost::make_shared<Fill>("pslg_fill");
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);
    std::vector<int> progress;

    // The notifier captures this, so a FillSetup must stay where it was constructed; a copy would
    // go on reporting to the first object.
    FillSetup()
    {
        AlgorithmValidator::connect(linesNode, fill);
        AlgorithmValidator::connect(results, fill, "additional_fill_parameters", "pslg_fill");
        AlgorithmValidator::connect(fill, areasNode, "pslg_fill", "areas");
        AlgorithmValidator::connect(constructionNode, sync, "lines", "groups_cycles_sync");
        AlgorithmValidator::connect(sync, fill, "groups_cycles_sync", "pslg_fill");
        fill->setStepNotifier([this](int steps, const std::wstring&) { progress.push_back(steps); });
        ci::geometry::RefillOptions options;
        // The log test expects one line per thread, so its two "Thread " entries follow from this
        // number.
        options.workers = 2;
        fill->setRefillOptions(options);
    }
    void redraw(const std::vector<std::pair<Vec, Vec>>& segments)
    {
        lines->clear();
        lines->init(Vec(1, 1), false, true);
        drawLines(*lines, segments);
        // The graph is changed in place, behind the back of its node, so the node has to be
        // invalidated by hand for the fill step to run again.
        linesNode->invalidate();
    }
};

std::vector<std::string> newLogLines(const std::string& before)
{
    const std::string after = calculationLogText();
    std::vector<std::string> result;
    // The log could have become shorter in the meantime, and substr throws for a start beyond the
    // end, hence the minimum.
    std::istringstream in(after.substr(std::min(before.size(), after.size())));
    // Lines are cut at the first digit, which removes times and counts that vary: a line starting
    // "Thread 0" becomes "Thread ". A line without digits is kept whole.
    for (std::string line; std::getline(in, line);)
        result.push_back(line.substr(0, line.find_first_of("0123456789")));
    return result;
}

// Four unit squares in a row, with or without the three lines between them.
std::vector<std::pair<Vec, Vec>> fourSquares(bool innerLines)
{
    // Top and bottom are drawn in unit pieces in both variants, so the two drawings differ in the
    // inner lines and nothing else.
    std::vector<std::pair<Vec, Vec>> segments{{Vec(0, 0), Vec(0, 1)}, {Vec(4, 0), Vec(4, 1)}};
    for (int i = 0; i < 4; ++i)
    {
        segments.emplace_back(Vec(i, 0), Vec(i + 1, 0));
        segments.emplace_back(Vec(i, 1), Vec(i + 1, 1));
        if (innerLines && i > 0)
            segments.emplace_back(Vec(i, 0), Vec(i, 1));
    }
    return segments;
}

TEST(PSLGFillAlgorithmValidatorTest, RefillThenExtraFillsWithLogAndProgress)
{
    FillSetup s;
    s.redraw(fourSquares(true));
    // The fifth position lies in no region; the sixth has no material.
    s.results->getParameterMap()["fill_positions"] = std::vector<Vec>{
        Vec(0.5, 0.5), Vec(1.5, 0.5), Vec(2.5, 0.5), Vec(3.5, 0.5), Vec(9, 9), Vec(1.5, 0.5)};
    // Positions and materials are paired by index. X belongs to (9, 9), where there is no region,
    // and the repeated position in the second square has no partner, so that square must stay B.
    s.results->getParameterMap()["fill_base_cycles"] =
        std::vector<Material>{named(L"A"), named(L"B"), named(L"C"), named(L"D"), named(L"X")};
    std::string log = calculationLogText();
    ASSERT_TRUE(s.fill->validate());
    EXPECT_EQ(newLogLines(log), (std::vector<std::string>{"PSLG fill algorithm started", "total time: ", ""}));
    EXPECT_EQ(s.areas->getCycles().size(), 4u);
    EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "A");
    EXPECT_EQ(nameAt(*s.areas, Vec(1.5, 0.5)), "B");
    EXPECT_EQ(nameAt(*s.areas, Vec(3.5, 0.5)), "D");
    EXPECT_TRUE(s.progress.empty()) << "an empty areas graph: nothing refilled";
    EXPECT_EQ(s.fill->getRequiredSteps(), 0);

    // A second validation recomputes nothing, the sync node included.
    log = calculationLogText();
    // The log is the witness here: a step that ran again would write its start line.
    ASSERT_TRUE(s.fill->validate());
    EXPECT_TRUE(newLogLines(log).empty());
    EXPECT_TRUE(s.sync->isValid());

    // The regions get sample points (as the rendering would give them), then
    // the inner lines go: one region, "A", the first record's material.
    ci::geometry::refill_detail::sampleUnsampledCycles(*s.areas);
    // Without this, the old positions would be filled again after the refill and hide which
    // material the refill chose.
    s.results->getParameterMap().erase("fill_positions");
    s.results->invalidate();
    s.redraw(fourSquares(false));
    log = calculationLogText();
    ASSERT_TRUE(s.fill->validate());
    // Unlike the first run, this one has regions to refill, so the lines for building, solving and
    // generating appear between start and total.
    EXPECT_EQ(newLogLines(log),
              (std::vector<std::string>{"PSLG fill algorithm started", "build time: ", "Parallelism: ", "Thread ",
                                        "Thread ", "solve time: ", "generation time: ", "total time: ", ""}));
    EXPECT_EQ(s.progress, (std::vector<int>{1, 5, 3}));
    ASSERT_EQ(s.areas->getCycles().size(), 1u);
    EXPECT_EQ(nameAt(*s.areas, Vec(2, 0.5)), "A");
}

TEST(PSLGFillAlgorithmValidatorTest, StopDuringTheRefillSkipsTheExtraFills)
{
    FillSetup s;
    s.redraw(box(Vec(0, 0), Vec(2, 1)));
    s.results->getParameterMap()["fill_positions"] = std::vector<Vec>{Vec(1, 0.5)};
    s.results->getParameterMap()["fill_base_cycles"] = std::vector<Material>{named(L"A")};
    ASSERT_TRUE(s.fill->validate());
    ci::geometry::refill_detail::sampleUnsampledCycles(*s.areas);
    // A new material for the left square makes it visible whether the extra fills ran: the refill
    // alone would leave "A" there.
    s.results->getParameterMap()["fill_positions"] = std::vector<Vec>{Vec(0.5, 0.5)};
    s.results->getParameterMap()["fill_base_cycles"] = std::vector<Material>{named(L"extra")};
    s.results->invalidate();
    s.redraw(twoSquares());
    // A raw pointer, because a shared pointer stored in the step's own callback would keep the
    // step alive for ever.
    Fill* fill = s.fill.get();
    s.fill->setCyclesPostProcessor([fill](Cycle*) { fill->stop(); });
    // The stop request arrives while the refill is handling a region. The refill still finishes,
    // but the step reports failure and stays invalid, so it can be repeated.
    EXPECT_FALSE(s.fill->validate());
    EXPECT_FALSE(s.fill->isValid());
    EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "A") << "the refill completed, the extra fill was skipped";
    EXPECT_EQ(nameAt(*s.areas, Vec(1.5, 0.5)), "A");
    EXPECT_FALSE(s.areasNode->isValid()) << "downstream marked";

    s.fill->setCyclesPostProcessor({});
    // The step was left invalid, so this call runs it again, and with the callback gone it reaches
    // the extra fill.
    ASSERT_TRUE(s.fill->validate());
    EXPECT_EQ(nameAt(*s.areas, Vec(0.5, 0.5)), "extra");
}

TEST(PSLGFillAlgorithmValidatorTest, WrongWiringThrowsBeforeAnythingChanges)
{
    // A step with no inputs or outputs connected must report an error instead of running.
    Fill lonely("pslg_fill");
    lonely.invalidate();
    EXPECT_THROW(lonely.validate(), AlgorithmValidator::Error);

    FillSetup s;
    s.redraw(box(Vec(0, 0), Vec(1, 1)));
    // The name "areas" is right but the holder contains a lines graph, so the check has to look at
    // the type of the content and not only at the name.
    auto wrong = boost::make_shared<Holder>("areas", s.lines);
    AlgorithmValidator::disconnect(s.fill, s.areasNode);
    AlgorithmValidator::connect(s.fill, wrong, "pslg_fill", "areas");
    s.results->getParameterMap()["fill_positions"] = std::vector<Vec>{Vec(0.5, 0.5)};
    s.results->getParameterMap()["fill_base_cycles"] = std::vector<Material>{named(L"A")};
    const std::string log = calculationLogText();
    EXPECT_THROW(s.fill->validate(), AlgorithmValidator::Error);
    // Not even the start line was written, so the wiring is checked before the work begins.
    EXPECT_TRUE(newLogLines(log).empty());

    // A "groups_cycles_sync" input that is no sync node.
    FillSetup t;
    t.redraw(box(Vec(0, 0), Vec(1, 1)));
    AlgorithmValidator::disconnect(t.sync, t.fill);
    auto notSync = boost::make_shared<Holder>("other", t.lines);
    AlgorithmValidator::connect(notSync, t.fill, "groups_cycles_sync", "pslg_fill");
    t.results->getParameterMap()["fill_positions"] = std::vector<Vec>{Vec(0.5, 0.5)};
    t.results->getParameterMap()["fill_base_cycles"] = std::vector<Material>{named(L"A")};
    EXPECT_THROW(t.fill->validate(), AlgorithmValidator::Error);
    // The fill position was valid, so an empty areas graph shows that the error came before the
    // first fill.
    EXPECT_TRUE(t.areas->getCycles().empty());
}

TEST(PSLGFillAlgorithmValidatorTest, ArchiveRoundTripsAndRefusesDamage)
{
    Fill fill("pslg_fill");
    const std::string direct = ci::test::saveToBytes(fill);
    for (const bool checked : {false, true})
    {
        // Constructed without a name, so the name checked below can only have come from the
        // archive.
        Fill loaded;
        if (checked)
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(direct, loaded);
        else
            ci::test::loadFromBytes(direct, loaded);
        EXPECT_EQ(loaded.getName(), "pslg_fill");
        EXPECT_EQ(ci::test::saveToBytes(loaded), direct);
    }

    // Saved through a pointer to the base class, so the archive has to record the actual type and
    // create a Fill again on loading.
    const boost::shared_ptr<AlgorithmValidator> node = boost::make_shared<Fill>("pslg_fill");
    const std::string bytes = ci::test::saveToBytes(node);
    boost::shared_ptr<AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    ASSERT_NE(dynamic_cast<Fill*>(loaded.get()), nullptr);
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);

    const std::string key = "pslg_fill_validator_t";
    const std::string raw = ci::test::saveToBytes(node, boost::archive::no_header);
    // Writing version 1 has to leave the bytes as they are. That confirms the stored version is 1,
    // so the 2 written below counts as newer.
    ASSERT_EQ(ci::test::withVersionAt(raw, key, 1, 1), raw);
    // Lives until the end of the test and so spans the loads below that throw part-way.
    const graph2d_test::BoostLeakPause pause;
    for (const bool checked : {false, true})
    {
        try
        {
            const std::string newer = ci::test::withVersionAt(raw, key, 1, 2);
            if (checked)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(newer, loaded,
                                                                                  boost::archive::no_header);
            else
                ci::test::loadFromBytes(newer, loaded, boost::archive::no_header);
            ADD_FAILURE() << "a newer version loaded";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Obsolete software");
        }
    }

    // Every shorter length is tried, from no bytes up to one less than the whole, and each has to
    // be refused. The two handlers are both needed, because the Boost archive exception does not
    // derive from std::runtime_error; another type would escape and fail the test.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        bool refused = false;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes.substr(0, length), loaded);
        }
        catch (const std::runtime_error&)
        {
            refused = true;
        }
        catch (const boost::archive::archive_exception&)
        {
            refused = true;
        }
        EXPECT_TRUE(refused) << length;
    }
    // Bit flips: refused, or loaded as some node; never a crash.
    std::mt19937 random(23);
    // The generator has a fixed seed and its sequence is set by the standard, so a failing trial
    // can be repeated.
    for (int trial = 0; trial < 300; ++trial)
    {
        std::string damaged = bytes;
        // Flips a single bit of one byte: a remainder of 3 gives the mask 8, and 7 gives the top
        // bit.
        damaged[random() % damaged.size()] ^= static_cast<char>(1u << (random() % 8));
        // A new pointer for every trial, so nothing from an earlier load carries over.
        boost::shared_ptr<AlgorithmValidator> target;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, target);
        }
        catch (const boost::archive::archive_exception&)
        {
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            // A runtime error is accepted only with one of these two texts, whereas an archive
            // exception may be of any kind.
            EXPECT_TRUE(what == "Unsupported file format" || what == "Obsolete software") << what;
        }
    }
}

} // namespace region_fill_test
