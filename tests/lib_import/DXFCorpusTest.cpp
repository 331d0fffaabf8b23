// Real drawings: the 1,335 DXF files of Debian's librecad-data (written by
// LibreCAD and QCAD), read by the import and, as an independent reader, by
// dxflib. For each file: it imports (six files with a stray "0 ENDSEC" in
// their HEADER fail, as they should); the LINE segments equal dxflib's LINE
// entities outside blocks; the extents of what was imported lie between the
// box of the points every entity passes through for sure (line and polyline
// vertices, arc and ellipse end points, circle extremes) and the box that
// also holds the whole circles of the arcs, within a chord's sagitta; every
// kept hatch seed lies inside its boundary (an even-odd test).

#include "DXFDrawing.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace
{

using namespace dxf_test;
namespace fs = std::filesystem;

const fs::path kShare = "/usr/share/librecad";
constexpr double kScale = 0.001;

struct Box
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void add(double x, double y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Box& b)
    {
        if (!b.empty())
        {
            add(b.minX, b.minY);
            add(b.maxX, b.maxY);
        }
    }
    bool empty() const { return minX > maxX; }
    bool within(const Box& outer, double tolerance) const
    {
        return empty() || (minX >= outer.minX - tolerance && minY >= outer.minY - tolerance &&
                           maxX <= outer.maxX + tolerance && maxY <= outer.maxY + tolerance);
    }
};

// dxflib's view: LINE entities and the two boxes, in metres, outside blocks.
class Reference : public DL_CreationAdapter
{
public:
    void addBlock(const DL_BlockData&) override { inBlock = true; }
    void endBlock() override { inBlock = false; }
    void addLine(const DL_LineData& d) override
    {
        if (inBlock)
            return;
        ++lines;
        sure.add(d.x1 * kScale, d.y1 * kScale);
        sure.add(d.x2 * kScale, d.y2 * kScale);
    }
    void addCircle(const DL_CircleData& d) override
    {
        if (inBlock)
            return;
        const double sx = mirror(true) ? -kScale : kScale;
        // The first chord starts at angle 0: the extremes along x are exact.
        sure.add(sx * (d.cx + d.radius), kScale * d.cy);
        sure.add(sx * (d.cx - d.radius), kScale * d.cy);
        circleBox(sx * d.cx, kScale * d.cy, kScale * d.radius);
    }
    void addArc(const DL_ArcData& d) override
    {
        if (inBlock)
            return;
        const double sx = mirror(false) ? -kScale : kScale;
        for (const double a : {d.angle1, d.angle2})
            sure.add(sx * (d.cx + d.radius * std::cos(a * M_PI / 180)),
                     kScale * (d.cy + d.radius * std::sin(a * M_PI / 180)));
        circleBox(sx * d.cx, kScale * d.cy, kScale * d.radius);
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        if (inBlock)
            return;
        const double length = std::hypot(d.mx, d.my, d.mz);
        if (length == 0)
            return;
        const double ux = d.mx / length, uy = d.my / length;
        const double e = getExtrusion()->getDirection()[2];
        for (const double t : {d.angle1, d.angle2})
            sure.add(kScale * (d.cx + length * std::cos(t) * ux - d.ratio * length * std::sin(t) * e * uy),
                     kScale * (d.cy + length * std::cos(t) * uy + d.ratio * length * std::sin(t) * e * ux));
        circleBox(kScale * d.cx, kScale * d.cy, kScale * length * std::max(1.0, std::abs(d.ratio)));
    }
    void addPolyline(const DL_PolylineData&) override
    {
        polylineMirrored = mirror(false);
        previous.reset();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (inBlock)
            return;
        const double sx = polylineMirrored ? -kScale : kScale;
        sure.add(sx * d.x, kScale * d.y);
        if (previous && previous->bulge != 0)
        {
            // The bulged edge lies within the circle through its ends.
            const double chord = std::hypot(d.x - previous->x, d.y - previous->y);
            const double b = std::abs(previous->bulge);
            const double radius = (b * b + 1) * chord / 4 / b;
            circleBox(sx * (d.x + previous->x) / 2, kScale * (d.y + previous->y) / 2, kScale * 2 * radius);
        }
        previous = d;
        ++vertices;
        if (d.bulge != 0)
            ++bulges;
    }

