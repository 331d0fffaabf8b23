#pragma once

// The Areas tab, as far as the main window needs it yet: the table of the
// areas editors (per section and areas set), the current one and the
// construction-materials panel of the form; the materials bridge comes with
// the tab's wiring.

#include "AreasPanelBase.h"
#include "LinesPanel.h"

namespace Veltrin
{

class AreasPanel : public AreasPanelBase, public TabPanel
{
public:
    explicit AreasPanel(wxWindow* parent);

    EditorTable2& getAreasManagers() { return m_areasManagers; }
    EditorPtr getCurrentAreasManager() const;
    BridgePtr getConstructionMaterialsBridge() const { return m_constructionMaterialsBridge; }
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* getConstructionMaterialsPanel() const
    {
        return m_constructionMaterialsPanel;
    }

    void initAui() override {}
    void versionLayout() override {}
    void updateControls() override {}
    void updateGUIManager() override;
    void stopOperations() override;

private:
    EditorTable2 m_areasManagers;
    BridgePtr m_constructionMaterialsBridge;
};

} // namespace Veltrin
