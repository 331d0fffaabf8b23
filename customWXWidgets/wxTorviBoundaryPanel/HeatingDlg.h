#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviFieldNotice/FieldMark.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Heating" dialog of a "houses" temperature: the months with the
// heating on and Toff (always °C, never below absolute zero: a lower number
// is held there as the field is left, marked with its notice). The caller
// reads the two members after wxID_OK.
class HeatingDlg : public HeatingDlgBase
{
public:
    // A list of another length than 12 is padded with zeros or cut, as the
    // boundary solver reads it.
    HeatingDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
               const std::vector<int>& heatingOn, double tOff);
    ~HeatingDlg() override;

    // 12 flags, January first: 1 heating on, 0 off.
    std::vector<int> m_vHeatingOn;
    double m_dTOff = 18.0;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnOKButtonClick(wxCommandEvent& event) override;

private:
    // Toff as typed, held and shown again.
    void readTOff();
    void OnTOffKillFocus(wxFocusEvent& event);
    void OnTOffTextEnter(wxCommandEvent& event);

    wxColour m_warning;
    FieldMark m_tOffMark;
};

} // namespace TorviKastelworksWidgets
