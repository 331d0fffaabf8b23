// The drawing labels of the label editor (order, filters, selection, the
// projection they are drawn in, the guide lines) and the camera's zoom
// rectangle, drawn into a framebuffer object with label stand-ins.

#include "DrawingStateCheck.h"
#include "ModelDrawingFixture.h"

#include "LabelDoubles.h"
#include "LabelScreenSettings.h"
#include "RecordingResultsManager.h"
#include "RenderingLabels.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace rendering_test;
using gui_manager_test::LabelDouble;
using gui_manager_test::LabelDraw;
using gui_manager_test::LabelEditorDouble;
using gui_manager_test::SampleLabelDouble;

// Renders labels through Veltrin::renderLabels and judges them mostly by a log instead of by
// pixels: each drawn label double adds an entry with its name and the state it was drawn in. A
// test fills the editor, adjusts the settings or screen, then calls draw, which empties the log,
// renders under a check that the GL state is kept, and reads the framebuffer back. The guide lines
// and the zoom rectangle leave no log entries, so those tests look for coloured pixels.
class LabelDrawingTest : public ModelDrawingFixture
{
protected:
    using EditorPtr = Veltrin::EditorPtr;

    boost::shared_ptr<LabelDouble> add(const std::string& name, int order, int layer = 0,
                                       bool onReport = false)
    {
        auto label = boost::make_shared<LabelDouble>(name, order, layer, onReport, log);
        // The editor's own entry does not keep a label alive, so without this a label whose
        // returned pointer is ignored would expire before the draw.
        kept.push_back(label);
        editor->add(label);
        return label;
    }
    std::string drawn() const
    {
        std::string names;
        for (const LabelDraw& d : log)
            names += d.name;
        return names;
    }
    void draw(const EditorPtr& labels, const EditorPtr& results = {})
    {
        // Only the log starts afresh here; pixels of an earlier draw stay until the test clears
        // the world.
        log.clear();
        expectStateKept([&] { Veltrin::renderLabels(settings, objects, text, screen, labels, results); });
        read();
    }
    // Declared before kept and editor, so it is destroyed after them and outlives the labels that
    // write to it.
    std::vector<LabelDraw> log;
    std::vector<boost::shared_ptr<Veltrin::LabelValidator>> kept;
    boost::shared_ptr<LabelEditorDouble> editor = boost::make_shared<LabelEditorDouble>();
    Veltrin::LabelScreenSettings screen;
};

TEST_F(LabelDrawingTest, OrderLayersAndReportPage)
{
    objects.unitsManager = boost::make_shared<ci::UnitsManager>();
    // Added out of z order, and with "a" and "b" sharing order 1, so the result shows both the
    // sorting and the tie rule.
    add("c", 2);
    add("a", 1);
    const auto hidden = add("h", 0, 7);
    add("b", 1);
    add("r", 0, 0, true);
    {
        // An expired entry is skipped.
        auto gone = boost::make_shared<LabelDouble>("x", 0, 0, false, log);
        // The only owner ends with this block, leaving an entry of order 0 that would put "x" at
        // the front if it were drawn.
        editor->add(gone);
    }
    editor->hiddenLayers = {7};
    draw(editor);
    EXPECT_EQ(drawn(), "abc")
        << "z order, ties in key order; hidden layer, report label and expired left out";
    EXPECT_EQ(hidden->validations, 0) << "a label not drawn is not validated";
    for (const LabelDraw& d : log)
    {
        EXPECT_TRUE(d.hasUnits);
        // Pixels: (0, 0) to (-1, -1) and (width, height) to (1, 1).
        EXPECT_FLOAT_EQ(static_cast<float>(d.projection[0]), 2.0f / side);
        EXPECT_FLOAT_EQ(static_cast<float>(d.projection[5]), 2.0f / side);
        EXPECT_FLOAT_EQ(static_cast<float>(d.projection[12]), -1.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(d.projection[13]), -1.0f);
    }

    // On the report page only the page's labels.
    screen.m_report = true;
    draw(editor);
    EXPECT_EQ(drawn(), "r");
    EXPECT_TRUE(log.front().report);
}

TEST_F(LabelDrawingTest, SelectionSamplesAndPrinting)
{
    const auto selected = add("s", 0);
    add("u", 1);
    auto sample = boost::make_shared<SampleLabelDouble>("w", 2, 0, false, log);
    sample->setLabelParam("sample_type", std::string("temperature"));
    editor->add(sample);
    editor->select(selected);
    settings.cameraAnimationRunning = true;
    const auto results = boost::make_shared<gui_manager_test::RecordingResultsManager>();
    draw(editor, results);
    // An assertion that stops the test, because the checks below index three log entries.
    ASSERT_EQ(drawn(), "suw");
    EXPECT_TRUE(log[0].selected);
    EXPECT_FALSE(log[1].selected);
    EXPECT_TRUE(log[0].animating);
    EXPECT_TRUE(log[2].sampled);
    EXPECT_EQ(sample->getSimulationManager(), results);
    EXPECT_EQ(sample->validations, 1);
    EXPECT_EQ(results->points.size(), 1u) << "sampled once, at its first validation";

    // An editor of another kind in the results slot gives sample labels no manager.
    draw(editor, boost::make_shared<gui_manager_test::NullEditor>());
    ASSERT_EQ(drawn(), "suw");
    EXPECT_FALSE(log[2].sampled);
    // The manager handed over by the previous draw must be taken away again, not just left unused.
    EXPECT_FALSE(sample->getSimulationManager());
    EXPECT_EQ(results->points.size(), 1u);

    settings.printView = true;
    draw(editor, results);
    EXPECT_FALSE(log[0].selected) << "printed views show no selection";
    EXPECT_TRUE(log[2].sampled);

    // No label editor: nothing drawn, the state kept all the same.
    draw(boost::make_shared<gui_manager_test::NullEditor>());
    draw({});
    EXPECT_TRUE(log.empty());
}

