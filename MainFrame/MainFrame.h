#pragma once

#include "MainFrameBase.h"

#include <vector>

namespace Veltrin
{

class TabPanel;

// The main window, as far as its tab panels need it yet: the list of the
// notebook's tab panels and the answer to a tab's feature toggle.
class MainFrame : public MainFrameBase
{
public:
    explicit MainFrame(wxWindow* parent);

    // Adds a tab panel to the list (not owned: the notebook owns the page).
    void addTabPanel(TabPanel* panel);
    const std::vector<TabPanel*>& getTabPanels() const { return m_tabPanels; }

    // A tab switched a feature: the Glaser toggle is the same on every tab,
    // so every other panel whose state differs follows; other features stay
    // with their tab.
    virtual void tabFeatureEnabled(int tabWindowId, int feature, bool enabled);

private:
    std::vector<TabPanel*> m_tabPanels;
};

} // namespace Veltrin
