#pragma once

// What a section element's chart says above it: the element it belongs to
// and the quantity it charts, so that a chart seen on its own (a window among
// others, a picture in a report) says what it shows.

#include <string>

namespace ci::heat_conduction_2d
{
class SectionElementResultsInput;
}

namespace TorviKastelworksWidgets
{

// "Section element "SE1" – Heat flow density"; the quantity alone for an
// element without a name, the element alone for a record of no known kind.
std::wstring sectionLinesChartTitle(ci::heat_conduction_2d::SectionElementResultsInput& record,
                                    const std::wstring& elementName);

} // namespace TorviKastelworksWidgets