TEST_F(LabelDrawingTest, GuideLinesOnlyAtTextScaleOneAndNotPrinting)
{
    settings.highlightColor = {0, 0, 1, 1};
    // A horizontal guide 30 pixels below the top edge.
    editor->guide = {{20, 30}, {180, 30}};
    const auto guideShown = [&]
    {
        int count = 0;
        // Framebuffer rows count from the bottom, so 30 pixels below the top is row 200 - 1 - 30 =
        // 169. The guide spans 160 pixels, which the dash limits below refer to.
        for (int x = 20; x < 180; ++x)
            count += near(world.pixel(x, side - 1 - 30), blue, 40) ? 1 : 0;
        return count;
    };
    struct Case
    {
        double textScale;
        bool printing;
        bool shown;
    };
    // The second and third case each change one condition of the first, so either one alone must
    // hide the guide.
    for (const Case& c : {Case{1.0, false, true}, Case{1.5, false, false}, Case{1.0, true, false}})
    {
        // Without this the guide drawn by the first case would still be counted in the cases that
        // expect none.
        world.clear();
        text.textScale = c.textScale;
        settings.printView = c.printing;
        draw(editor);
        const int count = guideShown();
        if (c.shown)
        {
            // Dashed: some pixels of the row, not all.
            EXPECT_GT(count, 40) << c.textScale;
            EXPECT_LT(count, 150) << c.textScale;
        }
        else
            EXPECT_EQ(count, 0) << c.textScale << " " << c.printing;
    }
}

TEST_F(LabelDrawingTest, ZoomRectangleOfTheCamera)
{
    settings.contrastColor = {0, 0, 1, 1};
    expectStateKept([&] { Veltrin::renderCameraOperationPositions(settings, objects); });
    read();
    EXPECT_TRUE(near(at(Vec(2, 5)), white)) << "no rectangle being dragged";

    // Drag a zoom rectangle from (2, 2) to (8, 8).
    camera->startOperation(Veltrin::Camera2DGUIManager::OperationZoomRectangle);
    Vec pixel;
    camera->worldToScreen(Vec(2, 2), pixel);
    // The button press takes no position, so the cursor has to be moved to the first corner
    // beforehand.
    camera->processMouseMotion({static_cast<int>(pixel.x), static_cast<int>(pixel.y)}, {1, 1, 1, 1}, false);
    ASSERT_TRUE(camera->OnMouseLeftDown());
    camera->worldToScreen(Vec(8, 8), pixel);
    // The button is not released, so the rectangle is still being dragged when it is rendered.
    camera->processMouseMotion({static_cast<int>(pixel.x), static_cast<int>(pixel.y)}, {1, 1, 1, 1}, false);
    ASSERT_FALSE(camera->getZoomRectOutline().empty());
    world.clear();
    expectStateKept([&] { Veltrin::renderCameraOperationPositions(settings, objects); });
    read();
    int onLeftEdge = 0;
    // Stays half a unit clear of both corners and takes about 100 samples along the edge x = 2.
    for (double y = 2.5; y < 7.5; y += 0.05)
        onLeftEdge += seen(Vec(2, y), blue) ? 1 : 0;
    EXPECT_GT(onLeftEdge, 10);
    // The middle stays background: the rectangle is an outline, not a fill.
    EXPECT_TRUE(near(at(Vec(5, 5)), white));
}

TEST(LabelOrderTest, StableByZOrder)
{
    std::vector<LabelDraw> log;
    std::vector<boost::shared_ptr<Veltrin::LabelValidator>> labels;
    std::map<std::string, boost::weak_ptr<ci::AlgorithmValidator>> weak;
    for (const auto& [name, order] :
         std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", -1}, {"c", 3}, {"d", 0}})
    {
        labels.push_back(boost::make_shared<LabelDouble>(name, order, 0, false, log));
        // The map holds weak pointers only; the labels vector owns the doubles until the order has
        // been read.
        weak["key " + name] = labels.back();
    }
    std::string names;
    for (const auto& label : Veltrin::labels::drawingOrder(weak))
        names += label->getName();
    // Sorted by order: b (-1), d (0), then a and c, which share 3 and keep the map's key order.
    EXPECT_EQ(names, "bdac");
}

} // namespace
