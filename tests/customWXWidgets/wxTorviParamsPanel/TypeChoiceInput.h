#pragma once

// A user's choice in a parameter panel's choice controls, for the tests of the panel and of the
// windows that hold one.

#include "GuiTestEnvironment.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <wx/choice.h>

#include <string>

namespace ci::test
{

// Entry `index` of a choice of either class (the themed combo box or the plain choice) selected,
// and the event its selection sends delivered.
inline void chooseEntry(wxWindow* choice, int index)
{
    const bool custom = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice) != nullptr;
    if (custom)
        static_cast<TorviKastelworksWidgets::TorviComboBox*>(choice)->SetSelection(index);
    else
        static_cast<wxChoice*>(choice)->SetSelection(index);
    wxCommandEvent event(custom ? wxEVT_COMBOBOX : wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

// Chooses the entry whose stored key is `key` in a type choice of either class, then delivers the
// pending events; false, and nothing sent, when the choice has no such entry.
inline bool chooseAlternative(wxWindow* choice, const std::string& key)
{
    const wxString wanted = wxString::FromUTF8(key);
    const auto keyOf = [choice](unsigned int n) -> const wxString*
    {
        if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice))
            return static_cast<const wxString*>(combo->GetClientData(n));
        return static_cast<const wxString*>(static_cast<wxChoice*>(choice)->GetClientData(n));
    };
    unsigned int count = 0;
    if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice))
        count = combo->GetCount();
    else if (auto* plain = dynamic_cast<wxChoice*>(choice))
        count = plain->GetCount();
    else
        return false;
    for (unsigned int n = 0; n < count; ++n)
        if (const wxString* entry = keyOf(n); entry != nullptr && *entry == wanted)
        {
            chooseEntry(choice, static_cast<int>(n));
            processPendingEvents();
            return true;
        }
    return false;
}

} // namespace ci::test
