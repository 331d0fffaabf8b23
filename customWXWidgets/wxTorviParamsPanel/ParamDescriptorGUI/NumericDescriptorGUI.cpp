#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "CheckedFormat.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

NumericDescriptorGUI::NumericDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                           const ButtonCallback& buttonCallback,
                                           const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                           int descriptorChoice, bool alignRight)
    : StringDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice, alignRight)
{
}

NumericDescriptorGUI::Columns NumericDescriptorGUI::layoutColumns(int textColumns, bool inBox, bool hasSlider,
                                                                  bool hasUnit)
{
    Columns columns;
    if (inBox)
    {
        // The box holds both; the grid keeps a column for the unit all the same.
        columns.count = hasUnit ? (hasSlider ? 7 : textColumns + 1) : textColumns;
        return columns;
    }
    const int unitColumns = hasUnit ? 1 : 0;
    if (hasUnit)
        columns.unit = textColumns;
    if (!hasSlider)
    {
        columns.count = textColumns + unitColumns;
        return columns;
    }
    // The slider's three columns start after the label, the field and the
    // unit label; a choice column pushes them on instead of overlapping.
    columns.slider = std::max(3, textColumns + unitColumns);
    columns.count = columns.slider + 3 + unitColumns;
    return columns;
}

void NumericDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                     int row, int col)
{
    createTextLayout(parent, sizer, style, row, col);

    bool updateOnText = false;
    ci::get_param("update_on_text", m_descriptor, updateOnText);
    m_pTextCtrl->Bind(wxEVT_TEXT_ENTER, &NumericDescriptorGUI::OnTextEnter, this);
    m_pTextCtrl->Bind(wxEVT_KILL_FOCUS, &NumericDescriptorGUI::OnKillFocus, this);
    if (updateOnText)
        m_pTextCtrl->Bind(wxEVT_TEXT, &NumericDescriptorGUI::OnTextEnter, this);
    if (isStrict())
    {
        const std::wstring name = messageName();
        bool positive = false;
        ci::get_param("positive", m_descriptor, positive);
        bool nonZero = false;
        ci::get_param("nonzero", m_descriptor, nonZero);
        const NumberSign sign = positive ? NumberSign::positive : nonZero ? NumberSign::nonZero : NumberSign::any;
        m_pTextCtrl->SetValidator(StrictNumberValidator(wxString(name), sign, strictRange()));
    }

    std::string controlType;
    ci::get_param("control_type", m_descriptor, controlType);
    std::wstring unit;
    ci::get_param("unit", m_descriptor, unit);
    const Columns columns = layoutColumns(m_iCols, m_pBoxSizer != nullptr, controlType == "slider", !unit.empty());

    if (controlType == "slider")
    {
        int width = -1;
        ci::get_param("slider_size", m_descriptor, width);
        m_pSlider = new wxSlider(parent, wxID_ANY, 0, 0, static_cast<int>(ValuesProcessor::getSliderScale()),
                                 wxDefaultPosition, wxSize(width, -1), wxSL_HORIZONTAL | wxSL_TOP, wxDefaultValidator,
                                 "slider");
        m_pSlider->Bind(wxEVT_SLIDER, &NumericDescriptorGUI::OnSliderUpdated, this);
        // Inside the horizontal box only the vertical placement means anything.
        if (m_pBoxSizer != nullptr)
            m_pBoxSizer->Add(m_pSlider, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, style.border);
        else
            sizer->Add(m_pSlider, wxGBPosition(row, col + columns.slider), wxGBSpan(1, 3),
                       wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, style.border);
    }

    if (!unit.empty())
    {
        const wxString text = m_unitsManager ? wxString(m_unitsManager->getCurrentUnit(unit)) : wxString(unit);
        wxSize size;
        getSize(m_descriptor, "unit_size", size, m_pControlsCreator != nullptr
                                                     ? m_pControlsCreator->getGraphicLayout()
                                                     : boost::shared_ptr<TorviGraphicLayout>());
        m_pUnitLabel = new wxStaticText(parent, wxID_ANY, text, wxPoint(0, -100), size, 0, "staticText");
        const int flags = wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM;
        if (m_pBoxSizer != nullptr)
            m_pBoxSizer->Add(m_pUnitLabel, 0, flags, style.border);
        else
            sizer->Add(m_pUnitLabel, wxGBPosition(row, col + columns.unit), wxGBSpan(1, 1), flags, style.border);
    }
    // The rows stay those of the text layout's span: a box over two rows
    // must not share its second row with the next control.
    m_iCols = columns.count;

    createCallbackButton(parent, sizer, style, row, col);
}

bool NumericDescriptorGUI::isStrict() const
{
    bool strict = false;
    ci::get_param("strict", m_descriptor, strict);
    return strict;
}

std::wstring NumericDescriptorGUI::messageName() const
{
    std::wstring name;
    if (!ci::get_param("message_name", m_descriptor, name))
        ci::get_param("name", m_descriptor, name);
    return name;
}

NumberRange NumericDescriptorGUI::strictRange() const
{
    // The typed text is in the display unit and the limits in the internal
    // one: a field with a unit compares the limits converted into the unit
    // it shows, and refuses nothing by limits without a units manager.
    NumberRange range;
    if (!ci::get_param("min", m_descriptor, range.min) || !ci::get_param("max", m_descriptor, range.max))
        return range;
    std::wstring unit;
    if (ci::get_param("unit", m_descriptor, unit) && !unit.empty())
    {
        if (!m_unitsManager)
            return range;
        range.min = m_unitsManager->get(range.min, unit);
        range.max = m_unitsManager->get(range.max, unit);
        if (range.min > range.max)
            std::swap(range.min, range.max);
    }
    range.bounded = true;
    return range;
}

