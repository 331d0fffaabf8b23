// The T node's annotations: the ISO 10211 check, letters and dimensions, the
// unheated room, the psi section elements, the boundary marks, the defaults
// of the two roads to a T, and the inputs the check refuses.

#include "BridgeGeneratorTSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGenerator::Point;

// Walls 0.3 and 0.2 thick (xb = 0.1 unaligned), a floor 0.2 thick, each of
// one layer.
BridgeGeneratorInput simpleT(const char* unheated = "none", const char* psi = "int_ext")
{
    // The bottom wall runs through the junction, the outer faces are not flush and there is no
    // node. Since xb is the top wall's thickness less the bottom wall's, both inner faces lie at x
    // = 0.3: the top wall spans 0 to 0.3, the bottom wall 0.1 to 0.3.
    BridgeGeneratorInput input = tNode("bottom", false, false);
    setLayers(input, "top_layers", {{0.3, "standard", false}});
    setLayers(input, "bottom_layers", {{0.2, "standard", false}});
    setLayers(input, "horizontal_layers", {{0.2, "standard", true}});
    nodeOf(input)["unheated_position"] = std::string(unheated);
    nodeOf(input)["psi_type"] = std::string(psi);
    return input;
}

// Takes the texts of the last three labels, which stand in the order outside, top room, bottom
// room; labels before them are ignored. With fewer than three the unsigned subtraction wraps to a
// huge index, the loop does not run and the result is empty, so a comparison with three letters
// fails without reading outside the list.
std::vector<std::wstring> letters(const BridgeGeneratorOutput& output)
{
    std::vector<std::wstring> texts;
    for (std::size_t i = output.labels.size() - 3; i < output.labels.size(); ++i)
        texts.push_back(output.labels[i].second);
    return texts;
}

} // namespace

