#pragma once

class wxButton;
class wxPanel;
class wxStdDialogButtonSizer;
class wxWindow;

namespace TorviKastelworksWidgets
{

// The OK / Cancel row of both parameter dialogs: a panel holding the
// platform's stock buttons, centred between spacers, laid out and fitted.
void createParamsDlgButtons(wxWindow* dialog, wxPanel*& panel, wxStdDialogButtonSizer*& buttonSizer,
                            wxButton*& ok, wxButton*& cancel);

} // namespace TorviKastelworksWidgets
