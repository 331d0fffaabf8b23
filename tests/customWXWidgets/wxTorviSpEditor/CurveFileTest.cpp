// Curve files without a window: the bytes written, the layouts of both
// framings read back, and damaged files refused.

#include "wxTorviSpEditor/CurveFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace
{

namespace curve_file = TorviKastelworksWidgets::curve_file;
using Builder = curve_file::Builder;

Builder::key_t key(double time, double value, int in = 6, int out = 6)
{
    Builder::key_t k;
    k.time = time;
    k.value = value;
    k.in_tangent_type = in;
    k.out_tangent_type = out;
    k.in_angle = 0.25;
    k.in_weight = 0.5;
    k.out_angle = -0.75;
    k.out_weight = 1.5;
    return k;
}

Builder sampleCurve()
{
    Builder b;
    b.addKey(key(0, 5, 0, 3));
    b.addKey(key(3600, 20.5, 1, 6));
    b.addKey(key(7200, -4, 2, 0));
    b.weighted = true;
    b.pre_infinity = 2;
    b.post_infinity = 4;
    return b;
}

// The original programs' framing, byte by byte: 32-bit signature length and
// counts, library version 17 unless told. Older library versions are written
// with the widths Boost gave them: the version one byte before 6, class
// versions one byte from 3 to 5 and at 7, two at 6, no item version before 4.
struct FirstGenerationFile
{
    std::string bytes;
    template <class T> void put(T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void classVersion(std::uint32_t version, unsigned library)
    {
        if ((library > 2 && library < 6) || library == 7)
            put<std::uint8_t>(std::uint8_t(version));
        else if (library == 6)
            put<std::uint16_t>(std::uint16_t(version));
        else
            put<std::uint32_t>(version);
    }

    FirstGenerationFile(const std::vector<Builder::key_t>& keys, bool weighted, std::int32_t pre,
                        std::int32_t post, std::uint32_t builderVersion = 0, std::uint16_t library = 17)
    {
        put<std::uint32_t>(22);
        bytes += "serialization::archive";
        if (library < 6)
            put<std::uint8_t>(std::uint8_t(library));
        else
            put<std::uint16_t>(library);
        for (unsigned char size : {4, 8, 4, 8})
            put(size);
        put<std::int32_t>(1);
        put<std::uint8_t>(0);
        classVersion(builderVersion, library);
        put<std::uint8_t>(0);
        classVersion(0, library);
        put<std::uint32_t>(std::uint32_t(keys.size()));
        if (library > 3)
            put<std::uint32_t>(0);
        if (!keys.empty())
        {
            put<std::uint8_t>(0);
            classVersion(0, library);
        }
        for (const auto& k : keys)
        {
            put(k.time);
            put(k.value);
            put<std::int32_t>(k.in_tangent_type);
            put<std::int32_t>(k.out_tangent_type);
            put(k.in_angle);
            put(k.in_weight);
            put(k.out_angle);
            put(k.out_weight);
        }
        put<std::uint8_t>(weighted ? 1 : 0);
        put(pre);
        put(post);
    }
};

bool refused(const std::string& bytes)
{
    try
    {
        curve_file::read(bytes);
        return false;
    }
    catch (const std::runtime_error&)
    {
        return true;
    }
}

bool soundForEditing(const Builder& b)
{
    for (std::size_t i = 0; i < b.keys.size(); ++i)
    {
        for (double n : {b.keys[i].time, b.keys[i].value, b.keys[i].in_angle, b.keys[i].in_weight,
                         b.keys[i].out_angle, b.keys[i].out_weight})
            if (!std::isfinite(n))
                return false;
        if (i > 0 && !(b.keys[i - 1].time < b.keys[i].time))
            return false;
    }
    return true;
}

class CurveFileFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "curve-file-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::size_t entries() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
    std::filesystem::path folder;
};

TEST(CurveFileTest, WrittenCurveReadsBackEqualAndRewritesIdentically)
{
    for (const Builder& curve : {Builder(), sampleCurve()})
    {
        const std::string bytes = curve_file::write(curve);
        const Builder loaded = curve_file::read(bytes);
        EXPECT_EQ(loaded, curve);
        EXPECT_EQ(curve_file::write(loaded), bytes);
    }
    // Boost's own framing at library version 18: 40 header bytes, 64-bit count.
    EXPECT_EQ(curve_file::write(Builder()).size(), 71u);
    EXPECT_EQ(curve_file::write(sampleCurve()).size(), 40u + 10u + 12u + 5u + 3u * 56u + 9u);
}

TEST(CurveFileTest, FirstGenerationLayoutsLoad)
{
    // No key: 63 bytes; one mouse key: 124 bytes.
    const FirstGenerationFile empty({}, false, 0, 0);
    EXPECT_EQ(empty.bytes.size(), 63u);
    EXPECT_EQ(curve_file::read(empty.bytes), Builder());

    Builder::key_t mouse;
    mouse.time = 12.5;
    mouse.value = -3;
    mouse.in_weight = mouse.out_weight = 0.20000000298023224;
    const FirstGenerationFile one({mouse}, false, 1, 3);
    EXPECT_EQ(one.bytes.size(), 124u);
    const Builder loaded = curve_file::read(one.bytes);
    ASSERT_EQ(loaded.keys.size(), 1u);
    EXPECT_EQ(loaded.keys[0], mouse);
    EXPECT_EQ(loaded.keys[0].in_tangent_type, 6);
    EXPECT_EQ(loaded.pre_infinity, 1);
    EXPECT_EQ(loaded.post_infinity, 3);

    const Builder several = sampleCurve();
    const FirstGenerationFile many(several.keys, true, 2, 4);
    EXPECT_EQ(many.bytes.size(), 68u + 56u * 3u);
    EXPECT_EQ(curve_file::read(many.bytes), several);

    // Class versions are not compared: version 1 reads with the layout of 0.
    const FirstGenerationFile newer(several.keys, true, 2, 4, 1);
    EXPECT_EQ(curve_file::read(newer.bytes), several);

    // Older library versions, with the field widths of their time.
    for (std::uint16_t library : {3, 5, 6, 7, 8, 16})
    {
        SCOPED_TRACE(testing::Message() << "library version " << library);
        Builder old;
        EXPECT_NO_THROW(
            old = curve_file::read(FirstGenerationFile(several.keys, true, 2, 4, 0, library).bytes));
        EXPECT_EQ(old, several);
    }
}

TEST(CurveFileTest, RepeatedTimeKeepsTheFirstKey)
{
    FirstGenerationFile file({key(0, 1), key(5, 2), key(5, 3), key(9, 4)}, false, 0, 0);
    const Builder loaded = curve_file::read(file.bytes);
    ASSERT_EQ(loaded.keys.size(), 3u);
    EXPECT_EQ(loaded.keys[1].value, 2);
    EXPECT_EQ(loaded.keys[2].time, 9);
}

TEST(CurveFileTest, DamagedFilesAreRefused)
{
    const std::string valid = FirstGenerationFile(sampleCurve().keys, false, 0, 0).bytes;
    const std::string standard = curve_file::write(sampleCurve());
    const auto patched = [](std::string bytes, std::size_t at, const std::string& with)
    {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    const auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", std::string()},
        {"keys out of order", FirstGenerationFile({key(5, 1), key(1, 2)}, false, 0, 0).bytes},
        {"NaN time", FirstGenerationFile({key(nan, 1)}, false, 0, 0).bytes},
        {"infinite weight", FirstGenerationFile({[]
                                                 {
                                                     auto k = key(1, 1);
                                                     k.out_weight = std::numeric_limits<double>::infinity();
                                                     return k;
                                                 }()},
                                                false, 0, 0)
                                .bytes},
        {"wrong signature", patched(valid, 4, "serialization::archivf")},
        {"size of int", patched(valid, 28, std::string(1, '\x08'))},
        {"size of long", patched(valid, 29, std::string(1, '\x04'))},
        {"size of double", patched(valid, 31, std::string(1, '\x04'))},
        {"byte order", patched(valid, 32, u32(0x01000000))},
        {"first generation above 17", FirstGenerationFile({}, false, 0, 0, 0, 18).bytes},
        {"library version above 18", patched(standard, 30, std::string(1, '\x13'))},
        {"library version 273", FirstGenerationFile({}, false, 0, 0, 0, 0x0111).bytes},
        {"standard library version 274", patched(standard, 31, std::string(1, '\x01'))},
        {"count of a billion", patched(valid, 46, u32(1000000000))},
        {"flag neither 0 nor 1", patched(valid, valid.size() - 9, std::string(1, '\x02'))},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(refused(c.bytes)) << c.what;
    for (std::size_t length = 0; length < valid.size(); ++length)
        EXPECT_TRUE(refused(valid.substr(0, length))) << "first generation cut at " << length;
    for (std::size_t length = 0; length < standard.size(); ++length)
        EXPECT_TRUE(refused(standard.substr(0, length))) << "standard cut at " << length;
}

TEST(CurveFileTest, FuzzedFilesLoadOnlyAsSoundCurves)
{
    std::mt19937 random(170);
    const std::string seeds[] = {FirstGenerationFile(sampleCurve().keys, true, 2, 4).bytes,
                                 curve_file::write(sampleCurve())};
    int loaded = 0;
    for (int round = 0; round < 4000; ++round)
    {
        std::string bytes = seeds[round % 2];
        const int flips = 1 + int(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] ^= char(1u << (random() % 8));
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        try
        {
            Builder curve = curve_file::read(bytes);
            ++loaded;
            ASSERT_TRUE(soundForEditing(curve));
            if (curve.keys.empty())
                ASSERT_TRUE(curve.addKey(key(0.0, 1.0)));
            else
                curve.keys.back().value = 1.0;
            ASSERT_EQ(curve_file::read(curve_file::write(curve)), curve);
        }
        catch (const std::runtime_error&)
        {
        }
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(CurveFileFolder, SavesUnderTheNameGivenAndLoadsBack)
{
    const auto path = folder / "outdoor";
    ASSERT_TRUE(curve_file::save(path.string(), sampleCurve()));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(folder / "outdoor.vtc"));
    EXPECT_EQ(curve_file::load(path.string()), sampleCurve());
    EXPECT_EQ(entries(), 1u);
    EXPECT_THROW(curve_file::load((folder / "missing.vtc").string()), std::runtime_error);
}

TEST_F(CurveFileFolder, FailedSaveKeepsTheOldFile)
{
    const auto path = folder / "kept.vtc";
    Builder big;
    for (int i = 0; i < 2000; ++i)
        big.addKey(key(i, i));
    ASSERT_TRUE(curve_file::save(path.string(), sampleCurve()));
    const std::string before = contents(path);

    EXPECT_FALSE(curve_file::save((folder / "no-such-folder" / "x.vtc").string(), big));

    // A file-size limit below the new file's size: the write fails.
    struct rlimit saved
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limit = saved;
    limit.rlim_cur = 4096;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved2 = curve_file::save(path.string(), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved2);
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(entries(), 1u);
}

} // namespace
