// The drawing labels follow the project: every label node of the validator
// graph is marked invalid when the results, units or report tags change, the
// current labels get the window's units and tags, and the label tool follows
// the canvas's label selection.

#include "MainFrame.h"

#include "GLCanvas.h"
#include "LabelInvalidation.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "ProjectData.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "ViewsGUIManager.h"

#include <boost/pointer_cast.hpp>

namespace Veltrin
{

void MainFrame::invalidateLabels()
{
    // Every section, areas set and boundary, not only the shown ones: a
    // label of another boundary set reads the same units and tags.
    if (m_project && m_project->getValidatorGraph())
        invalidateProjectLabels(*m_project->getValidatorGraph());
}

void MainFrame::updateLabels()
{
    const boost::shared_ptr<LabelGUIManager> editor = getCurrentLabelManager();
    if (!editor)
        return;
    const boost::weak_ptr<ReportTagFactory> tags =
        m_reportFrame ? m_reportFrame->getReportTagFactory() : boost::shared_ptr<ReportTagFactory>();
    for (const auto& entry : editor->getLabels())
        if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
        {
            label->setUnitsManager(m_unitsManager);
            label->setReportTagFactory(tags);
        }
}

void MainFrame::labelSelectionChanged(const std::set<boost::shared_ptr<LabelValidator>>&, bool showTool)
{
    // A view applied for a moment (printing) selects its own labels.
    if (m_simulationPanel)
        if (const auto& views = m_simulationPanel->getViewsManager(); views && views->hasPushedViews())
            return;
    if (!m_labelToolFrame)
        return;
    if (m_labelToolFrame->IsShown() || showTool)
        m_labelToolFrame->updateControls();
    if (!showTool)
        return;
    // Beside the pane of tabs, level with its top, over the drawing it labels.
    if (!m_labelToolFrame->IsShown())
        m_labelToolFrame->showAt(ci::wx::besidePaneLevelWith(*m_mainNotebook, m_labelToolFrame->GetSize()));
    else if (m_labelToolFrame->IsIconized())
        m_labelToolFrame->Iconize(false);
}

void MainFrame::labelParamsChanged(const boost::shared_ptr<LabelValidator>&)
{
    if (m_glCanvas)
        m_glCanvas->Refresh(false);
}

} // namespace Veltrin
