// The DXF reader and its output policy over small drawings written in code:
// what each drawing yields (segments, hatch fills, parse errors), the chord
// counts of the tessellation rule worked out by hand, and where the chords
// of mirrored, bulged and elliptic curves lie.

#include "DXFDrawing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace
{

using namespace dxf_test;

// Pi in double precision for the expected values. The reader computes arc sweeps with
// single-precision pi, which is why some comparisons below need a wider tolerance.
constexpr double kPi = 3.14159265358979323846;

// One drawing and what reading it must yield. Segments and fills are counted even when an error is
// expected, since whatever was read before the error is kept.
struct ReadCase
{
    const char* name;
    std::string text;
    std::size_t segments;
    std::size_t fills;
    // Compared with the reader's whole message, not searched for in it; an empty string means that
    // the drawing must read without error.
    const char* error;
};

// The three bytes are the UTF-8 byte-order mark. Left in place, they would become part of the
// first group code and make it unreadable as a number.
std::string withBom(const std::string& text)
{
    return "\xEF\xBB\xBF" + text;
}

// Puts a carriage return before each line feed. A reader that splits at line feeds alone would see
// names such as ENDSEC with a trailing carriage return and fail to match them.
std::string withCrlf(const std::string& text)
{
    std::string result;
    for (const char c : text)
        result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}

const std::string kOneLine = drawing(line(0, 0, 1, 0));
const std::string kOuter = edgePath(square(0, 0, 10));
// Covers 4 to 6 on both axes, so it lies wholly inside the outer square from 0 to 10. The island
// cases depend on that.
const std::string kIsland = edgePath(square(4, 4, 2));

// Built by a function, so the table is put together when the test runs, after the constants above
// have been initialized.
std::vector<ReadCase> readCases()
{
    // An error keeps earlier results: the nan case still yields its first line, the bulge case its
    // 1 + 63 = 64 segments. A number is checked only where it is used, so nan under code 62 passes
    // while nan under code 10 stops the reader. Too large a value is refused, but 1e-400, too
    // small for a double, is accepted. A polyline path with flags 3 gives a fill, the same path
    // with flags 2 none.
    return {
        {"plain line", kOneLine, 1, 0, ""},
        {"byte-order mark", withBom(kOneLine), 1, 0, ""},
        {"carriage returns", withCrlf(kOneLine), 1, 0, ""},
        {"comments",
         groups({{999, "written by hand"}}) + groups({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}}) +
             groups({{999, "between sections"}}) + groups({{0, "SECTION"}, {2, "ENTITIES"}}) +
             line(0, 0, 1, 0) + groups({{0, "ENDSEC"}, {0, "EOF"}}),
         1, 0, ""},
        {"section followed by code 3", groups({{0, "SECTION"}, {3, "ENTITIES"}}), 0, 0, "parse_section"},
        {"top-level code other than 0", groups({{5, "SECTION"}}), 0, 0, "unknown group code"},
        {"top-level name other than SECTION", groups({{0, "TABLE"}}), 0, 0, "read: unknown group type"},
        {"no EOF after the last section", groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}), 0, 0, ""},
        {"empty file", "", 0, 0, "the file is empty"},
        {"text between two lines", drawing(line(0, 0, 1, 0) + text("note") + line(0, 1, 1, 1)), 2, 0, ""},
        {"line on layer ARC", drawing(line(0, 0, 1, 0, "ARC")), 1, 0, ""},
        {"text reading LINE", drawing(text("LINE")), 0, 0, ""},
        {"text reading ENDSEC", drawing(text("ENDSEC") + line(0, 0, 1, 0)), 1, 0, ""},
        {"header value reading ENDSEC",
         groups({{0, "SECTION"}, {2, "HEADER"}, {1, "ENDSEC"}, {0, "ENDSEC"}}) +
             groups({{0, "SECTION"}, {2, "ENTITIES"}}) + line(0, 0, 1, 0) +
             groups({{0, "ENDSEC"}, {0, "EOF"}}),
         1, 0, ""},
        {"unsupported entities only",
         drawing(text("a") + groups({{0, "INSERT"}, {2, "block"}, {10, "0"}, {20, "0"}}) +
                 groups({{0, "SPLINE"}, {10, "0"}, {20, "0"}})),
         0, 0, ""},
        {"closed LWPOLYLINE", drawing(lwpolyline({Vec(0, 0), Vec(1, 0), Vec(1, 1)}, {}, true)), 3, 0, ""},
        // 1 straight edge, then a half circle of radius 1: ceiling(pi / 0.05) = 63 chords.
        {"bulge on the second vertex", drawing(lwpolyline({Vec(0, 0), Vec(1, 0), Vec(1, 2)}, {0, 1}, false)),
         64, 0, ""},
        {"POLYLINE with VERTEX and SEQEND",
         drawing(groups({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}}) +
                 groups({{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}}) +
                 groups({{0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "0"}}) +
                 groups({{0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "1"}}) + groups({{0, "SEQEND"}, {8, "0"}}) +
                 line(5, 5, 6, 6)),
         3, 0, ""},
        {"POLYLINE without SEQEND",
         drawing(groups({{0, "POLYLINE"}, {70, "1"}}) + groups({{0, "VERTEX"}, {10, "0"}, {20, "0"}}) +
                 groups({{0, "VERTEX"}, {10, "1"}, {20, "0"}})),
         0, 0, ""},
        {"cut inside a LINE", groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}}), 0,
         0, ""},
        {"hatch paths with flags 1 and 16", drawing(hatch("Brick", {kOuter, groups({{92, "16"}})})), 0, 1,
         ""},
        {"hatch polyline path with flags 2", drawing(hatch("Brick", {polylinePath(square(0, 0, 1), 2)})), 0,
         0, ""},
        {"hatch polyline path with flags 3", drawing(hatch("Brick", {polylinePath(square(0, 0, 1), 3)})), 0,
         1, ""},
        {"hatch polyline path of one vertex", drawing(hatch("Brick", {polylinePath({Vec(1, 1)}, 3)})), 0, 0,
         ""},
        {"hatch external path with flags 5", drawing(hatch("Brick", {edgePath(square(0, 0, 1), 5)})), 0, 1,
         ""},
        {"island after the outer path", drawing(hatch("Brick", {kOuter, kIsland})), 0, 1, ""},
        {"island before the outer path", drawing(hatch("Brick", {kIsland, kOuter})), 0, 1, ""},
        {"two disjoint squares", drawing(hatch("Brick", {kOuter, edgePath(square(20, 0, 5))})), 0, 2, ""},
        {"two hatches", drawing(hatch("Brick", {kOuter}) + hatch("Wood", {kIsland})), 0, 2, ""},
        {"hatch announcing 2147483647 paths",
         drawing(hatch("Brick", {kOuter}, "2147483647") + line(0, 0, 1, 1)), 0, 1, ""},
        {"hatch announcing 2147483647 edges",
         drawing(hatch("Brick", {groups({{92, "1"},
                                         {93, "2147483647"},
                                         {72, "1"},
                                         {10, "0"},
                                         {20, "0"},
                                         {11, "1"},
                                         {21, "0"},
                                         {72, "1"},
                                         {10, "1"},
                                         {20, "0"},
                                         {11, "1"},
                                         {21, "1"}})})),
         0, 1, ""},
        {"coordinate nan", drawing(line(0, 0, 1, 0) + groups({{0, "LINE"}, {10, "nan"}})), 1, 0,
         "group code 10: \"nan\" is not a finite number"},
        {"radius 1e400", drawing(groups({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1e400"}})), 0, 0,
         "group code 40: \"1e400\" is not a finite number (too large)"},
        {"coordinate inf", drawing(groups({{0, "LINE"}, {11, "-inf"}})), 0, 0,
         "group code 11: \"-inf\" is not a finite number"},
        {"coordinate abc", drawing(groups({{0, "LINE"}, {10, "abc"}})), 0, 0,
         "group code 10: \"abc\" is not a number"},
        {"coordinate 12abc", drawing(groups({{0, "LINE"}, {20, "12abc"}})), 0, 0,
         "group code 20: \"12abc\" is not a number"},
        {"empty coordinate", drawing(groups({{0, "LINE"}, {21, ""}})), 0, 0,
         "group code 21: the field is empty where a number is required"},
        {"bulge abc",
         drawing(lwpolyline({Vec(0, 0), Vec(1, 0), Vec(1, 2)}, {0, 1}, false) +
                 groups({{0, "LWPOLYLINE"}, {42, "x1"}})),
         64, 0, "group code 42: \"x1\" is not a number"},
        {"flags 2.5", drawing(groups({{0, "LWPOLYLINE"}, {70, "2.5"}})), 0, 0,
         "group code 70: \"2.5\" is not a whole number"},
        {"hatch paths abc", drawing(hatch("Brick", {kOuter}, "abc")), 0, 0,
         "group code 91: \"abc\" is not a number"},
        {"group code abc", drawing(groups({{0, "LINE"}}) + "abc\n0\n"), 0, 0,
         "group code: \"abc\" is not a number"},
        {"group code 10.5", drawing(groups({{0, "LINE"}}) + "10.5\n0\n"), 0, 0,
         "group code: \"10.5\" is not a whole number"},
        {"padded group codes",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\nENDSEC\n  0\nEOF\n", 1,
         0, ""},
        {"value below the range of double", drawing(groups({{0, "LINE"}, {10, "1e-400"}, {11, "1"}})), 1, 0,
         ""},
        {"unused value nan", drawing(groups({{0, "LINE"}, {62, "nan"}, {11, "1"}})), 1, 0, ""},
        {"ellipse of ratio 1e-12",
         drawing(groups({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "1"}, {40, "1e-12"}})), 1, 0, ""},
    };
}

