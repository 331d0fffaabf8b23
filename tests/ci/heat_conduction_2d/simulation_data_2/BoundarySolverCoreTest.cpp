// The boundary solver's baking, id checks, queries, compute and archive.

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolverSerialization.h"

#include "BoundarySolverTestCurves.h"
#include "BoundarySolverTestSupport.h"
#include "algorithm_validator/TestArchive.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundary_solver_core_test
{
using namespace boundary_solver_test;
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;

// The smallest boundary the solver accepts in these tests. The id has to equal the position in the
// list the boundary is put into. No temperature is given; such boundaries count as 0 degC.
ParameterMap boundary(int id, const std::wstring& name, const std::string& type = "environment_air")
{
    return ParameterMap{{"id", id}, {"name", name}, {"type", type}};
}

// Builds a solver with no global parameters, grouping, timing, countries or callbacks. Even with
// precompute false the constructor bakes the conditions, so errors in base chains already show
// there.
BS solverFor(const std::vector<ParameterMap>& boundaries, const std::string& variant, bool precompute = false,
             const ParameterMap& coupling = {})
{
    return BS({}, boundaries, coupling, {}, {}, nullptr, BS::ConnectedTest(), BS::UsedTest(), variant, L"",
              precompute);
}

// The chain is mold to dew to flows, and each map gives different numbers for the shared keys, so
// each result shows which map won. Normally the base overrides the variant; the exclusions are the
// keys for which it does not.
TEST(BoundarySolverCoreTest, BakingTakesTheBaseExceptItsExclusions)
{
    ParameterMap b = boundary(0, L"Wall");
    b["flows"] = ParameterMap{{"air_temperature", 20.0}, {"surface_resistance", 0.13},
                              {"humidity", 0.5},         {"humidity_type", std::string("fixed")},
                              {"phi_sat", 0.7},          {"base", std::string("none")},
                              {"analysis_group", 2}};
    b["dew"] = ParameterMap{{"base", std::string("flows")},
                            {"surface_resistance", 0.25},
                            {"humidity", 0.65},
                            {"air_temperature", 5.0},
                            {"phi_sat", 0.8},
                            {"only_dew", 1}};
    // Taking the resistance from the base is blocked between dew and flows but not between mold
    // and dew, so the 0.5 given here must lose to dew's 0.25.
    b["mold"] = ParameterMap{{"base", std::string("dew")}, {"surface_resistance", 0.5}};
    b["air_temperature"] = -3.0;
    const std::vector<ParameterMap> list{b};

    ParameterMap dew;
    BS::bakeBoundaryCondition("dew", list, b, dew);
    EXPECT_EQ(boost::any_cast<double>(dew["surface_resistance"]), 0.25) << "dew keeps its resistance";
    EXPECT_EQ(boost::any_cast<double>(dew["humidity"]), 0.65) << "dew keeps its humidity keys over flows";
    // The humidity keys are excluded as a group. Taking "humidity_type" from flows while keeping
    // dew's own "humidity" would mix two descriptions of the same quantity.
    EXPECT_EQ(dew.count("humidity_type"), 0u) << "no humidity key comes from flows";
    EXPECT_EQ(boost::any_cast<double>(dew["air_temperature"]), 20.0) << "the base wins other keys";
    EXPECT_EQ(boost::any_cast<double>(dew["phi_sat"]), 0.8);
    EXPECT_EQ(dew.count("analysis_group"), 0u) << "never taken from a base";
    // The base entry itself also comes from the end of the chain, so the baked map points to no
    // further base.
    EXPECT_EQ(boost::any_cast<std::string>(dew["base"]), "none");
    EXPECT_EQ(boost::any_cast<int>(dew["only_dew"]), 1);
    EXPECT_TRUE(dew.count("flows") && dew.count("mold")) << "the variant maps stay";

    // mold reaches flows through dew: the resistance stops at dew's 0.25, while the temperature
    // runs through to the 20 degC of flows.
    ParameterMap mold;
    BS::bakeBoundaryCondition("mold", list, b, mold);
    EXPECT_EQ(boost::any_cast<double>(mold["surface_resistance"]), 0.25) << "mold takes the dew resistance";
    EXPECT_EQ(boost::any_cast<double>(mold["air_temperature"]), 20.0);

    // Outside the variant maps the boundary has an air temperature of -3. Baking flows puts the
    // variant's 20 in its place.
    ParameterMap flows;
    BS::bakeBoundaryCondition("flows", list, b, flows);
    EXPECT_EQ(boost::any_cast<double>(flows["air_temperature"]), 20.0)
        << "the variant replaces the invariant key";
}

TEST(BoundarySolverCoreTest, ChainsCrossBoundariesAndCyclesAreNamed)
{
    ParameterMap a = boundary(0, L"North wall");
    ParameterMap other = boundary(1, L"Roof");
    // "base_boundary_id" sends the chain to another boundary: the dew condition of Roof takes the
    // flows condition of North wall, so 18 wins over Roof's own 1.
    other["dew"] =
        ParameterMap{{"base", std::string("flows")}, {"base_boundary_id", 0}, {"air_temperature", 1.0}};
    a["flows"] = ParameterMap{{"air_temperature", 18.0}, {"base", std::string("none")}};
    std::vector<ParameterMap> list{a, other};
    ParameterMap baked;
    BS::bakeBoundaryCondition("dew", list, other, baked);
    EXPECT_EQ(boost::any_cast<double>(baked["air_temperature"]), 18.0);

    // Without a "base_boundary_id" the chain stays on the same boundary, so these two maps point
    // at each other. The message lists each step once, in the order visited, starting from the
    // requested variant.
    list[0]["flows"] = ParameterMap{{"base", std::string("dew")}};
    list[0]["dew"] = ParameterMap{{"base", std::string("flows")}};
    EXPECT_EQ(errorOf([&] { solverFor({list[0]}, "dew"); }),
              "Found cyclic dependency computing boundary condition: North wall - dew, North wall - flows");
}

// Ids are used as positions in the boundary list, so a wrong one would read another boundary or
// run past the end. Each case must stop with a message naming the culprit.
TEST(BoundarySolverCoreTest, IdsThatAreNoPositionsAreConfigurationErrors)
{
    struct Case
    {
        const char* name;
        std::vector<ParameterMap> list;
        ParameterMap coupling;
        const char* message;
    };
    ParameterMap wrongBase = boundary(1, L"Floor");
    wrongBase["flows"] = ParameterMap{{"base", std::string("dew")}, {"base_boundary_id", 7}};
    ParameterMap negativeBase = boundary(1, L"Floor");
    negativeBase["flows"] = ParameterMap{{"base", std::string("dew")}, {"base_boundary_id", -1}};
    // The first row is valid on purpose, so the faulty couple is the second and the message says
    // "row 2". Couple rows are counted from 1 there, while positions in the boundary list are
    // counted from 0.
    const auto couples = [](int in, int ext)
    {
        return ParameterMap{
            {"couples", std::vector<ParameterMap>{ParameterMap{{"internal_id", 0}, {"external_id", 1}},
                                                  ParameterMap{{"internal_id", in}, {"external_id", ext}}}}};
    };
    // In the swapped case both ids exist and are unique, yet the list is rejected, because id and
    // position must match. The first mismatch is the one reported.
    const std::vector<Case> cases = {
        {"id beyond the list",
         {boundary(0, L"A"), boundary(5, L"B")},
         {},
         "Boundary id is not its position in the boundary list: B (id 5, position 1)"},
        {"negative id",
         {boundary(-1, L"A")},
         {},
         "Boundary id is not its position in the boundary list: A (id -1, position 0)"},
        {"swapped ids",
         {boundary(1, L"A"), boundary(0, L"B")},
         {},
         "Boundary id is not its position in the boundary list: A (id 1, position 0)"},
        {"base beyond the list",
         {boundary(0, L"A"), wrongBase},
         {},
         "Base boundary not found: Floor - flows (base_boundary_id 7)"},
        {"negative base",
         {boundary(0, L"A"), negativeBase},
         {},
         "Base boundary not found: Floor - flows (base_boundary_id -1)"},
        {"couple beyond the list",
         {boundary(0, L"A"), boundary(1, L"B")},
         couples(0, 2),
         "A boundary couple names a boundary that does not exist: row 2 (external_id 2)"},
        {"negative couple id",
         {boundary(0, L"A"), boundary(1, L"B")},
         couples(-3, 1),
         "A boundary couple names a boundary that does not exist: row 2 (internal_id -3)"},
    };
    for (const Case& c : cases)
    {
        // The trace names the failing case, since the assertion below is shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { solverFor(c.list, "flows", true, c.coupling); }), c.message);
    }
}

// A solver whose boundary 0 has a temperature solver read from curves.
BS solverWithTemperature(double value)
{
    BS s = solverFor({boundary(0, L"In"), boundary(1, L"Out", "fixed_temperature")}, "flows", true);
    // getPrecomputation hands out a pointer to const. Casting that away lets the test write into
    // the record the solver itself uses, so later queries see the curves set here.
    const auto record = boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(s.getPrecomputation(0));
    auto& entry = record->properties_precomputation[0];
    // The curve rises by one degree per second, so the temperature at time t is value + t up to
    // 100 s, which makes expected values easy to work out.
    entry.first->spline_builder = linearCurve({{0.0, value}, {100.0, value + 100.0}});
    // The z factor is 1 at z = 0 and 2 at z = 1, so queries without a position or with a
    // two-dimensional point are not scaled.
    entry.first->pos_fz_spline_builder = linearCurve({{0.0, 1.0}, {1.0, 2.0}});
    // The curves are built from the two builders assigned above, so those assignments must come
    // first; the property solver is then created on the finished entry.
    entry.first->buildCurves();
    entry.second = boost::make_shared<hc::BoundaryCurvePropertySolver>(entry.first);
    return s;
}

TEST(BoundarySolverCoreTest, QueriesAndTheirNeutralAnswers)
{
    BS s = solverWithTemperature(10.0);
    using P2 = BS::Point2;
    using P3 = BS::Point3;
    EXPECT_EQ(s.getProperty(0, 0), 10.0);
    // The type of the third argument picks the overload: a double is a time in seconds, an int is
    // a month. Writing 50 instead of 50.0 would ask for month 50.
    EXPECT_NEAR(s.getProperty(0, 0, 50.0), 60.0, 1e-9);
    EXPECT_EQ(s.getProperty(0, 0, P2{3.0, 4.0}), s.getProperty(0, 0, P3{3.0, 4.0, 0.0}));
    // At time 0 the value is 10, and the factor 2 at z = 1 doubles it.
    EXPECT_EQ(s.getProperty(0, 0, P3{3.0, 4.0, 1.0}), 20.0);
    EXPECT_EQ(s.getProperty(0, 0, 0), 10.0) << "month 0";
    // Month 12 is accepted and means the end of the year. The curve ends at 100 s, so its last
    // value, 110, is returned.
    EXPECT_NEAR(s.getProperty(0, 0, 12), 10.0 + 100.0, 1e-9) << "month 12: end of the curve, held constant";
    EXPECT_FALSE(s.localProperty(0, 0)) << "only z varies";
    // Boundaries -1 and 2 lie outside the list, and 4, 8 and -1 are no usable property here. The
    // last pair names an existing boundary for which no temperature was given.
    for (const auto& [i, k] :
         std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 4}, {0, 8}, {0, -1}, {1, 0}})
    {
        SCOPED_TRACE(std::to_string(i) + " " + std::to_string(k));
        EXPECT_EQ(s.getProperty(i, k), 0.0);
        EXPECT_EQ(s.getProperty(i, k, 5.0, P3{1.0, 1.0, 1.0}), 0.0);
        EXPECT_FALSE(s.localProperty(i, k));
    }
    // The accepted months run from 0 to 12; others give 0 instead of being clamped to the nearest
    // month.
    for (const int m : {-1, 13, 100})
    {
        EXPECT_EQ(s.getProperty(0, 0, m), 0.0) << m;
        EXPECT_EQ(s.getProperty(0, 0, m, P2{1.0, 1.0}), 0.0) << m;
    }
    // The neutral saturation humidity is 1 and not 0, because the vapour pressure is divided by it
    // and must stay unchanged.
    EXPECT_EQ(s.getPhiSat(-1), 1.0);
    EXPECT_EQ(s.getSurfaceResistance(-1), 0.0);
    EXPECT_EQ(s.getType(-1), "");
    EXPECT_EQ(s.getType(1), "fixed_temperature");
    // No used test and no connected test were passed to the constructor, so both questions are
    // answered with false.
    EXPECT_FALSE(s.isBoundaryUsed(0));
    EXPECT_FALSE(s.boundariesConnected(0, 1));

    const BS fresh = solverFor({boundary(0, L"In")}, "flows");
    EXPECT_EQ(fresh.getProperty(0, 0), 0.0) << "before the first precompute";

    // setProperty changes only the condition map, so the map and the solvers disagree until
    // precompute runs again. A caller that needs the new value in queries must precompute first.
    s.setProperty(0, 0, 33.0);
    EXPECT_EQ(boost::any_cast<double>(s.getBoundaryCondition(0).at("air_temperature")), 33.0);
    EXPECT_EQ(s.getProperty(0, 0), 10.0) << "solvers keep their values until the next precompute";
    // The map key depends on the boundary type: for a fixed temperature boundary property 0 is
    // stored as "temperature", for an air boundary as "air_temperature".
    s.setProperty(1, 0, 7.0);
    EXPECT_EQ(boost::any_cast<double>(s.getBoundaryCondition(1).at("temperature")), 7.0);
}

