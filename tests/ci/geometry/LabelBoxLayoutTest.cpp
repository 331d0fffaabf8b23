// The label layout rule: overlapping boxes resolved by priority (the lesser
// one takes another of its boxes, slides, or is left out), every placed box
// inside the frame (and a label's own frame) and clear of the boxes already
// taken; a row moved into the frame and boxes without area, as the charts ask;
// labels that move only along a line of their own, as isotherm values do.

#include "geometry/LabelBoxLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using ci::geometry::EmptyLabelBoxes;
using ci::geometry::LabelBox;
using ci::geometry::labelBoxesConflict;
using ci::geometry::LabelPath;
using ci::geometry::LabelPlacement;
using ci::geometry::LabelPoint;
using ci::geometry::LabelRequest;
using ci::geometry::layoutLabels;

// Hands tables of label requests to layoutLabels and compares each placement with the request at
// the same index, so results must come back in the order given, whatever order the priorities are
// served in. A placement names the candidate box taken and holds that box after its move; -1 marks
// a label left out. The table tests fix exact boxes, while the random and close-line tests check
// properties that must hold for every placed label. Boxes are left, top, width and height with y
// growing downwards, and most tests share this frame, 200 wide and 100 high.
const LabelBox frame{0, 0, 200, 100};

std::string show(const LabelBox& b)
{
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) + " x " +
           std::to_string(b.height) + ")";
}

// Two boxes conflict when they are nearer than the gap on both axes at once. A distance equal to
// the gap is enough, so with gap 0 boxes may touch.
TEST(LabelBoxLayoutTest, ConflictCountsTheGap)
{
    struct Case
    {
        const char* what;
        LabelBox a, b;
        double gap;
        bool conflict;
    };
    // With gap 2, a box ending at y 10 conflicts with one starting at 10 but not with one starting
    // at 12. In the last case no corner of the long box lies inside the square, so a check of its
    // corners alone would miss the crossing.
    const Case cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 0, 10, 10}, 0, false},
        {"sharing area", {0, 0, 10, 10}, {5, 5, 10, 10}, 0, true},
        {"touching along an edge", {0, 0, 10, 10}, {10, 0, 10, 10}, 0, false},
        {"touching at a corner", {0, 0, 10, 10}, {10, 10, 10, 10}, 0, false},
        {"touching, with a gap asked", {0, 0, 10, 10}, {0, 10, 10, 10}, 2, true},
        {"exactly the gap apart", {0, 0, 10, 10}, {0, 12, 10, 10}, 2, false},
        {"one inside the other", {0, 0, 50, 50}, {10, 10, 5, 5}, 0, true},
        {"side by side but far in y", {0, 0, 10, 10}, {5, 30, 10, 10}, 2, false},
        {"touching along the bottom", {0, 0, 10, 10}, {0, 10, 10, 10}, 0, false},
        {"crossing in one row", {0, 0, 10, 10}, {-5, 9, 30, 1}, 0, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(labelBoxesConflict(c.a, c.b, c.gap), c.conflict) << c.what;
        // The answer must not depend on which box is passed first, so every case is asked both
        // ways round.
        EXPECT_EQ(labelBoxesConflict(c.b, c.a, c.gap), c.conflict) << c.what << " (swapped)";
        // coverNothing changes the answer only for boxes without area. All boxes of this table
        // have a positive width and height, so the same result is expected.
        EXPECT_EQ(labelBoxesConflict(c.a, c.b, c.gap, EmptyLabelBoxes::coverNothing), c.conflict)
            << c.what << ": boxes with area conflict alike either way";
    }
}

