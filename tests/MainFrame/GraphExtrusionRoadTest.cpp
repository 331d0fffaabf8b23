// The 3D structure editors on the real canvas, as far as they can be reached
// before the 3D main window exists: a GL canvas and a real "3D Structure" tab
// in one frame over a two-section stack, driven by the toolkit's simulated
// pointer. The stacked sections show their colours and hide; a drag of the
// current section moves it, disabling the tab while it lasts, and the tab's
// bridge undoes it; in the elements view two clicks place a linear element and
// a second press on its first point shows the zero-dimensions message.

#include <GL/glew.h>

#include "CanvasFrames.h"
#include "GLCanvas.h"
#include "GLCanvasUtil.h"
#include "GraphExtrusionBridge.h"
#include "GraphExtrusionStack.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanel.h"
#include "Settings.h"

#include "Camera2DGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <array>
#include <memory>
#include <vector>

namespace graph_extrusion_road_test
{
namespace
{

using namespace extrusion_test;
using Veltrin::GLCanvas;
using Veltrin::test::Rgba;
namespace TKW = TorviKastelworksWidgets;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

class GraphExtrusionRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        frame = new wxFrame(nullptr, wxID_ANY, "3D structure", wxPoint(0, 0), wxSize(900, 400));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        tab = new Veltrin::NB3DPanel(frame);
        tab->init(Veltrin::TabPanelInitStruct());
        canvas = GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                  wxSize(kWidth, kHeight), 0, "Torvi GL Canvas");
        sizer->Add(tab, 0, wxEXPAND);
        sizer->Add(canvas, 0);
        frame->SetSizer(sizer);
        // No snapping: the editors get the pointer's own 3D position.
        ci::ParameterMap snap;
        snap["vertices"] = false;
        snap["lines"] = false;
        settings->m_parameters["snap"] = snap;
        canvas->setSettings(settings);
        canvas->setRenderCallback([this] { ++frames; });

        stack.addGraph(squareGraph<Areas>(0, 0, 4, {1, 0, 0, 1}));
        stack.addGraph(squareGraph<Areas>(5, 0, 4, {0, 0, 1, 1}));
        stack.addSection(0);
        stack.addSection(1);
        editor =
            boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack.input, stack.step, 40);
        elements = boost::make_shared<ci::geometry::ElementsGraphExtrusionGUIManager>(nullptr, stack.input,
                                                                                      stack.step, 40);
        elements->setCallbacks([](boost::shared_ptr<ci::heat_conduction_3d::SectionElement>) { return true; },
                               {});
        tab->setGraphExtrusionManager(editor);
        canvas->setGraphExtrusionEditor(editor);
        canvas->setElementsGroupsEditor(elements);

        frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() | wxSTAY_ON_TOP);
        frame->Show();
        frame->Raise();
        paint();
        canvas->setViewMode(Veltrin::ViewGraphExtrusion, false);
        canvas->enable3DView(true, false);
        canvas->zoomExtent(false, 1.0, false);
        paint();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    void paint() { Veltrin::test::paintNextFrame(*canvas, frames); }
    void settle(int ms)
    {
        for (int i = 0; i < ms / 5; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(5);
        }
    }
    // The colour of the pixel showing a world point, in the canvas's present frame.
    // The canvas's present frame, RGBA rows from the bottom.
    std::vector<unsigned char> shot()
    {
        paint();
        return Veltrin::test::presentFrame(*canvas, kWidth, kHeight);
    }
    static Rgba pixelIn(const std::vector<unsigned char>& image, const wxPoint& p)
    {
        return Veltrin::test::pixelIn(image, kWidth, kHeight, p);
    }
    Rgba colourAt(const Vec3& world) { return pixelIn(shot(), pixelOf(world)); }
    Rgba colourAtPixel(const wxPoint& p) { return pixelIn(shot(), p); }
    wxPoint pixelOf(const Vec3& world) const
    {
        Vec3 pixel;
        canvas->getCamera()->worldToScreen(world, pixel);
        return wxPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // Moves the real pointer over a world point; false when it never reached the canvas.
    bool pointTo(const Vec3& world)
    {
        const int before = moves;
        simulator.MouseMove(canvas->ClientToScreen(pixelOf(world)));
        for (int i = 0; i < 60 && moves == before; ++i)
            settle(5);
        return moves != before;
    }

    wxString previousFolder = wxGetCwd();
    wxFrame* frame = nullptr;
    Veltrin::NB3DPanel* tab = nullptr;
    GLCanvas* canvas = nullptr;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
    Stack stack;
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> editor;
    boost::shared_ptr<ci::geometry::ElementsGraphExtrusionGUIManager> elements;
    wxUIActionSimulator simulator;
    int frames = 0;
    int moves = 0;
};

bool reddish(const Rgba& c)
{
    return c[0] > 120 && c[1] < 80 && c[2] < 80;
}
bool bluish(const Rgba& c)
{
    return c[2] > 120 && c[0] < 80 && c[1] < 80;
}

