// The ">>" of a constant flow rate, which computes it from a blackbody
// temperature, and the U-factor surface choice with its ">>": the dialogs
// they open, what a confirmed or cancelled dialog leaves in the variant and
// in the project's U-factor list, and whom the panel tells.
//
// Flow rates are hand computations of q = 5.670373e-08 × (t + 273.15)^4 W/m².

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

namespace flow_rate_and_u_factor_editing_test
{

using namespace boundary_panel_test;
using ci::ParameterMap;
using climatic_zone_test::press;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviParamsDlg;
using Validator = ci::ParameterMapAlgorithmValidator;

// Walks the window tree depth first and appends to found without clearing it, so callers pass an
// empty vector. The check for a combo box comes before both the field test and the recursion,
// which leaves out the box itself together with everything inside it.
void collectFields(wxWindow& root, std::vector<wxTextCtrl*>& found)
{
    for (wxWindow* child : root.GetChildren())
    {
        // A combo box's own text is not a value field.
        if (dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(child) != nullptr)
            continue;
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            found.push_back(field);
        // GetChildren returns direct children alone, so fields nested in panels are reached by
        // this recursion.
        collectFields(*child, found);
    }
}

// The one value field of the computation, the temperature.
wxTextCtrl* temperatureField(TorviParamsDlg& dialog)
{
    std::vector<wxTextCtrl*> fields;
    collectFields(dialog, fields);
    // A non-fatal expectation, because gtest's ASSERT macros need a function returning void. With
    // no field the caller gets null and has to check for it; with several the test is marked
    // failed and goes on with the first.
    EXPECT_EQ(fields.size(), 1u);
    return fields.empty() ? nullptr : fields.front();
}

// Names are stored as wide strings, so they are read into one. A surface whose name is missing
// reads as an empty string, the same as one with an empty name.
std::wstring nameOf(const ParameterMap& surface)
{
    std::wstring name;
    ci::get_param("name", surface, name);
    return name;
}

// The project's surfaces by key.
ParameterMap surfacesOf(const Validator& validator)
{
    // The list sits two levels deep: the global parameter "u_factors" is a map whose own entry
    // "u_factors" holds the surfaces. If either level is missing the result is an empty map. The
    // result is a copy, so it shows the list at the time of the call, and references into it last
    // no longer than the copy does.
    const ParameterMap* container = ci::pparam("u_factors", validator.getParameterMap());
    const ParameterMap* list = container ? ci::pparam("u_factors", *container) : nullptr;
    return list ? *list : ParameterMap();
}

// The texts in display order. Two fixed entries, "Create new" and "Use segment settings", come
// before the surfaces, so the first surface is item 2.
std::vector<wxString> choiceItems(const TorviKastelworksWidgets::TorviComboBox& choice)
{
    std::vector<wxString> items;
    for (unsigned int i = 0; i < choice.GetCount(); ++i)
        items.push_back(choice.GetString(i));
    return items;
}

// Adds to the base fixture a record of the button and combo box events that get as far as the
// frame. Tests compare it with the notifications to tell an event that was merely passed on from a
// change the panel reported.
class FlowRateAndUFactorEditingTest : public PropertyPanelTest
{
protected:
    void SetUp() override
    {
        PropertyPanelTest::SetUp();
        // A command event climbs from window to parent until a handler keeps it, so an entry here
        // shows that the panel let it through. Buttons inside a dialog leave no entry, because
        // wxDialog stops command events from going further up.
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event) { passedOn.push_back(event.GetEventObject()); });
        frame->Bind(wxEVT_COMBOBOX,
                    [this](wxCommandEvent& event) { passedOn.push_back(event.GetEventObject()); });
    }

    // Builds a panel for the variant "flows" and shows the given map in it. Left at its default,
    // globals is an empty pointer, which is the case of a panel without a project.
    BoundaryPropertiesPanel* panelWith(const ParameterMap& variant, int boundaryId = 1,
                                       const boost::shared_ptr<Validator>& globals = {})
    {
        BoundaryPropertiesPanel* panel = makePanel("flows");
        panel->setGlobalParametersValidator(globals);
        show(*panel, variant, boundaryId);
        // Both records are emptied last, so a test counts what its own actions cause and nothing
        // from setting up. With two panels, build both before acting on either, or the second call
        // wipes the first one's records.
        notifications.clear();
        passedOn.clear();
        return panel;
    }

    // The default variant with the key erased. Tests that start from it also notice if the
    // computation writes a type of its own, since that would show up as a second changed key.
    static ParameterMap withoutFlowRateType()
    {
        ParameterMap variant = defaultVariant("flows");
        variant.erase("flow_rate_type");
        return variant;
    }

    // The senders in order of arrival, compared by address with the panel's own controls.
    std::vector<wxObject*> passedOn;
};

