// The settings records and the rendering-data records: their defaults, clear(), the memory estimate
// the results editor bounds its cache by (own size plus the used bytes of the arrays), and copies.

#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationRenderingDataSettings.h"
#include "SimulationSubRenderingData.h"

#include <gtest/gtest.h>

#include <vector>

namespace rendering_data_records_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using Colour = ci::math::vec4<float>;
using P3 = ci::math::vec3<float>;

void expectColour(const Colour& c, float r, float g, float b, float a)
{
    EXPECT_EQ(c.x, r);
    EXPECT_EQ(c.y, g);
    EXPECT_EQ(c.z, b);
    EXPECT_EQ(c.w, a);
}

// Used for the labels alone and for the labels nested in other records, including a record after
// clear(), so a changed default has to be updated just here.
void expectDefaultLabels(const hc::SimulationRenderingDataLabelsSettings<double>& labels)
{
    expectColour(labels.color, 0, 0, 0, 1);
    expectColour(labels.backgroundColor, 1, 1, 1, 1);
    EXPECT_FALSE(labels.background);
    EXPECT_EQ(labels.distance, 0.0);
    EXPECT_EQ(labels.fontId, 0);
}

TEST(SimulationRenderingDataSettingsTest, Defaults)
{
    expectDefaultLabels(hc::SimulationRenderingDataLabelsSettings<double>());

    const hc::SimulationRenderingDataSettings<double> scale;
    EXPECT_TRUE(scale.autoExtent);
    EXPECT_TRUE(scale.minTemperaturePoints);
    EXPECT_EQ(scale.extentMin, 0.0);
    EXPECT_EQ(scale.extentMax, 0.0);
    expectDefaultLabels(scale.labels);

    // An ordinary, solid, black isotherm at 0 °C of width 1 with labels, bound to no boundary.
    const hc::SimulationRenderingDataIsothermSettings<double> isotherm;
    EXPECT_EQ(isotherm.boundary, -1);
    EXPECT_EQ(isotherm.temperature, 0.0);
    expectColour(isotherm.color, 0, 0, 0, 1);
    EXPECT_EQ(isotherm.width, 1.0);
    EXPECT_EQ(isotherm.style, hc::SimulationRenderingDataIsothermSettings<double>::SOLID);
    // The numeric values are pinned as well as the names, so reordering the enumerators makes this
    // test fail.
    EXPECT_EQ(int(hc::SimulationRenderingDataIsothermSettings<double>::DOT), 1);
    EXPECT_EQ(int(hc::SimulationRenderingDataIsothermSettings<double>::DOT_LINE), 2);
    EXPECT_EQ(isotherm.kind, 0);
    EXPECT_TRUE(isotherm.showLabels);
    expectDefaultLabels(isotherm.labels);

    const hc::SimulationRenderingDataCondensationSettings<double> condensation;
    expectColour(condensation.dewColor, 0, 0.8f, 0.8f, 1);
    expectColour(condensation.moldColor, 0.2f, 0.8f, 0, 1);
    expectDefaultLabels(condensation.labels);
}

// Gives the arrays, the numbers and the dirty flag values that differ from a new record, so a
// field forgotten by clear() or by a copy shows up. The data is not a real picture; the sizes are
// chosen for the memory sum.
void fill(hc::SimulationSubRenderingData<double>& r)
{
    r.dirty = false;
    r.positions.assign(5, P3(1, 2, 3));
    r.normals.assign(2, P3(0, 0, 1));
    r.colors.assign(5, Colour(1, 0, 0, 1));
    r.auxPositions.assign(1, P3());
    r.coefficients.assign(30, 0.5f);
    r.indices.assign(6, 1u);
    r.indices2.assign(3, 2u);
    r.minHeight = -1;
    r.maxHeight = 2;
    r.coefficientsOffset = P3(4, 5, 0);
    r.valueMin = 1;
    r.valueMax = 3;
    r.valueInvRange = 0.5;
    r.graphsHeight = 0.2;
    r.gradientMin = 1;
    r.gradientMax = 2;
    r.gradientInvRange = 1;
    r.labels.fontId = 4;
    r.labels.background = true;
}