TEST_F(GraphExtrusionRoadTest, TheStackShowsItsSectionsAndAHiddenOneLeavesTheBackground)
{
    // The top left corner of the canvas shows nothing of the model.
    const Rgba background = colourAtPixel(wxPoint(4, 4));
    EXPECT_TRUE(reddish(colourAt(Vec3(2, 2, 1)))) << "section 0's top";
    EXPECT_TRUE(bluish(colourAt(Vec3(7, 2, 2)))) << "section 1's top";
    ci::ParameterMap hidden = stack.input->getGraphParams(1);
    hidden["visible"] = false;
    editor->setGraphParams(1, hidden);
    EXPECT_EQ(colourAt(Vec3(7, 2, 2)), background);
    EXPECT_TRUE(reddish(colourAt(Vec3(2, 2, 1))));
}

TEST_F(GraphExtrusionRoadTest, DraggingTheCurrentSectionMovesItAndTheTabUndoesIt)
{
    canvas->Bind(wxEVT_MOTION,
                 [this](wxMouseEvent& e)
                 {
                     ++moves;
                     e.Skip();
                 });
    editor->setCurrentSection(0);
    editor->startOperation(ci::geometry::GraphExtrusionGUIManager::OperationMoveSection);
    paint();
    if (!pointTo(Vec3(1.5, 2.5, 1)))
        GTEST_SKIP() << "the pointer did not reach the canvas";
    ASSERT_TRUE(tab->IsEnabled());
    simulator.MouseDown();
    settle(60);
    EXPECT_EQ(editor->getOperationStep(), 1) << "the press started the move";
    EXPECT_FALSE(tab->IsEnabled()) << "the tab is disabled during the drag";
    pointTo(Vec3(2.5, 2.5, 1));
    settle(300);
    simulator.MouseUp();
    settle(60);
    EXPECT_EQ(editor->getOperationStep(), 0);
    EXPECT_TRUE(tab->IsEnabled());
    double tx = 0.0;
    double ty = 0.0;
    ci::get_param("s_tx", stack.input->getGraphParams(0), tx);
    ci::get_param("s_ty", stack.input->getGraphParams(0), ty);
    EXPECT_NEAR(tx, 1.0, 0.05) << "the dragged distance along x";
    EXPECT_NEAR(ty, 0.0, 0.05);

    ASSERT_TRUE(tab->getGraphExtrusionBridge()->canUndo());
    tab->getGraphExtrusionBridge()->undo();
    ci::get_param("s_tx", stack.input->getGraphParams(0), tx);
    EXPECT_DOUBLE_EQ(tx, 0.0);
}

TEST_F(GraphExtrusionRoadTest, TwoClicksPlaceALinearElementAndAPressOnItsFirstPointIsRefused)
{
    canvas->Bind(wxEVT_MOTION,
                 [this](wxMouseEvent& e)
                 {
                     ++moves;
                     e.Skip();
                 });
    canvas->setViewMode(Veltrin::ViewElementsGroups, false);
    canvas->enable3DView(true, false);
    canvas->zoomExtent(false, 1.0, false);
    elements->startOperation(ci::geometry::ElementsGraphExtrusionGUIManager::OperationNewLinear);
    paint();
    if (!pointTo(Vec3(1, 1, 1)))
        GTEST_SKIP() << "the pointer did not reach the canvas";
    simulator.MouseClick();
    // Past the toolkit's double-click time, so that the next press is a press.
    settle(700);
    ASSERT_EQ(elements->getOperationStep(), 1) << "the first point is placed";

    // A press on the first point: the message, and the operation as it was.
    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_OK);
    simulator.MouseDown();
    settle(60);
    simulator.MouseUp();
    settle(60);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_NE(answers.messages()[0].Find("zero dimensions"), wxNOT_FOUND) << answers.messages()[0];
    EXPECT_EQ(elements->getOperationStep(), 1);
    EXPECT_TRUE(elements->getSectionElements().empty());

    pointTo(Vec3(3, 1, 1));
    settle(700);
    simulator.MouseClick();
    settle(100);
    ASSERT_EQ(elements->getSectionElements().size(), 1u);
    const auto& points = elements->getSectionElements()[0]->getPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x - points[0].x, 2.0, 0.05);
    EXPECT_NEAR(points[0].z, 1.0, 0.05) << "on the top of section 0";

    // Its text is drawn at its anchor, just right of the element's centre.
    const wxPoint centre = pixelOf(elements->getSectionElements()[0]->center());
    const std::vector<unsigned char> image = shot();
    int white = 0;
    for (int dx = 4; dx < 60; ++dx)
        for (int dy = -16; dy <= 16; ++dy)
        {
            const Rgba c = pixelIn(image, wxPoint(centre.x + dx, centre.y + dy));
            white += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    EXPECT_GT(white, 10) << "no text beside the element";
}

} // namespace
} // namespace graph_extrusion_road_test