// Every case is also timed. The hatches that announce over two billion paths or edges hold one or
// two, so a reader that looped or reserved memory by the announced count would run far past the
// limit.
TEST(DXFReaderTest, DrawingsYieldTheirSegmentsFillsAndErrors)
{
    for (const ReadCase& c : readCases())
    {
        SCOPED_TRACE(c.name);
        // The steady clock never jumps, so a change of the system time cannot fail or hide a slow
        // case.
        const auto start = std::chrono::steady_clock::now();
        const ReadResult result = readText(c.text);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.segments.size(), c.segments);
        EXPECT_EQ(result.fills.size(), c.fills);
    }
}

// A drawing cut anywhere keeps what came before the cut, an entity cut in
// its middle left out, and tells that its end marker was missing.
TEST(DXFReaderTest, ADrawingCutShortKeepsWhatCameBeforeTheCut)
{
    const std::string head =
        groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}});
    const std::string entities = groups({{0, "SECTION"}, {2, "ENTITIES"}});
    const std::string first = line(0, 0, 1, 0);
    const std::string second = line(1, 0, 1, 1);
    const std::string third = line(1, 1, 0, 0);
    const std::string whole = head + entities + first + second + third + groups({{0, "ENDSEC"}, {0, "EOF"}});
    // Ends just before group code 21, the y of the second line's end. All groups up to there are
    // complete, yet the line as a whole must be left out.
    const std::string secondCut = second.substr(0, second.find("\n21\n"));
    struct Cut
    {
        const char* name;
        std::string text;
        std::size_t segments;
        bool endMarker;
    };
    // An entity counts only once the next group code 0 has been read. With the third line written
    // in full but nothing after it, two segments remain; with ENDSEC following, all three do. None
    // of these cuts is an error; only endMarker tells them from a whole drawing.
    const Cut cuts[] = {
        {"the whole drawing", whole, 3, true},
        {"without its end marker", whole.substr(0, whole.size() - std::string("0\nEOF\n").size()), 3, false},
        {"after the code of its end marker", whole.substr(0, whole.size() - std::string("EOF\n").size()), 3,
         false},
        {"after the header", head, 0, false},
        {"after the code of a section", head + "0\n", 0, false},
        {"after a section's name", head + groups({{0, "SECTION"}}), 0, false},
        {"inside the second line", head + entities + first + secondCut, 1, false},
        {"inside a value line", head + entities + first + second + third.substr(0, third.size() - 2), 2,
         false},
        {"before the end of the section", head + entities + first + second + third, 2, false},
        {"with a blank line at the end",
         head + entities + first + second + third + groups({{0, "ENDSEC"}}) + "\n", 3, false},
    };
    for (const Cut& c : cuts)
    {
        SCOPED_TRACE(c.name);
        const ReadResult result = readText(c.text);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.segments.size(), c.segments);
        EXPECT_EQ(result.endMarker, c.endMarker);
        // EXPECT lets the test go on after a wrong count, so each element is looked at only if it
        // is there. The checks show that the segments kept are the first ones, in their order.
        if (!result.segments.empty())
        {
            EXPECT_EQ(result.segments[0].second.x, 1.0);
        }
        if (result.segments.size() > 1)
        {
            EXPECT_EQ(result.segments[1].second.y, 1.0);
        }
    }
    // A file without a single line holds no drawing.
    EXPECT_EQ(readText("").error, "the file is empty");
    // Three bytes are in the file, but nothing is left once the byte-order mark is taken off, so
    // it counts as empty too.
    EXPECT_EQ(readText("\xEF\xBB\xBF").error, "the file is empty");
}