// By default a box without width or height is kept apart like any other; with coverNothing it
// conflicts with no box, and no other box conflicts with it.
TEST(LabelBoxLayoutTest, ABoxWithoutAreaCoversNothingWhenAsked)
{
    struct Case
    {
        const char* what;
        LabelBox a, b;
        double gap;
        bool keptApart, coveringNothing; // the conflict under either treatment
    };
    // The default treatment still compares edges: a zero-width box at x 11 is less than 2 past the
    // edge at 10 and conflicts, while one exactly on the edge with gap 0 does not. Two empty boxes
    // at one point conflict because their distance of 0 is less than the gap of 2.
    const Case cases[] = {
        {"no width, inside another", {0, 0, 10, 10}, {3, 3, 0, 5}, 0, true, false},
        {"no height, inside another", {0, 0, 10, 10}, {3, 3, 5, 0}, 0, true, false},
        {"no width, within the gap", {0, 0, 10, 10}, {11, 3, 0, 5}, 2, true, false},
        {"a negative width", {0, 0, 10, 10}, {8, 3, -4, 5}, 0, true, false},
        {"two without area at one point", {5, 5, 0, 0}, {5, 5, 0, 0}, 2, true, false},
        {"no width, on an edge", {0, 0, 10, 10}, {10, 3, 0, 5}, 0, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(labelBoxesConflict(c.a, c.b, c.gap), c.keptApart) << c.what;
        EXPECT_EQ(labelBoxesConflict(c.b, c.a, c.gap), c.keptApart) << c.what << " (swapped)";
        EXPECT_EQ(labelBoxesConflict(c.a, c.b, c.gap, EmptyLabelBoxes::coverNothing), c.coveringNothing)
            << c.what;
        EXPECT_EQ(labelBoxesConflict(c.b, c.a, c.gap, EmptyLabelBoxes::coverNothing), c.coveringNothing)
            << c.what << " (swapped)";
    }

    // In a layout: a label without area inside a placed one, and a label over
    // a taken box without area.
    const std::vector<LabelRequest> labels{{{{20, 20, 60, 20}}, 1}, {{{40, 25, 0, 10}}, 0}};
    // The taken box is a line at x 150 from y 30 to 40, and the label tried over it spans x 140 to
    // 170 and y 25 to 45. Neither label set may slide, so a conflict can only end in a label being
    // left out.
    const std::vector<LabelBox> taken{{150, 30, 0, 10}};
    const std::vector<LabelRequest> over{{{{140, 25, 30, 20}}, 0}};
    EXPECT_FALSE(layoutLabels(frame, labels)[1].placed());
    EXPECT_FALSE(layoutLabels(frame, over, taken)[0].placed());
    const auto placed = layoutLabels(frame, labels, {}, 0.0, EmptyLabelBoxes::coverNothing);
    EXPECT_TRUE(placed[0].placed() && placed[1].placed());
    // The empty label must come back at its own place with its zero width kept, not merely count
    // as placed.
    EXPECT_EQ(placed[1].box, (LabelBox{40, 25, 0, 10}));
    EXPECT_TRUE(layoutLabels(frame, over, taken, 0.0, EmptyLabelBoxes::coverNothing)[0].placed());
    // It still stays inside its frame.
    EXPECT_FALSE(
        layoutLabels(frame, {{{{210, 25, 0, 10}}, 0}}, {}, 0.0, EmptyLabelBoxes::coverNothing)[0].placed());
}

// What a case expects of one label: the index of the box taken among its candidates, and that box
// after any move. With candidate -1 the box is not compared, so such cases leave it empty.
struct Expected
{
    int candidate;
    LabelBox box;
};

// Each case is a full layout. Labels are served by falling priority, equal ones in the order
// given, and each tries its candidates in turn, sliding one within its limits before it goes on to
// the next.
TEST(LabelBoxLayoutTest, OverlapsAreResolvedInFavourOfTheGreaterLabel)
{
    struct Case
    {
        const char* what;
        std::vector<LabelRequest> labels;
        std::vector<LabelBox> taken;
        double gap;
        std::vector<Expected> expected; // candidate -1: left out
    };
    // The two boxes share x 40 to 80 and y 30 to 40. The second gets clear of the first by moving
    // down 10 to y 40, up 30 to y 0, or right 40 to x 80; the slide cases below rest on these
    // distances.
    const LabelBox a{20, 20, 60, 20};
    const LabelBox overA{40, 30, 60, 20};
    // The two numbers after the priority are the slide limits in x and y. With a gap of 3 the way
    // down ends at y 43 instead of 40. Between the two stacked boxes, y 30 can go up to 0 or down
    // to 60, both 30 away, and the way up wins. A limit of 5 on each axis is too short for the 10
    // needed.
    const Case cases[] = {
        {"disjoint boxes stay where they are",
         {{{a}, 0}, {{{120, 20, 40, 20}}, 0}},
         {},
         0,
         {{0, a}, {0, {120, 20, 40, 20}}}},
        {"equal priorities: the first given keeps its place, the second is left out",
         {{{a}, 0}, {{overA}, 0}},
         {},
         0,
         {{0, a}, {-1, {}}}},
        {"equal priorities at one point: the second takes its next box",
         {{{a, {20, 50, 60, 20}}, 0}, {{a, {20, 50, 60, 20}}, 0}},
         {},
         0,
         {{0, a}, {1, {20, 50, 60, 20}}}},
        {"the greater keeps its place even when given last",
         {{{overA}, 0}, {{a}, 1}},
         {},
         0,
         {{-1, {}}, {0, a}}},
        {"the lesser moves to its next box",
         {{{a}, 1}, {{overA, {40, 60, 60, 20}}, 0}},
         {},
         0,
         {{0, a}, {1, {40, 60, 60, 20}}}},
        {"a shorter text where the full one does not fit",
         {{{a}, 1}, {{{70, 25, 60, 20}, {90, 25, 30, 20}}, 0}},
         {},
         0,
         {{0, a}, {1, {90, 25, 30, 20}}}},
        {"the lesser slides the least way clear: down by 10 rather than up by 30",
         {{{a}, 1}, {{overA}, 0, 0, 40}},
         {},
         0,
         {{0, a}, {0, {40, 40, 60, 20}}}},
        {"a slide keeps the gap", {{{a}, 1}, {{overA}, 0, 0, 40}}, {}, 3, {{0, a}, {0, {40, 43, 60, 20}}}},
        {"a slide too short to clear leaves it out",
         {{{a}, 1}, {{overA}, 0, 5, 5}},
         {},
         0,
         {{0, a}, {-1, {}}}},
        {"sideways when only x may change",
         {{{a}, 1}, {{overA}, 0, 60, 0}},
         {},
         0,
         {{0, a}, {0, {80, 30, 60, 20}}}},
        {"past two boxes in a column, up on a tie",
         {{{{40, 20, 60, 20}}, 2}, {{{40, 40, 60, 20}}, 2}, {{{40, 30, 60, 20}}, 0, 0, 50}},
         {},
         0,
         {{0, {40, 20, 60, 20}}, {0, {40, 40, 60, 20}}, {0, {40, 0, 60, 20}}}},
        {"boxes already taken are kept clear of", {{{overA}, 5, 0, 40}}, {a}, 0, {{0, {40, 40, 60, 20}}}},
        {"a taken box outranks any priority", {{{overA}, 100}}, {a}, 0, {{-1, {}}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<LabelPlacement> placed = layoutLabels(frame, c.labels, c.taken, c.gap);
        // The loop below indexes the expected list by placement, so a differing count has to end
        // the test here.
        ASSERT_EQ(placed.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].candidate, c.expected[i].candidate) << c.what << ", label " << i;
            // A wrong candidate has been reported by the line above, and a label that was left out
            // has no box to compare. Boxes are compared exactly, as every coordinate in the table
            // is a whole number.
            if (c.expected[i].candidate >= 0 && placed[i].placed())
            {
                EXPECT_EQ(placed[i].box, c.expected[i].box)
                    << c.what << ", label " << i << ": " << show(placed[i].box);
            }
        }
    }
}

// A box has to lie wholly inside the frame, edges included. A candidate that can't be brought in
// within the slide limits gives way to the next one, and a label with none left is not placed.
TEST(LabelBoxLayoutTest, LabelsStayInsideTheFrame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        LabelBox frame;
        LabelRequest label;
        Expected expected;
    };
    // At x 170 a width of 50 ends at 220, so it has to move back 20, which a limit of 30 allows;
    // at x 190 it would take 40. The box at -5, -8 is moved on both axes in one step. An infinite
    // limit counts as no slide at all, unlike the slide along a line, which onLine leaves
    // infinite. A NaN box costs only its own candidate, so the next one is taken as index 1.
    const Case cases[] = {
        {"inside", frame, {{{10, 10, 50, 20}}}, {0, {10, 10, 50, 20}}},
        {"filling the frame exactly", frame, {{{0, 0, 200, 100}}}, {0, {0, 0, 200, 100}}},
        {"over the right edge, not allowed to move", frame, {{{170, 10, 50, 20}}}, {-1, {}}},
        {"over the right edge, moved back in",
         frame,
         {{{170, 10, 50, 20}}, 0, 30, 0},
         {0, {150, 10, 50, 20}}},
        {"over the top and left, moved in", frame, {{{-5, -8, 50, 20}}, 0, 10, 10}, {0, {0, 0, 50, 20}}},
        {"too far out for its slide", frame, {{{190, 10, 50, 20}}, 0, 30, 0}, {-1, {}}},
        {"the next box inside", frame, {{{190, 10, 50, 20}, {140, 10, 50, 20}}}, {1, {140, 10, 50, 20}}},
        {"wider than the frame", frame, {{{0, 0, 250, 20}}, 0, 100, 100}, {-1, {}}},
        {"a frame of another origin",
         {100, 200, 50, 50},
         {{{90, 190, 20, 20}}, 0, 20, 20},
         {0, {100, 200, 20, 20}}},
        {"an empty frame takes nothing", {0, 0, 0, 100}, {{{0, 0, 0, 0}}}, {-1, {}}},
        {"a non-finite frame takes nothing", {0, 0, inf, 100}, {{{0, 0, 10, 10}}}, {-1, {}}},
        {"a box at NaN is passed over",
         frame,
         {{{nan, 10, 50, 20}, {10, 10, 50, 20}}},
         {1, {10, 10, 50, 20}}},
        {"a box of negative width is passed over", frame, {{{10, 10, -5, 20}}}, {-1, {}}},
        {"an infinite slide does not move it", frame, {{{170, 10, 50, 20}}, 0, inf, 0}, {-1, {}}},
    };
    for (const Case& c : cases)
    {
        // With a single label and nothing taken, only the frame can move it or leave it out.
        const std::vector<LabelPlacement> placed = layoutLabels(c.frame, {c.label});
        ASSERT_EQ(placed.size(), 1u) << c.what;
        EXPECT_EQ(placed[0].candidate, c.expected.candidate) << c.what;
        if (c.expected.candidate >= 0 && placed[0].placed())
        {
            EXPECT_EQ(placed[0].box, c.expected.box) << c.what << ": " << show(placed[0].box);
        }
    }
}

