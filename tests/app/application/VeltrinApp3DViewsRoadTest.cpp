// The 3D road on the example wall as a user takes it, read from the pixels the
// window shows (the window's own framebuffer and depth buffer, not an
// off-screen shot): examples/plane-wall.plq (0.37 m of three layers, 1 m
// high) stacked on the "3D Structure" tab as one level, which is typed 1000 mm
// deep; each of the model's six sides given its condition on the Boundary tab
// on "3D"; Simulate on "3D". After the level is added and after its depth is
// typed the model fills the view. Each standard view of the View menu (the
// front through Ctrl+F) then shows the temperature ramp over the whole side
// turned to the viewer, with no pixel of the materials' colours of the model
// beneath, and the lowest temperature of a condition only where its point lies
// on a face turned to the viewer. Zoomed in on the results, the model is
// fitted again when the "3D Structure" tab opens. Seen from the left, the
// edges of the room side's triangles are drawn whole over its faces on the
// "3D Structure" tab and on the Boundary tab on "3D"; and the section's own
// results, shown after a visit of the "3D Structure" tab, are drawn flat.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "LegendFieldPixels.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NB3DPanel.h"
#include "SimulationPanel3D.h"
#include "SimulationResultGUIManagerBase.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace veltrin_app_test
{
namespace
{

using Vec3 = ci::math::vec3<double>;
using Veltrin::Camera2DGUIManager;
using Veltrin::test::findIn;
using Results = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;

// The example wall: three layers 0.37 m thick in x, 1 m high in y, stacked
// 1 m deep in z.
const Vec3 low(0.0, 0.0, 0.0);
const Vec3 high(0.37, 1.0, 1.0);

// The canvas as the display shows it, painted until two frames in a row
// agree (a change of view is blended over a few frames).
wxImage shownCanvas(Veltrin::GLCanvas& canvas)
{
    wxImage before;
    for (int i = 0; i < 40; ++i)
    {
        paint(canvas);
        wxImage now = ci::test::shownImage(canvas);
        if (now.IsOk() && before.IsOk() && now.GetSize() == before.GetSize() &&
            std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), before.GetData()))
            return now;
        before = now;
    }
    return before;
}

// The box of the pixels that differ from the background (the colour at the
// top left corner), the axis indicator in the lower left corner left out.
wxRect drawnExtent(const wxImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const wxRect axes(0, h - 64, 64, 64);
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int difference = std::abs(image.GetRed(x, y) - image.GetRed(1, 1)) +
                                   std::abs(image.GetGreen(x, y) - image.GetGreen(1, 1)) +
                                   std::abs(image.GetBlue(x, y) - image.GetBlue(1, 1));
            if (axes.Contains(x, y) || difference < 30)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < left)
        return {};
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The model fills the canvas along one side, whole and in its middle.
void expectFitted(Veltrin::GLCanvas& canvas, const char* after)
{
    SCOPED_TRACE(after);
    const wxImage shown = shownCanvas(canvas);
    ASSERT_TRUE(shown.IsOk());
    const wxRect model = drawnExtent(shown);
    ASSERT_FALSE(model.IsEmpty());
    const double w = shown.GetWidth();
    const double h = shown.GetHeight();
    EXPECT_GT(std::max(model.width / w, model.height / h), 0.8) << "the model fills the view";
    EXPECT_TRUE(model.GetLeft() > 0 && model.GetTop() > 0 && model.GetRight() < w - 1 &&
                model.GetBottom() < h - 1)
        << "the model is seen whole, not cut at a border";
    EXPECT_NEAR(model.GetLeft() + model.width / 2.0, w / 2.0, 0.1 * w);
    EXPECT_NEAR(model.GetTop() + model.height / 2.0, h / 2.0, 0.1 * h);
}

// The screen box of the model's corners through the canvas's camera.
wxRect modelOnScreen(Veltrin::GLCanvas& canvas)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const double x : {low.x, high.x})
        for (const double y : {low.y, high.y})
            for (const double z : {low.z, high.z})
            {
                Vec3 pixel;
                canvas.getCamera()->worldToScreen(Vec3(x, y, z), pixel);
                left = std::min(left, pixel.x);
                right = std::max(right, pixel.x);
                top = std::min(top, pixel.y);
                bottom = std::max(bottom, pixel.y);
            }
    return wxRect(wxPoint(static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(top))),
                  wxPoint(static_cast<int>(std::floor(right)), static_cast<int>(std::floor(bottom))));
}

