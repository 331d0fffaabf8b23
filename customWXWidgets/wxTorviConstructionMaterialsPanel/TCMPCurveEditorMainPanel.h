#pragma once

// The key editor of the property curve editor: the curve key editor with the
// grid canvas, whose key fields show times and values in the user's unit set
// while the curve keeps °C and SI values.

#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TCMPCurveEditorGLCanvas;

class TCMPCurveEditorMainPanel : public SpEditorMainPanel
{
public:
    TCMPCurveEditorMainPanel(wxWindow* parent, int unused);
    ~TCMPCurveEditorMainPanel() override;

    void setFolders(const std::wstring& fontsFolder);
    // Converts key times with `timeUnit` and values with `valueUnit` (unit
    // keys of the units manager); without a manager nothing is converted.
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager, const std::wstring& timeUnit,
                         const std::wstring& valueUnit);
    bool preRenderCallback(float span);

    double processKeyTime(double value, bool toStored) const override;
    double processKeyValue(double value, bool toStored) const override;

    TCMPCurveEditorGLCanvas* canvas() const { return m_pCanvas; }
    // The fields of the selected key's time and value.
    TorviTextCtrl* keyTimeField() const { return m_pPosXText; }
    TorviTextCtrl* keyValueField() const { return m_pPosYText; }

private:
    double convert(double value, bool toStored, const std::wstring& unit) const;

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    std::wstring m_timeUnit;
    std::wstring m_valueUnit;
    TCMPCurveEditorGLCanvas* m_pCanvas = nullptr;
};

} // namespace TorviKastelworksWidgets
