#include "heat_conduction_2d/SectionElementLengthSides.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

PsiLengthIndices psiLengthIndices(int lengths, const std::string& marker)
{
    if (lengths >= 2)
        return marker == "ext_int" ? PsiLengthIndices{1, 0} : PsiLengthIndices{0, 1};
    if (marker == "int")
        return {0, -1};
    if (marker == "ext")
        return {-1, 0};
    return {0, 0};
}

PsiLengthIndices psiLengthIndices(const SectionElement& element)
{
    std::string marker;
    ci::get_param("psi_lengths", element.m_parameterMap, marker);
    return psiLengthIndices(element.getNumLengths(), marker);
}

LengthSide lengthSide(const PsiLengthIndices& indices, int length)
{
    const bool internal = indices.internal == length;
    const bool external = indices.external == length;
    if (internal == external)
        return LengthSide::Unstated;
    return internal ? LengthSide::Internal : LengthSide::External;
}

} // namespace ci::heat_conduction_2d
