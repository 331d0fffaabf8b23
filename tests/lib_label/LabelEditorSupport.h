#pragma once

// The label editor headless, as the label tool drives it: a dictionary of
// labels laid out with the test font, a real camera (100 pixels to a world
// unit, the world origin at the centre of an 800 x 600 viewport) whose
// matrices make the labels' screen settings, a clock the test sets, the
// selection callback recorded, and a results view stand-in that hands the
// editor a boundary graph built by the test.

#include "LabelLayoutSupport.h"

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelGUIManager.h"
#include "LabelUndoElement.h"
#include "LabelValidator.h"
#include "SnapInst.h"
#include "WorldDirectedLabelValidator.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/gui_manager/EditorClock.h"
#include "parameter/Parameters.h"
#include "undo_stack/CopyUndoStack.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace label_editor_test
{

using Veltrin::LabelGUIManager;
using Veltrin::LabelValidator;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using Vec2d = ci::math::vec2<double>;
using Vec3d = ci::math::vec3<double>;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;
using Graph = ci::geometry::BoundaryGraph2D;
using Selection = LabelGUIManager::Selection;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Pixels per world unit.
constexpr double kScale = 100.0;

// The editor with the results view's graph replaced by the test's.
class Editor : public LabelGUIManager
{
public:
    using LabelGUIManager::LabelGUIManager;
    boost::shared_ptr<Graph> snapGraph;
    int subSelection() const { return m_iSubSelection; }
    const std::vector<vec3_t>& dragAnchor() const { return m_dragAnchor; }

protected:
    boost::shared_ptr<Graph> getSnapGraph() const override { return snapGraph; }
};

struct CallbackCall
{
    Selection selection;
    bool doubleClick = false;
};

class LabelEditorFixture
{
public:
    LabelEditorFixture()
    {
        camera->setViewportSize({kWidth, kHeight});
        Veltrin::CameraView view;
        view.center = Vec3d(0.0, 0.0, 0.0);
        view.zoom = kScale / kWidth;
        camera->setCurrentView(view);
        camera->prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false);
        editor->setCamera(camera);
        editor->setFonts({label_layout_test::testFont()});
        editor->setClock(clock);
        editor->setLabelSelectionCallback(
            [this](const Selection& selection, bool doubleClick) {
                calls.push_back({selection, doubleClick});
            });
        showDrawing();
    }

    // The screen settings of the drawing (or of a report page over the whole viewport).
    void showDrawing()
    {
        Veltrin::LabelScreenSettings screen;
        screen.init(camera->getViewProjectionMatrix(), camera->getViewProjectionMatrix(), kWidth, kHeight,
                    1.0, false, {}, {}, {}, {}, 0.0f, 0.0f, 0, false, 40);
        editor->setLabelScreenSettings(screen);
    }
    void showReportPage()
    {
        Veltrin::LabelScreenSettings screen;
        screen.init(camera->getViewProjectionMatrix(), camera->getViewProjectionMatrix(), kWidth, kHeight,
                    1.0, true, {-4.0, -3.0}, {4.0, 3.0}, {-4.0, -3.0}, {4.0, 3.0}, 0.21f, 800.0f, 96, false,
                    40);
        editor->setLabelScreenSettings(screen);
    }

    // A label of `kind` showing `text`, its anchor (and text) at `at`.
    LabelPtr makeLabel(const std::string& kind, const Vec3f& at, const std::wstring& text = L"AB")
    {
        const LabelPtr label = editor->createLabel(kind, false);
        label->setLabelParam("text", text);
        label->setWorldPosition(0, at, editor->getLabelScreenSettings());
        label->validate();
        return label;
    }
    // A directed label anchored at `at` whose leader point lies at `point`.
    LabelPtr makeDirected(const Vec3f& at, const Vec3f& point)
    {
        const LabelPtr label = makeLabel("__world_directed__", at);
        label->setLabelParam("point_position_0", point);
        label->validate();
        return label;
    }
    // A label whose box has a fixed size: its size handles can be hit.
    LabelPtr makeSizedLabel(const Vec3f& at, const Vec2f& size)
    {
        const LabelPtr label = makeLabel("__world__", at);
        label->setLabelParam("auto_size", std::string(""));
        label->setLabelParam("size", size);
        label->validate();
        return label;
    }

    // Where the label's box lies, in mouse pixels (y downward).
    struct Box
    {
        Vec2d low, high;
        Vec2d centre() const { return (low + high) * 0.5; }
    };
    Box boxOf(const LabelPtr& label) const
    {
        Vec2f text;
        Vec2f textSize;
        Vec2f box;
        Vec2f boxSize;
        label->getExtents(editor->getFonts(), editor->getLabelScreenSettings(), text, textSize, box, boxSize,
                          true, -1);
        return {Vec2d(box.x, box.y), Vec2d(box.x + boxSize.x, box.y + boxSize.y)};
    }
    // The world point under a mouse pixel.
    static Vec3d world(const Vec2d& pixel)
    {
        return Vec3d((pixel.x - kWidth / 2.0) / kScale, (kHeight / 2.0 - pixel.y) / kScale, 0.0);
    }
    static Vec2d pixel(const Vec3d& world)
    {
        return Vec2d(kWidth / 2.0 + world.x * kScale, kHeight / 2.0 - world.y * kScale);
    }
    Vec3f positionOf(const LabelPtr& label) const
    {
        Vec3f p(-99.0f, -99.0f, -99.0f);
        ci::get_param("position", label->getLabelParams(), p);
        return p;
    }
    Vec3f pointOf(const LabelPtr& label, int index = 0) const
    {
        Vec3f p(-99.0f, -99.0f, -99.0f);
        ci::get_param(Veltrin::WorldDirectedLabelValidator::pointKey(index).c_str(), label->getLabelParams(),
                      p);
        return p;
    }
    std::size_t snapshots() const { return editor->getUndoStack().getStack().size(); }

    // A press at one moment and a release after `heldMs` milliseconds, both at world points.
    bool press(const Vec3d& at) { return editor->OnMouseLeftDown(at, tolerance); }
    bool release(const Vec3d& at, int heldMs)
    {
        clock->advance(std::chrono::milliseconds(heldMs));
        return editor->OnMouseLeftUp(at, tolerance);
    }

    // Three pixels of pick tolerance, as a world length.
    double tolerance = 3.0 / kScale;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera =
        boost::make_shared<Veltrin::Camera2DGUIManager>(2.0, 1.2, 0.01, 170.0, 0.005);
    boost::shared_ptr<ci::geometry::ManualEditorClock> clock =
        boost::make_shared<ci::geometry::ManualEditorClock>(
            ci::geometry::EditorClock::time_point(std::chrono::hours(1)));
    boost::shared_ptr<Editor> editor = boost::make_shared<Editor>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
    std::vector<CallbackCall> calls;
};

} // namespace label_editor_test
