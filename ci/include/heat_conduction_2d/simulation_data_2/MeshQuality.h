#pragma once

// What the triangulator did not meet while a simulation mesh was built or refined. Such a mesh is
// still a valid conforming mesh of the section (every region and edge kept) and the run goes on with
// it; the record only says where it falls short of the quality asked for, so that the run can tell
// the engineer (thin layers below the mesher's resolution give triangles with small angles).

#include "triangle/triangulate.h"

#include <algorithm>

namespace ci::heat_conduction_2d
{

struct MeshQuality
{
    // Some triangles have smaller angles than the minimum angle asked for.
    bool angleRelaxed = false;
    // The minimum angle asked for and the smallest angle reached (degrees), both of the triangulation
    // that relaxed the angle; with several, the largest asked and the smallest reached.
    double angleAsked = 0.0;
    double angleReached = 0.0;
    // Some triangles are larger than the area asked for them, up to largestAreaRatio times.
    bool areaExceeded = false;
    double largestAreaRatio = 0.0;
    // Refinement used up its insertion budget (or its memory ceiling) before meeting every criterion.
    bool refinementStopped = false;

    bool clean() const { return !angleRelaxed && !areaExceeded && !refinementStopped; }

    // Takes in the report of one triangulation that asked for the minimum angle `asked` (0 without
    // one). A report that met every criterion changes nothing.
    void add(const Triangle::TriangulateReport& report, double asked)
    {
        MeshQuality one;
        one.angleRelaxed = report.angleRelaxed;
        one.angleAsked = asked;
        one.angleReached = report.minimumAngle;
        one.areaExceeded = report.areaExceeded;
        one.largestAreaRatio = report.largestAreaRatio;
        one.refinementStopped = report.refinementStopped;
        add(one);
    }

    // Takes in what another mesh (or region) missed: the worst of both.
    void add(const MeshQuality& other)
    {
        if (other.angleRelaxed)
        {
            angleAsked = angleRelaxed ? std::max(angleAsked, other.angleAsked) : other.angleAsked;
            angleReached = angleRelaxed ? std::min(angleReached, other.angleReached) : other.angleReached;
            angleRelaxed = true;
        }
        if (other.areaExceeded)
        {
            largestAreaRatio = std::max(largestAreaRatio, other.largestAreaRatio);
            areaExceeded = true;
        }
        refinementStopped = refinementStopped || other.refinementStopped;
    }
};

} // namespace ci::heat_conduction_2d
