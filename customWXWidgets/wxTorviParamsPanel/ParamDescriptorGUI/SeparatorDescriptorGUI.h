#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

// A horizontal line between groups of controls, over the cells of "span".
// It holds no value and reports nothing.
class SeparatorDescriptorGUI : public ParamDescriptorGUI
{
public:
    SeparatorDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                           const ButtonCallback& buttonCallback,
                           const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    // The value stays empty whatever is given.
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    // With custom controls and a theme a two-pixel panel in the theme's
    // separator colour; otherwise a static line sized by "size".
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    wxWindow* getLine() const { return m_pLine; }

private:
    wxWindow* m_pLine = nullptr;
};

} // namespace TorviKastelworksWidgets
