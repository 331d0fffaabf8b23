#include "wxTorviBoundaryPanel/CurveEditorDlg.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/CurveEditorImportFromFileDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/CurveFileImport.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "units_manager/UnitsManager.h"

#include <boost/bind/bind.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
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

bool lengthAxis(CurveEditorDlg::CurveType type)
{
    return type == CurveEditorDlg::XFactorCurve || type == CurveEditorDlg::YFactorCurve ||
           type == CurveEditorDlg::ZFactorCurve;
}

} // namespace curve_dialog_detail

CurveEditorDlg::CurveEditorDlg(wxWindow* parent, const std::string& variant, const Builder& curve, CurveType type,
                               const Countries& countries, const boost::shared_ptr<TorviGraphicLayout>& layout,
                               const std::vector<ci::ParameterMap>& boundaries, const ci::ParameterMap& coupling,
                               const ci::ParameterMap& grouping, const boost::function<bool(int, int)>& connected,
                               const boost::function<bool(int)>& used, const std::wstring& folder,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : CurveEditorBaseDlg(parent, wxID_ANY, translated("Curve Editor"), wxDefaultPosition, wxSize(900, 500),
                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_variant(variant), m_type(type), m_countries(countries), m_pGraphicLayout(layout), m_boundaries(boundaries),
      m_coupling(coupling), m_grouping(grouping), m_connected(connected), m_used(used),
      m_pUnitsManager(unitsManager)
{
    using namespace curve_dialog_detail;
    m_mainPanel->set_curve_builder(curve);
    m_mainPanel->setFolders(folder);
    m_mainPanel->setGraphicLayout(layout);

    const std::wstring value = valueUnit(type);
    const std::wstring abscissa = lengthAxis(type) ? L"m" : L"s";
    // The flow rate's label is translated; its key for the units manager is not.
    std::wstring valueLabel = value;
    if (unitsManager)
        valueLabel = unitsManager->getCurrentUnit(value);
    if (type == FlowRateCurve)
        valueLabel = wxGetTranslation(wxString(valueLabel)).ToStdWstring();
    m_valueUnitLabel->SetLabel(valueLabel);
    m_mainPanel->setUnitsManager(unitsManager, value, abscissa);
    if (lengthAxis(type))
        m_timeUnitLabel->SetLabel(unitsManager ? unitsManager->getCurrentUnit(L"m") : std::wstring(L"m"));
    if (type != TemperatureCurve && type != HumidityCurve)
        m_climaticZoneButton->Hide();

    m_mainPanel->m_timeUnitChangedCallback =
        boost::bind(&CurveEditorDlg::timeUnitChangedCallback, this, boost::placeholders::_1);

    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
        layout->initWindowChildren(m_bottomPanel);
    }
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
    return m_mainPanel->getCurveBuilder();
}

void CurveEditorDlg::setMonthlyAv13788(bool value)
{
    m_iso13788CheckBox->SetValue(value);
}

bool CurveEditorDlg::getMonthlyAv13788() const
{
    return m_iso13788CheckBox->GetValue();
}

void CurveEditorDlg::timeUnitChangedCallback(const std::wstring& unit)
{
    if (curve_dialog_detail::lengthAxis(m_type))
        return;
    m_timeUnitLabel->SetLabel(unit);
    m_timeUnitLabel->GetContainingSizer()->Layout();
}

void CurveEditorDlg::OnImportFromClimaticZone(wxCommandEvent& event)
{
    event.Skip();
}

void CurveEditorDlg::OnImportFromBoundary(wxCommandEvent& event)
{
    event.Skip();
}

void CurveEditorDlg::OnComputeAverage(wxCommandEvent& event)
{
    event.Skip();
}

void CurveEditorDlg::OnImportFromFile(wxCommandEvent& event)
{
    event.Skip();
    CurveEditorImportFromFileDlg dialog(this, m_pGraphicLayout);
    if (dialog.ShowModal() != wxID_OK || dialog.getKeys().empty())
        return;
    m_mainPanel->set_curve_builder(curve_import::curveFromPairs(dialog.getKeys()));
    m_mainPanel->Refresh();
}

} // namespace TorviKastelworksWidgets
