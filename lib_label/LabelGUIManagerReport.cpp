// The report page's arrangement: labels whose content grows with the results
// keep the gaps they had below the labels above them.

#include "LabelGUIManager.h"

#include "Camera2DGUIManager.h"
#include "LabelValidator.h"
#include "OrderedLabel.h"
#include "StandardViewReportTag.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <iterator>

namespace Veltrin
{

namespace label_report_detail
{

// The bottom of a report label's text area and its height, in report units
// (y upward).
struct ReportExtent
{
    float bottom = 0.0f;
    float height = 0.0f;
};

ReportExtent measureReportLabel(const LabelValidator& label, const LabelGUIManager::Fonts& fonts,
                                const LabelScreenSettings& settings, const Camera2DGUIManager* camera)
{
    using vec2f = ci::math::vec2<float>;
    using vec3f = ci::math::vec3<float>;
    bool anchorTop = false;
    ci::get_param("anchor_top", label.getLabelParams(), anchorTop);
    vec2f textPosition;
    vec2f textSize(0.0f, 0.0f);
    vec2f boxPosition;
    vec2f boxSize;
    label.getExtents(fonts, settings, textPosition, textSize, boxPosition, boxSize, false, -1);
    vec3f world(0.0f, 0.0f, 0.0f);
    if (label.getNumWorldPositions() > 0)
        label.getWorldPosition(0, world, settings);
    vec3f report;
    settings.worldToReport(world, report);
    const vec2f worldSize = camera != nullptr ? vec2f(static_cast<float>(camera->screenToWorld(textSize.x)),
                                                      static_cast<float>(camera->screenToWorld(textSize.y)))
                                              : vec2f(0.0f, 0.0f);
    vec2f reportSize;
    settings.worldSizeToReport(worldSize, reportSize);
    ReportExtent extent;
    extent.height = reportSize.y;
    // A label anchored at its top hangs down from its anchor.
    extent.bottom = anchorTop ? report.y - extent.height : report.y;
    return extent;
}

// The horizontal span of a label's box in window pixels.
void boxSpan(const LabelValidator& label, const LabelGUIManager::Fonts& fonts,
             const LabelScreenSettings& settings, float& x, float& width)
{
    ci::math::vec2<float> textPosition;
    ci::math::vec2<float> textSize;
    ci::math::vec2<float> boxPosition(0.0f, 0.0f);
    ci::math::vec2<float> boxSize(0.0f, 0.0f);
    label.getExtents(fonts, settings, textPosition, textSize, boxPosition, boxSize, false, -1);
    x = boxPosition.x;
    width = boxSize.x;
}

} // namespace label_report_detail

using namespace label_report_detail;

void LabelGUIManager::preArrangeReport(ReportOrdering& ordering) const
{
    preArrangeReport(liveLabels(), ordering);
}

void LabelGUIManager::preArrangeReport(const std::vector<LabelPtr>& labels, ReportOrdering& ordering) const
{
    ordering.clear();
    const LabelScreenSettings& settings = *m_labelScreenSettings;
    for (const LabelPtr& label : labels)
    {
        if (!label || !label->report() || !isLayerVisible(label->getLayer()))
            continue;
        label->validate();
        const ReportExtent extent = measureReportLabel(*label, m_fonts, settings, m_camera.get());
        auto entry = boost::make_shared<OrderedLabel>();
        entry->label = label;
        entry->position = extent.bottom;
        entry->newPosition = 0.0f;
        entry->size = extent.height;
        // Equal keys keep the order of insertion.
        ordering.emplace(extent.bottom, entry);
    }

    // Each entry follows the nearest higher one on its layer whose box
    // overlaps its own horizontally (touching edges count).
    for (auto e = ordering.rbegin(); e != ordering.rend(); ++e)
    {
        const LabelValidator& below = *e->second->label;
        float x = 0.0f;
        float width = 0.0f;
        boxSpan(below, m_fonts, settings, x, width);
        for (auto f = e.base(); f != ordering.end(); ++f)
        {
            const LabelValidator& above = *f->second->label;
            float fx = 0.0f;
            float fwidth = 0.0f;
            boxSpan(above, m_fonts, settings, fx, fwidth);
            if (fx <= x + width && x <= fx + fwidth && above.getLayer() == below.getLayer())
            {
                e->second->prevOrderedLabel = f->second;
                break;
            }
        }
    }
}

void LabelGUIManager::arrangeReport(const ReportOrdering& ordering)
{
    const LabelScreenSettings& settings = *m_labelScreenSettings;
    // From the top of the page down: the label above already has its new place.
    for (auto e = ordering.rbegin(); e != ordering.rend(); ++e)
    {
        OrderedLabel& entry = *e->second;
        if (!entry.label)
            continue;
        LabelValidator& label = *entry.label;
        label.invalidate();
        label.validate();
        const ReportExtent extent = measureReportLabel(label, m_fonts, settings, m_camera.get());
        const boost::shared_ptr<OrderedLabel>& above = entry.prevOrderedLabel;
        if (!above)
        {
            entry.newPosition = extent.bottom;
            continue;
        }
        const float gap = above->position - (e->first + entry.size);
        if (gap < 0.0f)
        {
            // The two overlapped when recorded: no gap to keep.
            entry.newPosition = entry.position;
            continue;
        }
        entry.newPosition = above->newPosition - gap - extent.height;
        const float dy = entry.newPosition - extent.bottom;
        ci::math::vec3<float> worldMove;
        settings.reportSizeToWorld(ci::math::vec2<float>(0.0f, dy), worldMove);
        const ci::math::vec2<float> screenMove =
            m_camera ? ci::math::vec2<float>(static_cast<float>(m_camera->worldToScreen(worldMove.x)),
                                             static_cast<float>(m_camera->worldToScreen(worldMove.y)))
                     : ci::math::vec2<float>(0.0f, 0.0f);
        label.shiftPosition(screenMove, worldMove, -1, settings);
    }
}

void LabelGUIManager::invalidateViewTags(const LabelPtr& label)
{
    // A report label shows in no view picture.
    if (label && label->report())
        return;
    for (const LabelPtr& each : liveLabels())
        for (const boost::shared_ptr<ReportTag>& tag : each->getLayoutCache().tags)
            if (auto* picture = dynamic_cast<StandardViewReportTag*>(tag.get()))
                picture->invalidateGL();
}

} // namespace Veltrin