TEST(LabelBoxLayoutTest, TheShiftIsReadAgainstTheCandidateTaken)
{
    // Both first boxes are equal, so the second label has to move down by 10, which its limit of
    // 20 allows.
    const std::vector<LabelRequest> labels{{{{0, 0, 40, 10}}, 1},
                                           {{{0, 0, 40, 10}, {10, 2, 40, 10}}, 0, 0, 20}};
    const auto placed = layoutLabels(frame, labels);
    ASSERT_TRUE(placed[1].placed());
    // The first box slides down below the first label before the second box is tried.
    EXPECT_EQ(placed[1].candidate, 0);
    // The shift is the placed box less the candidate it came from, so a placement has to be read
    // with its own request. Here that is 10 - 0 = 10; measured from the second candidate at y 2 it
    // would be 8.
    EXPECT_DOUBLE_EQ(placed[1].shiftX(labels[1]), 0.0);
    EXPECT_DOUBLE_EQ(placed[1].shiftY(labels[1]), 10.0);
    // A placement that took no candidate gives a shift of 0 instead of looking one up.
    EXPECT_DOUBLE_EQ(LabelPlacement{}.shiftY(labels[1]), 0.0);
}

// Expected placements of one layout, against its requests.
void expectPlacements(const char* what, const std::vector<LabelRequest>& labels,
                      const std::vector<LabelPlacement>& placed, const std::vector<Expected>& expected)
{
    // A failed ASSERT leaves only this helper, so the caller goes on with its next case. It also
    // guards the indexing of expected below.
    ASSERT_EQ(placed.size(), expected.size()) << what;
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i].candidate, expected[i].candidate) << what << ", label " << i;
        if (expected[i].candidate >= 0 && placed[i].placed())
        {
            EXPECT_EQ(placed[i].box, expected[i].box)
                << what << ", label " << i << ": " << show(placed[i].box);
            // Checks the shift against the candidate actually taken, which need not be the first.
            // A box moved from x 180 to 150 has a shift of -30.
            EXPECT_DOUBLE_EQ(placed[i].shiftX(labels[i]),
                             expected[i].box.x - labels[i].candidates[std::size_t(expected[i].candidate)].x)
                << what;
        }
    }
}

