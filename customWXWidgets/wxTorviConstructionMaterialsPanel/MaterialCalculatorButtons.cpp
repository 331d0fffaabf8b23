// The buttons of the property rows that compute a property: the
// conductivity from a resistance, a screw row's equivalent conductivity, the
// corrected emissivity, the vapour diffusion resistance factor from Sd or δ,
// and the temperature curves of the dynamic rows.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "wxTorviConstructionMaterialsPanel/MaterialCalculatorRules.h"
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorDlg.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "Translation.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

namespace calculator_buttons
{

wxString tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// The rows' calculators and the curve rows: row key, column of the button
// and its handler.
struct RowButton
{
    const char* key;
    int column;
    void (TorviConstructionMaterialsPanel::*handler)(wxCommandEvent&);
};

const RowButton kRowButtons[] = {
    {"conductivity_x", 3, &TorviConstructionMaterialsPanel::OnConductivityXR},
    {"conductivity_y", 3, &TorviConstructionMaterialsPanel::OnConductivityYR},
    {"conductivity_z", 3, &TorviConstructionMaterialsPanel::OnConductivityZR},
    {"screw_eq_conductivity", 3, &TorviConstructionMaterialsPanel::OnScrewEqConductivity},
    {"emissivity", 3, &TorviConstructionMaterialsPanel::OnCorrectEmissivity},
    {"vapour_diffusion", 3, &TorviConstructionMaterialsPanel::OnVapourDiffusionSd},
    {"vapour_diffusion", 4, &TorviConstructionMaterialsPanel::OnVapourDiffusionDelta},
    {"gas_mixture", 1, &TorviConstructionMaterialsPanel::OnComputeGasMixture},
    {"dy_conductivity_x", 1, &TorviConstructionMaterialsPanel::OnEditDyConductivityX},
    {"dy_conductivity_y", 1, &TorviConstructionMaterialsPanel::OnEditDyConductivityY},
    {"dy_conductivity_z", 1, &TorviConstructionMaterialsPanel::OnEditDyConductivityZ},
    {"dy_volumetric_mass", 1, &TorviConstructionMaterialsPanel::OnEditDyVolumetricMass},
    {"dy_specific_thermal_capacity", 1, &TorviConstructionMaterialsPanel::OnEditDySpecificThermalCapacity},
};

} // namespace calculator_buttons

wxButton* TorviConstructionMaterialsPanel::rowButton(const std::string& key, int column) const
{
    const auto row = m_parameterRows.find(key);
    if (row == m_parameterRows.end())
        return nullptr;
    return dynamic_cast<wxButton*>(m_rowWindows[std::size_t(row->second)][std::size_t(column)]);
}

void TorviConstructionMaterialsPanel::bindCalculators(bool bind)
{
    for (const auto& b : calculator_buttons::kRowButtons)
        if (wxButton* button = rowButton(b.key, b.column))
        {
            if (bind)
                button->Bind(wxEVT_BUTTON, b.handler, this);
            else
                button->Unbind(wxEVT_BUTTON, b.handler, this);
        }
    if (bind && m_calculatorDescriptors.empty())
        for (const MaterialCalculator calculator :
             {MaterialCalculator::resistance, MaterialCalculator::screw, MaterialCalculator::emissivity,
              MaterialCalculator::sd, MaterialCalculator::delta})
            m_calculatorDescriptors[int(calculator)] = materialCalculatorDescriptors(calculator);
}

std::optional<double> TorviConstructionMaterialsPanel::runCalculator(int calculator, wxWindow* button,
                                                                     const ci::ParameterMap& start)
{
    const auto which = static_cast<MaterialCalculator>(calculator);
    std::optional<std::vector<double>> inputs;
    {
        TorviParamsDlg dialog(this, m_calculatorDescriptors[calculator], start,
                              wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, materialDialogStyle(), wxString(),
                              m_unitsManager->getUnitsManager(), m_graphicLayout,
                              ParamDescriptorGUI::ButtonCallback());
        // Beside the editor, level with the row it fills in.
        dialog.place(ci::wx::besideControl(button != nullptr ? *button : *this, ci::wx::paneRect(*this),
                                           dialog.GetSize()));
        dialog.SetTitle(calculator_buttons::tr(materialCalculatorTitle(which)));
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        const ci::ParameterMap answer = dialog.getParameters();
        inputs = calculatorInputs(answer, materialCalculatorBinds(which));
    }
    // OK on what the dialog opened with is no edit: the row keeps its value
    // as it is, not as its field would round it.
    if (!inputs || calculatorInputsUnchanged(*inputs, start, materialCalculatorBinds(which)))
        return std::nullopt;
    const CalculatorResult result = computeMaterialCalculator(which, *inputs);
    // The dialog has closed: the refusal says which value was wrong.
    if (!result.value && result.refusal)
        wxMessageBox(calculator_buttons::tr(result.refusal), calculator_buttons::tr("Error"),
                     wxOK | wxICON_ERROR);
    return result.value;
}

void TorviConstructionMaterialsPanel::commitCalculated(TorviTextCtrl* field)
{
    // Through the field's own commit: the material stores what the field
    // shows, with its rounding and its checks.
    auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, field->GetId());
    enter->SetEventObject(field);
    field->GetEventHandler()->QueueEvent(enter);
}

