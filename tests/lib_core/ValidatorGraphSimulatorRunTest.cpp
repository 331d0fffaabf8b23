#include "ValidatorGraphSimulatorInst.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace
{

using ci::heat_conduction_2d::ValidatorGraphSimulator2D;

boost::shared_ptr<ValidatorGraphSimulator2D> makeDriver()
{
    return boost::make_shared<ValidatorGraphSimulator2D>(
        boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
}

TEST(ValidatorGraphSimulatorRunTest, QueryInterfaceHandsOutTheDriverForTheSimulatorIdOnly)
{
    const auto driver = makeDriver();
    boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> out;
    ASSERT_TRUE(driver->query_interface(ci::heat_conduction_2d::iid_simulator, &out));
    EXPECT_EQ(out.get(), driver.get());
}

} // namespace
