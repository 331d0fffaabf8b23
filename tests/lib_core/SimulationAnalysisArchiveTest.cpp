// Archives of the 2D analysis: the round trip of version 7, older versions written by stand-in
// records of their layouts, a newer version refused, and damaged archives (cut short, bits flipped)
// failing cleanly and leaving the receiving analysis as it was.

#include "serialization/shared_ptr.h"

#include "ArchiveBytes.h"
#include "BoostLeakPause.h"
#include "DamagedReadLimit.h"
#include "SimulationAnalysisFixtures.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>

namespace simulation_analysis_archive_test
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;
using Checked = ci::serialization::CheckedBinaryIArchive;
using boost::serialization::make_nvp;
using Record = hc::PrimitiveAnalysis;

using archive_bytes::load;
using archive_bytes::save;

// Hands back the exception's text so that a test can compare the exact message. A call that throws
// nothing yields "no error", which then shows up as a mismatch. Anything thrown that does not
// derive from std::exception passes through.
std::string errorOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no error";
}

// Builds a record whose heat values follow from q, so that records can be told apart after
// loading: record(10, true) has q 10 and conductive_q 11. A field added to the stored format
// should get a non-default value here and a line in expectSameRecord, or its loss goes unnoticed
// there.
Record record(double q, bool withPieces)
{
    Record r;
    r.dimension = 0.5;
    r.min_t = 1;
    r.max_t = 2;
    r.av_t = 1.5;
    // Nonzero on purpose: the round trip expects 0.0 after loading, which would prove nothing if
    // it were 0 here.
    r.aux_t = 9; // never stored
    r.q = q;
    r.conductive_q = q + 1;
    r.positive_q = q;
    r.min_flow = -3;
    r.max_flow = 3;
    r.av_flow = 0.25;
    r.v_av_flow = Vec(0.1, 0.2);
    r.min_t_position = Vec(1, 2);
    r.max_t_position = Vec(3, 4);
    r.radiative_flow = 5;
    r.radiative_positive_flow = 6;
    r.radiative_negative_flow = -1;
    if (withPieces)
    {
        // The single segment runs from x = 0 to x = 0.0005, which is why both lengths below are
        // 0.0005.
        r.condensation_segments = {{Vec(0, 0), Vec(0.0005, 0)}};
        r.condensation_factors = {{0.25, 0.5}};
        r.condensation_cycles = {2};
        r.mold_length = 0.0005;
        r.condensation_length = 0.0005;
    }
    return r;
}

// Gives the same content on each call, which lets the damage test compare a surviving analysis
// with a freshly saved sample. It also serves as a filled target, where values such as step 2 show
// whether a load has touched it.
Analysis sample()
{
    Analysis a(Vec(0, 1));
    a.global_analysis = record(10, true);
    a.boundary_analysis = {record(1, false), record(-1, true)};
    // One map per boundary, in the same order: boundary 0 has none, boundary 1 has a record under
    // key 3. Loading refuses an archive where the two counts differ.
    a.masked_boundary_analysis = {{}, {{3u, record(-0.5, false)}}};
    a.adiabatic_analysis = record(0, false);
    a.radiative_cavities = true;
    a.step = 2;
    a.max_steps = 4;
    a.segment_analysis = {record(7, false)}; // never stored
    return a;
}

// Compares doubles exactly, since a binary archive keeps their bits. aux_t is left out because it
// does not survive a save.
void expectSameRecord(const Record& a, const Record& b)
{
    EXPECT_EQ(a.dimension, b.dimension);
    EXPECT_EQ(a.min_t, b.min_t);
    EXPECT_EQ(a.max_t, b.max_t);
    EXPECT_EQ(a.av_t, b.av_t);
    EXPECT_EQ(a.q, b.q);
    EXPECT_EQ(a.conductive_q, b.conductive_q);
    EXPECT_EQ(a.positive_q, b.positive_q);
    EXPECT_EQ(a.min_flow, b.min_flow);
    EXPECT_EQ(a.max_flow, b.max_flow);
    EXPECT_EQ(a.av_flow, b.av_flow);
    EXPECT_EQ(a.v_av_flow, b.v_av_flow);
    EXPECT_EQ(a.min_t_position, b.min_t_position);
    EXPECT_EQ(a.max_t_position, b.max_t_position);
    EXPECT_EQ(a.radiative_flow, b.radiative_flow);
    EXPECT_EQ(a.radiative_positive_flow, b.radiative_positive_flow);
    EXPECT_EQ(a.radiative_negative_flow, b.radiative_negative_flow);
    EXPECT_EQ(a.condensation_segments, b.condensation_segments);
    EXPECT_EQ(a.condensation_factors, b.condensation_factors);
    EXPECT_EQ(a.condensation_cycles, b.condensation_cycles);
    EXPECT_EQ(a.mold_length, b.mold_length);
    EXPECT_EQ(a.condensation_length, b.condensation_length);
}

