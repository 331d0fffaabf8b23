#pragma once

// A user's choice of an alternative in a parameter panel's type choice, for the tests of the
// panel and of the windows that hold one.

#include "GuiTestEnvironment.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <wx/choice.h>

#include <string>

namespace ci::test
{

// Chooses the entry whose stored key is `key` in a type choice of either class (the themed combo
// box or the plain choice) and delivers the event its selection sends, then the pending events;
// false, and nothing sent, when the choice has no such entry.
inline bool chooseAlternative(wxWindow* choice, const std::string& key)
{
    const wxString wanted = wxString::FromUTF8(key);
    if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(choice))
    {
        for (unsigned int n = 0; n < combo->GetCount(); ++n)
            if (*static_cast<wxString*>(combo->GetClientData(n)) == wanted)
            {
                combo->SetSelection(static_cast<int>(n));
                wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
                event.SetEventObject(combo);
                event.SetInt(static_cast<int>(n));
                combo->GetEventHandler()->ProcessEvent(event);
                processPendingEvents();
                return true;
            }
    }
    else if (auto* plain = dynamic_cast<wxChoice*>(choice))
    {
        for (unsigned int n = 0; n < plain->GetCount(); ++n)
            if (*static_cast<wxString*>(plain->GetClientData(n)) == wanted)
            {
                plain->SetSelection(static_cast<int>(n));
                wxCommandEvent event(wxEVT_CHOICE, plain->GetId());
                event.SetEventObject(plain);
                event.SetInt(static_cast<int>(n));
                plain->ProcessWindowEvent(event);
                processPendingEvents();
                return true;
            }
    }
    return false;
}

} // namespace ci::test
