#pragma once

// Which of a section element's lengths ψ measures in the internal and which in
// the external system of dimensions (EN ISO 10211), from the element's option
// "psi_lengths" ("int_ext", "ext_int", "int" or "ext"; the thermal-bridge
// generator writes it). The element's output, its result pages and the canvas
// all pair the lengths with a side through this one rule.

#include <string>

namespace ci::heat_conduction_2d
{

class SectionElement;

// The index of the length of each set, -1 for a set the element has no length
// in. A double length follows the option ("ext_int": length 0 external;
// anything else, also no option: length 0 internal); a single length counts in
// both sets unless the option says "int" or "ext".
struct PsiLengthIndices
{
    int internal = 0;
    int external = 0;
};

PsiLengthIndices psiLengthIndices(int lengths, const std::string& marker);
// From the element's number of lengths and its "psi_lengths".
PsiLengthIndices psiLengthIndices(const SectionElement& element);

// The side a length stands for: unstated for a length that counts in both sets
// (a single length of no stated side) or in neither.
enum class LengthSide
{
    Unstated,
    Internal,
    External,
};

LengthSide lengthSide(const PsiLengthIndices& indices, int length);

} // namespace ci::heat_conduction_2d