TEST(BoundarySolverCoreTest, ComputeUsesTheCustomTimeAndTheMainCouple)
{
    BS s = solverWithTemperature(10.0);
    // At 50 s the curve gives 10 + 50 = 60, which must show up both in queries without a time and
    // in the stored results.
    s.setCustomSimulationTime(50.0);
    s.compute(false);
    EXPECT_EQ(boost::any_cast<double>(s.getResults().at("simulation_time")), 50.0);
    EXPECT_NEAR(s.getProperty(0, 0), 60.0, 1e-9) << "time-less queries read the simulation time";
    const auto& atTime =
        boost::any_cast<const std::vector<ParameterMap>&>(s.getResults().at("boundaries_at_simulation_time"));
    ASSERT_EQ(atTime.size(), 2u);
    EXPECT_NEAR(boost::any_cast<double>(atTime[0].at("temperature")), 60.0, 1e-9);
    EXPECT_EQ(boost::any_cast<double>(atTime[0].at("phi_sat")), 1.0);
    // The exact key count fails as soon as a value is added to or dropped from the entries, so it
    // has to change together with the results.
    EXPECT_EQ(atTime[0].size(), 9u);
    EXPECT_EQ(boost::any_cast<int>(s.getResults().at("main_internal_boundary_id")), -1);

    // Here chosen is the row in the list of couples and -1 means none. Equal temperatures give a
    // single group, which rules out finding the main couple through two groups, so only the
    // couples can decide.
    const auto withCouples = [](const std::vector<ParameterMap>& couples, int chosen)
    {
        ParameterMap coupling{{"couples", couples}, {"int_ext_couple", chosen}};
        // All three at 0 degC: one group by temperature.
        return BS({}, {boundary(0, L"A"), boundary(1, L"B"), boundary(2, L"C")}, coupling,
                  ParameterMap{{"group_by", std::string("temperature")}}, {}, nullptr, BS::ConnectedTest(),
                  BS::UsedTest(), "flows", L"", true);
    };
    const ParameterMap c01{{"internal_id", 0}, {"external_id", 1}};
    const ParameterMap c21{{"internal_id", 2}, {"external_id", 1}};
    // A single couple is used even when none is chosen. With two couples the choice decides: row 1
    // gives the internal boundary 2. With two couples and no choice there is no main couple, hence
    // -1.
    EXPECT_EQ(withCouples({c01}, -1).getInternalBoundaryCondition(), 0);
    EXPECT_EQ(withCouples({c01, c21}, 1).getInternalBoundaryCondition(), 2);
    EXPECT_EQ(withCouples({c01, c21}, 2).getInternalBoundaryCondition(), -1)
        << "past the list, no two groups";
    EXPECT_EQ(withCouples({c01, c21}, -1).getExternalBoundaryCondition(), -1);
    // The list starts with one entry and must end with two, which shows that getCouples replaces
    // the content rather than appending to it.
    std::vector<ParameterMap> out{ParameterMap()};
    withCouples({c01, c21}, -1).getCouples(out);
    EXPECT_EQ(out.size(), 2u);

    // With no boundaries compute must still finish and store the list, only empty.
    BS empty = solverFor({}, "flows", true);
    empty.compute(false);
    EXPECT_TRUE(boost::any_cast<const std::vector<ParameterMap>&>(
                    empty.getResults().at("boundaries_at_simulation_time"))
                    .empty());
}

