#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ColorDescriptorGUI.h"

namespace TorviKastelworksWidgets
{

class FloatDescriptorGUI;

// A colour with a gain factor (std::pair<ci::math::vec4<float>, float>): the
// colour swatch followed by a float field labelled "Gain". The gain field
// takes the descriptor's keys ("min", "max", "format", "unit", ...) and the
// gain of its "default". Every edit stores the shown colour at 8 bits per
// channel with alpha 1, and the gain.
class GainedColorDescriptorGUI : public ColorDescriptorGUI
{
public:
    GainedColorDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                             const ButtonCallback& buttonCallback,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);
    ~GainedColorDescriptorGUI() override;

    // A value that is not exactly the pair becomes the "default" (exactly the
    // pair), else ((0, 0, 0, 0), 1).
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    void changed() override;

    FloatDescriptorGUI* getGain() const { return m_pGain.get(); }

protected:
    // For controls whose value is another pair: the gain field shows
    // `gainDefault` where the typed text holds no number.
    GainedColorDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                             const ButtonCallback& buttonCallback,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                             float gainDefault);

private:
    void gainChanged(const std::string& bind);
    float defaultGain() const;
    void createGain(float gainDefault);

    boost::shared_ptr<FloatDescriptorGUI> m_pGain;
};

} // namespace TorviKastelworksWidgets
