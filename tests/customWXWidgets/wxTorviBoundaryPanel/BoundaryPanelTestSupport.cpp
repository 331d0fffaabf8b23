/*
 * Supplies the property panel tests with a themed frame, panels wired to a recorder, and helpers
 * that imitate the user. SetUp prepares the frame, layout and units, makePanel() creates a panel
 * whose notifications are collected, and show() fills it and generates its controls. The choose,
 * leave and press helpers send events straight to a control's handler, so they have been handled
 * on return. changedKeys() then tells which entries differ between two maps.
 */
#include "BoundaryPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "LayoutColours.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

namespace boundary_panel_test
{

using TorviKastelworksWidgets::BoundaryPropertiesPanel;

void PropertyPanelTest::SetUpTestSuite()
{
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
}

void PropertyPanelTest::SetUp()
{
    frame = shownFrame("boundary properties", wxSize(500, 900));
    layout = testLayout();
    // The SI set is chosen before any panel sees the units, so values start from a known set.
    units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    binder = boost::make_shared<TorviKastelworksWidgets::TorviUnitsManager>();
}

wxFrame* shownFrame(const wxString& title, const wxSize& size)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), size);
    frame->Show();
    // Waits for the window system to show the frame, for at most 200 rounds with 5 ms of sleep
    // each, about a second in all. The frame is returned even if it has not appeared by then.
    for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
    {
        // Passing true makes a nested Yield return quietly instead of raising an assertion.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return frame;
}

boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> testLayout()
{
    // A plain grey (the colour picker's sliders and the notebooks need one)
    // and the colours the tests compare against.
    auto layout = ci::test::themedLayout(wxColour(90, 92, 94));
    // These replace the theme's colours one by one. They all differ, so a test can tell which of
    // them a control has used.
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_foregroundColor = wxColour(230, 231, 232);
    layout->m_labelForegroundColor = wxColour(200, 180, 40);
    layout->m_buttonBackgroundColor = wxColour(60, 62, 64);
    layout->m_selectionColor = wxColour(40, 90, 200);
    layout->m_warningColor = wxColour(250, 140, 20);
    layout->m_textFrameColor = wxColour(110, 20, 110);
    return layout;
}

void PropertyPanelTest::TearDown()
{
    // Destroying the frame also deletes the panels that are its children, so they are not deleted
    // singly.
    frame->Destroy();
    ci::test::processPendingEvents();
}

BoundaryPropertiesPanel* PropertyPanelTest::makePanel(const std::string& variant, bool withUnits)
{
    // Only "flows" gets the flows rows. Every other variant name gets the surface rows.
    const int flags = variant == "flows" ? TorviKastelworksWidgets::boundary_rows::flowsPanel
                                         : TorviKastelworksWidgets::boundary_rows::surfacePanel;
    auto* panel = new BoundaryPropertiesPanel(frame, layout, flags, variant, binder,
                                              [this](const ci::ParameterMap& map, bool refresh) {
                                                  notifications.push_back(Notification{map, refresh});
                                              });
    // The units are handed to the binder after the panel has been built with it. With false, this
    // call leaves the binder as it was.
    if (withUnits)
        binder->setUnitsManager(units);
    // Kept so that useUnitSet() can refresh each panel made in the test.
    panels.push_back(panel);
    return panel;
}

void PropertyPanelTest::show(BoundaryPropertiesPanel& panel, const ci::ParameterMap& variant, int boundaryId,
                             const std::string& type)
{
    // Names, variant and type go in first, because the controls are then updated and generated
    // from them.
    panel.setBoundaryNames(names);
    panel.setVariant(variant, boundaryId);
    panel.setBoundaryType(type);
    panel.updateControls(true);
    panel.generateControls();
    panel.Layout();
}

void PropertyPanelTest::useUnitSet(const std::wstring& name)
{
    units->setCurrentUnitsSet(name);
    // The binder is given the manager again after the set has changed, and only then are the
    // panels updated, so that they show values in the new set.
    binder->setUnitsManager(units);
    for (BoundaryPropertiesPanel* panel : panels)
        panel->updateControls(false);
}

