// The DXF import step: segments become nodes and arches of the lines graph,
// centred and scaled, and welded over the whole graph; every validate()
// reads and appends again; the progress reports; and every failure (the
// file, the drawing, the settings) leaves the graph byte for byte as it was,
// with no fills and one error-log line naming the file, the line and the
// reason. Also the node's archive form.

#include "DXFDrawing.h"
#include "TaskProgressRecorder.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/PlanarCleanup.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../ci/support/PinnedThread.h"
#include "../lib_core/BoostLeakPause.h"

#include <boost/archive/basic_archive.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{

using namespace dxf_test;
using ci::geometry::DXFImportAlgorithmValidator2D;

// One case's drawing file, empty lines graph and import node. Members are built in the order they
// are declared, so the file has its path and the graph exists before the node's initializer uses
// both; declaring node above either would hand it a member not yet built.
struct Import
{
    // The import itself runs in validate(), so a test can still add lines to the graph or attach a
    // notifier after construction. Without a third argument the drawing is not centred.
    explicit Import(const std::string& text, Settings settings = {}, bool centre = false)
        : file(text), graph(emptyLines()),
          node(boost::make_shared<DXFImportAlgorithmValidator2D>("dxf_import", file.widePath(), graph,
                                                                 settings.scale, settings.lengthStep,
                                                                 settings.angleStep, centre, settings.weld))
    {
    }
    TempFile file;
    boost::shared_ptr<ci::geometry::LinesGraph2D> graph;
    boost::shared_ptr<DXFImportAlgorithmValidator2D> node;
};

// Each effect gets its own Import, because a second import into the same graph would append to the
// first and spoil the counts.
TEST(DXFImportTest, CentresScalesAndWelds)
{
    Import centred(drawing(line(0, 0, 2, 0)), Settings{}, true);
    ASSERT_TRUE(centred.node->validate());
    ASSERT_EQ(centred.graph->getArches().size(), 1u);
    const auto* arch = centred.graph->getArches()[0];
    // The middle of (0, 0)-(2, 0) is (1, 0), so centring moves the ends to x = -1 and x = 1. These
    // values are exact in double, so plain equality is enough.
    EXPECT_EQ(arch->v1.x, -1.0);
    EXPECT_EQ(arch->v2.x, 1.0);
    EXPECT_TRUE(centred.node->isValid());

    Import scaled(drawing(line(0, 0, 1000, 0)), Settings{0.001, 0.0002, 0.05, 0.00005});
    ASSERT_TRUE(scaled.node->validate());
    ASSERT_EQ(scaled.graph->getArches().size(), 1u);
    // 1000 drawing units times 0.001 give 1. The factor 0.001 has no exact binary form, so the
    // comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(scaled.graph->getArches()[0]->length, 1.0);

    // End points 5e-5 apart fall within the weld box, 6e-5 apart do not.
    struct Weld
    {
        double gap;
        std::size_t nodes;
    } welds[] = {{0.00004, 3}, {0.00006, 4}};
    // Two lines bring four end points. At a gap of 0.00004 the inner two merge and three nodes
    // remain; at 0.00006 all four stay.
    for (const Weld& w : welds)
    {
        Import two(drawing(line(0, 0, 1, 0) + line(1 + w.gap, 0, 2, 0)));
        ASSERT_TRUE(two.node->validate());
        EXPECT_EQ(two.graph->getNodes().size(), w.nodes) << w.gap;
    }

    // A full circle ends a hair past its start; the weld closes it.
    Import ring(drawing(circle(0, 0, 1)));
    ASSERT_TRUE(ring.node->validate());
    // A circle of radius 1 is cut into ceil(6.2831855 / 0.05) = 126 chords. An open chain of 126
    // arches would have 127 nodes, so equal counts show that the ring is closed.
    EXPECT_EQ(ring.graph->getArches().size(), 126u);
    EXPECT_EQ(ring.graph->getNodes().size(), 126u);
}