// A label on a row of its own (a chart's axis value, a name on its line):
// moved along the row into the frame however far it reaches out, and only
// into it: a row move never clears another label, a slide does.
TEST(LabelBoxLayoutTest, ARowMovedIntoTheFrame)
{
    // The horizontal slide is fixed at 0, so any change in x comes from the row move alone. Only
    // the vertical slide can be asked for.
    const auto row = [](std::vector<LabelBox> candidates, int priority = 0, double slideY = 0.0)
    {
        LabelRequest request{std::move(candidates), priority, 0.0, slideY};
        request.moveRowIntoFrame = true;
        return request;
    };
    struct Case
    {
        const char* what;
        std::vector<LabelRequest> labels;
        std::vector<Expected> expected;
    };
    // A box of width 50 at x 180 ends at 230 and is moved to 150. Width 200 fits once x is 0, and
    // 201 has no place. The row move changes x only, so a box reaching y 110 stays out and the
    // next candidate is used. In the last case the box moves to x 150 first, and from there 12 up
    // and 12 down both clear the placed label; up wins the tie.
    const Case cases[] = {
        {"past the right side", {row({{180, 40, 50, 12}})}, {{0, {150, 40, 50, 12}}}},
        {"past the left side", {row({{-20, 40, 50, 12}})}, {{0, {0, 40, 50, 12}}}},
        {"however far", {row({{-500, 40, 50, 12}})}, {{0, {0, 40, 50, 12}}}},
        {"inside: where it is", {row({{30, 40, 50, 12}})}, {{0, {30, 40, 50, 12}}}},
        {"filling the row exactly", {row({{-3, 40, 200, 12}})}, {{0, {0, 40, 200, 12}}}},
        {"wider than the frame", {row({{0, 0, 201, 12}})}, {{-1, {}}}},
        {"past the bottom: not moved up, the next box taken",
         {row({{0, 90, 40, 20}, {0, 60, 40, 20}})},
         {{1, {0, 60, 40, 20}}}},
        {"where the move lands on a placed label: left out, not slid clear",
         {row({{150, 40, 50, 12}}, 1), row({{180, 40, 50, 12}})},
         {{0, {150, 40, 50, 12}}, {-1, {}}}},
        {"a slide starts from the moved box",
         {row({{150, 40, 50, 12}}, 1), row({{180, 40, 50, 12}}, 0, 12)},
         {{0, {150, 40, 50, 12}}, {0, {150, 28, 50, 12}}}},
    };
    for (const Case& c : cases)
        expectPlacements(c.what, c.labels, layoutLabels(frame, c.labels), c.expected);

    // Without the row move the same label needs a slide long enough.
    LabelRequest slid{{{180, 40, 50, 12}}, 0, 30, 0};
    // Going from x 180 to 150 takes exactly 30, so a limit of 30 is just enough and one of 10 is
    // not. The row move in the first case above needed no limit.
    EXPECT_EQ(layoutLabels(frame, {slid})[0].box, (LabelBox{150, 40, 50, 12}));
    slid.slideX = 10;
    EXPECT_FALSE(layoutLabels(frame, {slid})[0].placed());
}