// The temperature ramp's colours are full hues (one channel at 0, one at
// 255); the subdivision's wires are dark. The materials of the wall (brick,
// insulation, plaster) are neither.
bool rampOrWire(int r, int g, int b)
{
    const int top = std::max({r, g, b});
    const int bottom = std::min({r, g, b});
    return top - bottom >= 200 || top <= 80;
}

// The colours that cover at least 1 % of `box` in `image`, dark ones left out.
std::vector<std::array<int, 3>> mainColours(const wxImage& image, const wxRect& box)
{
    std::map<std::array<int, 3>, int> counts;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            ++counts[{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}];
    std::vector<std::array<int, 3>> colours;
    for (const auto& [colour, count] : counts)
        if (count * 100 >= box.width * box.height && std::max({colour[0], colour[1], colour[2]}) > 80)
            colours.push_back(colour);
    return colours;
}

// The greys of the value labels' border and text, which neither the ramp nor
// the wires show, within `reach` pixels of `at`.
int labelInkNear(const wxImage& image, const wxPoint& at, int reach)
{
    int ink = 0;
    for (int y = std::max(0, at.y - reach); y < std::min(image.GetHeight(), at.y + reach); ++y)
        for (int x = std::max(0, at.x - reach); x < std::min(image.GetWidth(), at.x + reach); ++x)
        {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            ink += std::max({r, g, b}) >= 100 && std::max({r, g, b}) - std::min({r, g, b}) <= 20;
        }
    return ink;
}

// Whether the 3 x 3 pixels around (x, y) all lie within 12 of one of the
// colours: a patch of a material, not a stroke of a label's antialiased text.
bool materialPatch(const wxImage& image, int x, int y, const std::vector<std::array<int, 3>>& colours)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int r = image.GetRed(x + dx, y + dy), g = image.GetGreen(x + dx, y + dy),
                      b = image.GetBlue(x + dx, y + dy);
            if (std::none_of(colours.begin(), colours.end(),
                             [&](const std::array<int, 3>& c)
                             { return std::abs(r - c[0]) + std::abs(g - c[1]) + std::abs(b - c[2]) <= 12; }))
                return false;
        }
    return true;
}

wxBitmapButton* viewButton(Veltrin::MainFrame& frame, const char* tip)
{
    return findIn<wxBitmapButton>(frame.getSimulationPanel(), [tip](wxBitmapButton& b)
                                  { return b.GetToolTip() && b.GetToolTip()->GetTip() == tip; });
}

