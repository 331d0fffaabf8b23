// The view tools of the tool bar and the View menu, and the snap buttons of
// the status row, whose states live in the settings "snap" and "grid_and_axis".

#include "MainFrame.h"

#include "AuiArt.h"
#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "GLCanvas.h"
#include "MainFrameEventRules.h"
#include "MainFrameIds.h"
#include "Settings.h"
#include "Util.h"
#include "ViewsFrame.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>

namespace Veltrin
{

void MainFrame::OnZoomInMenuItem(wxCommandEvent&)
{
    if (m_glCanvas)
        m_glCanvas->zoomIn();
}

void MainFrame::OnZoomOutMenuItem(wxCommandEvent&)
{
    if (m_glCanvas)
        m_glCanvas->zoomOut();
}

void MainFrame::OnZoomRectMenuItem(wxCommandEvent&)
{
    if (!m_glCanvas)
        return;
    m_glCanvas->zoomRect();
    m_glCanvas->SetCursor(getCursor(CURSOR_ZOOM_RECT));
}

void MainFrame::OnZoomExtentMenuItem(wxCommandEvent&)
{
    if (m_glCanvas)
        m_glCanvas->zoomExtent(false, 1.0, true);
}

void MainFrame::On3DView(wxCommandEvent& event)
{
    if (m_glCanvas)
    {
        m_glCanvas->enable3DView(m_auiToolBar->GetToolToggled(ID_3D_VIEW), true);
        m_glCanvas->Refresh();
    }
    event.Skip();
}

void MainFrame::On3DViewUpdateUI(wxUpdateUIEvent& event)
{
    if (m_glCanvas && m_glCanvas->getCamera())
        if (const CameraView* view = m_glCanvas->getCamera()->getCurrentView())
            if (view->is3D != m_auiToolBar->GetToolToggled(ID_3D_VIEW))
                m_auiToolBar->ToggleTool(ID_3D_VIEW, view->is3D);
    event.Skip();
}

void MainFrame::OnSelectionThresholdSmall(wxCommandEvent& event)
{
    if (m_glCanvas)
    {
        m_glCanvas->setPickRadius(4.0);
        m_glCanvas->Refresh();
    }
    event.Skip();
}

void MainFrame::OnSelectionThresholdBig(wxCommandEvent& event)
{
    if (m_glCanvas)
    {
        m_glCanvas->setPickRadius(8.0);
        m_glCanvas->Refresh();
    }
    event.Skip();
}

void MainFrame::OnRuler(wxCommandEvent& event)
{
    const bool on = m_auiToolBar->GetToolToggled(ID_RULER);
    // Stopping the operations also ends a ruler already armed.
    stopOperations(true);
    if (m_glCanvas)
    {
        m_glCanvas->enableRuler(on);
        m_glCanvas->SetCursor(getCursor(on ? CURSOR_RULER : CURSOR_NORMAL));
    }
    if (on)
        m_auiToolBar->ToggleTool(ID_RULER, true);
    event.Skip();
}

void MainFrame::OnRulerUpdateUI(wxUpdateUIEvent& event)
{
    if (m_glCanvas)
    {
        const bool measuring = m_glCanvas->getRuler() != 0;
        if (measuring != m_auiToolBar->GetToolToggled(ID_RULER))
        {
            m_auiToolBar->ToggleTool(ID_RULER, measuring);
            m_auiToolBar->Refresh(false);
        }
    }
    event.Skip();
}

void MainFrame::OnDeselectView(wxCommandEvent& event)
{
    if (m_viewsFrame)
        m_viewsFrame->deselectAll();
    event.Skip();
}

void MainFrame::OnMaximizeViewport(wxCommandEvent& event)
{
    expandViewport(!isViewportExpanded());
    event.Skip();
}

void MainFrame::toggleSnapButton(event_rules::SnapButton button, wxCommandEvent& event)
{
    // A settings map without the groups is left as it is.
    if (!event_rules::toggleSnap(m_settings->m_parameters, button))
        return;
    Refresh();
    if (m_glCanvas)
        m_glCanvas->Refresh(false);
    event.Skip();
}

void MainFrame::updateSnapButton(event_rules::SnapButton button, wxBitmapButton* control)
{
    const std::optional<bool> state =
        event_rules::snapState(m_settings->m_parameters, button);
    if (state && control && *state != isButtonToggled(control))
        AuiArt::getGraphicLayout()->highlightButton(*state, control);
}

void MainFrame::OnSnapGridButton(wxCommandEvent& event)
{
    toggleSnapButton(event_rules::SnapButton::grid, event);
}

void MainFrame::OnSnapAxesButton(wxCommandEvent& event)
{
    toggleSnapButton(event_rules::SnapButton::axes, event);
}

void MainFrame::OnSnapVerticesButton(wxCommandEvent& event)
{
    toggleSnapButton(event_rules::SnapButton::vertices, event);
}

void MainFrame::OnSnapGridButtonUpdateUI(wxUpdateUIEvent& event)
{
    updateSnapButton(event_rules::SnapButton::grid, m_snapGridButton);
    event.Skip();
}

void MainFrame::OnSnapAxesButtonUpdateUI(wxUpdateUIEvent& event)
{
    updateSnapButton(event_rules::SnapButton::axes, m_snapAxesButton);
    event.Skip();
}

void MainFrame::OnSnapVerticesButtonUpdateUI(wxUpdateUIEvent& event)
{
    updateSnapButton(event_rules::SnapButton::vertices, m_snapVerticesButton);
    event.Skip();
}

} // namespace Veltrin
