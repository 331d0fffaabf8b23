#pragma once

// What the 2D and 3D results of a simulation step share: the node temperatures, the per-element
// polynomial coefficients and error indicators, the step's time and the state flags.

#include <cstddef>
#include <limits>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationResultBase
{
public:
    // Marks a node whose temperature is not known.
    static constexpr T kUnknownTemperature = std::numeric_limits<T>::max();

    SimulationResultBase() = default;
    SimulationResultBase(int degree_, T time_, const std::vector<T>& temperatures_, bool radiativeCavities)
        : degree(degree_), time(time_), temperatures(temperatures_), radiative_cavities(radiativeCavities)
    {
    }
    SimulationResultBase(const SimulationResultBase&) = default;
    SimulationResultBase& operator=(const SimulationResultBase&) = default;
    virtual ~SimulationResultBase() = default;

    // Time 0, temperatures and coefficients released, then makeMinimal, then both flags clear. The
    // degree, the radiative-cavities flag and what the derived class keeps of its layout stay.
    virtual void clear()
    {
        time = 0;
        std::vector<T>().swap(temperatures);
        std::vector<T>().swap(coefficients);
        makeMinimal();
        initialized = false;
        coefficients_initialized = false;
    }
    // Drops the error indicators and clears the initialised flag.
    virtual void makeMinimal()
    {
        std::vector<T>().swap(errors);
        initialized = false;
    }
    virtual std::size_t computeUsedMemory() const = 0;

    int degree = 1;
    T time = 0;
    std::vector<T> temperatures;
    std::vector<T> coefficients;
    std::vector<T> dx_coefficients;
    std::vector<T> dy_coefficients;
    std::vector<T> errors;
    bool initialized = false;
    bool coefficients_initialized = false;
    bool radiative_cavities = false;
};

} // namespace ci::heat_conduction_2d
