// The window-free rules of the GL canvas: input editor and 3D rules per view mode, the font folder
// of a language code, extents acceptance, margins, the z offset, and the filtered extents and
// heights of a section graph.

#include "GLCanvasUtil.h"
#include "Camera2DGUIManager.h"
#include "GLCanvasExtents.h"

#include "Graph2DBoundaryInst.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <list>

namespace gl_canvas_util_test
{
namespace
{

namespace canvas = Veltrin::canvas;
using Vec3 = ci::math::vec3<double>;
using Vec2 = ci::math::vec2<double>;
using Editor = canvas::InputEditor;

// Modes outside the known editors, here 15 and -1, answer Unchanged instead of falling back to
// some editor. Modes 4 and 15 sit just outside the result range of 5 to 14 and pin both of its
// ends.
TEST(GLCanvasUtilTest, ViewModes)
{
    const struct
    {
        int mode;
        Editor editor;
    } rows[] = {
        {0, Editor::ConstructionLines},
        {1, Editor::GraphExtrusion},
        {2, Editor::ElementsGroups},
        {3, Editor::Areas},
        {4, Editor::Boundary},
        {5, Editor::Label},
        {9, Editor::Label},
        {14, Editor::Label},
        {15, Editor::Unchanged},
        {-1, Editor::Unchanged},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(canvas::inputEditorOf(row.mode), row.editor) << row.mode;
        EXPECT_EQ(canvas::isResultMode(row.mode), row.mode >= 5 && row.mode <= 14) << row.mode;
    }
}

// In the result modes the camera switches when follow is set and model3D differs from wasModel3D;
// an equal pair keeps the user's camera. Drawing modes are stricter about 2D: mode 3 goes to 2D in
// both of its rows, and mode 4 does so without model3D even when follow is off.
TEST(GLCanvasUtilTest, TheCameraFollowsWhatTheModeDraws)
{
    using Switch = canvas::CameraSwitch;
    const struct
    {
        const char* what;
        int mode;
        // The rows named after a saved view have follow off. That stops a switch to 3D in mode 4
        // and any switch in modes 0 and 5, so the camera stored with the view survives.
        bool follow, model3D, wasModel3D;
        Switch camera;
    } rows[] = {
        {"the Lines tab", 0, true, false, true, Switch::To2D},
        {"the Lines tab after a section", 0, true, false, false, Switch::To2D},
        {"lines of a saved view", 0, false, false, true, Switch::Kept},
        {"the Elements tab on a section", 2, true, false, false, Switch::To2D},
        {"the Elements tab on 3D after a section", 2, true, true, false, Switch::To3D},
        {"the Elements tab on 3D after the model", 2, true, true, true, Switch::Kept},
        {"the Areas tab", 3, true, false, true, Switch::To2D},
        {"areas of a saved view", 3, false, false, false, Switch::To2D},
        {"the Boundary tab on a section", 4, true, false, true, Switch::To2D},
        {"a section's boundary of a saved view", 4, false, false, true, Switch::To2D},
        {"the Boundary tab on 3D after a section", 4, true, true, false, Switch::To3D},
        {"the 3D boundary of a saved view", 4, false, true, false, Switch::Kept},
        {"the structure tab after a section", 1, true, true, false, Switch::To3D},
        {"the structure tab after the model", 1, true, true, true, Switch::Kept},
        {"a section's results after the structure tab", 5, true, false, true, Switch::To2D},
        {"a section's isotherms after the model's results", 6, true, false, true, Switch::To2D},
        {"another result view of a section", 7, true, false, false, Switch::Kept},
        {"3D results after a section", 5, true, true, false, Switch::To3D},
        {"another result view of the model", 10, true, true, true, Switch::Kept},
        {"a section's results of a saved view after the model", 5, false, false, true, Switch::Kept},
        {"no mode", 15, true, false, true, Switch::Kept},
    };
    // Many rows share a mode, so the message names the situation instead of the number.
    for (const auto& row : rows)
        EXPECT_EQ(canvas::cameraOnViewMode(row.mode, row.follow, row.model3D, row.wasModel3D), row.camera)
            << row.what;
}

// Mode 0 refuses 3D in all three columns, mode 2 and mode 12 need the elements flag, and modes 8
// and 13 need the results flag. The remaining modes listed allow it without a flag.
TEST(GLCanvasUtilTest, DimensionAndGraphHeightPerMode)
{
    using Source = canvas::GraphHeightSource;
    const struct
    {
        int mode;
        bool plain, with3DResults, with3DElements;
        Source height;
    } rows[] = {
        {0, false, false, false, Source::None},     {1, true, true, true, Source::None},
        {2, false, false, true, Source::None},      {3, true, true, true, Source::None},
        {4, true, true, true, Source::None},        {5, true, true, true, Source::Temperature},
        {6, true, true, true, Source::Temperature}, {7, true, true, true, Source::Flow},
        {8, false, true, false, Source::None},      {9, true, true, true, Source::None},
        {12, false, false, true, Source::None},     {13, false, true, false, Source::None},
        {14, true, true, true, Source::None},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(canvas::modeAllows3D(row.mode, false, false), row.plain) << row.mode;
        EXPECT_EQ(canvas::modeAllows3D(row.mode, true, false), row.with3DResults) << row.mode;
        EXPECT_EQ(canvas::modeAllows3D(row.mode, false, true), row.with3DElements) << row.mode;
        // The height source depends on the mode alone: temperature for 5 and 6, flow for 7, none
        // for the others listed.
        EXPECT_EQ(canvas::graphHeightSourceOf(row.mode), row.height) << row.mode;
    }
}

// Drawing the whole model is a narrower question than allowing 3D. Mode 3 allows 3D but never
// draws the model here, and mode 9 allows 3D without a flag but draws the model only with 3D
// results.
TEST(GLCanvasUtilTest, ModesThatDrawTheWhole3DModel)
{
    // Per mode: 2D editors and results; the 3D elements editor; the 3D boundary editor; 3D results.
    const struct
    {
        int mode;
        bool plain, elements3D, boundary3D, results3D;
    } rows[] = {
        {0, false, false, false, false}, {1, true, true, true, true},     {2, false, true, false, false},
        {3, false, false, false, false}, {4, false, false, true, false},  {5, false, false, false, true},
        {9, false, false, false, true},  {14, false, false, false, true}, {15, false, false, false, false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(canvas::drawsModel3D(row.mode, false, false, false), row.plain) << row.mode;
        EXPECT_EQ(canvas::drawsModel3D(row.mode, true, false, false), row.elements3D) << row.mode;
        EXPECT_EQ(canvas::drawsModel3D(row.mode, false, true, false), row.boundary3D) << row.mode;
        EXPECT_EQ(canvas::drawsModel3D(row.mode, false, false, true), row.results3D) << row.mode;
    }
}

// The code becomes part of a file path, so a code that is not plain letters, optionally with one
// underscore between two parts, is replaced by the fallback. "en_US_x" fails on its second
// underscore, and "verylonglanguage" contains just letters and fails on its length.
TEST(GLCanvasUtilTest, FontFolderOfALanguageCode)
{
    const struct
    {
        const char* code;
        const char* folder;
    } rows[] = {{"en", "en"},       {"en_US", "en_US"},
                {"pt_BR", "pt_BR"}, {"zh_Hans", "zh_Hans"},
                {"../x", "de"},     {"", "de"},
                {"en/..", "de"},    {"e.n", "de"},
                {"en_", "de"},      {"_US", "de"},
                {"en_US_x", "de"},  {"C:\\fonts", "de"},
                {"en US", "de"},    {"verylonglanguage", "de"}};
    for (const auto& row : rows)
        EXPECT_EQ(canvas::fontLanguageFolder(row.code, "de"), row.folder) << row.code;

    const auto paths = canvas::fontPaths("en");
    // This has to be an ASSERT, because the lines below index up to 11 and a shorter list would be
    // read past its end.
    ASSERT_EQ(paths.size(), 12u);
    EXPECT_EQ(paths[0], L"Fonts/en/font1.ogf");
    // Each font takes three entries in the order regular, bold, italic: index 4 is 3 * 1 + 1, the
    // bold face of the second font, and index 11 is 3 * 3 + 2, the italic face of the fourth.
    EXPECT_EQ(paths[4], L"Fonts/en/font2_bold.ogf");
    EXPECT_EQ(paths[11], L"Fonts/en/font4_italic.ogf");
}

TEST(GLCanvasUtilTest, ExtentsMarginsAndOffsets)
{
    // The largest double stands for the lower corner of a box that never received a point, and it
    // must be refused like any other far-off coordinate.
    const double empty = std::numeric_limits<double>::max();
    const struct
    {
        // Only x and y count: -999999 passes and -1000000 is already refused, while a z of -5e9
        // does no harm.
        Vec3 min;
        bool accepted;
    } corners[] = {{Vec3(2000000, 0, 0), false},
                   {Vec3(-999999, 0, 0), true},
                   {Vec3(0, -1000000, 0), false},
                   {Vec3(empty, empty, 0), false},
                   {Vec3(0, 0, -5e9), true}};
    for (const auto& c : corners)
        EXPECT_EQ(canvas::acceptsExtents(c.min), c.accepted) << c.min.x << " " << c.min.y;

    Vec3 min;
    Vec3 max;
    // The factor applies to each side: 1.1 adds 10 % of the size at both ends, so a width of 10
    // grows by 1 on the left and 1 on the right, to 12 in total. The results are compared with a
    // tolerance because 1.1 has no exact binary form.
    canvas::extentsWithMargin(Vec3(0, 0, 0), Vec3(10, 4, 0), 1.1, min, max);
    EXPECT_NEAR(min.x, -1.0, 1e-12);
    EXPECT_NEAR(min.y, -0.4, 1e-12);
    EXPECT_NEAR(max.x, 11.0, 1e-12);
    EXPECT_NEAR(max.y, 4.4, 1e-12);
    EXPECT_EQ(min.z, 0.0);
    EXPECT_EQ(max.z, 0.0);

    const Vec3 low(0, 0, 0);
    const Vec3 high(1, 1, 0.3);
    // The offset is half of the 0.3 height, and 3D results turn it off in the same mode.
    EXPECT_DOUBLE_EQ(canvas::offsetZ(9, false, low, high), 0.15);
    EXPECT_EQ(canvas::offsetZ(9, true, low, high), 0.0) << "3D results";
    for (const int mode : {10, 11, 14})
        EXPECT_DOUBLE_EQ(canvas::offsetZ(mode, false, low, high), 0.15) << mode;
    // Modes 12 and 13 lie between 11 and 14 and get no offset, so the modes concerned cannot be
    // written as one range.
    for (const int mode : {0, 3, 4, 5, 6, 7, 8, 12, 13})
        EXPECT_EQ(canvas::offsetZ(mode, false, low, high), 0.0) << mode;
}

TEST(GLCanvasUtilTest, FilteredExtentsAndHeightsOfASection)
{
    using Graph = ci::geometry::BoundaryGraph2D;
    using Material = ci::heat_conduction_2d::Material;
    // Adds a rectangle of height 1 from x0 to x1 and then gives it a material. Neighbouring calls
    // share an edge, so the regions form one connected section.
    const auto region = [](Graph& g, double x0, double x1, Material::Type type, double thickness)
    {
        Material m;
        m.m_type = type;
        m.m_dThickness = thickness;
        auto* cycle =
            g.addCycle(std::list<Vec2>{Vec2(x0, 0), Vec2(x1, 0), Vec2(x1, 1), Vec2(x0, 1)}, nullptr);
        // A failed ASSERT leaves just this lambda, not the test, but it keeps a null cycle from
        // reaching updateCycle.
        ASSERT_NE(cycle, nullptr);
        g.updateCycle(cycle, m);
    };
    Graph wall;
    // Of the four regions only the standard one, x from 1 to 3, may count for the extents; the
    // transparent, adiabatic and insulation regions around it are filtered out.
    region(wall, 0, 1, Material::Transparent, 0.0);
    region(wall, 1, 3, Material::Standard, 0.2);
    region(wall, 3, 4, Material::Adiabatic, 0.5);
    region(wall, 4, 5, Material::Insulation10077, 0.0);
    Vec2 min;
    Vec2 max;
    canvas::filteredCycleExtents(wall, min, max);
    EXPECT_EQ(min, Vec2(1, 0));
    EXPECT_EQ(max, Vec2(3, 1));
    // The 0.5 comes from the adiabatic region, which the extents leave out.
    EXPECT_EQ(canvas::largestThickness(wall), 0.5) << "the height is taken over all regions";

    Graph glassOnly;
    region(glassOnly, 0, 1, Material::Transparent, 0.0);
    region(glassOnly, 1, 2, Material::Adiabatic, 0.0);
    // The corners still hold (1, 0) and (3, 1) from the wall, and (1, 0) would be accepted. The
    // function therefore has to reset them even when no region passes the filter.
    canvas::filteredCycleExtents(glassOnly, min, max);
    EXPECT_FALSE(canvas::acceptsExtents(Vec3(min.x, min.y, 0))) << "a model of only those has none";
    EXPECT_EQ(canvas::largestThickness(Graph()), 0.0);
}

TEST(GLCanvasUtilTest, TheCanvasCamera)
{
    const auto camera = canvas::makeCanvasCamera();
    // Zooming in from here would give 160 * 1.2 = 192, so the result shows the upper limit of 170.
    camera->getCurrentView()->zoom = 160.0;
    camera->zoomIn();
    EXPECT_EQ(camera->getCurrentView()->zoom, 170.0) << "not 192";
    camera->getCurrentView()->zoom = 0.011;
    camera->zoomOut();
    // The lower limit is 0.01 as a float widened to double, and an exact comparison with the
    // double 0.01 would fail.
    EXPECT_EQ(camera->getCurrentView()->zoom, 0.009999999776482582);

    Veltrin::CameraView view;
    EXPECT_FALSE(camera->getView(canvas::default3DViewName, view));
    // The result tells the caller whether the dimension changed and a fit is due. The first switch
    // to 3D also stores the default view, which getView could not find one line earlier.
    EXPECT_TRUE(canvas::switchDimension(*camera, true, false)) << "2D to a new 3D view";
    ASSERT_TRUE(camera->getView(canvas::default3DViewName, view));
    EXPECT_TRUE(view.is3D);
    EXPECT_TRUE(camera->getCurrentView()->is3D);
    EXPECT_FALSE(canvas::switchDimension(*camera, true, false)) << "already 3D: no second fit";
    // Going back to 2D matters for the end of the test too, where this camera is compared with a
    // freshly made one.
    EXPECT_TRUE(canvas::switchDimension(*camera, false, false));
    EXPECT_FALSE(camera->getCurrentView()->is3D);

    const Veltrin::CameraView flat = canvas::defaultView(false);
    const Veltrin::CameraView deep = canvas::defaultView(true);
    EXPECT_FALSE(flat.is3D);
    EXPECT_TRUE(deep.is3D);
    EXPECT_EQ(flat.zoom, 1.0);

    // The fit is the camera's own on the grown box, at 95 %.
    camera->setViewportSize(ci::math::vec2<int>(800, 600));
    const auto reference = canvas::makeCanvasCamera();
    reference->setViewportSize(ci::math::vec2<int>(800, 600));
    // The margin of 1.1 turns the box into (-1, -0.4) to (11, 4.4), the corners passed to the
    // reference camera below. Its centre stays at (5, 2), because the box grows equally on both
    // sides.
    canvas::fitCamera(*camera, Vec3(0, 0, 0), Vec3(10, 4, 0), 1.1, 0.0);
    reference->zoomExtent(Vec3(-1, -0.4, 0), Vec3(11, 4.4, 0), 0.95, 0.0);
    EXPECT_NEAR(camera->getCurrentView()->center.x, 5.0, 1e-12);
    EXPECT_NEAR(camera->getCurrentView()->center.y, 2.0, 1e-12);
    // The earlier zoom changes must leave no trace: the fit replaces the zoom instead of scaling
    // it, or the two cameras would differ.
    EXPECT_NEAR(camera->getCurrentView()->zoom, reference->getCurrentView()->zoom, 1e-12);
}

} // namespace
} // namespace gl_canvas_util_test
