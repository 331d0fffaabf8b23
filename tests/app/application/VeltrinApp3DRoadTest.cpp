// The whole 3D road in the application's own run, from the empty project of
// the start: a two-layer wall 1 m high (0.2 m of the standard material, 0.1 m
// of insulation) drawn, filled and given its conditions on the first
// section; the Lines tab's clone button makes the second section; the 3D
// structure tab stacks both, 1 m and 0.5 m deep as typed, and refuses a
// typed depth of 0; the View menu's standard views turn and fit the stack;
// the Boundary tab on "3D" carries the conditions onto the model's mesh, and
// a double click on each end cap gives it "Adiabatic"; Simulate with the
// Simulation tab on "3D". The model is the plane wall with adiabatic ends,
// so the flow entering through the inner face is A·ΔT/(Rsi + Σd/λ + Rse)
// with A = 1 m × 1.5 m and ΔT = 20 K, and the temperature view runs from the
// ramp's warm end to its cold end across the wall. Saved as "wall.plz",
// left for a new project and opened again, it shows the same flow at once.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LinesPanel3D.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NB3DPanel.h"
#include "NB3DPanelRules.h"
#include "NativeWindowInput.h"
#include "ProjectData3D.h"
#include "ReportTagFactory.h"
#include "RichTextPictures.h"
#include "RichTextReportFrame.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel3D.h"
#include "VeltrinApp.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace veltrin_app_test
{
namespace
{

using Veltrin::test::findIn;
using Vec3 = ci::math::vec3<double>;

boost::shared_ptr<Veltrin::ProjectData3D> project3D(const Veltrin::MainFrame3D& frame)
{
    return boost::dynamic_pointer_cast<Veltrin::ProjectData3D>(frame.getProject());
}

// The canvas painted until two frames in a row read back the same (a change
// of view is blended over a few frames).
void settleCanvas(Veltrin::GLCanvas& canvas)
{
    wxImage before;
    for (int i = 0; i < 40; ++i)
    {
        paint(canvas);
        wxImage now;
        canvas.getScreenshot(now, 0, 0);
        if (now.IsOk() && before.IsOk() && now.GetSize() == before.GetSize() &&
            std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), before.GetData()))
            return;
        before = now;
    }
}

