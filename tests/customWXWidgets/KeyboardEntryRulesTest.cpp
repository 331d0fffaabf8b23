// Typed entry of the construction-line tools without a window: the values
// taken from the running tool, the dialogs' descriptor lists, and what the
// confirmed values do to a real construction-line editor, refusals included.
// Expected coordinates are worked out by hand.

#include "wxTorviGraph2DPrimitivesPanel/KeyboardEntryRules.h"
#include "wxTorviGraph2DPrimitivesPanel/KeyboardEntryApply.h"

#include "LinesEditorSupport.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace lines_editor_test;
namespace ke = TorviKastelworksWidgets::keyboard_entry;
using ke::vec2f;

// Typed points are stored as float, and 0.6f differs from 0.6 by about 2e-8, so computed
// coordinates are compared within this margin.
const double kTolerance = 1e-6;

// The type in the any_cast must match the stored one exactly. A default of another type, or a
// missing one, throws and fails the test; a double is not converted to a vec2f. The same goes for
// numberDefault.
vec2f pointDefault(const ci::ParameterMap& d)
{
    return boost::any_cast<vec2f>(d.at("default"));
}
double numberDefault(const ci::ParameterMap& d)
{
    return boost::any_cast<double>(d.at("default"));
}
std::string text(const ci::ParameterMap& d, const char* key)
{
    std::string s;
    ci::get_param(key, d, s);
    return s;
}
std::wstring wide(const ci::ParameterMap& d, const char* key)
{
    std::wstring s;
    ci::get_param(key, d, s);
    return s;
}
bool flag(const ci::ParameterMap& d, const char* key)
{
    bool b = false;
    ci::get_param(key, d, b);
    return b;
}
// Returns a reference to the list held inside the alternative, not a copy, so the map passed in
// must live as long as the result is used.
const std::vector<ci::ParameterMap>& fields(const ci::ParameterMap& alternative)
{
    return boost::any_cast<const std::vector<ci::ParameterMap>&>(alternative.at("parameter_map"));
}

