#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorDlg.h"

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorMainPanel.h"

#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace TorviKastelworksWidgets
{

std::wstring TCMPCurveEditorDlg::valueUnitKey(int type)
{
    switch (type)
    {
    case CURVE_CONDUCTIVITY:
        return L"W/mK";
    case CURVE_VOLUMETRIC_MASS:
        return L"kg/m³";
    case CURVE_SPECIFIC_HEAT:
        return L"J/kgK";
    default:
        return {};
    }
}

TCMPCurveEditorDlg::TCMPCurveEditorDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                                       const ci::numeric::InterpolationCurveBuilder<double>& curve,
                                       CurveType type, const std::wstring& fontsFolder,
                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : TCMPCurveEditorBaseDlg(parent, wxID_ANY, wxGetTranslation("Curve Editor")), m_curveType(type),
      m_unitsManager(unitsManager)
{
    m_pMainPanel->set_curve_builder(curve);
    m_pMainPanel->setFolders(fontsFolder);
    m_pMainPanel->setGraphicLayout(layout);
    const std::wstring valueUnit = valueUnitKey(type);
    if (!valueUnit.empty() && m_unitsManager)
    {
        m_pTimeUnitLabel->SetLabel(m_unitsManager->getCurrentUnit(L"°C"));
        m_pValueUnitLabel->SetLabel(m_unitsManager->getCurrentUnit(valueUnit));
        m_pMainPanel->setUnitsManager(m_unitsManager, L"°C", valueUnit);
    }
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
        layout->initWindowChildren(m_pButtonPanel);
    }
    TorviGraphicLayout::resizeFontRelative(wxSize(45, 35), this);
    Layout();
}

TCMPCurveEditorDlg::~TCMPCurveEditorDlg()
{
    m_unitsManager.reset();
}

const ci::numeric::InterpolationCurveBuilder<double>& TCMPCurveEditorDlg::getCurve() const
{
    return m_pMainPanel->getCurveBuilder();
}

} // namespace TorviKastelworksWidgets
