// The label tool's mouse over 500 world labels laid out on an 800 x 600 view:
//   press: one press on empty space (every label hit-tested), against 500
//     plain hitTest calls at the same point;
//   drag outline: one motion with all 500 labels selected and their bodies
//     dragged, against copying the same 4,000 outline points into the list;
//   snap: one computeSnappedPosition where nothing lies within the
//     tolerance, against ci::geometry::snap alone on the same boundary graph
//     of 50,000 arches plus a linear scan of the labels' snap points.
// Target: each within twice its reference. Median of the repeats.
// As in the program, the drag's boxes are taken at the press that arms it,
// and the snap points once per drawn frame (keepFrameSnapPoints, called by
// the canvas after it drew the labels); both are timed too.
//
// Usage: label_interaction_bench [repeats]

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "SnapInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

namespace
{

using Graph = ci::geometry::BoundaryGraph2D;
using Vec2d = ci::math::vec2<double>;
using Vec3d = ci::math::vec3<double>;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kScale = 100.0; // pixels per world unit

// The editor snapping to the benchmark's graph, as to a shown simulation's.
class Editor : public Veltrin::LabelGUIManager
{
public:
    using LabelGUIManager::LabelGUIManager;
    boost::shared_ptr<Graph> graph;

protected:
    boost::shared_ptr<Graph> getSnapGraph() const override { return graph; }
};

boost::shared_ptr<ci::rendering::OGLText<wchar_t>> benchFont()
{
    ci::test::OgfTestFont file;
    file.size = 10;
    for (wchar_t c = L'A'; c <= L'Z'; ++c)
        file.cells.push_back(
            {1, static_cast<std::uint32_t>(c), 0.0f, 0.0f, 7.0f, 10.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    file.width = 2;
    file.height = 2;
    file.texels = std::string(8, '\xff');
    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    std::istringstream stream(file.bytes(), std::ios::binary);
    std::vector<unsigned char> texels;
    font->load(stream, texels);
    return font;
}

// 50,000 short horizontal arches, 0.05 long, on a 0.1 lattice of 200 columns
// and 250 rows over the view and beyond it; `gap` lies in the middle of one
// cell, 0.05 from the nearest arch.
boost::shared_ptr<Graph> makeGraph(const Vec2d& gap)
{
    auto graph = boost::make_shared<Graph>(Vec2d(32, 32), true);
    for (int row = -125; row < 125; ++row)
        for (int column = -100; column < 100; ++column)
        {
            const double x = gap.x - 0.075 + column * 0.1;
            const double y = gap.y - 0.05 + row * 0.1;
            graph->addArch(graph->addNode(Vec2d(x, y), false, 0),
                           graph->addNode(Vec2d(x + 0.05, y), false, 0));
        }
    return graph;
}

double timed(const std::function<void()>& work)
{
    const auto start = bench::Clock::now();
    work();
    return bench::millisecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    auto camera = boost::make_shared<Veltrin::Camera2DGUIManager>(2.0, 1.2, 0.01, 170.0, 0.005);
    camera->setViewportSize({kWidth, kHeight});
    Veltrin::CameraView view;
    view.center = Vec3d(0.0, 0.0, 0.0);
    view.zoom = kScale / kWidth;
    camera->setCurrentView(view);
    camera->prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false);
    Veltrin::LabelScreenSettings screen;
    screen.init(camera->getViewProjectionMatrix(), camera->getViewProjectionMatrix(), kWidth, kHeight, 1.0,
                false, {}, {}, {}, {}, 0.0f, 0.0f, 0, false, 40);

    auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    auto editor = boost::make_shared<Editor>(boost::make_shared<ci::UnitsManager>(),
                                             boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr,
                                             dictionary, nullptr, 40);
    editor->setCamera(camera);
    editor->setFonts({benchFont()});
    editor->setLabelScreenSettings(screen);

    // 25 columns of 20 labels over the view.
    std::vector<boost::shared_ptr<Veltrin::LabelValidator>> labels;
    for (int i = 0; i < 500; ++i)
    {
        auto label = editor->createLabel("__world__", false);
        label->setLabelParam("text", std::wstring(L"AB"));
        label->setWorldPosition(0,
                                Vec3f(-3.9f + 0.31f * static_cast<float>(i % 25),
                                      -2.9f + 0.29f * static_cast<float>(i / 25), 0.0f),
                                screen);
        label->validate();
        labels.push_back(label);
    }
    // Laid out, as after a drawn frame.
    std::vector<Vec3f> snapPoints;
    for (const auto& label : labels)
    {
        ci::math::vec2<float> text, textSize, box, boxSize;
        label->getExtents(editor->getFonts(), screen, text, textSize, box, boxSize, false, -1);
        std::vector<Vec3f> points;
        label->getWorldSnapPositions(points, screen);
        snapPoints.insert(snapPoints.end(), points.begin(), points.end());
    }
    if (snapPoints.size() != 500u * 9u)
    {
        std::fprintf(stderr, "the labels were not laid out (%zu snap points)\n", snapPoints.size());
        return 1;
    }

    // A point between labels and away from the arches: nothing is hit or snapped.
    // Between the boxes of label 262 (column 12, row 10), its right neighbour and the one above.
    const auto boxOf = [&](int i, Vec2f& low, Vec2f& high)
    {
        ci::math::vec2<float> text, textSize, box, boxSize;
        labels[static_cast<std::size_t>(i)]->getExtents(editor->getFonts(), screen, text, textSize, box,
                                                        boxSize, false, -1);
        low = box;
        high = box + boxSize;
    };
    Vec2f low, high, rightLow, rightHigh, aboveLow, aboveHigh;
    boxOf(262, low, high);
    boxOf(263, rightLow, rightHigh);
    boxOf(287, aboveLow, aboveHigh);
    const Vec2d emptyPixelUp((high.x + rightLow.x) / 2.0, (high.y + aboveLow.y) / 2.0);
    const Vec3d empty((emptyPixelUp.x - kWidth / 2.0) / kScale, (emptyPixelUp.y - kHeight / 2.0) / kScale,
                      0.0);
    editor->graph = makeGraph(Vec2d(empty.x, empty.y));
    const double tolerance = 3.0 / kScale;
    {
        Vec2d snapped;
        Vec2d marker;
        const bool snaps =
            editor->computeSnappedPosition(Vec2d(empty.x, empty.y), Vec2d(empty.x, empty.y), snapped, marker,
                                           tolerance, 0.2, false, true, true, true, true, nullptr);
        const bool hits = editor->mouseLeftDownFunc(empty, tolerance, false);
        if (snaps || hits)
        {
            std::fprintf(stderr, "the probe point is not empty (snaps %d, hits %d; boxes %g-%g, %g-%g)\n",
                         snaps, hits, high.x, rightLow.x, high.y, aboveLow.y);
            return 1;
        }
        editor->stopOperations();
    }
    const Vec2d emptyPixel(kWidth / 2.0 + empty.x * kScale, kHeight / 2.0 - empty.y * kScale);
    const Veltrin::LabelGUIManager::Fonts& fonts = editor->getFonts();

    std::vector<double> pressReference, press, outlineReference, outline, snapReference, snap, extents,
        snapPointsOnly, armingPress, frameSnapPoints;
    volatile std::size_t sink = 0;
    const Veltrin::LabelGUIManager::Selection all(labels.begin(), labels.end());
    for (int r = 0; r < repeats; ++r)
    {
        pressReference.push_back(timed(
            [&]
            {
                for (const auto& label : labels)
                {
                    int sub = -1;
                    Vec2f point;
                    Vec3f world;
                    sink = sink + label->hitTest(emptyPixel, empty, 3.0, fonts, screen, sub, point, world);
                }
            }));
        editor->stopOperations();
        press.push_back(timed([&] { sink = sink + editor->mouseLeftDownFunc(empty, tolerance, false); }));
        editor->stopOperations();

        // A drag of every label's body, armed by a press on one of them.
        editor->setSelectionSet(all, false);
        ci::math::vec2<float> text, textSize, box, boxSize;
        labels.front()->getExtents(fonts, screen, text, textSize, box, boxSize, true, -1);
        const Vec3d onFirst((box.x + boxSize.x / 2.0 - kWidth / 2.0) / kScale,
                            (kHeight / 2.0 - (box.y + boxSize.y / 2.0)) / kScale, 0.0);
        armingPress.push_back(timed([&] { sink = sink + editor->mouseLeftDownFunc(onFirst, tolerance, false); }));
        const Vec3d dragged = onFirst + Vec3d(0.2, -0.1, 0.0);
        outline.push_back(
            timed([&] { sink = sink + editor->OnMouseMotion(dragged, true, false, tolerance); }));
        const std::vector<Vec2d> computed = editor->getOperationGUIPositions();
        if (computed.size() != 8u * 500u)
        {
            std::fprintf(stderr, "the outline has %zu points\n", computed.size());
            return 1;
        }
        // For the figures: what the labels' own extents and snap points cost.
        extents.push_back(timed(
            [&]
            {
                ci::math::vec2<float> t0, t1, b0, b1;
                for (const auto& label : labels)
                    sink = sink + label->getExtents(fonts, screen, t0, t1, b0, b1, true, -1);
            }));
        snapPointsOnly.push_back(timed(
            [&]
            {
                std::vector<Vec3f> points;
                for (const auto& label : labels)
                {
                    points.clear();
                    sink = sink + label->getWorldSnapPositions(points, screen);
                }
            }));
        std::vector<Vec2d> copy;
        outlineReference.push_back(timed(
            [&]
            {
                copy.clear();
                copy.reserve(10 * 500);
                copy.insert(copy.end(), computed.begin(), computed.end());
                sink = sink + copy.size();
            }));
        editor->stopOperations();

        // The frame drawn after the motion keeps the labels' snap points.
        frameSnapPoints.push_back(timed([&] { editor->keepFrameSnapPoints(); }));
        Vec2d snapped;
        Vec2d marker;
        bool perpendicular = false;
        const Vec2d cursor(empty.x, empty.y);
        snap.push_back(timed(
            [&]
            {
                sink = sink + editor->computeSnappedPosition(cursor, cursor, snapped, marker, tolerance, 0.2,
                                                             false, true, true, true, true, &perpendicular);
            }));
        snapReference.push_back(timed(
            [&]
            {
                Vec2d out;
                sink = sink + ci::geometry::snap(*editor->graph, cursor, Vec2d(0, 0), cursor, Vec2d(0, 0),
                                                 0.0, out, tolerance, 0.2, false, true, true, true, true,
                                                 false, &perpendicular, nullptr);
                const Vec3f c(static_cast<float>(cursor.x), static_cast<float>(cursor.y), 0.0f);
                for (const Vec3f& q : snapPoints)
                {
                    const Vec3f d(q.x - c.x, q.y - c.y, q.z - c.z);
                    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < tolerance)
                    {
                        sink = sink + 1;
                        break;
                    }
                }
            }));
    }

    const auto row =
        [](const char* what, const std::vector<double>& measured, const std::vector<double>& reference)
    {
        const double m = bench::median(measured);
        const double ref = bench::median(reference);
        std::printf("%-14s %9.4f ms   reference %9.4f ms   ratio %6.2f   target <= 2: %s\n", what, m, ref,
                    m / ref, m <= 2.0 * ref ? "met" : "NOT met");
    };
    std::printf("500 labels, 50,000 arches, median of %d\n", repeats);
    row("press scan", press, pressReference);
    row("drag outline", outline, outlineReference);
    row("snap", snap, snapReference);
    std::printf("of which the labels' own calls: 500 getExtents %.4f ms, 500 getWorldSnapPositions %.4f ms\n",
                bench::median(extents), bench::median(snapPointsOnly));
    std::printf("once per drag: the press arming it, boxes of 500 labels kept %.4f ms\n", bench::median(armingPress));
    std::printf("once per frame: the snap points of 500 labels kept %.4f ms\n", bench::median(frameSnapPoints));
    return sink == 0xffffffff ? 1 : 0;
}
