// The thermal-bridge data of a PX1 project, built in code, converted by the
// import step into the section elements and element regions of a section
// built by the validator graph. Expected positions are worked out by hand
// from the geometry of each case.

#include "ImportSection.h"

#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidatorImpl.h"
#include "parameter/Parameters.h"
#include "project_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace px1_elements_conversion_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::SectionElement;
using import_section::Section;
using Point = ci::math::vec2<double>;
using Project = project_data_d;

// A mutable reference to the graph held by the section, even from a const Section. The tests use
// it both to put parameters in before the conversion and to read them afterwards, and it must not
// outlive the section.
ci::geometry::ElementsGraph2D& elementsOf(const Section& section)
{
    return *import_section::graphOf<ci::geometry::ElementsGraph2D>(
        section.graph->getElementsGroupValidator(0, 0));
}

// The list starts empty, so a missing entry shows up as a wrong size in the caller's check.
ci::heat_conduction_2d::SectionElementList sectionElements(const Section& section)
{
    ci::heat_conduction_2d::SectionElementList list;
    ci::get_param("section_elements", elementsOf(section).getParameterMap(), list);
    return list;
}

std::string text(const char* key, const ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// Gives an empty string when the graph has no "element" map, so a missing kind fails the
// comparison and no null pointer is followed.
std::string elementKind(const Section& section)
{
    const ParameterMap* kind = ci::pparam("element", elementsOf(section).getParameterMap());
    return kind != nullptr ? text("__descriptor_name__", *kind) : "";
}

// Serves both segment types used here, which are filled through init after default construction.
template <class Segment> Segment segment(Point a, Point b)
{
    Segment s;
    s.init(a, b);
    return s;
}

Project::BridgeSectionElement bridgeElement(Point a, Point b, double left, double right)
{
    Project::BridgeSectionElement element;
    element.segments = {segment<ci::geometry::Segment2D<double, Point>>(a, b)};
    element.leftExtent = left;
    element.rightExtent = right;
    return element;
}

// Joins each corner to the next and the last back to the first, so the outline is closed. Two
// corners give two lines that run forth and back and enclose nothing, which the "two lines" case
// relies on.
Project::BridgeCoreArea coreArea(std::initializer_list<Point> corners)
{
    Project::BridgeCoreArea core;
    const std::vector<Point> points(corners);
    for (std::size_t i = 0; i < points.size(); ++i)
        core.lines.push_back(segment<Project::Line>(points[i], points[(i + 1) % points.size()]));
    return core;
}

void convert(const Section& section, const Project& project)
{
    section.px1Node()->generateElements(project);
}

// The tolerance covers the rounding of sums such as 2 - 0.2, which need not give exactly the
// double written as 1.8.
void expectPoint(const Point& actual, Point expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

// Left and right are seen along the segment, so its direction matters. From (3, 1) to (1, 1) the
// left normal points down: the middle (2, 1) with left 0.1 and right 0.5 gives V1 (2, 0.9) and V2
// (2, 1.5), and the offset is (0.1 - 0.5) / 2 = -0.2. A segment of no length has no normal, so
// both ends stay on the point whatever the extents are.
TEST(PX1ElementsConversionTest, BridgeSectionElementsStandAcrossTheirSectionLine)
{
    struct Case
    {
        const char* what;
        Point a, b;
        double left, right;
        Point v1, v2;
        double width, lengthOffset;
    };
    // V1 = middle + left * normal, V2 = middle - right * normal, the normal
    // the segment's direction turned left; the offset is (left - right) / 2.
    const Case cases[] = {
        {"along x", {0, 0}, {1, 0}, 0.3, 0.1, {0.5, 0.3}, {0.5, -0.1}, 1.0, 0.1},
        {"along y", {2, 0}, {2, 2}, 0.2, 0.2, {1.8, 1}, {2.2, 1}, 2.0, 0.0},
        {"against x, wider right", {3, 1}, {1, 1}, 0.1, 0.5, {2, 0.9}, {2, 1.5}, 2.0, -0.2},
        {"no extent", {0, 0}, {0, 1}, 0, 0, {0, 0.5}, {0, 0.5}, 1.0, 0.0},
        {"a point", {1, 1}, {1, 1}, 0.1, 0.1, {1, 1}, {1, 1}, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Section section;
        auto project = std::make_unique<Project>();
        auto element = bridgeElement(c.a, c.b, c.left, c.right);
        // autoU is switched off so that the given u has a meaning of its own. 1.25 and 0.0625 are
        // exact in binary and can be compared without a tolerance.
        element.autoU = false;
        element.u = 1.25;
        element.psi = 0.0625;
        project->bridgeSectionElements = {element};
        convert(section, *project);

        const auto list = sectionElements(section);
        ASSERT_EQ(list.size(), 1u);
        const SectionElement& made = *list.front();
        expectPoint(made.getV1(0), c.v1, "V1");
        expectPoint(made.getV2(0), c.v2, "V2");
        EXPECT_NEAR(made.m_width, c.width, 1e-12);
        EXPECT_NEAR(made.m_lengthOffset, c.lengthOffset, 1e-12);
        EXPECT_FALSE(ci::bparam("auto_u", made.m_parameterMap));
        EXPECT_EQ(ci::dparam("u", made.m_parameterMap), 1.25);
        EXPECT_EQ(ci::dparam("psi", made.m_parameterMap), 0.0625);
        // The other options are the defaults.
        EXPECT_EQ(ci::bparam("affect_heat_flow", made.m_parameterMap),
                  ci::bparam("affect_heat_flow", SectionElement().m_parameterMap));
        EXPECT_EQ(elementKind(section), "__bridge_section_elements__");
    }
}

// Each segment gets its own element, centred on it and reaching one segment length to either side.
// For (0, 0)-(2, 0) the centre is (1, 0) and the length 2, so the ends lie at (1, 2) and (1, -2),
// and the width is the length itself.
TEST(PX1ElementsConversionTest, AnalysisSectionsCrossEachSegmentAtTwiceItsLength)
{
    const Section section;
    auto project = std::make_unique<Project>();
    Project::AreasDocument::SectionLine line;
    using Segment = ci::geometry::Segment2D<double, Point>;
    line.segments = {segment<Segment>({0, 0}, {2, 0}), segment<Segment>({1, 1}, {1, 2})};
    using Kind = decltype(line.analysisTypes)::value_type;
    // The types belong to the whole section line, not to a segment, so both elements are expected
    // with the same analysis options.
    line.analysisTypes = {Kind(2), Kind(0), Kind(7)};
    project->simulationAreas.sectionLines = {line};
    // A bridge element without a segment has nowhere to stand: left out.
    project->bridgeSectionElements = {Project::BridgeSectionElement{}};
    convert(section, *project);

    const auto list = sectionElements(section);
    // Two segments, two elements: the bridge element without a segment adds nothing to the list.
    ASSERT_EQ(list.size(), 2u);
    expectPoint(list[0]->getV1(0), {1, 2}, "first V1");
    expectPoint(list[0]->getV2(0), {1, -2}, "first V2");
    EXPECT_EQ(list[0]->m_width, 2.0);
    // Across (1, 1)-(1, 2): centre (1, 1.5), two lengths along x.
    expectPoint(list[1]->getV1(0), {0, 1.5}, "second V1");
    expectPoint(list[1]->getV2(0), {2, 1.5}, "second V2");
    EXPECT_EQ(list[1]->m_width, 1.0);

    for (const auto& element : list)
    {
        const ParameterMap& options = element->m_parameterMap;
        EXPECT_FALSE(ci::bparam("affect_heat_flow", options));
        EXPECT_EQ(element->m_lengthOffset, 0.0);
        const ParameterMap glaser = *ci::pparam("glaser_analysis", options);
        const ParameterMap temperature = *ci::pparam("temperature_analysis", options);
        const ParameterMap flow = *ci::pparam("flow_analysis", options);
        // The converted maps hold only these keys.
        EXPECT_EQ(glaser.size(), 2u);
        EXPECT_EQ(text("__descriptor_name__", glaser), "__glaser_analysis__");
        EXPECT_EQ(text("type", glaser), "montly_13788");
        EXPECT_EQ(temperature.size(), 2u);
        EXPECT_TRUE(ci::bparam("active", temperature));
        EXPECT_EQ(text("__descriptor_name__", temperature), "__temperature_analysis__");
        EXPECT_EQ(flow.size(), 2u);
        EXPECT_FALSE(ci::bparam("active", flow));
        EXPECT_EQ(text("__descriptor_name__", flow), "__flow_analysis__");
    }
}

// Orientation decides whether an outline becomes a region. A clockwise square is dropped, not
// turned round, so "one of each" yields one region from two cores. The group kind depends only on
// whether the project has core areas: the clockwise square gives no region but still sets
// "__bridge_areas__".
TEST(PX1ElementsConversionTest, CoreAreasBecomeCounterClockwiseRegionsAndSetTheGroupKind)
{
    struct Case
    {
        const char* what;
        std::vector<Project::BridgeCoreArea> cores;
        std::size_t regions;
        const char* kind;
    };
    const Case cases[] = {
        {"counter-clockwise", {coreArea({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}, 1, "__bridge_areas__"},
        {"clockwise", {coreArea({{0, 0}, {0, 1}, {1, 1}, {1, 0}})}, 0, "__bridge_areas__"},
        {"two lines", {coreArea({{0, 0}, {1, 0}})}, 0, "__bridge_areas__"},
        {"one of each",
         {coreArea({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), coreArea({{2, 0}, {3, 0}, {2.5, 1}})},
         1,
         "__bridge_areas__"},
        {"none", {}, 0, "__bridge_section_elements__"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Section section;
        // The kind is preset to "__bridge_areas__" so that the "none" case proves it is changed
        // back to section elements. The keys "kept" and "other" sit inside and beside the
        // "element" map and must survive, so the conversion may change only the descriptor name
        // and not replace either map.
        elementsOf(section).getParameterMap()["element"] =
            ParameterMap{{"__descriptor_name__", std::string("__bridge_areas__")}, {"kept", 3}};
        elementsOf(section).getParameterMap()["other"] = 4;
        auto project = std::make_unique<Project>();
        project->bridgeCoreAreas = c.cores;
        convert(section, *project);

        const auto& elements = elementsOf(section);
        ASSERT_EQ(elements.getCycles().size(), c.regions);
        // The signed area of a cycle is positive when it runs counter-clockwise.
        for (const auto* cycle : elements.getCycles())
            EXPECT_GT(ci::geometry::getCycleArea(*cycle), 0.0);
        EXPECT_EQ(elementKind(section), c.kind);
        EXPECT_EQ(ci::iparam("kept", *ci::pparam("element", elements.getParameterMap())), 3);
        EXPECT_EQ(ci::iparam("other", elements.getParameterMap()), 4);
    }
}

} // namespace px1_elements_conversion_test
