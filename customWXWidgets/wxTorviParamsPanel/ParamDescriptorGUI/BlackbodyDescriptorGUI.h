#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/GainedColorDescriptorGUI.h"

#include <utility>

namespace TorviKastelworksWidgets
{

class FloatDescriptorGUI;

// A light given as the colour temperature of a black body and a gain
// (std::pair<float, float>, the temperature in kelvin first): the swatch of
// the colour that temperature has, a "Temperature" field in K and the "Gain"
// field. The temperature is never converted to another unit set's units.
// A colour picked in the swatch stays shown until the next temperature; the
// value stays (temperature, gain).
class BlackbodyDescriptorGUI : public GainedColorDescriptorGUI
{
public:
    using Value = std::pair<float, float>;

    BlackbodyDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                           const ButtonCallback& buttonCallback,
                           const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);
    ~BlackbodyDescriptorGUI() override;

    // A value that is not exactly the pair becomes the "default" (exactly the
    // pair), else (6500, 1).
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void enableInputs(bool enable) override;
    // Label, swatch, then the temperature field and the gain field in the
    // same row of the panel's grid.
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Stores (temperature, gain) as the fields hold them and reports.
    void changed() override;

    FloatDescriptorGUI* getTemperature() const { return m_pTemperature.get(); }

    // The swatch's colour for a temperature in kelvin: the clamped black-body
    // colour at 8 bits per channel, halves rounded up.
    static wxColour colourOf(float temperature);

private:
    void temperatureChanged(const std::string& bind);
    void updateColor(float temperature);
    static Value defaultOf(const ci::ParameterMap& descriptor);

    boost::shared_ptr<FloatDescriptorGUI> m_pTemperature;
};

} // namespace TorviKastelworksWidgets
