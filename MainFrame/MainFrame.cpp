#include "MainFrame.h"

#include "TabPanel.h"

namespace Veltrin
{

MainFrame::MainFrame(wxWindow* parent) : MainFrameBase(parent) {}

void MainFrame::addTabPanel(TabPanel* panel)
{
    if (panel)
        m_tabPanels.push_back(panel);
}

void MainFrame::tabFeatureEnabled(int tabWindowId, int feature, bool enabled)
{
    if (feature != FEATURE_GLASER)
        return;
    // The panel that started it already holds the new state, so the calls
    // made here end at the panels that follow.
    for (TabPanel* panel : m_tabPanels)
        if (panel->m_iWindowId != tabWindowId && panel->isFeatureEnabled(feature) != enabled)
            panel->enableFeature(feature, enabled);
}

} // namespace Veltrin
