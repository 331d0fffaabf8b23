// Details imported from Edilclima exchange files, installed into a fresh
// section and simulated through the 2D driver: the generated section is one
// that the simulation takes, and its heat balances close.

#include "EdilclimaImport.h"
#include "EdilclimaTestSupport.h"

#include "BridgeGeneratorTestSupport.h"
#include "BridgeInstallation.h"
#include "DriverProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace edilclima_bridge_driver_test
{

using namespace edilclima_test;

TEST(EdilclimaBridgeDriverTest, ImportedDetailsSimulate)
{
    TemporaryFolder folder;
    const fs::path resources = folder.path() / "resources";
    writeFixturePictures(resources);
    const auto countries = testCountries(folder.path() / "user");

    for (const char* name : {"if_example.xml", "c_corner.xml"})
    {
        SCOPED_TRACE(name);
        const fs::path file = folder.path() / name;
        writeText(file, fixture(name));
        Veltrin::BridgeGeneratorInput input;
        ASSERT_TRUE(Veltrin::importEdilclima(file.string(), {}, countries, input, resources));
        input.syncMaterials();

        // The generator raises lengths below the minimum it records; then a second run draws the detail.
        Veltrin::BridgeGeneratorOutput first;
        Veltrin::BridgeGenerator::generate(input, {}, first);
        ASSERT_EQ(first.inputError, L"");
        Veltrin::BridgeGenerator::fixLengths(input, first);
        Veltrin::BridgeGeneratorOutput detail;
        Veltrin::BridgeGenerator::generate(input, {}, detail);
        ASSERT_EQ(detail.inputError, L"");
        Veltrin::test::expectSeedsInsideAndNoOverlap(detail);

        driver_project::DriverProject project;
        const auto installer = bridge_installation::installer(*project.graph, detail);
        ASSERT_TRUE(installer->validate())
            << std::string(installer->getError().begin(), installer->getError().end());
        ASSERT_TRUE(project.simulate())
            << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
        EXPECT_LT(project.driver->records.back().flowError, 1e-4);

        // Heat flows in at the internal boundary and out at the others.
        const auto& boundaries = project.driver->lastBoundaryAnalysis();
        ASSERT_GE(boundaries.size(), 2u);
        double sum = 0.0;
        for (const auto& boundary : boundaries)
            sum += boundary.q;
        EXPECT_GT(boundaries[0].q, 0.0);
        EXPECT_LE(std::fabs(sum), 1e-4 * boundaries[0].q);
    }
}

} // namespace edilclima_bridge_driver_test
