// The edits of the property editor that go through dialogs: the ">>" and
// "Edit" buttons and the U-factor surface choice. A confirmed dialog tells the
// owner once, and the panel shows what it wrote; a cancelled one changes
// nothing and tells nobody.

#include "wxTorviBoundaryPanel/BoundaryDialogRules.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"
#include "wxTorviBoundaryPanel/BoundarySurfaceSide.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/PerMonthFlowRateDlg.h"
#include "wxTorviBoundaryPanel/PerMonthHumidityDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"
#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"

#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/button.h>
#include <wx/utils.h>

#include <cstdint>

namespace TorviKastelworksWidgets
{

namespace property_dialogs_detail
{

// Where a dialog that a button of the panel opens goes: beside the pane that
// holds the panel (the Boundary tab), level with the button, never over the
// rows it fills in.
wxRect besideThePanel(const wxWindow& panel, const wxEvent& event, const wxSize& size)
{
    // The cast gives null when the event has no object or the object is not a window; the panel
    // itself then serves as the anchor.
    const auto* button = dynamic_cast<const wxWindow*>(event.GetEventObject());
    return ci::wx::besideControl(button != nullptr ? *button : panel, ci::wx::paneRect(panel), size);
}

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// The curve stored under `key`; an empty curve when there is none or the key
// holds something else.
Builder storedCurve(const ci::ParameterMap& variant, const std::string& key)
{
    // The curve is returned by value, so an editor works on its own copy and a cancelled edit
    // leaves the map as it was.
    const Builder* stored = nullptr;
    if (ci::get_param(key.c_str(), variant, stored) && stored)
        return *stored;
    return Builder();
}

// The list stored under `key`; `fallback` when there is none or the key
// holds something else.
template <class T>
std::vector<T> storedList(const ci::ParameterMap& variant, const std::string& key, std::vector<T> fallback)
{
    // The element type must be the one the list was stored with, otherwise the fallback is
    // returned. The length of a stored list is not checked, so it can differ from that of the
    // fallback.
    const std::vector<T>* stored = nullptr;
    if (ci::get_param(key.c_str(), variant, stored) && stored)
        return *stored;
    return fallback;
}

} // namespace property_dialogs_detail

boost::shared_ptr<ci::UnitsManager> BoundaryPropertiesPanel::sharedUnitsManager() const
{
    return m_pUnitsManager ? m_pUnitsManager->getUnitsManager() : boost::shared_ptr<ci::UnitsManager>();
}

// Opens the curve editor on the curve under key and writes the result back only after OK. It does
// not notify the owner; a true result tells the caller to do so. useAverage is read before and
// written after the dialog, and is null for curves that have no such flag.
bool BoundaryPropertiesPanel::runCurveEditor(int kind, const std::string& key, bool* useAverage)
{
    // The context of the imports; the owner sets these callbacks only once a
    // model editor exists, and without them the editor offers no boundaries.
    const OwnerConditions owner = ownerConditions();
    boost::shared_ptr<ci::UnitsManager> unitsManager;
    if (m_pUnitsManager)
        unitsManager = m_pUnitsManager->getUnitsManager();
    // With fewer than four folders the editor gets an empty path instead of an out-of-range
    // access.
    const std::wstring folder = m_folders.size() > 3 ? m_folders[3].ToStdWstring() : std::wstring();

    CurveEditorDlg dialog(this, m_variantKey, property_dialogs_detail::storedCurve(m_variant, key),
                          static_cast<CurveEditorDlg::CurveType>(kind), m_climaticCountries, m_pGraphicLayout,
                          owner.boundaries, owner.coupling, owner.grouping, m_connectedBoundaries,
                          m_usedBoundary, folder, unitsManager);
    // Set before ShowModal, so that the dialog opens with the stored choice.
    if (useAverage)
        dialog.setMonthlyAv13788(*useAverage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_variant[key] = dialog.getCurve();
    if (useAverage)
        *useAverage = dialog.getMonthlyAv13788();
    return true;
}

// kind is cast to CurveEditorDlg::CurveType in runCurveEditor, so the numbers passed by the
// handlers below must stay in step with that enumeration.
void BoundaryPropertiesPanel::editCurve(const std::string& key, int kind)
{
    if (runCurveEditor(kind, key, nullptr))
        notifyChanged(false);
}

// Picks the dialog from the type stored under prefix + "_type" and builds the other keys from the
// same prefix, so "air_temperature" leads to "air_temperature_per_month" and so on. A true result
// means the edit was confirmed, and the caller then notifies the owner. A type without a dialog,
// such as "fixed", gives false.
bool BoundaryPropertiesPanel::editTemperature(const std::string& prefix, wxButton* button)
{
    std::string type;
    // When the key is missing, type stays empty, no branch matches and the method returns false.
    ci::get_param((prefix + "_type").c_str(), m_variant, type);
    // Nothing is copied back here, unlike in the other branches: the call receives m_variant and
    // the prefix, and its result is passed on as the answer.
    if (type == "climatic_zone")
        return ClimaticZoneDlg::showDlg(this, button ? button->GetScreenPosition() : wxDefaultPosition,
                                        m_climaticCountries, m_pGraphicLayout, m_variantKey, prefix,
                                        m_variant);
    if (type == "houses")
    {
        // 18.0 is offered only when the map has no value yet.
        double tOff = 18.0;
        ci::get_param((prefix + "_houses_t_off").c_str(), m_variant, tOff);
        HeatingDlg dialog(
            this, m_pGraphicLayout,
            property_dialogs_detail::storedList(m_variant, prefix + "_houses", std::vector<int>(12, 0)),
            tOff);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // Both keys are written together and only after OK, so the list and its temperature always
        // come from the same confirmed dialog.
        m_variant[prefix + "_houses"] = dialog.m_vHeatingOn;
        m_variant[prefix + "_houses_t_off"] = dialog.m_dTOff;
        return true;
    }
    if (type == "per_month")
    {
        // Asked for at the time of opening, so the dialog works with the owner's present
        // boundaries, coupling and grouping.
        const OwnerConditions owner = ownerConditions();
        PerMonthTemperatureDlg dialog(this, m_variantKey,
                                      property_dialogs_detail::storedList(m_variant, prefix + "_per_month",
                                                                          std::vector<float>(12, 0.0f)),
                                      m_climaticCountries, m_pGraphicLayout, owner.boundaries, owner.coupling,
                                      owner.grouping, m_connectedBoundaries, m_usedBoundary,
                                      m_pUnitsManager ? m_pUnitsManager->getUnitsManager() : nullptr);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        m_variant[prefix + "_per_month"] = dialog.m_vValues;
        return true;
    }
    if (type == "int_ext_prop")
    {
        SurroundingEnvironmentDlg dialog(this, m_pGraphicLayout);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The dialog's float is widened so that the map holds a double under this key.
        m_variant[prefix + "_factor"] = static_cast<double>(dialog.m_fFactor);
        // This runs before the caller notifies the owner, so the panel is already up to date when
        // the owner hears of the new factor.
        updateControls(false);
        return true;
    }
    if (type == "curve")
    {
        bool useAverage = false;
        ci::get_param((prefix + "_curve_use_av").c_str(), m_variant, useAverage);
        if (!runCurveEditor(CurveEditorDlg::TemperatureCurve, prefix + "_curve", &useAverage))
            return false;
        // runCurveEditor has stored the curve itself by now; only the flag, which came back
        // through the pointer, is left to write.
        m_variant[prefix + "_curve_use_av"] = useAverage;
        return true;
    }
    return false;
}

void BoundaryPropertiesPanel::OnEditAirTemperature(wxCommandEvent& /*event*/)
{
    // The button only gives the climatic zone dialog its screen position; the other dialogs do not
    // use it. A cancelled edit returns before the owner is told.
    if (!editTemperature("air_temperature", m_airTemperatureEditButton))
        return;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditTemperature(wxCommandEvent& /*event*/)
{
    if (!editTemperature("temperature", m_temperatureEditButton))
        return;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditTemperatureXFactor(wxCommandEvent& event)
{
    // The key selects the curve and the number the kind of editor. editCurve notifies the owner
    // itself, so nothing more is needed here than passing the event on.
    editCurve("temperature_x_factor", 4);
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditTemperatureYFactor(wxCommandEvent& event)
{
    editCurve("temperature_y_factor", 5);
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditTemperatureZFactor(wxCommandEvent& event)
{
    editCurve("temperature_z_factor", 6);
    event.Skip();
}

// Handles the three humidity types that have an editor, the same three for which humidityControls
// shows the button. The event is passed on in every case, also after a cancelled dialog.
void BoundaryPropertiesPanel::OnEditHumidity(wxCommandEvent& event)
{
    std::string type;
    ci::get_param("humidity_type", m_variant, type);
    // The dialog opens as part of this condition. When it is cancelled, the later branches are
    // still tested, but type is still "climatic_zone" and none of them matches.
    if (type == "climatic_zone" &&
        ClimaticZoneDlg::showDlg(this, wxDefaultPosition, m_climaticCountries, m_pGraphicLayout, m_variantKey,
                                 "humidity", m_variant))
    {
        notifyChanged(false);
        updateControls(false);
    }
    else if (type == "per_month")
    {
        // Stored as fractions, edited in percent.
        std::vector<float> percent = property_dialogs_detail::storedList(m_variant, "humidity_per_month",
                                                                         std::vector<float>(12, 0.0f));
        // percent is a copy, so scaling it does not touch the map. A stored 0.5 is shown as 50 and
        // goes back as 0.5.
        for (float& value : percent)
            value *= 100.0f;
        PerMonthHumidityDlg dialog(this, m_pGraphicLayout, percent, m_climaticCountries);
        if (dialog.ShowModal() == wxID_OK)
        {
            // The division must mirror the scaling above; without it each confirmed edit would
            // store values a hundred times too large.
            std::vector<float> fractions = dialog.m_vValues;
            for (float& value : fractions)
                value /= 100.0f;
            m_variant["humidity_per_month"] = fractions;
            notifyChanged(false);
        }
    }
    else if (type == "curve" && runCurveEditor(CurveEditorDlg::HumidityCurve, "humidity_curve", nullptr))
        notifyChanged(false);
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityXFactor(wxCommandEvent& event)
{
    // The humidity factors use the same three kinds as the temperature factors; only the key tells
    // the curves apart.
    editCurve("humidity_x_factor", 4);
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityYFactor(wxCommandEvent& event)
{
    editCurve("humidity_y_factor", 5);
    event.Skip();
}

void BoundaryPropertiesPanel::OnEditHumidityZFactor(wxCommandEvent& event)
{
    editCurve("humidity_z_factor", 6);
    event.Skip();
}

// Collects what the owner knows through two independent callbacks. One that is not set leaves its
// part of the result in its initial state, so callers need no null test of their own.
BoundaryPropertiesPanel::OwnerConditions BoundaryPropertiesPanel::ownerConditions() const
{
    OwnerConditions owner;
    if (m_getBoundaries)
        m_getBoundaries(owner.boundaries);
    if (m_getBoundaryParameters)
        m_getBoundaryParameters(owner.coupling, owner.grouping);
    return owner;
}

SurfaceSide BoundaryPropertiesPanel::surfaceSide() const
{
    // The replacement below goes into this local object and is not handed back to the owner.
    OwnerConditions owner = ownerConditions();
    // The edited flows as the panel holds them, which the owner may not have yet.
    if (m_variantKey == "flows")
        for (std::size_t i = 0; i < owner.boundaries.size(); ++i)
        {
            // The index stands in for a missing id: the third boundary counts as 2 unless its map
            // says otherwise. get_param overwrites the index when an id is stored.
            int id = static_cast<int>(i);
            ci::get_param("id", owner.boundaries[i], id);
            if (id == m_iBoundaryId)
                owner.boundaries[i]["flows"] = m_variant;
        }
    return boundary_dialogs::surfaceSide(m_iBoundaryId, owner.coupling, owner.boundaries);
}

// Computes a surface resistance in one of two dialogs, chosen by the panel's flags, and stores the
// result with the parameters it came from. Each dialog starts from the stored computation,
// adjusted to the side of the surface. With neither flag set, or after a cancel, the map stays
// unchanged.
void BoundaryPropertiesPanel::OnComputeResistance(wxCommandEvent& event)
{
    ci::ParameterMap computation;
    // A copy, because the flows branch may change it before the dialog is confirmed.
    if (const ci::ParameterMap* stored = ci::pparam("surface_resistance_computation", m_variant))
        computation = *stored;
    boost::shared_ptr<ci::UnitsManager> unitsManager;
    if (m_pUnitsManager)
        unitsManager = m_pUnitsManager->getUnitsManager();

    const SurfaceSide side = surfaceSide();
    double resistance = 0.0;
    ci::ParameterMap parameters;
    if (m_iVariantFlags & boundary_rows::flowsPanel)
    {
        // A model with an ISO 15099 glazing layer starts the inside from the
        // indoor environment of ISO 15099 at that layer's surface
        // temperature; the dialog then has to offer that environment.
        bool iso15099Layer = false;
        ci::heat_conduction_2d::Material material;
        // The tests run from left to right: an external side skips the search, and the callback is
        // tested before it is called. material is used only when the search succeeded.
        if (side != SurfaceSide::external && m_findMaterial &&
            m_findMaterial(L"15099_layer", L"last", material))
        {
            ci::ParameterMap values;
            if (const ci::ParameterMap* stored = ci::pparam("values", computation))
                values = *stored;
            // Only these two entries are replaced; the other stored values remain. They have to be
            // in computation before openedOnSide receives it below.
            values["t_b_n"] = ci::dparam("surface_tb", material.m_additionalParameters);
            values["__descriptor_name__"] = std::string("__15099_internal__");
            computation["values"] = values;
            iso15099Layer = true;
        }
        TorviISO6946ResistanceDlg dialog(this, TorviISO6946ResistanceDlg::openedOnSide(computation, side),
                                         unitsManager, m_pGraphicLayout, false, iso15099Layer,
                                         isPassiveHouseLayout());
        // Placement needs the dialog's size, so it comes after construction, and it comes before
        // ShowModal so that the dialog appears in its place.
        dialog.place(property_dialogs_detail::besideThePanel(*this, event, dialog.GetSize()));
        if (dialog.ShowModal() != wxID_OK)
            return;
        resistance = dialog.getResistance();
        parameters = dialog.getParameters();
    }
    else if (m_iVariantFlags & boundary_rows::surfacePanel)
    {
        TorviISO13788ResistanceDlg dialog(this, TorviISO13788ResistanceDlg::openedOnSide(computation, side),
                                          unitsManager, m_pGraphicLayout);
        dialog.place(property_dialogs_detail::besideThePanel(*this, event, dialog.GetSize()));
        if (dialog.ShowModal() != wxID_OK)
            return;
        resistance = dialog.getResistance();
        parameters = dialog.getParameters();
    }
    else
        return;

    // The two keys belong together: the number is what the panel uses, and the parameters are what
    // the next opening of the dialog starts from.
    m_variant["surface_resistance"] = resistance;
    m_variant["surface_resistance_computation"] = parameters;
    notifyChanged(false);
    updateControls(false);
}

void BoundaryPropertiesPanel::OnEditFlowRate(wxCommandEvent& event)
{
    // The default matches the one in VariantTypes, so a map without the key opens the computation
    // just as "fixed" does. The two radiation types match no branch, in line with
    // flowRateEditShown.
    std::string type = "fixed";
    ci::get_param("flow_rate_type", m_variant, type);
    if (type == "fixed")
    {
        const auto* button = dynamic_cast<const wxWindow*>(event.GetEventObject());
        computeFlowRate(button != nullptr ? *button : *this);
    }
    else if (type == "per_month")
    {
        PerMonthFlowRateDlg dialog(this, m_pGraphicLayout,
                                   property_dialogs_detail::storedList(m_variant, "flow_rate_per_month",
                                                                       std::vector<float>(12, 0.0f)),
                                   m_pUnitsManager ? m_pUnitsManager->getUnitsManager() : nullptr);
        if (dialog.ShowModal() == wxID_OK)
        {
            // The values are stored as the dialog returns them, with no scaling as for humidity.
            m_variant["flow_rate_per_month"] = dialog.m_vValues;
            notifyChanged(false);
        }
    }
    else if (type == "curve" && runCurveEditor(CurveEditorDlg::FlowRateCurve, "flow_rate_curve", nullptr))
        notifyChanged(false);
    event.Skip();
}

void BoundaryPropertiesPanel::computeFlowRate(const wxWindow& button)
{
    // The same temperature fills the dialog and is later passed to confirmedFlowRate, so it is
    // taken once, before anything in the map changes.
    const double offered = boundary_dialogs::offeredTemperature(m_variant);
    TorviParamsDlg dialog(
        this, boundary_dialogs::blackbodyDescriptors(), boundary_dialogs::blackbodyValues(offered),
        boundary_dialogs::parameterDialogWindowStyle(), boundary_dialogs::parameterDialogStyle(),
        wxEmptyString, sharedUnitsManager(), m_pGraphicLayout, ParamDescriptorGUI::ButtonCallback());
    dialog.SetTitle(boundary_forms::translated("Compute Flow Rate"));
    dialog.place(ci::wx::besideControl(button, ci::wx::paneRect(*this), dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // An empty result leaves the stored rate as it is. The notification below follows every
    // confirmed dialog, with or without a new rate.
    if (const std::optional<double> rate =
            boundary_dialogs::confirmedFlowRate(dialog.getParameters(), offered))
        m_variant["flow_rate"] = *rate;
    // The owner refreshes the rows, which shows the stored rate.
    notifyChanged(true);
}

void BoundaryPropertiesPanel::OnUFactorSurfaceChoice(wxCommandEvent& event)
{
    // Skipped first, so that the event is passed on whichever return is taken below.
    event.Skip();
    if (!m_pGlobalParameters)
        return;
    const int item = m_uFactorChoice->GetSelection();
    if (item == 0)
    {
        createUFactorSurface();
        return;
    }
    // wxWidgets reports a negative index when nothing is selected; it must not reach GetClientData
    // as an unsigned number.
    if (item < 0)
        return;
    // Item 1 has the id -1. The later items carry their id in the client data pointer itself,
    // which is never dereferenced; going through intptr_t keeps the conversion to an integer of
    // pointer size before it is narrowed to int. This is the reverse of uFactorSelection.
    const int id = item == 1 ? -1
                             : static_cast<int>(reinterpret_cast<std::intptr_t>(
                                   m_uFactorChoice->GetClientData(static_cast<unsigned int>(item))));
    // Picking the current surface again tells nobody. The initial 0 does not count as a match,
    // because get_param must first report a stored value.
    int stored = 0;
    if (ci::get_param("u_factor_surface", m_variant, stored) && stored == id)
        return;
    m_variant["u_factor_surface"] = id;
    notifyChanged(false);
}

// Adds a surface to the project's u_factors and selects it for this boundary. The caller must have
// checked m_pGlobalParameters, which is used here without a test.
void BoundaryPropertiesPanel::createUFactorSurface()
{
    ci::ParameterMap container;
    if (const ci::ParameterMap* stored = ci::pparam("u_factors", m_pGlobalParameters->getParameterMap()))
        container = *stored;
    const std::string key = boundary_dialogs::addUFactorSurface(
        container, boundary_dialogs::boundaryName(m_boundaryNames, m_iBoundaryId));
    // The container is a copy, so the new surface reaches the project only through this call,
    // which has to come before the lookup below.
    m_pGlobalParameters->setParam("u_factors", container);

    // The id is read from the container that the parameters now hold, not from the local copy. If
    // that container is not found, -1 remains, which uFactorSelection shows as item 1.
    int id = -1;
    if (const ci::ParameterMap* stored = ci::pparam("u_factors", m_pGlobalParameters->getParameterMap()))
        id = boundary_dialogs::uFactorSurfaceId(*stored, key);
    m_variant["u_factor_surface"] = id;
    updateControls(false);
    notifyChanged(false);
}

void BoundaryPropertiesPanel::OnEditUFactorSurface(wxCommandEvent& event)
{
    event.Skip();
    if (!m_pGlobalParameters)
        return;
    ci::ParameterMap container;
    if (const ci::ParameterMap* stored = ci::pparam("u_factors", m_pGlobalParameters->getParameterMap()))
        container = *stored;
    // Translates the selected item into the key of a surface, which is passed on when the
    // descriptors are built. It needs the same container as the dialog.
    const std::string selected =
        boundary_dialogs::uFactorSurfaceKey(container, m_uFactorChoice->GetSelection());
    // A window of its own, not tied to the panel.
    TorviParamsDlg dialog(
        nullptr, ci::heat_conduction_2d::Boundary::getUFactorSurfaceEditDescriptors(container, selected),
        container, boundary_dialogs::parameterDialogWindowStyle(), boundary_dialogs::parameterDialogStyle(),
        m_folders.empty() ? wxString() : m_folders[0], sharedUnitsManager(), m_pGraphicLayout,
        ParamDescriptorGUI::ButtonCallback());
    dialog.SetTitle(boundary_forms::translated("U-Factors"));
    dialog.place(property_dialogs_detail::besideThePanel(*this, event, dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog's parameters replace the whole u_factors container, not only the selected
    // surface. The ids are updated before the container is stored, so the project receives it with
    // the ids already in place.
    ci::ParameterMap edited = dialog.getParameters();
    ci::heat_conduction_2d::Boundary::updateUFactorIDs(edited);
    m_pGlobalParameters->setParam("u_factors", edited);
    // The surfaces are the project's, not the boundary's: nobody is told.
    updateControls(false);
}

} // namespace TorviKastelworksWidgets
