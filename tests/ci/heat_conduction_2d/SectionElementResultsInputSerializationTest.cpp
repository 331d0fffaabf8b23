// Archive forms of the result-input records: round trips, every older class
// version member by member, newer versions and damaged lists.

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include "SectionArchiveSupport.h"
#include "algorithm_validator/TestArchive.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace section_results_input_archive_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using Base = hc::SectionElementResultsInput;
using Monthly = hc::SectionElementResultsInputGlaser13788;
using Steps = hc::SectionElementResultsInputGlaserSimulation;
using Sample = hc::SectionElementResultsInputSample;
using Table = Base::Table;

// Loads stored bytes through Boost's archive and through the checked archive
// that project files are read with; `check` sees each result.
template <class T, class Prepare, class Check>
void loadThroughBothArchives(const std::string& bytes, Prepare prepare, Check check)
{
    {
        SCOPED_TRACE("plain archive");
        T loaded;
        prepare(loaded);
        ci::test::loadFromBytes(bytes, loaded);
        check(loaded);
    }
    {
        SCOPED_TRACE("checked archive");
        T loaded;
        prepare(loaded);
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
        check(loaded);
    }
}

// Every stored field differs from a new record's.
void fillBase(Base& r)
{
    r.start_boundary = 3;
    r.end_boundary = -1;
    r.start = {0.5, -0.25};
    r.end = {0.5, 0.75};
    r.start1 = {0.0, 0.0625};
    r.end1 = {2.0, 0.0625};
    r.projection_type = "along_end_border";
    r.thicknesses = {0.02, 0.3};
    r.original_thicknesses = {0.025, 0.3};
    r.extremities = {{0.0, 0.02}, {0.02, 0.32}};
    r.resistances = {0.05, 2.1};
    r.vapour_diffusions = {10.0, 1.0};
    r.widths = {0.0, 0.2, 0.5};
    hc::Material plaster;
    plaster.m_strName = L"Putz \u00e4";
    plaster.m_dVapourDiffusion = 10.0;
    hc::Material cavity;
    cavity.m_type = hc::Material::Cavity;
    r.materials = {plaster, cavity};
    r.materials_params = {{{"name", std::string("Putz")}, {"lambda", 0.7}}, {{"cavity", true}}};
    r.result_type = "condensation";
    r.result = L"Kondensat \u2013 nicht bestanden \u4e2d";
    r.precision = "high";
    r.print_size = {640, 480};
}

Monthly filledMonthly()
{
    Monthly r;
    fillBase(r);
    r.temperatures = Table(12, {20.0, 5.0, -4.0});
    r.temperatures[11] = {19.5, 4.0, -5.5};
    r.pressures = Table(12, {2337.0, 872.0, 437.0});
    r.intersected_pressures = Table(12, {1200.0, 800.0, 400.0});
    r.humidity_produced = Table(12, {0.0, 0.001, 0.0});
    r.humidity_content = Table(12, {0.0, 0.002, 0.0});
    r.per_month_humidity_content = std::vector<double>(12, 0.002);
    r.relative_widths = {0.0, 0.2, 0.3};
    r.condensation_balance = {0.0, 0.003, 0.0};
    r.condensation_maximum = {0.0, 0.004, 0.0};
    r.condensation_maximum_month = {0, 1, 0};
    r.total_condensation = 0.0;
    r.maximum_condensation = 0.004;
    r.start_month = 9;
    r.evaporation_month = -1;
    r.worst_month = 1;
    r.print_month = -2;
    r.width_type = hc::GlaserWidthReal;
    r.label_type = hc::GlaserLabelSaturationPressure;
    r.condensation_unit = L"g/m\u00b2";
    return r;
}

