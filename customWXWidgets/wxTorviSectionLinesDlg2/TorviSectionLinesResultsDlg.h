#pragma once

// The results window of one section element: its chart, titled with the
// element's name, with the choices that apply to the record (month, layer
// widths, interface labels) and, for the Glaser analysis of a simulation, a
// slider over the steps. Modal; created and destroyed by its opener, which
// keeps the record alive meanwhile.

#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlgBase.h"

#include <boost/shared_ptr.hpp>

#include <string>

class wxCommandEvent;
class wxScrollEvent;

namespace ci
{
class UnitsManager;
namespace heat_conduction_2d
{
class SectionElementResultsInput;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviSectionLinesResultsDlg : public TorviSectionLinesResultsDlgBase
{
public:
    TorviSectionLinesResultsDlg(wxWindow* parent, ci::heat_conduction_2d::SectionElementResultsInput* record,
                                const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                                const std::wstring& elementName = std::wstring());
    ~TorviSectionLinesResultsDlg() override;

    void OnMonthChoice(wxCommandEvent& event);
    void OnWidthTypeChoice(wxCommandEvent& event);
    void OnLabelTypeChoice(wxCommandEvent& event);
    void OnTimeSliderScroll(wxScrollEvent& event);

private:
    void bindSliderEvents(bool bind);
};

} // namespace TorviKastelworksWidgets
