// Archive form of the precomputation records and property solvers: round
// trips of a shared solver graph, older layouts, newer versions and damaged
// bytes.

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include "BoundarySolverTestCurves.h"
#include "algorithm_validator/TestArchive.h"
#include "numeric/InterpolationCurveBuilderSerialization.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundary_solver_archive_test
{
using namespace boundary_solver_test;
namespace
{

namespace hc = ci::heat_conduction_2d;
using Record = hc::BoundarySolverPrecomputation;
using RecordPtr = boost::shared_ptr<Record>;
using Records = std::vector<RecordPtr>;
using Ptr = hc::BoundaryPropertySolver::Ptr;

constexpr double day = 86400.0;

template <class Solver> boost::shared_ptr<Solver> entrySolver(const RecordPtr& r, int k)
{
    return boost::dynamic_pointer_cast<Solver>(r->properties_precomputation.at(k).second);
}

// Two boundaries: an external one with yearly curves, an internal one whose
// solvers read the external boundary's solvers.
Records solverGraph()
{
    Records records{boost::make_shared<Record>(), boost::make_shared<Record>()};
    const RecordPtr& ext = records[0];
    const RecordPtr& in = records[1];
    auto& extT = ext->properties_precomputation[0];
    extT.first->spline_builder = linearCurve({{0.0, -5.0}, {180.0 * day, 25.0}, {365.0 * day, -5.0}});
    extT.first->spline_builder.post_infinity = Builder::InfinityCycle;
    extT.first->av_spline_builder = linearCurve({{0.0, -2.0}, {365.0 * day, -2.0}});
    extT.first->pos_f_spline_builders.first = linearCurve({{0.0, 1.0}, {2.0, 1.5}});
    extT.first->pos_fz_spline_builder = constantCurve(1.25);
    extT.first->buildCurves();
    auto curveT = boost::make_shared<hc::BoundaryCurvePropertySolver>(extT.first);
    curveT->use_av = true;
    extT.second = curveT;
    auto& extH = ext->properties_precomputation[2];
    extH.first->spline_builder = constantCurve(0.85);
    extH.first->buildCurves();
    extH.second = boost::make_shared<hc::BoundaryCurvePropertySolver>(extH.first);

    auto& inT = in->properties_precomputation[0];
    inT.first->int_bc = 1;
    inT.first->ext_bc = 0;
    std::vector<int> heating{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    inT.second = boost::make_shared<hc::BoundaryHousesTPropertySolver>(inT.first, heating, 18.0, extT.second);
    auto& inFlow = in->properties_precomputation[1];
    inFlow.first->factor_spline_builder = linearCurve({{-10.0, 0.0}, {30.0, 1.0}});
    inFlow.first->buildCurves();
    inFlow.second =
        boost::make_shared<hc::BoundaryIntExtPropPropertySolver>(inFlow.first, inT.second, extT.second);
    auto& inH = in->properties_precomputation[2];
    inH.second = boost::make_shared<hc::BoundaryMaritimeHPropertySolver>(
        inH.first, extT.second, extH.second, inT.second, "highly_populated_houses");
    auto& inPv = in->properties_precomputation[3];
    inPv.second = boost::make_shared<hc::BoundaryPvPropertySolver>(inPv.first, inT.second, inH.second);
    in->can_have_mold = true;
    auto& dew = in->properties_precomputation[5];
    dew.second =
        boost::make_shared<hc::BoundaryTisMinDewPropertySolver>(dew.first, inT.second, inH.second, true);
    auto& mold = in->properties_precomputation[6];
    mold.second = boost::make_shared<hc::BoundaryTisMinMoldPropertySolver>(mold.first, inT.second, inH.second,
                                                                           true, 0.8);
    auto& rad = in->properties_precomputation[7];
    rad.first->factor_spline_builder = linearCurve({{0.0, 0.0}, {100.0, 50.0}});
    rad.first->buildCurves();
    rad.second = boost::make_shared<hc::BoundaryFuncPropertySolver>(rad.first, inT.second, true);
    auto& extFlow = ext->properties_precomputation[1];
    extFlow.first->factor_spline_builder = constantCurve(2.0);
    extFlow.first->buildCurves();
    extFlow.second = boost::make_shared<hc::BoundaryPropPropertySolver>(extFlow.first, extT.second);
    return records;
}

// Every value the graph answers at a few times and points.
std::vector<double> answers(const Records& records)
{
    std::vector<double> out;
    for (const RecordPtr& r : records)
        for (const auto& entry : r->properties_precomputation)
            for (const double t : {0.0, 45.0 * day, 200.0 * day, 400.0 * day})
            {
                if (!entry.second)
                    continue;
                out.push_back(entry.second->solve(t));
                out.push_back(entry.second->solveAv(t));
                out.push_back(entry.second->solve(t, hc::BoundaryPropertySolver::Point3{1.0, 0.5, 2.0}));
            }
    return out;
}

template <class Archive> void expectGraphLoads(const std::string& bytes, const Records& saved)
{
    Records loaded;
    ci::test::loadFromBytes<Archive>(bytes, loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(answers(loaded), answers(saved));
    const RecordPtr& ext = loaded[0];
    const RecordPtr& in = loaded[1];
    EXPECT_FALSE(ext->can_have_mold);
    EXPECT_TRUE(in->can_have_mold);
    for (const RecordPtr& r : loaded)
    {
        ASSERT_EQ(r->properties_precomputation.size(), 8u);
        for (const auto& entry : r->properties_precomputation)
        {
            ASSERT_TRUE(entry.first);
            if (entry.second)
            {
                EXPECT_EQ(entry.second->precomputation.lock(), entry.first) << "stored once, shared again";
            }
        }
        EXPECT_FALSE(r->properties_precomputation[4].second);
    }
    EXPECT_EQ(in->properties_precomputation[0].first->int_bc, 1);
    EXPECT_EQ(in->properties_precomputation[0].first->ext_bc, 0);
    EXPECT_EQ(ext->properties_precomputation[0].first->spline_builder,
              saved[0]->properties_precomputation[0].first->spline_builder);

    const auto houses = entrySolver<hc::BoundaryHousesTPropertySolver>(in, 0);
    ASSERT_TRUE(houses);
    EXPECT_EQ(houses->ex_t_solver, ext->properties_precomputation[0].second) << "the other boundary's solver";
    EXPECT_EQ(houses->heating.size(), 12u);
    EXPECT_EQ(houses->month_ends.size(), 13u);
    EXPECT_TRUE(entrySolver<hc::BoundaryCurvePropertySolver>(ext, 0)->use_av);
    EXPECT_EQ(entrySolver<hc::BoundaryMaritimeHPropertySolver>(in, 2)->humidityType,
              "highly_populated_houses");
    EXPECT_DOUBLE_EQ(entrySolver<hc::BoundaryTisMinMoldPropertySolver>(in, 6)->phi_sat, 0.8);
    EXPECT_TRUE(entrySolver<hc::BoundaryFuncPropertySolver>(in, 7)->use_av);

    // The loaded curves sample exactly as the saved ones, between keys too.
    for (int i = 0; i <= 365; ++i)
    {
        EXPECT_EQ(ext->properties_precomputation[0].first->spline.sample(i * day),
                  saved[0]->properties_precomputation[0].first->spline.sample(i * day));
    }
}

TEST(BoundarySolverPrecomputationArchiveTest, SharedSolverGraphRoundTrips)
{
    const Records saved = solverGraph();
    const std::string bytes = ci::test::saveToBytes(saved);
    {
        SCOPED_TRACE("binary archive");
        expectGraphLoads<boost::archive::binary_iarchive>(bytes, saved);
    }
    {
        SCOPED_TRACE("checked archive");
        expectGraphLoads<ci::serialization::CheckedBinaryIArchive>(bytes, saved);
    }
}

TEST(BoundarySolverPrecomputationArchiveTest, NewRecordHasEightDistinctEmptyEntries)
{
    const Record r;
    EXPECT_FALSE(r.can_have_mold);
    ASSERT_EQ(r.properties_precomputation.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        ASSERT_TRUE(r.properties_precomputation[i].first);
        EXPECT_FALSE(r.properties_precomputation[i].second);
        EXPECT_EQ(r.properties_precomputation[i].first->int_bc, -1);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(r.properties_precomputation[i].first, r.properties_precomputation[j].first);
    }
}

// Stand-ins that write the layouts of older record versions item by item.
struct RecordV1
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        double tsiMinDew = 12.0, tsiMinMold = 14.0;
        ar& tsiMinDew& tsiMinMold;
    }
};
struct RecordV2
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        double d = 1.0;
        Builder t = constantCurve(20.0), h = constantCurve(0.5), pv = constantCurve(1000.0);
        ar& d& d& t& h& pv;
    }
};
struct RecordV3
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        double d = 1.0;
        Builder t = constantCurve(20.0), h;
        ar& d& d& t& h;
    }
};
struct RecordV4
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        double d = 1.0;
        Builder t, h, flow = constantCurve(3.0);
        ar& d& d& t& h& flow;
    }
};
struct RecordV7
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        Builder b;
        bool canHaveMold = true;
        ar& b& b& b& canHaveMold& b& b& b& b;
    }
};
struct RecordV8Short
{
    std::vector<Record::PropertyEntry> entries;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        Builder b;
        bool canHaveMold = true;
        ar& b& b& b& canHaveMold& b& b& b& b& entries;
    }
};
struct PropertyV1
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        Builder spline = constantCurve(7.0);
        std::pair<Builder, Builder> factors{constantCurve(2.0), Builder()};
        Builder factor;
        int intBc = 3, extBc = 4;
        ar& spline& factors& factor& intBc& extBc;
    }
};

} // namespace
} // namespace boundary_solver_archive_test

BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV1, 1)
BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV2, 2)
BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV3, 3)
BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV4, 4)
BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV7, 7)
BOOST_CLASS_VERSION(boundary_solver_archive_test::RecordV8Short, 8)
BOOST_CLASS_VERSION(boundary_solver_archive_test::PropertyV1, 1)

namespace boundary_solver_archive_test
{
using namespace boundary_solver_test;
namespace
{

template <class Legacy> Record loadRecord(const Legacy& legacy)
{
    Record r;
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(ci::test::saveToBytes(legacy), r);
    return r;
}

void expectEmptyEntries(const Record& r)
{
    ASSERT_EQ(r.properties_precomputation.size(), 8u);
    for (const auto& entry : r.properties_precomputation)
    {
        ASSERT_TRUE(entry.first);
        EXPECT_TRUE(entry.first->spline_builder.keys.empty());
        EXPECT_FALSE(entry.second);
    }
}

TEST(BoundarySolverPrecomputationArchiveTest, OlderRecordVersionsLoad)
{
    {
        SCOPED_TRACE("version 1: two doubles");
        const Record r = loadRecord(RecordV1());
        EXPECT_FALSE(r.can_have_mold);
        expectEmptyEntries(r);
    }
    for (const Record& r : {loadRecord(RecordV2()), loadRecord(RecordV3()), loadRecord(RecordV4())})
    {
        SCOPED_TRACE("versions 2 to 4: obsolete curves dropped");
        EXPECT_FALSE(r.can_have_mold);
        expectEmptyEntries(r);
    }
    {
        SCOPED_TRACE("version 7");
        const Record r = loadRecord(RecordV7());
        EXPECT_TRUE(r.can_have_mold);
        expectEmptyEntries(r);
    }
    {
        SCOPED_TRACE("version 8 with seven entries");
        RecordV8Short legacy;
        const Record full = *solverGraph()[1];
        legacy.entries.assign(full.properties_precomputation.begin(),
                              full.properties_precomputation.begin() + 7);
        const Record r = loadRecord(legacy);
        ASSERT_EQ(r.properties_precomputation.size(), 8u);
        ASSERT_TRUE(r.properties_precomputation[7].first);
        EXPECT_FALSE(r.properties_precomputation[7].second);
        EXPECT_TRUE(r.properties_precomputation[7].first->factor_spline_builder.keys.empty());
        EXPECT_TRUE(r.properties_precomputation[0].second);
    }
    {
        SCOPED_TRACE("property precomputation version 1");
        hc::BoundarySolverPropertyPrecomputation p;
        p.av_spline_builder = constantCurve(9.0);
        p.pos_fz_spline_builder = constantCurve(9.0);
        p.buildCurves();
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(ci::test::saveToBytes(PropertyV1()),
                                                                          p);
        EXPECT_TRUE(p.av_spline_builder.keys.empty());
        EXPECT_TRUE(p.av_spline.keys.empty());
        EXPECT_TRUE(p.pos_fz_spline_builder.keys.empty());
        EXPECT_TRUE(p.pos_fz_spline.keys.empty());
        EXPECT_EQ(p.spline.sample(5.0), 7.0);
        EXPECT_EQ(p.pos_fx_spline.sample(5.0), 2.0);
        EXPECT_EQ(p.int_bc, 3);
        EXPECT_EQ(p.ext_bc, 4);
    }
}

// A solver saved by value: its class header (tracking byte, 4-byte version)
// comes first; the curve solver's use_av is its last byte.
TEST(BoundarySolverPrecomputationArchiveTest, VersionOneCurveSolverLoadsWithoutAverages)
{
    const auto pc = precomputationWith(constantCurve(1.0));
    hc::BoundaryCurvePropertySolver saved(pc);
    saved.use_av = true;
    std::string bytes = ci::test::saveToBytes(saved, boost::archive::no_header);
    ASSERT_EQ(bytes[1], 2);
    bytes[1] = 1;
    bytes.pop_back();
    hc::BoundaryCurvePropertySolver loaded;
    loaded.use_av = true;
    ci::test::loadFromBytes(bytes, loaded, boost::archive::no_header);
    EXPECT_FALSE(loaded.use_av);
}

template <class T> void expectNewerRefused(const T& object, unsigned int classVersion)
{
    std::string bytes = ci::test::saveToBytes(object, boost::archive::no_header);
    ASSERT_EQ(static_cast<unsigned char>(bytes[1]), classVersion);
    bytes[1] = static_cast<char>(classVersion + 1);
    T loaded;
    try
    {
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded,
                                                                          boost::archive::no_header);
        ADD_FAILURE() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
    std::ostringstream stream(std::ios::binary);
    boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
    T copy = object;
    EXPECT_THROW(copy.serialize(archive, classVersion + 1), std::runtime_error);
}

TEST(BoundarySolverPrecomputationArchiveTest, NewerVersionsAreRefusedOnLoadAndSave)
{
    const auto pc = precomputationWith();
    expectNewerRefused(Record(), 8);
    expectNewerRefused(hc::BoundarySolverPropertyPrecomputation(), 3);
    expectNewerRefused(hc::BoundaryPropertySolver(pc), 1);
    expectNewerRefused(hc::BoundaryCurvePropertySolver(pc), 2);
    expectNewerRefused(hc::BoundaryFuncPropertySolver(pc, nullptr, false), 2);
    expectNewerRefused(hc::BoundaryHousesTPropertySolver(pc, {}, 0.0, nullptr), 1);
    expectNewerRefused(hc::BoundaryIntExtPropPropertySolver(pc, nullptr, nullptr), 1);
    expectNewerRefused(hc::BoundaryMaritimeHPropertySolver(pc, nullptr, nullptr, nullptr, "x"), 1);
    expectNewerRefused(hc::BoundaryPropPropertySolver(pc, nullptr), 1);
    expectNewerRefused(hc::BoundaryPvPropertySolver(pc, nullptr, nullptr), 1);
    expectNewerRefused(hc::BoundaryTisMinDewPropertySolver(pc, nullptr, nullptr, true), 1);
    expectNewerRefused(hc::BoundaryTisMinMoldPropertySolver(pc, nullptr, nullptr, true, 0.8), 1);
}

// Every truncation and a bit flip in every byte: the load fails with an
// exception or gives records of eight entries; it never crashes.
TEST(BoundarySolverPrecomputationArchiveTest, DamagedArchivesFailCleanly)
{
    const std::string bytes = ci::test::saveToBytes(solverGraph());
    const auto attempt = [](const std::string& damaged)
    {
        Records loaded;
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, loaded);
        }
        catch (const std::exception&)
        {
            return false;
        }
        for (const RecordPtr& r : loaded)
        {
            if (r)
            {
                EXPECT_EQ(r->properties_precomputation.size(), 8u);
            }
        }
        return true;
    };
    int accepted = 0;
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(attempt(bytes.substr(0, n))) << "truncated at " << n;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (const int bit : {0, 3, 7})
        {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
            accepted += attempt(damaged) ? 1 : 0;
        }
    EXPECT_LT(accepted, static_cast<int>(3 * bytes.size()));
}

} // namespace
} // namespace boundary_solver_archive_test