void TorviConstructionMaterialsPanel::conductivityR(TorviTextCtrl* field, wxWindow* button,
                                                    double conductivity)
{
    // The calculator opens on the row's own conductivity, as a resistance
    // over one metre.
    if (const std::optional<double> lambda = runCalculator(int(MaterialCalculator::resistance), button,
                                                           resistanceCalculatorStart(conductivity)))
    {
        m_unitsManager->updateValue(field, *lambda);
        commitCalculated(field);
    }
}

void TorviConstructionMaterialsPanel::OnConductivityXR(wxCommandEvent& event)
{
    event.Skip();
    conductivityR(m_fields.at("conductivity_x"), rowButton("conductivity_x", 3),
                  m_material->m_conductivity.x);
}

void TorviConstructionMaterialsPanel::OnConductivityYR(wxCommandEvent& event)
{
    event.Skip();
    conductivityR(m_fields.at("conductivity_y"), rowButton("conductivity_y", 3),
                  m_material->m_conductivity.y);
}

void TorviConstructionMaterialsPanel::OnConductivityZR(wxCommandEvent& event)
{
    event.Skip();
    conductivityR(m_fields.at("conductivity_z"), rowButton("conductivity_z", 3),
                  m_material->m_conductivity.z);
}

void TorviConstructionMaterialsPanel::OnScrewEqConductivity(wxCommandEvent& event)
{
    event.Skip();
    if (const std::optional<double> lambda =
            runCalculator(int(MaterialCalculator::screw), rowButton("screw_eq_conductivity", 3)))
    {
        TorviTextCtrl* field = m_fields.at("screw_eq_conductivity");
        m_unitsManager->updateValue(field, *lambda);
        commitCalculated(field);
    }
}

void TorviConstructionMaterialsPanel::writePlainResult(int calculator, const std::string& key, int column)
{
    if (const std::optional<double> value = runCalculator(calculator, rowButton(key, column)))
    {
        TorviTextCtrl* field = m_fields.at(key);
        field->ChangeValue(wxString::Format("%.3f", *value));
        commitCalculated(field);
    }
}

void TorviConstructionMaterialsPanel::OnCorrectEmissivity(wxCommandEvent& event)
{
    event.Skip();
    writePlainResult(int(MaterialCalculator::emissivity), "emissivity", 3);
}

void TorviConstructionMaterialsPanel::OnVapourDiffusionSd(wxCommandEvent& event)
{
    event.Skip();
    writePlainResult(int(MaterialCalculator::sd), "vapour_diffusion", 3);
}

void TorviConstructionMaterialsPanel::OnVapourDiffusionDelta(wxCommandEvent& event)
{
    event.Skip();
    writePlainResult(int(MaterialCalculator::delta), "vapour_diffusion", 4);
}

// --- temperature curves ---

void TorviConstructionMaterialsPanel::editCurve(int type, const Material::CurveBuilder& curve,
                                                void (Material::*store)(const Material::CurveBuilder&))
{
    TCMPCurveEditorDlg dialog(this, m_graphicLayout, curve, static_cast<TCMPCurveEditorDlg::CurveType>(type),
                              m_fontsFolder.ToStdWstring(), m_unitsManager->getUnitsManager());
    if (dialog.ShowModal() == wxID_OK)
        (m_material.get()->*store)(dialog.getCurve());
}

void TorviConstructionMaterialsPanel::OnEditDyConductivityX(wxCommandEvent& event)
{
    event.Skip();
    editCurve(TCMPCurveEditorDlg::CURVE_CONDUCTIVITY, m_material->getConductivityCurveBuilderX(),
              &Material::setConductivityCurveBuilderX);
}

void TorviConstructionMaterialsPanel::OnEditDyConductivityY(wxCommandEvent& event)
{
    event.Skip();
    editCurve(TCMPCurveEditorDlg::CURVE_CONDUCTIVITY, m_material->getConductivityCurveBuilderY(),
              &Material::setConductivityCurveBuilderY);
}

void TorviConstructionMaterialsPanel::OnEditDyConductivityZ(wxCommandEvent& event)
{
    event.Skip();
    editCurve(TCMPCurveEditorDlg::CURVE_CONDUCTIVITY, m_material->getConductivityCurveBuilderZ(),
              &Material::setConductivityCurveBuilderZ);
}

void TorviConstructionMaterialsPanel::OnEditDyVolumetricMass(wxCommandEvent& event)
{
    event.Skip();
    editCurve(TCMPCurveEditorDlg::CURVE_VOLUMETRIC_MASS, m_material->getVolumetricMassCurveBuilder(),
              &Material::setVolumetricMassCurveBuilder);
}

void TorviConstructionMaterialsPanel::OnEditDySpecificThermalCapacity(wxCommandEvent& event)
{
    event.Skip();
    editCurve(TCMPCurveEditorDlg::CURVE_SPECIFIC_HEAT, m_material->getSpecificThermalCapacityCurveBuilder(),
              &Material::setSpecificThermalCapacityCurveBuilder);
}

} // namespace TorviKastelworksWidgets
