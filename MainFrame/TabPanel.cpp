#include "TabPanel.h"

#include "AuiArt.h"
#include "MainFrame.h"
#include "ProjectData.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/bmpbuttn.h>

namespace Veltrin
{

void TabPanel::init(const TabPanelInitStruct& initStruct)
{
    m_initStruct = initStruct;
}

void TabPanel::enableFeature(int feature, bool enabled)
{
    m_features[feature] = enabled;
    if (m_initStruct.project)
        m_initStruct.project->enableFeature(m_iWindowId, feature, enabled);
    if (m_initStruct.mainFrame)
        m_initStruct.mainFrame->tabFeatureEnabled(m_iWindowId, feature, enabled);
    const auto button = m_featureButtons.find(feature);
    if (button != m_featureButtons.end() && button->second && button->second->IsShown())
        AuiArt::getGraphicLayout()->highlightButton(enabled, button->second);
}

void TabPanel::registerFeatureButton(int feature, wxBitmapButton* button)
{
    m_featureButtons[feature] = button;
}

bool TabPanel::isFeatureEnabled(int feature) const
{
    const auto state = m_features.find(feature);
    return state != m_features.end() && state->second;
}

void TabPanel::toggleFeature(int feature)
{
    enableFeature(feature, !isFeatureEnabled(feature));
}

void TabPanel::reapplyFeatures(std::map<int, bool> states)
{
    for (int feature = FEATURE_GLASER; feature <= FEATURE_MOULD; ++feature)
    {
        const auto state = states.find(feature);
        enableFeature(feature, state != states.end() && state->second);
    }
}

} // namespace Veltrin