TEST(SimulationAnalysisArchiveTest, RoundTripOfVersion7)
{
    const Analysis saved = sample();
    const std::string bytes = save(saved);
    // The same bytes go through load's default archive and through the plain Boost one, so the
    // stored form has to suit both readers.
    for (const bool checked : {false, true})
    {
        SCOPED_TRACE(checked);
        Analysis loaded;
        if (checked)
            load(bytes, loaded);
        else
            load<Analysis, boost::archive::binary_iarchive>(bytes, loaded);
        expectSameRecord(loaded.getGlobalAnalysis(), saved.getGlobalAnalysis());
        // Must be an ASSERT: the next line indexes element 1 and would read out of bounds if the
        // vector came back shorter.
        ASSERT_EQ(loaded.getBoundaryAnalysis().size(), 2u);
        expectSameRecord(loaded.getBoundaryAnalysis()[1], saved.getBoundaryAnalysis()[1]);
        expectSameRecord(loaded.getAdiabaticAnalysis(), saved.getAdiabaticAnalysis());
        expectSameRecord(static_cast<const Record&>(loaded.getMaskedBoundaryAnalysisBase(1, 3)),
                         saved.getMaskedBoundaryAnalysis()[1].at(3));
        EXPECT_EQ(loaded.getGlobalAnalysis().aux_t, 0.0);
        EXPECT_TRUE(loaded.getSegmentAnalysis().empty());
        EXPECT_EQ(loaded.default_flow_direction, Vec(0, 1));
        EXPECT_TRUE(loaded.radiative_cavities);
        EXPECT_EQ(loaded.step, 2);
        EXPECT_EQ(loaded.max_steps, 4);
        // Also covers what is not compared one by one above, such as boundary 0: a stored value
        // that came back different would change the bytes.
        EXPECT_EQ(save(loaded), bytes) << "saves again byte for byte";
    }

    // Through the shared pointer that output maps hold it by.
    const auto pointer = boost::make_shared<Analysis>(sample());
    // Starts null, so the object found afterwards must have been created by the load.
    boost::shared_ptr<Analysis> back;
    load(save(pointer), back);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->step, 2);
}

// Stand-ins of the older layouts.
struct AnalysisV1
{
    Record global, adiabatic;
    std::vector<Record> triangles, segments, boundaries;
    // The order of these lines is the layout. Boost's binary archives do not write the nvp names,
    // so swapping two lines changes the format even though it still compiles. The version argument
    // is unused because the number written comes from BOOST_CLASS_VERSION.
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& make_nvp("global_analysis", global);
        ar& make_nvp("triangle_analysis", triangles);
        ar& make_nvp("segment_analysis", segments);
        ar& make_nvp("boundary_analysis", boundaries);
        ar& make_nvp("adiabatic_analysis", adiabatic);
    }
};
struct AnalysisV2
{
    // Writes no fields, so the class version is all that the loader learns about the analysis.
    template <class Archive> void serialize(Archive&, unsigned int) {}
};
// Versions 3 to 6 share one layout, cut at the version's last field.
template <int V> struct AnalysisV3to6
{
    Record global, adiabatic;
    std::vector<Record> boundaries;
    std::vector<std::map<unsigned, Record>> masked;
    Vec direction{0, 0};
    bool radiative = false;
    // V decides where the layout stops: with V = 4 the maps are written, but direction and
    // radiative are not, even when they are set.
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& make_nvp("global_analysis", global);
        ar& make_nvp("boundary_analysis", boundaries);
        ar& make_nvp("adiabatic_analysis", adiabatic);
        if (V >= 4)
            ar& make_nvp("masked_boundary_analysis", masked);
        if (V >= 5)
            ar& make_nvp("default_flow_direction", direction);
        if (V >= 6)
            ar& make_nvp("radiative_cavities", radiative);
    }
};
struct AnalysisV8
{
    template <class Archive> void serialize(Archive&, unsigned int) {}
};

} // namespace simulation_analysis_archive_test

