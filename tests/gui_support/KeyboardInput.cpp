/*
 * Drives wx controls from tests by three routes: synthetic GDK key events handed to a GTK widget,
 * wx calls and events made on the control itself, and the UI action simulator. The first two act
 * on the given control directly, while the simulator route has to win the focus and so polls and
 * retries. Most of the functions finish by draining pending events, so that a test sees the result
 * when the call returns.
 */
#include "KeyboardInput.h"

#include "GuiTestEnvironment.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <string>

namespace ci::test
{

void typeInto(wxWindow& textControl, const wxString& text)
{
    auto* widget = static_cast<GtkWidget*>(textControl.GetHandle());
    // The handle of a multi-line control is the scrolled window around the text view; the keys
    // have to reach its child.
    if (GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(gtk_widget_get_display(widget)));
    for (const wxUniChar character : text)
        for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
        {
            GdkEvent* event = gdk_event_new(type);
            // gdk_event_free drops a reference on the window and frees the string, so the event
            // needs its own of both.
            event->key.window = GDK_WINDOW(g_object_ref(window));
            event->key.send_event = TRUE;
            event->key.time = GDK_CURRENT_TIME;
            event->key.keyval = character == '\r' || character == '\n'
                                    ? GDK_KEY_Return
                                    : gdk_unicode_to_keyval(static_cast<guint32>(character.GetValue()));
            const std::string utf8 = wxString(character).utf8_string();
            // The length counts bytes, not characters: 'é' is sent once with a length of 2.
            event->key.string = g_strdup(utf8.c_str());
            event->key.length = static_cast<gint>(utf8.size());
            gdk_event_set_device(event, keyboard);
            gtk_widget_event(widget, event);
            gdk_event_free(event);
        }
    processPendingEvents();
}

void leaveField(wxWindow& field, bool thenRunPending)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field.GetId());
    deliverFrom(field, lost, thenRunPending);
}

void typeAndLeave(wxTextCtrl& field, const wxString& text)
{
    // The first typed character replaces the selection, so an empty text leaves the old value in
    // place.
    field.SelectAll();
    typeInto(field, text);
    leaveField(field);
}

void replaceAndEnter(wxTextCtrl& field, const wxString& text)
{
    field.SetFocus();
    field.ChangeValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    field.ProcessWindowEvent(enter);
    processPendingEvents();
}

bool pressKeyWithSimulator(wxWindow& window, int keyCode, const std::function<void()>& focus,
                           const std::function<bool()>& arrived)
{
    wxUIActionSimulator simulator;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        wxGetTopLevelParent(&window)->Raise();
        focus();
        processPendingEvents();
        const wxRect rect = window.GetScreenRect();
        simulator.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        processPendingEvents();
        simulator.Char(keyCode);
        // Waits up to 100 x 10 ms, about one second per attempt. `arrived` is asked many times, so
        // it must keep its answer once true.
        for (int i = 0; i < 100 && !arrived(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        if (arrived())
            return true;
    }
    return false;
}

void typeIntoCell(wxGrid& grid, int row, int col, const wxString& text, bool thenRunPending)
{
    grid.SetGridCursor(row, col);
    grid.MakeCellVisible(row, col);
    grid.EnableCellEditControl();
    // A failed assertion returns from this function only; the calling test goes on unless it
    // checks for the failure.
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "no editor opened on cell " << row << ", " << col;
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    auto* field = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    // GetCellEditor returned a counted reference. It can go at once, because the grid holds the
    // open editor.
    editor->DecRef();
    ASSERT_NE(field, nullptr) << "cell " << row << ", " << col << " is edited without a text field";
    field->SetValue(text);
    grid.DisableCellEditControl();
    if (thenRunPending)
        processPendingEvents();
}

} // namespace ci::test
