// The rules of the results commands without a window. The equivalent
// conductivity values are hand computations of the relation of EN ISO 6946
// (RT = 1/U, Rt = RT - Rsi - Rse, lambda = s/Rt) with its surface
// resistances for horizontal heat flow (Rsi 0.13, Rse 0.04 m2K/W) as the
// defaults: for U 0.5 and s 0.3, RT = 2, Rt = 2 - 0.17 = 1.83 and
// lambda = 0.3 / 1.83 = 0.163934...

#include "SimulationResultsActionsRules.h"
#include "LambdaEqDlg.h"

#include "GLCanvasUtil.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <utility>

namespace results_actions_rules_tests
{

using namespace Veltrin;
using ci::ParameterMap;

// Reads `key` as a double. A missing key records a failure and yields -999, a value no test
// expects, so the comparison that uses it fails too and the test still runs on. A value of another
// type makes any_cast throw instead, which ends the test.
double number(const ParameterMap& map, const char* key)
{
    const auto found = map.find(key);
    if (found == map.end())
        ADD_FAILURE() << "no " << key;
    return found == map.end() ? -999 : boost::any_cast<double>(found->second);
}

// Each row lists the inputs and the three outputs expected from them. Where U is 0 the total
// resistance is 0, not infinite, and Rt is what remains after the surfaces: 0 - 0.13 - 0.04 =
// -0.17. U 10 gives RT 0.1 and Rt -0.07; as Rt is not positive, lambda is 0 rather than 0.3 /
// -0.07.
TEST(LambdaEqFormulaTest, DerivesTheResistancesAndTheConductivityFromTheTransmittance)
{
    const struct
    {
        ParameterMap inputs;
        double rT, rt, lambda;
    } rows[] = {
        {{{"u", 0.5}, {"Rsi", 0.13}, {"Rse", 0.04}, {"s", 0.3}}, 2, 1.83, 0.3 / 1.83},
        {{{"u", 0.0}, {"s", 0.3}}, 0, -0.17, 0},
        {{{"u", 10.0}, {"s", 0.3}}, 0.1, -0.07, 0},
        // A negative transmittance counts as none, like zero.
        {{{"u", -2.0}, {"s", 0.3}}, 0, -0.17, 0},
        // Other surface resistances: RT 4, Rt 4 - 0.25 - 0.1 = 3.65.
        {{{"u", 0.25}, {"Rsi", 0.25}, {"Rse", 0.1}, {"s", 0.365}}, 4, 3.65, 0.1},
        // Values that are not doubles read as the defaults.
        {{{"u", 0.5}, {"Rsi", 0.5f}, {"Rse", 1}, {"s", 0.3}}, 2, 1.83, 0.3 / 1.83},
    };
    for (const auto& row : rows)
    {
        // computeLambdaEq writes its results into the map it is given, so each row works on a
        // copy.
        ParameterMap values = row.inputs;
        computeLambdaEq(values, false);
        EXPECT_NEAR(number(values, "RT"), row.rT, 1e-12);
        EXPECT_NEAR(number(values, "Rt"), row.rt, 1e-12);
        EXPECT_NEAR(number(values, "lambda"), row.lambda, 1e-12);
    }
    // The dialog's own static update must agree with the bare formula. 0.3 / 1.83 = 0.163934 lies
    // about 4e-6 from the rounded 0.16393, inside the tolerance of 1e-5.
    ParameterMap values{{"u", 0.5}, {"Rsi", 0.13}, {"Rse", 0.04}, {"s", 0.3}};
    LambdaEqDlg::updateLambdaEq(values, false);
    EXPECT_NEAR(number(values, "lambda"), 0.16393, 1e-5);
}

// Exactly three entries afterwards means that the defaults for Rsi and Rse are used in the
// calculation but not written back as if the user had entered them.
TEST(LambdaEqFormulaTest, AnEmptyMapGainsOnlyTheComputedValues)
{
    ParameterMap values;
    computeLambdaEq(values, false);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(number(values, "RT"), 0);
    EXPECT_NEAR(number(values, "Rt"), -0.17, 1e-15);
    EXPECT_EQ(number(values, "lambda"), 0);
}

// In 3D mode U is l3d / a = 2 / 4 = 0.5 and replaces the 7 that was in the map. RT and lambda then
// follow from the new U, with the default surface resistances because none are given here.
TEST(LambdaEqFormulaTest, ThreeDimensionalModelsTakeTheTransmittanceFromTheHeatFlowCoefficient)
{
    ParameterMap values{{"l3d", 2.0}, {"a", 4.0}, {"u", 7.0}, {"s", 0.3}};
    computeLambdaEq(values, true);
    EXPECT_EQ(number(values, "u"), 0.5);
    EXPECT_EQ(number(values, "RT"), 2);
    EXPECT_NEAR(number(values, "lambda"), 0.3 / 1.83, 1e-12);

    // An area of 0 gives U 0 instead of a division by zero. The 0.5 left in the map by the call
    // above must not survive, and RT falls to 0 with it.
    values["a"] = 0.0;
    computeLambdaEq(values, true);
    EXPECT_EQ(number(values, "u"), 0);
    EXPECT_EQ(number(values, "RT"), 0);
}

// The order of the descriptors is part of what is tested: the index-based checks below read Rsi at
// 1 and Rse at 2, and the 3D list is the flat one shifted by two places.
TEST(LambdaEqFormulaTest, TheThreeDimensionalDialogListsTheHeatFlowCoefficientAndAreaFirst)
{
    const ci::DescriptorList& flat = LambdaEqDlg::getParamDescriptors();
    const ci::DescriptorList& solid = LambdaEqDlg::getParamDescriptors3D();
    std::vector<std::string> binds;
    for (const ParameterMap& d : flat)
        binds.push_back(boost::any_cast<std::string>(d.at("bind")));
    EXPECT_EQ(binds, (std::vector<std::string>{"u", "Rsi", "Rse", "s", "RT", "Rt", "lambda", "auto_update"}));
    ASSERT_EQ(solid.size(), flat.size() + 2);
    EXPECT_EQ(boost::any_cast<std::wstring>(solid[0].at("name")), L"L3D:");
    EXPECT_EQ(boost::any_cast<std::wstring>(solid[1].at("name")), L"Area:");
    for (std::size_t i = 0; i < flat.size(); ++i)
        EXPECT_EQ(boost::any_cast<std::string>(solid[i + 2].at("bind")), binds[i]);
    // The computed fields are read-only, the inputs are not.
    for (const ParameterMap& d : flat)
    {
        // Only the presence of "read_only" is compared, so an input descriptor must leave the key
        // out altogether; carrying it with the value false would fail here.
        const std::string bind = boost::any_cast<std::string>(d.at("bind"));
        const bool computed = bind == "RT" || bind == "Rt" || bind == "lambda";
        EXPECT_EQ(d.count("read_only") == 1, computed) << bind;
    }
    EXPECT_EQ(boost::any_cast<double>(flat[1].at("default")), 0.13);
    EXPECT_EQ(boost::any_cast<double>(flat[2].at("default")), 0.04);
}

// One entry of a boundary list, with the two keys that the refresh reads.
ParameterMap boundary(double temperature, double resistance)
{
    return ParameterMap{{"air_temperature", temperature}, {"surface_resistance", resistance}};
}

// Builds the nesting in which the refresh looks for boundaries: simulation_1, advanced_results,
// boundary, boundaries. The transmittance lies directly in simulation_1, beside advanced_results,
// so either can be missing without the other.
ParameterMap outputsWith(std::vector<ParameterMap> boundaries, double u = 0.4)
{
    ParameterMap advanced{{"boundary", ParameterMap{{"boundaries", std::move(boundaries)}}}};
    return ParameterMap{{"simulation_1", ParameterMap{{"u", u}, {"advanced_results", advanced}}}};
}

// A temperature of DBL_MAX means unknown and is passed over; otherwise the first entry would count
// as the warmest and give Rsi 9. Of the two boundaries at 20 the earlier one wins, hence 0.13 and
// not 0.25. The coldest is -5, which gives Rse 0.04.
TEST(LambdaEqRefreshTest, TheWarmestBoundaryGivesRsiAndTheColdestRse)
{
    const ParameterMap outputs = outputsWith(
        {boundary(DBL_MAX, 9), boundary(20, 0.13), boundary(20, 0.25), boundary(0, 0.5), boundary(-5, 0.04)});
    ParameterMap lambdaEq{{"s", 0.3}, {"Rsi", 1.0}, {"Rse", 1.0}};
    const ParameterMap* simulation = refreshLambdaEq(outputs, false, lambdaEq);
    // The result is a pointer to the simulation_1 map inside `outputs`, not to a copy, so it can
    // be used only as long as `outputs` lives unchanged.
    ASSERT_EQ(simulation, ci::pparam("simulation_1", outputs));
    EXPECT_EQ(number(lambdaEq, "u"), 0.4);
    EXPECT_EQ(number(lambdaEq, "Rsi"), 0.13) << "the first of the two 20 degC boundaries";
    EXPECT_EQ(number(lambdaEq, "Rse"), 0.04);
    EXPECT_EQ(number(lambdaEq, "s"), 0.3);
}

// Each value is decided separately. In the first row the boundary at 20 is still the warmest, but
// its resistance is unknown, so Rsi keeps 1 while Rse takes 0.04. The transmittance is the
// exception to keeping: when simulation_1 has no "u", the stored 7 becomes 0.
TEST(LambdaEqRefreshTest, WhatTheResultsDoNotKnowKeepsTheStoredValues)
{
    const struct
    {
        const char* what;
        ParameterMap outputs;
        double u, rsi, rse;
    } rows[] = {
        {"a resistance at the largest double", outputsWith({boundary(20, DBL_MAX), boundary(-5, 0.04)}), 0.4,
         1, 0.04},
        {"no boundary list", ParameterMap{{"simulation_1", ParameterMap{{"u", 0.3}}}}, 0.3, 1, 2},
        {"only unknown temperatures", outputsWith({boundary(DBL_MAX, 0.1)}), 0.4, 1, 2},
        {"no transmittance", ParameterMap{{"simulation_1", ParameterMap{}}}, 0, 1, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ParameterMap lambdaEq{{"u", 7.0}, {"Rsi", 1.0}, {"Rse", 2.0}};
        EXPECT_TRUE(refreshLambdaEq(row.outputs, false, lambdaEq));
        EXPECT_EQ(number(lambdaEq, "u"), row.u);
        EXPECT_EQ(number(lambdaEq, "Rsi"), row.rsi);
        EXPECT_EQ(number(lambdaEq, "Rse"), row.rse);
    }
}

// A "lambda_eq" map in the outputs replaces the one passed in, so s goes from 0.9 to the stored
// 0.2. With auto_update false, the 0.4 and the boundary resistances of the run are ignored
// whatever keepValues says, and the map holds just the five stored entries.
TEST(LambdaEqRefreshTest, TheStoredMapComesFirstAndTheUsersValuesStayWithoutAutoUpdate)
{
    ParameterMap outputs = outputsWith({boundary(20, 0.13), boundary(-5, 0.04)});
    outputs["lambda_eq"] =
        ParameterMap{{"u", 7.0}, {"Rsi", 1.0}, {"Rse", 2.0}, {"s", 0.2}, {"auto_update", false}};
    for (bool keepValues : {false, true})
    {
        SCOPED_TRACE(keepValues);
        ParameterMap lambdaEq{{"s", 0.9}};
        EXPECT_TRUE(refreshLambdaEq(outputs, keepValues, lambdaEq));
        EXPECT_EQ(lambdaEq.size(), 5u);
        EXPECT_EQ(number(lambdaEq, "u"), 7.0);
        EXPECT_EQ(number(lambdaEq, "Rsi"), 1.0);
        EXPECT_EQ(number(lambdaEq, "Rse"), 2.0);
        EXPECT_EQ(number(lambdaEq, "s"), 0.2);
    }
    // Automatic, but the dialog opening over what was stored.
    boost::any_cast<ParameterMap&>(outputs["lambda_eq"])["auto_update"] = true;
    // With auto_update on, keepValues decides: true leaves the stored u of 7, false takes 0.4 from
    // the simulation. The thickness is not among the results, so it stays 0.2 in both cases.
    ParameterMap lambdaEq;
    refreshLambdaEq(outputs, true, lambdaEq);
    EXPECT_EQ(number(lambdaEq, "u"), 7.0);
    refreshLambdaEq(outputs, false, lambdaEq);
    EXPECT_EQ(number(lambdaEq, "u"), 0.4);
    EXPECT_EQ(number(lambdaEq, "s"), 0.2);
}

// simulation_2 does not stand in for a missing simulation_1. The function returns null and leaves
// the caller's map as it was; even the stored "lambda_eq" is not copied into it.
TEST(LambdaEqRefreshTest, WithoutASimulationNothingIsRead)
{
    const ParameterMap outputs{{"lambda_eq", ParameterMap{{"u", 7.0}}}, {"simulation_2", ParameterMap{}}};
    ParameterMap lambdaEq{{"s", 0.3}};
    EXPECT_EQ(refreshLambdaEq(outputs, false, lambdaEq), nullptr);
    EXPECT_EQ(lambdaEq.size(), 1u);
    EXPECT_EQ(number(lambdaEq, "s"), 0.3);
}

// Here the list is a vector of boost::any instead of a vector of maps, and both forms must be
// read. The string element is skipped without an error. The coldest boundary comes first this
// time, so position cannot be what picks Rsi and Rse.
TEST(LambdaEqRefreshTest, BoundariesListedAsValuesFromTheScriptsAreRead)
{
    std::vector<boost::any> list{boundary(-10, 0.04), boundary(21, 0.1), std::string("not a boundary")};
    ParameterMap advanced{{"boundary", ParameterMap{{"boundaries", list}}}};
    const ParameterMap outputs{{"simulation_1", ParameterMap{{"u", 0.4}, {"advanced_results", advanced}}}};
    ParameterMap lambdaEq;
    refreshLambdaEq(outputs, false, lambdaEq);
    EXPECT_EQ(number(lambdaEq, "Rsi"), 0.1);
    EXPECT_EQ(number(lambdaEq, "Rse"), 0.04);
}

// The second call finds the descriptor already in the list, returns false and adds nothing.
// Repeated refreshes can therefore call it each time without piling up duplicates.
TEST(LambdaEqNodeDescriptorTest, IsHiddenAndAddedOnce)
{
    const ParameterMap descriptor = lambdaEqNodeDescriptor(LambdaEqDlg::getParamDescriptors());
    EXPECT_FALSE(boost::any_cast<bool>(descriptor.at("visible")));
    EXPECT_EQ(boost::any_cast<std::string>(descriptor.at("__descriptor_name__")), "__lambda_eq__");
    EXPECT_EQ(boost::any_cast<ci::DescriptorList>(descriptor.at("parameter_map")).size(),
              LambdaEqDlg::getParamDescriptors().size());
    ci::DescriptorList descriptors{ParameterMap{{"bind", std::string("simulation_1")}}};
    EXPECT_TRUE(addDescriptorOnce(descriptors, descriptor));
    EXPECT_FALSE(addDescriptorOnce(descriptors, descriptor));
    EXPECT_EQ(descriptors.size(), 2u);
}

// U is flow / width, and the bridged flow takes precedence: 0.5 / 250 = 0.002, where l2d would
// give 0.9 / 250 = 0.0036. A bridge_areas_id of "7" turns the settings key into "7_default_width";
// without an id the key has no prefix. Without a flow U is 0.
TEST(BridgeWidthTest, TheWidthGivesTheTransmittanceAndBecomesTheSettingsWidth)
{
    const struct
    {
        const char* what;
        ParameterMap result;
        double width;
        double u;
        const char* settingsKey;
    } rows[] = {
        {"bridged flow",
         {{"l2d_bridged", 0.5}, {"l2d", 0.9}, {"bridge_areas_id", std::string("7")}},
         250,
         0.002,
         "7_default_width"},
        {"only the flow", {{"l2d", 0.5}}, 250, 0.002, "default_width"},
        {"no flow", {}, 2, 0, "default_width"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ParameterMap shown = row.result;
        ParameterMap output = row.result;
        // compute_dew is there to show that other flow settings survive. Only auto_width is
        // switched off, so that the entered width is not replaced by an automatic one.
        ParameterMap settings{{"flows", ParameterMap{{"auto_width", true}, {"compute_dew", true}}}};
        ASSERT_TRUE(applyBridgeWidth(row.width, shown, output, settings));
        for (const ParameterMap* result : {&shown, &output})
        {
            EXPECT_EQ(number(*result, "width"), row.width);
            EXPECT_NEAR(number(*result, "u"), row.u, 1e-15);
        }
        const ParameterMap& flows = *ci::pparam("flows", std::as_const(settings));
        EXPECT_FALSE(boost::any_cast<bool>(flows.at("auto_width")));
        EXPECT_EQ(number(flows, row.settingsKey), row.width);
        EXPECT_TRUE(boost::any_cast<bool>(flows.at("compute_dew")));
    }
    ParameterMap shown{{"l2d", 0.5}};
    ParameterMap output;
    ParameterMap settings;
    ASSERT_TRUE(applyBridgeWidth(1, shown, output, settings));
    EXPECT_EQ(number(*ci::pparam("flows", std::as_const(settings)), "default_width"), 1)
        << "settings gain flows";
}

// 1e-17 is positive but still counts as no width. A refusal must leave all three maps alone: the
// results keep width 3 and gain no "u", and the settings keep auto_width on with no default width
// added.
TEST(BridgeWidthTest, AWidthBelowTheEpsilonStoresNothing)
{
    for (double width : {0.0, -1.0, 1e-17, -DBL_MAX})
    {
        SCOPED_TRACE(width);
        const ParameterMap result{{"l2d", 0.5}, {"width", 3.0}};
        ParameterMap shown = result;
        ParameterMap output = result;
        ParameterMap settings{{"flows", ParameterMap{{"auto_width", true}}}};
        EXPECT_FALSE(applyBridgeWidth(width, shown, output, settings));
        for (const ParameterMap* kept : {&shown, &output})
        {
            EXPECT_EQ(kept->size(), 2u);
            EXPECT_EQ(number(*kept, "width"), 3.0);
        }
        const ParameterMap& flows = *ci::pparam("flows", std::as_const(settings));
        EXPECT_EQ(flows.size(), 1u);
        EXPECT_TRUE(boost::any_cast<bool>(flows.at("auto_width")));
    }
}

// The search compares the nested maps' "__descriptor_name__" and returns the key. The plain double
// under "a_first" is stepped over, the lower of the two "bridge" keys wins, and an unknown name
// gives an empty string.
TEST(BridgeWidthTest, TheShownResultNamesItsOutputThroughItsDescriptorName)
{
    const ParameterMap parent{
        {"a_first", 1.0},
        {"simulation_1", ParameterMap{{"__descriptor_name__", std::string("steady")}}},
        {"simulation_2", ParameterMap{{"__descriptor_name__", std::string("bridge")}}},
        {"simulation_3", ParameterMap{{"__descriptor_name__", std::string("bridge")}}},
    };
    EXPECT_EQ(outputKeyOf(parent, "bridge"), "simulation_2");
    EXPECT_EQ(outputKeyOf(parent, "steady"), "simulation_1");
    EXPECT_EQ(outputKeyOf(parent, "other"), "");
}

// An operation is returned for disabled views as well, so callers have to ask samplingEnabled
// separately. In this table only operations 1 and 2 go with an enabled button.
TEST(ResultsToolsTest, SamplingFollowsTheView)
{
    const struct
    {
        ViewMode mode;
        int operation;
        bool enabled;
    } rows[] = {
        {ViewTemperature, 1, true},     {ViewIsotherms, 1, true},       {ViewFlow, 2, true},
        {ViewResultBoundary, 3, false}, {ViewFlowDirection, 4, false},  {ViewCondensation, 4, false},
        {ViewResultAreas, 4, false},    {ViewAreasIsotherms, 4, false}, {ViewConstructionLines, 4, false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(samplingOperation(row.mode), row.operation) << row.mode;
        EXPECT_EQ(samplingEnabled(row.mode), row.enabled) << row.mode;
    }
}

// The first argument of boxLockEnabled is a running task, the second an insulation panel group.
// boxLockHighlighted takes the group first and then whether the dimensions are generated; the lock
// lights up when they are not.
TEST(ResultsToolsTest, TheLockWorksOnlyOnAnInsulationPanelGroupAndNeverDuringATask)
{
    EXPECT_TRUE(boxLockEnabled(false, true));
    EXPECT_FALSE(boxLockEnabled(true, true));
    EXPECT_FALSE(boxLockEnabled(false, false));
    EXPECT_TRUE(boxLockHighlighted(true, false));
    EXPECT_FALSE(boxLockHighlighted(true, true));
    EXPECT_FALSE(boxLockHighlighted(false, false));
}

} // namespace results_actions_rules_tests