// The box of the pixels at which `accept` holds; empty when it holds at none.
wxRect extentOfPixels(const wxImage& image, const std::function<bool(int, int)>& accept)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (accept(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left || bottom < top)
        return {};
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The box of an image's pixels that differ from its corner (the
// background), the canvas's axis cross in the lower left corner left out.
wxRect drawnExtent(const wxImage& image)
{
    if (!image.IsOk())
        return {};
    const auto at = [&](int x, int y) {
        return std::array<int, 3>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    };
    const auto background = at(1, 1);
    const wxRect axes(0, image.GetHeight() - 64, 64, 64);
    return extentOfPixels(image,
                          [&](int x, int y)
                          {
                              const auto c = at(x, y);
                              return !axes.Contains(x, y) && std::abs(c[0] - background[0]) +
                                                                     std::abs(c[1] - background[1]) +
                                                                     std::abs(c[2] - background[2]) >=
                                                                 30;
                          });
}

// The drawn box of the canvas after the standard view `id` of the View menu.
wxRect standardViewExtent(Veltrin::MainFrame& frame, int id)
{
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    command(frame, id);
    settleCanvas(canvas);
    wxImage image;
    canvas.getScreenshot(image, 0, 0);
    return drawnExtent(image);
}

// The box of an image's pixels whose colour `accept` takes.
wxRect extentWhere(const wxImage& image, const std::function<bool(int, int, int)>& accept)
{
    return extentOfPixels(image, [&](int x, int y)
                          { return accept(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); });
}

// Width over height of a box, 0 for an empty one.
double aspect(const wxRect& box)
{
    return box.height > 0 ? static_cast<double>(box.width) / box.height : 0.0;
}

// The pictures a report tag occurrence writes into an empty control.
std::vector<wxImage> pictures(Veltrin::ReportTagFactory& factory, wxRichTextCtrl& control,
                              const std::wstring& occurrence)
{
    control.Clear();
    EXPECT_TRUE(factory.toRichText(occurrence, &control)) << wxString(occurrence).utf8_string();
    return ci::test::picturesIn(control);
}

// The triangles of the model's boundary mesh with their centres, outward
// normals and conditions.
class MeshFaces
{
public:
    using Mesh = ci::geometry::BoundaryGraphExtrusionGUIManager::Mesh;
    explicit MeshFaces(const Mesh& mesh) : m_mesh(mesh) {}

    std::vector<int> where(const std::function<bool(const Vec3& centre, const Vec3& normal)>& accept) const
    {
        std::vector<int> found;
        for (std::size_t t = 0; t < m_mesh.triangles.size(); ++t)
        {
            const auto& n = m_mesh.triangles[t].node_indices;
            const Vec3& a = m_mesh.positions[static_cast<std::size_t>(n[0])];
            const Vec3& b = m_mesh.positions[static_cast<std::size_t>(n[1])];
            const Vec3& c = m_mesh.positions[static_cast<std::size_t>(n[2])];
            Vec3 normal = (b - a).cross(c - a);
            normal = normal / std::sqrt(normal.dot(normal));
            if (ci::geometry::isTriangleBoundary(m_mesh.triangles[t], static_cast<int>(t), m_mesh.edges,
                                                 m_mesh.volumes) &&
                accept((a + b + c) / 3.0, normal))
                found.push_back(static_cast<int>(t));
        }
        return found;
    }
    int idOf(int t) const { return m_mesh.triangles[static_cast<std::size_t>(t)].data.boundary_id; }
    std::vector<int> ids(const std::vector<int>& triangles) const
    {
        std::vector<int> out;
        for (const int t : triangles)
            out.push_back(idOf(t));
        return out;
    }

private:
    const Mesh& m_mesh;
};

// The heat flows Q (W, positive entering) of the conditions named
// "Internal Environment" in the boundary analysis of the Simulation tab's
// current results.
std::vector<double> innerFlows(Veltrin::MainFrame& frame)
{
    std::vector<double> flows;
    const auto simulator = frame.getCurrentSimulatorValidator();
    if (!simulator)
        return flows;
    const std::function<void(const ci::ParameterMap&)> search = [&](const ci::ParameterMap& map)
    {
        for (const auto& [key, value] : map)
        {
            if (const auto* inner = boost::any_cast<ci::ParameterMap>(&value))
                search(*inner);
            if (key != "tf_analysis_vec")
                continue;
            // The results script hands its lists back as lists of values.
            std::vector<const ci::ParameterMap*> rows;
            if (const auto* maps = boost::any_cast<std::vector<ci::ParameterMap>>(&value))
                for (const ci::ParameterMap& row : *maps)
                    rows.push_back(&row);
            if (const auto* values = boost::any_cast<std::vector<boost::any>>(&value))
                for (const boost::any& row : *values)
                    if (const auto* map = boost::any_cast<ci::ParameterMap>(&row))
                        rows.push_back(map);
            for (const ci::ParameterMap* listed : rows)
            {
                const ci::ParameterMap& row = *listed;
                std::wstring name;
                std::string narrow;
                const bool named =
                    ci::get_param("name", row, name) ||
                    (ci::get_param("name", row, narrow) && (name = wxString(narrow).ToStdWstring(), true));
                const ci::ParameterMap* analysis = ci::pparam("value", row);
                double q = 0.0;
                if (named && name == L"Internal Environment" && analysis && ci::get_param("Q", *analysis, q))
                    flows.push_back(q);
            }
        }
    };
    if (const ci::ParameterMap* run = ci::pparam("simulation_1", simulator->getParameterMap()))
        search(*run);
    return flows;
}

// "3D" on the Simulation tab, Simulate pressed and the run waited for; the
// inner face's flows of its results.
std::vector<double> simulate3D(Veltrin::MainFrame3D& frame)
{
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    pick(*frame.getSimulationPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(frame);
    EXPECT_TRUE(frame.getSimulationPanel3D()->isCurrentSimulation3D());
    pressSimulate(frame);
    return innerFlows(frame);
}

// The toolbar's "Show L factors result" on a 3D model's results: the table
// between its two environments gives the model's coupling coefficient L3D,
// in W/K like L3D (a 3D model's flows are whole flows, not per metre).
void expectLFactorsInWattsPerKelvin(Veltrin::MainFrame3D& frame, double l3d)
{
    command(frame, Veltrin::ID_SHOW_L_FACTORS);
    ci::test::processPendingEvents();
    wxGrid* table = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (!table && window->IsShown())
            table = findIn<wxGrid>(window,
                                   [](wxGrid& grid) {
                                       return grid.IsShownOnScreen() && grid.GetNumberCols() == 3 &&
                                              grid.GetColLabelValue(0) == "Environment";
                                   });
    ASSERT_NE(table, nullptr) << "the L factors table is shown";
    ASSERT_EQ(table->GetNumberRows(), 2);
    for (int column = 1; column < 3; ++column)
    {
        EXPECT_TRUE(table->GetColLabelValue(column).EndsWith("\n[W/K]")) << table->GetColLabelValue(column);
        // Row 0 holds L from environment 0 to the others: its other column is L3D.
        const wxString cell = table->GetCellValue(column == 1 ? 1 : 0, column);
        double value = 0.0;
        ASSERT_TRUE(cell.ToCDouble(&value)) << cell;
        EXPECT_NEAR(value, l3d, 1e-5 * l3d) << "column " << column;
    }
    frame.getSimulationPanel()->getResultsParamsPanel()->closeChildWindows();
    ci::test::processPendingEvents();
}

// The road inside the program's event loop; it ends with the window closed.
void drive(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs,
           const std::filesystem::path& folder)
{
    const auto close = [&running, &dialogs]
    {
        // A model not saved yet: closing asks, and No lets the window go.
        closeWithoutSaving(dialogs, *running.mainFrame());
    };
    struct Closer
    {
        std::function<void()> close;
        ~Closer() { close(); }
    } closer{close};
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(running.mainFrame());
    ASSERT_NE(frame, nullptr) << "the program's window is the 3D window";
    ASSERT_TRUE(boost::dynamic_pointer_cast<Veltrin::ProjectData3D>(frame->getProject()));
    ASSERT_EQ(frame->getMainNotebook()->GetPageCount(), 6u);

    const WallMaterials materials = defaultWallMaterials();
    const double resistance =
        wallResistance(conductivityAt20(materials.standard), conductivityAt20(materials.insulation));
    drawTwoLayerWall(running, materials.standard, materials.insulation);

    // Lines: "Clone current component" makes section 2, which becomes current.
    selectPage(*frame, Veltrin::ID_LINES_PANEL);
    wxBitmapButton* clone =
        findIn<wxBitmapButton>(frame->getLinesPanel3D(), [](wxBitmapButton& b)
                               { return b.GetToolTipText() == "Clone current component"; });
    ASSERT_NE(clone, nullptr);
    click(*clone);
    Veltrin::test::settleTasks(*frame);
    ASSERT_EQ(frame->getProject()->getNumSections(), 2);
    EXPECT_EQ(frame->getCurrentConstructionLines(), 1);
    EXPECT_EQ(frame->getBoundaryPanel3D()->getSectionChoice()->GetCount(), 3u);

    // 3D structure: two levels, the second on section 2, 1 m and 0.5 m deep
    // as typed into the level's parameters; a depth of 0 is refused.
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    Veltrin::NB3DPanel* structure = frame->get3DPanel();
    wxCommandEvent add(wxEVT_BUTTON);
    structure->OnAdd3DStructureSection(add);
    structure->setListBoxSingleSelection(-1);
    structure->OnAdd3DStructureSection(add);
    ASSERT_EQ(structure->getSectionsListBox()->GetCount(), 2u);
    const auto chooseLevel = [&](int level)
    {
        structure->setListBoxSingleSelection(level);
        wxCommandEvent listed(wxEVT_LISTBOX);
        structure->On3DStructureSectionsListBox(listed);
        ci::test::processPendingEvents();
    };
    chooseLevel(1);
    pick(*structure->getSectionChoice(), frame->getLinesPanel3D()->getSectionsComboBox()->GetString(1));
    Veltrin::test::settleTasks(*frame);
    const auto levels = [&]() -> ci::geometry::GraphExtrusionInput&
    { return *project3D(*frame)->getValidatorGraph3D().getExtrusionValidator()->getGraphExtrusionInput(); };
    ASSERT_EQ(levels().getGraphIDs(), (std::vector<unsigned>{0u, 1u}));
    chooseLevel(0);
    typeIntoPanelField(structure->getSectionParamsPanel(), "extrusion", "1000");
    chooseLevel(1);
    typeIntoPanelField(structure->getSectionParamsPanel(), "extrusion", "500");
    EXPECT_TRUE(structure->getParameterRefusal().empty());
    typeIntoPanelField(structure->getSectionParamsPanel(), "extrusion", "0");
    EXPECT_EQ(structure->getParameterRefusal(), wxString("Extrusion must be greater than zero."));
    Veltrin::test::settleTasks(*frame);
    EXPECT_DOUBLE_EQ(Veltrin::levelExtrusion(levels().getGraphParams(0)), 1.0);
    EXPECT_DOUBLE_EQ(Veltrin::levelExtrusion(levels().getGraphParams(1)), 0.5)
        << "the refused 0 changed nothing";
    const auto stack = frame->get3DPanel()->getGraphExtrusionManager();
    ASSERT_TRUE(stack);
    Veltrin::GLCanvas& canvas = *frame->getGLCanvas();
    const Veltrin::CameraView* view = canvas.getCamera()->getCurrentView();
    EXPECT_TRUE(view && view->is3D);

    // The standard views of the View menu turn the stack, 0.3 m by 1 m by
    // 1.5 m, to face the viewer and fit it: Top (along the stack) shows the
    // section, 0.3 by 1, Left the stack's side, 1 by 1.5.
    const std::vector<int>& views = frame->getStandardViewIds();
    ASSERT_EQ(views.size(), 6u);
    const wxRect top = standardViewExtent(*frame, views[Veltrin::Camera2DGUIManager::Top]);
    const wxRect left = standardViewExtent(*frame, views[Veltrin::Camera2DGUIManager::Left]);
    const wxSize area = canvas.GetClientSize();
    for (const auto& [name, shown, ratios] : {std::tuple{"Top", top, std::vector<double>{0.3}},
                                              std::tuple{"Left", left, std::vector<double>{1 / 1.5, 1.5}}})
    {
        SCOPED_TRACE(name);
        ASSERT_GT(shown.width, 0);
        ASSERT_GT(shown.height, 0);
        const double ratio = aspect(shown);
        EXPECT_TRUE(std::any_of(ratios.begin(), ratios.end(),
                                [ratio](double r) { return std::abs(ratio - r) < 0.1 * r; }))
            << "width / height " << ratio;
        // Fitted: the stack fills the canvas in one direction and sits in its middle.
        EXPECT_GT(
            std::max(static_cast<double>(shown.width) / area.x, static_cast<double>(shown.height) / area.y),
            0.5);
        const wxPoint middle = shown.GetPosition() + shown.GetSize() / 2;
        EXPECT_NEAR(middle.x, area.x / 2, 0.1 * area.x);
        EXPECT_NEAR(middle.y, area.y / 2, 0.1 * area.y);
    }

    // Boundary on "3D": the extruded model's mesh comes unassigned; each of
    // its six sides, turned to the viewer by the standard views, takes its
    // condition with a double click of the assign tool, which fills the
    // flat side across both levels and both layers.
    selectPage(*frame, Veltrin::ID_BOUNDARY_PANEL);
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    Veltrin::BoundaryPanel3D& boundary = *frame->getBoundaryPanel3D();
    EXPECT_TRUE(boundary.isIn3D());
    EXPECT_TRUE(boundary.hasUnassignedBoundaryPaths());
    const auto editor = boundary.getBoundaryGraphExtrusionManager();
    ASSERT_TRUE(editor);
    const MeshFaces faces(*editor->getMesh());
    const auto controls = boundary.getBoundaryParamsPanel()->getBridgeControls();
    struct Side
    {
        Vec3 centre;
        Vec3 normal;
        const char* condition;
    };
    const Side sides[] = {{{0.0, 0.5, 0.75}, {-1, 0, 0}, "Internal Environment"},
                          {{0.3, 0.5, 0.75}, {1, 0, 0}, "External Environment"},
                          {{0.15, 0.0, 0.75}, {0, -1, 0}, "Adiabatic"},
                          {{0.15, 1.0, 0.75}, {0, 1, 0}, "Adiabatic"},
                          {{0.15, 0.5, 0.0}, {0, 0, -1}, "Adiabatic"},
                          {{0.15, 0.5, 1.5}, {0, 0, 1}, "Adiabatic"}};
    const auto onSideOf = [](const MeshFaces& mesh, const Side& side)
    {
        return mesh.where(
            [&side](const Vec3& centre, const Vec3& normal) {
                return normal.dot(side.normal) > 0.999 &&
                       std::abs((centre - side.centre).dot(side.normal)) < 1e-6;
            });
    };
    const auto onSide = [&](const Side& side) { return onSideOf(faces, side); };
    for (const Side& side : sides)
    {
        SCOPED_TRACE(side.condition);
        ASSERT_FALSE(onSide(side).empty());
        for (const int t : onSide(side))
            ASSERT_LT(faces.idOf(t), 0) << "face " << t << " came with a condition";
    }
    for (const int standard : {Veltrin::Camera2DGUIManager::Left, Veltrin::Camera2DGUIManager::Right,
                               Veltrin::Camera2DGUIManager::Front, Veltrin::Camera2DGUIManager::Back,
                               Veltrin::Camera2DGUIManager::Top, Veltrin::Camera2DGUIManager::Bottom})
    {
        command(*frame, views[static_cast<std::size_t>(standard)]);
        settleCanvas(canvas);
        // The side facing the viewer: of the sides whose middle lies on the
        // line of sight through the model's middle, the nearest.
        const Side* facing = nullptr;
        double nearest = 2.0;
        Vec3 middle;
        canvas.getCamera()->worldToScreen(Vec3(0.15, 0.5, 0.75), middle);
        for (const Side& side : sides)
        {
            Vec3 pixel;
            canvas.getCamera()->worldToScreen(side.centre, pixel);
            if (std::hypot(pixel.x - middle.x, pixel.y - middle.y) < 1.0 && pixel.z < nearest)
            {
                nearest = pixel.z;
                facing = &side;
            }
        }
        ASSERT_NE(facing, nullptr) << "view " << standard << " looks at no side";
        selectCondition(*controls.boundaries, facing->condition);
        click(*controls.assign);
        const wxPoint at(static_cast<int>(std::lround(middle.x)), static_cast<int>(std::lround(middle.y)));
        for (const wxEventType type :
             {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP})
        {
            ci::test::sendMouse(canvas, type, at);
            paint(canvas);
        }
        Veltrin::test::settleTasks(*frame);
        const int id = controls.boundaries->FindString(facing->condition);
        for (const int t : onSide(*facing))
            EXPECT_EQ(faces.idOf(t), id) << facing->condition << ", face " << t << ", view " << standard;
    }
    for (const Side& side : sides)
        for (const int t : onSide(side))
            EXPECT_EQ(faces.idOf(t), controls.boundaries->FindString(side.condition))
                << side.condition << " kept";
    EXPECT_FALSE(boundary.hasUnassignedBoundaryPaths());

    // The standard views' keys are the window's, whatever has the focus: with
    // the conditions list focused, Ctrl+F turns the model to its front (the
    // list's own search would take the key otherwise).
    command(*frame, views[Veltrin::Camera2DGUIManager::Front]);
    settleCanvas(canvas);
    const Veltrin::CameraView front = *canvas.getCamera()->getCurrentView();
    command(*frame, views[Veltrin::Camera2DGUIManager::Top]);
    settleCanvas(canvas);
    ASSERT_LT(std::abs(canvas.getCamera()->getCurrentView()->q.dot(front.q)), 0.99) << "top is not the front";
    frame->Raise();
    controls.boundaries->SetFocus();
    ci::test::processPendingEvents();
    {
        wxUIActionSimulator keys;
        keys.Char('F', wxMOD_CONTROL);
        for (int i = 0; i < 20; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(5);
        }
    }
    settleCanvas(canvas);
    EXPECT_NEAR(std::abs(canvas.getCamera()->getCurrentView()->q.dot(front.q)), 1.0, 1e-9)
        << "Ctrl+F with the list focused shows the front";

    // "Hide assigned" leaves out the faces with a condition (all of them
    // now); "Show materials" paints the faces in their volumes' material
    // colours (the yellow of the two default materials).
    const auto option = [&](const char* label, bool on)
    {
        wxCheckBox* box =
            findIn<wxCheckBox>(&boundary, [label](wxCheckBox& b) { return b.GetLabel() == label; });
        ASSERT_TRUE(box && box->IsShown()) << label;
        box->SetValue(on);
        wxCommandEvent toggled(wxEVT_CHECKBOX, box->GetId());
        toggled.SetEventObject(box);
        toggled.SetInt(on ? 1 : 0);
        box->ProcessWindowEvent(toggled);
        settleCanvas(canvas);
    };
    const auto shot = [&]
    {
        wxImage image;
        canvas.getScreenshot(image, 0, 0);
        return image;
    };
    const wxImage assigned = shot();
    ASSERT_FALSE(drawnExtent(assigned).IsEmpty());
    option("Hide assigned", true);
    // The share of the model's box in the background colour: its outline
    // alone stays drawn.
    const wxRect box = drawnExtent(assigned);
    const auto emptyShare = [&box](const wxImage& image)
    {
        int empty = 0;
        for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                empty += image.GetRed(x, y) == image.GetRed(1, 1) &&
                         image.GetGreen(x, y) == image.GetGreen(1, 1) &&
                         image.GetBlue(x, y) == image.GetBlue(1, 1);
        return static_cast<double>(empty) / (box.width * box.height);
    };
    EXPECT_LT(emptyShare(assigned), 0.1);
    EXPECT_GT(emptyShare(shot()), 0.9) << "every face has its condition";
    option("Hide assigned", false);
    Vec3 middle;
    canvas.getCamera()->worldToScreen(Vec3(0.15, 0.5, 0.75), middle);
    const int mx = static_cast<int>(std::lround(middle.x));
    const int my = static_cast<int>(std::lround(middle.y));
    const auto yellow = [](const wxImage& image, int x, int y)
    { return image.GetRed(x, y) > 180 && image.GetGreen(x, y) > 160 && image.GetBlue(x, y) < 90; };
    EXPECT_FALSE(yellow(assigned, mx, my)) << "the condition's colour";
    option("Show materials", true);
    // The material is drawn with its texture's pattern over its colour: the
    // colour shows within a few pixels of the point.
    const auto yellowNear = [&yellow](const wxImage& image, int x, int y)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (yellow(image, x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(yellowNear(shot(), mx, my)) << "the material's colour";
    option("Show materials", false);

    // Simulation on "3D": the flow entering through the inner face, 1 m by
    // 1.5 m, is that of the plane wall.
    const std::vector<double> flows = simulate3D(*frame);
    ASSERT_EQ(flows.size(), 1u);
    const double expected = 1.0 * 1.5 * 20.0 / resistance;
    EXPECT_NEAR(flows[0], expected, 0.005 * expected);
    // The results' coupling coefficient of the model is the same flow per kelvin.
    double l3d = 0.0;
    ASSERT_TRUE(findNumber(
        *ci::pparam("simulation_1", frame->getCurrentSimulatorValidator()->getParameterMap()), "l3d", l3d));
    EXPECT_NEAR(l3d, expected / 20.0, 0.005 * expected / 20.0);
    expectLFactorsInWattsPerKelvin(*frame, l3d);

    // The temperature view of the model seen along the stack: the ramp's warm
    // end near the warm face, its cold end near the cold one.
    Veltrin::SimulationPanel& panel = *frame->getSimulationPanel();
    wxBitmapButton* temperatureView = findIn<wxBitmapButton>(
        &panel, [](wxBitmapButton& b)
        { return b.GetToolTip() && b.GetToolTip()->GetTip() == "Temperature visualization"; });
    ASSERT_TRUE(temperatureView);
    click(*temperatureView);
    // Each standard view shows the field over the whole side turned to the
    // viewer: no pixel of the model's own faces (the areas view's picture of
    // the same view) comes through the result drawn on them.
    wxBitmapButton* areasView = findIn<wxBitmapButton>(
        &panel, [](wxBitmapButton& b)
        { return b.GetToolTip() && b.GetToolTip()->GetTip() == "Areas visualization"; });
    ASSERT_TRUE(areasView);
    for (int standard = 0; standard < 6; ++standard)
    {
        SCOPED_TRACE(standard);
        command(*frame, views[static_cast<std::size_t>(standard)]);
        click(*areasView);
        settleCanvas(canvas);
        wxImage model;
        canvas.getScreenshot(model, 0, 0);
        click(*temperatureView);
        settleCanvas(canvas);
        wxImage result;
        canvas.getScreenshot(result, 0, 0);
        ASSERT_TRUE(model.IsOk() && result.IsOk() && model.GetSize() == result.GetSize());
        const auto isYellow = [](int r, int g, int b) { return r > 180 && g > 160 && b < 90; };
        const wxRect side = extentWhere(model, isYellow);
        ASSERT_GT(side.width, 20);
        ASSERT_GT(side.height, 20);
        int faces = 0;
        int through = 0;
        for (int y = side.GetTop() + 3; y <= side.GetBottom() - 3; ++y)
            for (int x = side.GetLeft() + 3; x <= side.GetRight() - 3; ++x)
            {
                const int r = model.GetRed(x, y), g = model.GetGreen(x, y), b = model.GetBlue(x, y);
                if (!isYellow(r, g, b))
                    continue;
                ++faces;
                const int difference = std::abs(result.GetRed(x, y) - r) + std::abs(result.GetGreen(x, y) - g) +
                                       std::abs(result.GetBlue(x, y) - b);
                through += difference <= 6 ? 1 : 0;
            }
        EXPECT_GT(faces, side.width * side.height / 2);
        EXPECT_EQ(through, 0) << "pixels of the model's faces over the field";
    }
    command(*frame, views[Veltrin::Camera2DGUIManager::Top]);
    settleCanvas(canvas);
    wxImage field;
    canvas.getScreenshot(field, 0, 0);
    ASSERT_TRUE(field.IsOk());
    const auto colourAt = [&](double x)
    {
        Vec3 pixel;
        canvas.getCamera()->worldToScreen(Vec3(x, 0.5, 0.75), pixel);
        const int px = static_cast<int>(std::lround(pixel.x));
        const int py = static_cast<int>(std::lround(pixel.y));
        return std::array<int, 3>{field.GetRed(px, py), field.GetGreen(px, py), field.GetBlue(px, py)};
    };
    const auto warm = colourAt(0.01);
    const auto cold = colourAt(0.29);
    EXPECT_GT(warm[0], 150);
    EXPECT_GT(warm[0], warm[2] + 100) << "red at the warm face";
    EXPECT_GT(cold[2], 150);
    EXPECT_GT(cold[2], cold[0] + 100) << "blue at the cold face";

    // A report of the solved model: the temperatures picture of "section" 2,
    // one past the last section, is the 3D model as the Left view shows it,
    // its warm inner face of 1 m by 1.5 m.
    command(*frame, views[Veltrin::Camera2DGUIManager::Left]);
    settleCanvas(canvas);
    frame->updateReportTags();
    const auto factory = frame->getReportFrame()->getReportTagFactory();
    ASSERT_TRUE(factory);
    auto* control = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200));
    const std::vector<wxImage> model = pictures(
        *factory, *control, L"Temperatures_view?section=2:gradient=no:labels=no:border=0:super_sampling=1");
    ASSERT_EQ(model.size(), 1u);
    // The warm face: the red of the ramp's warm end, the mesh's wires drawn over it.
    const wxRect face =
        extentWhere(model[0], [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; });
    EXPECT_NEAR(aspect(face), 1 / 1.5, 0.1 / 1.5) << "the 3D model's side, 1 m wide and 1.5 m high";
    EXPECT_GT(face.height, model[0].GetHeight() / 2) << "fitted";
    const auto simulator3D = project3D(*frame)->getValidatorGraph3D().getSimulatorValidator();
    EXPECT_TRUE(simulator3D->isHierarichyValid()) << "the picture changed no result";
    control->Destroy();
    EXPECT_TRUE(canvas.getCamera()->isInterpolatedView3D()) << "the user's 3D view is back";

    // File > Save as "wall.plz", a new project, File > Open "wall.plz": the
    // flow shows again without a run.
    const std::filesystem::path file = folder / "wall.plz";
    dialogs.chooseFile(wxString(file.wstring()));
    command(*frame, Veltrin::ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(frame->getProject()->isDirty());
    Veltrin::SimulationGradientBitmap* legend = findIn<Veltrin::SimulationGradientBitmap>(
        frame->getSimulationPanel(), [](Veltrin::SimulationGradientBitmap&) { return true; });
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->hasScale());
    leaveTheTemplateChooser(dialogs);
    command(*frame, Veltrin::ID_NEW_PROJECT);
    EXPECT_EQ(frame->getProject()->getNumSections(), 1);
    EXPECT_FALSE(legend->hasScale()) << "a new project shows the old one's legend";
    EXPECT_EQ(legend->getMinText(), "-");
    dialogs.chooseFile(wxString(file.wstring()));
    command(*frame, Veltrin::ID_OPEN_PROJECT);
    ASSERT_EQ(frame->getProject()->getNumSections(), 2);
    EXPECT_TRUE(frame->getSimulationPanel3D()->isCurrentSimulation3D());
    const auto simulator = project3D(*frame)->getValidatorGraph3D().getSimulatorValidator();
    ASSERT_TRUE(simulator);
    EXPECT_TRUE(simulator->isHierarichyValid()) << "the stored results are current";
    EXPECT_EQ(innerFlows(*frame), flows);

    // A condition removed on the Boundary tab on "3D" is renumbered away in
    // every section's boundary editor and on the model's mesh: each side
    // keeps its condition.
    selectPage(*frame, Veltrin::ID_BOUNDARY_PANEL);
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    ASSERT_TRUE(frame->getBoundaryPanel3D()->isIn3D());
    const auto opened = frame->getBoundaryPanel3D()->getBoundaryGraphExtrusionManager();
    ASSERT_TRUE(opened);
    const MeshFaces reopened(*opened->getMesh());
    const auto list = frame->getBoundaryPanel3D()->getBoundaryParamsPanel()->getBridgeControls();
    // "External Environment" goes: its edges and faces take the condition
    // above it in the list, the later conditions move up by one.
    const int external = list.boundaries->FindString("External Environment");
    ASSERT_GE(external, 1);
    const wxString above = list.boundaries->GetString(static_cast<unsigned>(external - 1));
    const wxString removed = "External Environment";
    selectCondition(*list.boundaries, removed);
    const std::size_t asked = dialogs.messages().size();
    dialogs.answer(wxID_YES);
    dialogs.answer(wxID_OK);
    click(*list.remove);
    ASSERT_GE(dialogs.messages().size(), asked + 1);
    EXPECT_TRUE(dialogs.messages()[asked].StartsWith("Edges that use this boundary condition will take the "
                                                     "one above it in the list (none if it is the first)."))
        << "the hand-over sentence of the 2D tab";
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(list.boundaries->FindString(removed), wxNOT_FOUND);
    const auto nowNamed = [&](const char* condition)
    { return condition == removed ? above : wxString(condition); };
    for (const Side& side : sides)
        for (const int t : onSideOf(reopened, side))
            EXPECT_EQ(reopened.idOf(t), list.boundaries->FindString(nowNamed(side.condition)))
                << side.condition;
    const auto& sectionEditors = frame->getBoundaryPanel3D()->getBoundaryManagers();
    ASSERT_EQ(sectionEditors.size(), 2u);
    for (std::size_t s = 0; s < sectionEditors.size(); ++s)
    {
        const auto editor2D =
            boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(sectionEditors[s].at(0).at(0));
        ASSERT_TRUE(editor2D) << "section " << s;
        for (const auto& [at, name] :
             {std::pair{Vec2(0.0, 0.5), "Internal Environment"},
              std::pair{Vec2(0.3, 0.5), "External Environment"}, std::pair{Vec2(0.1, 0.0), "Adiabatic"}})
        {
            const auto* arch = editor2D->findArch(at, 1e-3, -2);
            ASSERT_NE(arch, nullptr) << "section " << s << ", " << name;
            EXPECT_EQ(arch->boundaryID, list.boundaries->FindString(nowNamed(name)))
                << "section " << s << ", " << name;
        }
    }
}

TEST(VeltrinApp3DRoadTest, AWallOfTwoSectionsStackedCappedSimulatedSavedAndOpened)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runFromAnEmptyStart(
        dialogs,
        [&](Veltrin::VeltrinApp& running) { drive(running, dialogs, user.home()); });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_test
