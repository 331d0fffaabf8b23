#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

class PlotDescriptorGUIControl;

// A read-only chart in the panel's grid, its value a plot description. A
// description whose "__seed__" equals that of the chart shown is not parsed
// again; a plot is never edited, so nothing is ever reported.
class PlotDescriptorGUI : public ParamDescriptorGUI
{
public:
    PlotDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                      const ButtonCallback& buttonCallback,
                      const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);

    // Any value is accepted.
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    // A chart of "size" (600 x 300 by default, also its minimum size) over
    // four columns.
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    void changed() override;

    PlotDescriptorGUIControl* getControl() const { return m_pControl; }

private:
    PlotDescriptorGUIControl* m_pControl = nullptr;
};

} // namespace TorviKastelworksWidgets
