#include "FormDialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Veltrin
{

FormDialogButtons newOkCancelButtons(wxWindow* parent)
{
    FormDialogButtons buttons{};
    buttons.sizer = new wxStdDialogButtonSizer();
    buttons.ok = new wxButton(parent, wxID_OK);
    buttons.sizer->AddButton(buttons.ok);
    buttons.cancel = new wxButton(parent, wxID_CANCEL);
    buttons.sizer->AddButton(buttons.cancel);
    buttons.sizer->Realize();
    return buttons;
}

} // namespace Veltrin
