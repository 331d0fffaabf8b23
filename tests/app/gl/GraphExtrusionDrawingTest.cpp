// The 3D drawing of a stacked model and of the 3D section elements, through
// the real camera in a 3D view, from a two-layer model built here and the
// editor stand-ins of the 3D model.

#include "DrawingStateCheck.h"
#include "ModelDrawingFixture.h"

#include "CameraView.h"
#include "CyclicRenderingDataManagerInst.h"
#include "GraphExtrusionStack.h"
#include "NullEditor.h"
#include "Rendering.h"
#include "RenderingGraphExtrusion.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/SectionElement.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>

namespace
{

using namespace rendering_test;
using Vec3 = ci::math::vec3<double>;
using Areas = ci::geometry::AreasGraph2D;
using AreasData = ci::geometry::CyclicRenderingDataManager<Areas>;
using Color = ci::math::vec4<float>;

bool reddish(const Rgba& c)
{
    return c[0] > 150 && c[1] < 80 && c[2] < 80;
}
bool bluish(const Rgba& c)
{
    return c[2] > 150 && c[0] < 80 && c[1] < 80;
}

// The model: a red 3 x 3 square (z 0 to 1) in layer 0 and a blue one (z 1
// to 2) in layer 1, seen from above in a 3D view.
class GraphExtrusionDrawingTest : public ModelDrawingFixture
{
protected:
    void SetUp() override
    {
        ModelDrawingFixture::SetUp();
        world.end();
        camera->setView(L"3d",
                        Veltrin::CameraView(Vec3(5, 5, 0), 1.0, 0.0, 0.0, 0.0, 0.0, Vec3(5, 5, 0), true));
        camera->setCurrentView(L"3d");
        camera->zoomExtent(Vec3(0, 0, 0), Vec3(10, 10, 0), 1.0, 0.0);
        world.begin(2.0);
        ASSERT_TRUE(camera->isInterpolatedView3D());
        glEnable(GL_LIGHT0);
    }
    void TearDown() override
    {
        glDisable(GL_LIGHT0);
        ModelDrawingFixture::TearDown();
    }
    void draw(bool currentSection = false)
    {
        expectStateKept(
            [&]
            {
                Veltrin::renderGraphExtrusion(settings, objects, text, editor,
                                              editor->getRenderingDataManager(), currentSection, true, false);
            });
        read();
    }
    Rgba top(double x, double y, double z) const { return world.at(Vec3(x, y, z)); }

    // A red 3 x 3 square (z 0 to 1) in section 0 and a blue one (z 1 to 2) in section 1.
    static extrusion_test::Stack twoSections()
    {
        extrusion_test::Stack stack;
        stack.addGraph(extrusion_test::squareGraph<Areas>(1, 1, 3, {1, 0, 0, 1}));
        stack.addGraph(extrusion_test::squareGraph<Areas>(6, 6, 3, {0, 0, 1, 1}));
        stack.addSection(0);
        stack.addSection(1);
        return stack;
    }

    void setVisible(int section, bool visible)
    {
        ci::ParameterMap map = stack.input->getGraphParams(section);
        map["visible"] = visible;
        editor->setGraphParams(section, map);
    }

    extrusion_test::Stack stack = twoSections();
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> editor =
        boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack.input, stack.step, 40);
};

TEST_F(GraphExtrusionDrawingTest, StylesAndHiddenLayers)
{
    draw();
    EXPECT_FALSE(editor->getRenderingDataManager()->isDirty());
    EXPECT_TRUE(reddish(top(2.5, 2.5, 1))) << show(top(2.5, 2.5, 1));
    EXPECT_TRUE(bluish(top(7.5, 7.5, 2))) << show(top(7.5, 7.5, 2));
    EXPECT_TRUE(near(top(5, 5, 0), white));

    // Hidden sections are not drawn.
    world.clear();
    setVisible(1, false);
    draw();
    EXPECT_TRUE(reddish(top(2.5, 2.5, 1)));
    EXPECT_TRUE(near(top(7.5, 7.5, 2), white)) << show(top(7.5, 7.5, 2));
    setVisible(1, true);

    // X-ray: half of the material over half of the background.
    world.clear();
    settings.renderStyle = 2;
    draw();
    const Rgba xray = top(2.5, 2.5, 1);
    EXPECT_GT(xray[0], 200) << show(xray);
    EXPECT_NEAR(xray[1], 128, 40) << show(xray);

    // Wire: the faces' edges only; inside a face the background shows.
    world.clear();
    settings.renderStyle = 1;
    draw();
    int redEdge = 0;
    for (int dx = -2; dx <= 2; ++dx)
        redEdge += reddish(world.at(Vec3(1.0 + 0.05 * dx, 2.0, 1))) ? 1 : 0;
    EXPECT_GT(redEdge, 0);
    EXPECT_TRUE(near(top(1.4, 3.6, 1), white) || near(top(3.6, 1.4, 1), white));

    // Without data nothing is drawn.
    world.clear();
    settings.renderStyle = 0;
    expectStateKept(
        [&] { Veltrin::renderGraphExtrusion(settings, objects, text, editor, {}, true, true, false); });
    read();
    EXPECT_TRUE(near(top(2.5, 2.5, 1), white));
}