TEST(BridgeGeneratorTAnnotationsTest, MinimumLengthsFirstShortPartOnly)
{
    // Lengths are in metres, while the warning text gives millimetres. The expected minimum is the
    // larger of 1 m and three times the thickness of the part: a floor of 0.2 gives 0.6 and so
    // 1.0, a floor of 0.5 gives 1.5.
    struct Case
    {
        const char* name;
        double floor, lh, lt, lb;
        const char* key; // nullptr: no warning
        double minimum;
        const wchar_t* text;
    };
    // "WithinTolerance" is 0.1 mm short of 1 m and must stay silent. In "TopBeforeBottom" both
    // walls are too short, yet only the top one is reported.
    const std::vector<Case> cases = {
        {"Floor", 0.2, 0.9, 1.5, 1.5, "min_horizontal_width", 1.0,
         L"ISO 10211 WARNING: horizontal width must be at least 1000.00 mm"},
        {"WithinTolerance", 0.2, 0.9999, 1.5, 1.5, nullptr, 0.0, L""},
        {"ThickFloor", 0.5, 0.9, 1.5, 1.5, "min_horizontal_width", 1.5,
         L"ISO 10211 WARNING: horizontal width must be at least 1500.00 mm"},
        {"TopBeforeBottom", 0.2, 1.5, 0.5, 0.5, "min_top_width", 1.0,
         L"ISO 10211 WARNING: top width must be at least 1000.00 mm"},
        {"Bottom", 0.2, 1.5, 1.5, 0.5, "min_bottom_width", 1.0,
         L"ISO 10211 WARNING: bottom width must be at least 1000.00 mm"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input = simpleT();
        setLayers(input, "horizontal_layers", {{c.floor, "standard", true}});
        nodeOf(input)["horizontal_width"] = c.lh;
        nodeOf(input)["top_width"] = c.lt;
        nodeOf(input)["bottom_width"] = c.lb;
        const BridgeGeneratorOutput output = generatedT(input);
        EXPECT_EQ(output.warnings, c.text);
        // A warning comes with exactly one entry in the map, and no warning with none, so a second
        // short part must not leave its minimum there either.
        ASSERT_EQ(output.minimumLengths.size(), c.key ? 1u : 0u);
        if (c.key)
        {
            EXPECT_DOUBLE_EQ(ci::dparam(c.key, output.minimumLengths), c.minimum);
        }
    }
}

TEST(BridgeGeneratorTAnnotationsTest, LettersAndDimensionsStandByTheThickestPart)
{
    // With a node 0.4 thick Dw = 0.4, not Dt = 0.3.
    BridgeGeneratorInput input = simpleT();
    // The node is thicker than both walls, which tells the two candidates for the letters'
    // distance apart: 0.4 * 0.4 = 0.16 outside the outer face, where the top wall's 0.3 would give
    // 0.12. The room letters stand at 1.4 * 0.4 = 0.56.
    nodeOf(input)["node"] = true;
    setLayers(input, "node_layers", {{0.4, "standard", false}});
    const BridgeGeneratorOutput output = generatedT(input);
    // Must stop the test when it fails, since the indices below count back from the end and would
    // wrap around.
    ASSERT_GE(output.labels.size(), 3u);
    const std::size_t n = output.labels.size();
    expectPoint(output.labels[n - 3].first, {-0.16, 0.0}, "B");
    expectPoint(output.labels[n - 2].first, {0.56, 0.75}, "top room");
    expectPoint(output.labels[n - 1].first, {0.56, -0.95}, "bottom room");
    // Each dimension stands off its part by a fifth of that part's own thickness, not of the
    // node's: 0.04 above the floor, 0.06 outside the top wall, 0.04 outside the bottom wall's face
    // at xb = 0.1. Along the part it sits at the middle, for the bottom wall between -0.2 and -1.7
    // at -0.95.
    ASSERT_EQ(output.dimensionLabels.size(), 3u);
    EXPECT_DOUBLE_EQ(output.dimensionLabels[0].length, 1.5);
    expectPoint(output.dimensionLabels[0].centre, {0.4 + 0.75, 0.04}, "horizontal dimension");
    EXPECT_DOUBLE_EQ(output.dimensionLabels[0].angle, 0.0);
    expectPoint(output.dimensionLabels[1].centre, {-0.06, 0.75}, "top dimension");
    expectPoint(output.dimensionLabels[2].centre, {0.1 - 0.04, -0.95}, "bottom dimension");
    // The angle is in radians: pi / 2 for the upright dimension, 0 for the level one above.
    EXPECT_NEAR(output.dimensionLabels[2].angle, 1.5707963267948966, 1e-15);
    EXPECT_EQ(output.flowDirectionHint, 2);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, 0);
    EXPECT_EQ(output.gravityDirection, 3);
}

namespace
{

// The lines the six marks lie on, in their order, and the index each gives.
struct Mark
{
    // Decides how the coordinate is read: an x for a vertical line, a y for a horizontal one.
    bool vertical;
    double coordinate;
    int index;
};

// The marks' lines in the order the points come, one entry per run of
// points on the same line.
std::vector<Mark> markRuns(const BridgeGeneratorOutput& output, const std::vector<Mark>& lines)
{
    std::vector<Mark> runs;
    for (const auto& [p, index] : output.boundaryPoints)
    {
        // A point belongs to a line only if both its position and its index agree, so a mark in
        // the right place with the wrong index counts as off every line. The search runs to the
        // end of the list, so where two lines with the same index cross, the later one wins: (1.8,
        // 1.5) with -1 goes to the cut at x = 1.8 and not to the one at y = 1.5.
        const Mark* line = nullptr;
        for (const Mark& m : lines)
            if (std::fabs((m.vertical ? p.x : p.y) - m.coordinate) < 1e-9 && m.index == index)
                line = &m;
        if (!line)
        {
            // Reports the stray point without ending the test, then leaves it out of the runs so
            // that the rest can still be compared.
            ADD_FAILURE() << "a mark off every line at (" << p.x << ", " << p.y << ") with " << index;
            continue;
        }
        // Only the previous run is looked at. A line that is left and taken up again gives a
        // second entry, so interleaved marks show up as too many runs. The exact comparison of
        // coordinates holds because both are copied from the same list of lines.
        if (runs.empty() || runs.back().vertical != line->vertical ||
            runs.back().coordinate != line->coordinate)
            runs.push_back(*line);
    }
    return runs;
}

} // namespace