// Group codes and values alternate line by line, and a value may look like a code or an entity
// name. The reader must keep the pairs in step.
TEST(DXFReaderTest, ValuesNeverReadAsCodesOrNames)
{
    // 72.5 as the x of an edge would, read as a code, start a new edge.
    const std::vector<Vec> points = {Vec(72.5, 0), Vec(100, 0), Vec(100, 10), Vec(72.5, 10)};
    const ReadResult result = readText(drawing(hatch("Brick", {edgePath(points)})));
    // The seed is read by index below, so a missing fill has to stop the test here.
    ASSERT_EQ(result.fills.size(), 1u);
    // The longest edge is the first (27.5 long): the seed lies just above it.
    EXPECT_NEAR(result.fills[0].first.x, 86.25, 1e-12);
    // Half of 72.5 + 100 is 86.25, on the edge at y = 0. The opposite edge is just as long, so
    // this also shows that the first of equal edges is taken.
    EXPECT_NEAR(result.fills[0].first.y, 0.00005, 1e-12);

    // The layer name is a value, so it must not start an arc. The end point shows that the entity
    // was still read as a line.
    const ReadResult onArc = readText(drawing(line(0, 0, 1, 0, "ARC")));
    ASSERT_EQ(onArc.segments.size(), 1u);
    EXPECT_EQ(onArc.segments[0].second.x, 1.0);
}

