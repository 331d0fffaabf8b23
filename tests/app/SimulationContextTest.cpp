// The simulation context: it owns the project's 2D driver, hands it the
// project's graph and image library, answers the scripts' interface query
// with it and clears it.

#include "ProjectDataTestSupport.h"

#include "SimulationContext.h"

#include "ValidatorGraphSimulatorInst.h"

#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/SimulatorInterface.h"
#include "image/gl/ImageLibraryOGL.h"
#include "interface/Task.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace Veltrin::test
{
namespace
{

using Countries = std::vector<ci::heat_conduction_2d::ClimaticCountry>;

// Each test gets its own country list and resource folder. The list is empty, which is enough
// because the tests compare which object is held, not its contents.
class SimulationContextTest : public ::testing::Test
{
protected:
    const boost::shared_ptr<const Countries> countries = boost::make_shared<const Countries>();
    ScopedResourceFolder resources;

    // A cleared document holds one section, as a new project does.
    static boost::shared_ptr<ProjectData> makeOneSectionDocument()
    {
        auto document = makeDocument();
        document->clear(true, false, "");
        return document;
    }
};

TEST_F(SimulationContextTest, BuildsItsDriverOverTheSameCountries)
{
    SimulationContext context(countries);
    // Comparing shared pointers checks identity: context and driver must hold this very list, and
    // an equal copy would fail.
    EXPECT_EQ(context.getClimaticCountries(), countries);
    ASSERT_TRUE(context.getSimulator());
    EXPECT_EQ(context.getSimulator()->getClimaticCountries(), countries);
    EXPECT_FALSE(context.getValidatorGraph());
    EXPECT_FALSE(context.getImageLibrary());
}

TEST_F(SimulationContextTest, AnswersTheSimulatorIdWithItsDriverSharingOwnership)
{
    auto context = boost::make_shared<SimulationContext>(countries);
    const auto driver = context->getSimulator();

    boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> simulator;
    ASSERT_TRUE(context->query_interface(ci::heat_conduction_2d::iid_simulator, &simulator));
    // The cast is needed because the interface part of the driver may lie at another address than
    // the driver object itself.
    EXPECT_EQ(simulator.get(), static_cast<ci::heat_conduction_2d::i_simulator_t*>(driver.get()));
    // Equal addresses alone would not show shared ownership. When neither pointer orders before
    // the other by owner, both use the same control block, so either one keeps the driver alive.
    EXPECT_FALSE(simulator.owner_before(driver) || driver.owner_before(simulator));

    // A task keeps the driver it received even when the project drops the context.
    context.reset();
    // The two owners left are driver and simulator. A count of 3 would mean that something still
    // held on to the driver after the context was gone.
    EXPECT_EQ(driver.use_count(), 2);
}

TEST_F(SimulationContextTest, AnyOtherIdAnswersFalseAndLeavesTheOutPointer)
{
    SimulationContext context(countries);
    // The out pointer starts non-null so that a refused query which cleared or replaced it would
    // be noticed.
    const auto before = boost::make_shared<int>(7);
    boost::shared_ptr<void> out = before;
    for (const ci::iid_t* iid : {&ci::iid_task, &ci::heat_conduction_2d::iid_seri})
    {
        EXPECT_FALSE(context.query_interface(*iid, &out));
        EXPECT_EQ(out, before);
    }
}

TEST_F(SimulationContextTest, HandsTheGraphAndTheImageLibraryToTheDriver)
{
    const auto document = makeOneSectionDocument();
    SimulationContext context(countries);
    const auto& driver = *context.getSimulator();

    std::vector<ci::ParameterMap> geometry;
    // Until a graph is set, asking for geometry throws instead of returning an empty list. The
    // exception type is the one raised when a shared pointer is made from an expired or empty weak
    // pointer.
    EXPECT_THROW(driver.getGeometryInfo(geometry), boost::bad_weak_ptr);
    context.setValidatorGraph(document->getValidatorGraph());
    EXPECT_EQ(context.getValidatorGraph(), document->getValidatorGraph());
    driver.getGeometryInfo(geometry);
    // One entry, matching the document's single section.
    EXPECT_EQ(geometry.size(), 1u);

    // The driver has no getter for its library: its share of the ownership shows it holds it.
    const auto& library = document->getImageLibrary();
    // Taken as a baseline because the document already owns the library. Setting it adds two
    // owners, the context and the driver, so a count of 1 would become 3.
    const long held = library.use_count();
    context.setImageLibrary(library);
    EXPECT_EQ(context.getImageLibrary(), library);
    EXPECT_EQ(library.use_count(), held + 2);
    // Null has to reach the driver as well: if only the context let go, the count would stay one
    // above the baseline.
    context.setImageLibrary(nullptr);
    EXPECT_EQ(library.use_count(), held);
}

TEST_F(SimulationContextTest, TheDocumentsContextDrivesTheDocumentsGraph)
{
    const auto document = makeOneSectionDocument();
    std::vector<ci::ParameterMap> geometry;
    // No setter is called here, so the result depends on the document having handed its graph to
    // its own context.
    document->getSimulationContext()->getSimulator()->getGeometryInfo(geometry);
    EXPECT_EQ(geometry.size(), 1u);
}

TEST_F(SimulationContextTest, ClearDropsTheErrorOfTheLastRun)
{
    const auto document = makeOneSectionDocument();
    const auto& context = document->getSimulationContext();
    auto& driver = *context->getSimulator();

    ci::ParameterMap output;
    ci::DescriptorList descriptors;
    // This run is expected to fail, to leave an error behind. The two assertions after it stop the
    // test if no code or text was recorded, since clear() would then have nothing to drop.
    EXPECT_FALSE(driver.simulate(5, 0, 0, {}, {}, {}, output, descriptors, {}));
    ASSERT_NE(driver.getLastError(), 0);
    ASSERT_FALSE(driver.getLastErrorString().empty());

    // Must reset the code and the text together, and the driver is reached through a reference
    // taken before the call, so the same driver object is checked afterwards.
    context->clear();
    EXPECT_EQ(driver.getLastError(), 0);
    EXPECT_TRUE(driver.getLastErrorString().empty());
}

} // namespace
} // namespace Veltrin::test