// A value label kept on the plot area (x 60 to 200, y 20 to 100) beside the
// axis values left of it.
TEST(LabelBoxLayoutTest, ALabelWithAFrameOfItsOwnStaysInsideIt)
{
    const LabelBox plot{60, 20, 140, 80};
    // Builds a label of priority 0 with its own frame. It gets no vertical slide, so a candidate
    // above or below that frame can't be moved into it.
    const auto within =
        [](const LabelBox& own, std::vector<LabelBox> candidates, bool row = false, double slideX = 0.0)
    {
        LabelRequest request{std::move(candidates), 0, slideX, 0.0};
        request.frame = own;
        request.moveRowIntoFrame = row;
        return request;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<LabelRequest> labels;
        std::vector<Expected> expected;
    };
    // A label's own frame narrows the layout's frame and can't widen it: with an own frame 500
    // wide, a box ending at x 210 is still refused by the 200 of the layout. The box at y 5 would
    // fit the layout's frame and is refused only by the plot starting at y 20. A non-finite own
    // frame leaves the label out and does not fall back to the layout's frame.
    const Case cases[] = {
        {"moved along its row into its own frame",
         {within(plot, {{40, 30, 50, 12}}, true)},
         {{0, {60, 30, 50, 12}}}},
        {"slid into its own frame", {within(plot, {{50, 30, 50, 12}}, false, 20)}, {{0, {60, 30, 50, 12}}}},
        {"a box above the plot is passed over",
         {within(plot, {{120, 5, 50, 12}, {120, 50, 50, 12}})},
         {{1, {120, 50, 50, 12}}}},
        {"a label without a frame of its own keeps the layout's",
         {within(plot, {{60, 30, 50, 12}}), {{{10, 30, 40, 12}}}},
         {{0, {60, 30, 50, 12}}, {0, {10, 30, 40, 12}}}},
        {"its own frame is cut to the layout's", {within({0, 0, 500, 500}, {{190, 10, 20, 10}})}, {{-1, {}}}},
        {"a frame of its own outside the layout's leaves no place",
         {within({300, 0, 50, 50}, {{10, 10, 20, 12}}, true)},
         {{-1, {}}}},
        {"nor does a non-finite one", {within({nan, 0, 50, 50}, {{10, 10, 20, 12}})}, {{-1, {}}}},
    };
    for (const Case& c : cases)
        expectPlacements(c.what, c.labels, layoutLabels(frame, c.labels), c.expected);

    // Nothing fits a frame without area, not even a label without area.
    const std::vector<LabelRequest> empty{within({300, 0, 50, 50}, {{200, 10, 0, 0}}, true)};
    EXPECT_FALSE(layoutLabels(frame, empty, {}, 0.0, EmptyLabelBoxes::coverNothing)[0].placed());
}