// A fill consists of a seed point and the pattern name. The seed must lie strictly inside the
// outline, so it is taken from an edge's midpoint and moved inwards a little.
TEST(DXFReaderTest, IslandIsDroppedAndSeedLiesInsideTheLongestEdge)
{
    for (const auto& paths :
         {std::vector<std::string>{kOuter, kIsland}, std::vector<std::string>{kIsland, kOuter}})
    {
        // Both orders of the paths must give the same seed. Taking simply the first or the last
        // path as the outer one would fail in one of the two rounds.
        const ReadResult result =
            readText(drawing(hatch("Brick", paths)), Settings{0.001, 0.0002, 0.05, 0.00005});
        ASSERT_EQ(result.fills.size(), 1u);
        // The first longest edge is (0,0)-(10,0), counter-clockwise: the seed is
        // its scaled midpoint moved 5e-5 m (not scaled) inwards.
        EXPECT_NEAR(result.fills[0].first.x, 0.005, 1e-15);
        EXPECT_NEAR(result.fills[0].first.y, 0.00005, 1e-15);
        EXPECT_EQ(result.fills[0].second, "Brick");
    }
    // Drawn clockwise, the inward normal turns the other way.
    const std::vector<Vec> clockwise = {Vec(0, 0), Vec(0, 10), Vec(10, 10), Vec(10, 0)};
    const ReadResult result = readText(drawing(hatch("Brick", {edgePath(clockwise)})));
    ASSERT_EQ(result.fills.size(), 1u);
    // The first longest edge now runs from (0, 0) up to (0, 10), with the inside on its right. The
    // midpoint (0, 5) moves to x = 0.00005; turning left as before would put the seed outside.
    EXPECT_NEAR(result.fills[0].first.x, 0.00005, 1e-15);
    EXPECT_NEAR(result.fills[0].first.y, 5, 1e-15);
}

