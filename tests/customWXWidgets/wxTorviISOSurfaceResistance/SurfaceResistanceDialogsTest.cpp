// The surface resistance dialogs on real windows: what each offers for its
// flags, a calculation composed as a user does it (environment chosen, values
// typed, a typo among them) and the resistance read back.

#include "../wxTorviParamsPanel/TypeChoiceInput.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceExDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceInDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace surface_resistance_dialogs_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

// The type choice of the environments in a dialog's panel.
wxWindow* environmentChoice(const TorviParamsDlg& dialog)
{
    for (const auto& [id, entry] : dialog.getParamsPanel()->getTypeChoices())
        if (entry.second)
            return entry.second;
    return nullptr;
}

unsigned int entryCount(wxWindow* choice)
{
    if (auto* combo = dynamic_cast<TorviComboBox*>(choice))
        return combo->GetCount();
    if (auto* plain = dynamic_cast<wxChoice*>(choice))
        return plain->GetCount();
    return 0;
}

// The windows of class T below `root`, depth first in creation order.
template <class T> std::vector<T*> descendants(wxWindow* root)
{
    std::vector<T*> found;
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* window = dynamic_cast<T*>(child))
            found.push_back(window);
        const std::vector<T*> below = descendants<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The nested panel showing the chosen environment's parameters.
TorviParamsPanel* environmentPanel(const TorviParamsDlg& dialog)
{
    const auto& controls = dialog.getParamsPanel()->getControls();
    const auto it = controls.find("values");
    if (it == controls.end())
        return nullptr;
    auto* map = dynamic_cast<ParameterMapDescriptorGUI*>(it->second.get());
    return map ? map->m_pSubPanel : nullptr;
}


// Focus leaves the field, where the panel reads what was typed.
void leave(wxTextCtrl& field)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field.GetId());
    lost.SetEventObject(&field);
    field.ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
}

std::vector<wxWindow*> choicesBelow(wxWindow* root)
{
    std::vector<wxWindow*> all;
    for (auto* combo : descendants<TorviComboBox>(root))
        all.push_back(combo);
    for (auto* plain : descendants<wxChoice>(root))
        all.push_back(plain);
    return all;
}

std::string environmentOf(const TorviParamsDlg& dialog)
{
    std::string name;
    if (const ParameterMap* values = ci::pparam("values", dialog.getParameters()))
        ci::get_param("__descriptor_name__", *values, name);
    return name;
}

class SurfaceResistanceDialogsTest : public ::testing::Test
{
protected:
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
};

TEST_F(SurfaceResistanceDialogsTest, EachDialogOffersTheEnvironmentsOfItsFlags)
{
    struct Case
    {
        bool withoutFlow, with15099;
        unsigned int environments;
    };
    // The wide list first, then the narrow one, then the wide one again.
    for (const Case& c : {Case{true, true, 4}, Case{false, false, 2}, Case{false, true, 4}})
    {
        TorviISO6946ResistanceDlg dialog(nullptr, {}, units, {}, c.withoutFlow, c.with15099, false);
        EXPECT_EQ(dialog.GetTitle(), "Surface resistance");
        EXPECT_EQ(entryCount(environmentChoice(dialog)), c.environments);
        EXPECT_EQ(dialog.getParamsPanel()->getTypeChoices().size(), 1u);
    }
}

TEST_F(SurfaceResistanceDialogsTest, InternalEnvironmentComposedAsAUserDoes)
{
    TorviISO6946ResistanceDlg dialog(nullptr, {}, units, {}, false, false, false);
    dialog.Show();
    ci::test::processPendingEvents();
    ASSERT_TRUE(ci::test::chooseAlternative(environmentChoice(dialog), "__internal__"));
    EXPECT_EQ(environmentOf(dialog), "__internal__");
    EXPECT_NEAR(dialog.getResistance(), 0.130986, 1e-6);

    TorviParamsPanel* parameters = environmentPanel(dialog);
    ASSERT_NE(parameters, nullptr);
    const std::vector<wxTextCtrl*> fields = descendants<wxTextCtrl>(parameters);
    ASSERT_EQ(fields.size(), 2u);
    wxTextCtrl* temperature = fields[0];
    // A typo keeps the temperature and shows it again.
    const wxString shown = temperature->GetValue();
    temperature->ChangeValue(wxEmptyString);
    ci::test::typeInto(*temperature, "abc");
    leave(*temperature);
    EXPECT_EQ(temperature->GetValue(), shown);
    EXPECT_DOUBLE_EQ(ci::dparam("in_t", *ci::pparam("values", dialog.getParameters())), 20.0);

    temperature->ChangeValue(wxEmptyString);
    ci::test::typeInto(*temperature, "0");
    leave(*temperature);
    // ISO 6946 at 0 °C, ε 0.9, horizontal: 1 / (2.5 + 0.9 · 2.268e-7 · 273³).
    EXPECT_NEAR(dialog.getResistance(), 1.0 / (2.5 + 0.9 * 2.268e-7 * 273.0 * 273.0 * 273.0), 1e-9);

    const std::vector<wxWindow*> direction = choicesBelow(environmentPanel(dialog));
    ASSERT_EQ(direction.size(), 1u);
    ci::test::chooseEntry(direction[0], 1);
    ci::test::processPendingEvents();
    std::string flow;
    ci::get_param("f", *ci::pparam("values", dialog.getParameters()), flow);
    EXPECT_EQ(flow, "u");
    // Upwards at 0 °C: 1 / (5.0 + 0.9 · 2.268e-7 · 273³).
    EXPECT_NEAR(dialog.getResistance(), 1.0 / (5.0 + 0.9 * 2.268e-7 * 273.0 * 273.0 * 273.0), 1e-9);
    dialog.Hide();
}

