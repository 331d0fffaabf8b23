#include "triangle/triangulate.h"

#include "CgalTriangulator.h"
#include "RecordCheck.h"
#include "TriangulateError.h"
#include "TriangulateSwitches.h"
#include "UnmetCriteria.h"

#include <exception>
#include <new>
#include <utility>

namespace Triangle
{

bool triangulate(const char* switches, const triangulateio* in, triangulateio* out, triangulateio* vorout)
{
    TriangulateReport report;
    return triangulate(switches, in, out, vorout, report);
}

bool triangulate(const char* switches, const triangulateio* in, triangulateio* out, triangulateio* /*vorout*/,
                 TriangulateReport& report)
{
    report = TriangulateReport();
    // Callers run this on worker threads: nothing may escape, a failure is a result like any other.
    try
    {
        const detail::TriangulateSwitches parsed = detail::TriangulateSwitches::parse(switches);
        detail::checkRecords(parsed, in, out);
        detail::MeshOutput mesh = detail::triangulateWithCgal(*in, parsed);
        TriangulateReport result;
        result.minimumAngle = mesh.minimumAngle;
        result.angleRelaxed = mesh.angleRelaxed;
        result.largestAreaRatio = mesh.largestAreaRatio;
        result.areaExceeded = mesh.largestAreaRatio > 1.0;
        result.refinementStopped = mesh.refinementStopped;
        result.addedPoints = mesh.numberOfPoints - in->numberofpoints;
        result.warning = detail::describeUnmetCriteria(result, parsed);
        report = std::move(result);
        mesh.releaseInto(*out, *in);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        report.error = "There was not enough memory to triangulate; ask for fewer triangles.";
    }
    catch (const detail::TriangulateError& error)
    {
        report.error = error.what();
    }
    catch (const std::exception& error)
    {
        report.error = std::string("The triangulation failed: ") + error.what();
    }
    catch (...)
    {
        report.error = "The triangulation failed for an unknown reason.";
    }
    return false;
}

} // namespace Triangle
