#pragma once

// Small climatic country lists built in code, and the controls of the
// climatic zone and town dialogs found as a user sees them.

#include "heat_conduction_2d/Climatic.h"

#include <wx/string.h>

#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxDialog;
class wxListBox;
class wxStaticText;
class wxWindow;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviTextCtrl;
} // namespace TorviKastelworksWidgets

namespace climatic_zone_test
{

ci::heat_conduction_2d::ClimaticCity
city(const std::wstring& id, const std::wstring& name, float altitude,
     float winterProjectT = ci::heat_conduction_2d::ClimaticCity::noWinterProjectT);
ci::heat_conduction_2d::ClimaticTown town(const std::wstring& label, const std::wstring& name,
                                          float altitude);

// Three countries:
//   0 "Alpha": cities "A1" Aldon 100 m (winter -5), "A2" Brent 250 m, "A3"
//     Corvo 400 m; towns "Aldon Hill" 300 m, "Brent Low" 120 m, "Corvo Top"
//     410 m, with the ids 10, 11 and 12;
//   1 "Beta": no cities and no towns, as the loader's placeholders;
//   2 "Gamma": cities "G1" Gale 50 m, "G2" Holt 80 m (winter -3); towns
//     "Gale End" 60 m, "Holt Rise" 95 m.
ci::heat_conduction_2d::ClimaticCountryList testCountries();

// The controls of a shown "Climatic Zone" dialog.
struct ZoneControls
{
    TorviKastelworksWidgets::TorviComboBox* country = nullptr;
    TorviKastelworksWidgets::TorviComboBox* city = nullptr;
    TorviKastelworksWidgets::TorviTextCtrl* altitude = nullptr;
    wxWindow* altitudeHolder = nullptr;
    wxButton* grab = nullptr;
    wxCheckBox* affected = nullptr;
    wxCheckBox* winter = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
};
ZoneControls zoneControls(wxDialog& dialog);

// The controls of a shown "Towns" dialog.
struct TownControls
{
    TorviKastelworksWidgets::TorviTextCtrl* search = nullptr;
    wxListBox* list = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
};
TownControls townControls(wxDialog& dialog);

// The static text of a window with that label; null when there is none.
wxStaticText* labelOf(wxWindow& root, const wxString& text);

// A click on the button, delivered as the toolkit delivers it.
void press(wxButton& button);
// The entries of a combo box, in order.
std::vector<wxString> entries(const TorviKastelworksWidgets::TorviComboBox& box);

} // namespace climatic_zone_test
