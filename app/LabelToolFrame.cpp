#include "LabelToolFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

namespace Veltrin
{

LabelToolFrame::LabelToolFrame(wxWindow* parent)
    : LabelToolFrameBase(parent, wxID_ANY, translated("Label tool"), wxDefaultPosition, wxSize(300, 560),
                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL)
{
}

LabelToolFrame::LabelToolFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                               ParamsChangedCallback paramsChanged, StopCallback stop)
    : LabelToolFrame(parent)
{
    m_reportTagFactory = reportTagFactory;
    m_paramsChanged = std::move(paramsChanged);
    m_stop = std::move(stop);
}

void LabelToolFrame::initAui()
{
    AuiArt::initControl(this);
}

void LabelToolFrame::clearLayersVisibility(int layer)
{
    if (!m_labelManager)
        return;
    int layers = layer + 1;
    for (const auto& entry : m_labelManager->getLabels())
        if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
            layers = std::max(layers, label->getLayer() + 1);
    std::vector<bool> flags(static_cast<std::size_t>(std::max(layers, 0)), false);
    if (layer >= 0)
        flags[static_cast<std::size_t>(layer)] = true;
    m_labelManager->setLayersVisibility(flags);
    updateControls();
}

void LabelToolFrame::labelsChanged(const boost::shared_ptr<LabelValidator>& label)
{
    if (m_paramsChanged)
        m_paramsChanged(label);
}

void LabelToolFrame::createLabel(const std::string& kind)
{
    const boost::shared_ptr<LabelValidator> label =
        m_labelManager ? m_labelManager->createLabel(kind, true) : boost::shared_ptr<LabelValidator>();
    if (!label)
    {
        wxMessageDialog error(nullptr, translated("Unable to create label; you must perform a simulation first."),
                              translated("Error"), wxOK | wxCENTRE | wxICON_ERROR);
        error.ShowModal();
        return;
    }
    updateControls();
    labelsChanged(label);
}

void LabelToolFrame::removeSelectedLabels()
{
    if (!m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    wxMessageDialog question(this, translated("Do you really want to delete selected labels?"),
                             translated("Attention"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    m_labelManager->removeSelectedLabels();
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnCreateScreenLabel(wxCommandEvent& event)
{
    createLabel("__screen__");
    event.Skip();
}

void LabelToolFrame::OnCreateWorldLabel(wxCommandEvent& event)
{
    createLabel("__world__");
    event.Skip();
}

void LabelToolFrame::OnCreateDirectedLabel(wxCommandEvent& event)
{
    createLabel("__world_directed__");
    event.Skip();
}

void LabelToolFrame::OnCreateDimensionLabel(wxCommandEvent& event)
{
    createLabel("__world_dimension__");
    event.Skip();
}

void LabelToolFrame::OnCreateSampleLabel(wxCommandEvent& event)
{
    createLabel("__world_sample__");
    event.Skip();
}

void LabelToolFrame::OnRemoveLabels(wxCommandEvent& event)
{
    removeSelectedLabels();
    event.Skip();
}

void LabelToolFrame::OnCloneLabels(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    wxMessageDialog question(this, translated("Do you really want to clone selected labels?"),
                             translated("Attention"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    m_labelManager->cloneSelectedLabels();
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnMoveLabelsUp(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager || m_labelManager->getSelectedLabels().size() != 1)
        return;
    m_labelManager->moveLabelUp(*m_labelManager->getSelectedLabels().begin());
    updateControls();
}

void LabelToolFrame::OnUndo(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager)
        return;
    m_labelManager->undo();
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnRedo(wxCommandEvent& event)
{
    event.Skip();
    if (!m_labelManager)
        return;
    m_labelManager->redo();
    updateControls();
    labelsChanged({});
}

void LabelToolFrame::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    Hide();
}

} // namespace Veltrin
