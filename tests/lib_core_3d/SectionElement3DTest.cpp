// 3D section elements: dimensions (hand-computed lengths and areas), the end
// marks of the linear element, descriptors and the archive.

#include "Archive3DTestSupport.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph_extrusion/ElementsRenderingData.h"
#include "heat_conduction_3d/SectionElement.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using ci::geometry::ElementsRenderingData;
using ci::heat_conduction_3d::SectionElement;
using ci::heat_conduction_3d::SectionElementArea;
using ci::heat_conduction_3d::SectionElementLinear;
using Point = SectionElement::Point;

void expectPoint(const Point& actual, const Point& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

SectionElementLinear line(const Point& a, const Point& b)
{
    SectionElementLinear element;
    element.setPoints({a, b});
    return element;
}

SectionElementArea quad(const std::vector<Point>& points)
{
    SectionElementArea element;
    element.setPoints(points);
    return element;
}

TEST(SectionElement3DTest, LinearDimensionAndResizing)
{
    SectionElementLinear one;
    one.setPoints({{1, 2, 3}});
    EXPECT_EQ(one.getDimension(), 0.0);
    one.setDimension(5);
    expectPoint(one.getPoints()[0], {1, 2, 3}, "one point stays");
    std::vector<Point> points{{9, 9, 9}};
    Point centre(7, 7, 7);
    one.generatePoints({{0, 0, 0}}, points, centre);
    EXPECT_EQ(points.size(), 1u) << "one control point writes nothing";
    expectPoint(centre, {7, 7, 7}, "centre untouched");
    ElementsRenderingData data;
    one.generateRenderingData(data);
    EXPECT_EQ(data.handles.size(), 1u);
    EXPECT_TRUE(data.lines.empty());

    SectionElementLinear same = line({1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(same.getDimension(), 0.0);
    same.setDimension(2);
    expectPoint(same.getPoints()[0], {1, 1, 1}, "coincident points stay");
    expectPoint(same.getPoints()[1], {1, 1, 1}, "coincident points stay");

    SectionElementLinear unit = line({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(unit.getDimension(), 1.0);
    unit.setDimension(3);
    expectPoint(unit.getPoints()[0], {0, 0, -1}, "p0 moves 1 outward");
    expectPoint(unit.getPoints()[1], {0, 0, 2}, "p1 moves 1 outward");
    expectPoint(unit.center(), {0, 0, 0.5}, "centre unchanged");
    EXPECT_NEAR(unit.getDimension(), 3.0, 1e-15);
}

TEST(SectionElement3DTest, AreaDimensionAndResizing)
{
    SectionElementArea square = quad({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_NEAR(square.getDimension(), 1.0, 1e-15);
    square.setDimension(4);
    expectPoint(square.getPoints()[0], {0, 0, 0}, "p0 stays");
    expectPoint(square.getPoints()[2], {2, 2, 0}, "opposite corner at twice the distance");
    expectPoint(square.center(), {1, 1, 0}, "centre of the new square");

    // Three collinear points: the first triangle has no area, the second has.
    SectionElementArea collinear = quad({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 3, 0}});
    EXPECT_NEAR(collinear.getDimension(), 3.0, 1e-15);
    SectionElementArea line4 = quad({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(line4.getDimension(), 0.0);
    line4.setDimension(2);
    expectPoint(line4.getPoints()[3], {3, 0, 0}, "nothing changes");

    // Non-planar: the two triangles split along p0-p2 are added.
    SectionElementArea folded = quad({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}});
    EXPECT_NEAR(folded.getDimension(), 0.5 + 0.5 * std::sqrt(3.0), 1e-15);

    SectionElementArea three = quad({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(three.getDimension(), 0.0);
    ElementsRenderingData data;
    data.center = Point(5, 5, 5);
    three.generateRenderingData(data);
    EXPECT_EQ(data.handles.size(), 3u);
    EXPECT_EQ(data.quads.size(), 3u);
    EXPECT_TRUE(data.lines.empty());
    expectPoint(data.center, {5, 5, 5}, "centre not set");

    square.generateRenderingData(data);
    EXPECT_EQ(data.lines.size(), 8u);
    EXPECT_EQ(data.handles.size(), 5u);
    expectPoint(data.handles.back(), {1, 1, 0}, "centre handle last");
}

TEST(SectionElement3DTest, LinearEndMarksAreBuiltOnTheReferenceAxis)
{
    struct Case
    {
        Point a, b;
        Point markA, markB; // directions of the two marks at each end
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 2, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 2, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        const SectionElementLinear element = line(c.a, c.b);
        ElementsRenderingData data;
        element.generateRenderingData(data);
        ASSERT_EQ(data.lines.size(), 10u);
        const Point d = (c.b - c.a) * 0.5;
        expectPoint(data.lines[0], c.a - d * 0.02, "lengthened by 1 %");
        expectPoint(data.lines[1], c.b + d * 0.02, "lengthened by 1 %");
        // Each mark reaches 0.02 to each side, along its axis (either sign).
        for (int mark = 0; mark < 4; ++mark)
        {
            const Point& end = mark < 2 ? c.a : c.b;
            const Point half = data.lines[2 + 2 * mark + 1] - end;
            const Point axis = mark % 2 == 0 ? c.markA : c.markB;
            EXPECT_NEAR(std::abs(half.dot(axis)), 0.02, 1e-15) << "mark " << mark;
            EXPECT_NEAR(half.dot(half), 0.0004, 1e-15) << "mark " << mark;
            expectPoint(data.lines[2 + 2 * mark] - end, half * -1.0, "symmetric");
        }
        expectPoint(data.center, (c.a + c.b) * 0.5, "centre");
        EXPECT_EQ(data.handles.size(), 3u);
    }
}

TEST(SectionElement3DTest, ValuesDescriptorsAndStrings)
{
    SectionElementLinear linear;
    EXPECT_EQ(linear.getValue(), 0.0);
    linear.getParameterMap()["psi"] = 0.12;
    EXPECT_EQ(linear.getValue(), 0.12);
    SectionElementArea area;
    EXPECT_EQ(area.getValue(), 0.0);
    area.getParameterMap()["u"] = 2;
    EXPECT_EQ(area.getValue(), 2.0);

    const auto& descriptors = linear.paramDescriptors();
    ASSERT_EQ(descriptors.size(), 4u);
    EXPECT_EQ(boost::any_cast<std::string>(descriptors[2].at("bind")), "psi");
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[1].at("name")), L"L");
    EXPECT_EQ(boost::any_cast<double>(descriptors[1].at("min")), 0.001);
    EXPECT_EQ(&linear.paramDescriptors(), &descriptors) << "cached";
    EXPECT_TRUE(ci::test3d::sameMap(descriptors[3], linear.getLockedParamDescriptor()));
    EXPECT_EQ(boost::any_cast<std::string>(area.paramDescriptors()[2].at("bind")), "u");

    const auto copy = linear.clone();
    SectionElementLinear& copied = dynamic_cast<SectionElementLinear&>(*copy);
    linear.m_symbol = L"changed";
    EXPECT_EQ(copied.paramDescriptors().size(), 4u) << "the cache travels with the copy";
    EXPECT_EQ(boost::any_cast<std::wstring>(copied.paramDescriptors()[1].at("name")), L"L");
    EXPECT_EQ(copied.m_typeName, L"linear_3d");
    EXPECT_EQ(area.m_typeName, L"area_3d");
    EXPECT_EQ(area.m_symbol, L"A");
}

TEST(SectionElement3DTest, ArchiveStoresParametersAndPointsAndTakesStringsFromTheKind)
{
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
    auto linear = boost::make_shared<SectionElementLinear>(line({0, 0, 0}, {2, 0, 0}));
    linear->getParameterMap()["psi"] = 0.3;
    linear->m_valueUnit = L"stored nowhere";
    auto area = boost::make_shared<SectionElementArea>(quad({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    const std::vector<boost::shared_ptr<SectionElement>> list{linear, area};

    std::vector<boost::shared_ptr<SectionElement>> loaded;
    ci::test3d::loadRecord(ci::test3d::saveRecord(list), loaded);
    ASSERT_EQ(loaded.size(), 2u);
    const auto* backLinear = dynamic_cast<const SectionElementLinear*>(loaded[0].get());
    ASSERT_NE(backLinear, nullptr);
    EXPECT_EQ(backLinear->getValue(), 0.3);
    EXPECT_EQ(backLinear->m_valueUnit, L"W/mK");
    expectPoint(backLinear->center(), {1, 0, 0}, "centre recomputed");
    ASSERT_NE(dynamic_cast<const SectionElementArea*>(loaded[1].get()), nullptr);
    EXPECT_NEAR(loaded[1]->getDimension(), 1.0, 1e-15);

    const std::string bytes = ci::test3d::saveRecord(*linear);
    SectionElementLinear target = line({5, 5, 5}, {6, 5, 5});
    EXPECT_EQ(ci::test3d::loadError(ci::test3d::withTopVersion(bytes, 2), target), "Obsolete software");
    expectPoint(target.getPoints()[0], {5, 5, 5}, "target unchanged");
    // The base record's class version follows the derived record's header:
    // the first stored 1 after it that, raised to 2, is refused as newer.
    const std::size_t top = ci::test3d::topRecordVersionOffset(bytes);
    bool found = false;
    for (std::size_t at = top + 4; at + 4 <= std::min(bytes.size(), top + 24) && !found; ++at)
    {
        std::uint32_t stored = 0;
        std::memcpy(&stored, bytes.data() + at, 4);
        if (stored != 1)
            continue;
        std::string newer = bytes;
        newer[at] = 2;
        found = ci::test3d::loadError(newer, target) == "Obsolete software";
        expectPoint(target.getPoints()[0], {5, 5, 5}, "target unchanged");
    }
    EXPECT_TRUE(found) << "a base record of version 2 loaded";
}

} // namespace