    int lines = 0, vertices = 0, bulges = 0;
    Box sure, possible;

private:
    bool mirror(bool circle)
    {
        const double z = getExtrusion()->getDirection()[2];
        return circle ? z <= 0 : z < 0;
    }
    void circleBox(double x, double y, double r)
    {
        possible.add(x - r, y - r);
        possible.add(x + r, y + r);
    }
    bool inBlock = false;
    bool polylineMirrored = false;
    std::optional<DL_VertexData> previous;
};

// The import's policy, telling LINE segments (which the reader appends
// itself) from the chords of curves (which the policy appends).
class CountingPolicy : public Policy
{
public:
    void addSegment(const Vec& from, const Vec& to)
    {
        ++lines;
        Policy::addSegment(from, to);
    }
    int lines = 0;
};

bool evenOddInside(const std::vector<ci::geometry::Segment2D<double, Vec>>& boundary, const Vec& p)
{
    bool inside = false;
    for (const auto& s : boundary)
        if ((s.v1.y > p.y) != (s.v2.y > p.y) &&
            p.x < s.v1.x + (p.y - s.v1.y) * (s.v2.x - s.v1.x) / (s.v2.y - s.v1.y))
            inside = !inside;
    return inside;
}

std::vector<fs::path> corpus()
{
    std::vector<fs::path> files;
    for (const char* folder : {"library", "patterns"})
        if (fs::is_directory(kShare / folder))
            for (const auto& entry : fs::recursive_directory_iterator(kShare / folder))
                if (entry.path().extension() == ".dxf")
                    files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

const std::set<std::string> kStrayEndsec = {"patterns/misc01.dxf",     "library/misc/a3.dxf",
                                            "library/misc/t-part.dxf", "library/misc/tux.dxf",
                                            "library/misc/screw.dxf",  "library/templates/empty.dxf"};

// Imports the file and checks it against dxflib's reading of it.
void checkAgainstDxflib(const fs::path& path)
{
    const auto graph = emptyLines();
    std::vector<Fill> fills;
    ASSERT_TRUE(ci::geometry::importDXFGraph2D(path.wstring(), *graph, fills, kScale, 0.0002, 0.05, false,
                                               0.0002, {}, 10));

    CountingPolicy policy;
    policy.m_dScaleFactor = kScale;
    policy.m_dLengthStep = 0.0002;
    policy.m_dAngleStep = 0.05;
    policy.m_dWeldTolerance = 0.0002;
    io::dxf_io<CountingPolicy, char> reader(policy);
    std::ifstream in(path, std::ios::binary);
    reader.read(in);

    Reference reference;
    DL_Dxf dxflib;
    ASSERT_TRUE(dxflib.in(path.string(), &reference));
    EXPECT_EQ(policy.lines, reference.lines);

    Box extents;
    for (const auto* node : graph->getNodes())
        extents.add(node->position.x, node->position.y);
    Box possible = reference.possible;
    possible.add(reference.sure);
    const double size =
        possible.empty() ? 0 : std::max(possible.maxX - possible.minX, possible.maxY - possible.minY);
    // A weld box of half-width 0.0002 m gathers nodes up to 0.0004 m from the
    // one they merge into; chords stay within 0.2 % of their radius.
    const double tolerance = 0.0005 + 0.002 * size;
    const auto text = [](const Box& b)
    {
        return std::to_string(b.minX) + " " + std::to_string(b.minY) + " " + std::to_string(b.maxX) + " " +
               std::to_string(b.maxY);
    };
    EXPECT_TRUE(reference.sure.within(extents, tolerance)) << text(reference.sure) << " / " << text(extents);
    EXPECT_TRUE(extents.within(possible, tolerance)) << text(extents) << " / " << text(possible);

    for (const auto& hatch : policy.m_hatchFills)
        for (const auto& record : hatch.second)
            EXPECT_TRUE(record.boundary.size() < 3 || evenOddInside(record.boundary, record.probe))
                << "seed " << record.seed.x << ", " << record.seed.y;
}

TEST(DXFCorpusTest, EveryDrawingImportsAsDxflibReadsIt)
{
    const std::vector<fs::path> files = corpus();
    ASSERT_EQ(files.size(), 1335u) << "install Debian's librecad-data 2.2.0-1 (tools/install-deps.sh)";
    int refused = 0;
    for (const fs::path& path : files)
    {
        const std::string name = fs::relative(path, kShare).string();
        SCOPED_TRACE(name);
        if (kStrayEndsec.count(name) != 0)
        {
            const auto graph = emptyLines();
            std::vector<Fill> fills;
            EXPECT_FALSE(ci::geometry::importDXFGraph2D(path.wstring(), *graph, fills, kScale, 0.0002, 0.05,
                                                        false, 0.0002, {}, 10));
            ++refused;
            continue;
        }
        checkAgainstDxflib(path);
    }
    EXPECT_EQ(refused, 6);
}

// What the corpus lacks, written by tools/make_dxf_fixtures.py.
TEST(DXFCorpusTest, FixturesImportAsDxflibReadsThem)
{
    const fs::path folder = fs::path(VELTRIN_TEST_DATA_DIR) / "dxf";
    for (const char* name : {"polylines.dxf", "polylines-bom.dxf"})
    {
        SCOPED_TRACE(name);
        checkAgainstDxflib(folder / name);
        // The hatch keeps its outer square only, on the layer named in UTF-8.
        const auto graph = emptyLines();
        std::vector<Fill> fills;
        ASSERT_TRUE(ci::geometry::importDXFGraph2D((folder / name).wstring(), *graph, fills, kScale, 0.0002,
                                                   0.05, false, 0.0002, {}, 10));
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].second, "Ziegel-\xC3\xA4\xC3\xB6\xC3\xBC");
        EXPECT_NEAR(fills[0].first.x, 0.05, 1e-9);
        EXPECT_NEAR(fills[0].first.y, 0.0002, 1e-9);
    }
}

