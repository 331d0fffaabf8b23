#pragma once

// The result summary that a first-generation project keeps with its
// simulation.

namespace ci::heat_conduction_2d::first_generation
{

template <class T> struct SummaryData
{
    T summaryValues[4] = {0, 0, 0, 0};
    T l2d = 0;
    T panelWidth = 0;
    T frameWidth = 0;
    T uf = 0;
};

} // namespace ci::heat_conduction_2d::first_generation
