#pragma once

// The label tool window, as far as the main window drives it yet: the label
// editor it works on, its control refresh, the visibility of the label layers
// and the removal of the selected labels. Closing it only hides it; the
// main window owns it for its whole life.

#include "LabelToolFrameBase.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

class LabelGUIManager;

class LabelToolFrame : public LabelToolFrameBase
{
public:
    explicit LabelToolFrame(wxWindow* parent);

    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager) { m_labelManager = manager; }
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labelManager; }
    void updateControls() {}
    // Only label layer `layer` stays visible (a negative layer hides them all).
    void clearLayersVisibility(int layer);
    // Asks first; nothing to ask without a selection.
    void removeSelectedLabels();

protected:
    void OnClose(wxCloseEvent& event) override;

private:
    boost::shared_ptr<LabelGUIManager> m_labelManager;
};

} // namespace Veltrin
