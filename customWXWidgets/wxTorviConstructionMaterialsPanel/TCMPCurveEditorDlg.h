#pragma once

// The property curve editor: a modal dialog in which the user edits the
// temperature curve of a conductivity, a volumetric mass or a specific heat.
// The dialog edits a copy; its owner stores getCurve() after OK.

#include "wxTorviConstructionMaterialsPanel/TCMPCurveEditorBaseDlg.h"

#include "numeric/InterpolationCurveBuilder.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TCMPCurveEditorDlg : public TCMPCurveEditorBaseDlg
{
public:
    enum CurveType
    {
        CURVE_CONDUCTIVITY = 1,
        CURVE_VOLUMETRIC_MASS = 2,
        CURVE_SPECIFIC_HEAT = 3,
    };

    TCMPCurveEditorDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                       const ci::numeric::InterpolationCurveBuilder<double>& curve, CurveType type,
                       const std::wstring& fontsFolder,
                       const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    ~TCMPCurveEditorDlg() override;

    const ci::numeric::InterpolationCurveBuilder<double>& getCurve() const;

    // The unit key of a curve type's values; empty for a type that has none.
    static std::wstring valueUnitKey(int type);

private:
    CurveType m_curveType;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
};

} // namespace TorviKastelworksWidgets
