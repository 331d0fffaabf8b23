/*
 * Acts on a window's GTK widget directly: buttons are looked up by their response and clicked,
 * while keys and close requests become hand-built GDK events. The key functions go through
 * pressKey, which sends a press and a release by way of deliver; requestClose calls deliver
 * itself. Delivery is synchronous, so the widget's handlers have run on return. The widget must be
 * realized, since deliver puts its GdkWindow into the event.
 */
#include "NativeWindowInput.h"

#include <gtk/gtk.h>

#include <cctype>

#include <wx/defs.h>
#include <wx/window.h>

namespace ci::test
{

namespace
{

GtkResponseType responseOf(int id)
{
    switch (id)
    {
    case wxID_OK:
        return GTK_RESPONSE_OK;
    case wxID_CANCEL:
        return GTK_RESPONSE_CANCEL;
    case wxID_YES:
        return GTK_RESPONSE_YES;
    case wxID_NO:
        return GTK_RESPONSE_NO;
    case wxID_HELP:
        return GTK_RESPONSE_HELP;
    default:
        // Doubles as the mark for an id without a counterpart, which nativeButton turns into a
        // null button.
        return GTK_RESPONSE_NONE;
    }
}

GtkButton* nativeButton(wxWindow& dialog, int id)
{
    auto* widget = static_cast<GtkWidget*>(dialog.GetHandle());
    if (!GTK_IS_DIALOG(widget) || responseOf(id) == GTK_RESPONSE_NONE)
        return nullptr;
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), responseOf(id));
    // The type check is false for null as well, so a response without a widget also ends as
    // nullptr.
    return GTK_IS_BUTTON(button) ? GTK_BUTTON(button) : nullptr;
}

// Hands the event to the widget as the main loop would and frees it.
void deliver(GtkWidget* widget, GdkEvent* event)
{
    // gdk_event_free releases the event's window, so the event needs a reference of its own;
    // without it the widget would lose one with each event.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->any.send_event = TRUE;
    gtk_widget_event(widget, event);
    gdk_event_free(event);
}

} // namespace

wxString nativeDialogButtonLabel(wxWindow& dialog, int id)
{
    GtkButton* button = nativeButton(dialog, id);
    const gchar* label = button ? gtk_button_get_label(button) : nullptr;
    return label ? wxString::FromUTF8(label) : wxString();
}

bool clickNativeDialogButton(wxWindow& dialog, int id)
{
    GtkButton* button = nativeButton(dialog, id);
    if (!button)
        return false;
    gtk_button_clicked(button);
    return true;
}

namespace
{

void pressKey(wxWindow& window, unsigned int keyval, unsigned int modifiers)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    GdkDisplay* display = gtk_widget_get_display(widget);
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    // Key bindings (Escape closes a dialog) and menu accelerators are looked
    // up by the key's code.
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Stays 0 when the keymap has no entry for the keyval.
    guint16 keycode = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) &&
        count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    guint state = 0;
    if (modifiers & wxMOD_CONTROL)
        state |= GDK_CONTROL_MASK;
    if (modifiers & wxMOD_SHIFT)
        state |= GDK_SHIFT_MASK;
    if (modifiers & wxMOD_ALT)
        state |= GDK_MOD1_MASK;
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
    {
        GdkEvent* event = gdk_event_new(type);
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.state = state;
        event->key.hardware_keycode = keycode;
        // Must be heap memory, because gdk_event_free frees it with the event.
        event->key.string = g_strdup("");
        gdk_event_set_device(event, keyboard);
        deliver(widget, event);
    }
}

} // namespace

void pressEscape(wxWindow& window)
{
    pressKey(window, GDK_KEY_Escape, 0);
}

void pressReturn(wxWindow& window)
{
    pressKey(window, GDK_KEY_Return, 0);
}

void pressLetter(wxWindow& window, char letter, int modifiers)
{
    // The letter is lowered, so 'S' and 's' send the same keyval and Shift comes from `modifiers`
    // alone. The cast to unsigned char keeps a negative char out of tolower, where it would be
    // undefined.
    pressKey(window,
             gdk_unicode_to_keyval(static_cast<guint32>(std::tolower(static_cast<unsigned char>(letter)))),
             static_cast<unsigned int>(modifiers));
}

void requestClose(wxWindow& window)
{
    deliver(static_cast<GtkWidget*>(window.GetHandle()), gdk_event_new(GDK_DELETE));
}

} // namespace ci::test