// Each case opens the dialog from the button, optionally types a temperature and confirms. The
// offered text, the stored rate, the set of changed keys and the message to the owner are then
// checked together.
TEST_F(FlowRateAndUFactorEditingTest, TheBlackbodyFlowRateOfTheTypedTemperatureIsStoredAndTheOwnerRefreshes)
{
    const struct
    {
        const char* name;
        const char* airTemperature; // null: none stored
        const char* typed;          // null: left as offered
        const char* offeredText;
        // For 20 °C: 293.15^4 is about 7.38515e9, and times 5.670373e-8 that gives 418.766. The 10
        // °C of the fallback cases gives 283.15^4, about 6.42786e9, and so 364.484.
        double expected;
    } cases[] = {
        {"20 °C left as offered", "20", nullptr, "20.000", 418.76581521},
        {"no air temperature: 10 °C offered", nullptr, nullptr, "10.000", 364.48351595},
        {"21 °C typed", "20", "21", "20.000", 424.50913362},
        // A text that is not a finite number gives the field's default, 10 °C,
        // as everywhere in the parameter dialogs: the rate stays a number.
        {"a word typed", "20", "abc", "20.000", 364.48351595},
        {"nan typed", "20", "nan", "20.000", 364.48351595},
        {"inf typed", "20", "inf", "20.000", 364.48351595},
        {"1e400 typed", "20", "1e400", "20.000", 364.48351595},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParameterMap variant = withoutFlowRateType();
        // Erased first, so that a null in the table really means a missing key and not the default
        // variant's temperature.
        variant.erase("air_temperature");
        if (c.airTemperature)
            variant["air_temperature"] = std::stod(c.airTemperature);
        BoundaryPropertiesPanel* panel = panelWith(variant);
        // Copied after the panel has been shown, so that anything settled while showing does not
        // count as a change made by the dialog.
        const ParameterMap before = panel->getVariant();

        ci::test::ModalDialogAnswers dialogs;
        wxString offered;
        // The callback has to be registered before the button is pressed: the press opens a modal
        // dialog and returns only after that dialog has closed.
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                // A cast to a reference throws std::bad_cast if some other dialog opens, so the
                // lines below can rely on the type.
                auto& dialog = dynamic_cast<TorviParamsDlg&>(shown);
                EXPECT_EQ(dialog.GetTitle(), "Compute Flow Rate");
                EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                wxTextCtrl* field = temperatureField(dialog);
                if (field == nullptr)
                {
                    // Without a field there is nothing to type, but the dialog still has to be
                    // ended, or its modal loop would keep the test waiting.
                    dialog.EndModal(wxID_CANCEL);
                    return;
                }
                // Read before typing, since this is the value the dialog proposes: a stored 20
                // appears as "20.000".
                offered = field->GetValue();
                // Typed, then left for the OK button, as a user's click on it leaves the field.
                if (c.typed)
                    ci::test::typeAndLeave(*field, c.typed);
                press(*dialog.getOkButton());
            });
        press(*panel->button("flow_rate_type"));

        EXPECT_EQ(offered, c.offeredText);
        EXPECT_NEAR(ci::dparam("flow_rate", panel->getVariant()), c.expected, 1e-6);
        // The typed temperature is used for the computation alone: in the 21 °C case
        // air_temperature stays at 20, and flow_rate_type stays missing.
        EXPECT_EQ(changedKeys(before, panel->getVariant()), std::set<std::string>{"flow_rate"});
        // Fatal, because the lines below index the first entry.
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_TRUE(notifications[0].refresh);
        EXPECT_NEAR(ci::dparam("flow_rate", notifications[0].variant), c.expected, 1e-6);
        // The panel handles the click and still passes it on, once.
        EXPECT_EQ(passedOn, std::vector<wxObject*>{panel->button("flow_rate_type")});
    }
}

