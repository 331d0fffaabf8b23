#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

class wxButton;
class wxCommandEvent;

namespace TorviKastelworksWidgets
{

// The results of a section element along its line, as a button labelled with
// the descriptor's name that opens the section-line results window for the
// record. The value is a shared pointer to the record of one of the four kinds
// (base, monthly Glaser, Glaser of a simulation, samples); anything else,
// a further subclass included, becomes an empty base pointer. The button is
// enabled exactly when a record is there. The control only shows: it never
// changes its value and never reports an edit.
class SectionLineResultsDescriptorGUI : public ParamDescriptorGUI
{
public:
    SectionLineResultsDescriptorGUI(const ci::ParameterMap& descriptor,
                                    const ChangedCallback& changedCallback,
                                    const ButtonCallback& buttonCallback,
                                    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                    int descriptorChoice);
    ~SectionLineResultsDescriptorGUI() override;

    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    void changed() override;

    wxButton* getShowButton() const { return m_pShowButton; }

    void OnShow(wxCommandEvent& event);

private:
    void updateButton();

    wxButton* m_pShowButton = nullptr;
};

} // namespace TorviKastelworksWidgets
