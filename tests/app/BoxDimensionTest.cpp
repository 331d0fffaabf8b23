// The dimension box of older projects: its derived points, its conversion
// into a section element and its archive.

#include "BoxDimension.h"

#include "RecordArchiveTestSupport.h"

#include "../lib_core/BoostLeakPause.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Veltrin::test
{
namespace
{

using Vec = BoxDimension::vec2;

// The tolerance absorbs rounding, yet it is a thousand times smaller than the 1e-9 coordinates of
// the "tiny" case, so those are still told apart.
void expectPoint(const Vec& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-12) << what;
    EXPECT_NEAR(actual.y, y, 1e-12) << what;
}

TEST(BoxDimensionTest, SetDerivesTheWidthLineAndLabelAnchors)
{
    struct Case
    {
        const char* name;
        double width;
        Vec v0, v1;
        double length;
        Vec v2, v3, widthLabel, lengthLabel;
    };
    // By hand: d = v1 - v0, u = d/|d|, n = (-u.y, u.x), c = (v0 + v1)/2,
    // v2,3 = c -/+ (w/2) n, width label c + (w/4) n, length label v0 + d/4.
    const Case cases[] = {
        {"along x", 0.2, {0, 0}, {1, 0}, 1.0, {0.5, -0.1}, {0.5, 0.1}, {0.5, 0.05}, {0.25, 0}},
        // 3-4-5: u = (0.6, 0.8), n = (-0.8, 0.6), c = (1.5, 2).
        {"diagonal", 1.0, {0, 0}, {3, 4}, 5.0, {1.9, 1.7}, {1.1, 2.3}, {1.3, 2.15}, {0.75, 1.0}},
        // No length: everything collapses onto the centre.
        {"no length", 0.4, {1, 1}, {1, 1}, 0.0, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
        // Below the length threshold the direction stays unnormalised.
        {"tiny",
         2.0,
         {0, 0},
         {1e-9, 0},
         0.0,
         {0.5e-9, -1e-9},
         {0.5e-9, 1e-9},
         {0.5e-9, 0.5e-9},
         {0.25e-9, 0}},
    };
    // Traced for "diagonal": half the width along n is (-0.4, 0.3), so v2 = (1.5, 2) - (-0.4, 0.3)
    // = (1.9, 1.7), and the width label lies at (1.5, 2) + (-0.2, 0.15) = (1.3, 2.15). For "tiny",
    // u stays (1e-9, 0), so the half width of 1 shifts v2 and v3 by only 1e-9, and the length is
    // reported as 0 instead of 1e-9.
    for (const Case& c : cases)
    {
        BoxDimension box;
        // Filled beforehand so that the check at the end of the loop shows that set() empties it.
        box.renderingData.assign(20, Vec());
        box.set(c.width, c.v0, c.v1);
        EXPECT_DOUBLE_EQ(box.width, c.width) << c.name;
        EXPECT_NEAR(box.length, c.length, 1e-12) << c.name;
        expectPoint(box.v0, c.v0.x, c.v0.y, c.name);
        expectPoint(box.v1, c.v1.x, c.v1.y, c.name);
        expectPoint(box.v2, c.v2.x, c.v2.y, c.name);
        expectPoint(box.v3, c.v3.x, c.v3.y, c.name);
        expectPoint(box.width_label_position, c.widthLabel.x, c.widthLabel.y, c.name);
        expectPoint(box.length_label_position, c.lengthLabel.x, c.lengthLabel.y, c.name);
        EXPECT_TRUE(box.renderingData.empty()) << c.name;
    }

    const BoxDimension made(BoxDimension::InsulationPanel, 0.2, {0, 0}, {1, 0}, 0.035);
    EXPECT_EQ(made.type, BoxDimension::InsulationPanel);
    EXPECT_DOUBLE_EQ(made.conducibility, 0.035);
    expectPoint(made.v3, 0.5, 0.1, "constructed");
    const BoxDimension empty;
    EXPECT_EQ(empty.type, BoxDimension::Frame);
    EXPECT_EQ(empty.length, 0.0);
}

TEST(BoxDimensionTest, HitTestFindsTheFirstHandleWithinTolerance)
{
    // The handles are numbered like the points: 0 and 1 are the ends (0, 0) and (1, 0), 2 and 3
    // the side points (0.5, -0.1) and (0.5, 0.1).
    const BoxDimension box(BoxDimension::Frame, 0.2, Vec(0, 0), Vec(1, 0), 0.16);
    struct Case
    {
        Vec point;
        double tolerance;
        int handle;
        Vec position;
    };
    // Lies away from all four handles, so a miss that still wrote to the position would be
    // noticed.
    const Vec untouched(-9, -9);
    // The first point is 0.001 from v1: a tolerance of 0.01 finds it, 0.0005 does not. The point
    // (0.5, 0) is 0.5 from the ends and 0.1 from the side points, so a tolerance of 0.6 reaches
    // all four and handle 0 wins although 2 and 3 are nearer, while 0.05 reaches none.
    const Case cases[] = {
        {Vec(1.001, 0), 0.01, 1, Vec(1, 0)},
        {Vec(1.001, 0), 0.0005, -1, untouched},
        {Vec(0, 0), 1e-12, 0, Vec(0, 0)},
        {Vec(0.5, 0.1), 0.01, 3, Vec(0.5, 0.1)},
        {Vec(0.5, -0.1), 0.01, 2, Vec(0.5, -0.1)},
        {Vec(0.5, 0), 0.6, 0, Vec(0, 0)}, // all four within reach: the first in order
        {Vec(0.5, 0), 0.05, -1, untouched},
    };
    for (const Case& c : cases)
    {
        Vec position = untouched;
        EXPECT_EQ(box.hitTest(c.point, c.tolerance, position), c.handle) << c.point.x << "," << c.point.y;
        expectPoint(position, c.position.x, c.position.y, "handle position");
    }
}

TEST(BoxDimensionTest, ShiftPositionDragsOneHandle)
{
    struct Case
    {
        const char* name;
        int handle;
        Vec delta;
        double width;
        Vec v0, v1, v2, v3;
    };
    // An end handle moves freely and keeps the width. A side handle uses only the part of the drag
    // across the box: "v2 outwards" by 0.05 widens 0.2 to 0.25 and moves the axis by half of that,
    // -0.025, which leaves v3 in place. In "v3 inwards past v2" the width stops at 0 but the axis
    // still moves by half the full drag, -0.15, so v2 ends there too and not at -0.1.
    const Case cases[] = {
        {"v0 along", 0, Vec(-0.5, 0), 0.2, Vec(-0.5, 0), Vec(1, 0), Vec(0.25, -0.1), Vec(0.25, 0.1)},
        {"v1 across", 1, Vec(0, 1), 0.2, Vec(0, 0), Vec(1, 1),
         Vec(0.5 + 0.1 / std::sqrt(2.0), 0.5 - 0.1 / std::sqrt(2.0)),
         Vec(0.5 - 0.1 / std::sqrt(2.0), 0.5 + 0.1 / std::sqrt(2.0))},
        {"v2 outwards", 2, Vec(0, -0.05), 0.25, Vec(0, -0.025), Vec(1, -0.025), Vec(0.5, -0.15),
         Vec(0.5, 0.1)},
        {"v2 along only", 2, Vec(0.3, 0), 0.2, Vec(0, 0), Vec(1, 0), Vec(0.5, -0.1), Vec(0.5, 0.1)},
        {"v3 inwards past v2", 3, Vec(0, -0.3), 0.0, Vec(0, -0.15), Vec(1, -0.15), Vec(0.5, -0.15),
         Vec(0.5, -0.15)},
        {"v3 outwards", 3, Vec(0, 0.1), 0.3, Vec(0, 0.05), Vec(1, 0.05), Vec(0.5, -0.1), Vec(0.5, 0.2)},
        {"no handle", -1, Vec(3, 3), 0.2, Vec(0, 0), Vec(1, 0), Vec(0.5, -0.1), Vec(0.5, 0.1)},
        {"past the handles", 4, Vec(3, 3), 0.2, Vec(0, 0), Vec(1, 0), Vec(0.5, -0.1), Vec(0.5, 0.1)},
    };
    for (const Case& c : cases)
    {
        // Each case needs a fresh box, since a drag changes the points that the next one would
        // start from.
        BoxDimension box(BoxDimension::Frame, 0.2, Vec(0, 0), Vec(1, 0), 0.16);
        box.shiftPosition(c.handle, c.delta);
        EXPECT_NEAR(box.width, c.width, 1e-12) << c.name;
        expectPoint(box.v0, c.v0.x, c.v0.y, c.name);
        expectPoint(box.v1, c.v1.x, c.v1.y, c.name);
        expectPoint(box.v2, c.v2.x, c.v2.y, c.name);
        expectPoint(box.v3, c.v3.x, c.v3.y, c.name);
    }
    // A box without length has no direction across: dragging keeps it whole.
    BoxDimension point(BoxDimension::Frame, 0.2, Vec(1, 1), Vec(1, 1), 0.0);
    point.shiftPosition(2, Vec(0.3, 0.4));
    EXPECT_EQ(point.width, 0.2);
    expectPoint(point.v0, 1, 1, "zero length");
}

TEST(BoxDimensionTest, ConvertsIntoASectionElementNamedAfterItsKind)
{
    const struct
    {
        std::int32_t type;
        const wchar_t* name;
    } cases[] = {{0, L"Frame"}, {1, L"Insulation panel"}, {2, L"Insulation panel"}};
    for (const auto& c : cases)
    {
        const BoxDimension box(static_cast<BoxDimension::Type>(c.type), 0.25, {0.1, 0.2}, {1.1, 0.2}, 0.5);
        // Starts out null; the conversion has to create the element, which is why the test stops
        // if it is still null.
        boost::shared_ptr<ci::heat_conduction_2d::SectionElement> element;
        box.convertToSectionElement(element);
        ASSERT_TRUE(element);
        expectPoint(element->getV1(0), 0.1, 0.2, "start");
        expectPoint(element->getV2(0), 1.1, 0.2, "end");
        EXPECT_DOUBLE_EQ(element->m_width, 0.25);
        std::wstring name;
        ASSERT_TRUE(ci::get_param("name", element->m_parameterMap, name));
        EXPECT_EQ(name, c.name) << c.type;
        // The other options are the section element's defaults.
        ci::heat_conduction_2d::SectionElement defaults;
        // Setting the name replaces or adds one entry in the defaults, so a conversion that
        // dropped an option or brought an extra one would change the count.
        ci::ParameterMap expected = defaults.m_parameterMap;
        expected["name"] = std::wstring(c.name);
        EXPECT_EQ(element->m_parameterMap.size(), expected.size());
    }
}

TEST(BoxDimensionTest, RoundTripsKeepingTheStoredDerivedPoints)
{
    BoxDimension box(BoxDimension::InsulationPanel, 0.2, {0, 0}, {1, 0}, 0.035);
    box.v2 = Vec(7, 8); // stored as is: loading never recomputes
    const std::string bytes = saveRecord(box);

    // The same bytes go through loadRecord's default archive and through Boost's plain binary
    // archive, and both must give the same box.
    for (int reader = 0; reader < 2; ++reader)
    {
        BoxDimension loaded;
        loaded.renderingData.assign(3, Vec());
        if (reader == 0)
            loadRecord(bytes, loaded);
        else
            loadRecord<boost::archive::binary_iarchive>(bytes, loaded);
        EXPECT_EQ(loaded.type, BoxDimension::InsulationPanel);
        EXPECT_EQ(loaded.width, 0.2);
        EXPECT_EQ(loaded.length, 1.0);
        // Computing the point from the ends and the width would give (0.5, -0.1) here.
        expectPoint(loaded.v2, 7, 8, "stored v2");
        expectPoint(loaded.v3, 0.5, 0.1, "v3");
        expectPoint(loaded.width_label_position, 0.5, 0.05, "width label");
        expectPoint(loaded.length_label_position, 0.25, 0, "length label");
        EXPECT_EQ(loaded.conducibility, 0.035);
        EXPECT_TRUE(loaded.renderingData.empty());
    }
    // Saving again must give identical bytes.
    EXPECT_EQ(saveRecord(box), bytes);
}

TEST(BoxDimensionTest, ANewerVersionIsObsoleteSoftwareAndDamageIsRefused)
{
    const BoxDimension box(BoxDimension::Frame, 0.3, {0, 0}, {0, 2}, 0.16);
    const std::string bytes = saveRecord(box);
    const std::size_t at = topRecordVersionOffset(bytes);
    ASSERT_LT(at + 4, bytes.size());
    std::uint32_t version = 0;
    // Copied byte by byte because the offset need not be aligned for a 32-bit read.
    std::memcpy(&version, bytes.data() + at, 4);
    ASSERT_EQ(version, 1u) << "the version is not where the test looks for it";

    std::string newer = bytes;
    // On a little-endian machine the version 1 is stored as 01 00 00 00, so changing the first
    // byte alone makes it 2.
    newer[at] = 2;
    for (int reader = 0; reader < 2; ++reader)
    {
        BoxDimension loaded;
        try
        {
            if (reader == 0)
                loadRecord(newer, loaded);
            else
                loadRecord<boost::archive::binary_iarchive>(newer, loaded);
            // Reached only when loading did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "a version 2 box loaded";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Obsolete software");
        }
    }

    std::string older = bytes;
    older[at] = 0; // versions 0 and 1 share the layout
    BoxDimension loaded;
    loadRecord(older, loaded);
    EXPECT_EQ(loaded.width, 0.3);

    // Tries every shorter prefix, from no bytes at all to one byte missing. Boost's
    // archive_exception does not derive from std::runtime_error, so it would not satisfy the check
    // if it came through unchanged.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        // Declared before the box, so it is destroyed after it and covers the whole attempt.
        const graph2d_test::BoostLeakPause pause; // Boost leaks what it read through a refused pointer
        BoxDimension cut;
        EXPECT_THROW(loadRecord(bytes.substr(0, size), cut), std::runtime_error) << size;
    }
}

} // namespace
} // namespace Veltrin::test
