#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

class wxButton;
class wxCommandEvent;

namespace ci::heat_conduction_2d
{
class DynamicLagResults;
}

namespace TorviKastelworksWidgets
{

// The periodic results of a dynamic simulation
// (boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>) as a button
// with the descriptor's "name"; a click opens their results window, modally.
// Display-only: it never reports a change. Without results, or with a value
// of another type, the button is disabled.
class HC2DDynamicLagResultsDescriptorGUI : public ParamDescriptorGUI
{
public:
    using Results = boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>;

    HC2DDynamicLagResultsDescriptorGUI(const ci::ParameterMap& descriptor,
                                       const ChangedCallback& changedCallback,
                                       const ButtonCallback& buttonCallback,
                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                       int descriptorChoice);

    // Anything but the results pointer becomes an empty one.
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    // Off keeps the button disabled whatever value follows.
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Nothing to report: the results are only shown.
    void changed() override;

    wxButton* getButton() const { return m_pButton; }

private:
    void OnShow(wxCommandEvent& event);
    const Results* results() const;
    void updateButton();

    wxButton* m_pButton = nullptr;
    bool m_bInputsEnabled = true;
};

} // namespace TorviKastelworksWidgets
