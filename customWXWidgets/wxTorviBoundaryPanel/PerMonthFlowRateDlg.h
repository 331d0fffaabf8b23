#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Flow rate" dialog: twelve monthly flow rates shown in the
// display unit. The caller reads m_vValues (W/m²) after wxID_OK.
class PerMonthFlowRateDlg : public PerMonthFlowRateDlgBase
{
public:
    PerMonthFlowRateDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                        const std::vector<float>& values,
                        const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    wxGrid* grid() const { return m_form.grid; }

    std::vector<float> m_vValues;
    boost::shared_ptr<ci::UnitsManager> m_pUnits;

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnCopyAllButtonClick(wxCommandEvent& event) override;
    void OnOKButtonClick(wxCommandEvent& event) override;
};

} // namespace TorviKastelworksWidgets
