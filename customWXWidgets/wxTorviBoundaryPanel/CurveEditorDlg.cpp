/*
 * Runs the curve editor dialog around a key editor panel, which holds the keys being edited; the
 * dialog keeps no second copy. The constructor fills that panel, chooses units and labels from the
 * curve type and sizes the window. Each import or average handler follows one path: ask in a modal
 * dialog, check the answer, compute a complete new set of keys, then hand it to the panel and
 * repaint. A cancelled dialog or a rejected answer returns before that last step, so the current
 * keys survive.
 */
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/CurveAverages.h"
#include "wxTorviBoundaryPanel/CurveEditorImportFromFileDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/CurveFileImport.h"
#include "wxTorviBoundaryPanel/CurveImports.h"
#include "wxTorviBoundaryPanel/TemperatureImportFromCZDlg.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/bind/bind.hpp>

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

namespace curve_dialog_detail
{

// The internal unit of the values of a curve type; the units manager knows
// the untranslated names only.
const wchar_t* valueUnit(CurveEditorDlg::CurveType type)
{
    // Humidity and the three factor curves share the default, "%".
    switch (type)
    {
    case CurveEditorDlg::TemperatureCurve:
        return L"°C";
    case CurveEditorDlg::FlowRateCurve:
        return L"W/m²";
    default:
        return L"%";
    }
}

// True for the curves drawn over a length in metres; the others run over time in seconds. The
// constructor and timeUnitChangedCallback both rely on it, so a new curve type with a length axis
// has to be added here.
bool lengthAxis(CurveEditorDlg::CurveType type)
{
    return type == CurveEditorDlg::XFactorCurve || type == CurveEditorDlg::YFactorCurve ||
           type == CurveEditorDlg::ZFactorCurve;
}

// The parameter dialogs of the imports and averages: resizable, with a
// maximise box.
constexpr long paramsDialogStyle =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN;

} // namespace curve_dialog_detail

