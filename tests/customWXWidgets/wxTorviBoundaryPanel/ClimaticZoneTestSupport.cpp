/*
 * Builds the fixed country list that the climatic zone tests take their expected values from, and
 * finds and operates the controls of the dialogs that show it. The finders walk the window tree
 * and pick controls by type and position, id or label, so they depend on the order in which a
 * dialog creates its children. What they return belongs to the dialog and may be used only while
 * it exists; a control that is not found is null. press delivers a click synchronously, so answers
 * for a modal dialog must be queued before it is called.
 */
#include "ClimaticZoneTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace climatic_zone_test
{

using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticTown;
using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviTextCtrl;

ClimaticCity city(const std::wstring& id, const std::wstring& name, float altitude, float winterProjectT)
{
    ClimaticCity made;
    made.m_strID = id;
    made.m_strName = name;
    made.m_iGradientZone = 1;
    made.m_fAltitude = altitude;
    made.m_fWinterProjectT = winterProjectT;
    return made;
}

// Leaves the id alone; testCountries assigns Alpha's ids afterwards.
ClimaticTown town(const std::wstring& label, const std::wstring& name, float altitude)
{
    ClimaticTown made;
    made.m_strLabel = label;
    made.m_strName = name;
    made.m_fAltitude = altitude;
    return made;
}

ClimaticCountryList testCountries()
{
    ClimaticCountryList countries;
    // Alpha is filled completely before the next country is added, because growing a vector-like
    // list can invalidate this reference.
    ClimaticCountry& alpha = countries.emplace_back(L"Alpha", L"AL");
    alpha.m_cities = {city(L"A1", L"Aldon", 100.0f, -5.0f), city(L"A2", L"Brent", 250.0f),
                      city(L"A3", L"Corvo", 400.0f)};
    alpha.m_towns = {town(L"A", L"Aldon Hill", 300.0f), town(L"A", L"Brent Low", 120.0f),
                     town(L"A", L"Corvo Top", 410.0f)};
    // Ids apart from the positions, as in files that number their towns.
    for (std::size_t i = 0; i < alpha.m_towns.size(); ++i)
        alpha.m_towns[i].m_iID = 10 + static_cast<int>(i);
    countries.emplace_back(L"Beta", L"BE");
    ClimaticCountry& gamma = countries.emplace_back(L"Gamma", L"GA");
    gamma.m_cities = {city(L"G1", L"Gale", 50.0f), city(L"G2", L"Holt", 80.0f, -3.0f)};
    gamma.m_towns = {town(L"G", L"Gale End", 60.0f), town(L"G", L"Holt Rise", 95.0f)};
    // Comes last, so that the maps are built from the finished cities, towns and ids.
    for (ClimaticCountry& country : countries)
        country.initMaps();
    return countries;
}

namespace
{

// Depth first, with a window before its own children and without the root itself. Visibility is
// ignored, so hidden controls are found too and tests can ask them for IsShown.
template <class T> void collect(wxWindow* root, std::vector<T*>& found)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* window = dynamic_cast<T*>(child))
            found.push_back(window);
        collect(child, found);
    }
}

// Counts in the order of collect, so adding a control of the same type earlier in a dialog shifts
// the index of those after it.
template <class T> T* nth(wxWindow& root, std::size_t n)
{
    std::vector<T*> found;
    collect(&root, found);
    return n < found.size() ? found[n] : nullptr;
}

wxButton* buttonWithId(wxWindow& root, int id)
{
    std::vector<wxButton*> buttons;
    collect(&root, buttons);
    for (wxButton* button : buttons)
        if (button->GetId() == id)
            return button;
    return nullptr;
}

} // namespace

ZoneControls zoneControls(wxDialog& dialog)
{
    ZoneControls controls;
    // The country box must come before the city box in the dialog for these two indexes to hold.
    controls.country = nth<TorviComboBox>(dialog, 0);
    controls.city = nth<TorviComboBox>(dialog, 1);
    // The combo boxes hold text fields of their own; the altitude field is
    // the one whose parent is a direct child of the dialog and no combo box.
    std::vector<TorviTextCtrl*> fields;
    collect(&dialog, fields);
    for (TorviTextCtrl* field : fields)
        if (field->GetParent()->GetParent() == &dialog && !dynamic_cast<TorviComboBox*>(field->GetParent()))
            controls.altitude = field;
    controls.altitudeHolder = controls.altitude ? controls.altitude->GetParent() : nullptr;
    std::vector<wxButton*> buttons;
    collect(&dialog, buttons);
    // This button is recognised by its label; if several carried it, the last one would be taken.
    for (wxButton* button : buttons)
        if (button->GetLabel() == ">>")
            controls.grab = button;
    controls.affected = nth<wxCheckBox>(dialog, 0);
    controls.winter = nth<wxCheckBox>(dialog, 1);
    controls.ok = buttonWithId(dialog, wxID_OK);
    controls.cancel = buttonWithId(dialog, wxID_CANCEL);
    return controls;
}

TownControls townControls(wxDialog& dialog)
{
    TownControls controls;
    controls.search = nth<TorviTextCtrl>(dialog, 0);
    controls.list = nth<wxListBox>(dialog, 0);
    controls.ok = buttonWithId(dialog, wxID_OK);
    controls.cancel = buttonWithId(dialog, wxID_CANCEL);
    return controls;
}

// The label must match exactly, including the colon, and the first match wins.
wxStaticText* labelOf(wxWindow& root, const wxString& text)
{
    std::vector<wxStaticText*> labels;
    collect(&root, labels);
    for (wxStaticText* label : labels)
        if (label->GetLabel() == text)
            return label;
    return nullptr;
}

// Handlers run inside ProcessWindowEvent, including any modal dialog they open. Events queued by
// them are then processed, so the caller sees the settled state.
void press(wxButton& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

std::vector<wxString> entries(const TorviComboBox& box)
{
    std::vector<wxString> texts;
    for (unsigned int i = 0; i < box.GetCount(); ++i)
        texts.push_back(box.GetString(i));
    return texts;
}

} // namespace climatic_zone_test
