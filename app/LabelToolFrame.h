#pragma once

// The label tool window, as far as it is built yet: the label editor it works
// on, the visibility of the label layers, and the tool bar's create, remove,
// clone, bring-to-front, undo and redo commands on the editor's selection.
// Closing it only hides it; the main window owns it for its whole life.

#include "LabelToolFrameBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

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
    // A label of `kind` from the editor, announced through the label-changed
    // callback; an error message when the editor gives none.
    void createLabel(const std::string& kind);
    // Asks first; nothing to ask without a selection.
    void removeSelectedLabels();

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnCreateScreenLabel(wxCommandEvent& event) override;
    void OnCreateWorldLabel(wxCommandEvent& event) override;
    void OnCreateDirectedLabel(wxCommandEvent& event) override;
    void OnCreateDimensionLabel(wxCommandEvent& event) override;
    void OnCreateSampleLabel(wxCommandEvent& event) override;
    void OnRemoveLabels(wxCommandEvent& event) override;
    void OnCloneLabels(wxCommandEvent& event) override;
    void OnMoveLabelsUp(wxCommandEvent& event) override;
    void OnUndo(wxCommandEvent& event) override;
    void OnRedo(wxCommandEvent& event) override;

private:
    // Tells the main window that labels changed (null: several or all).
    void labelsChanged(const boost::shared_ptr<LabelValidator>& label);

    boost::shared_ptr<LabelGUIManager> m_labelManager;
    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    ParamsChangedCallback m_paramsChanged;
    StopCallback m_stop;
};

} // namespace Veltrin
