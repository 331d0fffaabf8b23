// The isotherm and condensation textures of 3D results and the texture-id counter. The texel of a
// temperature is worked out by hand from the ranges set on the temperature record.

#include "Rendering3DFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace
{

using namespace rendering3d_fixtures;

Iso isotherm(double t, F4 colour, int boundary = -1)
{
    Iso s;
    s.temperature = t;
    s.color = colour;
    s.boundary = boundary;
    return s;
}

const F4 kRed(1, 0, 0, 1);
const F4 kBlue(0, 0, 1, 1);
const F4 kGreen(0, 1, 0, 1);

struct Texel
{
    int r, g, b, a;
    bool operator==(const Texel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

Texel texel(const Manager::Texture& texture, int t)
{
    const auto i = static_cast<std::size_t>(4 * t);
    return {texture[i], texture[i + 1], texture[i + 2], texture[i + 3]};
}

// Texels where the alpha changes from the texel before.
std::vector<int> alphaFlips(const Manager::Texture& texture)
{
    std::vector<int> flips;
    for (int t = 1; t < static_cast<int>(texture.size() / 4); ++t)
        if (texel(texture, t).a != texel(texture, t - 1).a)
            flips.push_back(t);
    return flips;
}

// A manager whose temperature display spans 0 to 10 degrees C over 256 texels: texel 25.6 T.
struct TextureScene
{
    Manager manager;
    TextureScene()
    {
        manager.isothermTextureSize = 256;
        manager.temperatureData->gradientMin = 0.0;
        manager.temperatureData->gradientInvRange = 0.1;
    }
    Manager::Texture colourTexture(const std::vector<Iso>& settings) const
    {
        Manager::Texture texture;
        int id = -1;
        manager.generateIsothermsTexture(settings, false, texture, id);
        return texture;
    }
};

TEST(IsothermTexture3D, AlphaFlipsAtEachIsothermsTexelAndColoursMeetHalfway)
{
    struct Case
    {
        const char* name;
        std::vector<Iso> settings;
        std::vector<int> flips;
        // (texel, expected) pairs.
        std::vector<std::pair<int, Texel>> texels;
    };
    const std::vector<Case> cases{
        // 5 degrees C lies on texel 128.
        {"one isotherm in range",
         {isotherm(5, kRed)},
         {128},
         {{0, {255, 0, 0, 0}}, {127, {255, 0, 0, 0}}, {128, {255, 0, 0, 255}}, {255, {255, 0, 0, 255}}}},
        // 5.01 lies on texel 128 as well: skipped, one flip; the last one still colours from its texel.
        {"two isotherms on one texel",
         {isotherm(5, kRed), isotherm(5.01, kBlue)},
         {128},
         {{127, {255, 0, 0, 0}}, {128, {0, 0, 255, 255}}}},
        // -5 lies below the range; 3 on texel 76: its colour from texel 38 (halfway from 0).
        {"one below the range",
         {isotherm(-5, kRed), isotherm(3, kBlue)},
         {76},
         {{37, {255, 0, 0, 0}}, {38, {0, 0, 255, 0}}, {76, {0, 0, 255, 255}}}},
        {"all below the range",
         {isotherm(-5, kRed), isotherm(-3, kBlue)},
         {},
         {{0, {0, 0, 255, 0}}, {255, {0, 0, 255, 0}}}},
        {"above the range", {isotherm(15, kGreen)}, {}, {{0, {0, 255, 0, 0}}, {255, {0, 255, 0, 0}}}},
        // Below the first midpoint the first setting of the list keeps its colour.
        {"equal values: the last decides",
         {isotherm(5, kRed), isotherm(5, kBlue)},
         {128},
         {{0, {255, 0, 0, 0}}, {64, {0, 0, 255, 0}}, {200, {0, 0, 255, 255}}}},
        // 2.5 on texel 64, 7.5 on 192: the second colour from texel 128.
        {"two isotherms",
         {isotherm(7.5, kBlue), isotherm(2.5, kRed)},
         {64, 192},
         {{0, {0, 0, 255, 0}},
          {32, {255, 0, 0, 0}},
          {127, {255, 0, 0, 255}},
          {128, {0, 0, 255, 255}},
          {192, {0, 0, 255, 0}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TextureScene scene;
        const Manager::Texture texture = scene.colourTexture(c.settings);
        ASSERT_EQ(texture.size(), 1024u);
        EXPECT_EQ(alphaFlips(texture), c.flips);
        for (const auto& [t, expected] : c.texels)
        {
            const Texel actual = texel(texture, t);
            EXPECT_TRUE(actual == expected)
                << "texel " << t << ": " << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
        }
    }
}

TEST(IsothermTexture3D, IndexTextureHoldsTheIsothermIndexOnItsOwn128Texels)
{
    const TextureScene scene;
    Manager::Texture texture;
    int id = -1;
    // Indexes are positions in the list: 7.5 is isotherm 0, 2.5 isotherm 1 (texels 32 and 96 of 128).
    scene.manager.generateIsothermsTexture({isotherm(7.5, kBlue), isotherm(2.5, kRed)}, true, texture, id);
    ASSERT_EQ(texture.size(), 4u * 128u);
    EXPECT_TRUE(texel(texture, 15) == (Texel{0, 0, 0, 0}));
    EXPECT_TRUE(texel(texture, 16) == (Texel{1, 1, 1, 0}));
    EXPECT_TRUE(texel(texture, 64) == (Texel{0, 0, 0, 255}));
    EXPECT_EQ(alphaFlips(texture), (std::vector<int>{32, 96}));
}

TEST(IsothermTexture3D, SizesFollowTheQualityAndEveryBuildTakesAFreshId)
{
    for (const int size : {256, 512, 1024, 2048})
    {
        TextureScene scene;
        scene.manager.isothermTextureSize = size;
        scene.manager.isothermSettings = {isotherm(5, kRed)};
        scene.manager.generateIsothermsData(false);
        const auto& record = scene.manager.isothermsData3D();
        ASSERT_EQ(record.textures.size(), 2u);
        EXPECT_EQ(record.textures[0].size(), 4u * static_cast<std::size_t>(size));
        EXPECT_EQ(record.textures[1].size(), 4u * 128u);
        EXPECT_EQ(alphaFlips(record.textures[0]), (std::vector<int>{size / 2}));
        EXPECT_NE(record.textureIds[0], record.textureIds[1]);
        EXPECT_FALSE(record.dirty);
        ASSERT_EQ(record.settings.size(), 1u);

        const int before = record.textureIds[1];
        scene.manager.generateIsothermsData(false);
        EXPECT_GT(record.textureIds[0], before);
    }
    // Without settings the texture keeps its size and content; it still takes an id.
    const TextureScene scene;
    Manager::Texture texture(8, 7);
    int id = -1;
    scene.manager.generateIsothermsTexture({}, false, texture, id);
    EXPECT_EQ(texture.size(), 1024u);
    EXPECT_EQ(texture[0], 7);
    EXPECT_GE(id, 0);
}

// A temperature record of three groups (two boundary ids and the closing one) over 0 to 8 degrees C:
// texel 32 T.
struct CondensationScene
{
    Manager manager;
    CondensationScene()
    {
        manager.temperatureData->indices2 = {0, 3, 6};
        manager.temperatureData->valueMin = 0.0;
        manager.temperatureData->valueInvRange = 0.125;
    }
};

TEST(CondensationTextures3D, DewBelowMouldOneTexelBandsAndEmptyGroups)
{
    const F4 dew(0.0f, 0.8f, 0.8f, 1.0f);
    const F4 mould(0.2f, 0.8f, 0.0f, 1.0f);
    const CondensationScene scene;
    std::vector<Manager::Texture> textures;
    std::vector<int> ids;
    scene.manager.generateCondensationIsothermsTextures(
        {
            // Group 0: dew point 4 (texel 128), mould 6 (texel 192).
            isotherm(6, mould, 0),
            isotherm(4, dew, 0),
            // Group 1: a dew point below the range (an empty band), then a band from texel 0 at 2.
            isotherm(-3, mould, 1),
            isotherm(2, dew, 1),
            // Ignored: no group or a group beyond the last.
            isotherm(5, kRed, -1),
            isotherm(5, kRed, 3),
        },
        textures, ids);
    ASSERT_EQ(textures.size(), 3u);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
    for (const auto& texture : textures)
        ASSERT_EQ(texture.size(), 1024u);

    // Opaque dew colour, a ramp to the mould colour, transparent above.
    EXPECT_TRUE(texel(textures[0], 0) == (Texel{0, 204, 204, 255}));
    EXPECT_TRUE(texel(textures[0], 127) == (Texel{0, 204, 204, 255}));
    EXPECT_TRUE(texel(textures[0], 128) == (Texel{0, 204, 204, 255}));
    EXPECT_TRUE(texel(textures[0], 191) == (Texel{51, 204, 0, 255}));
    const Texel middle = texel(textures[0], 128 + 21);
    EXPECT_NEAR(middle.r, 255 * 0.2 / 3, 1.0);
    EXPECT_NEAR(middle.b, 255 * 0.8 * 2 / 3, 1.0);
    EXPECT_TRUE(texel(textures[0], 192) == (Texel{0, 0, 0, 0}));
    EXPECT_TRUE(texel(textures[0], 255) == (Texel{0, 0, 0, 0}));

    // The raised band is empty; the next starts at texel 0 in its own colour.
    EXPECT_TRUE(texel(textures[1], 0) == (Texel{0, 204, 204, 255}));
    EXPECT_TRUE(texel(textures[1], 63) == (Texel{0, 204, 204, 255}));
    EXPECT_TRUE(texel(textures[1], 64) == (Texel{0, 0, 0, 0}));

    // The closing group has no settings: transparent.
    EXPECT_TRUE(std::all_of(textures[2].begin(), textures[2].end(), [](unsigned char b) { return b == 0; }));
}

TEST(CondensationTextures3D, ABandOfOneTexelAfterTheFirstTakesItsOwnColour)
{
    const CondensationScene scene;
    std::vector<Manager::Texture> textures;
    std::vector<int> ids;
    // 4 on texel 128, 4.03125 on texel 129: the second band is texel 128 alone.
    scene.manager.generateCondensationIsothermsTextures({isotherm(4, kBlue, 0), isotherm(4.03125, kRed, 0)},
                                                        textures, ids);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_TRUE(texel(textures[0], 127) == (Texel{0, 0, 255, 255}));
    EXPECT_TRUE(texel(textures[0], 128) == (Texel{255, 0, 0, 255}));
    EXPECT_TRUE(texel(textures[0], 129) == (Texel{0, 0, 0, 0}));
}

TEST(TextureIds3D, IdsDrawnFromTwoThreadsAtOnceNeverRepeat)
{
    constexpr int kDraws = 20000;
    std::vector<int> a(kDraws);
    std::vector<int> b(kDraws);
    std::thread first(
        [&a]
        {
            for (int& id : a)
                id = Manager::nextTextureId();
        });
    std::thread second(
        [&b]
        {
            for (int& id : b)
                id = Manager::nextTextureId();
        });
    first.join();
    second.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(2 * kDraws));
}

} // namespace

namespace
{

using namespace rendering3d_fixtures;

TEST(IsothermTexture3D, ACopiedManagerKeepsTheThreeDimensionalRecordsWithTheirTextures)
{
    Manager manager;
    manager.temperatureData->gradientInvRange = 0.1;
    manager.temperatureData->indices2 = {0, 3};
    Iso setting;
    setting.temperature = 5.0;
    manager.isothermSettings = {setting};
    manager.generateIsothermsData(false);
    const Manager copy(manager);
    Manager assigned;
    assigned = manager;
    for (const Manager* m : {&copy, static_cast<const Manager*>(&assigned)})
    {
        const auto* isotherms = dynamic_cast<const Manager::IsothermsData3D*>(m->isothermsData.get());
        const auto* condensation =
            dynamic_cast<const Manager::IsothermsData3D*>(m->condensationIsothermsData.get());
        ASSERT_NE(isotherms, nullptr);
        ASSERT_NE(condensation, nullptr);
        EXPECT_EQ(isotherms->textures, manager.isothermsData3D().textures);
        EXPECT_EQ(isotherms->textureIds, manager.isothermsData3D().textureIds);
        EXPECT_EQ(condensation->textures.size(), 2u);
        // Records of their own: the source's are not shared.
        EXPECT_NE(m->isothermsData, manager.isothermsData);
    }
}

} // namespace
