/*
 * Key times and values are stored in internal units and shown in display units, and this panel
 * converts both ways. On an axis in "s" the time goes through a factor chosen from the visible
 * span before a paint; other axes, and the values, go through the units manager or stay unchanged
 * without one.
 */
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"

#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveTimeGrid.h"

#include "units_manager/UnitsManager.h"

#include <boost/bind/bind.hpp>

#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

CurveEditorMainPanel::CurveEditorMainPanel(wxWindow* parent, int /*samples*/) : SpEditorMainPanel(parent)
{
    rebuildCurve();
    auto* holder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* holderSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pCanvas = new CurveEditorGLCanvas(holder, this, 16);
    // Both pointers name one canvas: the base class's, and the typed one that the calls below
    // need.
    m_pGLCanvas = m_pCanvas;
    m_pCanvas->m_preRenderCallback = boost::bind(&CurveEditorMainPanel::preRenderCallback, this,
                                                 boost::placeholders::_1);
    holderSizer->Add(m_pCanvas, 1, wxEXPAND | wxALL, 5);
    holder->SetSizer(holderSizer);
    m_pMainSizer->Insert(1, holder, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    m_pCanvas->init();
    Layout();
}

void CurveEditorMainPanel::setFolders(const std::wstring& folder)
{
    m_pCanvas->setFolders(folder);
}

void CurveEditorMainPanel::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager,
                                           const std::wstring& valueUnit, const std::wstring& timeUnit)
{
    m_pUnitsManager = manager;
    m_valueUnit = valueUnit;
    m_timeUnit = timeUnit;
    // The canvas takes the time unit first, this method the value unit first. Both are wide
    // strings, so a swap would compile.
    m_pCanvas->setUnitsManager(manager, timeUnit, valueUnit);
}

double CurveEditorMainPanel::processKeyTime(double value, bool toStored) const
{
    if (m_timeUnit == L"s")
    {
        // A factor of 0 means nothing was painted yet and counts as 1, which also avoids a
        // division by zero. With a factor of 1/60, 120 stored seconds show as 2, and 2 is stored
        // as 120.
        const double factor = m_dTimeFactor == 0.0 ? 1.0 : m_dTimeFactor;
        return toStored ? value / factor : value * factor;
    }
    if (!m_pUnitsManager)
        return value;
    return toStored ? m_pUnitsManager->getInverse(value, m_timeUnit) : m_pUnitsManager->get(value, m_timeUnit);
}

double CurveEditorMainPanel::processKeyValue(double value, bool toStored) const
{
    if (!m_pUnitsManager)
        return value;
    return toStored ? m_pUnitsManager->getInverse(value, m_valueUnit) : m_pUnitsManager->get(value, m_valueUnit);
}

bool CurveEditorMainPanel::preRenderCallback(float span)
{
    const double previous = m_dTimeFactor;
    std::wstring unit;
    if (m_timeUnit == L"s")
    {
        const curve_grid::TimeDisplay display = curve_grid::timeDisplayFor(span);
        m_dTimeFactor = display.factor;
        unit = display.unit;
    }
    else if (m_pUnitsManager)
        unit = m_pUnitsManager->getCurrentUnit(m_timeUnit);
    else
        unit = m_timeUnit;
    // Off the seconds axis the factor does not change here, so the owner is not called. On it the
    // initial 0 makes the first nonzero factor count as a change.
    if (m_dTimeFactor == previous)
        return false;
    if (m_timeUnitChangedCallback)
        m_timeUnitChangedCallback(unit);
    return true;
}

} // namespace TorviKastelworksWidgets
