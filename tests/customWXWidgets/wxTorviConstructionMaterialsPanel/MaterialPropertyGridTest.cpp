// The property rows of the material panel on a real window: the rows each
// material shows, and what a commit stores, with the units of the shared
// units manager.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace
{

using namespace TorviKastelworksWidgets;
using ci::heat_conduction_2d::Material;

class MaterialPropertyGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        frame = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(500, 900));
        panel = new TorviConstructionMaterialsPanel(frame, {}, -1, wxDefaultPosition, wxDefaultSize, 255,
                                                    wxTAB_TRAVERSAL);
        frame->Show();
        panel->PXLayout(true, true);
        panel->dynamicLayout(true);
        panel->version3DLayout();
        panel->setUnitsManager(units);
        panel->updateControls(true);
        panel->Bind(wxEVT_KILL_FOCUS,
                    [this](wxFocusEvent& event)
                    {
                        ++reachedPanel;
                        event.Skip();
                    });
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
    }
    // The keys of the rows in grid order, read back from the grid.
    std::vector<std::string> shownRows() const
    {
        std::vector<std::string> keys;
        for (int row = 0;; ++row)
        {
            wxGBSizerItem* item = panel->m_pGridSizer->FindItemAtPosition(wxGBPosition(row, 1));
            if (!item)
                break;
            std::string key;
            for (const auto& [k, index] : panel->m_parameterRows)
                if (panel->m_rowWindows[std::size_t(index)][1] == item->GetWindow())
                    key = k;
            keys.push_back(key);
        }
        return keys;
    }
    void commit(const std::string& key, const wxString& text)
    {
        TorviTextCtrl* field = panel->m_fields.at(key);
        field->ChangeValue(text);
        leave(field);
    }
    void leave(wxWindow* field)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }
    wxString shown(const std::string& key) const { return panel->m_fields.at(key)->GetValue(); }

    wxString savedFolder;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    wxFrame* frame = nullptr;
    TorviConstructionMaterialsPanel* panel = nullptr;
    int reachedPanel = 0;
};

TEST_F(MaterialPropertyGridTest, RowsOfTheMaterialArePlacedInOrder)
{
    EXPECT_EQ(shownRows(), materialPropertyRows(MaterialRowSwitches{}));
    EXPECT_EQ(shownRows().size(), 15u);
    EXPECT_EQ(panel->m_rowLabels.at("conductivity_x")->GetLabel(), "Conductivity");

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

    Material fixed;
    fixed.m_type = Material::FixedTemperature;
    panel->setMaterial(fixed);
    // A kind the choice does not offer leaves the choice and the rows as they were.
    EXPECT_EQ(shownRows(), materialPropertyRows(gasRows));
}