// Chord counts by hand with length step 0.0002 m and angle step 0.05 rad, in
// a drawing in metres: the smaller of ceil(arc length / 0.0002) and
// ceil(sweep / 0.05) (sweeps in single-precision pi).
TEST(DXFReaderTest, ChordCountsFollowTheSmallerOfTheTwoBounds)
{
    struct Count
    {
        const char* name;
        std::string entity;
        std::size_t chords;
    } counts[] = {
        {"circle of radius 0.001: ceil(0.0062832 / 0.0002)", circle(0, 0, 0.001), 32},
        {"circle of radius 1: ceil(6.2831855 / 0.05)", circle(0, 0, 1), 126},
        {"quarter arc of radius 1: ceil(1.5707964 / 0.05)", arc(0, 0, 1, 0, 90), 32},
        {"arc from 350 to 10 degrees: ceil(0.3490659 / 0.05)", arc(0, 0, 1, 350, 10), 7},
        {"full ellipse of ratio 1", groups({{0, "ELLIPSE"}, {11, "1"}}), 126},
        {"full ellipse of ratio 0.5: half the angle count", groups({{0, "ELLIPSE"}, {11, "1"}, {40, "0.5"}}),
         63},
    };
    // Only the smallest circle is decided by length: 31.4 rounds up to 32, while its angle would
    // ask for 126. For the circle of radius 1 it is the reverse, about 31416 against 126. The
    // ellipses without codes 41 and 42 are full turns, and without code 40 the ratio is 1.
    for (const Count& c : counts)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readText(drawing(c.entity)).segments.size(), c.chords);
    }
    // A length step of 0 would mean dividing by zero; the curve then yields no chords at all.
    EXPECT_TRUE(readText(drawing(circle(0, 0, 1)), Settings{1, 0, 0.05, 0.00005}).segments.empty());
    // An absurd ratio would ask for about 1.3e9 chords; one curve gives at most the cap.
    const ReadResult absurd = readText(drawing(groups({{0, "ELLIPSE"}, {11, "1000"}, {40, "10000000"}})));
    EXPECT_EQ(absurd.segments.size(),
              static_cast<std::size_t>(ci::geometry::importDXF_detail::kMaxChordsPerCurve));
}