Steps filledSteps()
{
    Steps r;
    fillBase(r);
    r.temperatures = {{20, 10, 0}, {21, 11, 1}};
    r.pressures = {{2337, 1228, 611}, {2487, 1312, 657}};
    r.intersected_pressures = {{1100, 900, 500}, {1150, 950, 520}};
    r.humidity_produced = {{0, 0.01, 0}, {0, -0.005, 0}};
    r.humidity_content = {{0, 0.01, 0}, {0, 0.005, 0}};
    r.step_condensation_balance = {1, 2, 3};
    r.relative_widths = {0, 0.2, 0.3};
    r.per_step_humidity_content = {0.01, 0.005};
    r.per_step_humidity_content_positive = {0.01, 0.01};
    r.per_step_humidity_content_negative = {0.0, 0.005};
    r.per_step_humidity_produced = {0.01, -0.005};
    r.total_condensation = 0.005;
    r.maximum_condensation = 0.01;
    r.start_time = 0.0;
    r.end_time = 2592000.0;
    r.width_type = hc::GlaserWidthEven;
    r.label_type = hc::GlaserLabelPressure;
    r.condensation_unit = L"kg/m\u00b2";
    return r;
}

Sample filledSample()
{
    Sample r;
    fillBase(r);
    r.result_type = "temperature";
    r.samples = {{19.8, 19.1, 18.2}, {12.0}, {}};
    return r;
}

void expectSameBase(const Base& a, const Base& b)
{
    EXPECT_EQ(a.start_boundary, b.start_boundary);
    EXPECT_EQ(a.end_boundary, b.end_boundary);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.start1, b.start1);
    EXPECT_EQ(a.end1, b.end1);
    EXPECT_EQ(a.projection_type, b.projection_type);
    EXPECT_EQ(a.thicknesses, b.thicknesses);
    EXPECT_EQ(a.original_thicknesses, b.original_thicknesses);
    EXPECT_EQ(a.extremities, b.extremities);
    EXPECT_EQ(a.resistances, b.resistances);
    EXPECT_EQ(a.vapour_diffusions, b.vapour_diffusions);
    EXPECT_EQ(a.widths, b.widths);
    EXPECT_TRUE(a.materials == b.materials);
    ASSERT_EQ(a.materials_params.size(), b.materials_params.size());
    for (std::size_t i = 0; i < a.materials_params.size(); ++i)
        EXPECT_TRUE(section_archive_test::sameOptions(a.materials_params[i], b.materials_params[i])) << i;
    EXPECT_EQ(a.result_type, b.result_type);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.precision, b.precision);
    EXPECT_EQ(a.print_size, b.print_size);
}

void expectSameMonthly(const Monthly& a, const Monthly& b)
{
    expectSameBase(a, b);
    EXPECT_EQ(a.temperatures, b.temperatures);
    EXPECT_EQ(a.pressures, b.pressures);
    EXPECT_EQ(a.intersected_pressures, b.intersected_pressures);
    EXPECT_EQ(a.humidity_produced, b.humidity_produced);
    EXPECT_EQ(a.humidity_content, b.humidity_content);
    EXPECT_EQ(a.per_month_humidity_content, b.per_month_humidity_content);
    EXPECT_EQ(a.relative_widths, b.relative_widths);
    EXPECT_EQ(a.condensation_balance, b.condensation_balance);
    EXPECT_EQ(a.condensation_maximum, b.condensation_maximum);
    EXPECT_EQ(a.condensation_maximum_month, b.condensation_maximum_month);
    EXPECT_EQ(a.total_condensation, b.total_condensation);
    EXPECT_EQ(a.maximum_condensation, b.maximum_condensation);
    EXPECT_EQ(a.start_month, b.start_month);
    EXPECT_EQ(a.evaporation_month, b.evaporation_month);
    EXPECT_EQ(a.worst_month, b.worst_month);
    EXPECT_EQ(a.print_month, b.print_month);
    EXPECT_EQ(a.width_type, b.width_type);
    EXPECT_EQ(a.label_type, b.label_type);
    EXPECT_EQ(a.condensation_unit, b.condensation_unit);
}

