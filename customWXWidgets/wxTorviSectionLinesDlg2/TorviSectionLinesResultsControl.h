#pragma once

// A painted window that draws a section element's results along its line:
// a temperature or heat-flow profile over the material bands, or a Glaser
// vapour-pressure chart of one month (EN ISO 13788) or of one simulation step.
// The static `render` entries draw the same picture into any device context,
// which is how report pictures are made.

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "wxTorviSectionLinesDlg2/ChartSurface.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include <boost/shared_ptr.hpp>

#include <wx/window.h>

#include <string>
#include <vector>

class wxDC;
class wxPaintEvent;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class ChartTexts;

class TorviSectionLinesResultsControl : public wxWindow
{
public:
    using Record = ci::heat_conduction_2d::SectionElementResultsInput;
    using SampleRecord = ci::heat_conduction_2d::SectionElementResultsInputSample;
    using Glaser13788Record = ci::heat_conduction_2d::SectionElementResultsInputGlaser13788;
    using GlaserSimulationRecord = ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation;
    using UnitsManagerPtr = boost::shared_ptr<ci::UnitsManager>;
    using WidthType = ci::heat_conduction_2d::GlaserWidthType;
    using LabelType = ci::heat_conduction_2d::GlaserLabelType;

    TorviSectionLinesResultsControl(wxWindow* parent, wxWindowID id,
                                    const wxPoint& position = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = 0,
                                    const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~TorviSectionLinesResultsControl() override;

    // Not owned: the opener keeps the record alive while it is shown. A Glaser
    // record brings its own width and label types.
    void setInput(Record* record);

    // The chart of any record kind under its title (sectionLinesChartTitle of
    // the record and `elementName`); a record of no known kind draws nothing.
    static void render(wxDC& dc, const wxRect& rect, Record* record, const UnitsManagerPtr& units,
                       WidthType widthType, LabelType labelType, int month,
                       const std::wstring& elementName = std::wstring());
    static void render(wxDC& dc, const wxRect& rect, const SampleRecord& record,
                       const UnitsManagerPtr& units);
    static void render(wxDC& dc, const wxRect& rect, const Glaser13788Record& record,
                       const UnitsManagerPtr& units, WidthType widthType, LabelType labelType, int month);
    static void render(wxDC& dc, const wxRect& rect, const GlaserSimulationRecord& record,
                       const UnitsManagerPtr& units, WidthType widthType, LabelType labelType, int step);

    // The same entries on any chart surface.
    static void render(ChartSurface& surface, const wxRect& rect, Record* record,
                       const UnitsManagerPtr& units, WidthType widthType, LabelType labelType, int month,
                       const std::wstring& elementName = std::wstring());
    // These say whether they drew the chart: false, with nothing drawn, for a
    // record whose lists do not agree or hold a value that is not finite.
    static bool render(ChartSurface& surface, const wxRect& rect, const SampleRecord& record,
                       const UnitsManagerPtr& units);
    static bool render(ChartSurface& surface, const wxRect& rect, const Glaser13788Record& record,
                       const UnitsManagerPtr& units, WidthType widthType, LabelType labelType, int month);
    static bool render(ChartSurface& surface, const wxRect& rect, const GlaserSimulationRecord& record,
                       const UnitsManagerPtr& units, WidthType widthType, LabelType labelType, int step);

    // The vapour-pressure chart core: plot area, bands, value axis, verdict,
    // balance line and curves; the names, axis values and text lines go into
    // `texts`, which the caller writes once it added its own. Hands back the
    // graph rectangle, the value axis, the row of its last text line and the
    // layer widths for the caller's own labels. False, with nothing drawn,
    // when the lists do not fit the record's layers or a plotted value is not
    // finite.
    static bool render(ChartSurface& surface, ChartTexts& texts, const wxRect& rect, const Record& record,
                       const std::vector<double>& primaryWidths, const std::vector<double>& saturation,
                       const std::vector<double>& partial, double totalCondensation,
                       const std::wstring& condensationUnit, const UnitsManagerPtr& units,
                       WidthType widthType, wxRect& graph, ValueAxis& axis, int& textRow,
                       std::vector<int>& samples, std::vector<float>& sampleWidths);

    // Unit keys handed to the units manager.
    static std::wstring m_strTemperatureDefaultUnit;
    static std::wstring m_strFlowDefaultUnit;
    static std::wstring m_strPressureDefaultUnit;

    // Written by the results dialog, which repaints after each change.
    Record* m_input = nullptr;
    UnitsManagerPtr m_unitsManager;
    int m_month = 0;
    WidthType m_widthType = ci::heat_conduction_2d::GlaserWidthDefault;
    LabelType m_labelType = ci::heat_conduction_2d::GlaserLabelAccumulatedCondensation;
    // The section element the record belongs to, named in the chart's title.
    std::wstring m_elementName;

private:
    void onPaint(wxPaintEvent& event);
};

} // namespace TorviKastelworksWidgets