TEST(BoundarySolverCoreTest, GravityDirectionFromTheGlobalParameters)
{
    // The solver is created without precomputing, so that the value before reading the global
    // parameters can be seen as well as the one after it.
    const auto gravity = [](const ParameterMap& global)
    {
        BS s(global, {}, {}, {}, {}, nullptr, BS::ConnectedTest(), BS::UsedTest(), "flows", L"", false);
        const int before = s.getGravityDirection();
        s.precompute();
        return std::make_pair(before, s.getGravityDirection());
    };
    // Before precompute the direction is 3. Afterwards a missing key gives 0, an explicit -1 gives
    // 3, and 5 is kept as it is.
    EXPECT_EQ(gravity({}), std::make_pair(3, 0));
    EXPECT_EQ(gravity({{"gravity_direction", -1}}), std::make_pair(3, 3));
    EXPECT_EQ(gravity({{"gravity_direction", 5}}), std::make_pair(3, 5));
}

// Loads the bytes into a default solver and checks it before and after precompute. Being a
// template, it can run the same checks with more than one archive class.
template <class Archive> void expectLoadsAsSaved(const std::string& bytes, const BS& saved)
{
    BS loaded;
    ci::test::loadFromBytes<Archive>(bytes, loaded);
    EXPECT_EQ(loaded.getVariant(), saved.getVariant());
    ASSERT_EQ(loaded.boundaryCount(), saved.boundaryCount());
    EXPECT_EQ(loaded.getType(1), "fixed_temperature");
    // Loading restores the conditions but leaves no precomputed records, so queries answer 0
    // although the saved solver had a temperature of 10. A caller has to precompute after loading.
    EXPECT_EQ(loaded.getProperty(0, 0), 0.0) << "the stored graph is not evaluated";
    EXPECT_FALSE(loaded.getPrecomputation(0));
    loaded.precompute();
    EXPECT_TRUE(loaded.getPrecomputation(0));
}