TEST(BridgeGeneratorTAnnotationsTest, TheUnheatedRoomForLettersMarksAndSections)
{
    // Lt = Lb = 1.5, Dh = 0.2: yE = -1.7, X = 1.8; xT = 0.15, xB = 0.2, yM = -0.1.
    struct Case
    {
        const char* position;
        std::vector<std::wstring> letters;
        // The index of the marks on the floor's upper face, y = 0, and lower face, y = -0.2. It is
        // 2 on the side of an unheated room given as "top" or "bottom", otherwise 0.
        int upperIndex, lowerIndex;
        bool topCutMarked;
        // "int" lines: their starts and ends.
        Point firstStart, firstEnd, secondStart, secondEnd;
        // The starts of the "ext" lines. Their ends have no expected values here; they are only
        // compared between "ext" and "int_ext".
        Point firstExt, secondExt;
    };
    // With "none" the elements are the two walls, and their "ext" lines both start at the floor's
    // mid-height, -0.1. In the other rows they are the heated room's wall and the floor. Under
    // "top" the bottom wall's "int" line starts at the floor's lower face, -0.2, and its "ext"
    // line at the upper face, 0.0; the floor's lines start at the inner face, 0.3, and the outer
    // face, 0.0. "top_external" and "attic" share this geometry but keep the letter A and the
    // index 0.
    const std::vector<Case> cases = {
        {"none",
         {L"B", L"A", L"A"},
         0,
         0,
         true,
         {0.15, 0.0},
         {0.15, 1.5},
         {0.2, -0.2},
         {0.2, -1.7},
         {0.15, -0.1},
         {0.2, -0.1}},
        {"top",
         {L"B", L"C", L"A"},
         2,
         0,
         true,
         {0.2, -0.2},
         {0.2, -1.7},
         {0.3, -0.1},
         {1.8, -0.1},
         {0.2, 0.0},
         {0.0, -0.1}},
        {"bottom",
         {L"B", L"A", L"C"},
         0,
         2,
         true,
         {0.15, 0.0},
         {0.15, 1.5},
         {0.3, -0.1},
         {1.8, -0.1},
         {0.15, -0.2},
         {0.0, -0.1}},
        {"top_external",
         {L"B", L"A", L"A"},
         0,
         0,
         false,
         {0.2, -0.2},
         {0.2, -1.7},
         {0.3, -0.1},
         {1.8, -0.1},
         {0.2, 0.0},
         {0.0, -0.1}},
        {"attic",
         {L"B", L"A", L"A"},
         0,
         0,
         true,
         {0.2, -0.2},
         {0.2, -1.7},
         {0.3, -0.1},
         {1.8, -0.1},
         {0.2, 0.0},
         {0.0, -0.1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        const BridgeGeneratorOutput in = generatedT(simpleT(c.position, "int"));
        EXPECT_EQ(letters(in), c.letters);
        // The elements are dereferenced by index below, so a wrong count has to end the test here.
        ASSERT_EQ(in.sectionElements.size(), 2u);
        expectPoint(in.sectionElements[0]->getV1(0), c.firstStart, "first int start");
        expectPoint(in.sectionElements[0]->getV2(0), c.firstEnd, "first end");
        expectPoint(in.sectionElements[1]->getV1(0), c.secondStart, "second int start");
        expectPoint(in.sectionElements[1]->getV2(0), c.secondEnd, "second end");

        const BridgeGeneratorOutput ext = generatedT(simpleT(c.position, "ext"));
        ASSERT_EQ(ext.sectionElements.size(), 2u);
        expectPoint(ext.sectionElements[0]->getV1(0), c.firstExt, "first ext start");
        expectPoint(ext.sectionElements[1]->getV1(0), c.secondExt, "second ext start");

        // Both: length 0 the "ext" line, length 1 the "int" line.
        const BridgeGeneratorOutput both = generatedT(simpleT(c.position, "int_ext"));
        ASSERT_EQ(both.sectionElements.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            const auto& element = *both.sectionElements[k];
            expectPoint(element.getV1(0), ext.sectionElements[k]->getV1(0), "length 0 start");
            expectPoint(element.getV2(0), ext.sectionElements[k]->getV2(0), "length 0 end");
            // The element shows its second length 0.05 m to the left of the line.
            const Point start = in.sectionElements[k]->getV1(0);
            const Point end = in.sectionElements[k]->getV2(0);
            const Point d = end - start;
            const double length = std::hypot(d.x, d.y);
            // The direction turned a quarter to the left and scaled to 0.05: an upward line (0,
            // 1.5) is shifted by (-0.05, 0), a floor line (1.5, 0) by (0, 0.05). This needs a line
            // of non-zero length.
            const Point shown{-0.05 * d.y / length, 0.05 * d.x / length};
            expectPoint(element.getV1(1), start + shown, "length 1 start");
            expectPoint(element.getV2(1), end + shown, "length 1 end");
            EXPECT_DOUBLE_EQ(element.m_width, in.sectionElements[k]->m_width);
        }
        // 1.1 times the thickness crossed: the top wall 0.3, the others 0.2.
        EXPECT_NEAR(in.sectionElements[0]->m_width, c.firstStart.x == 0.15 ? 0.33 : 0.22, 1e-12);
        // The second element crosses either the bottom wall or the floor, both 0.2 thick, so its
        // width is 1.1 * 0.2 = 0.22 in every row.
        EXPECT_NEAR(in.sectionElements[1]->m_width, 0.22, 1e-12);

        // The six marks in order; "top_external" leaves out the top cut.
        std::vector<Mark> expected = {
            {false, 1.5, -1},           {false, -1.7, -1},           {true, 1.8, -1},
            {false, 0.0, c.upperIndex}, {false, -0.2, c.lowerIndex}, {true, 0.0, 1}};
        // Relies on the top cut being the first entry of the list.
        if (!c.topCutMarked)
            expected.erase(expected.begin());
        // The shortened list is also the one the points are matched against, so under
        // "top_external" a mark left on the top cut is reported as off every line.
        const std::vector<Mark> runs = markRuns(in, expected);
        ASSERT_EQ(runs.size(), expected.size());
        for (std::size_t k = 0; k < runs.size(); ++k)
        {
            // Position and order are all that remain to compare; the index was already matched
            // when the run was built.
            EXPECT_EQ(runs[k].vertical, expected[k].vertical) << k;
            EXPECT_EQ(runs[k].coordinate, expected[k].coordinate) << k;
        }
    }
}

// With the outer faces flush the two walls' inner faces differ: the
// horizontal element's internal length starts at the inner face of the wall
// of the heated room, the bottom wall's under an unheated room above, the top
// wall's over an unheated room below. X = 1.5 + 0.3 = 1.8, yM = -0.1.
TEST(BridgeGeneratorTAnnotationsTest, TheFloorsInternalLengthStartsAtTheHeatedRoomsWall)
{
    struct Case
    {
        const char* unheated;
        double top, bottom;
        double internalStart;
    };
    // With the outer faces at x = 0 a wall's thickness is also the x of its inner face. In the
    // first row the heated room is below, so the floor's internal length starts at the bottom
    // wall's 0.2 and measures 1.8 - 0.2 = 1.6. Each pair of thicknesses also appears swapped, so
    // that taking always the thicker or always the thinner wall fails.
    const std::vector<Case> cases = {
        {"top", 0.3, 0.2, 0.2},
        {"top", 0.2, 0.3, 0.3},
        {"bottom", 0.3, 0.2, 0.3},
        {"bottom", 0.2, 0.3, 0.2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.unheated) + " top " + std::to_string(c.top));
        for (const char* psi : {"int", "int_ext"})
        {
            SCOPED_TRACE(psi);
            BridgeGeneratorInput input = simpleT(c.unheated, psi);
            // Needed for the test to tell anything: unaligned, as simpleT sets it, the two inner
            // faces coincide and either wall would give the same start.
            nodeOf(input)["bottom_left_aligned"] = true;
            setLayers(input, "top_layers", {{c.top, "standard", false}});
            setLayers(input, "bottom_layers", {{c.bottom, "standard", false}});
            const BridgeGeneratorOutput output = generatedT(input);
            ASSERT_EQ(output.sectionElements.size(), 2u);
            const auto& horizontal = *output.sectionElements[1];
            // "int" alone puts the internal length first; with "int_ext" the external one takes
            // index 0 and the internal moves to 1.
            const int internal = std::string(psi) == "int" ? 0 : 1;
            EXPECT_NEAR(horizontal.getLength(internal), 1.8 - c.internalStart, 1e-12);
            EXPECT_NEAR(horizontal.m_v1[static_cast<std::size_t>(internal)].x, c.internalStart, 1e-12);
            if (internal == 1)
            {
                EXPECT_NEAR(horizontal.getLength(0), 1.8, 1e-12) << "the external length from the outer face";
            }
        }
    }
}

TEST(BridgeGeneratorTAnnotationsTest, SectionElementsByPsiType)
{
    struct Case
    {
        const char* psi;
        const char* unheated;
        bool withTop;
        std::size_t elements;
    };
    // Without a top wall its element is simply missing and the other one stays. Under "top" the
    // elements belong to the bottom wall and the floor, so the count remains 2.
    const std::vector<Case> cases = {
        {"ext", "none", false, 1u},     // only the bottom wall's
        {"int_ext", "none", false, 1u}, //
        {"int", "bottom", false, 1u},   // the horizontal element's
        {"ext", "top", false, 2u},      // the top wall gets none anyway
        {"chi", "none", true, 0u},      // no element for another type
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.psi) + " " + c.unheated);
        BridgeGeneratorInput input = simpleT(c.unheated, c.psi);
        if (!c.withTop)
            setLayers(input, "top_layers", {});
        const BridgeGeneratorOutput output = generatedT(input);
        EXPECT_EQ(output.sectionElements.size(), c.elements);
    }
    // With no top wall's element before it, the bottom wall's comes first. Its line runs along the
    // wall's middle, -0.2 + 0.1 = -0.1, down to -0.2 - 1.5 = -1.7.
    BridgeGeneratorInput input = simpleT("none", "ext");
    setLayers(input, "top_layers", {});
    const BridgeGeneratorOutput output = generatedT(input);
    ASSERT_EQ(output.sectionElements.size(), 1u);
    // Dt = 0: xb = -0.2.
    expectPoint(output.sectionElements[0]->getV2(0), {-0.1, -1.7}, "bottom wall's element");
}