TEST(KeyboardEntryInputs, AreTakenFromTheRunningToolsPointsAndPreview)
{
    // The preview holds the four sides as pairs of end points, which is why the corners appear
    // twice. Position 3 ends the second side and is the corner opposite the first one.
    const std::vector<Vec> rectanglePreview = {Vec(1, 1), Vec(4, 1), Vec(4, 1), Vec(4, 5),
                                               Vec(4, 5), Vec(1, 5), Vec(1, 5), Vec(1, 1)};
    // For the first point (0, 0) and the mouse at (3, 4), the length is 5 and the direction (3/5,
    // 4/5). Without a preview the direction is (0, 1) and the length 0.1, so a dialog still has
    // usable defaults. With the mouse on the first point both become zero, and no division by zero
    // may turn them into NaN.
    const struct
    {
        const char* what;
        std::vector<Vec> points;
        std::vector<Vec> preview;
        bool byEnter;
        vec2f p0, q, d;
        double len;
        vec2f last;
        bool fromFirstPoint;
    } cases[] = {
        {"no points", {}, {}, true, {0, 0}, {0, 0}, {0, 1}, 0.1, {0, 0}, false},
        {"first point, mouse at (3, 4)",
         {Vec(0, 0)},
         {Vec(0, 0), Vec(3, 4)},
         true,
         {0, 0},
         {3, 4},
         {0.6f, 0.8f},
         5.0,
         {0, 0},
         true},
        {"mouse on the first point",
         {Vec(2, 2)},
         {Vec(2, 2), Vec(2, 2)},
         true,
         {2, 2},
         {2, 2},
         {0, 0},
         0.0,
         {2, 2},
         true},
        {"first point without preview", {Vec(2, 2)}, {}, true, {2, 2}, {0, 0}, {0, 1}, 0.1, {2, 2}, true},
        // The corner under the mouse is preview position 3: width 3, height 4.
        {"rectangle's eight points",
         {Vec(1, 1)},
         rectanglePreview,
         false,
         {1, 1},
         {4, 5},
         {0.6f, 0.8f},
         5.0,
         {1, 1},
         false},
        {"strip's last vertex",
         {Vec(0, 0), Vec(1, 0), Vec(1, 2)},
         {},
         true,
         {0, 0},
         {0, 0},
         {0, 1},
         0.1,
         {1, 2},
         true},
        {"a click, with points",
         {Vec(0, 0)},
         {Vec(0, 0), Vec(3, 4)},
         false,
         {0, 0},
         {3, 4},
         {0.6f, 0.8f},
         5.0,
         {0, 0},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ke::Inputs in = ke::deriveInputs(c.points, c.preview, c.byEnter);
        EXPECT_NEAR(in.p0.x, c.p0.x, kTolerance);
        EXPECT_NEAR(in.p0.y, c.p0.y, kTolerance);
        EXPECT_NEAR(in.q.x, c.q.x, kTolerance);
        EXPECT_NEAR(in.q.y, c.q.y, kTolerance);
        EXPECT_NEAR(in.d.x, c.d.x, kTolerance);
        EXPECT_NEAR(in.d.y, c.d.y, kTolerance);
        EXPECT_NEAR(in.len, c.len, kTolerance);
        EXPECT_NEAR(in.last.x, c.last.x, kTolerance);
        EXPECT_NEAR(in.last.y, c.last.y, kTolerance);
        // True only when the entry was opened by Enter and a point already exists; the same points
        // after a click give false. The line and rectangle dialogs choose their form by this
        // value.
        EXPECT_EQ(in.fromFirstPoint, c.fromFirstPoint);
    }
}

TEST(KeyboardEntryInputs, PickTheDialogOfTheRunningTool)
{
    using E = ke::Entry;
    // The state starts with the tool's mode and step. Mode 1 opens its dialog only when the fourth
    // value is true; mode 6 opens the circle at step 0 if the fifth is true, and the arch once an
    // end was clicked. The last two are axis indices with -1 for none, so in mode 14 index 0
    // already counts as an axis.
    const struct
    {
        ke::ToolState state;
        E expected;
    } cases[] = {
        {{0, 0, 0, true, false, -1, -1}, E::none},       {{1, 0, 0, false, false, -1, -1}, E::none},
        {{1, 0, 0, true, false, -1, -1}, E::moveNodes},  {{2, 0, 0, true, false, -1, -1}, E::none},
        {{3, 0, 0, false, false, -1, -1}, E::line},      {{4, 1, 2, false, false, -1, -1}, E::lineStripPoint},
        {{5, 1, 1, false, false, -1, -1}, E::rectangle}, {{6, 0, 0, false, true, -1, -1}, E::circle},
        {{6, 0, 0, false, false, -1, -1}, E::none}, // no end clicked yet
        {{6, 1, 1, false, false, -1, -1}, E::arch},      {{6, 2, 2, false, false, -1, -1}, E::arch},
        {{7, 0, 0, false, false, -1, -1}, E::none},      {{8, 0, 0, false, false, -1, -1}, E::offset},
        {{9, 0, 0, false, false, -1, -1}, E::none},      {{10, 0, 0, false, false, -1, -1}, E::none},
        {{11, 0, 0, false, false, -1, -1}, E::addAxis},  {{12, 0, 0, false, false, -1, -1}, E::addAxis},
        {{13, 0, 0, false, false, -1, -1}, E::none},     {{14, 0, 0, false, false, -1, -1}, E::none},
        {{14, 0, 0, false, false, 2, -1}, E::moveAxis},  {{14, 0, 0, false, false, -1, 0}, E::moveAxis},
    };
    for (const auto& c : cases)
    {
        // Modes 1, 6 and 14 occur in several rows, so the step is traced as well to narrow down a
        // failing one.
        SCOPED_TRACE(c.state.mode);
        SCOPED_TRACE(c.state.step);
        EXPECT_EQ(ke::entryFor(c.state), c.expected);
    }
}

TEST(KeyboardEntryDescriptors, ListTheFieldsOfEachDialog)
{
    // From (1, 2) to (4, 6) is 3 across and 4 up, which gives the length default of 5 checked
    // further down. One point together with Enter selects the short form of the line: a vertex and
    // a length, with the direction left to the mouse.
    ke::Inputs in = ke::deriveInputs({Vec(1, 2)}, {Vec(1, 2), Vec(4, 6)}, true);
    // The order of the entries is part of what is checked. The bind names matter beyond the
    // dialog: the call functions look the confirmed values up under the same keys, such as "v" and
    // "l" for the short line, so renaming one means changing both sides.
    const struct
    {
        const char* what;
        std::vector<ci::ParameterMap> list;
        std::vector<std::string> binds;
        std::vector<std::wstring> names;
        std::vector<std::string> types;
    } cases[] = {
        {"short line", ke::lineDescriptors(in), {"v", "l"}, {L"First vertex", L"Length"}, {"vec2", "double"}},
        {"strip", ke::lineStripPointDescriptors(in), {"v"}, {L"Vertex"}, {"vec2"}},
        {"arch",
         ke::archDescriptors(vec2f(0, 0), vec2f(2, 0), 0.01),
         {"v1", "v2", "r"},
         {L"First vertex", L"Second vertex", L"Radius"},
         {"vec2", "vec2", "double"}},
        {"circle",
         ke::circleDescriptors(vec2f(0, 0), 0.1),
         {"center", "r"},
         {L"Center", L"Radius"},
         {"vec2", "double"}},
        {"move", ke::moveNodesDescriptors(), {"t"}, {L"Translation"}, {"vec2"}},
        {"add axis", ke::addAxisDescriptors(), {"pos"}, {L"Position"}, {"double"}},
        {"move axis", ke::moveAxisDescriptors(), {"translation"}, {L"Translate"}, {"double"}},
        {"offset", ke::offsetDescriptors(), {"offset"}, {L"Offset"}, {"double"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Guards the indexing below. Names and types are not measured, so a new row needs as many
        // of them as it has binds.
        ASSERT_EQ(c.list.size(), c.binds.size());
        for (std::size_t i = 0; i < c.list.size(); ++i)
        {
            EXPECT_EQ(text(c.list[i], "bind"), c.binds[i]);
            EXPECT_EQ(wide(c.list[i], "name"), c.names[i]);
            EXPECT_EQ(text(c.list[i], "type"), c.types[i]);
            EXPECT_EQ(wide(c.list[i], "format"), L"%.2f");
            EXPECT_EQ(wide(c.list[i], "unit"), L"mm");
            EXPECT_TRUE(flag(c.list[i], "strict"));
            // Only lengths and radii must be greater than zero.
            const bool positive = c.binds[i] == "l" || c.binds[i] == "r";
            EXPECT_EQ(flag(c.list[i], "positive"), positive);
        }
    }
    const auto shortLine = ke::lineDescriptors(in);
    // 1 and 2 are exact in float and are compared directly, while the length comes out of a square
    // root and gets a margin.
    EXPECT_EQ(pointDefault(shortLine[0]).x, 1.f);
    EXPECT_EQ(pointDefault(shortLine[0]).y, 2.f);
    EXPECT_NEAR(numberDefault(shortLine[1]), 5.0, kTolerance);
    EXPECT_EQ(numberDefault(ke::addAxisDescriptors()[0]), 0.0);
    EXPECT_EQ(numberDefault(ke::circleDescriptors(vec2f(0, 0), 0.1)[1]), 0.1);
    EXPECT_EQ(pointDefault(ke::moveNodesDescriptors()[0]).x, 0.f);

    // The entry `none` has an empty title, so asking for a title is allowed even when no dialog
    // applies.
    const struct
    {
        ke::Entry entry;
        const wchar_t* title;
    } titles[] = {{ke::Entry::line, L"Add Line"},           {ke::Entry::lineStripPoint, L"Add Vertex"},
                  {ke::Entry::rectangle, L"Add Rectangle"}, {ke::Entry::arch, L"Add Arch"},
                  {ke::Entry::circle, L"Add Circle"},       {ke::Entry::moveNodes, L"Move nodes"},
                  {ke::Entry::addAxis, L"Add axis"},        {ke::Entry::moveAxis, L"Translate axis"},
                  {ke::Entry::offset, L"Offset"},           {ke::Entry::none, L""}};
    for (const auto& t : titles)
        EXPECT_EQ(ke::title(t.entry), t.title);
}

TEST(KeyboardEntryDescriptors, OfferTheLineAndRectangleFormsAsAlternatives)
{
    // Before the first click: both line forms, in order.
    const ke::Inputs none = ke::deriveInputs({}, {}, false);
    const auto line = ke::lineDescriptors(none);
    // Both forms are bound to the same key "line", so the dialog returns one map under that key.
    // The descriptor name inside it is what tells lineCall which form was filled in.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(text(line[0], "bind"), "line");
    EXPECT_EQ(text(line[1], "bind"), "line");
    EXPECT_EQ(wide(line[0], "name"), L"Line");
    EXPECT_EQ(text(line[0], "type"), "parameter_map");
    EXPECT_EQ(wide(line[0], "type_name"), L"Line by vertices");
    EXPECT_EQ(text(line[0], "__descriptor_name__"), "__line_by_vertices__");
    EXPECT_EQ(wide(line[1], "type_name"), L"Line by length");
    EXPECT_EQ(text(line[1], "__descriptor_name__"), "__line_by_length__");
    // Refers into `line`, which therefore has to stay alive and unchanged while the fields are
    // checked.
    const auto& byLength = fields(line[1]);
    ASSERT_EQ(byLength.size(), 3u);
    EXPECT_EQ(text(byLength[0], "bind"), "v");
    EXPECT_EQ(pointDefault(byLength[0]).x, 0.f);
    EXPECT_EQ(numberDefault(byLength[1]), 0.1);
    EXPECT_EQ(text(byLength[2], "bind"), "dir");
    EXPECT_EQ(text(byLength[2], "type"), "choice");
    // The default is the value "up", not the label "Up" that the user sees.
    EXPECT_EQ(text(byLength[2], "default"), "up");
    // Each choice pairs a label with the value that ends up in the map. lineCall receives that
    // value under "dir", as with "left" in the drawing test below, so labels can be reworded
    // without touching the calls.
    ci::ChoiceList choices;
    ci::getDescriptorChoices(byLength[2], choices);
    const ci::ChoiceList expected = {
        {L"Up", "up"}, {L"Down", "down"}, {L"Left", "left"}, {L"Right", "right"}};
    EXPECT_EQ(choices, expected);
    EXPECT_EQ(text(fields(line[0])[1], "bind"), "v2");
    EXPECT_EQ(pointDefault(fields(line[0])[1]).x, 0.f);

    // The rectangle offers its corners form only before the first corner;
    // the size defaults are measured to the corner under the mouse.
    const std::vector<Vec> preview = {Vec(1, 1), Vec(4, 1), Vec(4, 1), Vec(4, 5),
                                      Vec(4, 5), Vec(1, 5), Vec(1, 5), Vec(1, 1)};
    // Points and preview are the same in both rounds and only the way of opening differs. After
    // Enter the first corner is fixed and just the size form remains; otherwise the corners form
    // comes first. The size form is last in both rounds, which is why back() finds it.
    for (const bool byEnter : {false, true})
    {
        SCOPED_TRACE(byEnter);
        const auto rect = ke::rectangleDescriptors(ke::deriveInputs({Vec(1, 1)}, preview, byEnter));
        ASSERT_EQ(rect.size(), byEnter ? 1u : 2u);
        if (!byEnter)
        {
            EXPECT_EQ(text(rect[0], "__descriptor_name__"), "__rect_by_corners__");
            EXPECT_EQ(wide(rect[0], "type_name"), L"Rectangle by corners");
            EXPECT_EQ(pointDefault(fields(rect[0])[1]).y, 5.f);
        }
        const auto& size = fields(rect.back());
        EXPECT_EQ(wide(rect.back(), "name"), L"Rectangle");
        EXPECT_EQ(text(rect.back(), "__descriptor_name__"), "__rect_by_size__");
        EXPECT_EQ(wide(rect.back(), "type_name"), L"Rectangle by size");
        ASSERT_EQ(size.size(), 3u);
        EXPECT_EQ(wide(size[0], "name"), L"Corner");
        // The opposite corner is (4, 5) and the first one (1, 1), so the width is 4 - 1 = 3 and
        // the height 5 - 1 = 4. These small whole numbers are exact in float.
        EXPECT_EQ(numberDefault(size[1]), 3.0);
        EXPECT_EQ(numberDefault(size[2]), 4.0);
        // A negative width extends to the left; zero is refused at the field.
        for (const std::size_t i : {1u, 2u})
        {
            EXPECT_FALSE(flag(size[i], "positive"));
            EXPECT_TRUE(flag(size[i], "nonzero"));
        }
    }
}

// The returned map of a dialog with one alternative chosen.
ci::ParameterMap chosen(const char* key, const char* id, ci::ParameterMap values)
{
    // Wrapped in std::string because the map keeps the exact type it is given; a bare const char*
    // would be stored as a pointer. The tag goes into the by-value copy, so the caller's map stays
    // untagged and can be used again.
    values["__descriptor_name__"] = std::string(id);
    ci::ParameterMap map;
    map[key] = values;
    return map;
}

using Segment = std::pair<std::pair<double, double>, std::pair<double, double>>;

// The lines of the graph, each from its lower end, in order.
std::vector<Segment> segmentsOf(const Lines& graph)
{
    // The ends are compared by x and then by y, and the smaller one goes first. A side drawn from
    // (4, 1) to (1, 1) thus equals one drawn from (1, 1) to (4, 1), and the tests do not depend on
    // the drawing direction.
    std::vector<Segment> segments;
    for (const auto& arch : Drawing(graph).arches)
        segments.push_back(
            std::min(arch.first, arch.second) == arch.first ? arch : Segment(arch.second, arch.first));
    std::sort(segments.begin(), segments.end());
    return segments;
}

void expectSegments(const Lines& graph, std::vector<Segment> expected)
{
    // Sorts the list but does not turn the segments round: an expected segment must already be
    // written from its lower end, such as (-1, 1) to (1, 1) for a line drawn leftwards.
    std::sort(expected.begin(), expected.end());
    const std::vector<Segment> actual = segmentsOf(graph);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].first.first, expected[i].first.first, kTolerance);
        EXPECT_NEAR(actual[i].first.second, expected[i].first.second, kTolerance);
        EXPECT_NEAR(actual[i].second.first, expected[i].second.first, kTolerance);
        EXPECT_NEAR(actual[i].second.second, expected[i].second.second, kTolerance);
    }
}

