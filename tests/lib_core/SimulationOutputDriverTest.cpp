// The driver's output stage on a hand-made steps output: descriptors from the run options, U factors
// and the output map with the driver's own used-boundary test.

#include "SimulationOutputFixtures.h"
#include "ValidatorGraphSimulatorInst.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace simulation_output_fixtures;
using Driver = hc::ValidatorGraphSimulator2D;

struct OdrRun
{
    OmSection section;
    hc::SimulationOutputRun run;
    hc::ValidatorGraphSimulatorOptions<double> options;
    hc::SimulationStepsOutput<double> steps;

    OdrRun()
    {
        section.add(rect(0, 0, 0.3, 1.2), omSolid(1.0));
        run = section.run(0.3);
        options.flowDirection = ci::math::vec2<double>(1.0, 0.0);
        steps.meshes = {run.mesh};
        steps.results = {boost::make_shared<Result>(), run.result};
        steps.analyses = {boost::make_shared<Analysis>(Vec(1, 0)), run.analysis};
        steps.flowError = 0.003;
        steps.totalFlows = {60.0, 66.0};
    }
};

boost::shared_ptr<Driver> odrDriver()
{
    return boost::make_shared<Driver>(boost::make_shared<const hc::ClimaticCountryList>());
}

TEST(SimulationOutputDriverTest, OutputStageOfASteadyRun)
{
    OdrRun r;
    const auto driver = odrDriver();
    DescriptorList descriptors{ParameterMap{{"bind", std::string("stale")}}};
    driver->generateOutputDescriptors(descriptors, r.options);
    ASSERT_EQ(ci::getDescriptorByBind("stale", descriptors), -1);
    ASSERT_GE(ci::getDescriptorByBind("width", descriptors), 0);

    const ParameterMap globals{
        {"u_factors", ParameterMap{{"u_factors", ParameterMap{{"inside", ParameterMap{{"id", 0}}}}}}}};
    // No condition names the surface: it is reported with nothing on it.
    ParameterMap output;
    driver->computeUFactors(r.run.graph, r.run.mesh, r.run.analysis, globals, output, descriptors);
    driver->generateOutput(r.options, r.run.graph, r.run.dictionary, r.run.solver, r.steps, ParameterMap{},
                           output, descriptors);

    // Width across the left-to-right flow: the wall's height.
    EXPECT_NEAR(ci::dparam("width", output), 1.2, 1e-12);
    EXPECT_EQ(ci::dparam("flow_error", output), 0.003);
    EXPECT_NEAR(ci::dparam("flow_error_10211C2", output), 6.0 / 66.0, 1e-15);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Analysis>>(output.at("simulation_analysis")), r.run.analysis);
    const ParameterMap* advanced = ci::pparam("advanced_results", output);
    ASSERT_NE(advanced, nullptr);
    const ParameterMap* boundary = ci::pparam("boundary", *advanced);
    ASSERT_NE(boundary, nullptr);
    // Both conditions lie on arches of the run's graph: both are used.
    EXPECT_EQ(boost::any_cast<const std::vector<ParameterMap>&>(boundary->at("boundaries")).size(), 2u);
    ASSERT_NE(ci::pparam("u_factors", output), nullptr);
    EXPECT_EQ(ci::pparam("u_factors", output)->count("u_factor_0"), 1u);
    // The U-factor block comes after the base list.
    EXPECT_EQ(boost::any_cast<std::string>(descriptors.back().at("bind")), "u_factors");
}

TEST(SimulationOutputDriverTest, UnusedConditionsAreLeftOutOfTheBoundaryList)
{
    OdrRun r;
    for (auto* arch : r.run.graph->getArches())
        if (arch->boundaryID == 1)
            arch->boundaryID = -1;
    const auto driver = odrDriver();
    DescriptorList descriptors;
    driver->generateOutputDescriptors(descriptors, r.options);
    ParameterMap output;
    driver->generateOutput(r.options, r.run.graph, r.run.dictionary, r.run.solver, r.steps, ParameterMap{},
                           output, descriptors);
    const auto& boundary = *ci::pparam("boundary", *ci::pparam("advanced_results", output));
    const auto& used = boost::any_cast<const std::vector<ParameterMap>&>(boundary.at("boundaries"));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(ci::iparam("id", used[0]), 0);
    EXPECT_EQ(boost::any_cast<const std::vector<ParameterMap>&>(boundary.at("boundaries_complete")).size(),
              2u);
}

TEST(SimulationOutputDriverTest, DriverWithoutOwnerWritesNothing)
{
    OdrRun r;
    Driver driver(boost::make_shared<const hc::ClimaticCountryList>());
    DescriptorList descriptors;
    ParameterMap output{{"keep", 1}};
    EXPECT_THROW(driver.generateOutput(r.options, r.run.graph, r.run.dictionary, r.run.solver, r.steps,
                                       ParameterMap{}, output, descriptors),
                 boost::bad_weak_ptr);
    EXPECT_EQ(output.size(), 1u);
}

TEST(SimulationOutputDriverTest, BoundaryAnalysisTableIsThePrimitiveAnalysisTable)
{
    const auto driver = odrDriver();
    EXPECT_EQ(&driver->getBoundaryAnalysisDescriptors(),
              &hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
}

} // namespace
