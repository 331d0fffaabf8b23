#pragma once

// The label tool window, as far as the main window drives it yet: the label
// editor it works on and its control refresh. Closing it only hides it; the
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

protected:
    void OnClose(wxCloseEvent& event) override;

private:
    boost::shared_ptr<LabelGUIManager> m_labelManager;
};

} // namespace Veltrin
