#include "UnmetCriteria.h"

#include "TriangulateSwitches.h"
#include "triangle/triangulate.h"

#include <cstdio>

namespace Triangle
{
namespace detail
{
namespace
{

std::string angleText(double reached, double requested)
{
    char text[96];
    std::snprintf(text, sizeof text, "the smallest angle is %.2f degrees instead of %.2f", reached, requested);
    return text;
}

std::string areaText(double ratio)
{
    char text[96];
    std::snprintf(text, sizeof text, "a triangle is %.3g times the area allowed for it", ratio);
    return text;
}

} // namespace

std::string describeUnmetCriteria(const TriangulateReport& report, const TriangulateSwitches& switches)
{
    std::string unmet;
    if (report.angleRelaxed)
        unmet += angleText(report.minimumAngle, switches.minimumAngle);
    if (report.areaExceeded)
    {
        if (!unmet.empty())
            unmet += " and ";
        unmet += areaText(report.largestAreaRatio);
    }
    if (unmet.empty() && !report.refinementStopped)
        return unmet;
    if (report.refinementStopped)
        return "Refinement stopped at its budget of inserted points" +
               (unmet.empty() ? std::string() : ": " + unmet) +
               ". The input needs far more points than its size justifies (many features much smaller than the "
               "section); simplify it or ask for larger triangles.";
    return "The mesh misses a criterion asked for: " + unmet +
           ". Next to smaller angles between input segments, and next to features smaller than a ten-thousandth "
           "of the section (segments or points almost touching), triangles cannot be improved; widen such angles, "
           "join or separate such features, or ask for less.";
}

} // namespace detail
} // namespace Triangle
