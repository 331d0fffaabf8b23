// The 3D results editor on a TetGen-meshed block with a linear field: the editor interface, the
// samples at picked surface points against the field's own values, the cache, the stacked-section
// drawing, and the arrays the canvas draws from.

#include "ResultEditor3DFixtures.h"

#include "BoundaryMeshTestSupport.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace result_editor3d_fixtures;

// One block simulation and its editor.
struct EditorScene
{
    Block block;
    Project project;
    boost::shared_ptr<Editor> editor;

    explicit EditorScene(int order = 1) : block(order)
    {
        project.add(1, block.simulationMap());
        editor = project.editor();
    }
};

TEST(ResultEditor3D, NoUndoNoSnappingAndMaterialOnALeftClickDuringSampling)
{
    EditorScene scene;
    Editor& editor = *scene.editor;
    editor.undo();
    editor.redo();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    Editor::vec2_t snapped(0, 0);
    Editor::vec2_t marker(0, 0);
    EXPECT_FALSE(editor.computeSnappedPosition({0.1, 0.1}, {0, 0}, snapped, marker, 0.1, 0.0, true, true,
                                               true, true, false, nullptr));
    EXPECT_FALSE(editor.OnMouseLeftDClick({0, 0, 0}, 0.01));
    EXPECT_FALSE(editor.OnMouseRightDown({0, 0, 0}, 0.01));
    EXPECT_FALSE(editor.OnDelete());

    const Vec3 upper(0.0, 0.4, 0.75);
    EXPECT_FALSE(editor.OnMouseLeftDown(upper, 0.01));
    EXPECT_FALSE(editor.lastSampledMaterial());
    editor.startOperation(Editor::SAMPLE_TEMPERATURE);
    EXPECT_TRUE(editor.OnMouseLeftDown(upper, 0.01));
    ASSERT_TRUE(editor.lastSampledMaterial());
    EXPECT_EQ(editor.lastSampledMaterial()->m_strName, L"B");

    // The filled material and the stored copy are separate objects.
    Editor::Material out;
    ASSERT_TRUE(editor.sampleMaterial(Vec3(1.0, 0.5, 0.25), 0.01, out));
    EXPECT_EQ(out.m_strName, L"A");
    out.m_strName = L"changed";
    EXPECT_EQ(editor.lastSampledMaterial()->m_strName, L"A");
    EXPECT_FALSE(editor.sampleMaterial(Vec3(5.0, 5.0, 5.0), 0.01, out));
}

TEST(ResultEditor3D, SamplesAtFacePointsEqualTheFieldsValues)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order == 1 ? "linear" : "quadratic");
        EditorScene scene(order);
        Editor& editor = *scene.editor;
        struct Case
        {
            const char* name;
            Vec3 point;
            double temperature, flux;
        };
        // T = 18 - 16 z: |grad T| = 16, times 1 W/mK below z = 0.5 and 2 W/mK above.
        for (const Case& c :
             {Case{"side face, lower material", {0.0, 0.3, 0.25}, 14.0, 16.0},
              Case{"side face, upper material", {1.0, 0.6, 0.8}, 5.2, 32.0},
              Case{"bottom face", {0.3, 0.7, 0.0}, 18.0, 16.0}, Case{"top face", {0.6, 0.2, 1.0}, 2.0, 32.0},
              // Off the surface by 1 mm: projected onto the side face first.
              Case{"off the surface", {-0.001, 0.5, 0.25}, 14.0, 16.0}})
        {
            SCOPED_TRACE(c.name);
            EXPECT_NEAR(editor.sampleTemperature(c.point, 0.2), c.temperature, 1e-9);
            EXPECT_NEAR(editor.sampleFlow(c.point, 0.2), c.flux, 1e-9);
            bool ok = false;
            EXPECT_NEAR(Editor::sampleTemperature(c.point, 0.2, scene.block.data, scene.block.result, &ok),
                        c.temperature, 1e-9);
            EXPECT_TRUE(ok);
        }
    }
}