CurveEditorDlg::CurveEditorDlg(wxWindow* parent, const std::string& variant, const Builder& curve,
                               CurveType type, const Countries& countries,
                               const boost::shared_ptr<TorviGraphicLayout>& layout,
                               const std::vector<ci::ParameterMap>& boundaries,
                               const ci::ParameterMap& coupling, const ci::ParameterMap& grouping,
                               const boost::function<bool(int, int)>& connected,
                               const boost::function<bool(int)>& used, const std::wstring& folder,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : CurveEditorBaseDlg(parent, wxID_ANY, translated("Curve Editor"), wxDefaultPosition, wxSize(900, 500),
                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_variant(variant), m_type(type), m_countries(countries), m_pGraphicLayout(layout),
      m_boundaries(boundaries), m_coupling(coupling), m_grouping(grouping), m_connected(connected),
      m_used(used), m_pUnitsManager(unitsManager)
{
    using namespace curve_dialog_detail;
    m_mainPanel->set_curve_builder(curve);
    m_mainPanel->setFolders(folder);
    m_mainPanel->setGraphicLayout(layout);

    const std::wstring value = valueUnit(type);
    const std::wstring abscissa = lengthAxis(type) ? L"m" : L"s";
    // The flow rate's label is translated; its key for the units manager is not.
    std::wstring valueLabel = value;
    // Without a units manager the label shows the internal unit itself.
    if (unitsManager)
        valueLabel = unitsManager->getCurrentUnit(value);
    if (type == FlowRateCurve)
        valueLabel = wxGetTranslation(wxString(valueLabel)).ToStdWstring();
    m_valueUnitLabel->SetLabel(valueLabel);
    m_mainPanel->setUnitsManager(unitsManager, value, abscissa);
    // Only a length axis gets its label here. On a time axis the label follows the unit that the
    // key editor reports through timeUnitChangedCallback.
    if (lengthAxis(type))
        m_timeUnitLabel->SetLabel(unitsManager ? unitsManager->getCurrentUnit(L"m") : std::wstring(L"m"));
    // OnImportFromClimaticZone has a branch for these two types only; for the others the button
    // would do nothing.
    if (type != TemperatureCurve && type != HumidityCurve)
        m_climaticZoneButton->Hide();

    // Binds the bare this pointer, which does not keep the dialog alive; the destructor therefore
    // has to clear the callback.
    m_mainPanel->m_timeUnitChangedCallback =
        boost::bind(&CurveEditorDlg::timeUnitChangedCallback, this, boost::placeholders::_1);

    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
        layout->initWindowChildren(m_bottomPanel);
    }
    // Wider where the row of buttons needs it in the theme's fonts.
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    // The width only ever grows: a row that needs 1040 pixels widens the initial 900, while one
    // that needs 700 leaves it alone. The height is kept.
    if (fitting.x > GetSize().x)
        SetSize(fitting.x, GetSize().y);
    // The fitting width becomes the lower limit, so the user can't shrink the buttons out of view;
    // -1 leaves the height without a limit.
    SetMinSize(wxSize(fitting.x, -1));
    Layout();
}

CurveEditorDlg::~CurveEditorDlg()
{
    // The key editor outlives this object's members while the window tree
    // goes; it must not call back into a half-destroyed dialog.
    m_mainPanel->m_timeUnitChangedCallback.clear();
}

const CurveEditorDlg::Builder& CurveEditorDlg::getCurve() const
{
    // The keys live in the key editor, which goes away with the dialog, so a caller that needs
    // them longer has to copy them first.
    return m_mainPanel->getCurveBuilder();
}

void CurveEditorDlg::setMonthlyAv13788(bool value)
{
    // The check box is the only store of this flag; getMonthlyAv13788 reads it back from there,
    // including any change by the user.
    m_iso13788CheckBox->SetValue(value);
}

bool CurveEditorDlg::getMonthlyAv13788() const
{
    return m_iso13788CheckBox->GetValue();
}

void CurveEditorDlg::timeUnitChangedCallback(const std::wstring& unit)
{
    // A length axis keeps the unit set in the constructor, whatever time unit is reported.
    if (curve_dialog_detail::lengthAxis(m_type))
        return;
    m_timeUnitLabel->SetLabel(unit);
    // The row holding the label is as wide as its old text: only a layout of
    // the whole dialog gives a wider unit ("d" after "s") its room.
    Layout();
}

void CurveEditorDlg::OnImportFromClimaticZone(wxCommandEvent& event)
{
    // Skipping the event lets other handlers see the click as well.
    event.Skip();
    Builder imported;
    if (m_type == TemperatureCurve)
    {
        TemperatureImportFromCZDlg dialog(this, m_variant, m_countries, m_pGraphicLayout, m_boundaries,
                                          m_coupling, m_grouping, m_connected, m_used);
        if (dialog.ShowModal() != wxID_OK)
            return;
        std::vector<float> temperatures;
        dialog.computeTemperatures(temperatures);
        // Without temperatures there is nothing to build from, and the current keys stay.
        if (temperatures.empty())
            return;
        imported = curve_imports::monthlyTemperatureCurve(temperatures);
    }
    else if (m_type == HumidityCurve)
    {
        ClimaticZoneDlg dialog(this, m_countries, m_pGraphicLayout, 0, 0, -1, 0.0f, false, false);
        // A negative index means that no country or city was chosen. The null test has to come
        // before the list is dereferenced below.
        if (dialog.ShowModal() != wxID_OK || dialog.country() < 0 || dialog.city() < 0 || !m_countries)
            return;
        const auto country = static_cast<std::size_t>(dialog.country());
        const auto city = static_cast<std::size_t>(dialog.city());
        // The country is tested first: the short circuit keeps the city test from indexing a
        // country that is not in the list.
        if (country >= m_countries->size() || city >= (*m_countries)[country].m_cities.size())
            return;
        imported = curve_imports::monthlyHumidityCurve(
            (*m_countries)[country].m_cities[city],
            {dialog.altitude(), dialog.affectedByAltitude(), dialog.useWinterProjectT()});
    }
    else
        return;
    // Both branches end here, and the imported curve replaces all keys instead of being merged
    // with them.
    m_mainPanel->set_curve_builder(imported);
    m_mainPanel->Refresh();
}

void CurveEditorDlg::OnImportFromBoundary(wxCommandEvent& event)
{
    event.Skip();
    // The search gets the curve type as a plain number, so the values of the CurveType enumerators
    // matter beyond this class.
    const curve_imports::Candidates candidates =
        curve_imports::boundaryCurveCandidates(m_boundaries, static_cast<int>(m_type));
    if (candidates.curves.empty())
    {
        wxMessageBox(translated("No curves found, operation aborted."), translated("Error"), wxOK, this);
        return;
    }
    TorviParamsDlg dialog(this, curve_imports::boundaryImportDescriptors(candidates.choices, m_type),
                          ci::ParameterMap(), curve_dialog_detail::paramsDialogStyle,
                          ParamDescriptorGUIStyle(), wxString(), boost::shared_ptr<ci::UnitsManager>(),
                          m_pGraphicLayout, ParamDescriptorGUI::ButtonCallback());
    dialog.SetTitle(translated("Import from boundary"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const ci::ParameterMap& answer = dialog.getParameters();
    std::string chosen;
    ci::get_param("curve", answer, chosen);
    // The answer carries the second member of a choice, so the lookup compares that one; an answer
    // that matches no choice ends the import.
    const auto found = std::find_if(candidates.choices.begin(), candidates.choices.end(),
                                    [&chosen](const auto& choice) { return choice.second == chosen; });
    if (found == candidates.choices.end())
        return;
    const double offset = ci::dparam("offset", answer);
    const double low = ci::dparam("min", answer);
    const double high = ci::dparam("max", answer);
    // Equal limits pass: 5 and 5 are accepted, 10 and 5 are refused.
    if (low > high)
    {
        // Crossed limits would make every sample a crossing.
        wxMessageBox(translated("Y min is greater than Y max. Operation aborted."), translated("Error"), wxOK,
                     this);
        return;
    }
    // The choices and the curves run in parallel, so the position of the chosen entry is also the
    // index of its curve: the third choice takes curves[2]. Reordering or filtering one list alone
    // would import the wrong curve.
    const auto index = static_cast<std::size_t>(found - candidates.choices.begin());
    m_mainPanel->set_curve_builder(curve_imports::clippedCurve(candidates.curves[index], offset, low, high));
    m_mainPanel->Refresh();
}

void CurveEditorDlg::OnComputeAverage(wxCommandEvent& event)
{
    event.Skip();
    TorviParamsDlg dialog(this, curve_averages::averageDescriptors(), ci::ParameterMap(),
                          curve_dialog_detail::paramsDialogStyle, ParamDescriptorGUIStyle(), wxString(),
                          boost::shared_ptr<ci::UnitsManager>(), m_pGraphicLayout,
                          ParamDescriptorGUI::ButtonCallback());
    dialog.SetTitle(translated("Compute average"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ci::ParameterMap average;
    // The answer is nested: "average" holds a map of its own, whose "__descriptor_name__" tells
    // which alternative was picked and which also carries the two days of the daily one.
    ci::get_param("average", dialog.getParameters(), average);
    std::string kind;
    ci::get_param("__descriptor_name__", average, kind);
    // The editor's own built curve is the current keys' curve: averaging it
    // saves building the keys once more.
    const curve_averages::Curve& current = m_mainPanel->sampledCurve();
    // The current curve is held by reference in the editor. Each average is computed in full into
    // a new builder before set_curve_builder replaces the keys, so the samples are not changed
    // while they are being read.
    if (kind == "__monthly__")
        m_mainPanel->set_curve_builder(curve_averages::monthlyAverage(current));
    else if (kind == "__daily__")
    {
        int start = 0;
        int end = 0;
        ci::get_param("start_day", average, start);
        // The end day is exclusive: the default range 0 to 365 gives 365 keys, the last one at day
        // 364. The limit below applies to this difference, so 0 to 36500 still passes and 0 to
        // 36501 is refused.
        ci::get_param("end_day", average, end);
        // A typed end day of two billion would ask for billions of keys.
        if (static_cast<long long>(end) - start > curve_averages::maxDays)
        {
            wxMessageBox(translated("The day range is too long (at most 36500 days). Operation aborted."),
                         translated("Error"), wxOK, this);
            return;
        }
        m_mainPanel->set_curve_builder(curve_averages::dailyAverage(current, start, end));
    }
    m_mainPanel->Refresh();
}

void CurveEditorDlg::OnImportFromFile(wxCommandEvent& event)
{
    event.Skip();
    CurveEditorImportFromFileDlg dialog(this, m_pGraphicLayout);
    // A confirmed dialog without any pairs counts as a cancel, so an empty import can't wipe the
    // curve.
    if (dialog.ShowModal() != wxID_OK || dialog.getKeys().empty())
        return;
    m_mainPanel->set_curve_builder(curve_import::curveFromPairs(dialog.getKeys()));
    m_mainPanel->Refresh();
}

} // namespace TorviKastelworksWidgets
