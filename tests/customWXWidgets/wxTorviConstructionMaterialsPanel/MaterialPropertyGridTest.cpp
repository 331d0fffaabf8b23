// The property rows of the material panel on a real window: the rows each
// material shows, and what a commit stores, with the units of the shared
// units manager.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "GuiTestEnvironment.h"
#include "MaterialPanelFixture.h"
#include "MarkingCatalogue.h"
#include "MaterialRowCases.h"
#include "ModalDialogAnswers.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace
{

using namespace TorviKastelworksWidgets;
using ci::heat_conduction_2d::Material;

// Drives a material panel in a real window by sending its controls the events a user's action
// would raise, then compares the stored material, the texts shown and the grid with what is
// expected. A typical path is commit(), which sets a text and calls leave(), whose focus loss
// makes the panel store the value. Many checks read the panel's members directly, so renaming a
// row key or a member breaks tests here.
class MaterialPropertyGridTest : public ci::test::MaterialPanelFixture
{
protected:
    MaterialPropertyGridTest() : MaterialPanelFixture("rows") {}
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it already use panel.
        MaterialPanelFixture::SetUp();
        panel->updateControls(true);
        // Focus events do not climb to parent windows by themselves in wxWidgets. The counter
        // therefore shows when a child's focus loss has been handed on to the panel, which an
        // owner listening there depends on.
        panel->Bind(wxEVT_KILL_FOCUS,
                    [this](wxFocusEvent& event)
                    {
                        ++reachedPanel;
                        // Without Skip() the event would end here and handlers bound to the panel
                        // earlier would not see it.
                        event.Skip();
                    });
        // Events queued by the set-up are run now, so that they do not arrive in the middle of a
        // test.
        ci::test::processPendingEvents();
    }
    // The keys of the rows in grid order, read back from the grid.
    std::vector<std::string> shownRows() const
    {
        // Walks down column 1 of the grid and translates each window found there back to its key.
        // The walk ends at the first empty cell, so a gap between rows cuts the list short and
        // makes the comparison fail.
        std::vector<std::string> keys;
        for (int row = 0;; ++row)
        {
            wxGBSizerItem* item = panel->m_pGridSizer->FindItemAtPosition(wxGBPosition(row, 1));
            if (!item)
                break;
            // Stays empty when the window belongs to no known row. The empty key is still added to
            // the list, so a stray window shows up as a mismatch instead of being passed over.
            std::string key;
            for (const auto& [k, index] : panel->m_parameterRows)
                if (panel->m_rowWindows[std::size_t(index)][1] == item->GetWindow())
                    key = k;
            keys.push_back(key);
        }
        return keys;
    }
    // Types a text and leaves the field. ChangeValue() sends no text event in wxWidgets, so it is
    // the focus loss that makes the panel read the text. An unknown key throws from at().
    void commit(const std::string& key, const wxString& text)
    {
        TorviTextCtrl* field = panel->m_fields.at(key);
        field->ChangeValue(text);
        leave(field);
    }
    // Sends the focus loss straight to the field without moving the real focus, so it also works
    // on a display that gives no keyboard focus.
    void leave(wxWindow* field)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
        // Work that the focus loss has queued is finished here, so callers can check the result at
        // once.
        ci::test::processPendingEvents();
    }
    wxString shown(const std::string& key) const { return panel->m_fields.at(key)->GetValue(); }

    // Adds up over a whole test; set it to 0 before checking an exact count.
    int reachedPanel = 0;
};

TEST_F(MaterialPropertyGridTest, RowsOfTheMaterialArePlacedInOrder)
{
    // The expected keys come from the same function that the row table describes, called with
    // default switches. The count of 15 is checked as well, so an equal but shortened list on both
    // sides would still be noticed.
    EXPECT_EQ(shownRows(), materialPropertyRows(MaterialRowSwitches{}));
    EXPECT_EQ(shownRows().size(), 15u);
    EXPECT_EQ(panel->m_rowLabels.at("conductivity_x")->GetLabel(), "Conductivity");

    // Direction matters here, so the label gains its "X". Conductivity is not constant either,
    // which is why the label is looked up under the key with the "dy_" prefix.
    Material anisotropic;
    anisotropic.m_bIsotropic = false;
    anisotropic.m_bConstantConductivity = false;
    panel->setMaterial(anisotropic);
    MaterialRowSwitches curves;
    curves.isotropic = false;
    curves.constantConductivity = false;
    EXPECT_EQ(shownRows(), materialPropertyRows(curves));
    EXPECT_EQ(panel->m_rowLabels.at("dy_conductivity_x")->GetLabel(), "Conductivity X");

    Material gas;
    TorviConstructionMaterialsWidget::makeDefaultMaterial(Material::Gas, gas);
    panel->setMaterial(gas);
    MaterialRowSwitches gasRows;
    gasRows.kind = Material::Gas;
    EXPECT_EQ(shownRows(), materialPropertyRows(gasRows));

    // The gas is still loaded at this point, so its rows are what has to remain. Loading another
    // material in between would change the expected list.
    Material fixed;
    fixed.m_type = Material::FixedTemperature;
    panel->setMaterial(fixed);
    // A kind the choice does not offer leaves the choice and the rows as they were.
    EXPECT_EQ(shownRows(), materialPropertyRows(gasRows));
}