TEST(ResultEditor3D, SurfaceResistanceAndFrsiOfTheBoundaryUnderThePoint)
{
    EditorScene scene;
    Editor& editor = *scene.editor;
    EXPECT_NEAR(editor.sampleSurfaceRes(Vec3(0.3, 0.3, 0.0), 0.01), 0.13, 1e-12);
    EXPECT_NEAR(editor.sampleSurfaceRes(Vec3(0.3, 0.3, 1.0), 0.01), 0.04, 1e-12);
    std::wstring text = L"unchanged";
    EXPECT_NEAR(editor.sampleSurfaceRes(Vec3(0.3, 0.3, 1.0), 0.01, 4, text), 0.04, 1e-12);
    EXPECT_NE(text.find(L"0.0400"), std::wstring::npos);

    // The bottom at 18 °C between 20 °C inside and 0 °C outside: fRsi = 18 / 20.
    text = L"unchanged";
    EXPECT_NEAR(editor.sampleFRsi(Vec3(0.4, 0.4, 0.0), 0.01, 3, text), 0.9, 1e-9);
    EXPECT_EQ(text.rfind(L"0.900", 0), 0u);
    // The top has no outside partner: 0, the text as it was.
    text = L"unchanged";
    EXPECT_EQ(editor.sampleFRsi(Vec3(0.4, 0.4, 1.0), 0.01, 3, text), 0.0);
    EXPECT_EQ(text, L"unchanged");
}

TEST(ResultEditor3D, FailedSamplesGiveZeroAndTheTemperatureTextStillFormatsIt)
{
    EditorScene scene;
    Editor& editor = *scene.editor;
    const Vec3 away(5.0, 5.0, 5.0);
    std::wstring text;
    EXPECT_EQ(editor.sampleTemperature(away, 0.01, 2, text), 0.0);
    EXPECT_EQ(text.rfind(L"0.00", 0), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"°C"), std::wstring::npos);
    EXPECT_EQ(editor.sampleFlow(away, 0.01), 0.0);
    EXPECT_EQ(editor.sampleSurfaceRes(away, 0.01), 0.0);
    bool ok = true;
    EXPECT_EQ(Editor::sampleFlow(away, 0.0, scene.block.data, scene.block.result, &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Editor::sampleTemperature({0, 0, 0}, 0.0, nullptr, scene.block.result, &ok), 0.0);
    EXPECT_FALSE(ok);

    // Without simulations nothing is sampled.
    Project empty;
    const auto none = empty.editor();
    EXPECT_EQ(none->sampleTemperature(Vec3(0.0, 0.3, 0.25), 0.01), 0.0);
    Editor::Material material;
    EXPECT_FALSE(none->sampleMaterial(Vec3(0.0, 0.3, 0.25), 0.01, material));
    EXPECT_EQ(none->sampleFRsi(Vec3(0.0, 0.3, 0.25), 0.01, 2, text), 0.0);
}

TEST(ResultEditor3D, CacheSlotFilledOnceRefilledAfterInvalidationWithTheQualitysTextureSize)
{
    struct Case
    {
        const char* quality;
        int size;
    };
    for (const Case& c : {Case{"low", 256}, Case{"medium", 512}, Case{"high", 1024}, Case{"very_high", 2048},
                          Case{"unknown", 512}})
    {
        SCOPED_TRACE(c.quality);
        EditorScene scene;
        scene.project.isotherms("general")["quality"] = std::string(c.quality);
        Editor& editor = *scene.editor;
        EXPECT_FALSE(editor.generateRenderingData(1, -1));
        ASSERT_TRUE(editor.generateRenderingData(0, -1));
        const auto item = editor.getCache()[0][0];
        ASSERT_TRUE(item->validRenderingData());
        const auto manager =
            boost::dynamic_pointer_cast<hc3::SimulationRenderingDataManager3D>(item->renderingDataManager);
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->isothermTextureSize, c.size);
        EXPECT_EQ(manager->simulationData, scene.block.data);
        ASSERT_TRUE(editor.generateRenderingData(0, -1));
        EXPECT_EQ(editor.getCache()[0][0], item);

        editor.invalidateRenderingData();
        const auto fresh = editor.getCache()[0][0];
        EXPECT_NE(fresh, item);
        EXPECT_FALSE(fresh->validRenderingData());
        ASSERT_TRUE(editor.generateRenderingData(0, -1));
        EXPECT_TRUE(fresh->validRenderingData());
    }
}