TEST_F(GraphExtrusionDrawingTest, CurrentSectionAsWireframeMovedByThePendingOffset)
{
    settings.constructionLinesColor = {0, 1, 0, 1};
    const auto greenNear = [&](double x, double y, double z)
    {
        for (int d = -2; d <= 2; ++d)
            if (near(world.at(Vec3(x + 0.05 * d, y, z)), green, 40))
                return true;
        return false;
    };
    struct Case
    {
        const char* what;
        int section;
        bool moving;
        bool atLayer1, atLayer0;
    };
    const Case cases[] = {
        {"section 1", 1, false, true, false},
        {"section 1 being moved over section 0", 1, true, false, true},
        {"no section", -1, false, false, false},
        {"beyond the stack", 2, false, false, false},
    };
    for (const Case& c : cases)
    {
        world.clear();
        editor->stopOperations();
        editor->getRenderingDataManager()->generate();
        editor->setCurrentSection(c.section);
        if (c.moving)
        {
            editor->startOperation(ci::geometry::GraphExtrusionGUIManager::OperationMoveSection);
            ASSERT_TRUE(editor->OnMouseLeftDown(Vec3(7, 7, 1), 0.01));
            editor->OnMouseMotion(Vec3(2, 2, 1), true, false, 0.01);
            ASSERT_EQ(editor->getPendingOffset(), Vec3(-5, -5, 0));
        }
        draw(true);
        EXPECT_EQ(greenNear(6, 7.5, 2), c.atLayer1) << c.what;
        EXPECT_EQ(greenNear(1, 2.5, 2), c.atLayer0) << c.what;
    }
    // Armed but not under way: drawn where it is.
    world.clear();
    editor->stopOperations();
    editor->setCurrentSection(1);
    editor->startOperation(ci::geometry::GraphExtrusionGUIManager::OperationMoveSection);
    draw(true);
    EXPECT_TRUE(greenNear(6, 7.5, 2));
    // Without currentSection no wireframe.
    world.clear();
    editor->stopOperations();
    draw(false);
    EXPECT_FALSE(greenNear(6, 7.5, 2));
}

TEST_F(GraphExtrusionDrawingTest, TheBoundaryGraphVariantDrawsToo)
{
    extrusion_test::Stack boundaryStack;
    boundaryStack.addGraph(extrusion_test::squareGraph<extrusion_test::Boundary>(1, 1, 3, {1, 0, 0, 1}));
    boundaryStack.addSection(0);
    const auto step = boundaryStack.step;
    const auto data = boost::make_shared<ci::geometry::GraphExtrusionRenderingDataManager>(
        [step](ci::geometry::GraphExtrusionRenderingDataManager::graphs_t& graphs)
        { step->getGraphs(graphs); },
        boundaryStack.input, true);
    expectStateKept(
        [&] { Veltrin::renderGraphExtrusion(settings, objects, text, nullptr, data, false, true, false); });
    read();
    EXPECT_TRUE(reddish(top(2.5, 2.5, 1))) << show(top(2.5, 2.5, 1));
    EXPECT_TRUE(near(top(7.5, 7.5, 1), white));
}

// A linear 3D element from (from, 5) to (to, 5) at height h, named.
boost::shared_ptr<ci::heat_conduction_3d::SectionElement>
linear(double h, const std::wstring& name, bool locked, double from = 2.0, double to = 8.0)
{
    auto element = boost::make_shared<ci::heat_conduction_3d::SectionElementLinear>();
    element->setPoints({Vec3(from, 5, h), Vec3(to, 5, h)});
    element->getParameterMap()["name"] = name;
    element->getParameterMap()["locked"] = locked;
    element->getParameterMap()["psi"] = 0.05;
    return element;
}