// Many random labels in a small frame, with random slides, priorities and
// taken boxes: whatever is placed keeps the gap to every other placed box and
// to the taken ones, lies inside the frame and is one of its candidates slid
// within its limits; and the greatest label, alone in its class, is always
// placed when its first box is free of the taken ones.
TEST(LabelBoxLayoutTest, RandomLayoutsAreDisjointAndInside)
{
    // A fixed seed repeats the same layouts on every run. The standard leaves the distributions'
    // algorithms open, so another standard library may draw other numbers, and the checks below
    // therefore state rules and no exact boxes.
    std::mt19937 random(236);
    // Positions reach 20 past either side of the frame's width. Halved for y they run from -10 to
    // 110 around its height, so some boxes start outside and have to slide in or be left out.
    std::uniform_real_distribution<double> position(-20.0, 220.0);
    std::uniform_real_distribution<double> size(4.0, 60.0);
    std::uniform_int_distribution<int> priority(0, 3);
    std::uniform_int_distribution<int> count(1, 3);
    std::uniform_real_distribution<double> slide(0.0, 30.0);
    for (int round = 0; round < 200; ++round)
    {
        // The rounds take gaps of 0, 1 and 2 in turn.
        const double gap = round % 3;
        std::vector<LabelBox> taken;
        for (int i = 0; i < 3; ++i)
            taken.push_back({position(random), position(random) / 2, size(random), size(random) / 3});
        std::vector<LabelRequest> labels(30);
        for (LabelRequest& label : labels)
        {
            const int candidates = count(random);
            for (int k = 0; k < candidates; ++k)
                label.candidates.push_back(
                    {position(random), position(random) / 2, size(random), size(random) / 3});
            label.priority = priority(random);
            label.slideX = slide(random);
            label.slideY = slide(random);
        }
        // Priority 10 is above the 0 to 3 drawn for the others, so this label is served before all
        // of them, and its first box lies well inside the frame.
        labels[0].priority = 10;
        labels[0].candidates[0] = {10, 10, 20, 10};
        // Taken boxes outrank every priority, so those in conflict with the first label's box have
        // to go before the layout. The test uses the same gap as the layout; with a smaller one a
        // box could remain that still pushes the label away.
        taken.erase(std::remove_if(taken.begin(), taken.end(),
                                   [&](const LabelBox& t)
                                   { return labelBoxesConflict(t, labels[0].candidates[0], gap); }),
                    taken.end());

        const auto placed = layoutLabels(frame, labels, taken, gap);
        ASSERT_EQ(placed.size(), labels.size());
        // With its first box free, the greatest label must take it unmoved, whatever slide limits
        // it drew.
        EXPECT_EQ(placed[0].candidate, 0) << "round " << round;
        EXPECT_EQ(placed[0].box, labels[0].candidates[0]) << "round " << round;
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            if (!placed[i].placed())
                continue;
            const LabelBox& box = placed[i].box;
            EXPECT_TRUE(ci::geometry::labelBoxInside(box, frame)) << "round " << round << ": " << show(box);
            // The cast is sound only because labels without a place were skipped above; their
            // candidate is negative.
            const LabelBox& from = labels[i].candidates[static_cast<std::size_t>(placed[i].candidate)];
            EXPECT_EQ(box.width, from.width);
            EXPECT_EQ(box.height, from.height);
            // The shift is a difference of rounded sums, so a slide that uses its whole limit may
            // seem to pass it by the last bits.
            EXPECT_LE(std::abs(placed[i].shiftX(labels[i])), labels[i].slideX + 1e-9);
            EXPECT_LE(std::abs(placed[i].shiftY(labels[i])), labels[i].slideY + 1e-9);
            for (const LabelBox& t : taken)
                EXPECT_FALSE(labelBoxesConflict(box, t, gap)) << "round " << round << ": " << show(box);
            // Conflict is the same either way round, so each pair is checked once, from its lower
            // index.
            for (std::size_t j = i + 1; j < placed.size(); ++j)
            {
                if (placed[j].placed())
                {
                    EXPECT_FALSE(labelBoxesConflict(box, placed[j].box, gap))
                        << "round " << round << ": " << show(box) << " and " << show(placed[j].box);
                }
            }
        }
    }
}