TEST_F(SurfaceResistanceDialogsTest, StoredCalculationReopensOnItsEnvironment)
{
    const ParameterMap stored{{"values", ParameterMap{{"__descriptor_name__", std::string("__internal__")},
                                                      {"in_t", 20.0},
                                                      {"e", 0.9},
                                                      {"f", std::string("u")}}}};
    TorviISO6946ResistanceDlg dialog(nullptr, stored, units, {}, false, false, false);
    EXPECT_EQ(environmentOf(dialog), "__internal__");
    EXPECT_NEAR(dialog.getResistance(), 0.098674, 1e-6);
}

TEST_F(SurfaceResistanceDialogsTest, ACalculationOfItsOwnOpensOnTheSideOfTheSurface)
{
    // ISO 6946 at the dialogs' defaults (20 °C inside, 0 °C and 4 m/s
    // outside, ε 0.9, horizontal flow), and the ISO 13788 values.
    const ParameterMap upwards{{"values", ParameterMap{{"__descriptor_name__", std::string("__internal__")},
                                                       {"f", std::string("u")}}}};
    const struct
    {
        const char* what;
        ParameterMap stored;
        SurfaceSide side;
        const char* environment;
        double resistance;
        double iso13788;
    } cases[] = {
        {"inside", {}, SurfaceSide::internal, "__internal__", 0.130986, 0.25},
        {"outside", {}, SurfaceSide::external, "__external__", 0.041403, 0.04},
        {"side unknown: the first environment", {}, SurfaceSide::unknown, "__external__", 0.041403, 0.04},
        {"an empty choice inside",
         {{"values", ParameterMap{{"__descriptor_name__", std::string()}}}},
         SurfaceSide::internal,
         "__internal__",
         0.130986,
         0.25},
        {"the user's last choice stays, on either side", upwards, SurfaceSide::external, "__internal__",
         0.098674, 0.04},
    };
    for (const auto& c : cases)
    {
        TorviISO6946ResistanceDlg dialog(nullptr, TorviISO6946ResistanceDlg::openedOnSide(c.stored, c.side),
                                         units, {}, false, false, false);
        EXPECT_EQ(environmentOf(dialog), c.environment) << c.what;
        EXPECT_NEAR(dialog.getResistance(), c.resistance, 1e-6) << c.what;
        TorviISO13788ResistanceDlg condensation(nullptr, TorviISO13788ResistanceDlg::openedOnSide({}, c.side),
                                                units, {});
        EXPECT_DOUBLE_EQ(condensation.getResistance(), c.iso13788) << c.what;
    }
    const ParameterMap window{{"surface_type", std::string("in_window_up")}};
    TorviISO13788ResistanceDlg stored(
        nullptr, TorviISO13788ResistanceDlg::openedOnSide(window, SurfaceSide::external), units, {});
    EXPECT_DOUBLE_EQ(stored.getResistance(), 0.10) << "the stored surface type stays";
}

TEST_F(SurfaceResistanceDialogsTest, SingleEnvironmentAndISO13788Dialogs)
{
    TorviISO6946ResistanceExDlg external(nullptr, {}, units, {});
    EXPECT_EQ(external.GetTitle(), "External surface resistance");
    EXPECT_NEAR(external.getResistance(), 0.041403, 1e-6);

    TorviISO6946ResistanceInDlg internal(nullptr, {{"f", std::string("d")}}, units, {});
    EXPECT_EQ(internal.GetTitle(), "Internal surface resistance");
    EXPECT_NEAR(internal.getResistance(), 0.171398, 1e-6);

    // An empty map shows the external surface, each time.
    for (int n = 0; n < 2; ++n)
    {
        TorviISO13788ResistanceDlg dialog(nullptr, {}, units, {});
        EXPECT_EQ(dialog.GetTitle(), "Surface resistance");
        EXPECT_DOUBLE_EQ(dialog.getResistance(), 0.04);
        const std::vector<wxWindow*> kinds = choicesBelow(dialog.getParamsPanel());
        ASSERT_EQ(kinds.size(), 1u);
        wxWindow* kind = kinds[0];
        if (auto* combo = dynamic_cast<TorviComboBox*>(kind))
        {
            EXPECT_EQ(combo->GetSelection(), 0);
        }
        else if (auto* plain = dynamic_cast<wxChoice*>(kind))
        {
            EXPECT_EQ(plain->GetStringSelection(), "ISO 13788 External");
        }
    }
}

} // namespace surface_resistance_dialogs_test
