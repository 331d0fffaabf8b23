#include "wxTorviParamsPanel/ParamDescriptorGUI/StringListDescriptorGUI.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanelEvent.h"

#include "StringUtils.h"
#include "parameter/Parameters.h"

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

StringListDescriptorGUI::StringListDescriptorGUI(const ci::ParameterMap& descriptor,
                                                 const ChangedCallback& changedCallback,
                                                 const ButtonCallback& buttonCallback,
                                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                 const wxString& folder)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, -1), m_folder(folder)
{
    Bind(TORVI_PARAMS_PANEL_EVT, &StringListDescriptorGUI::OnTorviParamsPanelEvent, this);
}

void StringListDescriptorGUI::checkValue(boost::any& value) const
{
    if (const auto* wide = boost::any_cast<std::vector<std::wstring>>(&value))
    {
        std::vector<std::string> narrow(wide->size());
        for (size_t i = 0; i < wide->size(); ++i)
            ci::stdStringToUTF8((*wide)[i], narrow[i]);
        value = narrow;
        return;
    }
    if (boost::any_cast<std::vector<std::string>>(&value) != nullptr)
        return;
    std::vector<std::string> fallback;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void StringListDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    if (m_pListCtrl != nullptr)
    {
        const int width = m_pListCtrl->GetColumnWidth(0);
        m_pListCtrl->ClearAll();
        m_pListCtrl->InsertColumn(0, wxListItem());
        m_pListCtrl->SetColumnWidth(0, width);
        for (const std::string& text : boost::any_cast<const std::vector<std::string>&>(checked))
            m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), wxString::FromUTF8(text.data(), text.size()));
        fitColumn();
    }
    m_value = checked;
}

void StringListDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pListCtrl != nullptr)
        corner = m_pListCtrl->GetPosition();
}

void StringListDescriptorGUI::enableInputs(bool enable)
{
    for (wxWindow* window : {static_cast<wxWindow*>(m_pListCtrl), static_cast<wxWindow*>(m_pAddButton),
                             static_cast<wxWindow*>(m_pRemoveButton), static_cast<wxWindow*>(m_pUpButton),
                             static_cast<wxWindow*>(m_pDownButton)})
        if (window != nullptr)
            window->Enable(enable);
}

void StringListDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style,
                                        int row, int col)
{
    wxSize size = wxDefaultSize;
    ci::get_param("size", m_descriptor, size);
    m_iColumnWidth = size.x;
    std::wstring name;
    ci::get_param("name", m_descriptor, name);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxString(name));
    wxStaticBox* frame = box->GetStaticBox();
    m_pListCtrl = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, size,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxLC_EDIT_LABELS, wxDefaultValidator,
                                 "listCtrl");
    m_pListCtrl->Bind(wxEVT_LIST_END_LABEL_EDIT, &StringListDescriptorGUI::OnEndLabelEditStringList, this);
    m_pListCtrl->InsertColumn(0, wxListItem());
    m_pListCtrl->SetColumnWidth(0, size.x == -1 ? wxLIST_AUTOSIZE : size.x);
    box->Add(m_pListCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, style.border);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    struct ButtonSpec
    {
        const char* icon;
        wxBitmapButton** button;
        void (StringListDescriptorGUI::*handler)(wxCommandEvent&);
    };
    const ButtonSpec specs[] = {
        {"paramsPanelPlus.png", &m_pAddButton, &StringListDescriptorGUI::OnAddStringListItem},
        {"paramsPanelMinus.png", &m_pRemoveButton, &StringListDescriptorGUI::OnRemoveStringListItem},
        {"paramsPanelUp.png", &m_pUpButton, &StringListDescriptorGUI::OnUpStringListItem},
        {"paramsPanelDown.png", &m_pDownButton, &StringListDescriptorGUI::OnDownStringListItem}};
    for (const ButtonSpec& spec : specs)
    {
        auto* button = new wxBitmapButton(frame, wxID_ANY, loadControlIcon(m_folder, spec.icon), wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "button");
        button->Bind(wxEVT_BUTTON, spec.handler, this);
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL, style.border);
        *spec.button = button;
    }
    box->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, style.border);

    sizer->Add(box, wxGBPosition(row, col), wxGBSpan(1, 3), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, style.border);
    m_iRows = 1;
    m_iCols = 3;
}

void StringListDescriptorGUI::changed()
{
    if (m_pListCtrl != nullptr)
    {
        std::vector<std::wstring> texts;
        texts.reserve(static_cast<size_t>(m_pListCtrl->GetItemCount()));
        for (long i = 0; i < m_pListCtrl->GetItemCount(); ++i)
            texts.push_back(m_pListCtrl->GetItemText(i).ToStdWstring());
        m_value = texts;
    }
    ParamDescriptorGUI::changed();
}

long StringListDescriptorGUI::selectedItem() const
{
    return m_pListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void StringListDescriptorGUI::moveItem(long from, long to)
{
    const wxString text = m_pListCtrl->GetItemText(from);
    m_pListCtrl->DeleteItem(from);
    m_pListCtrl->InsertItem(to, text);
    m_pListCtrl->SetItemState(to, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void StringListDescriptorGUI::fitColumn()
{
    // An autosized column measured on an empty list would stay too narrow
    // for the items that arrive later.
    if (m_iColumnWidth == -1 && m_pListCtrl->GetItemCount() > 0)
        m_pListCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE);
}

void StringListDescriptorGUI::OnEndLabelEditStringList(wxListEvent& /*event*/)
{
    // The list takes the new text only after this handler: report later.
    QueueEvent(new TorviParamsPanelEvent(TorviParamsPanelEvent::deferredChange, TORVI_PARAMS_PANEL_EVT,
                                         m_pListCtrl->GetId()));
}

void StringListDescriptorGUI::OnAddStringListItem(wxCommandEvent& /*event*/)
{
    m_pListCtrl->InsertItem(0, _("New item"));
    fitColumn();
    changed();
}

void StringListDescriptorGUI::OnRemoveStringListItem(wxCommandEvent& /*event*/)
{
    const long selected = selectedItem();
    if (selected < 0)
        return;
    m_pListCtrl->DeleteItem(selected);
    changed();
}

void StringListDescriptorGUI::OnUpStringListItem(wxCommandEvent& /*event*/)
{
    const long selected = selectedItem();
    if (selected <= 0)
        return;
    moveItem(selected, selected - 1);
    changed();
}

void StringListDescriptorGUI::OnDownStringListItem(wxCommandEvent& /*event*/)
{
    const long selected = selectedItem();
    if (selected < 0 || selected >= m_pListCtrl->GetItemCount() - 1)
        return;
    moveItem(selected, selected + 1);
    changed();
}

void StringListDescriptorGUI::OnTorviParamsPanelEvent(TorviParamsPanelEvent& event)
{
    if (event.getCommand() == TorviParamsPanelEvent::deferredChange)
        changed();
}

} // namespace TorviKastelworksWidgets
