/*
 * Hands one result object to the widgets that the base constructor has already built. Each chart
 * gets the same results and units manager, and the panel gets the values the results write into a
 * parameter map. The theme comes next and the sizing last, so that the window fits what it now
 * holds.
 */
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

namespace TorviKastelworksWidgets
{

TorviHC2DDynamicLagResultsDlg::TorviHC2DDynamicLagResultsDlg(
    wxWindow* parent, const boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>& results,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<TorviGraphicLayout>& graphicLayout)
    : TorviHC2DDynamicLagResultsDlgBase(
          parent, wxID_ANY, wxString(ci::Translation::getTranslation("Results")), wxDefaultPosition,
          wxSize(-1, -1), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    for (TorviHC2DDynamicLagResultsControl* chart : m_resultsControls)
    {
        chart->setInput(results);
        chart->m_unitsManager = unitsManager;
    }

    ci::ParameterMap parameters;
    // With null results the map stays empty, but the panel still gets its descriptors, because
    // they come from a static function.
    if (results)
        results->toParameterMap(parameters);
    m_paramsPanel->setUnitsManager(unitsManager);
    m_paramsPanel->setGraphicLayout(graphicLayout);
    m_paramsPanel->setDescriptors(ci::heat_conduction_2d::DynamicLagResults::getParameterDescriptors(),
                                  parameters);

    if (graphicLayout)
    {
        graphicLayout->initControl(static_cast<wxWindow*>(this));
        graphicLayout->initWindowChildren(this);
    }
    // The base constructor fitted the window before the panel had descriptors, so it is laid out
    // and fitted again.
    Layout();
    Fit();
}

TorviHC2DDynamicLagResultsDlg::~TorviHC2DDynamicLagResultsDlg() = default;

} // namespace TorviKastelworksWidgets