TEST_F(MaterialPropertyGridTest, EveryRowListOfTheTableIsPlacedOnThePanel)
{
    // Each case of the table describes a set of switches and the rows they must give; the case
    // name in the failure text tells which one broke.
    for (const auto& c : ci::test::materialRowCases())
    {
        const MaterialRowSwitches& s = c.switches;
        // Kinds the choice never offers leave the rows as they were (above).
        if (s.kind == Material::FixedTemperature || s.kind == 10)
            continue;
        // Every case gets a new panel, so layout and feature switches of one case cannot carry
        // over into the next. Assigning the new one to the fixture's panel is what lets
        // shownRows() read it. The focus counter bound in SetUp() is not on these panels.
        panel->Destroy();
        panel = new TorviConstructionMaterialsPanel(frame, {}, -1, wxDefaultPosition, wxDefaultSize, 255,
                                                    wxTAB_TRAVERSAL);
        // Layout, features and units are all in place before the material is set, so the rows read
        // below reflect the complete set of switches.
        panel->dynamicLayout(s.dynamicLayout);
        if (s.layout3D)
            panel->version3DLayout();
        panel->enableFeatureGlaser(s.glaser);
        panel->enableFeatureAdvanced(s.advanced);
        panel->setUnitsManager(units);
        Material m;
        m.m_type = static_cast<Material::Type>(s.kind);
        m.m_bIsotropic = s.isotropic;
        m.m_bConstantConductivity = s.constantConductivity;
        m.m_bConstantVolumetricMass = s.constantVolumetricMass;
        m.m_bConstantSpecificThermalCapacity = s.constantSpecificHeat;
        panel->setMaterial(m);
        EXPECT_EQ(shownRows(), c.rows) << c.name;
        // An isotropic standard material has one conductivity for all directions, so its label
        // must not name an axis in any layout.
        if (s.kind == Material::Standard && s.isotropic)
        {
            EXPECT_EQ(panel->m_rowLabels.at("conductivity_x")->GetLabel(), "Conductivity") << c.name;
        }
    }
}