// Starts from a rate of 12.5, which no temperature in the dialog produced, so a rate computed by
// mistake would stand out.
TEST_F(FlowRateAndUFactorEditingTest, ACancelledFlowRateComputationChangesNothing)
{
    ParameterMap variant = defaultVariant("flows");
    variant["flow_rate_type"] = std::string("fixed");
    variant["flow_rate"] = 12.5;
    BoundaryPropertiesPanel* panel = panelWith(variant);
    const ParameterMap before = panel->getVariant();
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<TorviParamsDlg&>(shown);
            // The 30 left in the field would give about 478.9 if Cancel still computed.
            // ChangeValue sets the text without sending a text event.
            if (wxTextCtrl* field = temperatureField(dialog))
                field->ChangeValue("30");
            press(*dialog.getCancelButton());
        });
    press(*panel->button("flow_rate_type"));
    // Shows that the dialog did open; otherwise the checks below would hold for a button that does
    // nothing.
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_TRUE(notifications.empty());
    EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
    // The field on the panel is checked as well as the variant, since the two could differ.
    EXPECT_EQ(panel->textField("flow_rate")->GetValue(), "12.500");
}

// Two panels share one validator, as two boundaries of a project do, so the second choice has to
// take account of the surface the first one added.
TEST_F(FlowRateAndUFactorEditingTest, CreateNewOnTwoBoundariesMakesTwoSurfacesNamedAfterThem)
{
    auto globals = boost::make_shared<Validator>();
    BoundaryPropertiesPanel* inside = panelWith(defaultVariant("flows"), 0, globals);
    BoundaryPropertiesPanel* outside = panelWith(defaultVariant("flows"), 1, globals);

    ci::test::ModalDialogAnswers dialogs; // none may open
    // Item 0 is "Create new". The inside panel goes first, so its surface gets the key "u_factors
    // 1" and its message comes first in the record.
    choose(*inside->choice("u_factor_surface"), 0);
    choose(*outside->choice("u_factor_surface"), 0);
    EXPECT_TRUE(dialogs.titles().empty());

    const ParameterMap surfaces = surfacesOf(*globals);
    // Keys are numbered from 1. These checks are fatal because at() below throws for a missing
    // key.
    ASSERT_EQ(surfaces.count("u_factors 1"), 1u);
    ASSERT_EQ(surfaces.count("u_factors 2"), 1u);
    // The references point into the local copy, which therefore has to outlive them.
    const ParameterMap& first = boost::any_cast<const ParameterMap&>(surfaces.at("u_factors 1"));
    const ParameterMap& second = boost::any_cast<const ParameterMap&>(surfaces.at("u_factors 2"));
    EXPECT_EQ(nameOf(first), L"Inside");
    EXPECT_EQ(nameOf(second), L"Outside");
    const int firstId = ci::iparam("id", first);
    const int secondId = ci::iparam("id", second);
    // The variant stores -1 for segment settings, so a new surface needs an id that cannot be
    // mistaken for it.
    EXPECT_GE(firstId, 0);
    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(ci::iparam("u_factor_surface", inside->getVariant()), firstId);
    EXPECT_EQ(ci::iparam("u_factor_surface", outside->getVariant()), secondId);

    // Each boundary told its owner once; its choice shows its surface.
    ASSERT_EQ(notifications.size(), 2u);
    for (const Notification& told : notifications)
        EXPECT_FALSE(told.refresh);
    EXPECT_EQ(ci::iparam("u_factor_surface", notifications[0].variant), firstId);
    // After creating, the choice moves from "Create new" to the new surface. The inside panel
    // still shows its own after the outside one has extended the shared list.
    EXPECT_EQ(inside->choice("u_factor_surface")->GetStringSelection(), "Inside");
    EXPECT_EQ(outside->choice("u_factor_surface")->GetStringSelection(), "Outside");
    EXPECT_EQ(passedOn.size(), 2u);
}

