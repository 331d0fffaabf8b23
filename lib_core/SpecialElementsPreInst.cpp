// The elements-group passes before a run and the automatic box dimensions, for the 2D validator graph.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"

#include "heat_conduction_2d/special_elements/BoxDimensionsImpl.h"
#include "heat_conduction_2d/special_elements/PreApplySpecialElementsImpl.h"

#include "StringUtils.h"
#include "Translation.h"

#include <boost/format.hpp>

namespace ci::heat_conduction_2d
{

namespace
{

std::string translatedUtf8(const wchar_t* text)
{
    std::string out;
    ci::stdStringToUTF8(ci::Translation::getTranslation(text), out);
    return out;
}

} // namespace

std::string insulationPanelWithoutElementsText()
{
    return translatedUtf8(L"Using 10077-2 insulation panel as element, but no element has been defined.");
}

std::string bridgeAreasWithoutAreaText()
{
    return translatedUtf8(L"Using Bridge Areas, but no area has been defined.");
}

std::string elementsGroupModesMismatchText(std::size_t modes, int groups)
{
    const std::wstring& format = ci::Translation::getTranslation(
        L"The simulation passes %i elements group modes, but the section has only %i elements groups.");
    std::string out;
    ci::stdStringToUTF8((boost::wformat(format) % modes % groups).str(), out);
    return out;
}

using Graphs2D = SpecialElementsGraphs<double>;

template void preApplySpecialElements<double>(Graphs2D::BoundaryGraphPtr&, const Graphs2D::ElementsGraphPtr&,
                                              int);
template void filterSpecialElementsMaterial<double>(Graphs2D::BoundaryGraphPtr,
                                                    const Graphs2D::ElementsGraphPtr&, const Material&,
                                                    unsigned int, unsigned int, bool);
template void generateBoxDimensions<double>(const Graphs2D::BoundaryGraphPtr&,
                                            const Graphs2D::ElementsGraphPtr&, int, SectionElementList&);
template SectionElementPtr generateInsulationPanelBoxDimension<double>(ci::math::vec2<double>&,
                                                                       ci::math::vec2<double>&,
                                                                       const Graphs2D::BoundaryGraphPtr&,
                                                                       const std::vector<CycleBox>&,
                                                                       boost::dynamic_bitset<>, bool);
template bool cyclesGroupFunction<double>(const Graphs2D::BoundaryCycle*, Material::Type);

} // namespace ci::heat_conduction_2d
