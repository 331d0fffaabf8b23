#pragma once

// The stop callback that the step's solves hand to the conjugate gradient: it reports the share of
// the iteration limit used so far through the simulator's progress callback and ends the solve when
// the residual norm falls below the tolerance or the user asks to stop.

#include <algorithm>
#include <cmath>

namespace ci::heat_conduction_2d
{

template <class Traits, class Simulator> struct StepSimulatorStopFunction
{
    StepSimulatorStopFunction(double tolerance_, const Simulator* simulator_)
        : tolerance(tolerance_), simulator(simulator_)
    {
    }

    // The percentage of the iteration limit used, truncated and held within 0 to 100. A limit of 0
    // or less gives 0 (the division would give an infinity or a NaN, which no int can hold).
    static int percentOf(int iteration, int iterationLimit)
    {
        if (iterationLimit <= 0)
            return 0;
        const double p = static_cast<double>(iteration) / static_cast<double>(iterationLimit) * 100.0;
        if (!(p > 0.0))
            return 0;
        return p >= 100.0 ? 100 : static_cast<int>(p);
    }

    // True ends the iteration. A NaN residual norm never counts as below the tolerance. Whenever this
    // ends a solve, the last percentage reported is 100.
    //
    // The conjugate gradient asks once per iteration with its recurrence residual and, right after a
    // true answer, once more for the same iteration with the true residual of the iterate, which
    // alone can end the solve. That confirmation reports nothing (the iteration is reported
    // already): it is true after a stop request, and otherwise when the true residual is below the
    // tolerance. After a refused confirmation the solve goes on and reports its iterations again.
    bool operator()(double residualNorm, int iteration, int iterationLimit) const
    {
        if (confirming && iteration == confirmedIteration)
        {
            confirming = false;
            return stopRequested || tolerance > residualNorm;
        }
        const int p = percentOf(iteration, iterationLimit);
        const bool go = simulator->reportProgress(p);
        if (go && !(tolerance > residualNorm))
            return false;
        if (p < 100)
            simulator->reportProgress(100);
        confirming = true;
        confirmedIteration = iteration;
        stopRequested = !go;
        return true;
    }

    double tolerance;
    const Simulator* simulator;
    // The answer awaiting the solve's confirmation. Each solve works on its own copy of the function.
    mutable bool confirming = false;
    mutable bool stopRequested = false;
    mutable int confirmedIteration = 0;
};

} // namespace ci::heat_conduction_2d