// The descriptors give "bottom_left_aligned" true and "node_composition"
// "bottom"; without those keys the generator takes false and no composition.
// Both roads draw the top wall, the horizontal element and the bottom wall
// once each, the panel's with the bottom wall through the junction.
TEST(BridgeGeneratorTAnnotationsTest, TheDefaultTThroughBothRoads)
{
    // Both roads start from the same input; only the panel's copy is then completed from the
    // descriptors.
    BridgeGeneratorInput plain = defaultInput("__t1__");
    BridgeGeneratorInput panel = defaultInput("__t1__");
    ASSERT_TRUE(ci::makeDefault(
        nodeOf(panel), ci::ParameterMapVector(*BridgeGenerator::getNodeDescriptors("__t1__")), true, false));
    EXPECT_TRUE(ci::bparam("bottom_left_aligned", nodeOf(panel)));
    std::string composition;
    ci::get_param("node_composition", nodeOf(panel), composition);
    EXPECT_EQ(composition, "bottom");
    // Makes sure that the plain input really lacks the key; otherwise the two roads would not
    // differ in the way tested.
    EXPECT_EQ(nodeOf(plain).count("bottom_left_aligned"), 0u);

    // Walls of two 0.1 layers, a floor of 0.2, all 1.0 long: X = 1.2.
    const std::vector<Box> plainPieces = {{0.0, -0.2, 1.2, 0.0},
                                          {0.0, 0.0, 0.1, 1.0},
                                          {0.1, 0.0, 0.2, 1.0},
                                          {0.0, -1.2, 0.1, -0.2},
                                          {0.1, -1.2, 0.2, -0.2}};
    // The same ground as the plain pieces, 0.64 in area, but the junction square from x = 0 to 0.2
    // and y = -0.2 to 0 now belongs to the bottom wall: the floor starts at 0.2 and the wall
    // layers reach up to 0.
    const std::vector<Box> panelPieces = {{0.2, -0.2, 1.2, 0.0},
                                          {0.0, 0.0, 0.1, 1.0},
                                          {0.1, 0.0, 0.2, 1.0},
                                          {0.0, -1.2, 0.1, 0.0},
                                          {0.1, -1.2, 0.2, 0.0}};
    // The pairs hold pointers, so neither the inputs nor the lists of boxes are copied for the
    // loop.
    for (const auto& [road, pieces] : {std::pair{&plain, &plainPieces}, std::pair{&panel, &panelPieces}})
    {
        const BridgeGeneratorOutput output = generatedT(*road);
        expectBoxes(output, *pieces);
        expectSeedsInsideAndNoOverlap(output);
        EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
        // Lengths of 1.0 just reach the minimum, since three times 0.2 stays below 1 m.
        EXPECT_TRUE(output.warnings.empty());
        EXPECT_EQ(output.boundaries.size(), 3u);
    }
}

