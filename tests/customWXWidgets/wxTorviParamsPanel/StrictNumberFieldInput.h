#pragma once

// The typed number fields of the keyboard-entry dialogs, found by the name their refusals use
// ("Width", "Corner X", "First vertex X"), and a value entered in one as a user does, for the
// tests of the dialogs and of the windows that open them.

#include "KeyboardInput.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace ci::test
{

// The shown field below `window` (or `window` itself) whose number check is named `name`, or null.
inline wxTextCtrl* fieldNamed(wxWindow* window, const wxString& name)
{
    if (auto* check = dynamic_cast<TorviKastelworksWidgets::StrictNumberValidator*>(window->GetValidator()))
        if (check->name() == name && window->IsShown())
            return check->textCtrl();
    for (wxWindow* child : window->GetChildren())
        if (wxTextCtrl* found = fieldNamed(child, name))
            return found;
    return nullptr;
}

// `text` set in the field named `name` below `dialog`, which the user then leaves (as a click on
// OK makes them do); the events that queues run with the next press.
inline void enterInField(wxWindow& dialog, const wxString& name, const wxString& text)
{
    wxTextCtrl* field = fieldNamed(&dialog, name);
    ASSERT_NE(field, nullptr) << name;
    field->SetFocus();
    field->SetValue(text);
    leaveField(*field, false);
}

} // namespace ci::test
