// Surface resistances of the boundaries, boundary-wide and local (ISO 6946
// internal resistances, ISO 15099 simplified radiation), and the internal
// resistances of the EN ISO 13788 condensation calculation.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "heat_conduction_2d/ConvectionISO15099.h"
#include "heat_conduction_2d/SurfaceResistanceISO6946.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

namespace
{
constexpr double glaserUp = 0.10;
constexpr double glaserHorizontal = 0.13;
constexpr double glaserDown = 0.17;
// cos 45 degrees, rounded: flows closer to the vertical count as upwards or downwards.
constexpr double verticalLimit = 0.707;

// Maps the gravity direction code to a unit vector along one axis; 3 and every unlisted code give
// the default, gravity along negative y.
BoundarySolver::Point3 gravityVector(int direction)
{
    switch (direction)
    {
    case 0:
        return {-1.0, 0.0, 0.0};
    case 1:
        return {1.0, 0.0, 0.0};
    case 2:
        return {0.0, 1.0, 0.0};
    case 4:
        return {0.0, 0.0, -1.0};
    case 5:
        return {0.0, 0.0, 1.0};
    default:
        return {0.0, -1.0, 0.0};
    }
}

std::string textOf(const ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

// Takes the codes of getLocalFlowDirection: 1 is upwards, 2 downwards, and 0 or any other value
// horizontal.
double glaserForDirection(int direction)
{
    return direction == 1 ? glaserUp : direction == 2 ? glaserDown : glaserHorizontal;
}
} // namespace

// Projects n on gravity and flips the sign unless the air is colder than the surface, so the
// result follows the heat flow and not just the normal. n needs unit length for the limit to stand
// for an angle. Example: gravity (0, -1, 0), n = (0, 1, 0), ta = 5 and ts = 15 give c = -1 and the
// result 1, upwards; swapping the temperatures gives 2.
int BoundarySolver::getLocalFlowDirection(const Point3& n, double ta, double ts) const
{
    const Point3 g = gravityVector(m_gravityDirection);
    const double sign = ta < ts ? 1.0 : -1.0;
    const double c = sign * (g.x * n.x + g.y * n.y + g.z * n.z);
    // At exactly 45 degrees the cosine is 0.7071, just above the limit, so the flow still counts
    // as vertical.
    if (c > verticalLimit)
        return 2;
    if (c < -verticalLimit)
        return 1;
    return 0;
}

// The boundary's temperature at p and the caller's ts are starting values that
// surface_resistance_ta and surface_resistance_ts replace when set. The index is used unchecked,
// so callers test validPosition(i) first.
std::pair<double, double> BoundarySolver::localTemperatures(int i, const Point3& p, double ts) const
{
    const ParameterMap& map = m_boundaryConditions[static_cast<std::size_t>(i)];
    double ta = getProperty(i, Temperature, m_simulationTime, p);
    ci::get_param("surface_resistance_ta", map, ta);
    ci::get_param("surface_resistance_ts", map, ts);
    return {ta, ts};
}

double BoundarySolver::getSurfaceResistance(int i, const Point3& p, const Point3& n, double e,
                                            double ts) const
{
    if (!validPosition(i))
        return 0.0;
    const ParameterMap& map = m_boundaryConditions[static_cast<std::size_t>(i)];
    const double r = getSurfaceResistance(i);
    const std::string type = textOf(map, "surface_resistance_type");
    if (type == "15099_simplified_radiation")
    {
        // A zero resistance stays zero, and the division by r below is not reached.
        if (r < boundary_solver::machineEpsilon)
            return 0.0;
        const auto [ta, tsLocal] = localTemperatures(i, p, ts);
        // The radiative coefficient acts in parallel with r, so conductances are added: r = 0.13
        // and a coefficient of 5 give 1 / (7.69 + 5), about 0.079.
        return 1.0 / (1.0 / r + getRInISO15099Hr(ta, tsLocal, e));
    }
    if (type == "6946_internal")
    {
        const auto [ta, tsLocal] = localTemperatures(i, p, ts);
        return surfaceResistanceInISO6946((tsLocal + ta) / 2.0, e, getLocalFlowDirection(n, ta, tsLocal));
    }
    return r;
}

// Names the same two types that read temperatures in the local getSurfaceResistance; a type added
// there with that dependency has to be added here too.
bool BoundarySolver::surfaceResistanceNeedsTemperature(int i) const
{
    if (!validPosition(i))
        return false;
    const std::string type =
        textOf(m_boundaryConditions[static_cast<std::size_t>(i)], "surface_resistance_type");
    return type == "15099_simplified_radiation" || type == "6946_internal";
}

// With no point and normal there is no flow direction, so "iso13788_auto" ends at the last line
// with the horizontal 0.13, as does any unlisted type.
double BoundarySolver::getGlaserSurfaceResistance(int i) const
{
    if (!validPosition(i))
        return glaserHorizontal;
    const ParameterMap& map = m_boundaryConditions[static_cast<std::size_t>(i)];
    const std::string type = textOf(map, "glaser_surface_resistance_type");
    if (type.empty() || type == "default")
        return getSurfaceResistance(i);
    if (type == "fixed")
    {
        double r = glaserHorizontal;
        ci::get_param("glaser_surface_resistance", map, r);
        return r;
    }
    if (type == "iso13788_up")
        return glaserUp;
    if (type == "iso13788_down")
        return glaserDown;
    return glaserHorizontal;
}

// Only "default" and "iso13788_auto" depend on the place; the rest goes to the boundary-wide
// overload. That includes an empty type, which gives the boundary-wide surface resistance and not
// the local one.
double BoundarySolver::getGlaserSurfaceResistance(int i, const Point3& p, const Point3& n, double e,
                                                  double ts) const
{
    if (!validPosition(i))
        return glaserHorizontal;
    const std::string type =
        textOf(m_boundaryConditions[static_cast<std::size_t>(i)], "glaser_surface_resistance_type");
    if (type == "default")
        return getSurfaceResistance(i, p, n, e, ts);
    if (type == "iso13788_auto")
    {
        const auto [ta, tsLocal] = localTemperatures(i, p, ts);
        return glaserForDirection(getLocalFlowDirection(n, ta, tsLocal));
    }
    return getGlaserSurfaceResistance(i);
}

bool BoundarySolver::surfaceGlaserResistanceNeedsTemperature(int i) const
{
    if (!validPosition(i))
        return false;
    const std::string type =
        textOf(m_boundaryConditions[static_cast<std::size_t>(i)], "glaser_surface_resistance_type");
    if (type == "iso13788_auto")
        return true;
    // "default" inherits the dependency from the surface resistance it stands for. An empty type
    // gives false, because the local overload then reads no temperature.
    return type == "default" && surfaceResistanceNeedsTemperature(i);
}

} // namespace ci::heat_conduction_2d
