// The Glaser building blocks and the monthly and drying drivers, on profiles
// and month tables built here; expected values are worked by hand from the
// formulas of EN ISO 13788 (one-interface rate, straight pressure lines).

#include "GlaserTestSupport.h"

#include "Translation.h"
#include "heat_conduction_2d/RelativeWidths.h"
#include "heat_conduction_2d/SectionElement.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace glaser_13788_test
{
using namespace glaser_test;
using ci::ParameterMap;

constexpr double kMonthSeconds = 30.0 * 86400.0;
constexpr double kDelta0 = 2e-10;

TEST(GlaserTemperaturesTest, SteadyProfileOverTheResistances)
{
    std::vector<double> t{99.0};
    ASSERT_TRUE(hc::getTemperatures(20.0, 0.0, {0.13, 0.2, 0.04}, t));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_DOUBLE_EQ(t[0], 20.0);
    EXPECT_NEAR(t[1], 20.0 - 20.0 * 0.13 / 0.37, 1e-12);
    EXPECT_NEAR(t[1], 12.973, 5e-4);
    EXPECT_NEAR(t[2], 2.162, 5e-4);
    EXPECT_DOUBLE_EQ(t[3], 0.0);

    EXPECT_FALSE(hc::getTemperatures(20.0, 0.0, {}, t));
    EXPECT_TRUE(t.empty());
    t = {1.0};
    EXPECT_FALSE(hc::getTemperatures(20.0, 0.0, {0.0, 0.0}, t));
    EXPECT_TRUE(t.empty());
}

TEST(GlaserRelativeWidthsTest, LayerAndCumulativeSd)
{
    std::vector<hc::Material> materials(3);
    materials[1].m_type = hc::Material::Cavity;
    std::vector<double> perLayer{7.0};
    std::vector<double> cumulative;
    hc::getRelativeWidths({0.1, 0.05, 0.2}, {10.0, 1.0, 100.0}, materials, perLayer, cumulative);
    const std::vector<double> expectedLayer{0.0, 1.0, 0.01, 20.0};
    const std::vector<double> expectedCumulative{0.0, 1.0, 1.01, 21.01};
    ASSERT_EQ(perLayer.size(), 4u);
    ASSERT_EQ(cumulative.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(perLayer[i], expectedLayer[i]) << i;
        EXPECT_DOUBLE_EQ(cumulative[i], expectedCumulative[i]) << i;
    }

    // A cavity counts 0.01 m whatever its thickness and factor.
    materials.assign(1, hc::Material());
    materials[0].m_type = hc::Material::Cavity;
    hc::getRelativeWidths({3.0}, {50.0}, materials, perLayer, cumulative);
    EXPECT_DOUBLE_EQ(perLayer[1], 0.01);

    hc::getRelativeWidths({}, {}, {}, perLayer, cumulative);
    EXPECT_EQ(perLayer, std::vector<double>{0.0});
    EXPECT_EQ(cumulative, std::vector<double>{0.0});
}

struct Period
{
    std::vector<double> balance, content, pressure, produced;
};

TEST(GlaserPeriodTest, OneCondensingInterface)
{
    Period p;
    hc::glaser(1500.0, 300.0, {2300.0, 600.0, 500.0}, {0.0, 1.0, 11.0}, {0.0, 1.0, 10.0}, p.balance, p.content,
               p.pressure, p.produced, kMonthSeconds);
    const double g = kDelta0 * kMonthSeconds * ((300.0 - 600.0) / 10.0 - (600.0 - 1500.0) / 1.0);
    ASSERT_EQ(p.balance.size(), 3u);
    EXPECT_DOUBLE_EQ(p.balance[1], g);
    EXPECT_DOUBLE_EQ(p.content[1], g);
    EXPECT_DOUBLE_EQ(p.produced[1], g);
    EXPECT_EQ(p.pressure, (std::vector<double>{1500.0, 600.0, 300.0}));
    EXPECT_EQ(p.balance[0], 0.0);
    EXPECT_EQ(p.balance[2], 0.0);
}

TEST(GlaserPeriodTest, DriedInterfacePassesItsMissingEvaporationOn)
{
    Period p;
    p.balance = {0.0, 0.01, 0.5, 0.0};
    hc::glaser(500.0, 300.0, {2000.0, 1000.0, 900.0, 2000.0}, {0.0, 1.0, 2.0, 12.0}, {0.0, 1.0, 1.0, 10.0},
               p.balance, p.content, p.pressure, p.produced, kMonthSeconds);
    const double k = kDelta0 * kMonthSeconds;
    const double g1 = k * ((900.0 - 1000.0) / 1.0 - (1000.0 - 500.0) / 1.0);
    const double missing = -(0.01 + g1);
    // The neighbour of point 2 is still point 1 at its saturation pressure.
    const double g2 = k * ((300.0 - 900.0) / 10.0 - (900.0 - 1000.0) / 1.0) - missing;

    EXPECT_EQ(p.balance[1], 0.0);
    EXPECT_EQ(p.content[1], 0.0);
    EXPECT_DOUBLE_EQ(p.produced[1], -0.01);
    EXPECT_DOUBLE_EQ(p.balance[2], 0.5 + g2);
    EXPECT_DOUBLE_EQ(p.produced[2], g2);
    EXPECT_DOUBLE_EQ(p.content[2], 0.5 + g2);
    // The dried interface takes the straight line between its neighbours.
    EXPECT_DOUBLE_EQ(p.pressure[0], 500.0);
    EXPECT_DOUBLE_EQ(p.pressure[1], 700.0);
    EXPECT_DOUBLE_EQ(p.pressure[2], 900.0);
    EXPECT_DOUBLE_EQ(p.pressure[3], 300.0);
}

TEST(GlaserPeriodTest, InterfacesOfEqualSdHaveNoRate)
{
    Period p;
    hc::glaser(1500.0, 300.0, {2300.0, 600.0, 550.0, 500.0}, {0.0, 1.0, 1.0, 11.0}, {0.0, 1.0, 0.0, 10.0},
               p.balance, p.content, p.pressure, p.produced, kMonthSeconds);
    EXPECT_EQ(p.balance, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(p.produced, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(p.pressure, (std::vector<double>{1500.0, 600.0, 550.0, 300.0}));
}

TEST(GlaserPeriodTest, StraightPressureLineWithoutInterfaces)
{
    Period p;
    hc::glaser(1000.0, 200.0, {3000.0, 3000.0, 3000.0, 3000.0}, {0.0, 1.0, 3.0, 4.0}, {0.0, 1.0, 2.0, 1.0},
               p.balance, p.content, p.pressure, p.produced, kMonthSeconds);
    EXPECT_EQ(p.pressure, (std::vector<double>{1000.0, 800.0, 400.0, 200.0}));
    EXPECT_EQ(p.balance, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));

    Period air;
    hc::glaser(1000.0, 200.0, {3000.0, 3000.0}, {0.0, 2.0}, {0.0, 2.0}, air.balance, air.content, air.pressure,
               air.produced, kMonthSeconds);
    EXPECT_EQ(air.pressure, (std::vector<double>{1000.0, 200.0}));
}

// --- monthly driver ---

const std::array<double, 12> kTemperate{-2, 0, 4, 9, 14, 18, 21, 20, 16, 11, 5, 0};

// The moisture the standard's one-interface rate gives at point 2 of the
// two-layer wall in calendar month m, from the balance m0.
double oneInterfaceStep(const MonthTable& table, int m, double m0)
{
    const auto i = static_cast<std::size_t>(m);
    const double rt = 0.25 + 2.5 + 0.04 + 0.04;
    const double tc = table.ti[i] - (table.ti[i] - table.te[i]) * (0.25 + 2.5) / rt;
    const double pc = pSatReference(tc);
    const double g = kDelta0 * kMonthDays[i] * 86400.0 * ((table.pi[i] - pc) / 1.5 - (pc - table.pe[i]) / 2.0);
    return m0 > 0.0 || g > 0.0 ? std::max(0.0, m0 + g) : 0.0;
}

struct StartSearchCase
{
    const char* what;
    std::vector<Layer> layers;
    MonthTable table;
    int givenStart;
    int expectedStart;
    int expectedCode;
};

TEST(GlaserMonthlyTest, StartMonthSearch)
{
    const MonthTable winter = climateOf(20.0, 0.5, kTemperate, 0.85);
    const MonthTable alwaysCold = climateOf(20.0, 0.6, std::array<double, 12>{-10, -10, -10, -10, -10, -10, -10,
                                                                             -10, -10, -10, -10, -10},
                                            0.9);
    const std::vector<StartSearchCase> cases{
        {"one layer, no inner point", {{0.2, 1.0, 10.0}}, winter, -1, 0, 0},
        {"condensing in every month", twoLayerWall(), alwaysCold, -1, 0, 1},
        {"condensing from November to March", twoLayerWall(), winter, -1, 10, 2},
        {"given start month", twoLayerWall(), winter, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        auto record = recordOf(c.layers);
        EXPECT_EQ(hc::glaserMontly13788(c.table.climate(), record, c.givenStart, -1), c.expectedCode) << c.what;
        EXPECT_EQ(record.start_month, c.expectedStart) << c.what;
    }

    // One layer: the pressure profile is the straight line between the air sides.
    auto single = recordOf({{0.2, 1.0, 10.0}});
    hc::glaserMontly13788(winter.climate(), single, -1, -1);
    EXPECT_EQ(single.intersected_pressures[3], (std::vector<double>{winter.pi[3], winter.pe[3]}));
}

TEST(GlaserMonthlyTest, CycleFromNovemberFillsCalendarIndices)
{
    const MonthTable winter = climateOf(20.0, 0.5, kTemperate, 0.85);
    auto record = recordOf(twoLayerWall());
    ASSERT_EQ(hc::glaserMontly13788(winter.climate(), record, -1, -1), 2);
    ASSERT_EQ(record.start_month, 10);
    const double nov = oneInterfaceStep(winter, 10, 0.0);
    const double dec = oneInterfaceStep(winter, 11, nov);
    const double jan = oneInterfaceStep(winter, 0, dec);
    EXPECT_NEAR(record.humidity_content[10][2], nov, 1e-12);
    EXPECT_NEAR(record.humidity_content[11][2], dec, 1e-12);
    EXPECT_NEAR(record.humidity_content[0][2], jan, 1e-12);
    EXPECT_NEAR(record.humidity_produced[10][2], nov, 1e-12);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(record.humidity_content[static_cast<std::size_t>(m)].size(), 5u) << m;
    EXPECT_EQ(record.condensation_maximum_month[2], 2) << "largest at the end of March";
    EXPECT_EQ(record.evaporation_month, 5) << "dry at the end of June";
    EXPECT_EQ(record.result_type, "evaporated_condensation");
    EXPECT_EQ(record.result, L"Condensation with complete evaporation (from November to June)");
    EXPECT_EQ(record.total_condensation, 0.0);
    EXPECT_EQ(record.temperatures.size(), 12u);
    EXPECT_EQ(record.widths, (std::vector<double>{0.0, 0.0, 1.5, 3.5, 3.5}));
}

TEST(GlaserMonthlyTest, EveryCodeWithItsText)
{
    const MonthTable winter = climateOf(20.0, 0.5, kTemperate, 0.85);

    // Dry by June, condensing again from November: moisture is left.
    auto again = recordOf(twoLayerWall());
    EXPECT_EQ(hc::glaserMontly13788(winter.climate(), again, 0, -1), 1);
    EXPECT_EQ(again.evaporation_month, -1);
    EXPECT_EQ(again.result_type, "condensation");
    EXPECT_EQ(again.result,
              L"Structure with residual interstitial condensation: test not passed. Condensation starts in January");
    EXPECT_GT(again.total_condensation, 0.0);

    auto none = recordOf(twoLayerWall());
    const MonthTable mild = climateOf(20.0, 0.3, std::array<double, 12>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                                                        10, 10},
                                      0.6);
    EXPECT_EQ(hc::glaserMontly13788(mild.climate(), none, -1, -1), 0);
    EXPECT_EQ(none.result_type, "no_condensation");
    EXPECT_EQ(none.result, L"No condensation in any month; structure free of interstitial condensation");

    // A January that condenses less than 5e-5 kg/m², drying in February.
    MonthTable tiny = mild;
    {
        const double tc = 20.0 - 10.0 * 2.75 / 2.83;
        const double pc = pSatReference(tc);
        const double target = 2e-5 / (kDelta0 * 31.0 * 86400.0);
        tiny.pi[0] = pc + 1.5 * (target + (pc - tiny.pe[0]) / 2.0);
    }
    auto small = recordOf(twoLayerWall());
    EXPECT_EQ(hc::glaserMontly13788(tiny.climate(), small, -1, -1), 0);
    EXPECT_EQ(small.start_month, 0);
    EXPECT_NEAR(small.condensation_maximum[2], 2e-5, 1e-12);
    EXPECT_EQ(small.result_type, "no_condensation");

    struct Invalid
    {
        const char* what;
        hc::SectionElementResultsInputGlaser13788 record;
    };
    std::vector<Invalid> invalid{{"no start boundary", recordOf(twoLayerWall())},
                                 {"no layer", recordOf({})},
                                 {"no resistance", recordOf({{0.1, 0.0, 5.0}, {0.1, 0.0, 5.0}})}};
    invalid[0].record.start_boundary = -1;
    for (auto& c : invalid)
    {
        EXPECT_EQ(hc::glaserMontly13788(winter.climate(), c.record, -1, -1), -1) << c.what;
        EXPECT_EQ(c.record.result_type, "invalid_input") << c.what;
        EXPECT_EQ(c.record.result, L"Invalid result; please check documentation") << c.what;
    }
    auto nullSolver = recordOf(twoLayerWall());
    EXPECT_EQ(hc::glaserMontly13788(boost::shared_ptr<hc::BoundarySolver>(), nullSolver, -1, -1), -1);
}

TEST(GlaserMonthlyTest, VerdictPiecesAreTranslatedOneByOne)
{
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out)
        {
            const std::string s(text);
            out = s == "from" ? L"da" : s == "to" ? L"a" : s == "November" ? L"Novembre" : s == "June" ? L"Giugno"
                : s == "Condensation with complete evaporation" ? L"Evaporazione completa"
                                                                 : std::wstring(s.begin(), s.end());
        });
    auto record = recordOf(twoLayerWall());
    hc::glaserMontly13788(climateOf(20.0, 0.5, kTemperate, 0.85).climate(), record, -1, -1);
    ci::Translation::setTranslatorC({});
    EXPECT_EQ(record.result, L"Evaporazione completa (da Novembre a Giugno)");
}