TEST(ResultEditor3D, BoundaryGraphsFromUpstreamAndTheirDrawingClearedWithTheEditor)
{
    const auto graph = rectangleSection();
    BoundaryMeshPipeline pipeline({graph});
    pipeline.setStack({StackEntry(0, 1.0)});
    Project project;
    ASSERT_TRUE(ci::AlgorithmValidator::connect(pipeline.copy, project.simulator));
    const auto editor = project.editor();

    Editor::GraphList graphs;
    editor->getBoundaryGraphs(graphs);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0], graph);
    const auto& drawing = editor->getRenderingDataManager();
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->usesBoundaryGraphs());
    EXPECT_EQ(drawing->getGraphExtrusionInput(), pipeline.stack->getGraphExtrusionInput());
    drawing->generate();
    EXPECT_FALSE(drawing->isDirty());
    ASSERT_EQ(drawing->getLayers().size(), 1u);
    EXPECT_TRUE(drawing->getLayers()[0].hasData());
    editor->clear();
    EXPECT_TRUE(drawing->isDirty());
    EXPECT_TRUE(drawing->getLayers().empty());

    // Without the steps upstream there is nothing to draw, and nothing fails.
    Project alone;
    const auto lonely = alone.editor();
    graphs.clear();
    lonely->getBoundaryGraphs(graphs);
    EXPECT_TRUE(graphs.empty());
    lonely->getRenderingDataManager()->generate();
    EXPECT_TRUE(lonely->getRenderingDataManager()->getLayers().empty());
}

