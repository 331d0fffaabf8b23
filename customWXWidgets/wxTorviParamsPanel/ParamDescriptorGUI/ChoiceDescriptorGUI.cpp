/*
 * Lets the user pick one key from a fixed list, shown by text in either a themed combo box or a
 * plain wxChoice. The entries are read once from the descriptor in the constructor, and their
 * order ties everything together: a list index is also an index into m_choices. set turns a key
 * into an index to select, and OnChoice turns a selected index back into a key, stores it and
 * reports it. The list control is held as a plain wxWindow, so currentSelection and select find
 * its real type by a cast.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

ChoiceDescriptorGUI::ChoiceDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                         const ButtonCallback& buttonCallback,
                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                         int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
    ci::getDescriptorChoices(m_descriptor, m_choices);
}

void ChoiceDescriptorGUI::checkValue(boost::any& value) const
{
    // The converting read takes a narrow key and a wide one (as UTF-8).
    std::string key;
    // A one-entry map gives the lone value access to the converting lookup. Whichever path is
    // taken, value ends up as a std::string, and set relies on that for its cast.
    const ci::ParameterMap probe{{"v", value}};
    if (!value.empty() && ci::get_param("v", probe, key))
    {
        value = key;
        return;
    }
    std::string fallback;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

// The first match wins, so with a duplicated key the later entry is never returned.
int ChoiceDescriptorGUI::getSelection(const std::string& key) const
{
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].second == key)
            return static_cast<int>(i);
    return -1;
}

// With no control yet, both casts give null and the result is -1, the same number that stands for
// no selection.
int ChoiceDescriptorGUI::currentSelection() const
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(m_pListControl))
        return combo->GetSelection();
    if (auto* choice = dynamic_cast<wxChoice*>(m_pListControl))
        return choice->GetSelection();
    return -1;
}

void ChoiceDescriptorGUI::select(int index)
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(m_pListControl))
        combo->SetSelection(index);
    else if (auto* choice = dynamic_cast<wxChoice*>(m_pListControl))
        choice->SetSelection(index);
}

void ChoiceDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const int index = getSelection(boost::any_cast<const std::string&>(checked));
    // The control is touched only when the selection really differs. A key missing from the list
    // gives index -1, which clears the selection, while the key itself is still stored below.
    if (m_pListControl != nullptr && index != currentSelection())
        select(index);
    m_value = checked;
}

void ChoiceDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

void ChoiceDescriptorGUI::enableInputs(bool enable)
{
    if (m_pListControl != nullptr)
        m_pListControl->Enable(enable);
}

// Only the themed combo box has a popup closed here; for a wxChoice, or before createGUI, the cast
// gives null and nothing happens.
void ChoiceDescriptorGUI::closeChildWindows()
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(m_pListControl))
        combo->closePopup();
}

void ChoiceDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                    int row, int col)
{
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    addLabel(m_descriptor, layout, parent, sizer, style, row, col, false, false, 1, &m_pLabel, true);

    wxGBSpan span(1, 1);
    getSpan(m_descriptor, span);

    // The texts must go in the same order as m_choices, because OnChoice and select use one index
    // for both.
    wxArrayString texts;
    for (const auto& entry : m_choices)
        texts.Add(wxString(entry.first));

    // The size is taken as stored: the list sizes itself to its texts.
    wxSize size = wxDefaultSize;
    ci::get_param("size", m_descriptor, size);
    std::wstring tooltip;
    ci::get_param("tooltip", m_descriptor, tooltip);

    if (ParamDescriptorGUI::m_bUseCustomControls)
    {
        auto* combo = new TorviComboBox(parent, wxID_ANY, wxDefaultPosition, size, texts,
                                        wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        combo->Bind(wxEVT_COMBOBOX, &ChoiceDescriptorGUI::OnChoice, this);
        if (layout)
            layout->initControl(combo);
        m_bCustomWidget = true;
        m_pListControl = combo;
    }
    else
    {
        auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, size, texts, 0, wxDefaultValidator, "choice");
        choice->Bind(wxEVT_CHOICE, &ChoiceDescriptorGUI::OnChoice, this);
        m_pListControl = choice;
    }
    if (!tooltip.empty())
        m_pListControl->SetToolTip(wxString(tooltip));

    // The column after the label is left free when the descriptor choice is 1, so with col 0 the
    // list sits at column 2 instead of 1.
    const int column = m_iDescriptorChoice == 1 ? col + 2 : col + 1;
    sizer->Add(m_pListControl, wxGBPosition(row, column), span, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
               style.border);

    bool readOnly = false;
    ci::get_param("read_only", m_descriptor, readOnly);
    m_pListControl->Enable(!readOnly);

    // An empty m_value gives a null pointer here, so the list keeps the state it was created in.
    if (const auto* key = boost::any_cast<std::string>(&m_value))
        select(getSelection(*key));

    m_iRows = span.GetRowspan();
    // The list's own span plus the columns before it: a span of 2 gives 3, or 4 with a descriptor
    // choice of 1.
    m_iCols = span.GetColspan() + (m_iDescriptorChoice == 1 ? 2 : 1);
}

void ChoiceDescriptorGUI::OnChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // A negative index has to be turned away before the cast to size_t, which would make it a huge
    // one. The stored value and the listeners are then left alone.
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return;
    m_value = m_choices[static_cast<size_t>(index)].second;
    changed();
}

} // namespace TorviKastelworksWidgets