TEST_F(MaterialPropertyGridTest, CommitsStoreWhatTheUserTyped)
{
    Material m;
    // Shown without decimals as "2346". A case below commits exactly that text and expects 2345.6
    // to survive, so the fraction is needed.
    m.m_dVolumetricMass = 2345.6;
    panel->setMaterial(m);
    EXPECT_EQ(shown("volumetric_mass"), "2346");
    EXPECT_EQ(shown("opacity"), "100.00");
    // Stands by for the whole test and records any message box, so that the check after the loop
    // can prove none was opened.
    ci::test::ModalDialogAnswers answers;

    // A replaced text is said at the field (its mark), never in a box.
    const struct
    {
        const char* key;
        const char* typed;
        // A pointer to member lets one loop check different values of the material.
        double Material::*member;
        // In the unit of the material, not of the field: opacity is typed in percent and stored as
        // a fraction, so "50" gives 0.5.
        double stored;
        const char* shows; // nullptr: as typed
        const char* notice; // nullptr: no mark
    } cases[] = {
        {"opacity", "50", &Material::m_dOpacity, 0.5, "50.00", nullptr},
        {"opacity", "150", &Material::m_dOpacity, 1.0, "100.00",
         "150 is above the maximum 100.00 % of \"Opacity\": 100.00 % used."},
        {"opacity", "-3", &Material::m_dOpacity, 0.0, "0.00",
         "-3 is below the minimum 0.00 % of \"Opacity\": 0.00 % used."},
        {"emissivity", "abc", &Material::m_dEmissivity, 0.9, "0.900",
         "\"abc\" is no number for \"Emissivity\": the previous value 0.900 kept."},
        {"emissivity", "1.5", &Material::m_dEmissivity, 1.0, "1.000",
         "1.5 is above the maximum 1.000 of \"Emissivity\": 1.000 used."},
        {"emissivity", "0.85", &Material::m_dEmissivity, 0.85, nullptr, nullptr},
        {"volumetric_mass", "2346", &Material::m_dVolumetricMass, 2345.6, nullptr, nullptr},
        {"volumetric_mass", "1800", &Material::m_dVolumetricMass, 1800.0, nullptr, nullptr},
        {"vapour_diffusion", "12.5", &Material::m_dVapourDiffusion, 12.5, nullptr, nullptr},
        {"vapour_diffusion", "12,25", &Material::m_dVapourDiffusion, 12.25, nullptr, nullptr},
        {"vapour_diffusion", "12,5,1", &Material::m_dVapourDiffusion, 12.5, "12.500",
         "Only the number at the start of \"12,5,1\" is read for \"Vapour diffusion (μ)\": 12.500 used."},
        {"thickness", "0.25", &Material::m_dThickness, 0.25, nullptr, nullptr},
    };
    // The cases share one panel and build on each other, so their order counts. "2346" has to come
    // before "1800", while 2345.6 is still stored, and the valid emissivity 0.85 follows 1.5 to
    // show that a good value removes the mark.
    for (const auto& c : cases)
    {
        commit(c.key, c.typed);
        EXPECT_DOUBLE_EQ(panel->m_material.get()->*c.member, c.stored) << c.key << " " << c.typed;
        EXPECT_EQ(shown(c.key), c.shows ? c.shows : c.typed) << c.key << " " << c.typed;
        // The mark belongs to the field, so each case sees the state after its own commit. No mark
        // and no expected notice both become an empty string, which lets one comparison cover both
        // situations.
        const FieldMark* mark = panel->m_unitsManager->fieldMark(panel->m_fields.at(c.key));
        EXPECT_EQ(mark != nullptr ? mark->notice() : wxString(), c.notice ? wxString::FromUTF8(c.notice) : wxString())
            << c.key << " " << c.typed;
    }
    EXPECT_TRUE(answers.messages().empty());

    // A typo keeps the conductivity and shows it again; the screw row writes x.
    commit("conductivity_x", "abc");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.5);
    EXPECT_EQ(shown("conductivity_x"), "0.50000");
    commit("screw_eq_conductivity", "0.8");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.8);
    // A comma between digits is the decimal point.
    commit("conductivity_x", "0,035");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.035);
    // A readable number leaves no mark, although the same field was given a typo a few commits
    // earlier.
    EXPECT_EQ(panel->m_unitsManager->fieldMark(panel->m_fields.at("conductivity_x")), nullptr);

    // An emptied name keeps the one the material had, and says why.
    commit("name", "Brick");
    EXPECT_EQ(panel->m_material->m_strName, L"Brick");
    // Blanks alone count as empty, so the name is refused just as an empty text would be.
    commit("name", "  ");
    EXPECT_EQ(panel->m_material->m_strName, L"Brick");
    EXPECT_EQ(shown("name"), "Brick");
    const FieldMark* nameMark = panel->m_unitsManager->fieldMark(panel->m_fields.at("name"));
    // The test has to stop here when there is no mark, because the next line dereferences it.
    ASSERT_NE(nameMark, nullptr);
    EXPECT_EQ(nameMark->notice(), "\"Name\" cannot be empty: the previous name \"Brick\" kept.");
    commit("name", "Brick 2");
    EXPECT_EQ(panel->m_material->m_strName, L"Brick 2");
    EXPECT_EQ(panel->m_unitsManager->fieldMark(panel->m_fields.at("name")), nullptr);
    // Checks only that focus losses reach the panel at all; the exact count for one commit is
    // checked in the test of the row controls.
    EXPECT_GT(reachedPanel, 0);

    // Enter commits through a queued focus loss.
    TorviTextCtrl* field = panel->m_fields.at("thickness");
    field->ChangeValue("0.4");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
    // Enter only queues the focus loss, so the value is not stored until the queue has run.
    // Checking before this line would still find the old thickness.
    ci::test::processPendingEvents();
    EXPECT_DOUBLE_EQ(panel->m_material->m_dThickness, 0.4);

    // An unedited field without units keeps its unrounded value as well.
    panel->m_material->m_dEmissivity = 0.8375;
    panel->updateControls(false);
    EXPECT_EQ(shown("emissivity"), "0.838");
    leave(panel->m_fields.at("emissivity"));
    EXPECT_DOUBLE_EQ(panel->m_material->m_dEmissivity, 0.8375);

    // "None" stores no U-factor surface.
    panel->m_material->m_iUFactorSurface = 3;
    // SetSelection() sends no event in wxWidgets, so the choice event is built and sent by hand.
    panel->m_pUFactorChoice->SetSelection(0);
    wxCommandEvent none(wxEVT_COMBOBOX, panel->m_pUFactorChoice->GetId());
    none.SetEventObject(panel->m_pUFactorChoice);
    panel->m_pUFactorChoice->ProcessWindowEvent(none);
    EXPECT_EQ(panel->m_material->m_iUFactorSurface, -1);
}

