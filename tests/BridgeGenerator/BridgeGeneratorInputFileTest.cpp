// The generator input's material synchronisation, its mould-feature test and
// its ".brg" parameter files read and written as outside input.

#include "BridgeGeneratorTestSupport.h"

#include "LargestAllocation.h"

#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/resource.h>

namespace Veltrin::test
{

namespace
{

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

ci::ParameterMap& layerOf(BridgeGeneratorInput& input, const char* list, const char* key)
{
    auto& layers = *boost::any_cast<ci::ParameterMap>(&nodeOf(input)[list]);
    return *boost::any_cast<ci::ParameterMap>(&layers[key]);
}

class TemporaryFolder
{
public:
    TemporaryFolder()
        : m_path(fs::temp_directory_path() /
                 ("bridge-brg-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(m_path);
    }
    ~TemporaryFolder() { fs::remove_all(m_path); }
    fs::path operator/(const char* name) const { return m_path / name; }
    std::size_t entries() const
    {
        return std::distance(fs::directory_iterator(m_path), fs::directory_iterator());
    }

private:
    fs::path m_path;
};

} // namespace

TEST(BridgeGeneratorInputFileTest, SyncGivesEveryLayerItsMaterial)
{
    BridgeGeneratorInput input = defaultWall();
    ASSERT_EQ(input.materialsMap.size(), 4u);
    ci::ParameterMap& layer = layerOf(input, "left_layers", "left_layers 1");
    layer["material"] = std::wstring(L"Brick");
    layer["conductivity"] = 0.8;
    layer["specific_heat"] = 840.0;
    layer["vapour_diffusion"] = 7.0;
    layer["volumetric_mass"] = 1800.0;
    layer["texture_id"] = -1;
    layer["texture_scale"] = 4.0;
    layer["thickness"] = 0.25;
    input.materialsMap["left_layers 1"].m_iTextureID = 9;
    input.syncMaterials();

    const ci::heat_conduction_2d::Material& brick = input.materialsMap.at("left_layers 1");
    EXPECT_EQ(brick.m_strName, L"Brick");
    EXPECT_DOUBLE_EQ(brick.m_conductivity.x, 0.8);
    EXPECT_DOUBLE_EQ(brick.m_dSpecificThermalCapacity, 840.0);
    EXPECT_DOUBLE_EQ(brick.m_dVapourDiffusion, 7.0);
    EXPECT_DOUBLE_EQ(brick.m_dVolumetricMass, 1800.0);
    EXPECT_DOUBLE_EQ(brick.m_dThickness, 0.3); // never the layer's thickness
    EXPECT_EQ(brick.m_iTextureID, 9);          // texture id -1 leaves the texture alone
    EXPECT_DOUBLE_EQ(brick.m_dTextureSize, 1.0);

    layer["texture_id"] = 3;
    input.syncMaterials();
    EXPECT_EQ(input.materialsMap.at("left_layers 1").m_iTextureID, 3);
    EXPECT_EQ(input.materialsMap.at("left_layers 1").m_iTextureLibraryID, 0);
    EXPECT_DOUBLE_EQ(input.materialsMap.at("left_layers 1").m_dTextureSize, 4.0);

    // A removed layer keeps its material; a layer that is no map is skipped.
    auto& right = *boost::any_cast<ci::ParameterMap>(&nodeOf(input)["right_layers"]);
    right.erase("right_layers 2");
    right["right_layers 3"] = 5.0;
    input.syncMaterials();
    EXPECT_EQ(input.materialsMap.count("right_layers 2"), 1u);
    EXPECT_EQ(input.materialsMap.count("right_layers 3"), 0u);
}

TEST(BridgeGeneratorInputFileTest, MouldFeatureFollowsTheExternalBoundary)
{
    struct MouldCase
    {
        const char* name;
        void (*change)(BridgeGeneratorInput&);
        bool expected;
    };
    const std::vector<MouldCase> cases = {
        {"EdilclimaWithoutNode",
         [](BridgeGeneratorInput& in)
         {
             in.parameters.clear();
             in.parameters["source"] = std::wstring(L"Edilclima");
         },
         true},
        {"ClimaticCountry",
         [](BridgeGeneratorInput& in)
         {
             (*boost::any_cast<ci::ParameterMap>(
                 &nodeOf(in)["external_boundary"]))["air_temperature_climatic_country"] = 2;
         },
         true},
        {"LibraryBoundaryWithCountry",
         [](BridgeGeneratorInput& in)
         {
             auto& b = *boost::any_cast<ci::ParameterMap>(&nodeOf(in)["external_boundary"]);
             b["air_temperature_climatic_country"] = 2;
             b["library_boundary"] = ci::ParameterMap{{"id", 4}};
         },
         false},
        {"CountryMinusOne",
         [](BridgeGeneratorInput& in)
         {
             (*boost::any_cast<ci::ParameterMap>(
                 &nodeOf(in)["external_boundary"]))["air_temperature_climatic_country"] = -1;
         },
         false},
        {"NoExternalBoundary", [](BridgeGeneratorInput& in) { nodeOf(in).erase("external_boundary"); },
         false},
    };
    for (const MouldCase& c : cases)
    {
        BridgeGeneratorInput input = defaultWall();
        c.change(input);
        EXPECT_EQ(input.hasMoldFeature(), c.expected) << c.name;
    }
}

TEST(BridgeGeneratorInputFileTest, FilesRoundTripByteForByte)
{
    const TemporaryFolder folder;
    const BridgeGeneratorInput input = defaultWall();
    ASSERT_TRUE(input.saveToFile((folder / "a.brg").string()));

    BridgeGeneratorInput loaded;
    std::string error;
    ASSERT_TRUE(loaded.loadFromFile((folder / "a.brg").string(), &error)) << error;
    EXPECT_EQ(loaded.materialsMap.size(), 4u);
    EXPECT_FALSE(loaded.empty());
    EXPECT_TRUE(BridgeGenerator::checkInput(loaded).empty());
    ASSERT_TRUE(loaded.saveToFile((folder / "b.brg").string()));
    EXPECT_EQ(readBytes(folder / "a.brg"), readBytes(folder / "b.brg"));
    // Boost 1.74's header: the signature and library version 18.
    const std::string bytes = readBytes(folder / "a.brg");
    EXPECT_NE(bytes.find("serialization::archive"), std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(30)), 18u);
}

TEST(BridgeGeneratorInputFileTest, FilesOfArchiveLibraryVersion17Load)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(defaultWall().saveToFile((folder / "18.brg").string()));
    std::string bytes = readBytes(folder / "18.brg");
    ASSERT_EQ(bytes.at(30), '\x12');
    bytes[30] = '\x11';
    writeBytes(folder / "17.brg", bytes);