// A label that belongs to a line: its box stands centred on the line at the
// start and moves along the line only, to the free length nearest the start.
LabelRequest onLine(std::vector<LabelPoint> points, double start, double width, double height,
                    double slide = std::numeric_limits<double>::infinity())
{
    LabelRequest request;
    // The point has to be read before the points are moved into the path below, which leaves the
    // vector without dependable content. For the line down x 100 and start 50 it is (100, 50), and
    // a 20 x 10 box then stands at (90, 45).
    const LabelPoint at = ci::geometry::labelPathPoint(points, start);
    request.candidates.push_back({at.x - width / 2, at.y - height / 2, width, height});
    request.path = LabelPath{std::move(points), start, slide};
    return request;
}

// Measures from a point to the nearest place on any segment without using the path functions under
// test. With fewer than two points there is no segment and the result is infinity.
double distanceToLine(const std::vector<LabelPoint>& line, double x, double y)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i)
    {
        const double dx = line[i].x - line[i - 1].x;
        const double dy = line[i].y - line[i - 1].y;
        const double span2 = dx * dx + dy * dy;
        // The share along the segment is clamped to 0 to 1, so a point beyond an end is measured
        // to that end. Two equal points would divide by zero, so they use the first. From (100, 0)
        // to (100, 100), the point (103, 50) gives a share of 0.5 and a distance of 3.
        const double u =
            span2 > 0 ? std::clamp(((x - line[i - 1].x) * dx + (y - line[i - 1].y) * dy) / span2, 0.0, 1.0)
                      : 0.0;
        best = std::min(best, std::hypot(line[i - 1].x + u * dx - x, line[i - 1].y + u * dy - y));
    }
    return best;
}

TEST(LabelBoxLayoutTest, ALabelOnALineMovesAlongItOnly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Down x = 100 through the frame's height; down, then right along y = 50.
    const std::vector<LabelPoint> down{{100, 0}, {100, 100}};
    // The first leg is 40 long and the second 80, so length 67 lies 27 along the second leg, at x
    // 127.
    const std::vector<LabelPoint> bent{{100, 10}, {100, 50}, {180, 50}};
    struct Case
    {
        const char* what;
        std::vector<LabelBox> taken;
        LabelRequest label;
        Expected expected;
        double position;
    };
    // All cases use gap 2, so a box 10 high needs its centre 5 + 2 = 7 from a taken edge. A taken
    // box from y 36 to 48 leaves 29 above or 55 below; from start 50 the lower one is nearer. One
    // from 45 to 55 leaves 38 and 62, both 12 away, and the smaller length wins. Round the bend
    // the centre must reach x 120 + 7 = 127, which is length 67.
    const Case cases[] = {
        {"free at its start: stays", {}, onLine(down, 50, 20, 10), {0, {90, 45, 20, 10}}, 50},
        {"a box at the start: moved down the line just clear, keeping the gap",
         {{85, 36, 30, 12}},
         onLine(down, 50, 20, 10),
         {0, {90, 50, 20, 10}},
         55},
        {"the nearer way out is up", {{85, 48, 30, 20}}, onLine(down, 50, 20, 10), {0, {90, 36, 20, 10}}, 41},
        {"both ways alike: the shorter length",
         {{85, 45, 30, 10}},
         onLine(down, 50, 20, 10),
         {0, {90, 33, 20, 10}},
         38},
        {"not sideways however close a free place is",
         {{80, 0, 40, 100}},
         onLine(down, 50, 10, 10),
         {-1, {}},
         0},
        {"a slide too short", {{85, 40, 30, 20}}, onLine(down, 50, 20, 10, 5), {-1, {}}, 0},
        {"past the end of the frame at the start: moved in along the line",
         {},
         onLine(down, 0, 20, 10),
         {0, {90, 0, 20, 10}},
         5},
        {"round the bend when the first leg is taken",
         {{80, 0, 40, 45}},
         onLine(bent, 20, 10, 10),
         {0, {122, 45, 10, 10}},
         67},
        {"a line outside the frame", {}, onLine({{250, 10}, {250, 90}}, 40, 10, 10), {-1, {}}, 0},
        {"a point that is not finite", {}, onLine({{100, 10}, {nan, 50}}, 10, 10, 10), {-1, {}}, 0},
        {"one point: the box stays", {}, onLine({{50, 50}}, 0, 10, 10), {0, {45, 45, 10, 10}}, 0},
    };
    for (const Case& c : cases)
    {
        const auto placed = layoutLabels(frame, {c.label}, c.taken, 2.0);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].candidate, c.expected.candidate) << c.what;
        // A label left out has neither a box nor a position, so the 0 given as position in those
        // cases is not compared.
        if (c.expected.candidate < 0 || !placed[0].placed())
            continue;
        // Lengths along a line come back to pixels through a division: equal but for the last bits.
        EXPECT_NEAR(placed[0].box.x, c.expected.box.x, 1e-9) << c.what << ": " << show(placed[0].box);
        EXPECT_NEAR(placed[0].box.y, c.expected.box.y, 1e-9) << c.what << ": " << show(placed[0].box);
        EXPECT_EQ(placed[0].box.width, c.expected.box.width) << c.what;
        // The position is the length along the line from its first point to the centre of the box.
        // A start at 0 needs 5 more to bring a box 10 high under the frame's top edge.
        EXPECT_NEAR(placed[0].pathPosition, c.position, 1e-9) << c.what;
    }
}

