#include "image/ImageLibrary.h"

#include "image/ImageArchiveBytes.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "LargestAllocation.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Stand-ins that write the stored forms of other class versions member by
// member, as older (or newer) programs did.
namespace image_archive_fixtures
{

struct RawImage // versions 0 and 1: raw bits
{
    int width = 0, height = 0, format = 0, type = 0;
    std::vector<unsigned char> bits;
    template <class A> void serialize(A& ar, unsigned) { ar& width& height& format& type& bits; }
};

struct PackedImage // version 2: zlib-compressed bits
{
    int width = 0, height = 0, format = 0, type = 0;
    std::uint32_t uncompressedSize = 0;
    std::vector<unsigned char> bits;
    template <class A> void serialize(A& ar, unsigned)
    {
        ar& width& height& format& type& uncompressedSize& bits;
    }
};

struct FutureImage : PackedImage
{
    template <class A> void serialize(A& ar, unsigned v) { PackedImage::serialize(ar, v); }
};

struct WideId // versions 0 and 1
{
    int time = 0, size = 0;
    std::wstring name;
    template <class A> void serialize(A& ar, unsigned) { ar& time& size& name; }
};

struct NarrowId // version 2
{
    int time = 0, size = 0;
    std::string name;
    template <class A> void serialize(A& ar, unsigned) { ar& time& size& name; }
};

struct OldLibrary // version 1
{
    std::vector<std::pair<RawImage, WideId>> images;
    std::vector<bool> usedSlots;
    template <class A> void serialize(A& ar, unsigned) { ar& images& usedSlots; }
};

struct CurrentLibrary // version 2
{
    std::vector<std::pair<PackedImage, NarrowId>> images;
    std::vector<bool> usedSlots;
    bool readOnly = false;
    template <class A> void serialize(A& ar, unsigned) { ar& images& usedSlots& readOnly; }
};

struct FutureLibrary : CurrentLibrary
{
    template <class A> void serialize(A& ar, unsigned v) { CurrentLibrary::serialize(ar, v); }
};

} // namespace image_archive_fixtures

BOOST_CLASS_VERSION(image_archive_fixtures::RawImage, 1)
BOOST_CLASS_VERSION(image_archive_fixtures::PackedImage, 2)
BOOST_CLASS_VERSION(image_archive_fixtures::FutureImage, 3)
BOOST_CLASS_VERSION(image_archive_fixtures::WideId, 1)
BOOST_CLASS_VERSION(image_archive_fixtures::NarrowId, 2)
BOOST_CLASS_VERSION(image_archive_fixtures::OldLibrary, 1)
BOOST_CLASS_VERSION(image_archive_fixtures::CurrentLibrary, 2)
BOOST_CLASS_VERSION(image_archive_fixtures::FutureLibrary, 3)