TEST(KeyboardEntryCalls, DrawLinesAndRectanglesAsOneUndoStepAndRestartTheTool)
{
    ci::ParameterMap byVertices;
    byVertices["v1"] = vec2f(1, 1);
    byVertices["v2"] = vec2f(3, 2);
    ci::ParameterMap leftBy2;
    leftBy2["v"] = vec2f(1, 1);
    leftBy2["l"] = 2.0;
    leftBy2["dir"] = std::string("left");
    // This map has neither a direction nor a descriptor name and is passed without the wrapping of
    // chosen(), because the short form has no alternatives. The direction comes from the inputs
    // instead.
    ci::ParameterMap shortLine;
    shortLine["v"] = vec2f(0, 0);
    shortLine["l"] = 10.0;
    ci::ParameterMap bySize;
    bySize["v"] = vec2f(1, 0);
    bySize["w"] = -0.3;
    bySize["h"] = 0.5;
    ci::ParameterMap byCorners;
    byCorners["v1"] = vec2f(0, 0);
    byCorners["v2"] = vec2f(2, 1);
    const struct
    {
        const char* what;
        Mode mode;
        std::vector<Vec> points, preview;
        bool byEnter;
        ci::ParameterMap values;
        bool rectangle;
        std::vector<Segment> expected;
    } cases[] = {
        // Length 10 from (0, 0) towards (3, 4): the end is 10 * (0.6, 0.8).
        {"length towards the mouse",
         Editor::OperationLine,
         {Vec(0, 0)},
         {Vec(0, 0), Vec(3, 4)},
         true,
         shortLine,
         false,
         {{{0, 0}, {6, 8}}}},
        {"line by length, left",
         Editor::OperationLine,
         {},
         {},
         false,
         chosen("line", "__line_by_length__", leftBy2),
         false,
         {{{-1, 1}, {1, 1}}}},
        {"line by vertices",
         Editor::OperationLine,
         {},
         {},
         false,
         chosen("line", "__line_by_vertices__", byVertices),
         false,
         {{{1, 1}, {3, 2}}}},
        // Width -0.3 from (1, 0): the rectangle spans x 0.7 to 1.
        {"rectangle by size to the left",
         Editor::OperationRectangle,
         {Vec(1, 0)},
         {},
         true,
         chosen("rect", "__rect_by_size__", bySize),
         true,
         {{{0.7, 0}, {1, 0}}, {{1, 0}, {1, 0.5}}, {{0.7, 0.5}, {1, 0.5}}, {{0.7, 0}, {0.7, 0.5}}}},
        {"rectangle by corners",
         Editor::OperationRectangle,
         {},
         {},
         false,
         chosen("rect", "__rect_by_corners__", byCorners),
         true,
         {{{0, 0}, {2, 0}}, {{2, 0}, {2, 1}}, {{0, 1}, {2, 1}}, {{0, 0}, {0, 1}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new editor for each row, so that the undo stack and the graph start empty and the
        // counts below belong to this row alone.
        const auto editor = makeEditor(emptyLines());
        editor->startOperation(c.mode);
        // Puts the tool where the mouse would have left it: step 1 with the clicked point and its
        // preview, or step 0 before the first click. The inputs are derived from the same points,
        // so the tool and the typed values agree.
        editor->setToolState(c.points.empty() ? 0 : 1, c.points, c.preview);
        const ke::Inputs in = ke::deriveInputs(c.points, c.preview, c.byEnter);
        // Building the call does not touch the editor, which is not even passed in. The geometry
        // is worked out and checked here, and the graph changes only in apply.
        const ke::Call call = c.rectangle ? ke::rectangleCall(c.values, in) : ke::lineCall(c.values, in);
        EXPECT_TRUE(call.refusal.empty());
        EXPECT_TRUE(ke::apply(*editor, call));
        expectSegments(*editor->getGraph(), c.expected);
        // The four sides of a rectangle count as one step too, so the single undo below has to
        // empty the graph.
        EXPECT_EQ(editor->getUndoStack().getStack().size(), 1u);
        EXPECT_EQ(editor->getCurrentOperationMode(), c.mode);
        // The mode is kept while the collected points are gone, so the tool is ready for the next
        // first click.
        EXPECT_TRUE(editor->getOperationPositions().empty());
        editor->undo();
        EXPECT_TRUE(editor->getGraph()->getArches().empty());
    }
}

// The box a typed rectangle covers, for the view to take it in; a refused
// rectangle and other shapes give none.
TEST(KeyboardEntryCalls, RectanglesGiveTheBoxTheViewTakesIn)
{
    // From (1, 0) with width -0.3 and height 0.5 the box runs from x = 0.7 to 1 and y = 0 to 0.5.
    // The typed corner is at the right edge, so it cannot simply be taken as the minimum.
    ci::ParameterMap bySize;
    bySize["v"] = vec2f(1, 0);
    bySize["w"] = -0.3;
    bySize["h"] = 0.5;
    // The upper right corner is given first, so the box has to order x and y separately: (2, 1)
    // and (0, -1) become the minimum (0, -1) and the maximum (2, 1).
    ci::ParameterMap byCorners;
    byCorners["v1"] = vec2f(2, 1);
    byCorners["v2"] = vec2f(0, -1);
    // The zero width makes rectangleCall refuse the shape, and a refused call must not move the
    // view.
    ci::ParameterMap flat;
    flat["v"] = vec2f(1, 0);
    flat["w"] = 0.0;
    flat["h"] = 0.5;
    ci::ParameterMap line;
    line["v1"] = vec2f(0, 0);
    line["v2"] = vec2f(1, 1);
    const ke::Inputs in = ke::deriveInputs({}, {}, false);
    const struct
    {
        const char* what;
        ke::Call call;
        bool box;
        Vec min, max;
    } cases[] = {
        {"by size to the left", ke::rectangleCall(chosen("rect", "__rect_by_size__", bySize), in), true,
         Vec(0.7, 0), Vec(1, 0.5)},
        {"by corners downwards", ke::rectangleCall(chosen("rect", "__rect_by_corners__", byCorners), in), true,
         Vec(0, -1), Vec(2, 1)},
        {"refused", ke::rectangleCall(chosen("rect", "__rect_by_size__", flat), in), false, {}, {}},
        {"a line", ke::lineCall(chosen("line", "__line_by_vertices__", line), in), false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vec min, max;
        // The return value tells whether `min` and `max` were filled; for rows without a box they
        // are not looked at.
        ASSERT_EQ(ke::rectangleBox(c.call, min, max), c.box);
        if (!c.box)
            continue;
        // A much narrower margin than kTolerance is possible here because the width is a double: 1
        // + (-0.3) keeps full precision, and the corner (1, 0) is exact in float.
        EXPECT_NEAR(min.x, c.min.x, 1e-12);
        EXPECT_NEAR(min.y, c.min.y, 1e-12);
        EXPECT_NEAR(max.x, c.max.x, 1e-12);
        EXPECT_NEAR(max.y, c.max.y, 1e-12);
    }
}

TEST(KeyboardEntryCalls, StripVerticesArchesCirclesMovesAxesAndOffsets)
{
    // Each strip vertex goes to the strip; the tool is not restarted.
    {
        const auto editor = makeEditor(emptyLines());
        editor->startOperation(Editor::OperationLineStrip);
        // The first vertex goes in as a click would put it, so the typed one has something to
        // continue from and the count goes from 1 to 2. Unlike the line tool, the strip keeps its
        // collected points after apply.
        editor->addLineStripPoint(Vec(0, 0));
        ci::ParameterMap values;
        values["v"] = vec2f(2, 0);
        EXPECT_TRUE(ke::apply(*editor, ke::lineStripPointCall(values, ke::Inputs())));
        ASSERT_EQ(editor->getOperationPositions().size(), 2u);
        EXPECT_EQ(editor->getOperationPositions().back(), Vec(2, 0));
        EXPECT_EQ(editor->getCurrentOperationMode(), Editor::OperationLineStrip);
    }
    // An arc of radius 1 between (0, 0) and (2, 0): exactly half the chord,
    // a half circle whose nodes all lie 1 from (1, 0).
    {
        const auto editor = makeEditor(emptyLines());
        editor->startOperation(Editor::OperationArches);
        // One end has already been clicked, the state in which the arch dialog opens. The dialog
        // passes both ends explicitly, so archCall needs no inputs, and the clicked point is
        // cleared after drawing.
        editor->setToolState(1, {Vec(0, 0)}, {});
        ci::ParameterMap values;
        values["v1"] = vec2f(0, 0);
        values["v2"] = vec2f(2, 0);
        values["r"] = 1.0;
        const ke::Call call = ke::archCall(values);
        EXPECT_TRUE(call.refusal.empty());
        EXPECT_TRUE(ke::apply(*editor, call));
        // Requires nodes between the two ends. The ends alone lie 1 from (1, 0) whatever the curve
        // looks like, so without this check a straight line would pass the loop below.
        ASSERT_GT(editor->getGraph()->getNodes().size(), 2u);
        for (const Node* node : editor->getGraph()->getNodes())
            EXPECT_NEAR(std::hypot(node->position.x - 1.0, node->position.y), 1.0, kTolerance);
        EXPECT_TRUE(editor->getOperationPositions().empty());
    }
    // A circle of radius 0.5 around (2, 3).
    {
        const auto editor = makeEditor(emptyLines());
        editor->startOperation(Editor::OperationArches);
        ci::ParameterMap values;
        values["center"] = vec2f(2, 3);
        values["r"] = 0.5;
        EXPECT_TRUE(ke::apply(*editor, ke::circleCall(values)));
        // At least four nodes, so that the distance check below says something about a closed
        // curve and not about a stray point or a triangle.
        ASSERT_GT(editor->getGraph()->getNodes().size(), 3u);
        for (const Node* node : editor->getGraph()->getNodes())
            EXPECT_NEAR(std::hypot(node->position.x - 2.0, node->position.y - 3.0), 0.5, kTolerance);
    }
    // The selected nodes move by the typed vector.
    {
        const auto editor = makeEditor(emptyLines());
        // The index pairs 0-1, 1-2, 2-3 and 3-0 join the corners into a closed square. The move
        // works on the selection, so the mesh has to be selected once it is added.
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, {0, 1, 1, 2, 2, 3, 3, 0},
                                 true);
        ci::ParameterMap values;
        values["t"] = vec2f(0.5f, -1);
        EXPECT_TRUE(ke::apply(*editor, ke::moveNodesCall(values)));
        std::vector<Vec> positions;
        for (const Node* node : editor->getGraph()->getNodes())
            positions.push_back(node->position);
        // Both sides are sorted because the order of the nodes in the graph does not matter. The
        // coordinates are multiples of 0.5 and exact in binary, so no margin is needed.
        EXPECT_EQ(sorted(positions), sorted({Vec(0.5, -1), Vec(1.5, -1), Vec(1.5, 0), Vec(0.5, 0)}));
    }
    // Axes: added in modes 11 and 12, moved by the typed distance.
    {
        // The test keeps its own pointer to the axes it shares with the editor and reads the
        // results through it.
        auto axes = boost::make_shared<Axes>();
        const auto editor = makeEditor(emptyLines(), axes);
        ci::ParameterMap position;
        position["pos"] = 0.25;
        // The mode decides the kind of axis: 11 gives a horizontal one and 12 a vertical one.
        // Negative positions such as -0.5 are valid.
        EXPECT_TRUE(ke::apply(*editor, ke::addAxisCall(position, 11)));
        position["pos"] = -0.5;
        EXPECT_TRUE(ke::apply(*editor, ke::addAxisCall(position, 12)));
        ASSERT_EQ(std::as_const(*axes).positionsOf(Axes::Horizontal).size(), 1u);
        ASSERT_EQ(std::as_const(*axes).positionsOf(Axes::Vertical).size(), 1u);
        EXPECT_EQ(std::as_const(*axes).positionsOf(Axes::Horizontal)[0], 0.25);
        EXPECT_EQ(std::as_const(*axes).positionsOf(Axes::Vertical)[0], -0.5);
        ci::ParameterMap shift;
        shift["translation"] = 0.5;
        // The first index picks a horizontal axis and the second a vertical one, with -1 for none.
        // The typed distance is added to the position: 0.25 + 0.5 = 0.75 here, and -0.5 + 0.5 = 0
        // for the vertical axis.
        EXPECT_TRUE(ke::apply(*editor, ke::moveAxisCall(shift, 0, -1)));
        EXPECT_NEAR(std::as_const(*axes).positionsOf(Axes::Horizontal)[0], 0.75, kTolerance);
        EXPECT_TRUE(ke::apply(*editor, ke::moveAxisCall(shift, -1, 0)));
        EXPECT_NEAR(std::as_const(*axes).positionsOf(Axes::Vertical)[0], 0.0, kTolerance);
        // With neither axis given there is nothing to move, and apply reports false.
        EXPECT_FALSE(ke::apply(*editor, ke::moveAxisCall(shift, -1, -1)));
    }
    // The selected square offset by 0.1 as one undo step.
    {
        const auto editor = makeEditor(emptyLines());
        editor->addMeshImmediate({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, {0, 1, 1, 2, 2, 3, 3, 0},
                                 true);
        // Read after the mesh is in place, so that a step made by adding it is not counted as part
        // of the offset.
        const std::size_t depth = editor->getUndoStack().getStack().size();
        ci::ParameterMap values;
        values["offset"] = 0.1;
        const std::vector<Segment> before = segmentsOf(*editor->getGraph());
        EXPECT_TRUE(ke::apply(*editor, ke::offsetCall(values)));
        EXPECT_EQ(editor->getUndoStack().getStack().size(), depth + 1);
        // Establishes only that the lines changed, not where they went. It also gives the check
        // after the undo its meaning, which would pass trivially had nothing moved.
        EXPECT_NE(segmentsOf(*editor->getGraph()), before);
        editor->undo();
        EXPECT_EQ(segmentsOf(*editor->getGraph()), before);
    }
}

TEST(KeyboardEntryCalls, GeometryTheEditorCannotTakeIsRefusedBeforeAnyEdit)
{
    ci::ParameterMap equal;
    equal["v1"] = vec2f(1, 1);
    equal["v2"] = vec2f(1, 1);
    ci::ParameterMap length500;
    length500["v"] = vec2f(0, 0);
    length500["l"] = 500.0;
    ci::ParameterMap zeroWidth;
    zeroWidth["v"] = vec2f(0, 0);
    zeroWidth["w"] = 0.0;
    zeroWidth["h"] = 1.0;
    // Starts as a copy of the zero-width map, so both sizes have to be set anew to leave the
    // height as the only zero.
    ci::ParameterMap zeroHeight = zeroWidth;
    zeroHeight["w"] = 1.0;
    zeroHeight["h"] = 0.0;
    ci::ParameterMap flatCorners;
    flatCorners["v1"] = vec2f(0, 0);
    flatCorners["v2"] = vec2f(2, 0);
    // The ends are 2 apart, so an arc through both needs a radius of at least 1. 0.999 falls just
    // short, while exactly 1 is accepted in the half-circle test above.
    ci::ParameterMap shortRadius;
    shortRadius["v1"] = vec2f(0, 0);
    shortRadius["v2"] = vec2f(2, 0);
    shortRadius["r"] = 0.999;
    ci::ParameterMap equalArch = equal;
    equalArch["r"] = 1.0;
    // The preview ends on the first point, so the derived direction is (0, 0). A typed length of
    // 500 then has nowhere to go, and the call must say so instead of drawing a line of zero
    // length.
    const ke::Inputs onFirstPoint = ke::deriveInputs({Vec(0, 0)}, {Vec(0, 0), Vec(0, 0)}, true);
    const ke::Inputs noPoints;
    const struct
    {
        const char* what;
        ke::Call call;
        const char* refusal;
    } cases[] = {
        {"equal vertices", ke::lineCall(chosen("line", "__line_by_vertices__", equal), noPoints),
         ke::samePointsRefusal},
        {"length with the mouse on the first point", ke::lineCall(length500, onFirstPoint),
         ke::noDirectionRefusal},
        {"zero width", ke::rectangleCall(chosen("rect", "__rect_by_size__", zeroWidth), noPoints),
         ke::flatRectangleRefusal},
        {"zero height", ke::rectangleCall(chosen("rect", "__rect_by_size__", zeroHeight), noPoints),
         ke::flatRectangleRefusal},
        {"corners on one line",
         ke::rectangleCall(chosen("rect", "__rect_by_corners__", flatCorners), noPoints),
         ke::flatRectangleRefusal},
        {"arch with equal vertices", ke::archCall(equalArch), ke::samePointsRefusal},
        {"radius below half the chord", ke::archCall(shortRadius), ke::shortRadiusRefusal},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call.refusal, c.refusal);
        const auto editor = makeEditor(emptyLines());
        editor->startOperation(Editor::OperationLine);
        // The tool has one clicked point when the refused call arrives. That it is still there at
        // the end of the row shows that a refusal neither draws nor restarts the tool, and the
        // user can correct the entry and go on.
        editor->setToolState(1, {Vec(0, 0)}, {Vec(0, 0), Vec(0, 0)});
        EXPECT_FALSE(ke::apply(*editor, c.call));
        EXPECT_TRUE(editor->getGraph()->getNodes().empty());
        // A refused entry must leave no empty undo step behind either.
        EXPECT_FALSE(editor->canUndo());
        EXPECT_EQ(editor->getOperationPositions().size(), 1u);
    }
    // A map without the chosen alternative asks nothing.
    EXPECT_EQ(ke::lineCall(ci::ParameterMap(), noPoints).kind, ke::Call::none);
    // An unknown descriptor name is treated like a missing alternative: the call has the kind
    // `none`, whatever values come with it.
    EXPECT_EQ(ke::rectangleCall(chosen("rect", "__other__", zeroWidth), noPoints).kind, ke::Call::none);
}

} // namespace
