// Playback of the saved views: each playable view is applied with its camera
// animation and stays for its duration on the window's one-shot timer, which
// every tick stops before it looks for the next view.

#include "ViewsFrame.h"

#include "ProjectData.h"
#include "View.h"
#include "ViewsFrameRules.h"
#include "ViewsGUIManager.h"

#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/listbox.h>
#include <wx/timer.h>

namespace Veltrin
{

bool ViewsFrame::isPlaying() const
{
    return m_playTimer->IsRunning();
}

void ViewsFrame::play()
{
    wxCommandEvent none;
    OnPlay(none);
}

void ViewsFrame::pause()
{
    wxCommandEvent none;
    OnPause(none);
}

bool ViewsFrame::iconizeWhilePlaying() const
{
    return ci::bparam("iconize", m_viewsParamsPanel->getParameters(false));
}

void ViewsFrame::iconizeForPlay(bool iconize)
{
    m_bIconizeRequested = iconize;
    Iconize(iconize);
}

void ViewsFrame::startViewTimer(int index)
{
    const ViewsGUIManager::Views& views = m_viewsManager->getViews();
    const double duration = views[static_cast<std::size_t>(index)]->m_viewSettings.getDuration();
    m_playTimer->StartOnce(views_frame::playIntervalMs(duration));
}

void ViewsFrame::OnPlay(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager || m_viewsListBox->IsEmpty())
        return;
    const int first = m_viewsManager->getNextPlayView(0);
    if (first == -1)
        return;
    if (iconizeWhilePlaying())
        iconizeForPlay(true);
    selectOnlyRow(viewIDToIdx(first));
    m_viewsManager->selectView(first, false, false);
    startViewTimer(first);
    updateControls(true);
}

void ViewsFrame::OnPause(wxCommandEvent& event)
{
    event.Skip();
    m_playTimer->Stop();
    updateControls(true);
}

void ViewsFrame::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() != m_playTimer->GetId() || !m_viewsManager)
        return;
    m_playTimer->Stop();
    int next = m_viewsManager->getNextPlayView(m_viewsManager->getSelectedViewIndex() + 1);
    const auto& project = m_viewsManager->getProject();
    if (next == -1 && project && ci::bparam("repeat", project->getViewsParams()))
        next = m_viewsManager->getNextPlayView(0);
    const int row = next == -1 ? -1 : viewIDToIdx(next);
    if (row >= 0)
    {
        selectOnlyRow(row);
        m_viewsManager->selectView(next, false, false);
        startViewTimer(next);
        updateControls(true);
        return;
    }
    // The end of the sequence, or a next view the list does not show.
    updateControls(true);
    if (iconizeWhilePlaying())
        iconizeForPlay(false);
}

} // namespace Veltrin
