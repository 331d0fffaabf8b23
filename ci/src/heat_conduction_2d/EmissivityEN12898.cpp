#include "heat_conduction_2d/EmissivityEN12898.h"

#include <iterator>
#include <map>

namespace ci::heat_conduction_2d
{

template <class T> T normalToCorrectEmissivity(T normalEmissivity)
{
    // εn to ε/εn.
    static const std::map<T, T> ratios{{T(0.03), T(1.22)}, {T(0.05), T(1.18)}, {T(0.1), T(1.14)},
                                       {T(0.2), T(1.10)},  {T(0.3), T(1.06)},  {T(0.4), T(1.03)},
                                       {T(0.5), T(1.00)},  {T(0.6), T(0.98)},  {T(0.7), T(0.96)},
                                       {T(0.8), T(0.95)},  {T(0.89), T(0.94)}};
    const T x = normalEmissivity;
    // A value that is not a number compares below nothing: it takes the first ratio.
    auto found = ratios.begin();
    while (found != ratios.end() && found->first < x)
        ++found;
    T ratio;
    if (found == ratios.begin())
        ratio = found->second;
    else if (found == ratios.end())
        ratio = ratios.rbegin()->second;
    else
    {
        const auto previous = std::prev(found);
        const T t = (x - previous->first) / (found->first - previous->first);
        ratio = t * found->second + (T(1) - t) * previous->second;
    }
    return ratio * x;
}

template double normalToCorrectEmissivity<double>(double);

} // namespace ci::heat_conduction_2d
