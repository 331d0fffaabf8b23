/*
 * Collects lines and circles as DXF text in memory and writes them out as one drawing. The state
 * member enforces the order: beginEntities, the shapes, endEntities, then save; a call out of turn
 * returns false and changes nothing. Each shape also widens the drawing's extents, which save puts
 * into the header ahead of the collected entities.
 */
#include "geometry/DXFExport.h"

#include "StringUtils.h"
#include "file/ReplacingFile.h"

#include <locale>
#include <ostream>

namespace ci::geometry
{

namespace
{

// Default floating-point output of a stream is the "%g" notation with six
// significant digits; the classic locale fixes the decimal point.
void imbueDxfNumberFormat(std::ios_base& stream)
{
    // The classic locale also leaves out digit grouping, which would corrupt large integers. With
    // these settings 1234567.0 is written as 1.23457e+06.
    stream.imbue(std::locale::classic());
    stream.unsetf(std::ios_base::floatfield);
    stream.precision(6);
}

template <class Value> void writeDxfGroup(std::ostream& out, int code, const Value& value)
{
    // DXF text puts the group code and its value on separate lines: code 8 with layer 3 becomes a
    // line "8" and a line "3".
    out << code << '\n' << value << '\n';
}

// A point's x, y and z under the group codes xCode, xCode + 10 and xCode + 20.
void writeDxfPoint(std::ostream& out, int xCode, const ci::math::vec3<double>& point)
{
    writeDxfGroup(out, xCode, point.x);
    writeDxfGroup(out, xCode + 10, point.y);
    writeDxfGroup(out, xCode + 20, point.z);
}

} // namespace

DXFExport::DXFExport() : entities(std::ios_base::in | std::ios_base::out)
{
    imbueDxfNumberFormat(entities);
}

bool DXFExport::beginEntities()
{
    if (state != kIdle)
        return false;
    state = kEntitiesOpen;
    writeDxfGroup(entities, 0, "SECTION");
    writeDxfGroup(entities, 2, "ENTITIES");
    return true;
}

bool DXFExport::endEntities()
{
    if (state != kEntitiesOpen)
        return false;
    writeDxfGroup(entities, 0, "ENDSEC");
    // Back to idle, which permits both save and another entities section.
    state = kIdle;
    return true;
}

bool DXFExport::line(const ci::math::vec3<double>& p1, const ci::math::vec3<double>& p2, int layer)
{
    if (state != kEntitiesOpen)
        return false;
    writeDxfGroup(entities, 0, "LINE");
    writeDxfGroup(entities, 8, layer);
    // The first end uses the codes 10, 20 and 30, the second 11, 21 and 31.
    writeDxfPoint(entities, 10, p1);
    writeDxfPoint(entities, 11, p2);
    widenExtents(p1.x, p1.y, p1.z);
    widenExtents(p2.x, p2.y, p2.z);
    return true;
}

bool DXFExport::circle(const ci::math::vec3<double>& centre, double radius, int layer)
{
    if (state != kEntitiesOpen)
        return false;
    writeDxfGroup(entities, 0, "CIRCLE");
    writeDxfGroup(entities, 8, layer);
    writeDxfPoint(entities, 10, centre);
    writeDxfGroup(entities, 40, radius);
    // The circle lies flat in x and y, so the radius does not affect z. A centre of (5, 5, 0) with
    // radius 2 widens x and y to 3 and 7.
    widenExtents(centre.x - radius, centre.y - radius, centre.z);
    widenExtents(centre.x + radius, centre.y + radius, centre.z);
    return true;
}

bool DXFExport::save(const std::wstring& path)
{
    if (state != kIdle)
        return false;

    // Built completely in memory, because the extents in the header are known only after the last
    // shape.
    std::ostringstream file;
    imbueDxfNumberFormat(file);
    file << "999\nDXF created by Torvi Kastelworks(R)\n";
    writeDxfGroup(file, 0, "SECTION");
    writeDxfGroup(file, 2, "HEADER");
    writeDxfGroup(file, 9, "$ACADVER");
    writeDxfGroup(file, 1, "AC1006");
    writeDxfGroup(file, 9, "$INSBASE");
    writeDxfGroup(file, 10, 0.0);
    writeDxfGroup(file, 20, 0.0);
    writeDxfGroup(file, 30, 0.0);
    writeDxfGroup(file, 9, "$EXTMIN");
    writeDxfGroup(file, 10, minX);
    writeDxfGroup(file, 20, minY);
    writeDxfGroup(file, 30, minZ);
    writeDxfGroup(file, 9, "$EXTMAX");
    writeDxfGroup(file, 10, maxX);
    writeDxfGroup(file, 20, maxY);
    writeDxfGroup(file, 30, maxZ);
    writeDxfGroup(file, 0, "ENDSEC");
    file << entities.str();
    writeDxfGroup(file, 0, "EOF");

    // An existing drawing is replaced only by a complete one: a full disk or
    // a missing folder leaves it as it was.
    std::string narrowPath;
    ci::stdString_to_UTF8(path, narrowPath);
    ReplacingFile target(narrowPath, ReplacingFile::Permissions::KeepTarget);
    if (!target.open() || !target.write(file.str()) || !target.commit())
        return false;

    // Reached only on success. A failed save leaves the state idle, so it can be tried again with
    // another path; after a successful one every further call is refused.
    state = kSaved;
    return true;
}

// The lower and upper tests are independent, so a single point can move both bounds. A NaN fails
// each comparison and changes nothing.
void DXFExport::widenExtents(double x, double y, double z)
{
    if (x < minX)
        minX = x;
    if (y < minY)
        minY = y;
    if (z < minZ)
        minZ = z;
    if (x > maxX)
        maxX = x;
    if (y > maxY)
        maxY = y;
    if (z > maxZ)
        maxZ = z;
}

} // namespace ci::geometry