ci::ParameterMap defaultVariant(const std::string& variant)
{
    ci::ParameterMap boundary;
    ci::heat_conduction_2d::Boundary::makeDefault(boundary);
    ci::ParameterMap sub;
    ci::get_param(variant.c_str(), boundary, sub);
    return sub;
}

namespace
{

// The return value says whether the first value holds a T, not whether the two are equal. Equality
// goes into the last argument, which is left alone if the type is another one.
template <class T> bool sameAs(const boost::any& a, const boost::any& b, bool& same)
{
    const T* x = boost::any_cast<T>(&a);
    // The pointer form of any_cast gives null for another type instead of throwing, which lets the
    // caller try one type after another.
    if (x == nullptr)
        return false;
    const T* y = boost::any_cast<T>(&b);
    same = y != nullptr && *x == *y;
    return true;
}

bool sameValue(const boost::any& a, const boost::any& b)
{
    // Values of different types count as different, even an int 1 and a float 1.
    if (a.type() != b.type())
        return false;
    bool same = true;
    // The chain stops at the first type that fits. For the ints 3 and 4 the tries before int
    // return false, then the int one returns true and sets the result to false.
    if (sameAs<std::string>(a, b, same) || sameAs<std::wstring>(a, b, same) || sameAs<double>(a, b, same) ||
        sameAs<float>(a, b, same) || sameAs<int>(a, b, same) || sameAs<bool>(a, b, same) ||
        sameAs<std::vector<float>>(a, b, same) || sameAs<std::vector<int>>(a, b, same))
        return same;
    return true; // other kinds (curves, nested maps, colours): not compared
}

} // namespace

// Reports changed, removed and added keys. From {a: 1, b: 2} to {a: 1, b: 3, c: 4} the result is
// {b, c}.
std::set<std::string> changedKeys(const ci::ParameterMap& before, const ci::ParameterMap& after)
{
    std::set<std::string> changed;
    for (const auto& [key, value] : before)
    {
        const auto it = after.find(key);
        if (it == after.end() || !sameValue(value, it->second))
            changed.insert(key);
    }
    // The first loop has dealt with the keys present before, so only new ones are left to find
    // here.
    for (const auto& entry : after)
        if (before.count(entry.first) == 0)
            changed.insert(entry.first);
    return changed;
}

void choose(TorviKastelworksWidgets::TorviComboBox& choice, int item)
{
    // Setting the selection from code sends no event, so the one a user's choice would cause is
    // built by hand, with the item as its integer.
    choice.SetSelection(item);
    wxCommandEvent event(wxEVT_COMBOBOX, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(item);
    choice.GetEventHandler()->ProcessEvent(event);
}

void chooseValue(TorviKastelworksWidgets::TorviComboBox& choice, const std::string& value)
{
    for (unsigned int i = 0; i < choice.GetCount(); ++i)
    {
        const auto* data = dynamic_cast<const wxStringClientData*>(choice.GetClientObject(i));
        // Compares the value stored with the item, not the text shown. Items without string data
        // are passed over.
        if (data != nullptr && data->GetData() == wxString::FromUTF8(value))
        {
            choose(choice, static_cast<int>(i));
            return;
        }
    }
    // Marks the test as failed but does not stop it, and the selection stays as it was.
    ADD_FAILURE() << "no item holds " << value;
}

void leave(wxWindow& field)
{
    // Only the event is sent. The keyboard focus does not move, so this works whether or not the
    // field had it.
    wxFocusEvent event(wxEVT_KILL_FOCUS, field.GetId());
    event.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(event);
}

void pressEnter(wxWindow& field)
{
    wxCommandEvent event(wxEVT_TEXT_ENTER, field.GetId());
    event.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(event);
}

} // namespace boundary_panel_test
