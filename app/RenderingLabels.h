#pragma once

// The drawing labels of the label editor and the guide lines of camera
// operations, over the model.

#include "Rendering.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace ci
{
class AlgorithmValidator;
}

namespace Veltrin
{

class LabelValidator;
struct LabelScreenSettings;

// The label editor's labels in their z order (labels of one order as the
// editor lists them), those of its visible layers that belong where the frame
// draws (report page or screen), each validated first; selected ones marked
// unless printing. Then, at a text scale of exactly 1 and not printing, the
// editor's guide lines (window pixels). World sample labels sample the
// results editor when it is a results manager. Nothing but the projection
// set and put back without a label editor.
void renderLabels(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                  const LabelScreenSettings& screen, const EditorPtr& labelEditor,
                  const EditorPtr& resultsEditor);

// The zoom rectangle of the camera, dashed in the contrast colour.
void renderCameraOperationPositions(const RenderingSettings& settings, const RenderingObjects& objects);

namespace labels
{

// The live labels of a label group ordered by z order, ties in key order.
std::vector<boost::shared_ptr<LabelValidator>>
drawingOrder(const std::map<std::string, boost::weak_ptr<ci::AlgorithmValidator>>& labels);

} // namespace labels

} // namespace Veltrin
