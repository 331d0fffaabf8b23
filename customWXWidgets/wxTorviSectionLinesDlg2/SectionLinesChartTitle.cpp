/*
 * Builds a chart's title from two parts: the record's kind gives the quantity, and an element
 * name, if there is one, is set into a translated pattern that goes before it, joined by a dash.
 */
#include "wxTorviSectionLinesDlg2/SectionLinesChartTitle.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"

namespace TorviKastelworksWidgets
{

namespace
{

using namespace ci::heat_conduction_2d;

// Asks for the interfaces in turn and returns at the first match; a sample profile is told apart
// by its result_type. Another kind or result_type gives an empty string, which the caller takes as
// no quantity.
std::wstring chartedQuantity(SectionElementResultsInput& record)
{
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    SectionElementResultsInputGlaserSimulation* simulation = nullptr;
    SectionElementResultsInputSample* sample = nullptr;
    if (record.query_interface(iid_seri_glaser_13788, &monthly))
        return ci::Translation::getTranslation("Vapour pressures (EN ISO 13788)");
    if (record.query_interface(iid_seri_glaser_simulation, &simulation))
        return ci::Translation::getTranslation("Vapour pressures");
    if (record.query_interface(iid_seri_sample, &sample))
    {
        if (sample->result_type == "temperature")
            return ci::Translation::getTranslation("Temperature");
        if (sample->result_type == "flow")
            return ci::Translation::getTranslation("Heat flow density");
    }
    return std::wstring();
}

} // namespace

std::wstring sectionLinesChartTitle(SectionElementResultsInput& record, const std::wstring& elementName)
{
    const std::wstring quantity = chartedQuantity(record);
    if (elementName.empty())
        return quantity;
    std::wstring title = ci::Translation::getTranslation("Section element \"%s\"");
    // The name goes in as it stands, whatever it holds.
    const std::size_t at = title.find(L"%s");
    // A translation without the %s is kept as it is, since replace at npos would throw.
    if (at != std::wstring::npos)
        title.replace(at, 2, elementName);
    return quantity.empty() ? title : title + L" \u2013 " + quantity;
}

} // namespace TorviKastelworksWidgets