namespace
{

using ci::image::bmp_image;
using ci::image::ImageID;
using ci::image::ImageLibrary;
using image_archive_fixtures::CurrentLibrary;
using image_archive_fixtures::FutureImage;
using image_archive_fixtures::FutureLibrary;
using image_archive_fixtures::NarrowId;
using image_archive_fixtures::OldLibrary;
using image_archive_fixtures::PackedImage;
using image_archive_fixtures::RawImage;
using image_archive_fixtures::WideId;

using image_test::loadArchive;
using image_test::saveArchive;

bmp_image rgbImage(int width, int height)
{
    std::vector<unsigned char> bits(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<unsigned char>(i * 13 + 5);
    bmp_image image;
    image.set(bmp_image::FORMAT_RGB, bmp_image::TYPE_UNSIGNED_BYTE, width, height, bits.data());
    return image;
}

bmp_image sentinelImage()
{
    bmp_image image;
    const unsigned char grey = 42;
    image.set(bmp_image::FORMAT_GREY, bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, &grey);
    return image;
}

void expectSentinel(const bmp_image& image)
{
    EXPECT_EQ(image.getFormat(), bmp_image::FORMAT_GREY);
    EXPECT_EQ(image.getBits(), std::vector<unsigned char>{42});
}

std::string expectThrowText(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "no exception";
}

TEST(ImageArchiveTest, ImageRoundTripsWithCompressedBits)
{
    const bmp_image original = rgbImage(17, 9);
    const std::string bytes = saveArchive(original);

    PackedImage stored;
    ASSERT_TRUE(loadArchive(bytes, stored));
    EXPECT_EQ(stored.uncompressedSize, 17u * 9u * 3u);
    EXPECT_EQ(stored.format, 1);
    EXPECT_EQ(stored.type, 1);
    ASSERT_FALSE(stored.bits.empty());
    EXPECT_EQ(stored.bits[0], 0x78); // a zlib stream

    bmp_image loaded = sentinelImage();
    ASSERT_TRUE(loadArchive(bytes, loaded));
    EXPECT_EQ(loaded.getWidth(), 17);
    EXPECT_EQ(loaded.getHeight(), 9);
    EXPECT_EQ(loaded.getFormat(), bmp_image::FORMAT_RGB);
    EXPECT_EQ(loaded.getBits(), original.getBits());
}

// The whole stored body of a small image, byte for byte. The compressed
// stream is what Python's zlib.compress gives for these 24 pixel bytes, and
// zlib.decompress inflates it back to them.
TEST(ImageArchiveTest, SmallImageStoresItsExactBytes)
{
    const bmp_image image = rgbImage(4, 2);
    ASSERT_EQ(image.getBits().size(), 24u);
    const auto i32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto u64 = [](std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    const unsigned char stream[] = {0x78, 0x9c, 0x63, 0x15, 0x92, 0xd7, 0xb1, 0x74, 0x0b, 0x4e, 0xc8,
                                    0xad, 0x6a, 0x9f, 0xb2, 0x70, 0xdd, 0xee, 0x13, 0x57, 0x1f, 0xbd,
                                    0xff, 0xc3, 0x29, 0xa6, 0x6c, 0x00, 0x00, 0x70, 0xc0, 0x0a, 0x7d};
    // Class information (not tracked, version 2), "width", "height", "format",
    // "type", "bits_uncompressed_size", then "bits" as a count and its bytes.
    const std::string expected = std::string(1, '\0') + i32(2) + i32(4) + i32(2) + i32(1) + i32(1) + i32(24) +
                                 u64(sizeof stream) +
                                 std::string(reinterpret_cast<const char*>(stream), sizeof stream);

    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        archive << image;
    }
    EXPECT_EQ(out.str(), expected);

    for (const bool checked : {false, true})
    {
        SCOPED_TRACE(checked ? "checked archive" : "plain archive");
        bmp_image loaded = sentinelImage();
        std::istringstream in(expected);
        if (checked)
        {
            ci::serialization::CheckedBinaryIArchive archive(in, boost::archive::no_header);
            archive >> loaded;
        }
        else
        {
            boost::archive::binary_iarchive archive(in, boost::archive::no_header);
            archive >> loaded;
        }
        EXPECT_EQ(loaded.getWidth(), 4);
        EXPECT_EQ(loaded.getHeight(), 2);
        EXPECT_EQ(loaded.getFormat(), bmp_image::FORMAT_RGB);
        EXPECT_EQ(loaded.getBits(), image.getBits());
    }
}

TEST(ImageArchiveTest, EmptyImageStoresAnEmptyBlock)
{
    PackedImage stored;
    ASSERT_TRUE(loadArchive(saveArchive(bmp_image()), stored));
    EXPECT_EQ(stored.uncompressedSize, 0u);
    EXPECT_TRUE(stored.bits.empty());
    bmp_image loaded = sentinelImage();
    ASSERT_TRUE(loadArchive(saveArchive(bmp_image()), loaded));
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(loaded.getFormat(), bmp_image::FORMAT_NONE);
}

TEST(ImageArchiveTest, OlderImageWithRawBitsLoads)
{
    RawImage old;
    old.width = 2;
    old.height = 1;
    old.format = 2;
    old.type = 1;
    old.bits = {1, 2, 3, 4, 5, 6, 7, 8};
    bmp_image loaded;
    ASSERT_TRUE(loadArchive(saveArchive(old), loaded));
    EXPECT_EQ(loaded.getFormat(), bmp_image::FORMAT_RGBA);
    EXPECT_EQ(loaded.getBits(), old.bits);
}

TEST(ImageArchiveTest, DamagedImagesThrowAndLeaveTheImage)
{
    const std::string good = saveArchive(rgbImage(8, 8));
    PackedImage packed;
    ASSERT_TRUE(loadArchive(good, packed));

    PackedImage wrongSize = packed;
    wrongSize.uncompressedSize += 3;
    PackedImage wrongWidth = packed;
    wrongWidth.width = 9;
    PackedImage damagedStream = packed;
    damagedStream.bits[damagedStream.bits.size() / 2] ^= 0xFF;
    PackedImage cutStream = packed;
    cutStream.bits.resize(cutStream.bits.size() / 2);
    // 30000 x 30000 RGB announced with a few compressed bytes: refused before allocating.
    PackedImage bomb = packed;
    bomb.width = 30000;
    bomb.height = 30000;
    bomb.uncompressedSize = 30000u * 30000u * 3u;
    PackedImage badFormat = packed;
    badFormat.format = 5;
    PackedImage negative = packed;
    negative.height = -8;
    negative.width = -8;
    RawImage shortRaw;
    shortRaw.width = 4;
    shortRaw.height = 4;
    shortRaw.format = 1;
    shortRaw.type = 1;
    shortRaw.bits.assign(47, 0);

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"size differs from width x height", saveArchive(wrongSize)},
        {"width differs from the data", saveArchive(wrongWidth)},
        {"damaged zlib stream", saveArchive(damagedStream)},
        {"cut zlib stream", saveArchive(cutStream)},
        {"size beyond any compression ratio", saveArchive(bomb)},
        {"unknown format", saveArchive(badFormat)},
        {"negative sizes", saveArchive(negative)},
        {"raw bits too short", saveArchive(shortRaw)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        bmp_image image = sentinelImage();
        EXPECT_NE(expectThrowText([&] { loadArchive(c.second, image); }), "no exception");
        expectSentinel(image);
    }
}

TEST(ImageArchiveTest, NewerVersionsAreObsoleteSoftware)
{
    FutureImage future;
    bmp_image image;
    EXPECT_EQ(expectThrowText([&] { loadArchive(saveArchive(future), image); }), "Obsolete software");
    FutureLibrary futureLibrary;
    ImageLibrary library;
    EXPECT_EQ(expectThrowText([&] { loadArchive(saveArchive(futureLibrary), library); }),
              "Obsolete software");
}

TEST(ImageArchiveTest, OlderWideIdNameBecomesUtf8)
{
    WideId old;
    old.time = 77;
    old.size = 1234;
    old.name = L"/Bilder/Ziegel-\u00e4\u20ac.png";
    ImageID id;
    ASSERT_TRUE(loadArchive(saveArchive(old), id));
    EXPECT_EQ(id, ImageID(77, 1234, "/Bilder/Ziegel-\xc3\xa4\xe2\x82\xac.png"));
}

TEST(ImageArchiveTest, LibraryRoundTripKeepsSlotsAndReadOnlyFlag)
{
    ImageLibrary library;
    library.addImage(rgbImage(2, 2), ImageID(1, 12, "a.png"), false);
    library.addImage(rgbImage(3, 1), ImageID(2, 9, "b.png"), false);
    library.addImage(rgbImage(1, 1), ImageID(3, 3, "c.png"), false);
    library.eraseImage(1);
    const std::string bytes = saveArchive(library);

    CurrentLibrary stored;
    ASSERT_TRUE(loadArchive(bytes, stored)); // "readOnly" is the last member
    EXPECT_EQ(stored.usedSlots, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(stored.readOnly);
    EXPECT_EQ(stored.images[2].second.name, "c.png");

    ImageLibrary loaded;
    ASSERT_TRUE(loadArchive(bytes, loaded));
    ASSERT_EQ(loaded.getImages().size(), 3u);
    EXPECT_EQ(loaded.getImage(0).getBits(), library.getImage(0).getBits());
    EXPECT_EQ(loaded.getImages()[2].second, ImageID(3, 3, "c.png"));
    EXPECT_FALSE(loaded.isSlotUsed(1));
    EXPECT_EQ(loaded.addImage(rgbImage(1, 1), ImageID(3, 3, "c.png"), false), 2);
    EXPECT_EQ(loaded.addImage(rgbImage(1, 1), ImageID(4, 4, "d.png"), false), 1);
}

TEST(ImageArchiveTest, ReadOnlyLibraryFromAnArchiveKeepsItsImagesUntilCleared)
{
    CurrentLibrary stored;
    PackedImage image;
    ASSERT_TRUE(loadArchive(saveArchive(rgbImage(2, 1)), image));
    stored.images.push_back({image, NarrowId{5, 6, "builtin.png"}});
    stored.usedSlots = {true};
    stored.readOnly = true;

    ImageLibrary library;
    ASSERT_TRUE(loadArchive(saveArchive(stored), library));
    EXPECT_TRUE(library.isReadOnly());
    EXPECT_EQ(library.addImage(rgbImage(1, 1), ImageID(1, 1, "x"), true), -1);
    library.eraseImage(0);
    EXPECT_TRUE(library.isSlotUsed(0));
    EXPECT_EQ(library.getImage(0).getBits(), rgbImage(2, 1).getBits());
    library.clear();
    EXPECT_TRUE(library.getImages().empty());
}

TEST(ImageArchiveTest, OlderLibraryLoadsWithoutReadOnlyFlag)
{
    OldLibrary old;
    RawImage raw;
    raw.width = 1;
    raw.height = 1;
    raw.format = 3;
    raw.type = 1;
    raw.bits = {200};
    old.images.push_back({raw, WideId{9, 1, L"old.bmp"}});
    old.images.push_back({RawImage{}, WideId{}});
    old.usedSlots = {true, false};

    ImageLibrary library;
    ASSERT_TRUE(loadArchive(saveArchive(old), library));
    EXPECT_FALSE(library.isReadOnly());
    ASSERT_EQ(library.getImages().size(), 2u);
    EXPECT_EQ(library.getImage(0).getBits(), std::vector<unsigned char>{200});
    EXPECT_EQ(library.getImages()[0].second, ImageID(9, 1, "old.bmp"));
    EXPECT_FALSE(library.isSlotUsed(1));
}

// One slot flag per image: any other stored count is refused before the
// library makes room for it.
TEST(ImageArchiveTest, LibraryWithMismatchedSlotsThrowsAndStaysAsItWas)
{
    CurrentLibrary stored;
    stored.images.resize(2);
    stored.usedSlots = {true, false};
    const std::string bytes = saveArchive(stored);
    const std::size_t countAt = bytes.find(std::string("\x02\0\0\0\0\0\0\0\x01\x00", 10));
    ASSERT_NE(countAt, std::string::npos);
    {
        ImageLibrary whole;
        EXPECT_TRUE(loadArchive(bytes, whole));
        EXPECT_EQ(whole.getImages().size(), 2u);
        EXPECT_TRUE(whole.isSlotUsed(0));
        EXPECT_FALSE(whole.isSlotUsed(1));
    }
    for (const std::uint64_t count : {std::uint64_t(1), std::uint64_t(3), std::uint64_t(1) << 34})
    {
        std::string damaged = bytes;
        damaged.replace(countAt, 8, reinterpret_cast<const char*>(&count), 8);
        ImageLibrary library;
        library.addImage(rgbImage(1, 1), ImageID(1, 1, "keep"), false);
        std::string outcome;
        std::size_t largest = 0;
        {
            const ci::test::LargestAllocation probe;
            outcome = expectThrowText([&] { loadArchive(damaged, library); });
            largest = probe.bytes();
        }
        EXPECT_NE(outcome, "no exception") << count;
        EXPECT_LT(largest, std::size_t(1) << 20) << count;
        ASSERT_EQ(library.getImages().size(), 1u);
        EXPECT_EQ(library.getImages()[0].second.getName(), "keep");
    }
}

} // namespace
