/*
 * Puts the shortfalls of a mesh into words and into a map. reportMeshQuality is the way in for a
 * run: it logs the text and stores the map, which carries the same text as its message. A clean
 * record passes through without a trace.
 */
#include "SimulationMeshQuality.h"

#include "ProcessLog.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace ci::heat_conduction_2d
{

namespace
{
// Degrees with two decimals; angles too small for them (the triangles next to layers a million
// times thinner than the section) with two significant digits.
std::string degrees(double angle)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point whatever language the program runs in.
    text.imbue(std::locale::classic());
    // 0.5 gives "0.50", while 0.004 would shrink to "0.00" and is written as "0.004" instead. Zero
    // and negative values stay with two decimals.
    if (angle >= 0.01 || angle <= 0.0)
        text << std::fixed << std::setprecision(2) << angle;
    else
        text << std::setprecision(2) << angle;
    return text.str();
}
} // namespace

std::string meshQualityText(int section, const MeshQuality& quality)
{
    if (quality.clean())
        return std::string();
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(2);
    text << "Section " << section << ": the simulation mesh does not meet the quality asked for:";
    // The first shortfall follows the colon after a space, later ones after "; ". Each part
    // therefore changes the separator only once it has written something; the last part has no
    // need to.
    const char* separator = " ";
    if (quality.angleRelaxed)
    {
        text << separator << "smallest angle " << degrees(quality.angleReached) << " degrees where "
             << degrees(quality.angleAsked)
             << " degrees were asked (next to layers or gaps thinner than the mesher resolves)";
        separator = "; ";
    }
    if (quality.areaExceeded)
    {
        text << separator << "triangles up to " << quality.largestAreaRatio << " times the area asked for";
        separator = "; ";
    }
    if (quality.refinementStopped)
        text << separator << "refinement stopped at its budget";
    text << ". The mesh is usable and the run went on with it; results next to these details are less "
            "accurate.";
    return text.str();
}

ParameterMap meshQualityOutput(int section, const MeshQuality& quality)
{
    ParameterMap map;
    map["section"] = section;
    map["angle_relaxed"] = quality.angleRelaxed;
    if (quality.angleRelaxed)
    {
        map["angle_asked"] = quality.angleAsked;
        map["angle_reached"] = quality.angleReached;
    }
    map["area_exceeded"] = quality.areaExceeded;
    if (quality.areaExceeded)
        map["largest_area_ratio"] = quality.largestAreaRatio;
    map["refinement_stopped"] = quality.refinementStopped;
    map["message"] = meshQualityText(section, quality);
    return map;
}

void reportMeshQuality(int section, const MeshQuality& quality, ParameterMap& output)
{
    // `output` stays untouched for a clean mesh, so a missing "mesh_quality" key means that
    // everything was met.
    if (quality.clean())
        return;
    // One item, so that the line reaches the log whole.
    calculationLog() << meshQualityText(section, quality) + "\n";
    output["mesh_quality"] = meshQualityOutput(section, quality);
}

} // namespace ci::heat_conduction_2d
