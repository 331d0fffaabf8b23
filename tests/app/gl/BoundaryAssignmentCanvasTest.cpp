// Assigning boundary conditions on the 3D boundary mesh through the real
// canvas: the real 3D boundary editor on two boxes made by the real boundary
// copy step, set as the canvas's boundary editor in view mode 4 with the 3D
// view on; clicks sent by the toolkit's UI-action simulator go through the
// canvas's picking frame to the editor, and the outcome is read in the mesh
// and on screen.

#include <GL/glew.h>

#include "GLCanvas.h"

#include "GuiTestEnvironment.h"

#include "BoundaryMeshEditorScene.h"
#include "Camera2DGUIManager.h"
#include "DrawingTestSupport.h"
#include "NullEditor.h"
#include "Settings.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using boundary_mesh_test::Editor;
using boundary_mesh_test::Material;
using boundary_mesh_test::Scene;
using Vec3 = ci::math::vec3<double>;
using Rgba = std::array<int, 4>;
namespace TKW = TorviKastelworksWidgets;

constexpr int width = 400;
constexpr int height = 300;

// The two boxes of the editor scene with the named area ("A" or "B") of the
// given material type.
boost::shared_ptr<ci::test3d::BoundaryGraph> boxesWith(const wchar_t* area, Material::Type type)
{
    auto graph = ci::test3d::twoAreaSection();
    for (auto* cycle : graph->getCycles())
        if (cycle->m_strName == area)
            cycle->m_type = type;
    return graph;
}

class BoundaryAssignmentCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
        frame =
            new wxFrame(nullptr, wxID_ANY, "3D boundary", wxPoint(20, 20), wxSize(width + 40, height + 60));
        canvas = Veltrin::GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                           wxSize(width, height), 0, "Torvi GL Canvas");
        canvas->setSettings(settings);
        canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
        canvas->setRenderCallback([this] { ++frames; });
        const auto none = boost::make_shared<gui_manager_test::NullEditor>();
        canvas->setConstructionLinesEditor(none);
        canvas->setGraphExtrusionEditor(none);
        canvas->setElementsGroupsEditor(none);
        canvas->setAreasEditor(none);
        canvas->setBoundaryEditor(none);
        frame->SetClientSize(width, height);
        frame->Show();
        frame->Raise();
        paint();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxSetWorkingDirectory(previousFolder);
    }

    // The editor shown in the 3D boundary view, the camera fitted to its mesh.
    void show(Scene& scene)
    {
        scene.editor->startOperation(Editor::OperationAssign);
        scene.editor->setCurrentBoundaryID(1);
        canvas->setBoundaryEditor(scene.editor);
        canvas->setViewMode(Veltrin::ViewBoundary, false);
        canvas->enable3DView(true, false);
        canvas->zoomExtent(false, 1.0, false);
        paint();
        paint();
    }
    void paint() { rendering_test::paintNewFrame(*canvas, frames); }
    // Events and frames until `done` holds (about two seconds at most).
    bool settle(const std::function<bool()>& done)
    {
        for (int i = 0; i < 400; ++i)
        {
            ci::test::processPendingEvents();
            canvas->Update();
            if (done())
                return true;
            wxMilliSleep(5);
        }
        return false;
    }

    std::array<Vec3, 3> screenCorners(const Scene& scene, int t) const
    {
        std::array<Vec3, 3> corners;
        const auto& n = scene.mesh().triangles[static_cast<std::size_t>(t)].node_indices;
        for (int k = 0; k < 3; ++k)
            canvas->getCamera()->worldToScreen(scene.mesh().positions[static_cast<std::size_t>(n[k])],
                                               corners[static_cast<std::size_t>(k)]);
        return corners;
    }
    // Twice the triangle's area on screen, positive when it faces the viewer
    // (pixel rows run downwards).
    double facingArea(const Scene& scene, int t) const
    {
        const auto c = screenCorners(scene, t);
        return -((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x));
    }
    // The window pixel of the triangle's centre.
    wxPoint centrePixel(const Scene& scene, int t) const
    {
        Vec3 pixel;
        canvas->getCamera()->worldToScreen(scene.centroidOf(t), pixel);
        return wxPoint(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
    }
    // Of the triangles `pick` accepts, the one largest on screen that faces the viewer.
    int largestFacing(const Scene& scene, const std::function<bool(int)>& pick) const
    {
        int best = -1;
        double area = 0.0;
        for (const int t : scene.faces(pick))
        {
            const double a = facingArea(scene, t);
            if (a > area)
            {
                area = a;
                best = t;
            }
        }
        return best;
    }
    // The pointer moved onto the pixel; false when it did not reach the canvas.
    bool moveTo(const wxPoint& pixel)
    {
        simulator.MouseMove(canvas->ClientToScreen(pixel));
        return settle([&] { return canvas->ScreenToClient(wxGetMousePosition()) == pixel; });
    }
    // The canvas's frame as the user sees it, into a framebuffer object.
    std::vector<Rgba> around(const wxPoint& p)
    {
        const rendering_test::CanvasPixels image = rendering_test::canvasShot(*canvas, width, height);
        std::vector<Rgba> found;
        if (image.empty())
            return found;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found.push_back(image.at(p.x + dx, p.y + dy));
        return found;
    }
    static bool shows(const std::vector<Rgba>& pixels, const boundary_mesh_test::Colour& colour)
    {
        for (const Rgba& p : pixels)
            if (std::abs(p[0] - colour.x * 255.0f) <= 12.0f && std::abs(p[1] - colour.y * 255.0f) <= 12.0f &&
                std::abs(p[2] - colour.z * 255.0f) <= 12.0f)
                return true;
        return false;
    }

    wxString previousFolder = wxGetCwd();
    wxFrame* frame = nullptr;
    Veltrin::GLCanvas* canvas = nullptr;
    int frames = 0;
    boost::shared_ptr<Veltrin::Settings> settings = boost::make_shared<Veltrin::Settings>();
    wxUIActionSimulator simulator;
};