    BridgeGeneratorInput loaded;
    std::string error;
    ASSERT_TRUE(loaded.loadFromFile((folder / "17.brg").string(), &error)) << error;
    EXPECT_EQ(loaded.materialsMap.size(), 4u);
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(loaded, {}, output);
    EXPECT_TRUE(output.inputError.empty());
    EXPECT_EQ(output.areaMaterials.size(), 4u);
}

TEST(BridgeGeneratorInputFileTest, AStoredVersion1FileLoadsBothMapsAndKeepsTheLibrary)
{
    BridgeGeneratorInput loaded;
    const auto library = loaded.imageLibrary;
    ci::image::bmp_image image;
    const unsigned char pixels[] = {1, 2, 3};
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, pixels);
    library->addImage(image, ci::image::ImageID(1, 2, "kept"), true);

    std::string error;
    ASSERT_TRUE(loaded.loadFromFile(VELTRIN_TEST_DATA_DIR "/bridge_generator/wall-version1.brg", &error))
        << error;
    double width = 0.0;
    EXPECT_TRUE(ci::get_param("left_width", nodeOf(loaded), width));
    EXPECT_EQ(width, 1.25);
    EXPECT_EQ(loaded.materialsMap.size(), 4u);
    EXPECT_EQ(loaded.materialsMap.count("right_layers 2"), 1u);
    EXPECT_EQ(loaded.imageLibrary, library);
    ASSERT_EQ(library->getImages().size(), 1u);
    EXPECT_EQ(library->getImages()[0].second.getName(), "kept");

    BridgeGeneratorOutput output;
    BridgeGenerator::generate(loaded, {}, output);
    EXPECT_TRUE(output.inputError.empty());
    EXPECT_EQ(output.areaMaterials.size(), 4u);
}

