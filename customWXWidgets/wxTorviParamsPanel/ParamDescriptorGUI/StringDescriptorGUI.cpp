#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace
{

boost::shared_ptr<TorviGraphicLayout> stringControlTheme(const ControlsCreator* creator)
{
    return creator != nullptr ? creator->getGraphicLayout() : boost::shared_ptr<TorviGraphicLayout>();
}

// A themed field lives in a holder panel, which is what the layout places.
wxWindow* stringFieldCell(wxTextCtrl* field, wxWindow* parent)
{
    return field->GetParent() != parent ? field->GetParent() : field;
}

} // namespace

StringDescriptorGUI::StringDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                         const ButtonCallback& buttonCallback,
                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                         int descriptorChoice, bool alignRight)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice),
      m_bAlignRight(alignRight)
{
    ci::get_param("choices", m_descriptor, m_choices);
}

void StringDescriptorGUI::checkValue(boost::any& value) const
{
    if (boost::any_cast<std::string>(&value) != nullptr || boost::any_cast<std::wstring>(&value) != nullptr)
        return;
    std::wstring fallback;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void StringDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    wxString text;
    if (const auto* narrow = boost::any_cast<std::string>(&checked))
        text = wxString::FromUTF8(narrow->data(), narrow->size());
    else if (const auto* wide = boost::any_cast<std::wstring>(&checked))
        text = wxString(*wide);
    if (m_pTextCtrl != nullptr)
    {
        m_pTextCtrl->ChangeValue(text);
        m_text = m_pTextCtrl->GetValue();
    }
    else
        m_text = text;
    m_value = checked;
}

void StringDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

wxWindow* StringDescriptorGUI::getMainWidget() const
{
    return m_pTextCtrl;
}

void StringDescriptorGUI::enableInputs(bool enable)
{
    if (m_pTextCtrl != nullptr)
        m_pTextCtrl->Enable(enable);
}

void StringDescriptorGUI::showNoValue()
{
    if (m_pTextCtrl != nullptr)
        m_pTextCtrl->ChangeValue(wxString());
    m_text.clear();
}

void StringDescriptorGUI::selectInputContent(bool /*select*/)
{
    if (m_pTextCtrl == nullptr)
        return;
    m_pTextCtrl->SetFocus();
    m_pTextCtrl->SelectAll();
}

void StringDescriptorGUI::closeChildWindows()
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(m_pChoice))
        combo->closePopup();
}

void StringDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                    int row, int col)
{
    createTextLayout(parent, sizer, style, row, col);

    bool updateOnText = false;
    ci::get_param("update_on_text", m_descriptor, updateOnText);
    if (updateOnText)
        m_pTextCtrl->Bind(wxEVT_TEXT, &StringDescriptorGUI::OnText, this);
    // A multi-line field takes Enter as a new line and commits on focus loss.
    if (!m_pTextCtrl->IsMultiLine())
        m_pTextCtrl->Bind(wxEVT_TEXT_ENTER, &StringDescriptorGUI::OnTextEnter, this);
    m_pTextCtrl->Bind(wxEVT_KILL_FOCUS, &StringDescriptorGUI::OnKillFocus, this);

    createCallbackButton(parent, sizer, style, row, col);
}

void StringDescriptorGUI::createTextLayout(wxWindow* parent, wxGridBagSizer* sizer,
                                           const ParamDescriptorGUIStyle& style, int row, int col)
{
    const boost::shared_ptr<TorviGraphicLayout> layout = stringControlTheme(m_pControlsCreator);
    // The column right after the label belongs to the panel's choice of
    // alternative descriptors.
    const int choiceColumns = m_iDescriptorChoice == 1 ? 1 : 0;
    bool centred = false;
    ci::get_param("center_horizontal", m_descriptor, centred);
    wxGBSpan span(1, 1);
    getSpan(m_descriptor, span);

    int labelColumns = 0;
    if (!centred && addLabel(m_descriptor, layout, parent, sizer, style, row, col, m_bAlignRight, false, 1,
                             &m_pLabel, true))
        labelColumns = 1;

    if (span == wxGBSpan(1, 1) && !centred)
    {
        m_pTextCtrl = addTextControl(m_descriptor, layout, parent, sizer, style, row,
                                     col + labelColumns + choiceColumns, true, true, true);
        m_pFieldCell = stringFieldCell(m_pTextCtrl, parent);
        m_iRows = 1;
        m_iCols = choiceColumns + labelColumns + 1;
    }
    else
    {
        m_pBoxSizer = new wxBoxSizer(wxHORIZONTAL);
        if (centred)
        {
            wxSize size;
            getSize(m_descriptor, "size", size, layout);
            // Horizontal alignment means nothing inside a horizontal box.
            if (addLabel(m_descriptor, layout, parent, sizer, style, row, col, m_bAlignRight, false, 1, &m_pLabel,
                         false))
                m_pBoxSizer->Add(m_pLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, style.border);
            m_pBoxSizer->SetMinSize(size);
        }
        m_pTextCtrl = addTextControl(m_descriptor, layout, parent, sizer, style, row, col + labelColumns, !centred,
                                     true, false);
        m_pFieldCell = stringFieldCell(m_pTextCtrl, parent);
        m_pBoxSizer->Add(m_pFieldCell, 1, wxALIGN_CENTER_VERTICAL | wxALL, style.border);
        int flags = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;
        if (!centred)
            flags |= wxEXPAND;
        sizer->Add(m_pBoxSizer, wxGBPosition(row, col + labelColumns + choiceColumns), span, flags, 0);
        m_iRows = span.GetRowspan();
        m_iCols = span.GetColspan() + choiceColumns + 1;
    }

    if (!m_choices.empty())
        createChoices(parent, sizer, style, row, col);
}

