#pragma once

class wxButton;
class wxStdDialogButtonSizer;
class wxWindow;

namespace Veltrin
{

// The standard OK and Cancel buttons of a form's dialog, with the toolkit's
// stock labels, in a realised standard button sizer.
struct FormDialogButtons
{
    wxStdDialogButtonSizer* sizer;
    wxButton* ok;
    wxButton* cancel;
};

FormDialogButtons newOkCancelButtons(wxWindow* parent);

} // namespace Veltrin
