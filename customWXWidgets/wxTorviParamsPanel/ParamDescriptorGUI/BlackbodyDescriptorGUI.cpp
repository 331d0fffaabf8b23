/*
 * Edits a light as two numbers, a temperature and a gain, beside a swatch of the temperature's
 * colour. The constructor derives a float descriptor for the temperature field from its own
 * descriptor, while the gain field comes from the base class. Values come in through set, which
 * fills both fields and the swatch, and go out through changed, which rebuilds the pair from the
 * fields before the base class reports it. A temperature edit passes through temperatureChanged
 * first, so the swatch follows it.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/BlackbodyDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"

#include "image/Blackbody.h"
#include "parameter/Parameters.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/window.h>

#include <cmath>

namespace TorviKastelworksWidgets
{

namespace
{

// Rounds c * 255 to the nearest whole number, halves up: 0.5 gives 127.5 and so 128, and 1 gives
// 255. c must lie in [0, 1], because the mask keeps only the low eight bits and 256 would wrap to
// 0.
unsigned char blackbodyChannelByte(float c)
{
    const float scaled = c * 255.0f;
    const float whole = std::floor(scaled);
    const int rounded = static_cast<int>(whole) + (scaled - whole >= 0.5f ? 1 : 0);
    return static_cast<unsigned char>(rounded & 0xFF);
}

} // namespace

BlackbodyDescriptorGUI::BlackbodyDescriptorGUI(const ci::ParameterMap& descriptor,
                                               const ChangedCallback& changedCallback,
                                               const ButtonCallback& buttonCallback,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                               int descriptorChoice)
    : GainedColorDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice,
                               defaultOf(descriptor).second)
{
    // A copy, so entries not overwritten below carry over from the light's descriptor to the
    // field.
    ci::ParameterMap temperature = m_descriptor;
    temperature["type"] = std::string("float");
    temperature["name"] = wxGetTranslation("Temperature").ToStdWstring();
    // Kelvin, which no unit set converts: a colour temperature shown as
    // degrees of another scale would be read back as the wrong light.
    temperature["unit"] = std::wstring(L"K");
    temperature["default"] = defaultOf(m_descriptor).first;
    m_pTemperature = boost::make_shared<FloatDescriptorGUI>(
        temperature, boost::bind(&BlackbodyDescriptorGUI::temperatureChanged, this, boost::placeholders::_1),
        ButtonCallback(), m_unitsManager, -1, false);
}

BlackbodyDescriptorGUI::~BlackbodyDescriptorGUI() = default;

BlackbodyDescriptorGUI::Value BlackbodyDescriptorGUI::defaultOf(const ci::ParameterMap& descriptor)
{
    Value fallback{6500.0f, 1.0f};
    ci::get_param("default", descriptor, fallback);
    return fallback;
}

void BlackbodyDescriptorGUI::checkValue(boost::any& value) const
{
    // The cast matches the exact type, so a pair of doubles or a lone float also gives way to the
    // default.
    if (boost::any_cast<Value>(&value) == nullptr)
        value = defaultOf(m_descriptor);
}

void BlackbodyDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const Value pair = boost::any_cast<Value>(checked);
    m_pTemperature->set(pair.first);
    getGain()->set(pair.second);
    updateColor(pair.first);
    m_value = checked;
}

void BlackbodyDescriptorGUI::enableInputs(bool enable)
{
    GainedColorDescriptorGUI::enableInputs(enable);
    m_pTemperature->enableInputs(enable);
}

void BlackbodyDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                       const ParamDescriptorGUIStyle& style, int row, int col)
{
    // With a value already stored, this call reaches the virtual set before the fields below are
    // created; the set at the end repeats it once they exist.
    ColorDescriptorGUI::createGUI(parent, sizer, style, row, col);
    for (FloatDescriptorGUI* field : {m_pTemperature.get(), getGain()})
    {
        field->init(getControlsCreator());
        // m_iCols counts the columns used so far. The swatch part leaves 3, so with col 0 the
        // temperature starts at column 3 and the gain follows it.
        field->createGUI(parent, sizer, style, row, col + m_iCols);
        m_iCols += field->getCols();
    }
    if (!m_value.empty())
        set(m_value);
}

void BlackbodyDescriptorGUI::changed()
{
    // A colour that ColorDescriptorGUI::OnColourChanged has just put in m_value is replaced here
    // by the pair. A field that holds no float contributes its half of the default.
    const float* temperature = boost::any_cast<float>(&m_pTemperature->get());
    const float* gain = boost::any_cast<float>(&getGain()->get());
    const Value fallback = defaultOf(m_descriptor);
    m_value = Value(temperature != nullptr ? *temperature : fallback.first,
                    gain != nullptr ? *gain : fallback.second);
    ParamDescriptorGUI::changed();
}

void BlackbodyDescriptorGUI::temperatureChanged(const std::string& /*bind*/)
{
    const float* temperature = boost::any_cast<float>(&m_pTemperature->get());
    updateColor(temperature != nullptr ? *temperature : defaultOf(m_descriptor).first);
    changed();
}

wxColour BlackbodyDescriptorGUI::colourOf(float temperature)
{
    float r = 0;
    float g = 0;
    float b = 0;
    ci::image::blackbodyToRGB(temperature, r, g, b, true);
    return wxColour(blackbodyChannelByte(r), blackbodyChannelByte(g), blackbodyChannelByte(b), 255);
}

void BlackbodyDescriptorGUI::updateColor(float temperature)
{
    // The widget is null until createGUI has made it, so a set before that updates the fields and
    // the value but no swatch.
    wxWindow* widget = getColorWidget();
    if (widget == nullptr)
        return;
    const wxColour colour = colourOf(temperature);
    if (isCustomWidget())
    {
        widget->SetBackgroundColour(colour);
        widget->Refresh();
    }
    else if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(widget))
        picker->SetColour(colour);
}

} // namespace TorviKastelworksWidgets
