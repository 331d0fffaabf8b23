// The elements-group passes before a run and the automatic box dimensions, for the 2D validator graph.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"

#include "heat_conduction_2d/special_elements/BoxDimensionsImpl.h"
#include "heat_conduction_2d/special_elements/PreApplySpecialElementsImpl.h"

#include "StringUtils.h"
#include "Translation.h"

#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

std::string preApplyTranslatedUtf8(const wchar_t* text)
{
    std::string out;
    ci::stdStringToUTF8(ci::Translation::getTranslation(text), out);
    return out;
}

} // namespace

std::string insulationPanelWithoutElementsText()
{
    return preApplyTranslatedUtf8(
        L"Using 10077-2 insulation panel as element, but no element has been defined.");
}

std::string bridgeAreasWithoutAreaText()
{
    return preApplyTranslatedUtf8(L"Using Bridge Areas, but no area has been defined.");
}

std::string elementsGroupModesMismatchText(std::size_t modes, int groups)
{
    std::wstring text = ci::Translation::getTranslation(
        L"The simulation passes %i elements group modes, but the section has only %i elements groups.");
    // The counts go in by hand: a translation is no format string to trust, and a formatter would
    // throw at a placeholder it does not expect.
    for (const long long count : {static_cast<long long>(modes), static_cast<long long>(groups)})
    {
        const std::size_t at = text.find(L"%i");
        if (at == std::wstring::npos)
            break;
        text.replace(at, 2, std::to_wstring(count));
    }
    std::string out;
    ci::stdStringToUTF8(text, out);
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