TEST_F(MaterialPropertyGridTest, AHeldEmissivityIsSaidAtItsFieldAndEnterKeepsTheFocus)
{
    ci::test::ModalDialogAnswers answers;
    TorviTextCtrl* emissivity = panel->m_fields.at("emissivity");
    emissivity->ChangeValue("1.5");
    // Sent here without leave(), because the emissivity is checked before the queue runs: a focus
    // loss stores the value at once, whereas Enter stores it later.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, emissivity->GetId());
    lost.SetEventObject(emissivity);
    emissivity->ProcessWindowEvent(lost);
    EXPECT_DOUBLE_EQ(panel->m_material->m_dEmissivity, 1.0);
    // The queue is run before looking for boxes, so one opened by a queued event would be noticed
    // too.
    ci::test::processPendingEvents();
    EXPECT_TRUE(answers.messages().empty()) << "no box: the field's mark says it";
    EXPECT_TRUE(isFieldMarked(*emissivity));

    // Enter commits the field that has the focus and leaves the focus there.
    TorviTextCtrl* thickness = panel->m_fields.at("thickness");
    thickness->SetFocus();
    ci::test::processPendingEvents();
    // The last check compares the real focus, which means nothing on a display that never gives it
    // to the field. The skip leaves the test here, after the checks on the emissivity have already
    // been made.
    if (wxWindow::FindFocus() != thickness)
        GTEST_SKIP() << "the display gives no keyboard focus";
    thickness->ChangeValue("0.7");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, thickness->GetId());
    enter.SetEventObject(thickness);
    thickness->ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
    EXPECT_DOUBLE_EQ(panel->m_material->m_dThickness, 0.7);
    // The focus loss that Enter queues is only an event to trigger the commit; the keyboard focus
    // itself must not move, so the user can go on typing.
    EXPECT_EQ(wxWindow::FindFocus(), thickness);
}

TEST_F(MaterialPropertyGridTest, AConductivityCommitKeepsTheColourOfASectionMaterialOfTheSameName)
{
    // Stands in for the owner, which supplies the materials of the section. The panel gets a
    // "Steel" whose grey is to be respected when a material of that name is edited.
    panel->m_projectMaterialsCallback = [](std::vector<Material>& section, bool)
    {
        Material steel;
        steel.m_strName = L"Steel";
        steel.m_color = {0.3f, 0.3f, 0.3f, 1.0f};
        section.push_back(steel);
    };
    Material m;
    m.m_strName = L"Steel";
    m.m_color = {0.3f, 0.3f, 0.3f, 1.0f};
    panel->setMaterial(m);
    // The second half of the test shows that 50 gives a very different colour when no section
    // material has the name, so an unchanged grey really comes from the match.
    commit("conductivity_x", "50");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 50.0);
    EXPECT_FLOAT_EQ(panel->m_material->m_color.x, 0.3f);
    EXPECT_FLOAT_EQ(panel->m_material->m_color.y, 0.3f);
    // Under another name the conductivity gives the colour: 50 W/mK lies on
    // the green-to-cyan scale at (50 - 2) / 198.
    commit("name", "Aluminium");
    commit("conductivity_x", "50");
    EXPECT_NEAR(panel->m_material->m_color.x, 0.0, 1e-4);
    EXPECT_NEAR(panel->m_material->m_color.y, 1.0, 1e-4);
    EXPECT_NEAR(panel->m_material->m_color.z, 48.0 / 198.0, 1e-4);
}

TEST_F(MaterialPropertyGridTest, WithoutAUnitsManagerNoUnitFieldCommits)
{
    // setUnitsManager() is never called on this panel. It is a child of frame and is destroyed
    // together with it.
    auto* bare = new TorviConstructionMaterialsPanel(frame, {}, -1, wxDefaultPosition, wxDefaultSize, 255,
                                                     wxTAB_TRAVERSAL);
    bare->updateControls(true);
    // A copy, not a reference, as it has to keep the values from before the commits.
    const Material before = *bare->m_material;
    // Typed values of these fields need a unit to be converted, so without a manager the texts
    // must be dropped and the material left alone.
    for (const char* key : {"conductivity_x", "opacity", "thickness"})
    {
        TorviTextCtrl* field = bare->m_fields.at(key);
        field->ChangeValue("0.2");
        leave(field);
    }
    EXPECT_DOUBLE_EQ(bare->m_material->m_conductivity.x, before.m_conductivity.x);
    EXPECT_DOUBLE_EQ(bare->m_material->m_dOpacity, before.m_dOpacity);
    EXPECT_DOUBLE_EQ(bare->m_material->m_dThickness, before.m_dThickness);
}

TEST_F(MaterialPropertyGridTest, USUnitsConvertTypedValuesBackToSI)
{
    units->setCurrentUnitsSet(L"US");
    // The manager is handed over again after the set was switched, so that the panel works in the
    // new units before anything is typed.
    panel->setUnitsManager(units);
    // 1 Btu/(h·ft·°F) = 1.730735 W/(m·K).
    commit("conductivity_x", "1");
    EXPECT_NEAR(panel->m_material->m_conductivity.x, 1.730735, 1e-4);
    // A new conductivity gives a standard material its automatic colour:
    // 1.7307 lies on the red-to-green scale at (1.7307 - 0.3) / 1.7.
    EXPECT_NEAR(panel->m_material->m_color.y, (1.730735 - 0.3) / 1.7, 1e-3);
}