void expectSameSteps(const Steps& a, const Steps& b)
{
    expectSameBase(a, b);
    EXPECT_EQ(a.temperatures, b.temperatures);
    EXPECT_EQ(a.pressures, b.pressures);
    EXPECT_EQ(a.intersected_pressures, b.intersected_pressures);
    EXPECT_EQ(a.humidity_produced, b.humidity_produced);
    EXPECT_EQ(a.humidity_content, b.humidity_content);
    EXPECT_EQ(a.step_condensation_balance, b.step_condensation_balance);
    EXPECT_EQ(a.relative_widths, b.relative_widths);
    EXPECT_EQ(a.per_step_humidity_content, b.per_step_humidity_content);
    EXPECT_EQ(a.per_step_humidity_content_positive, b.per_step_humidity_content_positive);
    EXPECT_EQ(a.per_step_humidity_content_negative, b.per_step_humidity_content_negative);
    EXPECT_EQ(a.per_step_humidity_produced, b.per_step_humidity_produced);
    EXPECT_EQ(a.total_condensation, b.total_condensation);
    EXPECT_EQ(a.maximum_condensation, b.maximum_condensation);
    EXPECT_EQ(a.start_time, b.start_time);
    EXPECT_EQ(a.end_time, b.end_time);
    EXPECT_EQ(a.width_type, b.width_type);
    EXPECT_EQ(a.label_type, b.label_type);
    EXPECT_EQ(a.condensation_unit, b.condensation_unit);
}

TEST(SectionElementResultsInputSerializationTest, EveryKindRoundTrips)
{
    Base base;
    fillBase(base);
    Base loadedBase;
    ci::test::loadFromBytes(ci::test::saveToBytes(base), loadedBase);
    expectSameBase(loadedBase, base);

    const Monthly monthly = filledMonthly();
    Monthly loadedMonthly;
    ci::test::loadFromBytes(ci::test::saveToBytes(monthly), loadedMonthly);
    expectSameMonthly(loadedMonthly, monthly);

    Steps steps = filledSteps();
    Steps loadedSteps;
    ci::test::loadFromBytes(ci::test::saveToBytes(steps), loadedSteps);
    steps.step_condensation_balance.clear(); // working data, not stored
    expectSameSteps(loadedSteps, steps);

    const Sample sample = filledSample();
    Sample loadedSample;
    ci::test::loadFromBytes(ci::test::saveToBytes(sample), loadedSample);
    expectSameBase(loadedSample, sample);
    EXPECT_EQ(loadedSample.samples, sample.samples);
}

// Through pointers to the base, as parameter maps hold them: each record comes
// back as its own kind, and a record held twice comes back once.
TEST(SectionElementResultsInputSerializationTest, PointersToTheBaseKeepTheKind)
{
    const auto monthly = boost::make_shared<Monthly>(filledMonthly());
    const auto steps = boost::make_shared<Steps>(filledSteps());
    const auto sample = boost::make_shared<Sample>(filledSample());
    const std::vector<boost::shared_ptr<Base>> records{monthly, steps, sample, monthly,
                                                       boost::make_shared<Base>()};

    std::vector<boost::shared_ptr<Base>> loaded;
    ci::test::loadFromBytes(ci::test::saveToBytes(records), loaded);
    ASSERT_EQ(loaded.size(), 5u);
    Monthly* loadedMonthly = nullptr;
    Steps* loadedSteps = nullptr;
    Sample* loadedSample = nullptr;
    ASSERT_TRUE(loaded[0]->query_interface(hc::iid_seri_glaser_13788, &loadedMonthly));
    ASSERT_TRUE(loaded[1]->query_interface(hc::iid_seri_glaser_simulation, &loadedSteps));
    ASSERT_TRUE(loaded[2]->query_interface(hc::iid_seri_sample, &loadedSample));
    EXPECT_EQ(loaded[3], loaded[0]);
    EXPECT_FALSE(loaded[4]->query_interface(hc::iid_seri_sample, &loadedSample));
    expectSameMonthly(*loadedMonthly, *monthly);
    EXPECT_EQ(loadedSteps->humidity_content, steps->humidity_content);
    EXPECT_EQ(loadedSample->samples, sample->samples);
}

// --- records as older class versions wrote them ---

template <unsigned int Version> struct StoredBase
{
    const Base* source = nullptr;

    template <class Archive> void serialize(Archive& ar, unsigned int) const
    {
        const Base& r = *source;
        ar << r.start_boundary << r.end_boundary << r.start << r.end;
        if (Version >= 7)
            ar << r.start1 << r.end1 << r.projection_type;
        ar << r.thicknesses << r.extremities << r.resistances << r.vapour_diffusions << r.widths
           << r.materials << r.result_type;
        if (Version >= 2)
            ar << r.print_size << r.materials_params;
        if (Version == 3)
            ar << r.result;
        if (Version >= 4)
        {
            std::string utf8;
            ci::stdStringToUTF8(r.result, utf8);
            ar << utf8;
        }
        if (Version >= 5)
            ar << r.original_thicknesses;
        if (Version >= 6)
            ar << r.precision;
    }
};