// Boundary 7 has no name to lend to its surface. The surface is created all the same and the owner
// is told once.
TEST_F(FlowRateAndUFactorEditingTest, ABoundaryIdBeyondTheNamesGivesANamelessSurface)
{
    auto globals = boost::make_shared<Validator>();
    BoundaryPropertiesPanel* panel = panelWith(defaultVariant("flows"), 7, globals);
    choose(*panel->choice("u_factor_surface"), 0);
    const ParameterMap surfaces = surfacesOf(*globals);
    ASSERT_EQ(surfaces.size(), 1u);
    // Taken through begin() because the key is not what this test is about; the size check above
    // makes sure there is an element.
    EXPECT_EQ(nameOf(boost::any_cast<const ParameterMap&>(surfaces.begin()->second)), L"");
    EXPECT_EQ(notifications.size(), 1u);
}

// Items 2 and 3 stand for Wall (id 4) and Roof (id 9), so the variant receives the id, not the
// item's position. Choosing item 3 with -1 stored writes 9 and tells the owner; choosing it with 9
// stored does neither.
TEST_F(FlowRateAndUFactorEditingTest, ChoosingASurfaceWritesItsIdOnlyWhenItChanges)
{
    auto globals = boost::make_shared<Validator>();
    globals->setParam(
        "u_factors",
        ParameterMap{
            {"u_factors",
             ParameterMap{{"u_factors 1", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 4}}},
                          {"u_factors 2", ParameterMap{{"name", std::wstring(L"Roof")}, {"id", 9}}}}}});
    const struct
    {
        const char* name;
        // The marker is -2 because -1 is a real stored value. The two differ in effect: segment
        // settings over a stored -1 is no change, while over a missing key it writes -1 and tells
        // the owner.
        int stored; // -2: no key
        int item;
        int expected;
        bool told;
    } cases[] = {
        {"segment settings, -1 stored", -1, 1, -1, false},
        {"segment settings, none stored", -2, 1, -1, true},
        {"segment settings, a surface stored", 4, 1, -1, true},
        {"a surface", -1, 3, 9, true},
        {"the surface stored", 9, 3, 9, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParameterMap variant = defaultVariant("flows");
        variant.erase("u_factor_surface");
        if (c.stored != -2)
            variant["u_factor_surface"] = c.stored;
        BoundaryPropertiesPanel* panel = panelWith(variant, 1, globals);
        const ParameterMap before = panel->getVariant();
        ci::test::ModalDialogAnswers dialogs;
        choose(*panel->choice("u_factor_surface"), c.item);
        EXPECT_EQ(ci::iparam("u_factor_surface", panel->getVariant()), c.expected);
        EXPECT_EQ(notifications.size(), c.told ? 1u : 0u);
        if (!c.told)
        {
            EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
        }
        // Choosing an existing entry leaves the project's list at its two surfaces.
        EXPECT_EQ(surfacesOf(*globals).size(), 2u);
    }
}