TEST_F(MaterialPropertyGridTest, RowControlsLetTheirEventsGoOnToTheOwner)
{
    // The owner listens on the panel: after a calculator's or a curve
    // editor's dialog (cancelled here) the click still reaches it.
    ci::test::ModalDialogAnswers answers;
    std::vector<wxEventType> reached;
    // Command events climb from a control to its parents until a handler keeps them. The spy on
    // the panel therefore sees an event only if the row's own handler has called Skip().
    const auto spy = [&reached](wxCommandEvent& event)
    {
        reached.push_back(event.GetEventType());
        event.Skip();
    };
    panel->Bind(wxEVT_BUTTON, spy);
    panel->Bind(wxEVT_CHECKBOX, spy);
    panel->Bind(wxEVT_COMBOBOX, spy);
    // Finds a control by key and column in the panel's own table, not in the grid. The material is
    // not changed between cases, so a row need not be the one currently placed to be tested.
    const auto rowWindow = [this](const char* key, int column)
    { return panel->m_rowWindows.at(std::size_t(panel->m_parameterRows.at(key))).at(std::size_t(column)); };
    const struct
    {
        const char* key;
        int column;
        wxEventType type;
        bool opensDialog = false;
    } cases[] = {
        {"conductivity_x", 3, wxEVT_BUTTON, true},        // "R"
        {"screw_eq_conductivity", 3, wxEVT_BUTTON, true}, // "λeq,s"
        {"emissivity", 3, wxEVT_BUTTON, true},            // "εn -> ε"
        {"vapour_diffusion", 3, wxEVT_BUTTON, true},      // "Sd"
        {"vapour_diffusion", 4, wxEVT_BUTTON, true},      // "δ"
        {"gas_mixture", 1, wxEVT_BUTTON, true},     // "Mixture"
        {"dy_conductivity_x", 1, wxEVT_BUTTON, true},     // curve "Edit"
        {"dy_volumetric_mass", 1, wxEVT_BUTTON, true},    // curve "Edit"
        {"u_factor_surface", 3, wxEVT_BUTTON},      // ">>" without surfaces
        {"constant_volumetric_mass", 1, wxEVT_CHECKBOX},
        {"cavity_type", 1, wxEVT_COMBOBOX},
        {"flow_direction", 1, wxEVT_COMBOBOX},
        {"u_factor_surface", 1, wxEVT_COMBOBOX},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, since the check below expects exactly one event and not a running
        // list.
        reached.clear();
        wxWindow* control = rowWindow(c.key, c.column);
        ASSERT_NE(control, nullptr) << c.key;
        // The answer must be queued before the event is sent: ProcessWindowEvent() does not return
        // until a modal dialog has been closed.
        if (c.opensDialog)
            answers.answer(wxID_CANCEL);
        wxCommandEvent event(c.type, control->GetId());
        event.SetEventObject(control);
        control->ProcessWindowEvent(event);
        // Comparing the whole list also catches an event that arrives twice.
        EXPECT_EQ(reached, std::vector<wxEventType>{c.type}) << c.key << " " << c.column;
        // No answer left over proves that the dialog really opened. Without this check a button
        // that does nothing would pass, as its click would reach the panel all the same.
        EXPECT_EQ(answers.pending(), 0u) << c.key << " " << c.column;
    }
    // The tool buttons are not part of the rows, so they are reached through their members. The
    // casts give the list one common element type.
    for (wxWindow* tool :
         {static_cast<wxWindow*>(panel->m_pFillButton), static_cast<wxWindow*>(panel->m_pEraseButton),
          static_cast<wxWindow*>(panel->m_pGasButton)})
    {
        reached.clear();
        wxCommandEvent event(wxEVT_BUTTON, tool->GetId());
        event.SetEventObject(tool);
        tool->ProcessWindowEvent(event);
        EXPECT_EQ(reached, std::vector<wxEventType>{wxEVT_BUTTON}) << tool->GetName();
    }

    // A row's focus loss reaches the owner once; the texture size's stops at
    // the texture strip, though the size is stored.
    reachedPanel = 0;
    commit("thickness", "0.6");
    EXPECT_EQ(reachedPanel, 1);
    int reachedStrip = 0;
    // Bound to the strip, the parent side of the texture size, to tell an event that stops there
    // from one that never left the field.
    panel->m_pTextureStrip->Bind(wxEVT_KILL_FOCUS,
                                 [&reachedStrip](wxFocusEvent& event)
                                 {
                                     ++reachedStrip;
                                     event.Skip();
                                 });
    // This field is not among the keyed ones, so commit() cannot be used and its two steps are
    // done here.
    panel->m_pTextureSize->ChangeValue("0.5");
    leave(panel->m_pTextureSize);
    EXPECT_DOUBLE_EQ(panel->m_material->m_dTextureSize, 0.5);
    EXPECT_EQ(reachedStrip, 1);
    // Still the 1 from the thickness; a 2 would mean the texture size's focus loss had passed the
    // strip.
    EXPECT_EQ(reachedPanel, 1);
}