TEST_F(MaterialPropertyGridTest, CommitsStoreWhatTheUserTyped)
{
    Material m;
    m.m_dVolumetricMass = 2345.6;
    panel->setMaterial(m);
    EXPECT_EQ(shown("volumetric_mass"), "2346");
    EXPECT_EQ(shown("opacity"), "100.00");
    ci::test::ModalDialogAnswers answers;
    answers.answer(wxID_OK);

    const struct
    {
        const char* key;
        const char* typed;
        double Material::*member;
        double stored;
        const char* shows; // nullptr: as typed
    } cases[] = {
        {"opacity", "50", &Material::m_dOpacity, 0.5, "50.00"},
        {"opacity", "150", &Material::m_dOpacity, 1.0, "100.00"},
        {"opacity", "-3", &Material::m_dOpacity, 0.0, "0.00"},
        {"emissivity", "abc", &Material::m_dEmissivity, 0.9, nullptr},
        {"emissivity", "1.5", &Material::m_dEmissivity, 1.0, nullptr},
        {"volumetric_mass", "2346", &Material::m_dVolumetricMass, 2345.6, nullptr},
        {"volumetric_mass", "1800", &Material::m_dVolumetricMass, 1800.0, nullptr},
        {"vapour_diffusion", "12.5", &Material::m_dVapourDiffusion, 12.5, nullptr},
        {"thickness", "0.25", &Material::m_dThickness, 0.25, nullptr},
    };
    for (const auto& c : cases)
    {
        commit(c.key, c.typed);
        EXPECT_DOUBLE_EQ(panel->m_material.get()->*c.member, c.stored) << c.key << " " << c.typed;
        EXPECT_EQ(shown(c.key), c.shows ? c.shows : c.typed) << c.key << " " << c.typed;
    }
    // The emissivity message came once, after its handler.
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Emissivity value must be between 0 and 1");

    // A typo keeps the conductivity and shows it again; the screw row writes x.
    commit("conductivity_x", "abc");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.5);
    EXPECT_EQ(shown("conductivity_x"), "0.50000");
    commit("screw_eq_conductivity", "0.8");
    EXPECT_DOUBLE_EQ(panel->m_material->m_conductivity.x, 0.8);
    EXPECT_GT(reachedPanel, 0);

    // Enter commits through a queued focus loss.
    TorviTextCtrl* field = panel->m_fields.at("thickness");
    field->ChangeValue("0.4");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
    EXPECT_DOUBLE_EQ(panel->m_material->m_dThickness, 0.4);

    // "None" stores no U-factor surface.
    panel->m_material->m_iUFactorSurface = 3;
    panel->m_pUFactorChoice->SetSelection(0);
    wxCommandEvent none(wxEVT_COMBOBOX, panel->m_pUFactorChoice->GetId());
    none.SetEventObject(panel->m_pUFactorChoice);
    panel->m_pUFactorChoice->ProcessWindowEvent(none);
    EXPECT_EQ(panel->m_material->m_iUFactorSurface, -1);
}

TEST_F(MaterialPropertyGridTest, USUnitsConvertTypedValuesBackToSI)
{
    units->setCurrentUnitsSet(L"US");
    panel->setUnitsManager(units);
    // 1 Btu/(h·ft·°F) = 1.730735 W/(m·K).
    commit("conductivity_x", "1");
    EXPECT_NEAR(panel->m_material->m_conductivity.x, 1.730735, 1e-4);
    // A new conductivity gives a standard material its automatic colour:
    // 1.7307 lies on the red-to-green scale at (1.7307 - 0.3) / 1.7.
    EXPECT_NEAR(panel->m_material->m_color.y, (1.730735 - 0.3) / 1.7, 1e-3);
}

TEST_F(MaterialPropertyGridTest, UFactorChoiceOffersTheProjectSurfaces)
{
    // Without surfaces only "None", selected.
    EXPECT_EQ(panel->m_pUFactorChoice->GetCount(), 1u);
    EXPECT_EQ(panel->m_pUFactorChoice->GetSelection(), 0);

    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
    using ci::ParameterMap;
    const ParameterMap list{{"__descriptor_name__", std::string("__u_factors__")},
                            {"a", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 4}}},
                            {"b", ParameterMap{{"name", std::wstring(L"Roof")}, {"id", 7}}}};
    node->setParam("u_factors", ParameterMap{{"u_factors", list}});
    panel->setGlobalParametersValidator(node);
    Material segment;
    segment.m_type = Material::StandardSegment;
    segment.m_iUFactorSurface = 7;
    panel->setMaterial(segment);
    ASSERT_EQ(panel->m_pUFactorChoice->GetCount(), 3u);
    EXPECT_EQ(panel->m_pUFactorChoice->GetString(2), "Roof");
    EXPECT_EQ(panel->m_pUFactorChoice->GetSelection(), 2);
    panel->m_pUFactorChoice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, panel->m_pUFactorChoice->GetId());
    chosen.SetEventObject(panel->m_pUFactorChoice);
    panel->m_pUFactorChoice->ProcessWindowEvent(chosen);
    EXPECT_EQ(panel->m_material->m_iUFactorSurface, 4);
}

} // namespace
