// The example plane wall simulated headless by the project runner and saved
// with its results, opened in a 3D document: one section whose simulator holds
// the stored results, read without a run. Expected value: the wall's U of EN
// ISO 6946 (three layers between 20 °C inside and -5 °C outside, surface
// resistances of table 7 for horizontal heat flow), 0.333 W/m²K, as README
// states for examples/plane-wall.plq.

#include "../../app/ProjectData3DTestSupport.h"
#include "../../app/PythonTaskTestSupport.h"

#include <gtest/gtest.h>

namespace Veltrin::project_3d_test
{
namespace
{

TEST(PlaneWall3DDocumentValidationTest, SimulatedExampleOpensAsOneSectionWithItsStoredResults)
{
    ScriptResources resources;
    ci::test::ScratchFolder scratch;
    const std::filesystem::path defaults(VELTRIN_DEFAULT_RESOURCES);
    const std::filesystem::path example = defaults.parent_path() / "examples" / "plane-wall.plq";
    const auto simulated = scratch / "simulated.plq";
    const auto process = test::runRunner({defaults.string(), example.string(),
                                          (scratch / "results.json").string(), "--save", simulated.string()});
    ASSERT_EQ(process.exitCode, 0) << process.standardError;

    auto document = newDocument3D(2);
    int type = -1;
    document->getProjectType(simulated.wstring(), type);
    ASSERT_EQ(type, 8);
    document->load(simulated.wstring(), type, 0);
    ASSERT_EQ(document->getNumSections(), 1);
    const auto simulator = document->getValidatorGraph3D().getSimulatorValidator(0);
    const ParameterMap* flows = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1", simulator->getParameterMap(), flows) && flows);
    double u = 0.0;
    ASSERT_TRUE(ci::get_param("u", *flows, u));
    EXPECT_NEAR(u, 0.333, 0.0005);
    const auto mesh = sectionMesh(*document, 0);
    ASSERT_NE(mesh, nullptr) << "the mesh of the stored result";
    EXPECT_NE(mesh->getBoundarySolver(), nullptr);
}

// The example as the window saves it, a 3D project file (".plz") without
// levels, simulated headless: the runner simulates its one component, and
// saved under a ".plq" name the component opens in a 2D document with that U.
TEST(PlaneWall3DDocumentValidationTest, TheExampleSavedAsA3DProjectRunsHeadless)
{
    ScriptResources resources;
    ci::test::ScratchFolder scratch;
    const std::filesystem::path defaults(VELTRIN_DEFAULT_RESOURCES);
    const std::filesystem::path example = defaults.parent_path() / "examples" / "plane-wall.plq";
    auto document = newDocument3D();
    int type = -1;
    document->getProjectType(example.wstring(), type);
    document->load(example.wstring(), type, 0);
    const auto plz = scratch / "wall.plz";
    ASSERT_TRUE(document->save(plz.wstring(), 0));

    const auto component = scratch / "component.plq";
    const auto process = test::runRunner(
        {defaults.string(), plz.string(), (scratch / "results.json").string(), "--save", component.string()});
    ASSERT_EQ(process.exitCode, 0) << process.standardError;
    const auto json = test::readJson(scratch / "results.json");
    EXPECT_NEAR(json.get<double>("simulation_1.u"), 0.333, 0.0005);

    auto project2D = newDocument();
    project2D->getProjectType(component.wstring(), type);
    ASSERT_EQ(type, 8) << "a 2D project file";
    project2D->load(component.wstring(), type, 0);
    const ParameterMap* flows = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1",
                              project2D->getValidatorGraph()->getSimulatorValidator()->getParameterMap(),
                              flows) &&
                flows);
    double u = 0.0;
    ASSERT_TRUE(ci::get_param("u", *flows, u));
    EXPECT_NEAR(u, 0.333, 0.0005);
    EXPECT_TRUE(project2D->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid());
}

} // namespace
} // namespace Veltrin::project_3d_test
