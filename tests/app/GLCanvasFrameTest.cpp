// The window-free rules of a canvas frame: the colours and widths read from the settings, the
// simulation's own subdivision colour and font, the text colour against the background, the result
// settings group of each view mode, and which layers a frame draws.

#include "GLCanvasFrame.h"
#include "GLCanvasUtil.h"

#include "parameter/Descriptors.h"

#include <gtest/gtest.h>

#include <string>

namespace gl_canvas_frame_test
{
namespace
{

namespace canvas = Veltrin::canvas;
using Color = canvas::Color;
using Vec3 = ci::math::vec3<double>;

// Blended colours are computed in float, so each component is compared within a few rounding
// steps. The alpha is checked as well, since some rules change only that.
void expectColor(const Color& actual, const Color& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

// Every colour entry differs from its neighbours, so a value read under the wrong key shows up.
// Only the background varies, because the faded and contrast colours are derived from it.
ci::ParameterMap fullSettings(const Color& background)
{
    return ci::ParameterMap{
        {"color", ci::ParameterMap{{"background", background},
                                   {"construction_lines", Color(0.2f, 0.4f, 0.6f, 1.0f)},
                                   {"inactive_construction_lines", Color(0.1f, 0.1f, 0.1f, 1.0f)},
                                   {"residual_lines", Color(0.3f, 0.0f, 0.0f, 1.0f)},
                                   {"construction_axes", Color(0.0f, 0.3f, 0.0f, 1.0f)},
                                   {"elements", Color(0.0f, 0.0f, 0.3f, 1.0f)},
                                   {"elements_second", Color(0.3f, 0.3f, 0.0f, 1.0f)},
                                   {"grid", Color(0.7f, 0.7f, 0.7f, 1.0f)},
                                   {"inactive_grid", Color(0.9f, 0.8f, 0.7f, 1.0f)},
                                   {"axis", Color(1.0f, 0.0f, 1.0f, 1.0f)}}},
        {"width", ci::ParameterMap{{"construction_lines", 3.0f}, {"residual_lines", 2.5f}}},
        {"grid_and_axis", ci::ParameterMap{{"grid_visible", true}, {"grid_size", 0.05f}}}};
}

TEST(GLCanvasFrameTest, ColoursAndWidthsFromTheSettings)
{
    const Color dark(0.0f, 0.0f, 0.2f, 1.0f);
    {
        Veltrin::RenderingSettings s;
        // The first argument tells whether a report page is shown; false takes the background from
        // the settings.
        canvas::readFrameColors(false, fullSettings(dark), s);
        expectColor(s.backgroundColor, dark, "background");
        expectColor(s.constructionLinesColor, Color(0.2f, 0.4f, 0.6f, 1.0f), "lines");
        expectColor(s.inactiveGridColor, Color(0.9f, 0.8f, 0.7f, 1.0f), "inactive grid");
        expectColor(s.axisColor, Color(1.0f, 0.0f, 1.0f, 1.0f), "axis");
        // Each component is the mean of line and background: (0.2 + 0) / 2 = 0.1, (0.4 + 0) / 2 =
        // 0.2 and (0.6 + 0.2) / 2 = 0.4.
        expectColor(s.fadedConstructionLinesColor, Color(0.1f, 0.2f, 0.4f, 1.0f),
                    "half way to the background");
        // The inverse is 1 minus each colour component, so blue gives 1 - 0.2 = 0.8. The alpha is
        // not inverted and stays 1.
        expectColor(s.contrastColor, Color(1.0f, 1.0f, 0.8f, 1.0f), "inverse of the background");
        // The settings map holds no entry for this colour or the next, so both are values that do
        // not come from the user's settings.
        expectColor(s.triangulationColor, Color(0.0f, 0.0f, 0.0f, 1.0f), "triangulation");
        expectColor(s.highlightColor, Color(255.0f, 0.0f, 0.0f, 0.0f), "highlight");
        EXPECT_EQ(s.constructionLinesWidth, 3.0f);
        EXPECT_EQ(s.residualLinesWidth, 2.5f);
        // The size was stored as the float 0.05f and widened to double, which is not the double
        // 0.05, so it is compared as a float again.
        EXPECT_FLOAT_EQ(static_cast<float>(s.gridSize), 0.05f);
        EXPECT_TRUE(s.gridVisible);
    }
    {
        // A report page draws on white, and the faded lines and the contrast follow it.
        Veltrin::RenderingSettings s;
        // The settings still ask for the dark background. White replaces it before the derived
        // colours are computed, so the faded lines become (0.2 + 1) / 2 = 0.6 and so on, and the
        // inverse is black.
        canvas::readFrameColors(true, fullSettings(dark), s);
        expectColor(s.backgroundColor, Color(1.0f, 1.0f, 1.0f, 1.0f), "white");
        expectColor(s.fadedConstructionLinesColor, Color(0.6f, 0.7f, 0.8f, 1.0f), "faded towards white");
        expectColor(s.contrastColor, Color(0.0f, 0.0f, 0.0f, 1.0f), "black on white");
    }
    {
        // Mid grey would not stand out from mid grey: black instead.
        Veltrin::RenderingSettings s;
        // The plain inverse would be (0.55, 0.45, 0.5), at most 0.1 away from the background in
        // any component.
        canvas::readFrameColors(false, fullSettings(Color(0.45f, 0.55f, 0.5f, 1.0f)), s);
        expectColor(s.contrastColor, Color(0.0f, 0.0f, 0.0f, 1.0f), "mid grey");
    }
    {
        // Nothing stored: the record's own values, widths 1, no grid.
        Veltrin::RenderingSettings s;
        // These are set to values other than the expected ones, so the checks prove that reading
        // an empty map overwrites them instead of leaving them alone.
        s.constructionLinesWidth = 7.0f;
        s.gridSize = 3.0;
        s.gridVisible = true;
        canvas::readFrameColors(false, ci::ParameterMap{}, s);
        expectColor(s.backgroundColor, Color(1.0f, 1.0f, 1.0f, 1.0f), "default background");
        EXPECT_EQ(s.constructionLinesWidth, 1.0f);
        EXPECT_EQ(s.residualLinesWidth, 1.0f);
        EXPECT_EQ(s.gridSize, 0.0);
        EXPECT_FALSE(s.gridVisible);
    }
}

TEST(GLCanvasFrameTest, SimulationSubdivisionColourAndFont)
{
    {
        Veltrin::RenderingSettings s;
        // The stored colour has alpha 1, and the separate opacity of 0.25 replaces it. The font is
        // stored by name and turned into a number, here 4.
        canvas::readSimulationRendering(
            ci::ParameterMap{{"triangulation_color", Color(0.2f, 0.3f, 0.4f, 1.0f)},
                             {"subdivision_opacity", 0.25},
                             {"section_elements_font", std::string("large_bold")}},
            s);
        expectColor(s.triangulationColor, Color(0.2f, 0.3f, 0.4f, 0.25f), "opacity as alpha");
        EXPECT_EQ(s.sectionElementsFontId, 4);
    }
    {
        Veltrin::RenderingSettings s;
        // The fields fall back in different ways when nothing is stored: red, green and blue keep
        // their earlier values, but the alpha goes from 0.1 to 1 and the font number from 9 to 0.
        s.triangulationColor = Color(0.5f, 0.5f, 0.5f, 0.1f);
        s.sectionElementsFontId = 9;
        canvas::readSimulationRendering(ci::ParameterMap{}, s);
        expectColor(s.triangulationColor, Color(0.5f, 0.5f, 0.5f, 1.0f), "opaque without an opacity");
        EXPECT_EQ(s.sectionElementsFontId, 0);
    }
}

// The axis letters on every background a user may set, in either colour scheme (the scheme has no
// say): black or white by the WCAG 2 luminance of the background, worked by hand (the grey 0.12 of
// the default canvas 0.0134, the grey 0.5 0.2140; the turning point lies at 0.179, between the
// greys 0x75 and 0x76). The light scheme's letters were its foreground, dark grey on the dark canvas.
TEST(GLCanvasFrameTest, AxisLettersAreBlackOrWhiteByTheBackground)
{
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // White and black letters contrast equally at luminance L when 1.05 / (L + 0.05) = (L + 0.05)
    // / 0.05, which gives L of about 0.179. Blue, with 0.0722, lies below it and gets white. The
    // dark red row has alpha 0 and is still judged by its colour alone: 0.2126 x 0.2140 is about
    // 0.045, so white.
    const struct
    {
        const char* what;
        Color background;
        Color letters;
    } rows[] = {
        {"the default, grey 0.12", Color(0.12f, 0.12f, 0.12f, 1.0f), white},
        {"a report page, white", Color(1.0f, 1.0f, 1.0f, 1.0f), black},
        {"black", Color(0.0f, 0.0f, 0.0f, 1.0f), white},
        {"grey 0.5", Color(0.5f, 0.5f, 0.5f, 1.0f), black},
        {"grey 0x75", Color(117 / 255.0f, 117 / 255.0f, 117 / 255.0f, 1.0f), white},
        {"grey 0x76", Color(118 / 255.0f, 118 / 255.0f, 118 / 255.0f, 1.0f), black},
        {"blue", Color(0.0f, 0.0f, 1.0f, 1.0f), white},
        {"yellow", Color(0.95f, 0.85f, 0.2f, 1.0f), black},
        {"dark red, transparent", Color(0.5f, 0.0f, 0.0f, 0.0f), white},
    };
    for (const auto& row : rows)
        expectColor(canvas::textColorOn(row.background), row.letters, row.what);
}

TEST(GLCanvasFrameTest, ResultSettingsGroupOfEachViewMode)
{
    const ci::ParameterMap temperature{{"k", 5}};
    const ci::ParameterMap isotherms{{"k", 6}};
    const ci::ParameterMap flow{{"k", 7}};
    const ci::ParameterMap condensation{{"k", 9}};
    const ci::ParameterMap areas{{"k", 10}};
    // The outer "general" group is a decoy with the value -1. The isotherms settings lie in the
    // "general" group inside "isotherms", and a lookup at the wrong level would return the decoy.
    const ci::ParameterMap rendering{{"temperature", temperature},
                                     {"isotherms", ci::ParameterMap{{"general", isotherms}}},
                                     {"general", ci::ParameterMap{{"k", -1}}},
                                     {"flow", flow},
                                     {"condensation", condensation},
                                     {"areas", areas}};
    // Key 0 stands for no group. Modes 7 and 8 share the flow settings, 10 and 11 the areas
    // settings, and 6 and 14 the isotherms settings.
    const struct
    {
        int mode;
        int key;
    } rows[] = {{0, 0}, {3, 0},   {4, 0},   {5, 5},  {6, 6},  {7, 7},  {8, 7},
                {9, 9}, {10, 10}, {11, 10}, {12, 0}, {13, 0}, {14, 6}, {15, 0}};
    for (const auto& row : rows)
    {
        const ci::ParameterMap& group = canvas::renderingParamsOf(row.mode, &rendering);
        // The addresses are compared, not the contents: the function returns a reference, and
        // without a group it must refer to the shared empty map, which outlives the call.
        if (row.key == 0)
            EXPECT_EQ(&group, &ci::emptyParameterMap) << row.mode;
        else
            EXPECT_EQ(boost::any_cast<int>(group.at("k")), row.key) << row.mode;
        // Without any settings each mode gets the shared empty map, including those that have a
        // group.
        EXPECT_EQ(&canvas::renderingParamsOf(row.mode, nullptr), &ci::emptyParameterMap) << row.mode;
    }
    // Two damaged layouts: an isotherms group without its inner "general", and a flow entry that
    // is a number. Both give the empty map instead of an exception from a failed cast.
    const ci::ParameterMap noGeneral{{"isotherms", ci::ParameterMap{}}, {"flow", 3}};
    EXPECT_EQ(&canvas::renderingParamsOf(6, &noGeneral), &ci::emptyParameterMap);
    EXPECT_EQ(&canvas::renderingParamsOf(7, &noGeneral), &ci::emptyParameterMap) << "not a map";
}

// The base state for the layer tests has everything that could hide the grid, axes or backdrop out
// of the way. A test then changes only the fields it is about.
canvas::FrameState flatState(int mode)
{
    canvas::FrameState s;
    s.viewMode = mode;
    s.extentsValid = true;
    s.gridVisible = true;
    s.axisVisible = true;
    return s;
}

TEST(GLCanvasFrameTest, BackdropBehindFlatModelsOnly)
{
    // Each 3D flag counts only in the mode of its own editor: elements3D removes the backdrop in
    // mode 2 and boundary3D in mode 4, while mode 3 keeps it with both set. Invalid extents remove
    // it even in mode 0, which otherwise has one.
    const struct
    {
        int mode;
        bool elements3D, boundary3D, extentsValid, backdrop;
    } rows[] = {
        {0, false, false, true, true},   {0, false, false, false, false}, {1, false, false, true, false},
        {2, false, false, true, true},   {2, true, false, true, false},   {3, true, true, true, true},
        {4, false, false, true, true},   {4, false, true, true, false},   {5, false, false, true, false},
        {12, false, false, true, false},
    };
    for (const auto& row : rows)
    {
        canvas::FrameState s = flatState(row.mode);
        s.elements3D = row.elements3D;
        s.boundary3D = row.boundary3D;
        s.extentsValid = row.extentsValid;
        EXPECT_EQ(canvas::planFrame(s).backdrop, row.backdrop) << row.mode;
    }
}

TEST(GLCanvasFrameTest, GridAndAxesLayers)
{
    // The space bar chooses between the active and the inactive grid, so at most one of them is
    // drawn. Both 2D layers stay during a move and vanish once 3D is at rest. The indicator
    // instead follows the view shown: it is missing at progress 0.25 into 3D while the flat view
    // is still shown, and present on the way out. Its fade is the progress going in and 1 minus
    // the progress going out, so 0.25 out of 3D gives 0.75.
    const struct
    {
        const char* what;
        bool current3D, shown3D;
        double progress;
        bool report, printing, spaceNotHeld;
        bool grid, inactive, axes, indicator;
        double fade;
    } rows[] = {
        {"flat", false, false, 1.0, false, false, true, true, false, true, false, 0.0},
        {"flat, space held", false, false, 1.0, false, false, false, true, true, true, false, 0.0},
        {"3D at rest", true, true, 1.0, false, false, true, false, false, false, true, 1.0},
        {"moving into 3D", true, false, 0.25, false, false, true, true, false, true, false, 0.25},
        {"moving into 3D, space held", true, true, 0.5, false, false, false, true, false, true, true, 0.5},
        {"moving out of 3D", false, true, 0.25, false, false, true, true, false, true, true, 0.75},
        {"report page", false, false, 1.0, true, false, true, false, false, false, false, 0.0},
        {"printing", false, false, 1.0, false, true, true, false, false, false, false, 0.0},
        {"printing 3D", true, true, 1.0, false, true, true, false, false, false, false, 1.0},
    };
    for (const auto& row : rows)
    {
        // Mode 0 with a fresh state in each row, so the layers depend only on the columns of the
        // table.
        canvas::FrameState s = flatState(0);
        s.currentView3D = row.current3D;
        s.shownView3D = row.shown3D;
        s.animationProgress = row.progress;
        s.reportShown = row.report;
        s.printing = row.printing;
        s.spaceNotHeld = row.spaceNotHeld;
        const canvas::FrameLayers l = canvas::planFrame(s);
        EXPECT_EQ(l.grid, row.grid) << row.what;
        EXPECT_EQ(l.gridInactive, row.inactive) << row.what;
        EXPECT_EQ(l.axes2D, row.axes) << row.what;
        EXPECT_EQ(l.axisIndicator3D, row.indicator) << row.what;
        // The fade has a meaning only when the indicator is drawn. Rows without it list a value
        // that is not compared.
        if (l.axisIndicator3D)
        {
            EXPECT_DOUBLE_EQ(l.axisIndicatorFade, row.fade) << row.what;
        }
        // Overlays depend on printing alone in these rows: neither a report page nor the 3D view
        // removes them.
        EXPECT_EQ(l.overlays, !row.printing) << row.what;
    }
    // Hidden in the settings.
    canvas::FrameState s = flatState(0);
    s.gridVisible = false;
    s.axisVisible = false;
    // The 3D view is shown here so that the axis setting, and not the flat view, is what hides the
    // indicator.
    s.shownView3D = true;
    const canvas::FrameLayers hidden = canvas::planFrame(s);
    EXPECT_FALSE(hidden.grid || hidden.axes2D || hidden.axisIndicator3D);
    // 3D results draw their own axes.
    s = flatState(5);
    // Apart from the mode, this is the 3D view at rest that has an indicator in the table above;
    // the 3D results take it away.
    s.shownView3D = true;
    s.currentView3D = true;
    s.results3D = true;
    EXPECT_FALSE(canvas::planFrame(s).axisIndicator3D);
}

TEST(GLCanvasFrameTest, ReportPageLabelsAndOverlays)
{
    // A blank report page: no model, no backdrop, no grid; labels and overlays stay.
    canvas::FrameState s = flatState(5);
    s.reportShown = true;
    s.blankReport = true;
    canvas::FrameLayers l = canvas::planFrame(s);
    EXPECT_FALSE(l.content || l.backdrop || l.grid || l.axes2D);
    EXPECT_TRUE(l.labels);
    EXPECT_TRUE(l.overlays);
    EXPECT_FALSE(l.axisLetters) << "no 3D axis letters on a report page";
    EXPECT_FALSE(l.simulationName) << "no simulation name on a report page";

    // Labels and the name are independent: in mode 5 each follows its own setting, and mode 0
    // shows neither even with both on. Printing drops the name but keeps the labels. Ruler value 2
    // draws the ruler in the first row, 0 and 1 do not, and the printed row has none despite the
    // value 2.
    const struct
    {
        int mode;
        bool showLabels, nameSetting, printing;
        int ruler;
        bool labels, name, ruled;
    } rows[] = {
        {0, true, true, false, 2, false, false, true},  {5, true, true, false, 1, true, true, false},
        {5, false, true, false, 0, false, true, false}, {14, true, false, false, 0, true, false, false},
        {9, true, true, true, 2, true, false, false},
    };
    for (const auto& row : rows)
    {
        // The state is rebuilt for each row, which also clears the blank report set above.
        s = flatState(row.mode);
        s.showLabels = row.showLabels;
        s.simulationNameOnViewport = row.nameSetting;
        s.printing = row.printing;
        s.ruler = row.ruler;
        l = canvas::planFrame(s);
        EXPECT_TRUE(l.content) << row.mode;
        EXPECT_EQ(l.labels, row.labels) << row.mode;
        EXPECT_EQ(l.simulationName, row.name) << row.mode;
        EXPECT_EQ(l.ruler, row.ruled) << row.mode;
    }
}

TEST(GLCanvasFrameTest, SubModesAndSceneCentre)
{
    EXPECT_EQ(canvas::subRenderModeOf(5), 0);
    EXPECT_EQ(canvas::subRenderModeOf(6), 1);
    EXPECT_EQ(canvas::subRenderModeOf(7), 2);
    // Mode 14 shares the settings group of mode 6 but has no sub-mode of its own, which -1
    // reports.
    EXPECT_EQ(canvas::subRenderModeOf(14), -1);

    const Vec3 min(0, 2, 1);
    const Vec3 max(4, 6, 3);
    // The centre is the mean of the corners: (0 + 4) / 2 = 2, (2 + 6) / 2 = 4 and (1 + 3) / 2 = 2.
    // The later cases change only z.
    EXPECT_EQ(canvas::sceneCentre(min, max, true, 3, false), Vec3(2, 4, 2)) << "an editing mode";
    EXPECT_EQ(canvas::sceneCentre(min, max, true, 5, false), Vec3(2, 4, 0)) << "2D results lie at z = 0";
    EXPECT_EQ(canvas::sceneCentre(min, max, true, 5, true), Vec3(2, 4, 2)) << "3D results";
    // Invalid extents do not discard x and y; only the height falls back to 0.
    EXPECT_EQ(canvas::sceneCentre(min, max, false, 3, false), Vec3(2, 4, 0)) << "invalid extents";
}

} // namespace
} // namespace gl_canvas_frame_test
