#pragma once

// A text label of a first-generation project: shown with the simulation
// results and kept by the areas documents.

#include <string>

namespace ci::heat_conduction_2d::first_generation
{

template <class V, class C> struct TextLabel
{
    std::wstring text;
    C color{};
    V position{};
    int kind = 0;
};

} // namespace ci::heat_conduction_2d::first_generation
