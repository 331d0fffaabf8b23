#include "wxTorviParamsPanel/ParamDescriptorGUI/GainedColorDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "parameter/Parameters.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/gbsizer.h>
#include <wx/intl.h>

#include <utility>

namespace TorviKastelworksWidgets
{

namespace
{

using Colour4 = ci::math::vec4<float>;
using GainedColour = std::pair<Colour4, float>;

} // namespace

GainedColorDescriptorGUI::GainedColorDescriptorGUI(const ci::ParameterMap& descriptor,
                                                   const ChangedCallback& changedCallback,
                                                   const ButtonCallback& buttonCallback,
                                                   const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                   int descriptorChoice)
    : ColorDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
    createGain(defaultGain());
}

GainedColorDescriptorGUI::GainedColorDescriptorGUI(const ci::ParameterMap& descriptor,
                                                   const ChangedCallback& changedCallback,
                                                   const ButtonCallback& buttonCallback,
                                                   const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                   int descriptorChoice, float gainDefault)
    : ColorDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
    createGain(gainDefault);
}

void GainedColorDescriptorGUI::createGain(float gainDefault)
{
    ci::ParameterMap gain = m_descriptor;
    gain["type"] = std::string("float");
    gain["name"] = wxGetTranslation("Gain").ToStdWstring();
    // The pair means nothing to a float field: it gets the default's gain.
    gain["default"] = gainDefault;
    m_pGain = boost::make_shared<FloatDescriptorGUI>(
        gain, boost::bind(&GainedColorDescriptorGUI::gainChanged, this, boost::placeholders::_1),
        ButtonCallback(), m_unitsManager, -1, false);
}

GainedColorDescriptorGUI::~GainedColorDescriptorGUI() = default;

float GainedColorDescriptorGUI::defaultGain() const
{
    GainedColour fallback{Colour4(), 1.0f};
    ci::get_param("default", m_descriptor, fallback);
    return fallback.second;
}

void GainedColorDescriptorGUI::checkValue(boost::any& value) const
{
    if (boost::any_cast<GainedColour>(&value) != nullptr)
        return;
    GainedColour fallback{Colour4(), 1.0f};
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void GainedColorDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const auto& pair = boost::any_cast<const GainedColour&>(checked);
    ColorDescriptorGUI::set(pair.first);
    m_pGain->set(pair.second);
    m_value = checked;
}

void GainedColorDescriptorGUI::enableInputs(bool enable)
{
    ColorDescriptorGUI::enableInputs(enable);
    m_pGain->enableInputs(enable);
}

void GainedColorDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                         const ParamDescriptorGUIStyle& style, int row, int col)
{
    ColorDescriptorGUI::createGUI(parent, sizer, style, row, col);
    auto* gainSizer = new wxGridBagSizer(0, 0);
    m_pGain->init(getControlsCreator());
    m_pGain->createGUI(parent, gainSizer, style, 0, 0);
    sizer->Add(gainSizer, wxGBPosition(row, col + getCols()), wxGBSpan(1, 1),
               wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
}

void GainedColorDescriptorGUI::changed()
{
    const wxColour shown = shownColour();
    const float* gain = boost::any_cast<float>(&m_pGain->get());
    m_value = GainedColour(Colour4(shown.Red() / 255.0f, shown.Green() / 255.0f, shown.Blue() / 255.0f, 1.0f),
                           gain != nullptr ? *gain : defaultGain());
    ParamDescriptorGUI::changed();
}

void GainedColorDescriptorGUI::gainChanged(const std::string& /*bind*/)
{
    changed();
}

} // namespace TorviKastelworksWidgets
