#pragma once

// The question of the EN 1745 page's "Compute with ISO 10456" button: which of
// the two standard conditions of EN ISO 10456 (23 °C with 50 % or with 80 %
// relative humidity) the moisture content is taken at.

#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidgetBase.h"

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviConstructionMaterialsHumidityUNI10456Dlg : public HumidityUNI10456Dlg
{
public:
    explicit TorviConstructionMaterialsHumidityUNI10456Dlg(wxWindow* parent);

    // Themes the dialog, its row of standard buttons and all its children.
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout);

    // Set by OK when the 50 % condition is not chosen: OK without a choice
    // takes the 80 % condition.
    bool is80Percent() const { return m_b80Percent; }

    void OnCondition23_50LeftDown(wxMouseEvent& event) override;
    void OnCondition23_80LeftDown(wxMouseEvent& event) override;
    void OnOK(wxCommandEvent& event) override;

private:
    wxRadioButton* m_pNoCondition = nullptr;
    bool m_b80Percent = false;
};

} // namespace TorviKastelworksWidgets