// --- drying ---

TEST(GlaserDryingTest, BuiltInMoistureThatDriesOut)
{
    const MonthTable table =
        climateOf(20.0, 0.52, std::array<double, 12>{12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, 0.8);
    auto record = recordOf(twoLayerWall());
    ASSERT_EQ(hc::glaserMontly13788(table.climate(), record, -1, 1), 2);
    EXPECT_EQ(record.start_month, 0) << "no condensing month";
    EXPECT_EQ(record.evaporation_month, 6);
    EXPECT_EQ(record.result_type, "evaporated_condensation");
    EXPECT_EQ(record.result, L"Complete evaporation in 7 months");
    ASSERT_EQ(record.per_month_humidity_content.size(), 120u);
    ASSERT_EQ(record.humidity_content.size(), 120u);

    // Month by month from the built-in 1 kg/m² at point 2.
    double m = 1.0;
    for (int step = 0; step < 6; ++step)
    {
        m = oneInterfaceStep(table, step, m);
        EXPECT_NEAR(record.per_month_humidity_content[static_cast<std::size_t>(step)], m, 1e-12) << step;
    }
    EXPECT_GT(m, 0.0);
    EXPECT_EQ(record.per_month_humidity_content[6], 0.0);
    EXPECT_NEAR(record.maximum_condensation, oneInterfaceStep(table, 0, 1.0), 1e-12);
    EXPECT_EQ(record.worst_month, 0);
}

TEST(GlaserDryingTest, MoistureLeftAfterTenYears)
{
    struct Case
    {
        const char* what;
        MonthTable table;
        double expectedLeft; // < 0: more than the built-in moisture
    };
    const std::array<double, 12> zero{};
    const std::array<double, 12> cold{-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10};
    const std::vector<Case> cases{
        // Saturated air on both sides at the temperature of the construction:
        // no month condenses and the built-in moisture cannot leave.
        {"no month condenses", climateOf(0.0, 1.0, zero, 1.0), 1.0},
        {"every month condenses", climateOf(20.0, 0.6, cold, 0.9), -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto record = recordOf(twoLayerWall());
        EXPECT_EQ(hc::glaserMontly13788(c.table.climate(), record, -1, 1), 1);
        EXPECT_EQ(record.evaporation_month, -1);
        EXPECT_EQ(record.result_type, "condensation");
        EXPECT_EQ(record.result,
                  L"Structure with residual interstitial condensation after 10 years: test not passed.");
        if (c.expectedLeft > 0.0)
            EXPECT_DOUBLE_EQ(record.total_condensation, c.expectedLeft);
        else
            EXPECT_GT(record.total_condensation, 1.0);
    }
}

TEST(GlaserDryingTest, WithoutUsableDryingLayerTheAnalysisIsInvalid)
{
    const MonthTable table = climateOf(20.0, 0.5, kTemperate, 0.85);
    for (const int layer : {3, 4, 10, -5})
    {
        auto record = recordOf(twoLayerWall());
        EXPECT_EQ(hc::glaserMontly13788(table.climate(), record, -1, layer), -1) << layer;
        EXPECT_EQ(record.result_type, "invalid_input") << layer;
        EXPECT_EQ(record.result, L"Invalid result; please check documentation") << layer;
    }
    hc::SectionElementResultsInputGlaser13788 marked;
    hc::setGlaserInvalidResult(marked);
    EXPECT_EQ(marked.result_type, "invalid_input");
    EXPECT_EQ(marked.result, L"Invalid result; please check documentation");
}

TEST(GlaserDryingLayerTest, FirstIntervalHoldingTheCentre)
{
    auto element = boost::make_shared<hc::SectionElement>();
    element->setV1({0.0, -0.5}, 0);
    element->setV2({0.0, 0.5}, 0);
    element->m_width = 0.6;
    hc::SectionElement::Point v3, centre;
    element->getV3(v3);
    element->getCenter(centre);
    const double e = std::hypot(centre.x - v3.x, centre.y - v3.y);
    ASSERT_NEAR(e, 0.3, 1e-12);

    const std::vector<std::pair<double, double>> intervals{{0.0, 0.1}, {0.1, e}, {e, 0.6}};
    EXPECT_EQ(hc::getGlaserDryingLayer(element, intervals), -1) << "no Glaser analysis";
    element->m_parameterMap["glaser_analysis"] = ParameterMap{{"type", std::string("montly_13788")}};
    EXPECT_EQ(hc::getGlaserDryingLayer(element, intervals), -1);
    element->m_parameterMap["glaser_analysis"] = ParameterMap{{"type", std::string("drying_13788")}};
    EXPECT_EQ(hc::getGlaserDryingLayer(element, intervals), 1) << "the first of the two holding it";
    EXPECT_EQ(hc::getGlaserDryingLayer(element, {{0.0, 0.1}, {0.4, 0.6}}), -1);
}

TEST(GlaserCommonFieldsTest, DisplayChoices)
{
    hc::SectionElementResultsInputGlaser13788 monthly;
    monthly.width_type = hc::GlaserWidthReal;
    hc::initGlaserCommonFields(monthly, ParameterMap{{"label_type", std::string("pressure")},
                                                     {"condensation_unit", std::string("kg_m2")}});
    EXPECT_EQ(monthly.label_type, 4);
    EXPECT_EQ(monthly.width_type, hc::GlaserWidthReal) << "absent: kept";
    EXPECT_EQ(monthly.condensation_unit, L"kg/m²");

    hc::SectionElementResultsInputGlaserSimulation simulation;
    hc::initGlaserCommonFields(simulation, ParameterMap{{"width_type", std::string("even")},
                                                        {"label_type", std::string("other")}});
    EXPECT_EQ(simulation.width_type, hc::GlaserWidthEven);
    EXPECT_EQ(simulation.label_type, hc::GlaserLabelAccumulatedCondensation);
    EXPECT_EQ(simulation.condensation_unit, L"g/m²") << "a missing unit counts as g/m²";
}

} // namespace glaser_13788_test
