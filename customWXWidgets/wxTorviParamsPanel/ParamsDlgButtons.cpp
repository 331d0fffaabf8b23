#include "wxTorviParamsPanel/ParamsDlgButtons.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

void createParamsDlgButtons(wxWindow* dialog, wxPanel*& panel, wxStdDialogButtonSizer*& buttonSizer,
                            wxButton*& ok, wxButton*& cancel)
{
    panel = new wxPanel(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxTAB_TRAVERSAL,
                        "panel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(0, 10, 0, wxEXPAND, 0);
    buttonSizer = new wxStdDialogButtonSizer();
    ok = new wxButton(panel, wxID_OK, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    buttonSizer->AddButton(ok);
    cancel = new wxButton(panel, wxID_CANCEL, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    buttonSizer->AddButton(cancel);
    buttonSizer->Realize();
    column->Add(buttonSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(0, 10, 0, wxEXPAND, 0);
    panel->SetSizer(column);
    panel->Layout();
    column->Fit(panel);
}

} // namespace TorviKastelworksWidgets
