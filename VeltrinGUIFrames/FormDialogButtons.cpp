/*
 * Wraps the widget library's button factory so that forms receive sizer and buttons in one struct.
 */
#include "FormDialogButtons.h"

#include "wxTorviGraphicLayout/OkCancelDialog.h"

namespace Veltrin
{

FormDialogButtons newOkCancelButtons(wxWindow* parent)
{
    FormDialogButtons buttons{};
    buttons.sizer = TorviKastelworksWidgets::newOkCancelButtons(parent, &buttons.ok, &buttons.cancel);
    return buttons;
}

} // namespace Veltrin