template <unsigned int Version> struct StoredMonthly
{
    const Monthly* source = nullptr;

    template <class Archive> void serialize(Archive& ar, unsigned int) const
    {
        const Monthly& r = *source;
        ar << StoredBase<7>{&r};
        ar << r.temperatures << r.pressures << r.intersected_pressures << r.humidity_produced
           << r.humidity_content << r.per_month_humidity_content << r.relative_widths
           << r.condensation_balance << r.condensation_maximum << r.total_condensation
           << r.maximum_condensation << r.start_month << r.evaporation_month << r.worst_month;
        if (Version >= 2)
            ar << r.print_month << static_cast<int>(r.width_type) << static_cast<int>(r.label_type);
        if (Version >= 3)
            ar << r.condensation_maximum_month;
        if (Version == 4)
            ar << r.condensation_unit;
        if (Version >= 5)
        {
            std::string utf8;
            ci::stdStringToUTF8(r.condensation_unit, utf8);
            ar << utf8;
        }
    }
};

template <unsigned int Version> struct StoredSteps
{
    const Steps* source = nullptr;

    template <class Archive> void serialize(Archive& ar, unsigned int) const
    {
        const Steps& r = *source;
        ar << StoredBase<7>{&r};
        if (Version >= 3)
            ar << r.temperatures << r.pressures << r.intersected_pressures << r.humidity_produced
               << r.humidity_content;
        else
            ar << r.temperatures.at(0) << r.pressures.at(0) << r.intersected_pressures.at(0)
               << r.humidity_content.at(0);
        ar << r.relative_widths << r.total_condensation << r.maximum_condensation
           << static_cast<int>(r.width_type) << static_cast<int>(r.label_type);
        if (Version <= 1)
        {
            ar << r.condensation_unit;
        }
        else
        {
            std::string utf8;
            ci::stdStringToUTF8(r.condensation_unit, utf8);
            ar << utf8;
        }
        if (Version >= 4)
            ar << r.start_time << r.end_time;
        if (Version >= 5)
            ar << r.per_step_humidity_content;
        if (Version >= 6)
            ar << r.per_step_humidity_content_positive << r.per_step_humidity_content_negative
               << r.per_step_humidity_produced;
    }
};

template <unsigned int Version> struct StoredSample
{
    const Sample* source = nullptr;

    template <class Archive> void serialize(Archive& ar, unsigned int) const
    {
        ar << StoredBase<7>{source} << source->samples;
    }
};

} // namespace
} // namespace section_results_input_archive_test

namespace boost::serialization
{
#define SERI_TEST_STORED_VERSION(Stored)                                                                     \
    template <unsigned int Version> struct version<Stored<Version>>                                          \
    {                                                                                                        \
        typedef mpl::integral_c_tag tag;                                                                     \
        typedef mpl::int_<Version> type;                                                                     \
        BOOST_STATIC_CONSTANT(int, value = Version);                                                         \
    };
SERI_TEST_STORED_VERSION(section_results_input_archive_test::StoredBase)
SERI_TEST_STORED_VERSION(section_results_input_archive_test::StoredMonthly)
SERI_TEST_STORED_VERSION(section_results_input_archive_test::StoredSteps)
SERI_TEST_STORED_VERSION(section_results_input_archive_test::StoredSample)
#undef SERI_TEST_STORED_VERSION
} // namespace boost::serialization