TEST(BoundarySolverCoreTest, ArchiveRoundTripAndNeutralAnswersUntilPrecomputed)
{
    const BS saved = solverWithTemperature(10.0);
    // The bytes are saved once and read by both archive classes, so the checked one must accept
    // the same format as the standard one.
    const std::string bytes = ci::test::saveToBytes(saved);
    expectLoadsAsSaved<boost::archive::binary_iarchive>(bytes, saved);
    expectLoadsAsSaved<ci::serialization::CheckedBinaryIArchive>(bytes, saved);
}

// The version-1 layout: the baked maps, the "condensation" flag, records by value.
struct SolverV1
{
    // Stands in for the old class when writing. The order in which serialize passes the members is
    // the layout of the stream; changing it would no longer produce version 1 data.
    std::vector<ParameterMap> conditions;
    bool condensation = true;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        // One empty record is enough: it gives the loader something to read past, and its content
        // plays no part in the checks.
        std::vector<hc::BoundarySolverPrecomputation> records(1);
        ar& conditions& condensation& records;
    }
};

} // namespace
} // namespace boundary_solver_core_test

// The macro specializes a Boost template and so has to stand at global scope, which is why the
// namespaces are closed and opened again. It must also come before the first save of the type, or
// version 0 would be written.
BOOST_CLASS_VERSION(boundary_solver_core_test::SolverV1, 1)