// Isotherm-like lines closer together than a label is wide, each with a value
// at either end: every placed label stands centred on its own line, none
// covers another, and every line keeps at least one of its values.
TEST(LabelBoxLayoutTest, LabelsOnCloseLinesStayOnTheirOwnAndApart)
{
    const LabelBox screen{0, 0, 400, 300};
    // Labels are 36 wide and keep a gap of 2, so at one height their centres need 38 between them.
    // At spacing 4 lines up to nine apart compete for the same height, at spacing 15 lines up to
    // two apart.
    for (const double spacing : {4.0, 7.5, 15.0})
    {
        SCOPED_TRACE(spacing);
        std::vector<std::vector<LabelPoint>> lines;
        std::vector<LabelRequest> labels;
        std::vector<std::size_t> lineOf;
        for (int i = 0; i < 12; ++i)
        {
            std::vector<LabelPoint> line;
            // The points run from y 10 to 290. The lines with half a label on either side stay
            // within the 400 of the screen's width, so labels have to move because of one another
            // and not because of its sides.
            for (int k = 0; k <= 140; ++k)
            {
                const double y = 10.0 + 2.0 * k;
                line.push_back({120.0 + spacing * i + 6.0 * std::sin(y / 30.0 + 0.2 * i), y});
            }
            lines.push_back(line);
            const double length = ci::geometry::labelPathLength(line);
            // Every line gets one value near its start with priority 1 and one near its end with
            // priority 0. All the first values are thus served before any second one can take
            // their room.
            for (const bool last : {false, true})
            {
                labels.push_back(onLine(line, last ? length - 6.0 : 6.0, 36.0, 12.0));
                labels.back().priority = last ? 0 : 1;
                // The requests of all lines go into one list, so this records which line each
                // belongs to.
                lineOf.push_back(lines.size() - 1);
            }
        }
        const double gap = 2.0;
        const auto placed = layoutLabels(screen, labels, {}, gap);
        std::vector<int> perLine(lines.size(), 0);
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            if (!placed[i].placed())
                continue;
            ++perLine[lineOf[i]];
            const LabelBox& box = placed[i].box;
            EXPECT_TRUE(ci::geometry::labelBoxInside(box, screen)) << i;
            const double cx = box.x + box.width / 2;
            const double cy = box.y + box.height / 2;
            // Looks for the nearest place on the line by separate arithmetic, so an error in the
            // path functions can't hide a label that has left its line.
            EXPECT_LT(distanceToLine(lines[lineOf[i]], cx, cy), 1.0) << "label " << i << " off its line";
            // The reported position must lead back to the centre of the box, so that a caller can
            // use either of them.
            const LabelPoint at = ci::geometry::labelPathPoint(lines[lineOf[i]], placed[i].pathPosition);
            EXPECT_NEAR(at.x, cx, 1e-6) << i;
            EXPECT_NEAR(at.y, cy, 1e-6) << i;
            for (std::size_t j = i + 1; j < placed.size(); ++j)
            {
                if (placed[j].placed())
                {
                    EXPECT_FALSE(labelBoxesConflict(box, placed[j].box, gap)) << i << " and " << j;
                }
            }
        }
        // Twelve labels stacked with their gaps need 12 * 12 + 11 * 2 = 166 of the 280 in height,
        // so there is room for one on every line even if none fit side by side.
        for (std::size_t l = 0; l < lines.size(); ++l)
            EXPECT_GE(perLine[l], 1) << "line " << l;
    }
}

} // namespace
