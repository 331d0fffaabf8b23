#pragma once

class wxDialog;
class wxKeyEvent;

namespace TorviKastelworksWidgets
{

// Escape alone, as the toolkit's dialogs take it: no modifier held.
bool isPlainEscape(const wxKeyEvent& event);

// Makes Escape pressed anywhere in `dialog` do what its close box does: the
// close request runs the dialog's own close handling, which presses its
// Cancel button where it has one and otherwise ends the dialog with
// wxID_CANCEL (a modeless one is hidden). The toolkit alone maps Escape only
// onto a shown Cancel (or OK) button, so a dialog without one ignores the
// key. Call it once, from the dialog's constructor.
void closeOnEscape(wxDialog& dialog);

} // namespace TorviKastelworksWidgets
