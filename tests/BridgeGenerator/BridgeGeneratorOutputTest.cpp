// The generated-detail record: segment count, clearing and shared members.

#include "BridgeGeneratorOutput.h"

#include "heat_conduction_2d/SectionElement.h"
#include "image/gl/ImageLibraryOGL.h"

#include <gtest/gtest.h>

namespace Veltrin::test
{

TEST(BridgeGeneratorOutputTest, SegmentsArePairsOfLineEntries)
{
    BridgeGeneratorOutput output;
    EXPECT_EQ(output.segmentCount(), 0u);
    output.lines.resize(5);
    EXPECT_EQ(output.segmentCount(), 2u);
    output.lines.resize(6);
    EXPECT_EQ(output.segmentCount(), 3u);
}

TEST(BridgeGeneratorOutputTest, DefaultsAndClearKeepOnlyTheLibrary)
{
    BridgeGeneratorOutput output;
    EXPECT_EQ(output.flowDirectionHint, -1);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, -1);
    EXPECT_EQ(output.gravityDirection, -1);
    EXPECT_FALSE(output.imageLibrary);

    const boost::shared_ptr<ci::image::ImageLibraryOGL> library(new ci::image::ImageLibraryOGL(false));
    output.imageLibrary = library;
    output.lines.assign(4, {1.0, 2.0});
    output.areaMaterials.emplace_back(BridgeGeneratorOutput::Point{0.5, 0.5},
                                      ci::heat_conduction_2d::Material());
    output.areaOutlines.push_back({0, 2});
    output.boundaryPoints.emplace_back(BridgeGeneratorOutput::Point{}, 1);
    output.labels.emplace_back(BridgeGeneratorOutput::Point{}, L"1");
    output.dimensionLabels.push_back({1.0, {}, 0.0});
    output.sectionElements.emplace_back(new ci::heat_conduction_2d::SectionElement);
    output.boundaries.emplace_back();
    output.flowDirectionHint = 2;
    output.cavitiesDefaultFlowDirection = 3;
    output.gravityDirection = 5;
    output.warnings = L"short";
    output.minimumLengths["min_left_width"] = 1.0;
    output.inputError = L"bad";

    output.clear();
    EXPECT_TRUE(output.lines.empty());
    EXPECT_TRUE(output.areaMaterials.empty());
    EXPECT_TRUE(output.areaOutlines.empty());
    EXPECT_TRUE(output.boundaryPoints.empty());
    EXPECT_TRUE(output.labels.empty());
    EXPECT_TRUE(output.dimensionLabels.empty());
    EXPECT_TRUE(output.sectionElements.empty());
    EXPECT_TRUE(output.boundaries.empty());
    EXPECT_EQ(output.flowDirectionHint, -1);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, -1);
    EXPECT_EQ(output.gravityDirection, -1);
    EXPECT_TRUE(output.warnings.empty());
    EXPECT_TRUE(output.minimumLengths.empty());
    EXPECT_TRUE(output.inputError.empty());
    EXPECT_EQ(output.imageLibrary, library);
}

TEST(BridgeGeneratorOutputTest, CopiesShareElementsAndLibraryAndClearOnlyTheirOwnReferences)
{
    BridgeGeneratorOutput original;
    original.imageLibrary.reset(new ci::image::ImageLibraryOGL(false));
    original.sectionElements.emplace_back(new ci::heat_conduction_2d::SectionElement);
    original.lines.assign(2, {1.0, 0.0});

    BridgeGeneratorOutput copy(original);
    EXPECT_EQ(copy.sectionElements.at(0), original.sectionElements.at(0));
    EXPECT_EQ(copy.imageLibrary, original.imageLibrary);

    copy.clear();
    ASSERT_EQ(original.sectionElements.size(), 1u);
    EXPECT_TRUE(original.sectionElements[0]);
    EXPECT_EQ(original.lines.size(), 2u);

    BridgeGeneratorOutput assigned;
    assigned = original;
    const BridgeGeneratorOutput& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.sectionElements.at(0), original.sectionElements.at(0));
    EXPECT_EQ(assigned.lines.size(), 2u);
}

} // namespace Veltrin::test
