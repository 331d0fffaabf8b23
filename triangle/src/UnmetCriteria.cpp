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

std::string formatted(const char* format, double a, double b)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

std::string describeUnmetCriteria(const TriangulateReport& report, const TriangulateSwitches& switches)
{
    std::string unmet;
    if (report.angleRelaxed)
        unmet += formatted("the smallest angle is %.2f degrees instead of %.2f", report.minimumAngle,
                           switches.minimumAngle);
    if (report.areaExceeded)
    {
        if (!unmet.empty())
            unmet += " and ";
        unmet += formatted("a triangle is %.3g times the area allowed for it", report.largestAreaRatio, 0.0);
    }
    if (unmet.empty() && !report.refinementStopped)
        return unmet;
    if (report.refinementStopped)
        return "Refinement stopped at its budget of inserted points" +
               (unmet.empty() ? std::string() : ": " + unmet) +
               ". The input probably has segments or points far closer to each other than the triangle sizes "
               "asked for; move them apart or join them.";
    return "The mesh misses a criterion asked for: " + unmet +
           ". Smaller angles between input segments cannot be improved; widen them or ask for a smaller angle.";
}

} // namespace detail
} // namespace Triangle
