#include "wxTorviImageLibraryDlg/ImageLibraryRules.h"

#include "image/bmp_image.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;
using Bytes = std::vector<unsigned char>;

TEST(ImageLibraryThumbnailTest, ReadsOnlyWhatTheSlotHolds)
{
    const int huge = std::numeric_limits<int>::max();
    struct Case
    {
        const char* what;
        int width;
        int height;
        int bytesPerPixel;
        Bytes bits;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {"RGB as stored", 2, 1, 3, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"RGB with bytes to spare", 1, 1, 3, {1, 2, 3, 4}, {1, 2, 3}},
        {"RGBA drops alpha", 2, 1, 4, {1, 2, 3, 250, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 6}},
        {"grey spread", 2, 1, 1, {7, 9}, {7, 7, 7, 9, 9, 9}},
        {"RGB one byte short", 2, 1, 3, {1, 2, 3, 4, 5}, {}},
        {"RGBA read as its own size, short", 2, 1, 4, {1, 2, 3, 4, 5, 6}, {}},
        {"grey data under an RGB size", 2, 2, 3, {1, 2, 3, 4}, {}},
        {"zero size", 0, 0, 3, {}, {}},
        {"zero width with data", 0, 4, 3, {1, 2, 3}, {}},
        {"negative size", -1, 2, 3, {1, 2, 3, 4, 5, 6}, {}},
        {"size overflowing the count", huge, huge, 4, {1, 2, 3, 4}, {}},
        {"two bytes per pixel", 1, 1, 2, {1, 2}, {}},
        {"no pixel size", 1, 1, 0, {1, 2, 3}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailRGB(c.width, c.height, c.bytesPerPixel, c.bits), c.expected) << c.what;
}

TEST(ImageLibraryThumbnailTest, LibraryImagesByFormat)
{
    using ci::image::bmp_image;
    const Bytes rgba = {10, 20, 30, 40};
    bmp_image rgbaImage;
    rgbaImage.set(bmp_image::FORMAT_RGBA, bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, rgba.data());
    EXPECT_EQ(thumbnailRGB(rgbaImage), (Bytes{10, 20, 30}));

    EXPECT_TRUE(thumbnailRGB(bmp_image()).empty());
}

TEST(ImageLibraryCopyDestinationTest, KeyedByLibraryIndex)
{
    struct Case
    {
        const char* what;
        std::vector<std::wstring> names;
        std::vector<bool> locked;
        int source;
        std::vector<std::string> keys;
        std::vector<int> libraries;
        std::string defaultKey;
    };
    const std::vector<Case> cases = {
        {"all others", {L"a", L"b", L"c"}, {false, false, false}, 0, {"1", "2"}, {1, 2}, "2"},
        {"locked ones left out", {L"a", L"b", L"c"}, {false, true, false}, 2, {"0"}, {0}, "0"},
        {"a locked source offers the others", {L"a", L"b"}, {true, false}, 0, {"1"}, {1}, "1"},
        {"names narrowing alike",
         {L"src", L"\u0410\u0411", L"\u4e00\u4e8c"},
         {false, false, false},
         0,
         {"1", "2"},
         {1, 2},
         "2"},
        {"equal names", {L"x", L"x", L"x"}, {false, false, false}, 1, {"0", "2"}, {0, 2}, "2"},
        {"no other library", {L"only"}, {false}, 0, {}, {}, ""},
        {"only locked others", {L"a", L"b"}, {false, true}, 0, {}, {}, ""},
    };
    for (const Case& c : cases)
    {
        const CopyDestinations destinations = copyDestinations(c.names, c.locked, c.source);
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < destinations.choices.size(); ++i)
        {
            keys.push_back(destinations.choices[i].second);
            EXPECT_EQ(destinations.choices[i].first,
                      c.names[static_cast<std::size_t>(destinations.libraries[i])])
                << c.what << ": the shown name is the library's";
        }
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(destinations.libraries, c.libraries) << c.what;
        EXPECT_EQ(destinations.defaultKey, c.defaultKey) << c.what;
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(copyDestinationIndex(destinations, keys[i]), c.libraries[i]) << c.what;
    }
}

TEST(ImageLibraryCopyDestinationTest, KeysNotOfferedCopyNothing)
{
    // The source and the locked library are never destinations, even when
    // their index is typed as a key.
    const CopyDestinations destinations =
        copyDestinations({L"source", L"locked", L"open"}, {false, true, false}, 0);
    for (const std::string key : {"", "0", "1", "3", "-1", "2 ", "02", "open"})
        EXPECT_EQ(copyDestinationIndex(destinations, key), -1) << '"' << key << '"';
    EXPECT_EQ(copyDestinationIndex(destinations, "2"), 2);
}

TEST(ImageLibraryPickTest, NamesAnImageOfTheLibrary)
{
    const std::vector<int> itemImages = {0, 2, 5};
    struct Case
    {
        int library;
        int item;
        int libraryCount;
        int slotCount;
        bool valid;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, 3, true},  {0, 2, 1, 6, true},   {0, 2, 1, 5, false}, {-1, 0, 1, 3, false},
        {1, 0, 1, 3, false}, {0, -1, 1, 3, false}, {0, 3, 1, 6, false}, {0, 0, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidPick(c.library, c.item, itemImages, c.libraryCount, c.slotCount), c.valid)
            << c.library << "/" << c.item << " of " << c.libraryCount << " with " << c.slotCount << " slots";
    EXPECT_FALSE(isValidPick(0, 0, {-1}, 1, 3)) << "a negative image index";
}

} // namespace