TEST_F(MaterialPropertyGridTest, UFactorChoiceOffersTheProjectSurfaces)
{
    // Without surfaces only "None", selected.
    EXPECT_EQ(panel->m_pUFactorChoice->GetCount(), 1u);
    EXPECT_EQ(panel->m_pUFactorChoice->GetSelection(), 0);

    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
    using ci::ParameterMap;
    // Each surface has a name and an id of its own. The ids 4 and 7 differ from the positions 1
    // and 2 in the choice, so mixing up the two would be noticed.
    const ParameterMap list{{"__descriptor_name__", std::string("__u_factors__")},
                            {"a", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 4}}},
                            {"b", ParameterMap{{"name", std::wstring(L"Roof")}, {"id", 7}}}};
    // The list sits one level down, under the same key as the parameter itself. The editor's
    // parameters further below are wrapped in the same way.
    node->setParam("u_factors", ParameterMap{{"u_factors", list}});
    panel->setGlobalParametersValidator(node);
    Material segment;
    segment.m_type = Material::StandardSegment;
    // An id, not a position: 7 is "Roof", which comes third after "None" and "Wall" and so has
    // selection 2.
    segment.m_iUFactorSurface = 7;
    panel->setMaterial(segment);
    ASSERT_EQ(panel->m_pUFactorChoice->GetCount(), 3u);
    EXPECT_EQ(panel->m_pUFactorChoice->GetString(2), "Roof");
    EXPECT_EQ(panel->m_pUFactorChoice->GetSelection(), 2);
    // The way back: position 1 is "Wall", and its id 4 has to be stored.
    panel->m_pUFactorChoice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, panel->m_pUFactorChoice->GetId());
    chosen.SetEventObject(panel->m_pUFactorChoice);
    panel->m_pUFactorChoice->ProcessWindowEvent(chosen);
    EXPECT_EQ(panel->m_material->m_iUFactorSurface, 4);

    // ">>" edits the surfaces; OK stores them, giving new surfaces ids.
    ParameterMap added = list;
    // The id -1 marks a surface that has not been given one yet; OK must replace it with an id of
    // 0 or more.
    added["c"] = ParameterMap{{"name", std::wstring(L"Floor")}, {"id", -1}};
    ci::test::ModalDialogAnswers answers;
    // Answers are used in the order they are queued: this one edits and confirms on the first
    // press, the Cancel below serves the second. The function gets the open dialog and returns the
    // code it closes with.
    answers.answer(
        [&added](wxDialog& dialog)
        {
            // The cast to a reference throws if another kind of dialog was opened, so a wrong
            // dialog cannot pass unnoticed.
            auto& editor = dynamic_cast<TorviParamsDlg&>(dialog);
            editor.setParameters(ParameterMap{{"u_factors", added}});
            return int(wxID_OK);
        });
    answers.answer(wxID_CANCEL);
    const auto press = [this]
    {
        wxCommandEvent click(wxEVT_BUTTON, panel->m_pUFactorEditButton->GetId());
        click.SetEventObject(panel->m_pUFactorEditButton);
        panel->m_pUFactorEditButton->ProcessWindowEvent(click);
    };
    press();
    ASSERT_EQ(answers.titles().size(), 1u);
    EXPECT_EQ(answers.titles()[0], "U-Factors");
    const auto surfaces = ci::heat_conduction_2d::Boundary::getUFactorChoices(node);
    ASSERT_EQ(surfaces.size(), 3u);
    EXPECT_EQ(surfaces[2].first, L"Floor");
    EXPECT_GE(surfaces[2].second, 0);
    // "None" and the three surfaces make 4 entries.
    EXPECT_EQ(panel->m_pUFactorChoice->GetCount(), 4u) << "the choice is rebuilt";
    press();
    EXPECT_EQ(ci::heat_conduction_2d::Boundary::getUFactorChoices(node).size(), 3u) << "Cancel keeps them";
}

TEST_F(MaterialPropertyGridTest, ColourPickerSetsTheMaterialColour)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(panel->m_pColourSwatch);
    panel->m_pColourSwatch->ProcessWindowEvent(down);
    ci::test::processPendingEvents();
    ASSERT_TRUE(panel->m_pColorPicker->IsShown());
    // The picker has to open with the material's present colour, or confirming it unchanged would
    // alter the material.
    const color::Rgb offered = panel->m_pColorPicker->getRGB();
    EXPECT_NEAR(offered.x, panel->m_material->m_color.x, 1e-3);

    panel->m_pColorPicker->setRGB(color::Rgb(0.5f, 0.25f, 1.0f));
    // The new colour was set from code, so the event that tells the panel about it is sent by
    // hand.
    wxCommandEvent changed(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED);
    changed.SetEventObject(panel->m_pColorPicker);
    panel->m_pColorPicker->ProcessWindowEvent(changed);
    EXPECT_NEAR(panel->m_material->m_color.x, 0.5f, 1e-3);
    EXPECT_NEAR(panel->m_material->m_color.z, 1.0f, 1e-3);
    // The picker handles red, green and blue only; the fourth component has to stay at 1.
    EXPECT_FLOAT_EQ(panel->m_material->m_color.w, 1.0f);
    // The swatch colour is cut off, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 =
    // 63.75 gives 63.
    EXPECT_EQ(panel->m_pColourSwatch->GetBackgroundColour(), wxColour(127, 63, 255));
    panel->m_pColorPicker->Hide();
}

