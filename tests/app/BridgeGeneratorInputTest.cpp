// The thermal-bridge generator input kept in every project: copy rules and
// its archive of class version 2, with versions 0 and 1 read.

#include "BridgeGeneratorInput.h"

#include "RecordArchiveTestSupport.h"

#include "../lib_core/BoostLeakPause.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"

#include <boost/serialization/map.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Veltrin::test
{

// The layout of versions 0 and 1: the two maps, no image library.
struct BridgeInputWithoutLibrary
{
    ci::ParameterMap parameters;
    BridgeGeneratorInput::MaterialsMap materialsMap;

    // Binary archives store no field names, so the order here is the layout: parameters first,
    // then the materials, as BridgeGeneratorInput is expected to read them back. Swapping the two
    // lines would make the old-version test load nonsense.
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& parameters;
        ar& materialsMap;
    }
};

// A newer program's record (version 3); what it holds after the maps is
// never read.
struct BridgeInputOfANewerProgram
{
    ci::ParameterMap parameters;
    BridgeGeneratorInput::MaterialsMap materialsMap;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& parameters;
        ar& materialsMap;
    }
};

} // namespace Veltrin::test

// The macro specialises a Boost template and has to stand at global scope, which is why the
// namespace is closed above and reopened below. It must also come before the first save of these
// types, since a type without it is stored as version 0.
BOOST_CLASS_VERSION(Veltrin::test::BridgeInputWithoutLibrary, 1)
BOOST_CLASS_VERSION(Veltrin::test::BridgeInputOfANewerProgram, 3)