TEST(ResultEditor3D, TheCanvasFindsColoursTexturesCondensationAndArrowsOfTheBlock)
{
    EditorScene scene;
    ci::ParameterMap custom{{"temperature", 10.0}, {"color", ci::math::vec4<float>(1, 0, 0, 1)}};
    scene.project.isotherms("custom")["i10"] = custom;
    scene.project.isotherms("sequence")["active"] = false;
    // The condensation colours of every boundary, as the Simulation tab's "Show colors" gives them.
    scene.project.settings("condensation")["show_isotherms"] = std::string("every");
    Editor& editor = *scene.editor;

    // Surface colours: the warm bottom (18 °C, the top of the range) red, the cold top blue.
    const auto& temperature = editor.getCurrentTemperatureData();
    ASSERT_FALSE(temperature.dirty);
    ASSERT_FALSE(temperature.positions.empty());
    int bottom = 0;
    int top = 0;
    for (std::size_t i = 0; i < temperature.positions.size(); ++i)
    {
        const auto& p = temperature.positions[i];
        const auto& c = temperature.colors[i];
        if (p.z == 0.0f)
        {
            ++bottom;
            EXPECT_NEAR(c.x, 1.0f, 1e-5);
            EXPECT_NEAR(c.z, 0.0f, 1e-5);
        }
        else if (p.z == 1.0f)
        {
            ++top;
            EXPECT_NEAR(c.x, 0.0f, 1e-5);
            EXPECT_NEAR(c.z, 1.0f, 1e-5);
        }
    }
    EXPECT_GT(bottom, 0);
    EXPECT_GT(top, 0);
    // Three boundary groups and the closing entry; every outer face carries an id.
    ASSERT_EQ(temperature.indices2.size(), 4u);
    EXPECT_EQ(temperature.indices2.back(), temperature.positions.size());

    // The 10 °C isotherm lies halfway up 2 to 18 °C: texel 256 of the medium quality's 512.
    const auto* isotherms = dynamic_cast<const hc3::SimulationIsothermsSubRenderingData<double>*>(
        &editor.getCurrentIsothermsData(false));
    ASSERT_NE(isotherms, nullptr);
    ASSERT_EQ(isotherms->textures.size(), 2u);
    const auto& texture = isotherms->textures[0];
    ASSERT_EQ(texture.size(), 4u * 512u);
    EXPECT_EQ(texture[4 * 255 + 3], 0);
    EXPECT_EQ(texture[4 * 256 + 3], 255);
    EXPECT_EQ(texture[4 * 256], 255);

    // The top's dew point 5 °C lies above its surface (2 °C): its group is opaque from texel 0 to
    // 256 (5 - 2) / 16 = 48, the others transparent.
    const auto* condensation = dynamic_cast<const hc3::SimulationIsothermsSubRenderingData<double>*>(
        &editor.getCurrentCondensationIsothermsData(false));
    ASSERT_NE(condensation, nullptr);
    ASSERT_EQ(condensation->textures.size(), 4u);
    const auto& group = condensation->textures[1];

    EXPECT_EQ(group[3], 255);
    EXPECT_EQ(group[4 * 47 + 3], 255);
    EXPECT_EQ(group[4 * 48 + 3], 0);
    for (const std::size_t g : {std::size_t(0), std::size_t(2), std::size_t(3)})
        EXPECT_EQ(condensation->textures[g][3], 0) << g;

    // Arrows: the heat flows up, from the warm bottom to the cold top; each head lies above its tail.
    const auto& arrows = editor.getCurrentFlowDirectionData();
    ASSERT_FALSE(arrows.dirty);
    ASSERT_EQ(arrows.positions.size() % 6, 0u);
    ASSERT_FALSE(arrows.positions.empty());
    for (std::size_t i = 0; i < arrows.positions.size(); i += 6)
    {
        const auto& head = arrows.positions[i];
        const auto& tail = arrows.positions[i + 1];
        ASSERT_GT(head.z, tail.z) << i;
        EXPECT_NEAR(head.x, tail.x, 1e-5);
        EXPECT_NEAR(head.y, tail.y, 1e-5);
    }
    EXPECT_FALSE(editor.getCurrentFlowData().dirty);
    // The sides are adiabatic: the points of lowest surface temperature are those of the bottom and
    // the top.
    EXPECT_EQ(editor.getCurrentMinTemperaturePoints().size(), 2u);
}

} // namespace

namespace
{

using namespace result_editor3d_fixtures;

TEST(ResultEditor3D, DynamicStepsTakeTheirResultFromTheStepAndTheMeshFromTheSimulation)
{
    Block block;
    // Step k: T = 18 - 16 z + 10 k on the same mesh.
    std::vector<boost::any> steps;
    std::vector<boost::shared_ptr<Result>> results;
    for (int k = 0; k < 3; ++k)
    {
        results.push_back(resultOf(*block.data, [k](const V3& p) { return blockField(p) + 10.0 * k; }));
        steps.emplace_back(ci::ParameterMap{{"simulation_result", results.back()},
                                            {"simulation_analysis", analyse(block.data, results.back())}});
    }
    ci::ParameterMap map = block.simulationMap();
    map["dynamic_steps"] = steps;
    map["dynamic_start_time"] = 0.0;
    map["dynamic_end_time"] = 7200.0;
    Project project;
    project.add(1, map);
    const auto editor = project.editor();
    const Vec3 side(0.0, 0.3, 0.25);
    for (const int k : {-1, 0, 2})
    {
        SCOPED_TRACE(k);
        editor->setCurrentSimulation(0, k);
        ASSERT_EQ(editor->getCurrentDynamicStep(), k);
        EXPECT_NEAR(editor->sampleTemperature(side, 0.01), 14.0 + (k < 0 ? 0.0 : 10.0 * k), 1e-9);
        ASSERT_TRUE(editor->generateRenderingData(0, k));
        const auto& item = editor->getCache()[0][static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(item->data, block.data);
        EXPECT_EQ(item->result,
                  k < 0 ? boost::shared_ptr<Result>(block.result) : results[static_cast<std::size_t>(k)]);
    }
}

} // namespace
