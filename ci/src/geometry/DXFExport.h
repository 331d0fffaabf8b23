#pragma once

// Writes a minimal ASCII DXF drawing (release 10) with LINE and CIRCLE
// entities. Entities are buffered in memory; save() writes the file in one go
// with a header whose extents cover every buffered entity.
//
// Numbers are always written in the C locale ("0.5", never "0,5"), whatever
// the process or global C++ locale is: DXF readers expect a point.

#include "math/vec3.h"

#include <limits>
#include <sstream>
#include <string>

namespace ci::geometry
{

class DXFExport
{
public:
    DXFExport();
    DXFExport(const DXFExport&) = delete;
    DXFExport& operator=(const DXFExport&) = delete;

    // Each returns false, changing nothing, when called out of order:
    // beginEntities, any number of line and circle, endEntities, then save.
    bool beginEntities();
    bool endEntities();
    bool line(const ci::math::vec3<double>& p1, const ci::math::vec3<double>& p2, int layer);
    bool circle(const ci::math::vec3<double>& centre, double radius, int layer);
    // Writes the file through a temporary one that replaces it only when
    // complete. False also when the file cannot be created or written (an
    // existing file then stays as it was); the writer then stays unsaved so
    // that another path can be tried.
    bool save(const std::wstring& path);

private:
    enum State
    {
        kIdle = 0,
        kEntitiesOpen = 1,
        kSaved = 2
    };

    void widenExtents(double x, double y, double z);

    std::stringstream entities;
    int state = kIdle;
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double minZ = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    double maxZ = std::numeric_limits<double>::lowest();
};

} // namespace ci::geometry