TEST_F(GraphExtrusionDrawingTest, SectionElementsOverTheModel)
{
    auto elements = boost::make_shared<ci::geometry::ElementsGraphExtrusionGUIManager>(nullptr, stack.input,
                                                                                       stack.step, 40);
    settings.elementsColor = {0, 0, 1, 1};
    settings.highlightColor = {0, 1, 0, 1};
    // Inside the red prism: seen through it all the same. Long enough that
    // its texts at the centre and halfway to either end keep apart.
    auto& list = elements->getSectionElementsInternal();
    list.push_back(linear(0.5, L"AAAA", false, 0.5, 9.5));
    list.push_back(linear(0.5, L"AAAA", true, 0.5, 9.5));
    list.push_back(linear(0.5, L"AAAA", false, 0.5, 9.5));
    list.push_back(linear(0.5, L"AAAA", false, 0.5, 9.5));
    EXPECT_FALSE(Veltrin::renderElementsGroups3D(settings, objects, text,
                                                 boost::make_shared<gui_manager_test::NullEditor>(), false));
    text.labelScreenInfos.clear();
    bool drawn = false;
    expectStateKept([&]
                    { drawn = Veltrin::renderElementsGroups3D(settings, objects, text, elements, false); });
    EXPECT_TRUE(drawn);
    read();
    EXPECT_TRUE(reddish(top(1.5, 3.5, 1))) << "the model, while editing";
    EXPECT_TRUE(near(world.at(Vec3(1.0, 5, 0.5)), blue, 40)) << show(world.at(Vec3(1.0, 5, 0.5)));

    // Texts: one per element with its label id, at the first free anchor (the
    // centre, then halfway to each end); the fourth finds none free and stays
    // at its last candidate, the centre.
    ASSERT_EQ(text.labelScreenInfos.size(), 4u);
    const auto& infos = text.labelScreenInfos;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(infos[static_cast<std::size_t>(i)].labelId, i);
    EXPECT_NE(infos[1].x, infos[0].x);
    EXPECT_NE(infos[2].x, infos[0].x);
    EXPECT_NE(infos[2].x, infos[1].x);
    EXPECT_EQ(infos[3].x, infos[0].x);
    EXPECT_EQ(infos[3].y, infos[0].y);

    // In the result views only the elements: no model, no handles.
    world.clear();
    text.labelScreenInfos.clear();
    text.placedLabels.clear();
    expectStateKept([&]
                    { drawn = Veltrin::renderElementsGroups3D(settings, objects, text, elements, true); });
    EXPECT_TRUE(drawn);
    read();
    EXPECT_TRUE(near(top(1.5, 3.5, 1), white)) << show(top(1.5, 3.5, 1));
    EXPECT_EQ(text.labelScreenInfos.size(), 4u);
}

TEST_F(GraphExtrusionDrawingTest, HandlesShowWhetherTheElementIsLocked)
{
    settings.elementsColor = {0, 0, 1, 1};
    settings.highlightColor = {0, 1, 0, 1};
    for (const bool locked : {false, true})
    {
        extrusion_test::Stack empty;
        auto elements = boost::make_shared<ci::geometry::ElementsGraphExtrusionGUIManager>(
            nullptr, empty.input, empty.step, 40);
        elements->getSectionElementsInternal().push_back(linear(0.5, L"", locked));
        world.clear();
        expectStateKept([&] { Veltrin::renderElementsGroups3D(settings, objects, text, elements, false); });
        read();
        EXPECT_TRUE(near(world.at(Vec3(8, 5, 0.5)), locked ? blue : green, 40))
            << locked << " " << show(world.at(Vec3(8, 5, 0.5)));
    }
}

TEST(GraphExtrusionTextTest, ElementTextsInDisplayUnits)
{
    Veltrin::TextData text;
    text.lengthFormat = L"%.2f";
    text.sectionElementFormat = L"%.3f";
    auto element = linear(0.0, L"", false);
    EXPECT_EQ(Veltrin::graph_extrusion::elementText(*element, text, {}),
              L"L: 6.00 m\nψ: 0.050 W/mK\nψxL: 0.300 W/K");
    element->getParameterMap()["name"] = std::wstring(L"Sill");
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"US");
    const std::wstring us = Veltrin::graph_extrusion::elementText(*element, text, units);
    EXPECT_EQ(us.substr(0, 5), L"Sill\n");
    // 6 m = 19.69 ft and 0.05 W/mK = 0.029 Btu ft/(h ft² F); their product is
    // not the heat flow per kelvin, which is 0.3 W/K = 0.3 x 3.412141633 / 1.8
    // = 0.569 Btu/(h °F).
    EXPECT_NE(us.find(L"L: 19.69 ft\n"), std::wstring::npos);
    EXPECT_NE(us.find(L"ψ: 0.029 "), std::wstring::npos);
    EXPECT_NE(us.find(L"ψxL: 0.569 Btu/(h*°F)"), std::wstring::npos) << us;

    ci::geometry::ElementsRenderingData data;
    data.center = Vec3(5, 5, 0);
    data.handles = {Vec3(2, 5, 0), Vec3(8, 5, 0), Vec3(5, 5, 0)};
    EXPECT_EQ(Veltrin::graph_extrusion::labelAnchors(data),
              (std::vector<Vec3>{Vec3(5, 5, 0), Vec3(3.5, 5, 0), Vec3(6.5, 5, 0), Vec3(5, 5, 0)}));
}

} // namespace
