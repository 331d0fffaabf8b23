#include "numeric/InterpolationCurveBuilderSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// Reads the stored form member by member, in the documented order and types.
struct StoredCurveKey
{
    double time = 0, value = 0;
    int inKind = 0, outKind = 0;
    double inAngle = 0, inWeight = 0, outAngle = 0, outWeight = 0;

    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        // clang-format off
        ar & time & value & inKind & outKind & inAngle & inWeight & outAngle & outWeight;
        // clang-format on
    }
};

struct StoredCurveBuilder
{
    std::vector<StoredCurveKey> keys;
    bool weighted = false;
    int pre = -1, post = -1;

    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        // clang-format off
        ar & keys & weighted & pre & post;
        // clang-format on
    }
};

Builder sampleBuilder()
{
    Builder builder;
    builder.weighted = true;
    builder.pre_infinity = 3;
    builder.post_infinity = 4;
    for (int i = 0; i < 3; ++i)
    {
        Builder::key_t key;
        key.time = i * 2.5 - 1.0;
        key.value = 100.0 / (i + 3);
        key.in_tangent_type = i;
        key.out_tangent_type = 6 - i;
        key.in_angle = 0.1 * i;
        key.in_weight = 0.20000000298023224;
        key.out_angle = -0.3 * i;
        key.out_weight = 1.5 + i;
        builder.addKey(key);
    }
    return builder;
}

std::string store(const Builder& builder)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << builder;
    }
    return out.str();
}

TEST(InterpolationCurveBuilderSerializationTest, RoundTrips)
{
    for (const Builder& original : {Builder(), sampleBuilder()})
    {
        std::istringstream in(store(original));
        boost::archive::binary_iarchive archive(in);
        Builder loaded;
        loaded.pre_infinity = 9;
        archive >> loaded;
        EXPECT_EQ(loaded, original);
    }
}

TEST(InterpolationCurveBuilderSerializationTest, StoredMembersInOrder)
{
    const Builder original = sampleBuilder();
    std::istringstream in(store(original));
    boost::archive::binary_iarchive archive(in);
    StoredCurveBuilder stored;
    archive >> stored;

    EXPECT_TRUE(stored.weighted);
    EXPECT_EQ(stored.pre, 3);
    EXPECT_EQ(stored.post, 4);
    ASSERT_EQ(stored.keys.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& expected = original.keys[i];
        const StoredCurveKey& key = stored.keys[i];
        EXPECT_EQ(key.time, expected.time);
        EXPECT_EQ(key.value, expected.value);
        EXPECT_EQ(key.inKind, expected.in_tangent_type);
        EXPECT_EQ(key.outKind, expected.out_tangent_type);
        EXPECT_EQ(key.inAngle, expected.in_angle);
        EXPECT_EQ(key.inWeight, expected.in_weight);
        EXPECT_EQ(key.outAngle, expected.out_angle);
        EXPECT_EQ(key.outWeight, expected.out_weight);
    }

    // No keys: an empty collection, then the three settings.
    std::istringstream emptyIn(store(Builder()));
    boost::archive::binary_iarchive emptyArchive(emptyIn);
    StoredCurveBuilder emptyStored;
    emptyArchive >> emptyStored;
    EXPECT_TRUE(emptyStored.keys.empty());
    EXPECT_FALSE(emptyStored.weighted);
    EXPECT_EQ(emptyStored.pre, 0);
    EXPECT_EQ(emptyStored.post, 0);
}

// Keys written as they stand (the program's own editing keeps them sorted):
// a file whose keys are not finite or out of time order is refused, by both
// input archives, and the builder read into keeps what it held.
TEST(InterpolationCurveBuilderSerializationTest, KeysOutOfOrderOrNotFiniteAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* keys;
        std::vector<double> times;
        std::vector<double> values;
        double weight;
        bool accepted;
    };
    const Case cases[] = {
        {"sorted", {0, 5, 10}, {0, 1, 2}, 1, true},
        {"two keys at one time", {0, 5, 5}, {0, 1, 2}, 1, true},
        {"no keys", {}, {}, 1, true},
        {"out of order (0, 10, 5)", {0, 10, 5}, {0, 2, 1}, 1, false},
        {"descending", {3, 2, 1}, {0, 0, 0}, 1, false},
        {"time not a number", {0, nan, 10}, {0, 1, 2}, 1, false},
        {"time infinite", {0, 5, inf}, {0, 1, 2}, 1, false},
        {"value infinite", {0, 5, 10}, {0, -inf, 2}, 1, false},
        {"tangent weight not a number", {0, 5, 10}, {0, 1, 2}, nan, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        Builder written;
        for (std::size_t i = 0; i < c.times.size(); ++i)
        {
            Builder::key_t key;
            key.time = c.times[i];
            key.value = c.values[i];
            key.out_weight = c.weight;
            written.keys.push_back(key);
        }
        const std::string bytes = store(written);
        const Builder held = sampleBuilder();

        for (int archiveKind = 0; archiveKind < 2; ++archiveKind)
        {
            Builder loaded = held;
            std::string outcome = "loaded";
            try
            {
                std::istringstream in(bytes);
                if (archiveKind == 0)
                {
                    ci::serialization::CheckedBinaryIArchive archive(in);
                    archive >> loaded;
                }
                else
                {
                    boost::archive::binary_iarchive archive(in);
                    archive >> loaded;
                }
            }
            catch (const std::runtime_error& e)
            {
                outcome = e.what();
            }
            if (c.accepted)
            {
                EXPECT_EQ(outcome, "loaded");
                EXPECT_EQ(loaded.keys.size(), c.times.size());
            }
            else
            {
                EXPECT_EQ(outcome, "Unsupported file format");
                EXPECT_EQ(loaded, held);
            }
        }
    }
}

} // namespace
