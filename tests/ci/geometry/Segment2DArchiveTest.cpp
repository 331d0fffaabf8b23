// Segments read back from an archive on their own, outside a graph (the arch
// copies a groups validator keeps for hidden areas): every field as written,
// and the length, which is not stored, derived from the end points again.

#include "../algorithm_validator/TestArchive.h"
#include "geometry/graph2D/Segment2DSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Vec = ci::math::vec2<double>;
using AreaSegment = ci::heat_conduction_2d::AreaSegment<double, Vec>;

TEST(Segment2DArchiveTest, ASegmentReadOnItsOwnHasItsLengthAgain)
{
    struct Case
    {
        const char* name;
        Vec from;
        Vec to;
        double length;
    };
    const Case cases[] = {
        {"a 3-4-5 side", Vec(0, 0), Vec(3, 4), 5},
        {"a horizontal side", Vec(-2, 5), Vec(7, 5), 9},
        {"a degenerate side", Vec(1, 1), Vec(1, 1), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AreaSegment written(c.from, c.to);
        ASSERT_EQ(written.length, c.length);
        const std::string bytes = ci::test::saveToBytes(written);
        for (const bool checked : {false, true})
        {
            AreaSegment read;
            if (checked)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, read);
            else
                ci::test::loadFromBytes(bytes, read);
            EXPECT_EQ(read.length, c.length);
            EXPECT_EQ(read.v1, written.v1);
            EXPECT_EQ(read.v2, written.v2);
            EXPECT_EQ(read.dir, written.dir);
            EXPECT_EQ(ci::test::saveToBytes(read), bytes) << "the stored form is unchanged";
        }
    }
}

} // namespace