// Drawings that show one feature each.
TEST(DXFCorpusTest, PicksShowTheirFeatures)
{
    const auto read = [](const char* name, Reference& reference)
    {
        const fs::path path = kShare / "library" / name;
        const auto graph = emptyLines();
        std::vector<Fill> fills;
        EXPECT_TRUE(ci::geometry::importDXFGraph2D(path.wstring(), *graph, fills, kScale, 0.0002, 0.05, false,
                                                   0.0002, {}, 10))
            << name;
        DL_Dxf dxflib;
        EXPECT_TRUE(dxflib.in(path.string(), &reference)) << name;
        return std::make_pair(graph->getArches().size(), fills.size());
    };
    Reference r;
    // Hatches bounded by arc edges: their tessellated boundaries give seeds.
    EXPECT_GT(read("plan/air_water/wt5.dxf", r).second, 0u);
    // Hatch edges of ellipses are passed over; the rest of the drawing imports.
    EXPECT_GT(read("elektro/power/pe15.dxf", r).first, 0u);
    // A partial ellipse: its chords lie inside the possible box (checked above); it imports.
    EXPECT_GT(read("plan/architect/Bathroom-toilet-V.dxf", r).first, 0u);
    // Bulged polyline vertices become arcs: more arches than vertices.
    Reference bulged;
    const auto blk = read("block/blk1.dxf", bulged);
    EXPECT_GT(bulged.bulges, 0);
    EXPECT_GT(static_cast<int>(blk.first), bulged.vertices);
    // A SPLINE and an INSERT are passed over without failing.
    read("kinetics/kin116.dxf", r);
    read("elektro/opto/ve14.dxf", r);
    // The largest file of the corpus.
    EXPECT_EQ(fs::file_size(kShare / "library/sheets/A0H.dxf"), 804883u);
    EXPECT_GT(read("sheets/A0H.dxf", r).first, 0u);
}

} // namespace
