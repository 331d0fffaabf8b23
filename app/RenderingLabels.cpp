// The drawing labels and the camera's guide lines.
#include <GL/glew.h>

#include "RenderingLabels.h"

#include "RenderingArrays.h"

#include "Camera2DGUIManager.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "SimulationResultGUIManagerBase.h"
#include "WorldSampleLabelValidator.h"

#include <algorithm>

namespace Veltrin
{

namespace labels
{

// Draws the label editor's labels and the guide lines of the label editor and the camera. The list
// built here holds strong references, so a label stays alive while renderLabels walks it; expired
// entries and validators of other kinds are left out. The map yields key order and the stable sort
// keeps it among equals: a and b at order 1 and c at order 0 come out as c, a, b. renderLabels
// then prepares each label before it draws it, later ones over earlier ones.
std::vector<boost::shared_ptr<LabelValidator>>
drawingOrder(const std::map<std::string, boost::weak_ptr<ci::AlgorithmValidator>>& labels)
{
    std::vector<boost::shared_ptr<LabelValidator>> ordered;
    for (const auto& entry : labels)
        if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
            ordered.push_back(std::move(label));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return ordered;
}

} // namespace labels

void renderLabels(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                  const LabelScreenSettings& screen, const EditorPtr& labelEditor,
                  const EditorPtr& resultsEditor)
{
    const auto* editor = dynamic_cast<const LabelGUIManager*>(labelEditor.get());
    // Sample labels read the results manager; an editor of another kind
    // gives them none.
    const auto results =
        boost::dynamic_pointer_cast<WorldSampleLabelValidator::SimulationManager>(resultsEditor);
    const TextDataFontSelector font(text, settings.sectionElementsFontId);
    const LineWidthRestore width;
    // Never thinner than 1: a text scale of 0.5 gives width 1, and 2.5 gives 2.5.
    glLineWidth(static_cast<float>(std::max(text.textScale, 1.0)));
    {
        // Lives in its own block so that it ends before the guide lines set theirs, whose vertical
        // range runs the other way, from screenHeight - 1 to 0.
        const PixelProjectionScope pixels(0.0, text.screenWidth, 0.0, text.screenHeight);
        if (editor)
            for (const auto& label : labels::drawingOrder(editor->getLabels()))
            {
                label->setUnitsManager(objects.unitsManager);
                // Hidden labels and those of the other target are skipped before validation, so
                // they cost no recalculation here.
                if (!editor->isLayerVisible(label->getLayer()) || label->report() != screen.m_report)
                    continue;
                // Has to come before validate(), which is to work with this frame's results. A
                // null manager is handed on as well, replacing one from an earlier frame.
                if (auto* sample = dynamic_cast<WorldSampleLabelValidator*>(label.get()))
                    sample->setSimulationManager(results);
                label->validate();
                const bool selected = !settings.printView && editor->getSelectedLabels().count(label) != 0;
                label->drawGL(text.fonts, screen, selected, settings.highlightColor,
                              settings.cameraAnimationRunning);
            }
    }
    // The null editor is tested first, since the next condition dereferences it.
    if (!editor || editor->getOperationGUIPositions().empty() || text.textScale != 1.0 || settings.printView)
        return;
    const PixelProjectionScope pixels(0.0, text.screenWidth - 1.0, text.screenHeight - 1.0, 0.0);
    renderOperationPositions(editor->getOperationGUIPositions(), settings.highlightColor);
}

void renderCameraOperationPositions(const RenderingSettings& settings, const RenderingObjects& objects)
{
    if (!objects.camera || objects.camera->getZoomRectOutline().empty())
        return;
    // Only the stipple switch is set here; the dashes follow whatever line pattern is current in
    // GL.
    const StateRestore stipple(GL_LINE_STIPPLE, true);
    drawLines(objects.camera->getZoomRectOutline(), settings.contrastColor);
}

} // namespace Veltrin