TEST(SimulationSubRenderingDataTest, NewRecordIsDirtyEmptyAndCountsItsOwnSize)
{
    const hc::SimulationSubRenderingData<double> r;
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(r.positions.empty() && r.colors.empty() && r.indices.empty() && r.coefficients.empty());
    EXPECT_EQ(r.valueInvRange, 0.0);
    EXPECT_EQ(r.gradientMax, 0.0);
    expectDefaultLabels(r.labels);
    // Empty arrays add nothing, but their vector objects are part of sizeof, so the estimate of a
    // new record is never 0.
    EXPECT_EQ(r.getUsedMemory(), sizeof(hc::SimulationSubRenderingData<double>));

    const hc::SimulationCondensationSubRenderingData<double> c;
    EXPECT_TRUE(c.dirty);
    EXPECT_EQ(c.getUsedMemory(), sizeof(hc::SimulationCondensationSubRenderingData<double>));

    const hc::SimulationIsothermsSubRenderingData<double> i;
    EXPECT_TRUE(i.dirty);
    EXPECT_EQ(i.getUsedMemory(), sizeof(hc::SimulationIsothermsSubRenderingData<double>));

    // The 3D record adds one list object (its texture list).
    const ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double> i3;
    EXPECT_TRUE(i3.dirty);
    EXPECT_EQ(i3.getUsedMemory(), sizeof(hc::SimulationIsothermsSubRenderingData<double>) +
                                      sizeof(std::vector<std::vector<unsigned char>>));
}

TEST(SimulationSubRenderingDataTest, MemoryCountsUsedElementsNotCapacity)
{
    hc::SimulationSubRenderingData<double> r;
    fill(r);
    // Raises the capacity to at least 1000 positions while the size stays 5. An estimate based on
    // capacity would be about 12,000 bytes too high.
    r.positions.reserve(1000);
    // Elements times bytes, in the order of fill(): 60 + 24 + 80 + 12 + 120 + 24 + 12 = 332 bytes
    // on top of the object. A vec3 of floats takes 12 bytes, a vec4 takes 16.
    const std::uint64_t expected = sizeof(r) + 5 * 12 + 2 * 12 + 5 * 16 + 1 * 12 + 30 * 4 + 6 * 4 + 3 * 4;
    EXPECT_EQ(r.getUsedMemory(), expected);
}

TEST(SimulationSubRenderingDataTest, ClearEmptiesReleasesAndResets)
{
    hc::SimulationSubRenderingData<double> r;
    fill(r);
    r.clear();
    EXPECT_TRUE(r.dirty);
    // Capacity is checked instead of size, because std::vector::clear() empties an array but keeps
    // its memory. The record's clear() has to give the memory back too.
    EXPECT_EQ(r.positions.capacity(), 0u);
    EXPECT_EQ(r.normals.capacity(), 0u);
    EXPECT_EQ(r.colors.capacity(), 0u);
    EXPECT_EQ(r.auxPositions.capacity(), 0u);
    EXPECT_EQ(r.coefficients.capacity(), 0u);
    EXPECT_EQ(r.indices.capacity(), 0u);
    EXPECT_EQ(r.indices2.capacity(), 0u);
    for (double v : {r.minHeight, r.maxHeight, r.valueMin, r.valueMax, r.valueInvRange, r.graphsHeight,
                     r.gradientMin, r.gradientMax, r.gradientInvRange})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(r.coefficientsOffset.x, 0.0f);
    EXPECT_EQ(r.coefficientsOffset.y, 0.0f);
    // The labels fall back to their defaults along with the data, so whoever clears a record must
    // hand it its label settings again afterwards.
    expectDefaultLabels(r.labels);
    EXPECT_EQ(r.getUsedMemory(), sizeof(r));
}

TEST(SimulationSubRenderingDataTest, CopiesAreDeep)
{
    hc::SimulationSubRenderingData<double> r;
    fill(r);
    hc::SimulationSubRenderingData<double> copy(r);
    EXPECT_FALSE(copy.dirty);
    EXPECT_EQ(copy.positions.size(), 5u);
    EXPECT_EQ(copy.labels.fontId, 4);
    // Clearing the source after the copy was made reveals shared storage: the copy's sizes below
    // would then change as well.
    r.clear();
    EXPECT_EQ(copy.positions.size(), 5u) << "the copy keeps its own arrays";
    EXPECT_EQ(copy.coefficients.size(), 30u);
    EXPECT_EQ(copy.gradientInvRange, 1.0);
}

// One strip of two segments: 8 positions, 8 colours, base-line indices 0, 1, 5.
TEST(SimulationCondensationSubRenderingDataTest, OneStripOfTwoSegments)
{
    hc::SimulationCondensationSubRenderingData<double> c;
    c.stripPositions.assign(1, std::vector<P3>(8));
    c.stripColors.assign(1, std::vector<Colour>(8));
    c.stripIndices.assign(1, std::vector<int>{0, 1, 5});
    c.dirty = false;
    const std::uint64_t list = sizeof(std::vector<P3>);
    // A nested list costs its inner vector object plus the contents: 8 positions of 12 bytes make
    // 96, and 8 colours of 16 bytes make 128. The outer vector objects are already inside
    // sizeof(c).
    EXPECT_EQ(c.getUsedMemory(), sizeof(c) + (list + 96) + (list + 128));

    hc::SimulationCondensationSubRenderingData<double> copy(c);
    c.clear();
    EXPECT_TRUE(c.dirty);
    EXPECT_EQ(c.stripPositions.capacity(), 0u);
    EXPECT_EQ(c.stripIndices.capacity(), 0u);
    EXPECT_EQ(c.stripColors.capacity(), 0u);
    EXPECT_EQ(c.getUsedMemory(), sizeof(c));
    ASSERT_EQ(copy.stripIndices.size(), 1u);
    EXPECT_EQ(copy.stripIndices[0], (std::vector<int>{0, 1, 5}));
    EXPECT_FALSE(copy.dirty);
}