TEST(BridgeGeneratorInputFileTest, DamagedFilesLeaveTheInputUnchanged)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(defaultWall().saveToFile((folder / "good.brg").string()));
    const std::string good = readBytes(folder / "good.brg");

    BridgeGeneratorInput target;
    BridgeGenerator::makeDefault("__wall1__", target.parameters, target.materialsMap);
    nodeOf(target)["left_width"] = 2.5;
    const auto library = target.imageLibrary;
    const auto expectUnchanged = [&](const char* what)
    {
        double width = 0.0;
        EXPECT_TRUE(ci::get_param("left_width", nodeOf(target), width)) << what;
        EXPECT_EQ(width, 2.5) << what;
        EXPECT_EQ(target.imageLibrary, library) << what;
    };

    std::string error;
    EXPECT_FALSE(target.loadFromFile((folder / "missing.brg").string(), &error));
    expectUnchanged("missing");

    // A newer program's file: class version 3 in the class record after the
    // header (40 bytes) and the tracking flag.
    std::string newer = good;
    ASSERT_EQ(newer.at(41), '\x02');
    newer[41] = '\x03';
    writeBytes(folder / "newer.brg", newer);
    EXPECT_FALSE(target.loadFromFile((folder / "newer.brg").string(), &error));
    EXPECT_EQ(error, "Obsolete software");
    expectUnchanged("newer");

    for (std::size_t length :
         {std::size_t(0), std::size_t(10), std::size_t(40), good.size() / 2, good.size() - 1})
    {
        writeBytes(folder / "cut.brg", good.substr(0, length));
        EXPECT_FALSE(target.loadFromFile((folder / "cut.brg").string())) << length;
        expectUnchanged("truncated");
    }

    std::mt19937 random(131);
    for (int i = 0; i < 200; ++i)
    {
        std::string flipped = good;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, flipped.size() - 1)(random);
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
        writeBytes(folder / "flip.brg", flipped);
        BridgeGeneratorInput mutant = target;
        if (!mutant.loadFromFile((folder / "flip.brg").string()))
            continue;
        // Whatever a damaged file gave, generation refuses it or copes.
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(mutant, {}, output);
        EXPECT_EQ(output.inputError, BridgeGenerator::checkInput(mutant));
        if (!output.inputError.empty())
        {
            EXPECT_TRUE(output.lines.empty());
        }
    }
    EXPECT_EQ(folder.entries(), 4u); // good, newer, cut, flip: nothing left behind
}

// The slot flags of the input's image library come after its one image
// (named "mortar" here): a damaged count of 2^34 flags is refused without the
// memory it asks for, the peak staying under twice that of reading the file.
TEST(BridgeGeneratorInputFileTest, AHugeFlagCountTakesNoMemory)
{
    const TemporaryFolder folder;
    BridgeGeneratorInput input = defaultWall();
    ci::image::bmp_image image;
    const unsigned char pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 2, 2, pixels);
    input.imageLibrary->addImage(image, ci::image::ImageID(3, 27, "mortar"), true);
    ASSERT_TRUE(input.saveToFile((folder / "good.brg").string()));
    const std::string good = readBytes(folder / "good.brg");
    const std::string flags = std::string("mortar\x01\0\0\0\0\0\0\0\x01", 15);
    const std::size_t at = good.find(flags);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(good.find(flags, at + 1), std::string::npos);

    const auto load = [](const fs::path& path, std::string& error, std::size_t& peak)
    {
        BridgeGeneratorInput loaded;
        const ci::test::LargestAllocation probe;
        const bool read = loaded.loadFromFile(path.string(), &error);
        peak = probe.peakBytes();
        return read;
    };
    std::string error;
    std::size_t validPeak = 0;
    ASSERT_TRUE(load(folder / "good.brg", error, validPeak)) << error;

    std::string damaged = good;
    const std::uint64_t count = std::uint64_t(1) << 34;
    damaged.replace(at + 6, 8, reinterpret_cast<const char*>(&count), 8);
    writeBytes(folder / "damaged.brg", damaged);
    std::size_t damagedPeak = 0;
    EXPECT_FALSE(load(folder / "damaged.brg", error, damagedPeak));
    EXPECT_EQ(error, "Unsupported file format");
    EXPECT_LT(damagedPeak, 2 * validPeak);
    ::testing::Test::RecordProperty("valid_peak_bytes", std::to_string(validPeak));
    ::testing::Test::RecordProperty("damaged_peak_bytes", std::to_string(damagedPeak));
}

TEST(BridgeGeneratorInputFileTest, AWriteStoppedPartWayKeepsThePreviousFile)
{
    const TemporaryFolder folder;
    const std::string path = (folder / "kept.brg").string();
    writeBytes(path, "previous content");

    const BridgeGeneratorInput input = defaultWall();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = input.saveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(path), "previous content");
    EXPECT_EQ(folder.entries(), 1u); // no temporary file left
}

} // namespace Veltrin::test