TEST_F(MaterialPropertyGridTest, TextureRowPicksClearsAndSizesTheTexture)
{
    using ci::image::ImageLibrary;
    ci::image::bmp_image red;
    // 8 x 8 pixels of three bytes each. The loop sets every third byte starting at 0, the red
    // channel, which gives an image of pure red.
    std::vector<unsigned char> pixels(8 * 8 * 3, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 3)
        pixels[i] = 255;
    red.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 8, 8, pixels.data());
    auto project = boost::make_shared<ImageLibrary>();
    auto user = boost::make_shared<ImageLibrary>();
    user->addImage(red, ci::image::ImageID(1, 192, "red"), true);
    // The position in this list is the library's number: the project is 0 and the user library 2.
    // The picker's selection and the material's library id below rely on this order.
    panel->initMaterialLibrary({{"Project images", project},
                                {"Default material library images", boost::make_shared<ImageLibrary>(true)},
                                {"User material library images", user},
                                {"PHI library images", boost::make_shared<ImageLibrary>(true)}},
                               2);
    int modified = 0;
    panel->m_materialModifiedCallback = [&modified] { ++modified; };
    // Reads the middle pixel of the button's picture, which tells what it displays: grey 200
    // without a texture, red with the test image.
    const auto buttonCentre = [this]
    {
        const wxImage shown = panel->m_pTextureButton->GetBitmap().ConvertToImage();
        return wxColour(shown.GetRed(shown.GetWidth() / 2, shown.GetHeight() / 2),
                        shown.GetGreen(shown.GetWidth() / 2, shown.GetHeight() / 2),
                        shown.GetBlue(shown.GetWidth() / 2, shown.GetHeight() / 2));
    };
    EXPECT_EQ(buttonCentre(), wxColour(200, 200, 200));
    const auto press = [](wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        ci::test::processPendingEvents();
    };

    // The picker: the user library's image, picked and confirmed.
    ci::test::ModalDialogAnswers answers;
    answers.answer(
        [](wxDialog& dialog)
        {
            auto& picker = dynamic_cast<TorviImageLibraryDlg&>(dialog);
            picker.getLibraryChoice()->SetSelection(2);
            wxCommandEvent chosen(wxEVT_COMBOBOX, picker.getLibraryChoice()->GetId());
            // Selecting a library from code sends no event, so the picker's handler is called
            // directly to make it list that library's images.
            picker.OnLibraryChoice(chosen);
            wxListCtrl& list = *picker.getImageList();
            list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            // The selection is also reported by an explicit event with the item's index, so the
            // picker learns which image was chosen.
            wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list.GetId());
            selected.SetEventObject(&list);
            selected.m_itemIndex = 0;
            list.GetEventHandler()->ProcessEvent(selected);
            return int(wxID_OK);
        });
    press(panel->m_pTextureButton);
    // The image was picked from library 2, yet the material refers to library 0, slot 0, because
    // picking copies it into the project.
    EXPECT_EQ(panel->m_material->m_iTextureLibraryID, 0);
    EXPECT_EQ(panel->m_material->m_iTextureID, 0);
    EXPECT_TRUE(project->isSlotUsed(0)) << "the image was copied into the project";
    EXPECT_EQ(buttonCentre(), wxColour(255, 0, 0));
    EXPECT_EQ(modified, 1);
    // Cancel keeps the texture.
    answers.answer(wxID_CANCEL);
    press(panel->m_pTextureButton);
    EXPECT_EQ(panel->m_material->m_iTextureID, 0);
    EXPECT_EQ(modified, 1);

    // Removing the image from the project forgets it everywhere.
    std::vector<std::pair<int, int>> removed;
    panel->m_imageDeletedCallback = [&removed](int library, int image)
    { removed.emplace_back(library, image); };
    // The material uses exactly this image, so its reference must be reset to -1, and the owner
    // must be told the same library and image numbers.
    panel->imageLibraryDeleted(0, 0);
    EXPECT_EQ(panel->m_material->m_iTextureID, -1);
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{0, 0}}));

    // Points the material at the user library's image without the picker, so that there is a
    // texture to clear. The refresh is needed because the button does not know of the direct
    // write.
    panel->m_material->m_iTextureLibraryID = 2;
    panel->m_material->m_iTextureID = 0;
    panel->updateControls(false);
    EXPECT_EQ(buttonCentre(), wxColour(255, 0, 0));
    press(panel->m_pClearTextureButton);
    EXPECT_EQ(panel->m_material->m_iTextureLibraryID, -1);
    EXPECT_EQ(buttonCentre(), wxColour(200, 200, 200));

    // Size steps: 0.015 halves to 0.0075, shown "0.01", and leaving the field
    // then keeps the exact size.
    int entered = 0;
    panel->Bind(wxEVT_TEXT_ENTER, [&entered](wxCommandEvent&) { ++entered; });
    panel->m_material->m_dTextureSize = 0.015;
    press(panel->m_pTextureSmallerButton);
    EXPECT_DOUBLE_EQ(panel->m_material->m_dTextureSize, 0.0075);
    EXPECT_EQ(panel->m_pTextureSize->GetValue(), "0.01");
    // One press of a size button reaches the panel as exactly one Enter event, so the owner hears
    // of the change as if the size had been typed.
    EXPECT_EQ(entered, 1);
    leave(panel->m_pTextureSize);
    EXPECT_DOUBLE_EQ(panel->m_material->m_dTextureSize, 0.0075);
    press(panel->m_pTextureLargerButton);
    // Doubling starts from the exact 0.0075. Had leaving the field read back the shown "0.01", the
    // result would be 0.02.
    EXPECT_DOUBLE_EQ(panel->m_material->m_dTextureSize, 0.015);
}