void drive(Veltrin::MainFrame& window)
{
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(&window);
    ASSERT_NE(frame, nullptr);
    Veltrin::GLCanvas& canvas = *frame->getGLCanvas();

    // "3D Structure": the tab opens on an empty stack; "+" adds the wall's
    // section as a level of 100 mm, typed 1000 mm deep.
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    Veltrin::NB3DPanel& structure = *frame->get3DPanel();
    ASSERT_EQ(structure.getSectionsListBox()->GetCount(), 0u);
    ASSERT_NE(structure.getAddLevelButton(), nullptr);
    click(*structure.getAddLevelButton());
    Veltrin::test::settleTasks(*frame);
    ASSERT_EQ(structure.getSectionsListBox()->GetCount(), 1u);
    expectFitted(canvas, "a level added");
    typeIntoPanelField(structure.getSectionParamsPanel(), "extrusion", "1000");
    Veltrin::test::settleTasks(*frame);
    expectFitted(canvas, "the level's extrusion typed");

    // Boundary on "3D": each standard view turns one side to the viewer, and
    // a double click of the assign tool in its middle fills it.
    selectPage(*frame, Veltrin::ID_BOUNDARY_PANEL);
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    Veltrin::BoundaryPanel3D& boundary = *frame->getBoundaryPanel3D();
    ASSERT_TRUE(boundary.isIn3D());
    const auto controls = boundary.getBoundaryParamsPanel()->getBridgeControls();
    const std::vector<int>& views = frame->getStandardViewIds();
    ASSERT_EQ(views.size(), 6u);
    const Vec3 middle = (low + high) / 2.0;
    const std::map<int, const char*> conditions = {
        {Camera2DGUIManager::Left, "Internal"}, {Camera2DGUIManager::Right, "External"},
        {Camera2DGUIManager::Front, "Cut"},     {Camera2DGUIManager::Back, "Cut"},
        {Camera2DGUIManager::Top, "Cut"},       {Camera2DGUIManager::Bottom, "Cut"}};
    for (const auto& [standard, name] : conditions)
    {
        command(*frame, views[static_cast<std::size_t>(standard)]);
        shownCanvas(canvas);
        selectCondition(*controls.boundaries, name);
        click(*controls.assign);
        Vec3 pixel;
        canvas.getCamera()->worldToScreen(middle, pixel);
        const wxPoint at(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
        for (const wxEventType type :
             {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP})
        {
            ci::test::sendMouse(canvas, type, at);
            paint(canvas);
        }
        Veltrin::test::settleTasks(*frame);
    }
    EXPECT_FALSE(boundary.hasUnassignedBoundaryPaths()) << "all six sides have their condition";

    // Simulate on "3D".
    selectPage(*frame, Veltrin::ID_SIMULATION_PANEL);
    pick(*frame->getSimulationPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    ASSERT_TRUE(frame->getSimulationPanel3D()->isCurrentSimulation3D());
    pressSimulate(*frame);
    const auto results =
        boost::dynamic_pointer_cast<Results>(frame->getSimulationPanel3D()->get3DSimulationManager());
    ASSERT_TRUE(results);
    ASSERT_FALSE(results->getCurrentTemperatureData().positions.empty())
        << "the run gave a temperature field";
    wxBitmapButton* temperatureView = viewButton(*frame, "Temperature visualization");
    wxBitmapButton* areasView = viewButton(*frame, "Areas visualization");
    ASSERT_TRUE(temperatureView && areasView);

    for (int standard = 0; standard < 6; ++standard)
    {
        SCOPED_TRACE(standard);
        // The model's own faces in the areas view, then the field over them.
        click(*areasView);
        command(*frame, views[static_cast<std::size_t>(standard)]);
        const wxImage model = shownCanvas(canvas);
        click(*temperatureView);
        if (standard == Camera2DGUIManager::Front)
        {
            // View > Front by its key, with the window's focus where the run left it.
            frame->Raise();
            wxUIActionSimulator keys;
            keys.Char('F', wxMOD_CONTROL);
            for (int i = 0; i < 20; ++i)
            {
                ci::test::processPendingEvents();
                wxMilliSleep(5);
            }
        }
        else
            command(*frame, views[static_cast<std::size_t>(standard)]);
        const wxImage field = shownCanvas(canvas);
        ASSERT_TRUE(model.IsOk() && field.IsOk() && model.GetSize() == field.GetSize());

        wxRect side = modelOnScreen(canvas);
        side.Deflate(3);
        ASSERT_GT(side.width, 50);
        ASSERT_GT(side.height, 50);
        ASSERT_TRUE(wxRect(field.GetSize()).Contains(side));
        const auto materials = mainColours(model, side);
        ASSERT_FALSE(materials.empty()) << "the areas view shows the model's materials";
        int notRamp = 0;
        int material = 0;
        for (int y = side.GetTop(); y <= side.GetBottom(); ++y)
            for (int x = side.GetLeft(); x <= side.GetRight(); ++x)
            {
                const int r = field.GetRed(x, y), g = field.GetGreen(x, y), b = field.GetBlue(x, y);
                notRamp += rampOrWire(r, g, b) ? 0 : 1;
                material += materialPatch(field, x, y, materials) ? 1 : 0;
            }
        // The value labels are the only other ink on the face.
        EXPECT_LT(notRamp, side.width * side.height / 100) << "pixels off the ramp over the side";
        EXPECT_EQ(material, 0) << "pixels of the materials' colours over the field";
    }

    // The lowest temperatures of "Internal" (on the room side, x = 0) and
    // "External" (outside, x = 0.37): seen from the room side only the first
    // faces the viewer, from outside only the second.
    const auto& points = results->getCurrentMinTemperaturePoints();
    ASSERT_EQ(points.size(), 2u) << "one point per condition that is not adiabatic";
    const auto inner = std::min_element(points.begin(), points.end(),
                                        [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    const Vec3 room = inner->first;
    const Vec3 outside = (inner == points.begin() ? points.back() : points.front()).first;
    ASSERT_NEAR(room.x, 0.0, 1e-6);
    ASSERT_NEAR(outside.x, 0.37, 1e-6);
    for (const auto& [standard, shown, hidden] : {std::tuple{Camera2DGUIManager::Left, room, outside},
                                                  std::tuple{Camera2DGUIManager::Right, outside, room}})
    {
        SCOPED_TRACE(standard);
        command(*frame, views[static_cast<std::size_t>(standard)]);
        const wxImage field = shownCanvas(canvas);
        Vec3 a;
        Vec3 b;
        canvas.getCamera()->worldToScreen(shown, a);
        canvas.getCamera()->worldToScreen(hidden, b);
        const wxPoint shownAt(static_cast<int>(a.x), static_cast<int>(a.y));
        const wxPoint hiddenAt(static_cast<int>(b.x), static_cast<int>(b.y));
        EXPECT_GT(labelInkNear(field, shownAt, 80), 20) << "the value at its point on the face in front";
        // Where the two points lie apart on screen, nothing is written at the far one's.
        if (std::hypot(shownAt.x - hiddenAt.x, shownAt.y - hiddenAt.y) > 250)
        {
            EXPECT_EQ(labelInkNear(field, hiddenAt, 80), 0)
                << "the value of the far side written over the near one";
        }
    }

    // Zoomed in on the results, then back to "3D Structure": the tab opens
    // on the whole model again.
    for (int i = 0; i < 4; ++i)
        clickTool(*frame, Veltrin::ID_ZOOM_IN);
    const wxRect zoomed = drawnExtent(shownCanvas(canvas));
    const wxSize area = canvas.GetClientSize();
    ASSERT_TRUE(zoomed.GetLeft() <= 0 || zoomed.GetTop() <= 0 || zoomed.GetRight() >= area.x - 1 ||
                zoomed.GetBottom() >= area.y - 1)
        << "zoomed in past the model's edges";
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    expectFitted(canvas, "the 3D structure tab opened again");
}

// The section's results after a visit of the "3D Structure" tab without a
// level: the wall simulated, the structure tab shown (its extrusion turns the
// camera to the 3D view), then the Simulation tab again. The section's field
// is drawn flat, through the 2D camera: its rectangle lies square on screen
// and in view, the temperature ramp fills it, and along the wall's middle the
// colours follow the legend's scale from the warm side to the cold one.
void drawSectionResultsAfterTheStructureTab(Veltrin::MainFrame& window)
{
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(&window);
    ASSERT_NE(frame, nullptr);
    Veltrin::GLCanvas& canvas = *frame->getGLCanvas();
    pressSimulate(*frame);
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    ASSERT_EQ(frame->get3DPanel()->getSectionsListBox()->GetCount(), 0u) << "no level added";
    ASSERT_TRUE(canvas.getCamera()->getCurrentView()->is3D) << "the structure tab shows the 3D view";
    selectPage(*frame, Veltrin::ID_SIMULATION_PANEL);
    ASSERT_FALSE(frame->getSimulationPanel3D()->isCurrentSimulation3D()) << "the section's results";
    ASSERT_EQ(canvas.getViewMode(), Veltrin::ViewTemperature);
    const auto results = frame->getSimulationPanel()->getCurrentSimulationManager();
    ASSERT_TRUE(results);
    const wxImage shown = shownCanvas(canvas);
    ASSERT_TRUE(shown.IsOk());

    // The section's corners on screen: a rectangle square to the screen's axes, in view and fitted.
    const wxPoint corner00 = pixelOf(canvas, {low.x, low.y});
    const wxPoint corner10 = pixelOf(canvas, {high.x, low.y});
    const wxPoint corner01 = pixelOf(canvas, {low.x, high.y});
    const wxPoint corner11 = pixelOf(canvas, {high.x, high.y});
    EXPECT_EQ(corner00.y, corner10.y) << "the wall's bottom edge is level on screen";
    EXPECT_EQ(corner00.x, corner01.x) << "the wall's inside face is upright on screen";
    wxRect section(wxPoint(std::min(corner00.x, corner11.x), std::min(corner00.y, corner11.y)),
                   wxPoint(std::max(corner00.x, corner11.x), std::max(corner00.y, corner11.y)));
    ASSERT_TRUE(wxRect(shown.GetSize()).Contains(section))
        << "the section at " << section.x << ", " << section.y << " " << section.width << " x "
        << section.height << " is not in the view of " << shown.GetWidth() << " x " << shown.GetHeight();
    EXPECT_GT(section.height, shown.GetHeight() / 2) << "the section is fitted to the view";

    // The ramp fills the section's rectangle.
    section.Deflate(3);
    int offRamp = 0;
    for (int y = section.GetTop(); y <= section.GetBottom(); ++y)
        for (int x = section.GetLeft(); x <= section.GetRight(); ++x)
            offRamp += rampOrWire(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)) ? 0 : 1;
    EXPECT_LT(offRamp, section.width * section.height / 100)
        << offRamp << " pixels of " << section.width * section.height << " off the ramp over the section";

    // Across the wall's middle the colours are the legend's for the field's temperatures, two pixels
    // clear of the faces of the layers (masonry 0.25 m, insulation 0.10 m, render 0.02 m), where
    // the areas' outlines are drawn over the map.
    const double y = 0.5 * (low.y + high.y);
    const double pixel = (high.x - low.x) / std::max(1, corner10.x - corner00.x);
    const auto temperature = [&](double x) { return results->sampleTemperature({x, y, 0.0}, 0.0); };
    std::vector<Veltrin::test::FieldSample> samples;
    double face = low.x;
    for (const double thickness : {0.25, 0.10, 0.02})
    {
        for (double x = face + 2.5 * pixel; x <= face + thickness - 2.5 * pixel; x += pixel)
        {
            const double sides[] = {temperature(x - pixel), temperature(x + pixel)};
            samples.push_back({pixelOf(canvas, {x, y}), temperature(x), std::min(sides[0], sides[1]),
                               std::max(sides[0], sides[1])});
        }
        face += thickness;
    }
    const auto& data = results->getCurrentTemperatureData();
    ASSERT_LT(data.gradientMin, data.gradientMax);
    const Veltrin::test::FieldAgainstLegend drawn = Veltrin::test::compareWithLegend(
        shown, samples, {data.gradientMin, data.gradientMax}, {data.gradientMin, data.gradientMax}, 16);
    EXPECT_GE(drawn.compared, 60) << "a pixel of the map at every pixel of the wall's middle";
    EXPECT_EQ(drawn.offRamp, 0) << drawn.firstOffRamp;
    EXPECT_GT(temperature(low.x + 0.01), temperature(high.x - 0.01) + 10.0) << "warm inside, cold outside";
}

// The edges of the triangles (`positions` taken three by three through
// `indices`) that lie on the room side of the wall, x = 0.
template <class Index>
void roomSideEdges(const std::vector<Vec3>& positions, const std::vector<Index>& indices,
                   std::vector<std::pair<Vec3, Vec3>>& edges)
{
    const auto at = [&](std::size_t i) { return static_cast<std::size_t>(indices[i]); };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        if (std::max({at(i), at(i + 1), at(i + 2)}) >= positions.size())
            continue;
        const Vec3 corners[3] = {positions[at(i)], positions[at(i + 1)], positions[at(i + 2)]};
        if (std::all_of(std::begin(corners), std::end(corners),
                        [](const Vec3& corner) { return std::abs(corner.x - low.x) < 1e-6; }))
            for (int k = 0; k < 3; ++k)
                edges.emplace_back(corners[k], corners[(k + 1) % 3]);
    }
}

using Ink = std::function<bool(int r, int g, int b)>;

// Whether a pixel within one of `at` shows the edges' colour.
bool inkAround(const wxImage& image, const wxPoint& at, const Ink& ink)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int x = at.x + dx;
            const int y = at.y + dy;
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                ink(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                return true;
        }
    return false;
}

// Each edge of `edges` followed on screen pixel by pixel, 4 pixels clear of
// its ends: drawn whole (its colour beside every pixel of its line), absent,
// or broken. Edges shorter than 20 pixels are left out.
struct EdgesOnScreen
{
    int whole = 0;
    int absent = 0;
    std::vector<std::string> broken;
};
EdgesOnScreen followEdges(const wxImage& image, const Camera2DGUIManager& camera,
                          const std::vector<std::pair<Vec3, Vec3>>& edges, const Ink& ink)
{
    EdgesOnScreen out;
    for (const auto& [from, to] : edges)
    {
        Vec3 a;
        Vec3 b;
        camera.worldToScreen(from, a);
        camera.worldToScreen(to, b);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < 20.0)
            continue;
        int inked = 0;
        int bare = 0;
        for (double d = 4.0; d <= length - 4.0; d += 1.0)
        {
            const double t = d / length;
            const wxPoint at(static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
                             static_cast<int>(std::lround(a.y + t * (b.y - a.y))));
            (inkAround(image, at, ink) ? inked : bare) += 1;
        }
        if (bare == 0)
            ++out.whole;
        else if (inked == 0)
            ++out.absent;
        else
            out.broken.push_back("(" + std::to_string(std::lround(a.x)) + ", " +
                                 std::to_string(std::lround(a.y)) + ") to (" +
                                 std::to_string(std::lround(b.x)) + ", " + std::to_string(std::lround(b.y)) +
                                 "): " + std::to_string(inked) + " pixels of its line drawn, " +
                                 std::to_string(bare) + " missing");
    }
    return out;
}