void StringDescriptorGUI::createChoices(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                        int row, int col)
{
    wxArrayString items;
    items.Add(_("Choose..."));
    for (const std::wstring& choice : m_choices)
        items.Add(wxString(choice));

    if (m_bUseCustomControls)
    {
        auto* combo = new TorviComboBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, items,
                                        wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        combo->Bind(wxEVT_COMBOBOX, &StringDescriptorGUI::OnChoice, this);
        if (const auto layout = stringControlTheme(m_pControlsCreator))
            layout->initControl(combo);
        combo->SetSelection(0);
        m_bCustomWidget = true;
        m_pChoice = combo;
    }
    else
    {
        auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, items, 0, wxDefaultValidator,
                                    "choice");
        choice->Bind(wxEVT_CHOICE, &StringDescriptorGUI::OnChoice, this);
        choice->SetSelection(0);
        m_pChoice = choice;
    }
    bool readOnly = false;
    ci::get_param("read_only", m_descriptor, readOnly);
    if (readOnly)
        m_pChoice->Enable(false);
    sizer->Add(m_pChoice, wxGBPosition(row, col + m_iCols), wxGBSpan(1, 1),
               wxEXPAND | wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, style.border);
    ++m_iCols;
}

void StringDescriptorGUI::createCallbackButton(wxWindow* parent, wxGridBagSizer* sizer,
                                               const ParamDescriptorGUIStyle& style, int row, int col)
{
    std::wstring label;
    ci::get_param("callback_button", m_descriptor, label);
    if (label.empty())
        return;
    m_pCallbackButton = new wxButton(parent, wxID_ANY, wxString(label), wxDefaultPosition, wxDefaultSize,
                                     wxBU_EXACTFIT, wxDefaultValidator, "button");
    // No higher than the field beside it (plus one pixel for rounding).
    int fieldHeight = m_pTextCtrl != nullptr ? m_pTextCtrl->GetSize().y : -1;
    if (fieldHeight <= 0 && m_pTextCtrl != nullptr)
        fieldHeight = m_pTextCtrl->GetBestSize().y;
    m_pCallbackButton->SetMaxSize(wxSize(-1, fieldHeight > 0 ? fieldHeight + 1 : -1));

    const int flags = wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM;
    if (m_pBoxSizer != nullptr)
        m_pBoxSizer->Add(m_pCallbackButton, 0, flags, style.border);
    else
        sizer->Add(m_pCallbackButton, wxGBPosition(row, col + m_iCols), wxGBSpan(1, 1), flags, style.border);
    m_pCallbackButton->Bind(wxEVT_BUTTON, &StringDescriptorGUI::OnButtonCallback, this);
    if (const auto layout = stringControlTheme(m_pControlsCreator))
        layout->initControl(m_pCallbackButton);
    ++m_iCols;
}

wxWindow* StringDescriptorGUI::fieldCell() const
{
    return m_pFieldCell;
}

void StringDescriptorGUI::showText(const wxString& text)
{
    if (m_pTextCtrl->GetValue() == text)
        return;
    const long caret = m_pTextCtrl->GetInsertionPoint();
    m_pTextCtrl->ChangeValue(text);
    m_pTextCtrl->SetInsertionPoint(std::min<long>(caret, m_pTextCtrl->GetLastPosition()));
}

void StringDescriptorGUI::changed()
{
    if (m_pTextCtrl != nullptr)
        m_value = m_pTextCtrl->GetValue().ToStdWstring();
    ParamDescriptorGUI::changed();
}

void StringDescriptorGUI::commitText()
{
    // A field going away with its window (focus loss during destruction)
    // must not report into a panel that is being torn down.
    if (m_pTextCtrl == nullptr || m_pTextCtrl->IsBeingDeleted())
        return;
    wxString shown;
    int position = 0;
    ValuesProcessor::processValue(m_descriptor, m_pTextCtrl->GetValue(), shown, position, m_unitsManager);
    if (shown == m_text)
        return;
    m_text = shown;
    showText(shown);
    changed();
}

void StringDescriptorGUI::OnText(wxCommandEvent& event)
{
    OnTextEnter(event);
}

void StringDescriptorGUI::OnTextEnter(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == m_pTextCtrl)
        commitText();
}

void StringDescriptorGUI::OnKillFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == m_pTextCtrl)
        commitText();
    event.Skip();
}

void StringDescriptorGUI::OnChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // The prompt only invites a choice.
    if (index == 0)
        return;
    event.Skip();
    if (index < 0 || index > static_cast<int>(m_choices.size()) || m_pTextCtrl == nullptr)
        return;
    // The committed text stays as it was, so that committing the same text
    // by hand afterwards reports it once more.
    m_pTextCtrl->ChangeValue(wxString(m_choices[static_cast<size_t>(index - 1)]));
    changed();
}

void StringDescriptorGUI::OnButtonCallback(wxCommandEvent& event)
{
    if (!m_buttonCallback.empty())
    {
        std::string bind;
        ci::get_param("bind", m_descriptor, bind);
        m_buttonCallback(bind, this);
    }
    event.Skip();
}

} // namespace TorviKastelworksWidgets