namespace Veltrin::test
{
namespace
{

ci::heat_conduction_2d::Material namedMaterial(const wchar_t* name)
{
    ci::heat_conduction_2d::Material material;
    material.m_strName = name;
    return material;
}

// Builds an image two pixels wide and one high; the three bytes per pixel give the six values of
// the array. The argument goes into the first byte of both pixels, so images made with different
// values differ.
ci::image::bmp_image pixelImage(unsigned char value)
{
    const unsigned char pixels[] = {value, 0, 255, value, 1, 2};
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 2, 1, pixels);
    return image;
}

// Fills each part that the archive has to carry: a nested map, a wide string, two materials and
// two images. expectSampleMaps checks the map values literally, so the two functions must be
// changed together.
BridgeGeneratorInput sampleInput()
{
    BridgeGeneratorInput input;
    input.parameters["bridge_parameters"] =
        ci::ParameterMap{{"__descriptor_name__", std::string("__wall__")}, {"thickness", 0.3}};
    input.parameters["source"] = std::wstring(L"Edilclima");
    input.materialsMap["left_layers 1"] = namedMaterial(L"Brick");
    input.materialsMap["left_layers 2"] = namedMaterial(L"Plaster");
    input.imageLibrary->addImage(pixelImage(10), ci::image::ImageID(1, 6, "brick"), true);
    input.imageLibrary->addImage(pixelImage(20), ci::image::ImageID(2, 6, "plaster"), true);
    return input;
}

// Checks the two maps but not the images, because the callers expect different libraries. The
// fatal ASSERT lines leave only this helper, and the calling test goes on after them.
void expectSampleMaps(const BridgeGeneratorInput& input)
{
    EXPECT_FALSE(input.empty());
    std::wstring source;
    EXPECT_TRUE(ci::get_param("source", input.parameters, source));
    EXPECT_EQ(source, L"Edilclima");
    const ci::ParameterMap* node = nullptr;
    // The pointer form gives access to the nested map without copying it. The assertion has to be
    // fatal because the node is dereferenced just below.
    ASSERT_TRUE(ci::get_param("bridge_parameters", input.parameters, node));
    double thickness = 0.0;
    EXPECT_TRUE(ci::get_param("thickness", *node, thickness));
    // Exact comparison is intended: a binary archive has to return the same double, not one close
    // to it.
    EXPECT_EQ(thickness, 0.3);
    ASSERT_EQ(input.materialsMap.size(), 2u);
    EXPECT_EQ(input.materialsMap.at("left_layers 1").m_strName, L"Brick");
    EXPECT_EQ(input.materialsMap.at("left_layers 2").m_strName, L"Plaster");
}

TEST(BridgeGeneratorInputTest, CopiesShareTheLibraryAndClearKeepsIt)
{
    // A new input already has a writable library of its own, so images can be added without
    // creating one first.
    const BridgeGeneratorInput empty;
    ASSERT_TRUE(empty.imageLibrary);
    EXPECT_FALSE(empty.imageLibrary->isReadOnly());
    EXPECT_TRUE(empty.empty());
    EXPECT_NE(BridgeGeneratorInput().imageLibrary, empty.imageLibrary); // each input has its own

    BridgeGeneratorInput input = sampleInput();
    BridgeGeneratorInput copy(input);
    EXPECT_EQ(copy.imageLibrary, input.imageLibrary);
    expectSampleMaps(copy);
    copy.parameters.erase("bridge_parameters"); // the maps are copies
    EXPECT_FALSE(input.empty());
    // The copy still holds its source and two materials here, so empty() depends on the bridge
    // parameters and not on the maps having no entries. The input with nothing but a source, at
    // the end of this test, shows the same.
    EXPECT_TRUE(copy.empty());

    BridgeGeneratorInput assigned;
    assigned = input;
    EXPECT_EQ(assigned.imageLibrary, input.imageLibrary);

    const auto library = input.imageLibrary;
    // Clearing empties the maps but must leave the library and its two images alone, because the
    // copy and the assigned input above hold the same library and would lose their images too.
    input.clear();
    EXPECT_TRUE(input.parameters.empty());
    EXPECT_TRUE(input.materialsMap.empty());
    EXPECT_EQ(input.imageLibrary, library);
    EXPECT_EQ(library->getImages().size(), 2u);

    BridgeGeneratorInput onlySource;
    onlySource.parameters["source"] = std::wstring(L"none");
    EXPECT_TRUE(onlySource.empty());
}

TEST(BridgeGeneratorInputTest, RoundTripsAtVersionTwoWithItsLibrary)
{
    const BridgeGeneratorInput input = sampleInput();
    const std::string bytes = saveRecord(input);
    // The same bytes go through loadRecord's default archive and then through Boost's plain binary
    // one, so both readers have to agree on the format.
    for (int reader = 0; reader < 2; ++reader)
    {
        BridgeGeneratorInput loaded;
        // An entry that the record lacks shows whether loading replaces the map or merges into it;
        // it has to be gone afterwards.
        loaded.parameters["stale"] = 1;
        const auto ownLibrary = loaded.imageLibrary;
        if (reader == 0)
            loadRecord(bytes, loaded);
        else
            loadRecord<boost::archive::binary_iarchive>(bytes, loaded);
        expectSampleMaps(loaded);
        EXPECT_EQ(loaded.parameters.count("stale"), 0u);
        ASSERT_TRUE(loaded.imageLibrary);
        EXPECT_NE(loaded.imageLibrary, ownLibrary); // version 2 brings its library
        ASSERT_EQ(loaded.imageLibrary->getImages().size(), 2u);
        EXPECT_EQ(loaded.imageLibrary->getImages()[1].second.getName(), "plaster");
        EXPECT_EQ(loaded.imageLibrary->getImage(0).getWidth(), 2);
    }
    BridgeGeneratorInput loaded;
    loadRecord(bytes, loaded);
    // Saving what was loaded must give the same bytes, which also covers content that the single
    // checks above do not look at.
    EXPECT_EQ(saveRecord(loaded), bytes);
}

TEST(BridgeGeneratorInputTest, VersionsZeroAndOneKeepTheLibraryHeld)
{
    BridgeInputWithoutLibrary old;
    const BridgeGeneratorInput sample = sampleInput();
    old.parameters = sample.parameters;
    old.materialsMap = sample.materialsMap;
    // Versions 0 and 1 share one layout, so changing the stored version number alone turns this
    // record into a valid version 0 record.
    const std::string version1 = saveRecord(old);
    std::string version0 = version1;
    const std::size_t at = topRecordVersionOffset(version0);
    // Guards the patch below: if the offset pointed elsewhere, writing 0 there would damage the
    // record instead of changing its version.
    ASSERT_EQ(version0[at], 1) << "the version is not where the test looks for it";
    version0[at] = 0;

    // The braced list needs one element type. version1 is const and version0 is not, so as_const
    // makes both addresses pointers to const strings.
    for (const std::string* bytes : {&std::as_const(version0), &version1})
    {
        BridgeGeneratorInput loaded;
        // The image is put in before the load, so a library that was replaced, emptied or added to
        // would show up in the checks below.
        loaded.imageLibrary->addImage(pixelImage(5), ci::image::ImageID(9, 6, "kept"), true);
        const auto library = loaded.imageLibrary;
        loadRecord(*bytes, loaded);
        expectSampleMaps(loaded);
        EXPECT_EQ(loaded.imageLibrary, library);
        ASSERT_EQ(library->getImages().size(), 1u);
        EXPECT_EQ(library->getImages()[0].second.getName(), "kept");
    }
}

TEST(BridgeGeneratorInputTest, ANewerVersionIsObsoleteSoftwareAndDamageIsRefused)
{
    const std::string newer = saveRecord(BridgeInputOfANewerProgram());
    for (int reader = 0; reader < 2; ++reader)
    {
        BridgeGeneratorInput loaded;
        try
        {
            if (reader == 0)
                loadRecord(newer, loaded);
            else
                loadRecord<boost::archive::binary_iarchive>(newer, loaded);
            // Reached only when the load returns normally, so a version 3 record that is accepted
            // fails the test instead of passing unnoticed.
            ADD_FAILURE() << "a version 3 input loaded";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Obsolete software");
        }
    }

    const std::string bytes = saveRecord(sampleInput());
    // Tries cuts of 0, 7, 14 and so on bytes. The bound is strict, so the complete record, which
    // would load, is not among them.
    for (std::size_t size = 0; size < bytes.size(); size += 7)
    {
        // Declared before the input, so it is destroyed after it and covers the whole round.
        const graph2d_test::BoostLeakPause pause; // Boost leaks what it read through a refused pointer
        BridgeGeneratorInput cut;
        EXPECT_THROW(loadRecord(bytes.substr(0, size), cut), std::runtime_error) << size;
    }
}

} // namespace
} // namespace Veltrin::test
