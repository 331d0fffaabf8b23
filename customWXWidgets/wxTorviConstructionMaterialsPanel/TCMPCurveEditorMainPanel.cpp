/*
 * Joins a curve key editor to the grid canvas and converts its numbers between stored and shown
 * units. The constructor builds the curve, puts the canvas into the main sizer and then fits the
 * view. Key fields and grid labels both go through processKeyTime and processKeyValue, so they
 * agree as long as a change of units refreshes both.
 */
#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorMainPanel.h"

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorGLCanvas.h"

#include "units_manager/UnitsManager.h"

#include <boost/bind/bind.hpp>

#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

namespace
{
// The multisamples the grid canvas asks for; the display may offer fewer.
constexpr int kCurveCanvasSamples = 16;
} // namespace

TCMPCurveEditorMainPanel::TCMPCurveEditorMainPanel(wxWindow* parent, int /*unused*/)
    : SpEditorMainPanel(parent)
{
    // The curve must exist before init below, which fits the view to its keys.
    m_pCurveBuilder->buildCurve(*m_pCurve);
    auto* inner =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_pCanvas = new TCMPCurveEditorGLCanvas(inner, this, kCurveCanvasSamples);
    m_pCanvas->SetMinSize(wxSize(200, 120));
    sizer->Add(m_pCanvas, 1, wxEXPAND, 0);
    inner->SetSizer(sizer);
    // The base class reaches the canvas through its own pointer; both name the same window.
    m_pGLCanvas = m_pCanvas;
    m_pCanvas->m_preRenderCallback =
        boost::bind(&TCMPCurveEditorMainPanel::preRenderCallback, this, boost::placeholders::_1);
    m_pMainSizer->Insert(1, inner, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    m_pCanvas->init();
    Layout();
}

TCMPCurveEditorMainPanel::~TCMPCurveEditorMainPanel() = default;

void TCMPCurveEditorMainPanel::setFolders(const std::wstring& fontsFolder)
{
    m_pCanvas->setFolders(fontsFolder);
}

void TCMPCurveEditorMainPanel::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager,
                                               const std::wstring& timeUnit, const std::wstring& valueUnit)
{
    m_unitsManager = manager;
    m_timeUnit = timeUnit;
    m_valueUnit = valueUnit;
    // The fields and the grid labels hold numbers in the old units, so both are renewed; the
    // stored curve is not touched.
    m_pCanvas->updateKeyControls();
    m_pCanvas->Refresh(false);
}

bool TCMPCurveEditorMainPanel::preRenderCallback(float /*span*/)
{
    // False tells glPreDraw that the key fields need no refresh, whatever the span.
    return false;
}

// If a unit shows a stored 20 as 68, toStored false turns 20 into 68 and toStored true turns 68
// back into 20.
double TCMPCurveEditorMainPanel::convert(double value, bool toStored, const std::wstring& unit) const
{
    if (!m_unitsManager)
        return value;
    return toStored ? m_unitsManager->getInverse(value, unit) : m_unitsManager->get(value, unit);
}

double TCMPCurveEditorMainPanel::processKeyTime(double value, bool toStored) const
{
    return convert(value, toStored, m_timeUnit);
}

double TCMPCurveEditorMainPanel::processKeyValue(double value, bool toStored) const
{
    return convert(value, toStored, m_valueUnit);
}

} // namespace TorviKastelworksWidgets
