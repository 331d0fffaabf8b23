#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

class wxCheckBox;
class wxCommandEvent;
class wxStaticText;

namespace TorviKastelworksWidgets
{

// A boolean parameter as a check box after its label. Any arithmetic value is
// read as a bool (non-zero is true); anything else shows the "default".
class BoolDescriptorGUI : public ParamDescriptorGUI
{
public:
    BoolDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                      const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                      int descriptorChoice);

    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    // The box cleared.
    void showNoValue() override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    wxCheckBox* getCheckBox() const { return m_pCheckBox; }

private:
    void OnCheckBoxClicked(wxCommandEvent& event);

    wxCheckBox* m_pCheckBox = nullptr;
    wxStaticText* m_pLabel = nullptr;
};

} // namespace TorviKastelworksWidgets