template <class T> void NumericDescriptorGUI::setHelper(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const T* number = boost::any_cast<T>(&checked);
    const T shownNumber = number != nullptr ? *number : T(0);

    std::wstring unit;
    if (m_unitsManager && m_pUnitLabel != nullptr && ci::get_param("unit", m_descriptor, unit))
        m_pUnitLabel->SetLabel(wxString(m_unitsManager->getCurrentUnit(unit)));

    wxString text;
    int position = 0;
    ValuesProcessor::processValue(m_descriptor, shownNumber, text, position, m_unitsManager);
    if (m_pTextCtrl != nullptr)
        m_pTextCtrl->ChangeValue(text);
    // The owner's refresh after an edit shows what the edit stored; another
    // value is no longer the one the mark speaks of.
    if (text != m_text)
        m_mark.clear();
    m_text = text;
    if (m_pSlider != nullptr)
        m_pSlider->SetValue(position);
    m_value = checked;
}

template void NumericDescriptorGUI::setHelper<int>(const boost::any& value);
template void NumericDescriptorGUI::setHelper<float>(const boost::any& value);
template void NumericDescriptorGUI::setHelper<double>(const boost::any& value);

void NumericDescriptorGUI::showNoValue()
{
    StringDescriptorGUI::showNoValue();
    m_mark.clear();
}

void NumericDescriptorGUI::normalise()
{
    if (m_pTextCtrl == nullptr || m_pTextCtrl->IsBeingDeleted())
        return;
    const wxString typed = m_pTextCtrl->GetValue();
    // Also keeps a field showing "-" (no value) as it is when it is left.
    if (typed == m_text)
        return;
    // A strict field keeps a text that is no number as typed; the dialog
    // refuses it at OK.
    if (isStrict() && checkTypedNumber(typed, NumberSign::any, strictRange()) != TypedNumber::accepted)
    {
        m_mark.clear();
        return;
    }
    wxString shown;
    int position = 0;
    ValuesProcessor::processValue(m_descriptor, typed, shown, position, m_unitsManager);
    if (shown == m_text && shown == typed)
        return;
    m_text = shown;
    showText(shown);
    if (m_pSlider != nullptr)
        m_pSlider->SetValue(position);
    noteTyped(typed, shown);
    changed();
}

void NumericDescriptorGUI::noteTyped(const wxString& typed, const wxString& shown)
{
    using Kind = ValuesProcessor::TypedReading::Kind;
    const wxString unit = m_pUnitLabel != nullptr ? m_pUnitLabel->GetLabel() : wxString();
    const ValuesProcessor::TypedReading reading = ValuesProcessor::readTyped(m_descriptor, typed, unit, m_unitsManager);
    if (reading.kind == Kind::asTyped)
    {
        m_mark.clear();
        return;
    }
    FieldNotice notice;
    notice.typed = wxString(typed).Trim(true).Trim(false);
    notice.name = messageName();
    notice.value = noticeQuantity(shown, unit);
    notice.limit = noticeQuantity(noticeNumber(reading.limit), unit);
    switch (reading.kind)
    {
    case Kind::noNumber:
        notice.kind = FieldNoticeKind::noNumber;
        break;
    case Kind::partlyRead:
        notice.kind = FieldNoticeKind::partlyRead;
        break;
    case Kind::belowMinimum:
        notice.kind = FieldNoticeKind::belowMinimum;
        break;
    case Kind::aboveMaximum:
    case Kind::asTyped:
        notice.kind = FieldNoticeKind::aboveMaximum;
        break;
    }
    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : nullptr;
    m_mark.show(*m_pTextCtrl, fieldNoticeText(notice), layout ? layout->m_warningColor : wxColour());
}

void NumericDescriptorGUI::OnTextEnter(wxCommandEvent& event)
{
    if (event.GetEventObject() != m_pTextCtrl)
        return;
    normalise();
    // Passed on: in a dialog Return then presses the default button.
    event.Skip();
}

void NumericDescriptorGUI::OnKillFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == m_pTextCtrl)
        normalise();
    event.Skip();
}

void NumericDescriptorGUI::OnSliderUpdated(wxCommandEvent& /*event*/)
{
    if (m_pSlider == nullptr || m_pTextCtrl == nullptr)
        return;
    std::string type;
    ci::get_param("type", m_descriptor, type);
    std::wstring format;
    ci::get_param("format", m_descriptor, format);
    float min = 0.0f;
    float max = 0.0f;
    ci::get_param("min", m_descriptor, min);
    ci::get_param("max", m_descriptor, max);
    double value = ValuesProcessor::fromSlider(m_pSlider->GetValue(), min, max);
    // The field shows floating values in the display unit, as changed() reads
    // them back; ints are never unit-converted. An integer format cannot
    // print the slider's floating value: the type's own format stands in.
    std::wstring unit;
    if (type != "int" && m_unitsManager && ci::get_param("unit", m_descriptor, unit))
        value = m_unitsManager->get(value, unit);
    const wxString text = ci::formatChecked(format, value, type == "int" ? L"%.0f" : L"%.2f");
    m_text = text;
    m_pTextCtrl->ChangeValue(text);
    // A slider cannot leave the limits: an edit taken as it is.
    m_mark.clear();
    changed();
}

} // namespace TorviKastelworksWidgets
