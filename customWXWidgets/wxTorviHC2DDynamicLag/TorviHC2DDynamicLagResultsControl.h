#pragma once

// A painted chart of one element of a section's periodic heat transfer matrix
// (Z11, Z12, Z21 or Z22): the internal and external temperatures or heat flow
// rates over one period, with their peaks and the times of the peaks. The
// static `render` draws the same picture into any device context, which is
// how report pictures are made.

#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <boost/shared_ptr.hpp>

#include <wx/window.h>

#include <string>

class wxDC;
class wxPaintEvent;

namespace ci
{
class UnitsManager;
namespace heat_conduction_2d
{
class DynamicLagResults;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

class ChartTexts;

class TorviGraphicLayout;

class TorviHC2DDynamicLagResultsControl : public wxWindow
{
public:
    using Results = ci::heat_conduction_2d::DynamicLagResults;
    using ResultsPtr = boost::shared_ptr<Results>;
    using UnitsManagerPtr = boost::shared_ptr<ci::UnitsManager>;

    // `index` is the sub-result drawn: 0 Z11, 1 Z12, 2 Z21, 3 Z22.
    TorviHC2DDynamicLagResultsControl(wxWindow* parent, wxWindowID id,
                                      const wxPoint& position = wxDefaultPosition,
                                      const wxSize& size = wxDefaultSize, long style = 0,
                                      const wxString& name = wxASCII_STR(wxPanelNameStr), int index = 0);
    ~TorviHC2DDynamicLagResultsControl() override;

    void setInput(const ResultsPtr& results);
    const ResultsPtr& getInput() const { return m_results; }
    int getIndex() const { return m_iIndex; }
    // The chart takes no colours from the theme.
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout);

    // The chart of sub-result `index` inside `rect`, at the size of the DC's
    // current font. Without results, or when the sub-result cannot be drawn,
    // only the white background. A null DC draws nothing.
    static void render(wxDC* dc, const wxRect& rect, const Results* results, const UnitsManagerPtr& units,
                       int index);
    static void render(ChartSurface& surface, const wxRect& rect, const Results* results,
                       const UnitsManagerPtr& units, int index);

    // rect.y + rect.height − (value + offset) · scale · rect.height.
    static double toScreenY(double value, const wxRect& rect, double offset, double scale);

    // The marker of one peak in the plotting rectangle `rect`: grey lines
    // from the value axis to the peak and down (or up) to the zero line, the
    // value in the user's unit and its time in hours.
    static void drawValue(wxDC* dc, double time, double value, const wxRect& rect, double offset,
                          double scale, const std::wstring& unit, const Results* results,
                          const UnitsManagerPtr& units);
    static void drawValue(ChartSurface& surface, double time, double value, const wxRect& rect, double offset,
                          double scale, const std::wstring& unit, const Results* results,
                          const UnitsManagerPtr& units);
    // The same, its two labels handed to `texts` to be placed with the chart's others.
    static void drawValue(ChartSurface& surface, ChartTexts* texts, double time, double value,
                          const wxRect& rect, double offset, double scale, const std::wstring& unit,
                          const Results* results, const UnitsManagerPtr& units);

    // Written by the results dialog.
    UnitsManagerPtr m_unitsManager;

private:
    void onPaint(wxPaintEvent& event);

    ResultsPtr m_results;
    int m_iIndex;
};

} // namespace TorviKastelworksWidgets
