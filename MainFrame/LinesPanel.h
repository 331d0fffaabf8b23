#pragma once

// The Lines tab, as far as the main window needs it yet: the table of the
// construction-lines editors (one per section), the current one, and the
// bridge of its drawing palette, which comes with the palette's wiring.

#include "EditorTables.h"
#include "LinesPanelBase.h"
#include "TabPanel.h"

namespace Veltrin
{

class LinesPanel : public LinesPanelBase, public TabPanel
{
public:
    explicit LinesPanel(wxWindow* parent);

    EditorRow& getConstructionLinesManagers() { return m_constructionLinesManagers; }
    EditorPtr getCurrentConstructionLinesManager() const;
    BridgePtr getGraph2DPrimitivesBridge() const { return m_primitivesBridge; }
    // The flow-direction hints have no controls yet.
    void setNeutralDirections() {}

    void initAui() override {}
    void versionLayout() override {}
    void updateControls() override {}
    // Hands the current editor to the canvas.
    void updateGUIManager() override;
    void stopOperations() override;

private:
    EditorRow m_constructionLinesManagers;
    BridgePtr m_primitivesBridge;
};

} // namespace Veltrin