// Every edge drawn whole: the edges on the side turned to the viewer lie in
// front of everything but the faces they bound, so none may be missing
// either, wholly or in dashes.
void expectWhole(const EdgesOnScreen& edges, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_GT(edges.whole, 0) << "no edge of the room side is drawn whole";
    EXPECT_EQ(edges.absent, 0) << edges.absent << " edges of the room side are not drawn at all";
    for (const std::string& edge : edges.broken)
        ADD_FAILURE() << "a broken edge from " << edge;
}

// The stacked wall seen from the left (the room side, x = 0, square to the
// view) on the road: the "3D Structure" tab with a level added, whose
// section is drawn as a wireframe over the level's faces, View > Left; then
// the Boundary tab on "3D", whose mesh shows its triangles' edges over its
// faces, View > Left. Every edge of the room side's triangles is drawn whole
// along its line on screen, never as a row of dashes or not at all where the
// side's own faces cover it.
void drawTheRoomSidesEdgesFromTheLeft(Veltrin::MainFrame& window)
{
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(&window);
    ASSERT_NE(frame, nullptr);
    Veltrin::GLCanvas& canvas = *frame->getGLCanvas();
    const int left = frame->getStandardViewIds()[static_cast<std::size_t>(Camera2DGUIManager::Left)];

    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    click(*frame->get3DPanel()->getAddLevelButton());
    Veltrin::test::settleTasks(*frame);
    ASSERT_EQ(frame->get3DPanel()->getSectionsListBox()->GetCount(), 1u);
    command(*frame, left);
    const wxImage structure = shownCanvas(canvas);
    ASSERT_TRUE(structure.IsOk());
    const auto& stack = frame->get3DPanel()->getGraphExtrusionManager();
    ASSERT_TRUE(stack && stack->getRenderingDataManager());
    std::vector<std::pair<Vec3, Vec3>> wire;
    for (const auto& level : stack->getRenderingDataManager()->getLayers())
        if (level.areas)
            for (const auto& cycle : level.areas->getCyclesData())
                roomSideEdges(cycle.positions, cycle.indices, wire);
    ASSERT_GE(wire.size(), 6u) << "the room side's triangles of the level";
    // The wireframe in the construction lines' default colour (0.9, 0.1, 0).
    expectWhole(followEdges(structure, *canvas.getCamera(), wire,
                            [](int r, int g, int b)
                            { return std::abs(r - 230) + std::abs(g - 25) + b <= 60; }),
                "the 3D Structure tab");

    selectPage(*frame, Veltrin::ID_BOUNDARY_PANEL);
    pick(*frame->getBoundaryPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    ASSERT_TRUE(frame->getBoundaryPanel3D()->isIn3D());
    command(*frame, left);
    const wxImage boundary = shownCanvas(canvas);
    ASSERT_TRUE(boundary.IsOk());
    const auto editor = frame->getBoundaryPanel3D()->getBoundaryGraphExtrusionManager();
    ASSERT_TRUE(editor && editor->getBoundaryRenderingDataManager());
    std::vector<std::pair<Vec3, Vec3>> mesh;
    for (const auto& group : editor->getBoundaryRenderingDataManager()->getTriangles())
        roomSideEdges(group.positions, group.indices, mesh);
    ASSERT_GE(mesh.size(), 6u) << "the room side's triangles of the boundary mesh";
    // The edges in black, darker than the background.
    expectWhole(followEdges(boundary, *canvas.getCamera(), mesh,
                            [](int r, int g, int b) {
                                return std::max({r, g, b}) <= 16;
                            }),
                "the Boundary tab on 3D");
}

TEST(VeltrinApp3DViewsRoadTest, TheRoomSidesEdgesFromTheLeftAreDrawnWhole)
{
    roadTestOnTheExampleWall([](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame,
                                ci::test::ModalDialogAnswers&) { drawTheRoomSidesEdgesFromTheLeft(frame); });
}

TEST(VeltrinApp3DViewsRoadTest, ASectionsResultsAfterTheStructureTabAreDrawnFlat)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
        { drawSectionResultsAfterTheStructureTab(frame); });
}

TEST(VeltrinApp3DViewsRoadTest, TheExampleWallStackedSolvedAndSeenFromEverySide)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&) { drive(frame); });
}

} // namespace
} // namespace veltrin_app_test