TEST_F(MaterialPropertyGridTest, BackgroundColourReachesTheTextureStrip)
{
    // The strip is a window with its own background, so the panel has to pass the colour on, or
    // the strip would stand out in the old one.
    EXPECT_TRUE(panel->SetBackgroundColour(wxColour(10, 20, 30)));
    EXPECT_EQ(panel->m_pTextureStrip->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(MaterialPropertyGridTest, TranslatedUnitTextsKeepTheirConversions)
{
    // Every unit field of a gas, a cavity and a segment, shown in the US set
    // without and with translated unit texts: the same numbers.
    const char* const unitRows[] = {"conductivity_x",
                                    "conductivity_y",
                                    "conductivity_z",
                                    "volumetric_mass",
                                    "dynamic_viscosity",
                                    "gas_conductivity",
                                    "specific_thermal_capacity",
                                    "opacity",
                                    "thickness",
                                    "layer_thickness",
                                    "jamb_height"};
    Material m;
    // Three different conductivities, so that a mix-up of the axes would show in the texts.
    m.m_conductivity = {0.5, 1.25, 2.5};
    m.m_dVolumetricMass = 1234.0;
    m.m_dDynamicViscosity = 1.8e-5;
    m.m_dGasConductivity = 0.025;
    m.m_dSpecificThermalCapacity = 880.0;
    m.m_dOpacity = 0.4;
    m.m_dThickness = 0.3;
    m.m_dLayerThickness = 12.5;
    m.m_dJambHeight = 40.0;
    units->setCurrentUnitsSet(L"US");
    // Works on whatever panel points to when it is called, so the same steps serve the plain panel
    // now and the translated one later.
    const auto shownTexts = [&]
    {
        panel->setUnitsManager(units);
        panel->setMaterial(m);
        std::vector<wxString> texts;
        for (const char* key : unitRows)
            texts.push_back(shown(key));
        return texts;
    };
    // Has to be taken before the catalogue exists, as it is the untranslated reference.
    const std::vector<wxString> plain = shownTexts();

    // Destroying the frame takes the panel with it. A top-level window is deleted with a delay in
    // wxWidgets, so the queue is run afterwards.
    frame->Destroy();
    ci::test::processPendingEvents();
    // In force until the end of the test. The frame and panel are created after it, so their
    // labels and unit texts come out marked.
    const ci::test::MarkingCatalogue catalogue(
        {"W/mK", "kg/m³", "kg/ms", "J/kgK", "%", "m", "mm", "Conductivity", "Opacity"});
    frame = new wxFrame(nullptr, wxID_ANY, "marked", wxDefaultPosition, wxSize(500, 900));
    panel = new TorviConstructionMaterialsPanel(frame, {}, -1, wxDefaultPosition, wxDefaultSize, 255,
                                                wxTAB_TRAVERSAL);
    frame->Show();
    panel->dynamicLayout(true);
    panel->version3DLayout();
    // Equal numbers mean that the conversion does not depend on the translated unit text;
    // otherwise values would appear unconverted or wrongly scaled.
    EXPECT_EQ(shownTexts(), plain);
    panel->updateControls(true);
    EXPECT_EQ(panel->m_rowLabels.at("conductivity_x")->GetLabel(),
              ci::test::MarkingCatalogue::marked("Conductivity"));
    // The other direction: typed US values must still be converted to SI when the unit texts are
    // translated.
    commit("conductivity_x", "1");
    EXPECT_NEAR(panel->m_material->m_conductivity.x, 1.730735, 1e-4);
    commit("opacity", "50");
    EXPECT_DOUBLE_EQ(panel->m_material->m_dOpacity, 0.5);
    // 1 ft = 0.3048 m, 1 lb/ft³ = 16.018463 kg/m³.
    commit("thickness", "1");
    EXPECT_NEAR(panel->m_material->m_dThickness, 0.3048, 1e-6);
    // 100 lb/ft³ times 16.018463 gives 1601.8463 kg/m³.
    commit("volumetric_mass", "100");
    EXPECT_NEAR(panel->m_material->m_dVolumetricMass, 1601.8463, 1e-2);
    frame->Destroy();
    ci::test::processPendingEvents();
    // Gives the fixture's frame a live window again, as the member would otherwise keep pointing
    // to the destroyed one. There is no new panel, so panel must not be used after this.
    frame = new wxFrame(nullptr, wxID_ANY, "rows");
}

} // namespace
