#pragma once

// The key editor of the curve editor: key times and values shown in display
// units. On a time axis in seconds the shown time unit follows the zoom
// (seconds, minutes, hours, days) and the owner hears of every change.

#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class CurveEditorGLCanvas;

class CurveEditorMainPanel : public SpEditorMainPanel
{
public:
    // The canvas always asks for 16 multisamples; `samples` is not read.
    CurveEditorMainPanel(wxWindow* parent, int samples);

    void setFolders(const std::wstring& folder);
    // The units manager with the internal units of the values and of the
    // abscissa ("s" for a time axis with the adaptive display).
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager, const std::wstring& valueUnit,
                         const std::wstring& timeUnit);

    double processKeyTime(double value, bool toStored) const override;
    double processKeyValue(double value, bool toStored) const override;

    // Called with the visible span before each paint of the grid; true when
    // the shown time unit changed.
    bool preRenderCallback(float span);

    CurveEditorGLCanvas* canvas() const { return m_pCanvas; }
    // The curve built from the current keys, rebuilt with every change.
    const Curve& sampledCurve() const { return *m_pCurve; }
    // Seconds to the shown time unit; 0 before the first paint.
    double timeDisplayFactor() const { return m_dTimeFactor; }

    boost::function<void(const std::wstring&)> m_timeUnitChangedCallback;

private:
    boost::shared_ptr<ci::UnitsManager> m_pUnitsManager;
    std::wstring m_valueUnit;
    std::wstring m_timeUnit;
    double m_dTimeFactor = 0.0;
    CurveEditorGLCanvas* m_pCanvas = nullptr;
};

} // namespace TorviKastelworksWidgets