TEST(SimulationIsothermsSubRenderingDataTest, MemoryClearAndCopies)
{
    using Record = hc::SimulationIsothermsSubRenderingData<double>;
    using P = ci::math::vec3<double>;
    Record r;
    // Two isotherms: the first with polylines of 3 and 2 points, the second with none.
    r.points = {{std::vector<P>(3), std::vector<P>(2)}, {}};
    // The nesting is isotherm, then polyline, then point. Colours follow the shape of the points,
    // one for each.
    r.colors = {{std::vector<Colour>(3), std::vector<Colour>(2)}, {}};
    r.labelAnchors = {{std::vector<std::pair<double, P>>(2), {}}, {}};
    r.widths = {1.0, 2.0};
    r.styles = {Record::Style(0), Record::Style(2)};
    r.valueMin = 5;
    r.valueMax = 15;
    r.valueInvRange = 0.1;
    r.graphsHeight = 0.3;
    r.labels.fontId = 7;
    r.dirty = false;
    // (10 - 5) * 0.1 = 0.5, halfway between 5 and 15. The graphsHeight of 0.3 does not enter the
    // result.
    EXPECT_DOUBLE_EQ(r.normalizedZ(10.0), 0.5);

    const std::uint64_t list = sizeof(std::vector<int>); // every vector object has the same size
    // Two inner lists for the isotherms, then a list object and its elements for each polyline.
    // With 24-byte vector objects and points this is 48 + 96 + 72 = 216 bytes. The second isotherm
    // has no polylines but still costs its own list object.
    const std::uint64_t points = 2 * list + (list + 3 * sizeof(P)) + (list + 2 * sizeof(P));
    const std::uint64_t colours = 2 * list + (list + 3 * sizeof(Colour)) + (list + 2 * sizeof(Colour));
    // The first polyline has two anchors and the second has none, so the last term is the bare
    // list object of the empty one.
    const std::uint64_t anchors = 2 * list + (list + 2 * sizeof(std::pair<double, P>)) + list;
    // These two arrays are flat, so they add their elements alone; their vector objects are
    // counted in sizeof(Record).
    const std::uint64_t widthsAndStyles = 2 * sizeof(double) + 2 * sizeof(Record::Style);
    EXPECT_EQ(r.getUsedMemory(), sizeof(Record) + points + colours + anchors + widthsAndStyles);

    Record copy(r);
    r.clear();
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(r.points.capacity(), 0u);
    EXPECT_EQ(r.widths.capacity(), 0u);
    EXPECT_EQ(r.labelAnchors.capacity(), 0u);
    EXPECT_EQ(r.valueInvRange, 0.0);
    EXPECT_EQ(r.labels.fontId, 0);
    EXPECT_EQ(r.getUsedMemory(), sizeof(Record));
    EXPECT_EQ(copy.points.size(), 2u);
    EXPECT_EQ(copy.points[0][0].size(), 3u);
    EXPECT_EQ(copy.labels.fontId, 7);

    // The 3D record: textures counted and released; the settings stay for the next build.
    ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double> r3;
    r3.textures = {std::vector<unsigned char>(256 * 4), std::vector<unsigned char>(16)};
    r3.textureIds = {3, 4};
    r3.settings.resize(2);
    // The textures add their bytes, 256 * 4 = 1024 for the first and 16 for the second, to the
    // fixed size of an empty 3D record.
    EXPECT_EQ(r3.getUsedMemory(), sizeof(Record) + sizeof(r3.textures) + 1024 + 16);
    ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double> copy3(r3);
    r3.clear();
    EXPECT_EQ(r3.textures.capacity(), 0u);
    EXPECT_EQ(r3.textureIds.capacity(), 0u);
    // Unlike the textures and their ids, the two settings entries outlive clear(), so clearing
    // this record is not the same as replacing it with a new one.
    EXPECT_EQ(r3.settings.size(), 2u);
    EXPECT_EQ(copy3.textures.size(), 2u);
    // The ids are plain integers, so the copy holds the same 3 and 4 as the source did, and
    // clearing the source does not change them.
    EXPECT_EQ(copy3.textureIds, (std::vector<int>{3, 4}));
}

} // namespace
} // namespace rendering_data_records_test
