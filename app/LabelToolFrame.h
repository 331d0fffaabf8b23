#pragma once

// The label tool window, as far as the main window drives it yet: the label
// editor it works on, its control refresh, the visibility of the label layers
// and the removal of the selected labels. Closing it only hides it; the
// main window owns it for its whole life.

#include "LabelToolFrameBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

class LabelGUIManager;
class LabelValidator;
class ReportTagFactory;

class LabelToolFrame : public LabelToolFrameBase
{
public:
    using ParamsChangedCallback = boost::function<void(const boost::shared_ptr<LabelValidator>&)>;
    using StopCallback = boost::function<void()>;

    explicit LabelToolFrame(wxWindow* parent);
    // `paramsChanged` runs when a label's parameters were edited here, `stop`
    // stops the main window's operations before a tool of this window starts.
    LabelToolFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                   ParamsChangedCallback paramsChanged, StopCallback stop);

    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    {
        m_unitsManager = unitsManager;
    }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    const boost::shared_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    const ParamsChangedCallback& getParamsChangedCallback() const { return m_paramsChanged; }
    const StopCallback& getStopCallback() const { return m_stop; }
    // The colour scheme on the window and its controls.
    void initAui();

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
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    ParamsChangedCallback m_paramsChanged;
    StopCallback m_stop;
};

} // namespace Veltrin