namespace section_results_input_archive_test
{
namespace
{

// What a record holds after reading `source` stored at `version`.
void expectBaseAfterLoading(const Base& loaded, const Base& source, unsigned int version)
{
    Base expected = source;
    const Base defaults;
    if (version < 7)
    {
        expected.start1 = defaults.start1;
        expected.end1 = defaults.end1;
        expected.projection_type = defaults.projection_type;
    }
    if (version < 2)
    {
        expected.print_size = defaults.print_size;
        expected.materials_params.clear();
    }
    if (version < 3)
        expected.result.clear();
    if (version < 5)
        expected.original_thicknesses.clear();
    if (version < 6)
        expected.precision = defaults.precision;
    expectSameBase(loaded, expected);
}

template <unsigned int Version> void expectOlderBaseLoads()
{
    SCOPED_TRACE(Version);
    Base source;
    fillBase(source);
    // Members the stored version lacks get their constructor values, whatever
    // the record held before.
    loadThroughBothArchives<Base>(
        ci::test::saveToBytes(StoredBase<Version>{&source}),
        [](Base& loaded)
        {
            fillBase(loaded);
            loaded.precision = "low";
            loaded.projection_type = "along_section";
        },
        [&](const Base& loaded) { expectBaseAfterLoading(loaded, source, Version); });
}

TEST(SectionElementResultsInputSerializationTest, OlderBaseVersionsLoad)
{
    expectOlderBaseLoads<0>();
    expectOlderBaseLoads<1>();
    expectOlderBaseLoads<2>();
    expectOlderBaseLoads<3>();
    expectOlderBaseLoads<4>();
    expectOlderBaseLoads<5>();
    expectOlderBaseLoads<6>();
    expectOlderBaseLoads<7>();
}

template <unsigned int Version> void expectOlderMonthlyLoads()
{
    SCOPED_TRACE(Version);
    const Monthly source = filledMonthly();
    Monthly expected = source;
    if (Version < 2)
    {
        expected.print_month = 0;
        expected.width_type = hc::GlaserWidthDefault;
        expected.label_type = hc::GlaserLabelAccumulatedCondensation;
    }
    if (Version < 3)
        expected.condensation_maximum_month.clear();
    if (Version < 4)
        expected.condensation_unit.clear();
    loadThroughBothArchives<Monthly>(
        ci::test::saveToBytes(StoredMonthly<Version>{&source}), [](Monthly&) {},
        [&](const Monthly& loaded) { expectSameMonthly(loaded, expected); });
}

TEST(SectionElementResultsInputSerializationTest, OlderMonthlyVersionsLoad)
{
    expectOlderMonthlyLoads<0>();
    expectOlderMonthlyLoads<1>();
    expectOlderMonthlyLoads<2>();
    expectOlderMonthlyLoads<3>();
    expectOlderMonthlyLoads<4>();
    expectOlderMonthlyLoads<5>();
}

template <unsigned int Version> void expectOlderStepsLoads()
{
    SCOPED_TRACE(Version);
    Steps source = filledSteps();
    source.step_condensation_balance.clear();
    Steps expected = source;
    if (Version < 3)
    {
        // One series each; the produced condensate is taken from the content.
        expected.temperatures.resize(1);
        expected.pressures.resize(1);
        expected.intersected_pressures.resize(1);
        expected.humidity_content.resize(1);
        expected.humidity_produced = expected.humidity_content;
        expected.step_condensation_balance = expected.humidity_content[0];
    }
    if (Version < 4)
    {
        expected.start_time = 0.0;
        expected.end_time = 0.0;
    }
    if (Version < 5)
        expected.per_step_humidity_content.clear();
    if (Version < 6)
    {
        expected.per_step_humidity_content_positive.clear();
        expected.per_step_humidity_content_negative.clear();
        expected.per_step_humidity_produced.clear();
    }
    loadThroughBothArchives<Steps>(
        ci::test::saveToBytes(StoredSteps<Version>{&source}), [](Steps&) {},
        [&](const Steps& loaded) { expectSameSteps(loaded, expected); });
}

TEST(SectionElementResultsInputSerializationTest, OlderSimulationVersionsLoad)
{
    expectOlderStepsLoads<0>();
    expectOlderStepsLoads<1>();
    expectOlderStepsLoads<2>();
    expectOlderStepsLoads<3>();
    expectOlderStepsLoads<4>();
    expectOlderStepsLoads<5>();
    expectOlderStepsLoads<6>();

    // The single humidity series of a version-2 record becomes every humidity row.
    Steps source;
    source.temperatures = {{1, 2}};
    source.pressures = {{3, 4}};
    source.intersected_pressures = {{5, 6}};
    source.humidity_content = {{7, 8}};
    loadThroughBothArchives<Steps>(
        ci::test::saveToBytes(StoredSteps<2>{&source}), [](Steps&) {},
        [](const Steps& loaded)
        {
            EXPECT_EQ(loaded.temperatures, (Table{{1, 2}}));
            EXPECT_EQ(loaded.pressures, (Table{{3, 4}}));
            EXPECT_EQ(loaded.intersected_pressures, (Table{{5, 6}}));
            EXPECT_EQ(loaded.humidity_content, (Table{{7, 8}}));
            EXPECT_EQ(loaded.humidity_produced, (Table{{7, 8}}));
            EXPECT_EQ(loaded.step_condensation_balance, (std::vector<double>{7, 8}));
        });
}

TEST(SectionElementResultsInputSerializationTest, SampleVersionZeroLoads)
{
    const Sample source = filledSample();
    Sample loaded;
    ci::test::loadFromBytes(ci::test::saveToBytes(StoredSample<0>{&source}), loaded);
    expectSameBase(loaded, source);
    EXPECT_EQ(loaded.samples, source.samples);
}

// A current monthly record around a base part of a newer version.
struct NewerBaseInMonthly
{
    const Monthly* source;
    template <class Archive> void serialize(Archive& ar, unsigned int) const { ar << StoredBase<8>{source}; }
};

template <class Record, class Stored> void expectObsolete(const Stored& stored)
{
    Record loaded;
    try
    {
        ci::test::loadFromBytes(ci::test::saveToBytes(stored), loaded);
        ADD_FAILURE() << "a newer version must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

TEST(SectionElementResultsInputSerializationTest, NewerVersionsAreRefused)
{
    Base base;
    fillBase(base);
    const Monthly monthly = filledMonthly();
    const Steps steps = filledSteps();
    const Sample sample = filledSample();
    expectObsolete<Base>(StoredBase<8>{&base});
    expectObsolete<Monthly>(StoredMonthly<6>{&monthly});
    expectObsolete<Steps>(StoredSteps<7>{&steps});
    expectObsolete<Sample>(StoredSample<2>{&sample});
    // The base part has a version of its own, checked as well.
    expectObsolete<Monthly>(NewerBaseInMonthly{&monthly});
}

// The second length and the projection stand between the end point and the
// layer thicknesses, not at the end of the body.
TEST(SectionElementResultsInputSerializationTest, SecondLengthStandsBetweenEndAndThicknesses)
{
    Base record;
    record.start = {1.0, 2.0};
    record.end = {3.0, 4.0};
    record.start1 = {5.0, 6.0};
    record.end1 = {7.0, 8.0};
    record.projection_type = "along_section";
    record.thicknesses = {0.125};
    const auto f64 = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    const auto u64 = [](std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    // "end" (3, 4), "start1" (5, 6), "end1" (7, 8), "projection_type", then
    // "thicknesses" as a count and its values.
    const std::string expected =
        f64(3) + f64(4) + f64(5) + f64(6) + f64(7) + f64(8) + u64(13) + "along_section" + u64(1) + f64(0.125);
    const std::string bytes = ci::test::saveToBytes(record);
    EXPECT_NE(bytes.find(expected), std::string::npos);
    // The start point comes right before, after the class information of the point type.
    EXPECT_NE(bytes.find(f64(1) + f64(2) + expected), std::string::npos);
}

TEST(SectionElementResultsInputSerializationTest, DamagedListsAreAFormatError)
{
    Sample sample;
    sample.samples = {{1.5, 2.5}};
    std::string bytes = ci::test::saveToBytes(sample);
    // The inner row: its count, then its first value.
    std::string pattern(8, '\0');
    const std::uint64_t two = 2;
    std::memcpy(&pattern[0], &two, 8);
    const double first = 1.5;
    pattern.append(reinterpret_cast<const char*>(&first), 8);
    const std::size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    const std::uint64_t huge = std::uint64_t(1) << 59;
    std::memcpy(&bytes[at], &huge, 8);

    Sample loaded;
    try
    {
        ci::test::loadFromBytes(bytes, loaded);
        FAIL() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported file format");
    }
}

} // namespace
} // namespace section_results_input_archive_test
