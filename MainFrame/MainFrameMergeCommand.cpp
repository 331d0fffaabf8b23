// File > "Merge..." and "Run batch script...": another 2D project placed into
// the current section at a typed position, and a script file handed to the
// script console.

#include "MainFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrameIds.h"
#include "MergeValidator.h"
#include "ParameterDialogStyle.h"
#include "RichTextReportFrame.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "TransformationDlg.h"

#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>

namespace Veltrin
{

namespace
{

using LinesEditor = ci::geometry::LinesGUIManager;
using Operation = LinesEditor::OperationType;

// The merge options start at their descriptors' defaults.
class MergeOptionsDlg : public TorviKastelworksWidgets::TorviParamsDlg
{
public:
    MergeOptionsDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
        : TorviParamsDlg(parent, MergeValidator::getOptionsParamDescriptors(), ci::ParameterMap(),
                         wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, parameterDialogStyle(), wxEmptyString,
                         unitsManager, AuiArt::getGraphicLayout(), {})
    {
        SetTitle(translated("Merge options"));
    }
};

} // namespace

void MainFrame::OnMergeMenuItem(wxCommandEvent& event)
{
    event.Skip();
    wxString path;
    if (!showOpenDialog(event, path, true, wxEmptyString))
        return;

    MergeOptionsDlg options(this, m_unitsManager);
    if (options.ShowModal() != wxID_OK)
        return;
    TransformationDlg placement(this, m_unitsManager);
    if (placement.ShowModal() != wxID_OK)
        return;

    // The copied lines stay selected for the user to drag, on the Lines page;
    // a refused page change leaves the merge task to run at once.
    const int lines = pagePosition(ID_LINES_PANEL);
    if (lines >= 0)
        m_mainNotebook->SetSelection(static_cast<std::size_t>(lines));
    merge(path, placement.getParameters(), options.getParameters(), lines >= 0 && selectedPage() == lines,
          false);
}

bool MainFrame::merge(const wxString& path, const ci::ParameterMap& transformation,
                      const ci::ParameterMap& options, bool runDelayedTaskFirst, bool synchronous)
{
    MainFrame* const window = this;
    const auto linesEditor = boost::dynamic_pointer_cast<LinesEditor>(getCurrentConstructionLinesManager());
    const auto step = boost::make_shared<MergeValidator>(
        path.ToStdWstring(), transformation, getCurrentConstructionLines(), getCurrentElementsGroup(),
        getCurrentAreas(), getCurrentBoundary(), options, synchronous, selectedNodePositions(),
        [window](const std::wstring& file, const boost::shared_ptr<ProjectData>& document)
        { return window->loadProject(wxString(file), document, false); },
        [window](const std::wstring& text, const std::string& key) { window->showWarningDlg(text, key); },
        m_project, m_reportFrame ? m_reportFrame->getReportTagFactory() : nullptr, linesEditor,
        boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(getCurrentAreasManager()));
    if (!step->isReady())
        return false;

    if (m_glCanvas)
    {
        if (!synchronous)
            m_glCanvas->zoomExtent(false, 1.0, true);
        m_glCanvas->Refresh();
    }
    if (synchronous)
    {
        // The construction lines were copied when the step was made, so the
        // window shows them whether or not the further parts merged.
        const bool merged = step->validate();
        loadProjectSuccess();
        return merged;
    }

    m_taskManager->startTask(step, MERGE_TASK_ID, translated("Merging project").ToStdWstring(),
                             TaskManager::WAIT_FOR_TASKS |
                                 (runDelayedTaskFirst ? TaskManager::DELAY_TASK : 0));
    if (linesEditor)
    {
        // Undoing the placement of the copied lines drops the delayed merge
        // of the further parts; redoing it brings the merge back.
        const boost::weak_ptr<TaskManager> tasks = m_taskManager;
        linesEditor->removeOperationResultsApplyCallbacks();
        linesEditor->setOperationResultApplyCallback(
            [tasks](Operation applied)
            {
                if (const auto manager = tasks.lock())
                    manager->applyOperationResultToDelayedTasks(applied, Operation::OperationUpdateForward,
                                                                Operation::OperationUpdateBackward);
            },
            Operation::OperationUpdateForward);
    }
    return true;
}

void MainFrame::OnBatchScriptMenuItem(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        wxT("Python files (*.py)|*.py"), wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::script) != wxID_OK)
        return;
    runScriptFile(dialog.GetPath(), false);
}

} // namespace Veltrin