// The import inserts its nodes in one batch; the graph must be the very one
// that inserting each segment on its own and then welding gives, down to the
// archive bytes, also when the graph already holds lines.
TEST(DXFImportTest, BatchInsertionBuildsTheGraphOfOneByOneInsertion)
{
    // Reads in binary mode, so that line endings and a byte-order mark reach the reader unchanged.
    // A file that cannot be opened gives an empty string, which the loop below refuses before it
    // compares anything.
    const auto fixture = [](const char* name)
    {
        std::ifstream in(std::string(VELTRIN_TEST_DATA_DIR) + "/dxf/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string mixed;
    for (int k = 0; k < 40; ++k)
    {
        // Seven cells to a row, 37 by 53 units apart: k = 8 lands at (37, 53). The lines are 40
        // long and the arcs reach 20 around the corner, so shapes of neighbouring cells overlap,
        // and several shapes in a cell start from the same corner.
        const double x = 37.0 * (k % 7), y = 53.0 * (k / 7);
        mixed += line(x, y, x + 40, y + 10) + arc(x, y, 20, 10.0 * k, 200) + circle(x + 5, y, 12) +
                 lwpolyline({Vec(x, y), Vec(x + 30, y), Vec(x + 30, y + 30)}, {0, 0.4}, true) +
                 hatch("Brick", {edgePath(square(x, y, 15))});
    }
    const struct
    {
        const char* name;
        std::string text;
    } drawings[] = {{"polylines.dxf", fixture("polylines.dxf")},
                    {"polylines-bom.dxf", fixture("polylines-bom.dxf")},
                    {"mixed", drawing(mixed)}};
    // The reader, the node and the separate weld must all use these same values; otherwise the two
    // graphs would differ for reasons that have nothing to do with how the nodes are inserted.
    const Settings settings{0.001, 0.0002, 0.05, 0.0002};
    for (const auto& d : drawings)
    {
        SCOPED_TRACE(d.name);
        ASSERT_FALSE(d.text.empty());
        const ReadResult read = readText(d.text, settings);
        ASSERT_TRUE(read.error.empty()) << read.error;
        ASSERT_FALSE(read.segments.empty());

        // Builds a new graph on each call, so the two ways of inserting start from equal contents
        // without sharing a graph.
        const auto withLine = []
        {
            auto graph = emptyLines();
            ci::geometry::addLine(*graph, Vec(0.01, 0.01), Vec(0.02, 0.03), nullptr, nullptr, false, 0.0);
            return graph;
        };
        const TempFile file(d.text);
        const auto batch = withLine();
        DXFImportAlgorithmValidator2D node("dxf_import", file.widePath(), batch, settings.scale,
                                           settings.lengthStep, settings.angleStep, false, settings.weld);
        ASSERT_TRUE(node.validate());

        const auto single = withLine();
        // Follows the reader's segment order and adds both ends before the arch that joins them.
        // Merging is left to the single weld after the loop, as the expected graph is defined by
        // welding last.
        for (const auto& segment : read.segments)
        {
            auto* from = single->addNode(segment.first, false, 0);
            auto* to = single->addNode(segment.second, false, 0);
            single->addArch(from, to);
        }
        ci::geometry::weldNodes(*single, settings.weld);
        EXPECT_EQ(graphBytes(batch), graphBytes(single));
    }
}

// The weld looks at its node boxes in blocks, on as many threads as the
// process may use; on one processor it must weld the same (a single worker
// was once handed the whole range as one block, which broke the blocks'
// bookkeeping). After the weld the arch index answers again.
TEST(DXFImportTest, WeldsAlikeOnOneProcessorAndOnAllAndIndexesTheArchesAfterwards)
{
    std::string mixed;
    for (int k = 0; k < 60; ++k)
    {
        // Eight cells to a row, 41 by 47 units apart: k = 59 lands at (123, 329).
        const double x = 41.0 * (k % 8), y = 47.0 * (k / 8);
        mixed += line(x, y, x + 40, y + 10) + arc(x, y, 20, 10.0 * k, 200) + circle(x + 5, y, 12);
    }
    const TempFile file(drawing(mixed));
    const Settings settings{0.001, 0.0002, 0.05, 0.0002};
    const auto importOn = [&](int processors)
    {
        // Declared outside the if block, so that the thread stays restricted until the lambda
        // returns and validate() runs under it. With processors = 0 it stays empty and nothing is
        // restricted.
        std::optional<ci::test::PinnedThread> pinned;
        if (processors > 0)
        {
            pinned.emplace(processors);
            EXPECT_TRUE(pinned->ok()) << "the test could not restrict its own thread to one CPU";
        }
        const auto graph = emptyLines();
        DXFImportAlgorithmValidator2D node("dxf_import", file.widePath(), graph, settings.scale,
                                           settings.lengthStep, settings.angleStep, false, settings.weld);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a lambda that returns the graph.
        EXPECT_TRUE(node.validate());
        return graph;
    };
    const auto single = importOn(1);
    const auto many = importOn(0);
    // The 60 circles alone give 60 * 126 = 7560 chords, so the limit is passed by a wide margin.
    // Shrinking the drawing below it would leave the division into blocks untested.
    ASSERT_GT(many->getNodes().size(), 2000u) << "more nodes than one block of the weld";
    EXPECT_EQ(graphBytes(single), graphBytes(many));

    EXPECT_FALSE(many->isArchIndexDeferred());
    ci::geometry::LinesGraph2D::arch_list_t found;
    // Scaled by 0.001 the drawing reaches from about -0.02 to 0.35 on both axes, well inside this
    // box, so a working index has to return every arch.
    many->findArches(Vec(-1, -1), Vec(1, 1), found, false);
    EXPECT_EQ(found.size(), many->getArches().size());
}

// The hatch adds a fill but no arch, so the arch counts below come from the lines alone.
TEST(DXFImportTest, EveryValidateAppendsAndWeldsTheWholeGraph)
{
    Import import(drawing(line(0, 0, 1, 0) + hatch("Brick", {edgePath(square(0, 0, 1))})));
    // A line drawn before the import, ending where the drawing's line starts.
    ci::geometry::addLine(*import.graph, Vec(-1, 0), Vec(0.00001, 0), nullptr, nullptr, false, 0);
    ASSERT_TRUE(import.node->validate());
    // The earlier line ends at x = 0.00001, within the weld distance of the drawing's start at 0.
    // Four end points therefore become three nodes, though one line was not part of the import.
    EXPECT_EQ(import.graph->getNodes().size(), 3u);
    EXPECT_EQ(import.node->getFills().size(), 1u);
    ASSERT_TRUE(import.node->validate());
    // One earlier arch plus one from each import. The second copy of (0, 0)-(1, 0) falls on the
    // same nodes and still counts as an arch of its own.
    EXPECT_EQ(import.graph->getArches().size(), 3u) << "read and appended again";
    EXPECT_EQ(import.node->getFills().size(), 1u) << "the fills of the last import only";
}

// The recorder has to be attached before validate(), since the reports are made while it runs.
// Comparing the whole list also catches an extra, missing or reordered report.
TEST(DXFImportTest, ReportsProgressInThreeIncrements)
{
    Import import(drawing(line(0, 0, 1, 0)));
    const auto progress = std::make_shared<task_progress::Progress>(*import.node, L"Importing from DXF");
    import.node->setStepNotifier(task_progress::notifierOf(progress));
    ASSERT_TRUE(import.node->validate());
    const std::vector<std::pair<int, std::wstring>> expected = {
        {10, L"Importing from DXF"}, {40, L"Importing from DXF"}, {80, L"Importing from DXF"}};
    EXPECT_EQ(progress->events, expected);
}

TEST(DXFImportTest, FailuresLeaveTheGraphAsItWas)
{
    struct Failure
    {
        const char* name;
        std::string text;
        Settings settings;
        const char* reason;
        // An empty string means that no line number is checked: find("") succeeds in any text.
        const char* line;
        // True when the text itself cannot be read, false when the settings or the scaled size are
        // the reason. The 1e299 line scaled by 100 gives 1e301, still a finite double, so it is
        // refused as out of range and not as infinite.
        bool unreadable;
    } failures[] = {
        {"parse error",
         groups({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {7, "x"}}) + drawing(line(0, 0, 1, 0)),
         {},
         "unknown group code",
         " at line 7:",
         true},
        {"coordinate nan",
         drawing(line(0, 0, 1, 0) + groups({{0, "LINE"}, {10, "nan"}})),
         {},
         "group code 10: \"nan\" is not a finite number",
         " at line ",
         true},
        {"coordinate abc",
         drawing(line(0, 0, 1, 0) + groups({{0, "LINE"}, {10, "abc"}})),
         {},
         "group code 10: \"abc\" is not a number",
         " at line 34:",
         true},
        {"radius 1e400",
         drawing(groups({{0, "CIRCLE"}, {40, "1e400"}})),
         {},
         "group code 40: \"1e400\" is not a finite number (too large)",
         "",
         true},
        {"empty file", "", {}, "failed: the file is empty", "", true},
        {"line at 1e299 with scale 100", drawing(line(0, 0, 1e299, 0)), Settings{100, 0.0002, 0.05, 0.00005},
         "beyond the range", "", false},
        {"scale factor 0", drawing(line(0, 0, 1, 0)), Settings{0, 0.0002, 0.05, 0.00005}, "scale factor", "",
         false},
        {"scale factor NaN", drawing(line(0, 0, 1, 0)), Settings{std::nan(""), 0.0002, 0.05, 0.00005},
         "scale factor", "", false},
        {"length step infinite", drawing(line(0, 0, 1, 0)), Settings{1, INFINITY, 0.05, 0.00005}, "step", "",
         false},
    };
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.name);
        Import import(f.text, f.settings);
        // Gives the graph contents to lose. On an empty graph, an import that cleared it on
        // failure would pass unnoticed.
        ci::geometry::addLine(*import.graph, Vec(0, 0), Vec(0.5, 0.5), nullptr, nullptr, false, 0);
        const std::string before = graphBytes(import.graph);
        // The log keeps growing over the cases, so its length is noted here and only the text
        // added afterwards is examined.
        const std::size_t logged = errorLogText().size();
        EXPECT_FALSE(import.node->validate());
        // Compared inside EXPECT_TRUE so that a failure does not print two binary archives.
        EXPECT_TRUE(graphBytes(import.graph) == before);
        EXPECT_TRUE(import.node->getFills().empty());
        EXPECT_FALSE(import.node->isValid());
        const std::string log = errorLogText().substr(logged);
        EXPECT_NE(log.find(import.file.path()), std::string::npos) << log;
        EXPECT_NE(log.find(f.reason), std::string::npos) << log;
        EXPECT_NE(log.find(f.line), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        const ci::geometry::DXFRefusal& refusal = import.node->getRefusal();
        EXPECT_EQ(refusal.unreadable, f.unreadable);
        EXPECT_NE(log.find(refusal.reason), std::string::npos) << log;
        // The check before an import finds the same, and logs nothing.
        const ci::geometry::DXFRefusal checked = ci::geometry::checkDXFDrawing<ci::geometry::LinesGraph2D>(
            import.file.widePath(), f.settings.scale, f.settings.lengthStep, f.settings.angleStep, false);
        EXPECT_EQ(checked.text(), refusal.text());
        EXPECT_EQ(checked.unreadable, refusal.unreadable);
        // The length is still what it was after the failed import, so the check on its own added
        // nothing to the log.
        EXPECT_EQ(errorLogText().size(), logged + log.size());
    }

    const auto graph = emptyLines();
    ci::geometry::addLine(*graph, Vec(0, 0), Vec(1, 1), nullptr, nullptr, false, 0);
    const std::string before = graphBytes(graph);
    // Built without Import, which writes a file first and so cannot stand for a missing one.
    DXFImportAlgorithmValidator2D missing("dxf_import", L"/nonexistent/drawing.dxf", graph, 1, 0.0002, 0.05,
                                          false, 0.00005);
    EXPECT_FALSE(missing.validate());
    EXPECT_TRUE(graphBytes(graph) == before);
    EXPECT_NE(errorLogText().find("/nonexistent/drawing.dxf\" failed: the file cannot be opened"),
              std::string::npos);
}

// A drawing cut in its middle: the part before the cut is imported, and the
// node keeps the warning the window shows; a whole drawing leaves none.
TEST(DXFImportTest, ADrawingCutInTheMiddleImportsItsFirstPartWithAWarning)
{
    const std::string whole = drawing(line(0, 0, 1, 0) + line(1, 0, 1, 1) + line(1, 1, 0, 0));
    // Cut inside the third line's record.
    const std::size_t third = whole.find("LINE", whole.find("LINE", whole.find("LINE") + 1) + 1);
    // Keeps the word LINE, its line break and three more characters, so the third entity is begun
    // but never completed.
    const std::string cut = whole.substr(0, third + 8);
    Import import(cut);
    const std::size_t logged = errorLogText().size();
    ASSERT_TRUE(import.node->validate());
    EXPECT_EQ(import.graph->getArches().size(), 2u);
    EXPECT_EQ(import.node->getWarning(),
              L"The drawing ends before its end marker: only the part before it was imported.");
    const std::string log = errorLogText().substr(logged);
    EXPECT_NE(log.find(import.file.path()), std::string::npos) << log;
    EXPECT_NE(log.find("ends before its end marker"), std::string::npos) << log;

    // Read again once the file is whole: no warning is left over.
    import.file.write(whole);
    // The same node reads the same path again, so a warning that was only ever set and not reset
    // would still be there.
    ASSERT_TRUE(import.node->validate());
    EXPECT_EQ(import.node->getWarning(), L"");
}

TEST(DXFImportTest, OpensNonAsciiPathsAndCentresHatchesWithoutSegments)
{
    TempFile file(drawing(hatch("Ziegel", {edgePath(square(0, 0, 1))})));
    // The four escaped bytes are two accented letters in UTF-8, two bytes each. The file is
    // renamed to this name and then opened through the wide form of it.
    const std::string utf8 = file.path() + "_Ziegelmauer_\xC3\xA4\xC3\xB6";
    std::rename(file.path().c_str(), utf8.c_str());
    const auto graph = emptyLines();
    std::wstring wide;
    ci::UTF8ToWString(utf8, wide);
    DXFImportAlgorithmValidator2D node("dxf_import", wide, graph, 1, 0.0002, 0.05, true, 0.00005);
    const bool imported = node.validate();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // renamed file would stay on disk.
    std::remove(utf8.c_str());
    ASSERT_TRUE(imported);
    ASSERT_EQ(node.getFills().size(), 1u);
    // The first longest edge is (0, 0)-(1, 0), so the seed has x = 0.5. Centring is on, but with
    // no segments there is no extent to centre by.
    EXPECT_NEAR(node.getFills()[0].first.x, 0.5, 1e-15) << "no segment: the seed stays where it was";
    EXPECT_TRUE(graph->empty());
}

TEST(DXFImportTest, ArchiveHoldsTheBaseNodeOnly)
{
    // Held by a pointer to the base class, so the archive has to name the derived class by its
    // exported key for loading to create the right type.
    const boost::shared_ptr<ci::AlgorithmValidator> node = boost::make_shared<DXFImportAlgorithmValidator2D>(
        "dxf_import", L"a.dxf", emptyLines(), 0.001, 0.0002, 0.05, true, 0.0002);
    const std::string bytes = ci::test::saveToBytes(node);
    EXPECT_NE(bytes.find("dxf_import_validator_t"), std::string::npos);
    boost::shared_ptr<ci::AlgorithmValidator> loaded;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
    const auto* imported = dynamic_cast<DXFImportAlgorithmValidator2D*>(loaded.get());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->getName(), "dxf_import");
    EXPECT_EQ(imported->getGraph(), nullptr);
    // The saved node had a graph and the loaded one has none, yet both give the same bytes: the
    // graph is not part of the archive.
    EXPECT_EQ(ci::test::saveToBytes(loaded), bytes);

    const std::string key = "dxf_import_validator_t";
    const std::string raw = ci::test::saveToBytes(node, boost::archive::no_header);
    // Writing version 1 over itself must change nothing. This proves that the patch below hits the
    // version field and makes version 2 the only difference.
    ASSERT_EQ(ci::test::withVersionAt(raw, key, 1, 1), raw);
    // Stands outside the try block, so it covers the whole load, including the throw and the
    // unwinding.
    const graph2d_test::BoostLeakPause pause;
    try
    {
        ci::test::loadFromBytes(ci::test::withVersionAt(raw, key, 1, 2), loaded, boost::archive::no_header);
        ADD_FAILURE() << "a newer record was loaded";
    }
    catch (const std::runtime_error& error)
    {
        // Boost's own archive_exception does not derive from std::runtime_error, so a damaged
        // archive would not end up here and pass for the version refusal.
        EXPECT_STREQ(error.what(), "Obsolete software");
    }
}

} // namespace
