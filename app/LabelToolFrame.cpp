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
        if (const auto label = entry.lock())
            layers = std::max(layers, label->getLayer() + 1);
    std::vector<bool> flags(static_cast<std::size_t>(std::max(layers, 0)), false);
    if (layer >= 0)
        flags[static_cast<std::size_t>(layer)] = true;
    m_labelManager->setLayersVisibility(flags);
    updateControls();
}

void LabelToolFrame::removeSelectedLabels()
{
    if (!m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    wxMessageDialog question(this, translated("Do you really want to delete selected labels?"),
                             translated("Warning"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    m_labelManager->removeSelectedLabels();
    updateControls();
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
