#pragma once

#include "TabPanelInitStruct.h"

#include <map>

class wxBitmapButton;

namespace Veltrin
{

// The feature toggles of the tabs; the project and the main window use the
// same numbers.
enum TabFeature : int
{
    FEATURE_GLASER = 0,
    FEATURE_DYNAMIC = 1,
    FEATURE_ADVANCED = 2,
    FEATURE_MOULD = 3,
};

// The mixin of every page of the main notebook: the page's window id, the
// section indices the main window writes, the start-up record and the four
// feature toggles with the buttons that show them. A page is destroyed
// through its window, never through this base, whose destructor is
// therefore protected and not virtual. GUI thread only.
class TabPanel
{
public:
    explicit TabPanel(int windowId) : m_iWindowId(windowId) {}
    TabPanel(const TabPanel&) = delete;
    TabPanel& operator=(const TabPanel&) = delete;

    virtual void init(const TabPanelInitStruct& initStruct);
    const TabPanelInitStruct& getTabPanelInitStruct() const { return m_initStruct; }
    virtual void initAui() = 0;
    virtual void versionLayout() = 0;
    virtual void updateControls() = 0;
    virtual void updateGUIManager() = 0;
    virtual void stopOperations() = 0;
    // Stores the state, records it in the project, tells the main window
    // (which keeps the Glaser toggle the same on every tab) and highlights
    // the feature's button when it is shown.
    virtual void enableFeature(int feature, bool enabled);

    // Records the button that shows a feature, replacing an earlier one.
    void registerFeatureButton(int feature, wxBitmapButton* button);
    // A feature never set reads as off.
    bool isFeatureEnabled(int feature) const;
    void toggleFeature(int feature);
    // The toggles as they stand, by feature; a feature never set is missing.
    std::map<int, bool> featureStates() const { return m_features; }
    // Features 0 to 3, in that order, enabled as `states` has them (a
    // missing one off): the project, which the window has just emptied or
    // replaced, records them, so that it keeps the toggles the user left.
    void reapplyFeatures(std::map<int, bool> states);
    void reapplyFeatures() { reapplyFeatures(m_features); }

    int m_iWindowId;
    bool m_bVerbose = true;
    int m_iCurrentConstructionLines = 0;
    int m_iCurrentElementsGroup = 0;
    int m_iCurrentAreas = 0;
    int m_iCurrentBoundary = 0;

protected:
    ~TabPanel() = default;

    TabPanelInitStruct m_initStruct;
    std::map<int, bool> m_features;
    std::map<int, wxBitmapButton*> m_featureButtons; // not owned
};

} // namespace Veltrin