TEST(BridgeGeneratorTAnnotationsTest, RefusedAndAcceptedInputs)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(BridgeGeneratorInput&);
        // A piece of text the error message must contain, not the whole message.
        const wchar_t* named; // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"UnheatedBottomWithoutBoundary",
         [](BridgeGeneratorInput& in)
         {
             nodeOf(in)["unheated_position"] = std::string("bottom");
             // An unheated room below needs its own boundary condition, so the position is refused
             // once that key is gone.
             nodeOf(in).erase("unheated_boundary");
         },
         L"Unheated position (unheated_position)"},
        {"UnheatedTopWithoutBoundary",
         [](BridgeGeneratorInput& in)
         {
             nodeOf(in)["unheated_position"] = std::string("top");
             nodeOf(in).erase("unheated_boundary");
         },
         L"unheated_boundary"},
        {"NaNLowering",
         [](BridgeGeneratorInput& in)
         { nodeOf(in)["node_lowering"] = std::numeric_limits<double>::quiet_NaN(); },
         L"Node lowering (node_lowering)"},
        {"NegativeBalconyLayer",
         [](BridgeGeneratorInput& in) {
             // The message counts layers from 1, so the first and only row is named as layer 1.
             setLayers(in, "balcony_layers", {{-0.1, "standard", true}});
         },
         L"Balcony layers (balcony_layers), layer 1, Thickness (thickness)"},
        // Handled on purpose by the layout.
        {"TopExternalWithoutBoundary",
         [](BridgeGeneratorInput& in)
         {
             // Accepted without the key, unlike "top": this position gives neither room the
             // unheated index, as the marks test shows.
             nodeOf(in)["unheated_position"] = std::string("top_external");
             nodeOf(in).erase("unheated_boundary");
         },
         nullptr},
        {"NegativeLowering", [](BridgeGeneratorInput& in) { nodeOf(in)["node_lowering"] = -0.2; }, nullptr},
        {"EmptyTopList", [](BridgeGeneratorInput& in) { setLayers(in, "top_layers", {}); }, nullptr},
        {"NodeOfThicknessZero",
         [](BridgeGeneratorInput& in)
         {
             // The switch is on but the layers add up to nothing; such a node counts as absent and
             // is no error.
             nodeOf(in)["node"] = true;
             setLayers(in, "node_layers", {{0.0, "standard", false}});
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case changes a fresh default input, so no change carries over to the next one.
        BridgeGeneratorInput input = defaultInput("__t1__");
        c.change(input);
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(input, {}, output);
        if (!c.named)
        {
            // Accepted means more than no message: at least one area must have been drawn.
            EXPECT_TRUE(output.inputError.empty());
            EXPECT_FALSE(output.areaMaterials.empty());
            continue;
        }
        EXPECT_NE(output.inputError.find(c.named), std::wstring::npos)
            << std::string(output.inputError.begin(), output.inputError.end());
        // A refused input must leave the output undrawn, with no lines and no boundaries beside
        // the message.
        EXPECT_TRUE(output.lines.empty());
        EXPECT_TRUE(output.boundaries.empty());
    }
}

} // namespace Veltrin::test
