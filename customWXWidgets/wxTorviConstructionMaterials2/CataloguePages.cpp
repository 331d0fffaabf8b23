// The catalogue pages of the materials browser: the store's add operations,
// the page handlers and the computation behind the results area.

#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsHumidityUNI10456Dlg.h"

#include "heat_conduction_2d/Material.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace
{

wxString unavailableText()
{
    return wxGetTranslation("Unavailable");
}

// A field set to "-" and made editable, as a selection starts.
void resetField(TorviTextCtrl* field)
{
    field->ChangeValue("-");
    field->Enable(true);
}

bool indexIn(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

// --- the store ---

void TorviConstructionMaterialsWidget::addType10351(const wxString& name)
{
    m_catalogue10351.addType(name);
}

void TorviConstructionMaterialsWidget::addConducibilityCurves10351(const std::vector<double>& densities,
                                                                   const std::vector<double>& conductivities,
                                                                   const std::vector<double>& increases,
                                                                   const std::vector<double>& dryPermeabilities,
                                                                   const std::vector<double>& wetPermeabilities)
{
    m_catalogue10351.addConducibilityCurves(densities, conductivities, increases, dryPermeabilities,
                                            wetPermeabilities);
}

void TorviConstructionMaterialsWidget::addType1745(const wxString& name)
{
    m_catalogue1745.addType(name);
}

void TorviConstructionMaterialsWidget::addConducibilityCurves1745(const std::vector<double>& densities,
                                                                  const std::vector<double>& p50,
                                                                  const std::vector<double>& p90,
                                                                  const std::vector<double>& wetMu,
                                                                  const std::vector<double>& dryMu,
                                                                  double moisture23_50, double moisture23_80)
{
    m_catalogue1745.addConducibilityCurves(densities, p50, p90, wetMu, dryMu, moisture23_50, moisture23_80);
}

void TorviConstructionMaterialsWidget::closeCatalogues()
{
    closeCatalogue10351();
    closeCatalogue1745();
}

void TorviConstructionMaterialsWidget::closeCatalogue10351()
{
    m_catalogue10351.close();
    m_p10351TypeList->Clear();
    for (const wxString& name : m_catalogue10351.types10351)
        m_p10351TypeList->Append(name);
    m_p10351Page->Layout();
}

void TorviConstructionMaterialsWidget::closeCatalogue1745()
{
    m_catalogue1745.close();
    m_p1745TypeList->Clear();
    for (const wxString& name : m_catalogue1745.types1745)
        m_p1745TypeList->Append(name);
    m_p1745Page->Layout();
}

// --- field connections ---

void TorviConstructionMaterialsWidget::connectCatalogueFields(bool bind)
{
    if (bind == m_bCatalogueFieldsConnected)
        return;
    m_bCatalogueFieldsConnected = bind;
    using Self = TorviConstructionMaterialsWidget;
    const auto link = [this, bind](wxWindow* source, const auto& type, auto handler)
    {
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    link(m_p1745Mass, wxEVT_TEXT_ENTER, &Self::On1745MassTextEnter);
    link(m_p1745Mass, wxEVT_KILL_FOCUS, &Self::On1745MassKillFocus);
    link(m_p1745Humidity, wxEVT_TEXT_ENTER, &Self::On1745HumidityTextEnter);
    link(m_p1745Humidity, wxEVT_KILL_FOCUS, &Self::On1745HumidityKillFocus);
    link(m_p10351Mass, wxEVT_TEXT_ENTER, &Self::On10351MassTextEnter);
    link(m_p10351Mass, wxEVT_KILL_FOCUS, &Self::On10351MassKillFocus);
    link(m_p10351Humidity, wxEVT_TEXT_ENTER, &Self::On10351HumidityTextEnter);
    link(m_p10351Humidity, wxEVT_KILL_FOCUS, &Self::On10351HumidityKillFocus);
    link(m_p10351UsageChoice, wxEVT_COMBOBOX, &Self::On10351UsageChoice);
}

// --- EN 1745 page ---

void TorviConstructionMaterialsWidget::On1745TypeListBox(wxCommandEvent& event)
{
    event.Skip();
    const int type = m_p1745TypeList->GetSelection();
    resetField(m_p1745Mass);
    resetField(m_p1745Humidity);
    if (!indexIn(type, m_catalogue1745.types1745.size()))
    {
        m_p1745Mass->Enable(false);
        m_p1745Humidity->Enable(false);
        m_p1745RangeLabel->SetLabel(wxString());
        m_p1745ComputeHumidityButton->Enable(false);
        m_p1745Page->Layout();
        return;
    }
    const std::size_t t = static_cast<std::size_t>(type);
    if (m_catalogue1745.moistureConversion1745.size() <= t || m_catalogue1745.moistureConversion1745[t] == 0)
        m_p1745Humidity->Enable(false);
    else
        m_p1745Humidity->ChangeValue(formatFieldNumber("%.2f", 0.0));
    const CatalogueCurve& p90 = m_catalogue1745.conducibilityP90Curves1745[t];
    m_p1745Mass->Enable(p90.keys.size() > 1);
    m_p1745Mass->ChangeValue(formatFieldNumber("%.2f", densityRange(p90).first));
    m_p1745RangeLabel->SetLabel(densityRangeText(p90));
    m_p1745Page->Layout();
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    m_p1745ComputeHumidityButton->Enable(m_catalogue1745.moisture23_50_1745[t] > epsilon ||
                                         m_catalogue1745.moisture23_80_1745[t] > epsilon);
    if (updateResults(true) == UpdateOutcome::NotANumber)
        clearResults();
}

void TorviConstructionMaterialsWidget::On1745P50(wxCommandEvent& event)
{
    event.Skip();
    updateResults(true);
}

void TorviConstructionMaterialsWidget::On1745P50LeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_p1745P50->SetValue(true);
    updateResults(true);
}

void TorviConstructionMaterialsWidget::On1745P90(wxCommandEvent& event)
{
    event.Skip();
    updateResults(true);
}

void TorviConstructionMaterialsWidget::On1745P90LeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_p1745P90->SetValue(true);
    updateResults(true);
}

void TorviConstructionMaterialsWidget::On1745ComputeHumidityButton(wxCommandEvent& event)
{
    event.Skip();
    TorviConstructionMaterialsHumidityUNI10456Dlg dialog(this);
    dialog.setGraphicLayout(m_graphicLayout);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int type = m_p1745TypeList->GetSelection();
    if (!indexIn(type, m_catalogue1745.moisture23_80_1745.size()))
        return;
    const double moisture = dialog.is80Percent() ? m_catalogue1745.moisture23_80_1745[type]
                                                 : m_catalogue1745.moisture23_50_1745[type];
    m_p1745Humidity->ChangeValue(formatFieldNumber("%.2f", 100.0 * moisture));
    updateResults(false);
}

// --- UNI 10351 page ---

void TorviConstructionMaterialsWidget::On10351TypeListBox(wxCommandEvent& event)
{
    event.Skip();
    m_p10351SubTypeList->Clear();
    const int type = event.GetSelection();
    if (!indexIn(type, m_catalogue10351.subTypes10351.size()))
        return;
    for (const wxString& name : m_catalogue10351.subTypes10351[type])
        m_p10351SubTypeList->Append(name);
    if (!m_p10351SubTypeList->IsEmpty())
        m_p10351SubTypeList->SetSelection(0);
    wxCommandEvent none;
    On10351SubTypeListBox(none);
    m_p10351Page->Layout();
}

void TorviConstructionMaterialsWidget::On10351SubTypeListBox(wxCommandEvent& event)
{
    event.Skip();
    const int type = m_p10351TypeList->GetSelection();
    const int subType = m_p10351SubTypeList->GetSelection();
    m_p10351UsageChoice->Clear();
    resetField(m_p10351Mass);
    resetField(m_p10351Humidity);
    wxCommandEvent none;
    if (!indexIn(type, m_catalogue10351.subTypes10351.size()) ||
        !indexIn(subType, m_catalogue10351.subTypes10351[type].size()))
    {
        m_p10351UsageChoice->Append(wxGetTranslation("Standard"));
        m_p10351UsageChoice->SetSelection(0);
        On10351UsageChoice(none);
        m_p10351Mass->Enable(false);
        m_p10351Humidity->Enable(false);
        m_p10351RangeLabel->SetLabel(wxString());
        m_p10351Page->Layout();
        return;
    }
    const std::size_t t = static_cast<std::size_t>(type);
    const std::size_t s = static_cast<std::size_t>(subType);
    if (m_catalogue10351.hasMoistureData(type) && s < m_catalogue10351.moistureIncrements10351[t].size() &&
        m_catalogue10351.moistureIncrements10351[t][s] != 0)
        m_p10351Humidity->ChangeValue(
            formatFieldNumber("%.2f", 100.0 * m_catalogue10351.referenceMoisture10351[t][s]));
    else
        m_p10351Humidity->Enable(false);

    const CatalogueCurve& base = m_catalogue10351.conducibilityCurves10351[t][s];
    m_p10351Mass->Enable(base.keys.size() > 1);
    const double first = densityRange(base).first;
    if (first > 0)
        m_p10351Mass->ChangeValue(formatFieldNumber("%.2f", first));
    m_p10351RangeLabel->SetLabel(densityRangeText(base));

    if (m_catalogue10351.hasUsages(type) && s < m_catalogue10351.usages10351[t].size() &&
        !m_catalogue10351.usages10351[t][s].empty())
        for (const wxString& usage : m_catalogue10351.usages10351[t][s])
            m_p10351UsageChoice->Append(usage);
    else
        m_p10351UsageChoice->Append(wxGetTranslation("Standard"));
    m_p10351UsageChoice->SetSelection(0);
    On10351UsageChoice(none);
    m_p10351Page->Layout();
}

void TorviConstructionMaterialsWidget::On10351UsageChoice(wxCommandEvent& event)
{
    event.Skip();
    // A selection whose density field is left without a number shows no
    // results of the previous selection beside it.
    if (updateResults(true) == UpdateOutcome::NotANumber)
        clearResults();
}

// --- fields and results area ---

void TorviConstructionMaterialsWidget::fieldEntered(const wxCommandEvent& event)
{
    const bool typed = event.GetEventType() == wxEVT_TEXT_ENTER;
    if (updateResults(false) == UpdateOutcome::NotANumber && typed)
        // Shown once the handler has returned: a modal box inside a text or
        // focus handler re-enters focus handling.
        CallAfter(
            [this]
            { wxMessageBox(wxGetTranslation("Please insert a number."), wxGetTranslation("Error"), wxOK, this); });
}

void TorviConstructionMaterialsWidget::On1745MassTextEnter(wxCommandEvent& event)
{
    event.Skip();
    fieldEntered(event);
}

void TorviConstructionMaterialsWidget::On1745MassKillFocus(wxFocusEvent& event)
{
    wxCommandEvent none;
    On1745MassTextEnter(none);
    event.Skip();
}

void TorviConstructionMaterialsWidget::On1745HumidityTextEnter(wxCommandEvent& event)
{
    event.Skip();
    fieldEntered(event);
}

void TorviConstructionMaterialsWidget::On1745HumidityKillFocus(wxFocusEvent& event)
{
    wxCommandEvent none;
    On1745HumidityTextEnter(none);
    event.Skip();
}

void TorviConstructionMaterialsWidget::On10351MassTextEnter(wxCommandEvent& event)
{
    event.Skip();
    fieldEntered(event);
}

void TorviConstructionMaterialsWidget::On10351MassKillFocus(wxFocusEvent& event)
{
    wxCommandEvent none;
    On10351MassTextEnter(none);
    event.Skip();
}

void TorviConstructionMaterialsWidget::On10351HumidityTextEnter(wxCommandEvent& event)
{
    event.Skip();
    fieldEntered(event);
}

void TorviConstructionMaterialsWidget::On10351HumidityKillFocus(wxFocusEvent& event)
{
    wxCommandEvent none;
    On10351HumidityTextEnter(none);
    event.Skip();
}

void TorviConstructionMaterialsWidget::OnVapourDiffusionDry(wxCommandEvent& event)
{
    event.Skip();
    updateResults(true);
}

void TorviConstructionMaterialsWidget::clearResults()
{
    for (TorviTextCtrl* field :
         {m_pNameCtrl, m_pBaseConductivityCtrl, m_pCorrectionCtrl, m_pEmissivityCtrl, m_pVapourDiffusionCtrl})
        field->ChangeValue(wxString());
}

void TorviConstructionMaterialsWidget::writeResults(const CatalogueFieldTexts& texts)
{
    m_pNameCtrl->ChangeValue(texts.name);
    m_pBaseConductivityCtrl->ChangeValue(texts.conductivity);
    m_pCorrectionCtrl->ChangeValue(texts.correction);
    m_pEmissivityCtrl->ChangeValue(texts.emissivity);
    m_pVapourDiffusionCtrl->ChangeValue(texts.vapourDiffusion);
}

void TorviConstructionMaterialsWidget::reportDensityOutOfBounds(TorviTextCtrl* field, double first, double last)
{
    const wxString message = wxString::Format(
        wxGetTranslation("Volumetric mass out of bounds. Please insert a value between %.2f and %.2f."), first,
        last);
    // Shown once the handler that found the density has returned (a focus
    // loss among them); the computation has gone on with the lowest density.
    CallAfter(
        [this, field, message]
        {
            wxMessageBox(message, wxGetTranslation("Error"), wxOK, this);
            field->SetFocus();
        });
}

TorviConstructionMaterialsWidget::UpdateOutcome TorviConstructionMaterialsWidget::updateResults(bool force)
{
    const bool dry = m_pDryCheck->GetValue();
    const int page = m_pNotebook->GetSelection();
    wxWindow* const current = page >= 0 ? m_pNotebook->GetPage(static_cast<std::size_t>(page)) : nullptr;
    const bool on1745 = current != nullptr && current == m_p1745Page;
    const bool on10351 = current != nullptr && current == m_p10351Page;
    if (!on1745 && !on10351)
        return UpdateOutcome::NotACataloguePage;

    TorviTextCtrl* const massField = on1745 ? m_p1745Mass : m_p10351Mass;
    TorviTextCtrl* const moistureField = on1745 ? m_p1745Humidity : m_p10351Humidity;
    double density = 0;
    if (const std::optional<double> typed = parseFieldNumber(massField->GetValue()))
        density = *typed;
    else if (on1745 || massField->IsEditable())
        return UpdateOutcome::NotANumber;
    double moisture = 0;
    if (moistureField->IsEditable())
    {
        const std::optional<double> typed = parseFieldNumber(moistureField->GetValue());
        if (!typed)
            return UpdateOutcome::NotANumber;
        moisture = *typed / 100.0;
    }
    const int p90 = on1745 && !m_p1745P50->GetValue() ? 1 : 0;

    CacheRecord& cache = on1745 ? m_cache1745 : m_cache10351;
    const bool unchanged = page == m_iLastPage && density == cache.density && moisture == cache.moisture &&
                           dry == cache.dry && (!on1745 || p90 == cache.p90);
    if (!force && unchanged)
        return UpdateOutcome::Unchanged;
    cache.density = density;
    cache.moisture = moisture;
    cache.dry = dry;
    if (on1745)
        cache.p90 = p90;

    const int type = on1745 ? m_p1745TypeList->GetSelection() : m_p10351TypeList->GetSelection();
    const int subType = m_p10351SubTypeList->GetSelection();
    const int usage = m_p10351UsageChoice->GetSelection();
    const bool selected =
        on1745 ? indexIn(type, m_catalogue1745.types1745.size())
               : indexIn(type, m_catalogue10351.subTypes10351.size()) &&
                     indexIn(subType, m_catalogue10351.correctionCurves10351[type].size()) &&
                     indexIn(usage, m_p10351UsageChoice->GetCount()) &&
                     indexIn(usage, m_catalogue10351.correctionCurves10351[type][subType].size());
    if (!selected)
        return UpdateOutcome::NoSelection;

    const CatalogueCurve& conductivityCurve =
        on1745 ? (p90 ? m_catalogue1745.conducibilityP90Curves1745[type]
                      : m_catalogue1745.conducibilityP50Curves1745[type])
               : m_catalogue10351.conducibilityCurves10351[type][subType];
    const auto [first, last] = densityRange(conductivityCurve);
    if (density < first || density > last)
    {
        massField->ChangeValue(formatFieldNumber("%.2f", first));
        cache.density = first;
        reportDensityOutOfBounds(massField, first, last);
        density = first;
    }

    const std::optional<CatalogueResult> result =
        on1745 ? compute1745(m_catalogue1745, type, p90 != 0, density, moisture, dry)
               : compute10351(m_catalogue10351, type, subType, usage, density, moisture, dry);
    if (!result)
        return UpdateOutcome::NoSelection;
    m_iLastPage = page;
    const wxString unavailable = unavailableText();
    writeResults(catalogueFieldTexts(*result, unavailable));
    // The material carries the values as they are shown.
    const CatalogueFieldTexts shown{m_pNameCtrl->GetValue(), m_pBaseConductivityCtrl->GetValue(),
                                    m_pCorrectionCtrl->GetValue(), m_pEmissivityCtrl->GetValue(),
                                    m_pVapourDiffusionCtrl->GetValue()};
    Material material;
    catalogueMaterial(shown, unavailable, density, material);
    materialChanged(material);
    return UpdateOutcome::Computed;
}

} // namespace TorviKastelworksWidgets