namespace boundary_solver_core_test
{
namespace
{

// The old flag selected the condensation resistance, so on loading it turns into the "mold"
// variant, with "surface_resistance_cond" as the resistance. With the flag off the result is
// "flows" and the plain key counts.
TEST(BoundarySolverCoreTest, VersionOneCondensationLoadsAsMould)
{
    for (const bool condensation : {true, false})
    {
        SolverV1 legacy;
        legacy.condensation = condensation;
        // The second boundary has only the condensation key, so its resistance is 0.5 with the
        // flag set and 0 without it.
        legacy.conditions = {
            ParameterMap{{"id", 0}, {"surface_resistance", 0.13}, {"surface_resistance_cond", 0.25}},
            ParameterMap{{"id", 1}, {"surface_resistance_cond", 0.5}}};
        BS loaded;
        // The bytes of one class are read into another. That works because a plain object is
        // stored without its type name, so only the layout and the version matter.
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(ci::test::saveToBytes(legacy),
                                                                          loaded);
        EXPECT_EQ(loaded.getVariant(), condensation ? "mold" : "flows");
        EXPECT_EQ(loaded.getSurfaceResistance(0), condensation ? 0.25 : 0.13);
        EXPECT_EQ(loaded.getSurfaceResistance(1), condensation ? 0.5 : 0.0);
    }
}

TEST(BoundarySolverCoreTest, NewerOrDamagedArchivesLeaveTheSolverAsItWas)
{
    const BS saved = solverWithTemperature(10.0);
    // Without the archive header the class version sits at a fixed place near the start, where the
    // test can change it. The loads below must pass the same flag, or they would expect a header.
    std::string bytes = ci::test::saveToBytes(saved, boost::archive::no_header);
    // The target differs from the saved solver in both checked values, "dew" with one boundary
    // against "flows" with two, so a load that failed halfway but had already written something
    // would be noticed.
    const auto unchanged = [](const BS& s)
    {
        EXPECT_EQ(s.getVariant(), "dew");
        EXPECT_EQ(s.boundaryCount(), 1u);
    };
    const auto target = [] { return solverFor({boundary(0, L"Kept")}, "dew"); };

    std::string newer = bytes;
    // Confirms that the second byte really is the version, currently 8. If the version is raised,
    // this number and the one after it must follow.
    ASSERT_EQ(newer[1], 8);
    newer[1] = 9;
    BS a = target();
    EXPECT_EQ(errorOf(
                  [&] {
                      ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(
                          newer, a, boost::archive::no_header);
                  }),
              "Obsolete software");
    unchanged(a);
    {
        // Saving is refused as well when a version above the known one is requested.
        std::ostringstream stream(std::ios::binary);
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        BS copy = target();
        EXPECT_THROW(copy.serialize(archive, 9), std::runtime_error);
    }

    // Cuts the stream at every third length, starting with no bytes at all. Each shortened stream
    // lacks data, so each load must throw and leave the solver untouched.
    for (std::size_t n = 0; n < bytes.size(); n += 3)
    {
        BS s = target();
        EXPECT_THROW(ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(
                         bytes.substr(0, n), s, boost::archive::no_header),
                     std::exception)
            << n;
        unchanged(s);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        std::string damaged = bytes;
        // The mask is not zero, so the byte really changes.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
        BS s = target();
        // A changed byte may still form a readable archive, for example with another number in it,
        // so success is allowed here. Only when the load throws must the solver keep its former
        // state.
        try
        {
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, s,
                                                                              boost::archive::no_header);
        }
        catch (const std::exception&)
        {
            unchanged(s);
        }
    }
}

} // namespace
} // namespace boundary_solver_core_test
