#pragma once

// Small DXF drawings written in code, and running the reader, the output
// policy and the import step over them, for the DXF import tests.

#include "DXFImportInst.h"

#include "Graph2DArchiveTestSupport.h"
#include "geometry/graph2D/DXFImportOutputPolicyImpl.h"
#include "geometry/graph2D/DXFReaderImpl.h"

#include <boost/make_shared.hpp>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dxf_test
{

using Vec = ci::geometry::LinesGraph2D::vec2_t;
using Policy = ci::geometry::DXFImportOutputPolicy2D;
using Reader = io::dxf_io<Policy, char>;
using Fill = ci::geometry::DXFFill2D;

// Code and value lines.
inline std::string groups(std::initializer_list<std::pair<int, std::string>> list)
{
    std::string text;
    for (const auto& g : list)
        text += std::to_string(g.first) + "\n" + g.second + "\n";
    return text;
}

inline std::string num(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// A drawing whose ENTITIES section holds the given entities.
inline std::string drawing(const std::string& entities)
{
    return groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}}) +
           groups({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + groups({{0, "ENDSEC"}, {0, "EOF"}});
}

inline std::string line(double x1, double y1, double x2, double y2, const std::string& layer = "0")
{
    return groups({{0, "LINE"},
                   {8, layer},
                   {10, num(x1)},
                   {20, num(y1)},
                   {30, "0"},
                   {11, num(x2)},
                   {21, num(y2)},
                   {31, "0"}});
}

inline std::string circle(double cx, double cy, double r, double ez = 1)
{
    return groups({{0, "CIRCLE"}, {8, "0"}, {10, num(cx)}, {20, num(cy)}, {40, num(r)}, {230, num(ez)}});
}

inline std::string arc(double cx, double cy, double r, double start, double end, double ez = 1)
{
    return groups({{0, "ARC"},
                   {8, "0"},
                   {10, num(cx)},
                   {20, num(cy)},
                   {40, num(r)},
                   {50, num(start)},
                   {51, num(end)},
                   {230, num(ez)}});
}

inline std::string text(const std::string& content)
{
    return groups({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, content}});
}

// Vertices with their bulges (0 where none is given).
inline std::string lwpolyline(const std::vector<Vec>& points, const std::vector<double>& bulges, bool closed,
                              double ez = 1)
{
    std::string body = groups({{0, "LWPOLYLINE"},
                               {8, "0"},
                               {90, std::to_string(points.size())},
                               {70, closed ? "1" : "0"},
                               {230, num(ez)}});
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        body += groups({{10, num(points[k].x)}, {20, num(points[k].y)}});
        if (k < bulges.size() && bulges[k] != 0)
            body += groups({{42, num(bulges[k])}});
    }
    return body;
}

// An axis-aligned square from (x, y) with side s, as the points of a path.
inline std::vector<Vec> square(double x, double y, double s)
{
    return {Vec(x, y), Vec(x + s, y), Vec(x + s, y + s), Vec(x, y + s)};
}

// A boundary path of line edges (path flags as given).
inline std::string edgePath(const std::vector<Vec>& points, int pathFlags = 1)
{
    std::string body = groups({{92, std::to_string(pathFlags)}, {93, std::to_string(points.size())}});
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        const Vec& a = points[k];
        const Vec& b = points[(k + 1) % points.size()];
        body += groups({{72, "1"}, {10, num(a.x)}, {20, num(a.y)}, {11, num(b.x)}, {21, num(b.y)}});
    }
    return body + groups({{97, "0"}});
}

// A polyline boundary path (path flags with bit 1 set).
inline std::string polylinePath(const std::vector<Vec>& points, int pathFlags)
{
    std::string body =
        groups({{92, std::to_string(pathFlags)}, {72, "0"}, {73, "1"}, {93, std::to_string(points.size())}});
    for (const Vec& p : points)
        body += groups({{10, num(p.x)}, {20, num(p.y)}});
    return body + groups({{97, "0"}});
}

inline std::string hatch(const std::string& layer, const std::vector<std::string>& paths,
                         const std::string& pathCount = "")
{
    std::string body = groups({{0, "HATCH"},
                               {5, "2F"},
                               {100, "AcDbEntity"},
                               {8, layer},
                               {100, "AcDbHatch"},
                               {10, "0"},
                               {20, "0"},
                               {30, "0"},
                               {210, "0"},
                               {220, "0"},
                               {230, "1"},
                               {2, "SOLID"},
                               {70, "1"},
                               {71, "0"},
                               {91, pathCount.empty() ? std::to_string(paths.size()) : pathCount}});
    for (const std::string& p : paths)
        body += p;
    return body + groups({{75, "0"}, {76, "1"}, {98, "1"}, {10, "1"}, {20, "1"}});
}

// The callers' tessellation settings, in drawing units of metres.
struct Settings
{
    double scale = 1;
    double lengthStep = 0.0002;
    double angleStep = 0.05;
    double weld = 0.00005;
};

struct ReadResult
{
    std::vector<std::pair<Vec, Vec>> segments;
    std::vector<Fill> fills;
    std::string error; // the parse error's text, empty when read
    bool endMarker = false;
};

// The reader and the policy alone, over text in memory.
inline ReadResult readText(const std::string& text, const Settings& settings = {})
{
    Policy policy;
    policy.m_dScaleFactor = settings.scale;
    policy.m_dLengthStep = settings.lengthStep;
    policy.m_dAngleStep = settings.angleStep;
    policy.m_dWeldTolerance = settings.weld;
    Reader reader(policy);
    std::istringstream in(text, std::ios::binary);
    ReadResult result;
    try
    {
        reader.read(in);
    }
    catch (const Reader::parse_error& error)
    {
        result.error = error.what();
    }
    catch (const ci::geometry::importDXF_detail::ImportLimitError& error)
    {
        result.error = error.what();
    }
    result.segments = policy.m_segments;
    result.fills = policy.fills();
    result.endMarker = reader.endMarkerRead();
    return result;
}

// A file removed when the object goes.
class TempFile
{
public:
    explicit TempFile(const std::string& bytes)
    {
        char name[] = "/tmp/dxf_test_XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        m_path = name;
        write(bytes);
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void write(const std::string& bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::string& path() const { return m_path; }
    std::wstring widePath() const { return std::wstring(m_path.begin(), m_path.end()); }

private:
    std::string m_path;
};

inline boost::shared_ptr<ci::geometry::LinesGraph2D> emptyLines()
{
    return boost::make_shared<ci::geometry::LinesGraph2D>(Vec(1, 1), true, true);
}

inline std::string graphBytes(const boost::shared_ptr<ci::geometry::LinesGraph2D>& graph)
{
    return graph2d_test::saveGraph(graph);
}

} // namespace dxf_test