TEST_F(BoundaryAssignmentCanvasTest, ClickDoubleClickAndUndoOnTheMesh)
{
    Scene scene;
    show(scene);
    const int face = largestFacing(scene, [&](int t) { return scene.takesConditions(t); });
    ASSERT_NE(face, -1) << "no face of the model faces the viewer";
    const wxPoint pixel = centrePixel(scene, face);
    ASSERT_TRUE(wxRect(0, 0, width, height).Contains(pixel));
    if (!moveTo(pixel))
        GTEST_SKIP() << "the pointer did not reach the canvas: another window covers it";
    const std::vector<Rgba> before = around(pixel);
    EXPECT_FALSE(shows(before, boundary_mesh_test::colourOf(1)));

    SCOPED_TRACE("a click assigns exactly the face under the pointer");
    std::vector<int> expected = scene.allIDs();
    expected[static_cast<std::size_t>(face)] = 1;
    simulator.MouseClick();
    EXPECT_TRUE(settle([&] { return scene.idOf(face) == 1; }));
    EXPECT_EQ(scene.allIDs(), expected);
    paint();
    EXPECT_TRUE(shows(around(pixel), boundary_mesh_test::colourOf(1))) << "the face shows its condition";

    SCOPED_TRACE("a double click fills the flat side around it");
    const Vec3 normal = scene.normalOf(face);
    const double plane = normal.dot(scene.centroidOf(face));
    const std::vector<int> flatSide = scene.faces(
        [&](int t)
        {
            return scene.takesConditions(t) && scene.normalOf(t).dot(normal) > 0.999 &&
                   std::abs(normal.dot(scene.centroidOf(t)) - plane) < 1e-9;
        });
    ASSERT_GT(flatSide.size(), 1u);
    const std::vector<int> afterClick = scene.allIDs();
    simulator.MouseDblClick();
    EXPECT_TRUE(settle(
        [&]
        {
            for (const int t : flatSide)
                if (scene.idOf(t) != 1)
                    return false;
            return true;
        }));
    for (std::size_t t = 0; t < afterClick.size(); ++t)
    {
        const bool onSide =
            std::find(flatSide.begin(), flatSide.end(), static_cast<int>(t)) != flatSide.end();
        EXPECT_EQ(scene.idOf(static_cast<int>(t)), onSide ? 1 : afterClick[t]) << t;
    }

    SCOPED_TRACE("undo restores the ids");
    ASSERT_TRUE(scene.editor->canUndo());
    scene.editor->undo();
    EXPECT_EQ(scene.allIDs(), afterClick);
    scene.editor->undo();
    EXPECT_EQ(scene.allIDs(), std::vector<int>(afterClick.size(), -1));
    paint();
    EXPECT_FALSE(shows(around(pixel), boundary_mesh_test::colourOf(1)));
}

TEST_F(BoundaryAssignmentCanvasTest, ClickOnAFaceThatTakesNoConditionChangesNothing)
{
    // Which side of the wall between the boxes faces the viewer decides which
    // box is adiabatic: the faint wall of the other one is then seen through
    // it, with the rest of that box behind the wall.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(boxesWith(L"A", Material::Adiabatic));
    show(*scene);
    const auto wallOf = [&](const Scene& s)
    {
        return largestFacing(s,
                             [&](int t)
                             {
                                 const Vec3 c = s.centroidOf(t);
                                 return !s.takesConditions(t) && std::abs(c.x - 0.4) < 1e-9 &&
                                        s.pickingIDOf(t) >= 0;
                             });
    };
    int wall = wallOf(*scene);
    if (wall == -1)
    {
        scene = std::make_unique<Scene>(boxesWith(L"B", Material::Adiabatic));
        show(*scene);
        wall = wallOf(*scene);
    }
    ASSERT_NE(wall, -1) << "the wall between the boxes faces the viewer from neither side";
    const wxPoint pixel = centrePixel(*scene, wall);
    ASSERT_TRUE(wxRect(0, 0, width, height).Contains(pixel));
    if (!moveTo(pixel))
        GTEST_SKIP() << "the pointer did not reach the canvas: another window covers it";
    const std::vector<int> before = scene->allIDs();
    const int framesBefore = frames;
    simulator.MouseClick();
    EXPECT_TRUE(settle([&] { return frames >= framesBefore + 2; })) << "the picking frame and the next one";
    for (const unsigned int id : scene->editor->getPickedTriangleIDs())
        EXPECT_EQ(scene->editor->resolvePickedTriangle(id), -1) << "picked through the wall: " << id;
    EXPECT_EQ(scene->allIDs(), before);
}

} // namespace