// The macro specialises a Boost template, so it has to stand at global scope, which is why the
// test namespace is closed and reopened around it. It must also come before the first save of
// these types. Each value of V is a separate type and needs its own line.
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV1, 1)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV2, 2)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV3to6<3>, 3)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV3to6<4>, 4)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV3to6<5>, 5)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV3to6<6>, 6)
BOOST_CLASS_VERSION(simulation_analysis_archive_test::AnalysisV8, 8)

namespace simulation_analysis_archive_test
{

TEST(SimulationAnalysisArchiveTest, OlderVersions)
{
    {
        SCOPED_TRACE("version 1");
        AnalysisV1 old;
        old.global = record(3, true);
        old.triangles = {record(1, false)};
        old.segments = {record(2, false), record(4, false)};
        old.boundaries = {record(5, false)};
        Analysis loaded;
        load(save(old), loaded);
        EXPECT_TRUE(loaded.inited());
        ASSERT_EQ(loaded.getTriangleAnalysis().size(), 1u);
        // Triangles are kept as slim records: the triangle fields of the stored full record.
        const auto& triangle = loaded.getTriangleAnalysis()[0];
        EXPECT_EQ(triangle.dimension, 0.5);
        EXPECT_EQ(triangle.min_t, 1);
        EXPECT_EQ(triangle.max_t, 2);
        EXPECT_EQ(triangle.av_t, 1.5);
        EXPECT_EQ(triangle.min_flow, -3);
        EXPECT_EQ(triangle.max_flow, 3);
        EXPECT_EQ(triangle.av_flow, 0.25);
        EXPECT_EQ(triangle.v_av_flow, Vec(0.1, 0.2));
        EXPECT_EQ(loaded.getSegmentAnalysis().size(), 2u);
        ASSERT_EQ(loaded.getBoundaryAnalysis().size(), 1u);
        EXPECT_EQ(loaded.getBoundaryAnalysis()[0].q, 5);
        EXPECT_EQ(loaded.getMaskedBoundaryAnalysis().size(), 1u) << "one empty map per boundary";
        expectSameRecord(loaded.getGlobalAnalysis(), old.global);
    }
    {
        SCOPED_TRACE("version 2");
        // Starts from a filled analysis, so the empty results below show that loading version 2
        // clears the old contents rather than merely adding nothing.
        Analysis loaded = sample();
        load(save(AnalysisV2()), loaded);
        EXPECT_FALSE(loaded.inited());
        EXPECT_TRUE(loaded.getBoundaryAnalysis().empty());
        EXPECT_FALSE(loaded.getGlobalAnalysis().inited());
    }
    // Generic because each V is a different type. It sets every member whatever the version, so a
    // default value after loading shows that the field was not in that layout. The two maps match
    // the two boundaries, as loading requires.
    const auto fill = [](auto& old) {
        old.global = record(3, false);
        old.boundaries = {record(5, false), record(6, false)};
        old.masked = {{{2u, record(1, false)}}, {}};
        old.direction = Vec(0, -1);
        old.radiative = true;
    };
    {
        AnalysisV3to6<3> v3;
        fill(v3);
        Analysis loaded;
        load(save(v3), loaded);
        EXPECT_EQ(loaded.getBoundaryAnalysis().size(), 2u);
        // Version 3 stores no maps, so these two are made by the loader, one for each boundary.
        EXPECT_EQ(loaded.getMaskedBoundaryAnalysis().size(), 2u);
        EXPECT_EQ(loaded.default_flow_direction, Vec(0, 0));
        EXPECT_FALSE(loaded.inited());
    }
    {
        AnalysisV3to6<4> v4;
        fill(v4);
        Analysis loaded;
        load(save(v4), loaded);
        EXPECT_EQ(loaded.getMaskedBoundaryAnalysisBase(0, 2).q, 1);
        EXPECT_EQ(loaded.default_flow_direction, Vec(0, 0));
    }
    {
        AnalysisV3to6<5> v5;
        fill(v5);
        Analysis loaded;
        load(save(v5), loaded);
        EXPECT_EQ(loaded.default_flow_direction, Vec(0, -1));
        // fill set this to true, but version 5 ends at the direction.
        EXPECT_FALSE(loaded.radiative_cavities);
    }
    {
        AnalysisV3to6<6> v6;
        fill(v6);
        Analysis loaded;
        load(save(v6), loaded);
        EXPECT_TRUE(loaded.radiative_cavities);
        EXPECT_EQ(loaded.step, 0);
    }
}

TEST(SimulationAnalysisArchiveTest, NewerVersionIsRefusedAndLeavesTheAnalysisAlone)
{
    const std::string bytes = save(AnalysisV8());
    for (const bool checked : {false, true})
    {
        Analysis loaded = sample();
        const std::string error = checked ? errorOf([&] { load(bytes, loaded); })
                                          : errorOf([&] { load<Analysis, boost::archive::binary_iarchive>(bytes, loaded); });
        EXPECT_EQ(error, "Obsolete software") << checked;
        EXPECT_EQ(loaded.step, 2);
    }
    // Masked maps that do not match the boundaries are damage.
    AnalysisV3to6<4> uneven;
    // One boundary against two maps, each part readable by itself, so only the comparison of the
    // counts can reject it.
    uneven.boundaries = {record(1, false)};
    uneven.masked = {{}, {}};
    Analysis loaded = sample();
    EXPECT_EQ(errorOf([&] { load(save(uneven), loaded); }), "Unsupported file format");
    // Two is the sample's count; the archive had one. The refused load has therefore not replaced
    // the boundaries it had already read.
    EXPECT_EQ(loaded.getBoundaryAnalysis().size(), 2u);
}

TEST(SimulationAnalysisArchiveTest, DamagedArchivesFailCleanly)
{
    graph2d_test::BoostLeakPause pause;
    const graph2d_test::DamagedReadLimit limit;
    const std::string bytes = save(sample());
    const std::string original = save(sample());
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(25);
    // Accepts two outcomes: a refusal with one of the two known messages and an unchanged target,
    // or a load that yields a consistent analysis. Only std::runtime_error is caught, so
    // std::bad_alloc or a raw Boost archive_exception escapes and fails the test.
    const auto attempt = [&](const std::string& damaged) {
        Analysis loaded = sample();
        try
        {
            load(damaged, loaded);
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_TRUE(what == "Unsupported file format" || what == "Obsolete software") << what;
            // Comparing saved bytes checks all the stored state at once, but not fields that are
            // never stored, such as segment_analysis.
            EXPECT_EQ(save(loaded), original) << "left as it was";
            return;
        }
        // Loaded: every masked map belongs to a boundary, and it saves again.
        EXPECT_EQ(loaded.getMaskedBoundaryAnalysis().size(), loaded.getBoundaryAnalysis().size());
        // A flipped bit inside a stored number can simply give another number, so a successful
        // load is allowed. The result is dropped; the save just has to finish without throwing.
        save(loaded);
    };
    // Runs from the empty archive up to a length short of the full one. As 7 is odd, the cuts
    // drift through the 8-byte doubles instead of falling at the same offset each time.
    for (std::size_t length = 0; length < bytes.size(); length += 7)
        attempt(bytes.substr(0, length));
    for (int i = 0; i < 400; ++i)
    {
        std::string damaged = bytes;
        const std::size_t at = random() % damaged.size();
        // XOR with a single-bit mask always changes the byte: a draw of 3 gives the mask 8 and
        // turns 0x41 into 0x49.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        attempt(damaged);
    }
}

} // namespace simulation_analysis_archive_test
