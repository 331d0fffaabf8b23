#pragma once

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "heat_conduction_2d/Climatic.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal "Curve Editor" of one boundary value: its keys are edited in the
// key editor in the value's display unit over a time (or length) grid, and
// can be replaced by an import. The caller reads getCurve (and, for a
// temperature, getMonthlyAv13788) only after wxID_OK.
class CurveEditorDlg : public CurveEditorBaseDlg
{
public:
    enum CurveType
    {
        TemperatureCurve = 1,
        HumidityCurve = 2,
        FlowRateCurve = 3,
        XFactorCurve = 4,
        YFactorCurve = 5,
        ZFactorCurve = 6
    };
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    using Countries = boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>;

    CurveEditorDlg(wxWindow* parent, const std::string& variant, const Builder& curve, CurveType type,
                   const Countries& countries, const boost::shared_ptr<TorviGraphicLayout>& layout,
                   const std::vector<ci::ParameterMap>& boundaries, const ci::ParameterMap& coupling,
                   const ci::ParameterMap& grouping, const boost::function<bool(int, int)>& connected,
                   const boost::function<bool(int)>& used, const std::wstring& folder,
                   const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    ~CurveEditorDlg() override;

    const Builder& getCurve() const;
    void setMonthlyAv13788(bool value);
    bool getMonthlyAv13788() const;

    // Shows the time unit the key editor reports (not for length axes).
    void timeUnitChangedCallback(const std::wstring& unit);

    CurveType curveType() const { return m_type; }
    CurveEditorMainPanel* mainPanel() const { return m_mainPanel; }
    const std::vector<ci::ParameterMap>& boundaries() const { return m_boundaries; }

protected:
    void OnImportFromClimaticZone(wxCommandEvent& event) override;
    void OnImportFromBoundary(wxCommandEvent& event) override;
    void OnImportFromFile(wxCommandEvent& event) override;
    void OnComputeAverage(wxCommandEvent& event) override;

private:
    std::string m_variant;
    CurveType m_type;
    Countries m_countries;
    boost::shared_ptr<TorviGraphicLayout> m_pGraphicLayout;
    std::vector<ci::ParameterMap> m_boundaries;
    ci::ParameterMap m_coupling;
    ci::ParameterMap m_grouping;
    boost::function<bool(int, int)> m_connected;
    boost::function<bool(int)> m_used;
    boost::shared_ptr<ci::UnitsManager> m_pUnitsManager;
};

} // namespace TorviKastelworksWidgets
