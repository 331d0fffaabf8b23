#pragma once

class wxDialog;
class wxWindow;

namespace ci::test
{

// A button's press as its click sends it: a button event with the button's
// id, processed by the button and passed up to its parents; then pending
// events (what the handler queued) run, unless `thenRunPending` is false
// (tests that check the state straight after the handler).
void pressButton(wxWindow& button, bool thenRunPending = true);

// The dialog's button `id` (wxID_OK, wxID_CANCEL, ...) pressed with
// pressButton; a failed expectation when the dialog has no window of that id.
void pressDialogButton(wxDialog& dialog, int id);

} // namespace ci::test
