#include "NativeStyling.h"

#include "NativeRules.h"
#include "NativeStyleSheets.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace TorviKastelworksWidgets
{

using native::RuleLayer;

void TIWGLInitButton(wxButton* button, const wxColour& background, const wxColour& foreground)
{
    if (!button)
        return;
    native::setRules(*button, RuleLayer::control, [&](const std::string& selector)
                     { return native::flatButtonSheet(selector, background, foreground); });
    // A hover colour of an earlier styling would hide the new background.
    native::clearRules(*button, RuleLayer::state);
}

void TIWGLShowFullScrollBars(wxWindow* scrolled)
{
    if (!scrolled)
        return;
    auto* widget = static_cast<GtkWidget*>(scrolled->GetHandle());
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

void TIWGLInitBitmapButton(wxBitmapButton* button)
{
    if (!button)
        return;
    native::setRules(*button, RuleLayer::control,
                     [](const std::string& selector) { return native::bitmapButtonSheet(selector); });
}

void TIWGLSetButtonBackgroundColor(wxButton* button, const wxColour& background)
{
    if (!button)
        return;
    native::setRules(*button, RuleLayer::state, [&](const std::string& selector)
                     { return native::buttonBackgroundSheet(selector, background); });
}

void TIWGLInitCheckBox(wxCheckBox* checkBox, const wxColour& foreground)
{
    if (!checkBox)
        return;
    native::setRules(*checkBox, RuleLayer::control,
                     [&](const std::string& selector) { return native::checkBoxSheet(selector, foreground); });
}

void TIWGLInitListBox(wxListBox* listBox, const wxColour& foreground, const wxColour& selection,
                      const wxColour& border)
{
    if (!listBox)
        return;
    native::setRules(*listBox, RuleLayer::control, [&](const std::string& selector)
                     { return native::listBoxSheet(selector, foreground, selection, border); });
}

void TIWGLInitStaticBox(wxStaticBox* box, const wxColour& colour)
{
    if (!box)
        return;
    native::setRules(*box, RuleLayer::control,
                     [&](const std::string& selector) { return native::staticBoxSheet(selector, colour); });
}

void TIWGLInitTextCtrl(wxTextCtrl* text, const wxColour& background, const wxColour& foreground,
                       bool framedByHolder)
{
    if (!text)
        return;
    native::TextFieldLook look;
    look.multiLine = text->HasFlag(wxTE_MULTILINE);
    look.focusRing = !framedByHolder;
    look.background = native::cssColour(background);
    look.caret = native::cssColour(foreground);
    if (look.multiLine)
        look.text = look.caret;
    native::setRules(*text, RuleLayer::control,
                     [&](const std::string& selector) { return native::textFieldSheet(selector, look); });
}

} // namespace TorviKastelworksWidgets
