#pragma once

#include <wx/dialog.h>

class wxButton;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

// The OK and Cancel buttons of a dialog, made on `parent` (the dialog or one
// of its panels) with the toolkit's stock labels, in a realised standard
// button sizer; the buttons go to *ok and *cancel. OK is the dialog's default
// button, which Return presses (DialogReturn.h).
wxStdDialogButtonSizer* newOkCancelButtons(wxWindow* parent, wxButton** ok, wxButton** cancel);

// A dialog layout that ends with those buttons, which its constructor makes
// through makeOkCancelButtons once the controls that come before them in the
// tab order are made. Escape does what the close box does (DialogEscape.h),
// with the buttons shown or not; Return presses OK where it is shown.
class OkCancelDialogBase : public wxDialog
{
public:
    wxButton* getOkButton() const { return m_pOkButton; }
    wxButton* getCancelButton() const { return m_pCancelButton; }
    wxStdDialogButtonSizer* getButtonSizer() const { return m_pButtonSizer; }

protected:
    OkCancelDialogBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);

    wxStdDialogButtonSizer* makeOkCancelButtons(wxWindow* parent);

    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