// End points of the chains, from the circle and ellipse equations.
TEST(DXFReaderTest, CurvesLieWhereTheirEquationsPutThem)
{
    // Both lambdas need at least one segment, as front() and back() are undefined on an empty
    // container.
    const auto first = [](const ReadResult& r) { return r.segments.front().first; };
    const auto last = [](const ReadResult& r) { return r.segments.back().second; };
    // Single-precision pi is off by about 8.7e-8. At 350 degrees, the largest angle used here,
    // that grows to about 1.7e-7 radians, just under this bound.
    const double singlePiError = 2e-7;

    const ReadResult quarter = readText(drawing(arc(0, 0, 1, 0, 90)));
    // The start angle is 0, where the error of pi has no effect, so the tolerance can be tight.
    EXPECT_NEAR(first(quarter).x, 1, 1e-15);
    EXPECT_NEAR(first(quarter).y, 0, 1e-15);
    // Near 90 degrees the cosine changes as fast as the angle, so the error of pi shows fully in
    // x. The sine is flat there, so y can be held to 1e-12.
    EXPECT_NEAR(last(quarter).x, 0, singlePiError);
    EXPECT_NEAR(last(quarter).y, 1, 1e-12);

    // The end angle is smaller than the start angle, so the sweep passes through 0 and is 20
    // degrees, not -340.
    const ReadResult wrapped = readText(drawing(arc(0, 0, 1, 350, 10)));
    EXPECT_NEAR(first(wrapped).x, std::cos(350 * kPi / 180), singlePiError);
    EXPECT_NEAR(first(wrapped).y, std::sin(350 * kPi / 180), singlePiError);
    EXPECT_NEAR(last(wrapped).y, std::sin(10 * kPi / 180), singlePiError);
    // The cosine of 10 degrees is about 0.985, so each point of the short arc passes. Going the
    // long way round would reach x = -1.
    for (const auto& s : wrapped.segments)
        EXPECT_GT(s.first.x, 0.98) << "the arc runs through 0 degrees, counter-clockwise";

    // Extrusion (0, 0, -1): x mirrored, so the circle about (5, 0) lies about (-5, 0).
    const ReadResult mirrored = readText(drawing(circle(5, 0, 1, -1)));
    // Without this the loop below would pass on an empty result. Had x not been mirrored, the
    // points would lie 9 to 11 away from (-5, 0) instead of 1.
    ASSERT_EQ(mirrored.segments.size(), 126u);
    for (const auto& s : mirrored.segments)
        EXPECT_NEAR(std::hypot(s.first.x + 5, s.first.y), 1, 1e-12);

    // Major axis (0, 2), ratio 0.5, parameters 0 to pi/2.
    const auto ellipse = [](double ez)
    {
        return drawing(groups({{0, "ELLIPSE"},
                               {10, "0"},
                               {20, "0"},
                               {11, "0"},
                               {21, "2"},
                               {40, "0.5"},
                               {41, "0"},
                               {42, num(kPi / 2)},
                               {230, num(ez)}}));
    };
    const ReadResult up = readText(ellipse(1));
    EXPECT_NEAR(first(up).x, 0, 1e-15);
    EXPECT_NEAR(first(up).y, 2, 1e-15);
    EXPECT_NEAR(last(up).x, -1, 1e-12);
    EXPECT_NEAR(last(up).y, 0, 1e-12);
    // With the extrusion pointing down, the quarter turn goes the other way, so the same
    // parameters end at (1, 0).
    const ReadResult down = readText(ellipse(-1));
    EXPECT_NEAR(last(down).x, 1, 1e-12);
    EXPECT_NEAR(last(down).y, 0, 1e-12);

    // Bulge +1 and -1 from (0, 0) to (2, 0): half circles about (1, 0) through (1, -1) and (1, 1).
    for (const double bulge : {1.0, -1.0})
    {
        // A bulge is the tangent of a quarter of the sweep, so 1 means a half circle; over a chord
        // of length 2 its radius is 1. A positive bulge runs counter-clockwise, which from left to
        // right means below the chord.
        const ReadResult half = readText(drawing(lwpolyline({Vec(0, 0), Vec(2, 0)}, {bulge}, false)));
        ASSERT_FALSE(half.segments.empty());
        // Holds the point farthest from the chord: the minimum of y for a positive bulge, the
        // maximum for a negative one.
        double lowest = 0;
        for (const auto& s : half.segments)
        {
            EXPECT_NEAR(std::hypot(s.first.x - 1, s.first.y), 1, 1e-12);
            lowest = bulge > 0 ? std::min(lowest, s.first.y) : std::max(lowest, s.first.y);
        }
        // The half circle has 63 chords, an odd number, so the extreme point lies in the middle of
        // a chord and no vertex meets it. The nearest vertex misses it by 1 - cos(0.025), about
        // 3e-4, which sets the wide tolerance.
        EXPECT_NEAR(lowest, -bulge, 1e-3);
    }

    // A mirrored polyline: straight and bulged edges alike, so they still meet.
    const ReadResult flipped =
        readText(drawing(lwpolyline({Vec(0, 0), Vec(2, 0), Vec(4, 0)}, {0, 1}, false, -1)));
    // Mirroring takes x = 0, 2, 4 to 0, -2, -4. The first edge is straight and the second bulged,
    // so if only one kind were mirrored, one would meet the vertex at -2 and the other at 2.
    EXPECT_NEAR(flipped.segments.front().second.x, -2, 1e-15);
    EXPECT_NEAR(flipped.segments[1].first.x, -2, 1e-12);
    EXPECT_NEAR(last(flipped).x, -4, 1e-12);
}

} // namespace