// A surface is edited in the project's list, while the variant holds nothing but its id. Renaming
// surface 9 therefore leaves the variant as it was, and the owner has nothing to hear about.
TEST_F(FlowRateAndUFactorEditingTest, EditingTheSurfaceListStoresItInTheProjectAndTellsNobody)
{
    auto globals = boost::make_shared<Validator>();
    const ParameterMap list{{"u_factors 1", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 4}}},
                            {"u_factors 2", ParameterMap{{"name", std::wstring(L"Roof")}, {"id", 9}}}};
    globals->setParam("u_factors", ParameterMap{{"u_factors", list}});
    ParameterMap variant = defaultVariant("flows");
    variant["u_factor_surface"] = 9;
    BoundaryPropertiesPanel* panel = panelWith(variant, 1, globals);
    panel->setFolders("first", "second", "third", "fourth");
    const ParameterMap before = panel->getVariant();
    // Item 3 is Roof, found through the stored id 9. The key the dialog should open on, checked
    // below, depends on this.
    ASSERT_EQ(panel->choice("u_factor_surface")->GetSelection(), 3);

    ParameterMap edited = list;
    // The cast to a reference changes the map held inside edited. The original list is unaffected,
    // because copying a map of boost::any copies the values too.
    boost::any_cast<ParameterMap&>(edited["u_factors 2"])["name"] = std::wstring(L"Flat roof");
    // An id of -1 marks an entry that has none yet. On storing it should get one above the highest
    // in use, here 9.
    edited["u_factors 3"] = ParameterMap{{"name", std::wstring(L"Floor")}, {"id", -1}};
    ci::test::ModalDialogAnswers dialogs;
    std::string openedOn;
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            auto& dialog = dynamic_cast<TorviParamsDlg&>(shown);
            EXPECT_EQ(dialog.GetTitle(), "U-Factors");
            EXPECT_EQ(dialog.GetParent(), nullptr);
            EXPECT_EQ(dialog.getDescriptors().size(), 1u);
            if (!dialog.getDescriptors().empty())
                ci::get_param("default", dialog.getDescriptors()[0], openedOn);
            // Stands in for the user's edits by giving the dialog the whole list at once: one
            // surface renamed and one added.
            dialog.setParameters(ParameterMap{{"u_factors", edited}});
            press(*dialog.getOkButton());
        });
    press(*panel->button("u_factor_surface"));

    EXPECT_EQ(openedOn, "u_factors 2") << "the list opens on the selected surface";
    const ParameterMap surfaces = surfacesOf(*globals);
    ASSERT_EQ(surfaces.size(), 3u);
    EXPECT_EQ(nameOf(boost::any_cast<const ParameterMap&>(surfaces.at("u_factors 2"))), L"Flat roof");
    EXPECT_GT(ci::iparam("id", boost::any_cast<const ParameterMap&>(surfaces.at("u_factors 3"))), 9);
    // The choice is refilled from the stored list without the panel being shown again.
    EXPECT_EQ(choiceItems(*panel->choice("u_factor_surface")),
              (std::vector<wxString>{"Create new", "Use segment settings", "Wall", "Flat roof", "Floor"}));
    // The selection follows the id, so the renamed surface stays selected.
    EXPECT_EQ(panel->choice("u_factor_surface")->GetSelection(), 3);
    EXPECT_TRUE(notifications.empty());
    EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());

    // Cancel keeps the list.
    dialogs.answer(wxID_CANCEL);
    // Opened a second time on the edited list, so what Cancel has to preserve is "Flat roof" and
    // three surfaces, not the starting state.
    press(*panel->button("u_factor_surface"));
    EXPECT_EQ(nameOf(boost::any_cast<const ParameterMap&>(surfacesOf(*globals).at("u_factors 2"))),
              L"Flat roof");
    EXPECT_EQ(surfacesOf(*globals).size(), 3u);
    EXPECT_TRUE(notifications.empty());
}

// panelWith is called without globals, so there is no list to read or extend. Two choices and one
// button press make the three events expected at the frame.
TEST_F(FlowRateAndUFactorEditingTest, WithoutAProjectValidatorTheUFactorControlsDoNothing)
{
    BoundaryPropertiesPanel* panel = panelWith(defaultVariant("flows"));
    const ParameterMap before = panel->getVariant();
    ci::test::ModalDialogAnswers dialogs; // a dialog would fail the test
    for (int item : {0, 1})
        choose(*panel->choice("u_factor_surface"), item);
    press(*panel->button("u_factor_surface"));
    EXPECT_TRUE(dialogs.titles().empty());
    EXPECT_TRUE(notifications.empty());
    EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
    // The events still reach the owner.
    EXPECT_EQ(passedOn.size(), 3u);
}

} // namespace flow_rate_and_u_factor_editing_test
