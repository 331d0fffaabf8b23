// The two steps of a label's move along its line: the free stretches that the
// boxes in the way leave of a segment, and the outward search of the segments
// for the free length nearest the start.

#include "geometry/LabelPathSearch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ci::geometry::label_path::freeStretches;
using ci::geometry::label_path::NearestLength;
using ci::geometry::label_path::searchOutwards;
using ci::geometry::label_path::Stretch;

// Checks by tables the two steps that find a label's place along a line, with lengths as plain
// numbers and no boxes. freeStretches turns blocked stretches of a window into the closed ones
// left between them. searchOutwards visits segments from the start outwards and calls back for
// each; the callback offers free lengths to a NearestLength, whose best so far tells the search
// when to stop. Line supplies the segment lengths that this search asks for.
std::string show(const std::vector<Stretch>& stretches)
{
    std::string text;
    for (const Stretch& s : stretches)
        text += "[" + std::to_string(s.from) + ", " + std::to_string(s.to) + "] ";
    return text;
}

TEST(LabelPathSearchTest, FreeStretchesAreWhatTheOpenBlockedStretchesLeave)
{
    struct Case
    {
        const char* name;
        double low;
        double high;
        std::vector<std::pair<double, double>> blocked;
        std::vector<Stretch> free;
    };
    // Blocks are open, so their ends stay free: a block from 0 to 10 over the same window leaves
    // the single lengths 0 and 10, and blocks meeting at 5 leave 5. Each case lists its blocks by
    // rising start. With one from 3 to 4 inside one from 2 to 8, the next free stretch must start
    // at 8, not 4.
    const std::vector<Case> cases{
        {"nothing in the way", 0, 10, {}, {{0, 10}}},
        {"an empty window", 5, 4, {}, {}},
        {"one length", 3, 3, {}, {{3, 3}}},
        {"a block in the middle", 0, 10, {{4, 6}}, {{0, 4}, {6, 10}}},
        {"a block over the start", 0, 10, {{-2, 3}}, {{3, 10}}},
        {"a block over the end", 0, 10, {{8, 12}}, {{0, 8}}},
        {"a block over everything", 0, 10, {{-1, 11}}, {}},
        {"open ends leave the edges free", 0, 10, {{0, 10}}, {{0, 0}, {10, 10}}},
        {"overlapping blocks", 0, 10, {{2, 5}, {4, 7}}, {{0, 2}, {7, 10}}},
        {"a block inside another", 0, 10, {{2, 8}, {3, 4}}, {{0, 2}, {8, 10}}},
        {"touching blocks leave their shared edge", 0, 10, {{2, 5}, {5, 7}}, {{0, 2}, {5, 5}, {7, 10}}},
        {"blocks past the window", 0, 10, {{1, 2}, {12, 13}, {14, 15}}, {{0, 1}, {2, 10}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list starts with a stretch that no case expects, so results merely appended to its
        // old content would fail.
        std::vector<Stretch> free{{99, 99}};
        freeStretches(c.low, c.high, c.blocked, free);
        ASSERT_EQ(free.size(), c.free.size()) << show(free);
        for (std::size_t i = 0; i < free.size(); ++i)
        {
            EXPECT_EQ(free[i].from, c.free[i].from) << show(free);
            EXPECT_EQ(free[i].to, c.free[i].to) << show(free);
        }
    }
}

TEST(LabelPathSearchTest, TheNearestLengthWinsAndOfTwoAsNearTheLower)
{
    struct Case
    {
        const char* name;
        double start;
        std::vector<Stretch> offered;
        std::optional<double> best;
    };
    // A stretch offers its length nearest the start, or the start itself if that lies inside. From
    // 5, the stretches 7 to 8 and 2 to 3 offer 7 and 3, both 2 away, and 3 wins in whichever order
    // they come.
    const std::vector<Case> cases{
        {"nothing offered", 5, {}, std::nullopt},
        {"the start itself", 5, {{0, 10}}, 5.0},
        {"the near end of a stretch above", 5, {{7, 9}}, 7.0},
        {"the near end of a stretch below", 5, {{1, 2}}, 2.0},
        {"the nearer of two", 5, {{8, 9}, {1, 3.5}}, 3.5},
        {"of two as near, the lower, in either order", 5, {{7, 8}, {2, 3}}, 3.0},
        {"of two as near, the lower, offered last", 5, {{2, 3}, {7, 8}}, 3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NearestLength nearest(c.start);
        for (const Stretch& s : c.offered)
            nearest.offer(s);
        EXPECT_EQ(nearest.best(), c.best);
    }
}

// A line by the lengths where its segments end.
struct Line
{
    std::vector<double> lengths;  // lengths[0] = 0, segment k from lengths[k] to lengths[k + 1]
    // Needs at least one length, as the unsigned subtraction would wrap round on an empty list.
    std::size_t segments() const { return lengths.size() - 1; }
    double from(std::size_t k) const { return lengths[k]; }
    double to(std::size_t k) const { return lengths[k + 1]; }
    // The comparison is strict, so a length shared by two segments belongs to the earlier one:
    // with ends 0, 1, 2, 3 the length 2 gives segment 1. A length past the end gives the last
    // segment.
    std::size_t segmentAt(double s) const
    {
        std::size_t k = 0;
        while (k + 1 < segments() && lengths[k + 1] < s)
            ++k;
        return k;
    }
};

TEST(LabelPathSearchTest, SegmentsAreSearchedOutwardsAndTheSearchStopsAsSoonAsNoneCanDoBetter)
{
    struct Case
    {
        const char* name;
        std::vector<double> lengths;
        double start;
        double slide;
        // The length each searched segment offers, by segment (none: -1).
        std::vector<double> offers;
        std::vector<std::size_t> searched;
    };
    // From 2.5, segments 1 and 3 are 0.5 away and segments 0 and 4 are 1.5 away, so a slide of 0.6
    // stops after the first pair. A find at 1.9 is 0.6 away: segment 3 could still do better and
    // is searched, 0 and 4 are not. In the last case the find is the start itself, and the later
    // segment, also at distance 0, is still visited.
    const std::vector<Case> cases{
        {"one segment", {0, 10}, 5, 100, {-1}, {0}},
        {"outwards, the lower one first when as far", {0, 1, 2, 3, 4, 5}, 2.5, 100, {-1, -1, -1, -1, -1},
         {2, 1, 3, 0, 4}},
        {"the nearer side first", {0, 1, 2, 3, 10}, 2.8, 100, {-1, -1, -1, -1}, {2, 3, 1, 0}},
        {"no farther than the slide", {0, 1, 2, 3, 4, 5}, 2.5, 0.6, {-1, -1, -1, -1, -1}, {2, 1, 3}},
        {"a free length found ends the search beyond it", {0, 1, 2, 3, 4, 5}, 2.5, 100, {-1, 1.9, -1, -1, -1},
         {2, 1, 3}},
        {"the start at a shared point belongs to the earlier segment, the later one as near", {0, 1, 2, 3}, 2,
         100, {-1, 2, -1}, {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Line line{c.lengths};
        NearestLength nearest(c.start);
        std::vector<std::size_t> searched;
        searchOutwards(line, c.slide, nearest,
                       [&](std::size_t k)
                       {
                           searched.push_back(k);
                           // Lengths along a line start at 0, so -1 can stand for no offer and 0
                           // remains a real one.
                           if (c.offers[k] >= 0)
                               nearest.offer(c.offers[k]);
                       });
        EXPECT_EQ(searched, c.searched);
    }
}

} // namespace
