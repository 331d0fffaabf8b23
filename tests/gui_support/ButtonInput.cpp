/*
 * Simulates a button press by building the command event and handing it to deliverFrom, and
 * reports an id the dialog lacks as a non-fatal test failure without sending anything, so the
 * calling test goes on.
 */
#include "ButtonInput.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/window.h>

namespace ci::test
{

void pressButton(wxWindow& button, bool thenRunPending)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    deliverFrom(button, event, thenRunPending);
}

void pressDialogButton(wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    if (!button)
    {
        ADD_FAILURE() << "the dialog \"" << dialog.GetTitle().utf8_string() << "\" has no button of id "
                      << id;
        return;
    }
    pressButton(*button);
}

} // namespace ci::test
