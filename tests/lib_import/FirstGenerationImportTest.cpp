// The first-generation import steps: a fresh step refuses and changes
// nothing; the OX1 entry converts a stream's construction lines and filled
// areas into a section, and a refused stream leaves the section as it was;
// the PX1 step converts the same parts of a project built in code.

#include "FirstGenerationInst.h"
#include "ImportSection.h"
#include "MemoryStream.h"
#include "ProjectStreamFixtures.h"

#include "geometry/graph2D/algorithm_validator/FirstGenerationConversion.h"
#include "geometry/graph2D/algorithm_validator/px1_import_def/PX1ImportAlgorithmValidatorImpl.h"
#include "project_data.h"

#include <gtest/gtest.h>

namespace
{

using CurrentMaterial = ci::heat_conduction_2d::Material;
using namespace ci::heat_conduction_2d::first_generation;
using import_section::importBytes;
using import_section::Section;

// addLine reports success as 1. A failed ASSERT returns from this helper only, so the caller goes
// on with its next line.
void addLegacyLine(ConstructionLinesD& lines, Point a, Point b)
{
    ASSERT_EQ(lines.addLine(a.x, a.y, b.x, b.y), 1);
}

// One legacy area: a triangle around `centre`, the given material.
void addLegacyArea(AreasD& areas, Point centre, const AreasD::Material& material)
{
    // All areas share one vertex list and triangles refer to it by index, so the start must be
    // taken before the vertices are added: the second area gets 3, 4 and 5.
    const int first = static_cast<int>(areas.vertices.size());
    // The offsets add up to zero on both axes, which makes `centre` the centroid of the triangle.
    for (const Point offset : {Point(-0.05, -0.05), Point(0.1, -0.05), Point(-0.05, 0.1)})
    {
        ConstructionLinesD::Vertex vertex;
        vertex.position = vertex.referencePosition = Point(centre.x + offset.x, centre.y + offset.y);
        areas.vertices.push_back(vertex);
    }
    AreasD::Area area;
    area.triangles.push_back({{first, first + 1, first + 2}, 0});
    area.material = material;
    areas.areas.push_back(area);
}

// The solid conductivity (0.7) and the gas one (0.025) differ on purpose of the checks: the
// imported value shows which of the two was taken.
AreasD::Material legacyMaterial(int type, const wchar_t* name)
{
    AreasD::Material material;
    material.type = type;
    material.name = name;
    material.conductivity = 0.7;
    material.emissivity = 0.8;
    material.vapourDiffusion = 12;
    material.gas = {1.23, 1.7e-5, 0.025, 1008};
    material.color = Colour(0.25f, 0.5f, 0.75f, 1);
    return material;
}

// A unit square cut in three columns; the middle column is filled with gas,
// the others with a solid and a type the import does not know.
void drawLegacyProject(ProjectDataD& project)
{
    auto& lines = project.constructionLines;
    // The tree covers the unit square with a margin of 1 on each side and is set up before the
    // first line is added.
    ASSERT_EQ(lines.initVertexTree(Point(-1, -1), Point(2, 2)), 1);
    addLegacyLine(lines, Point(0, 0), Point(1, 0));
    addLegacyLine(lines, Point(1, 0), Point(1, 1));
    addLegacyLine(lines, Point(1, 1), Point(0, 1));
    addLegacyLine(lines, Point(0, 1), Point(0, 0));
    // The dividers end on the bottom and top edges, where no corner was drawn. The tests still
    // expect six arches in the lines, one for each call, and three regions in the areas.
    addLegacyLine(lines, Point(1.0 / 3, 0), Point(1.0 / 3, 1));
    addLegacyLine(lines, Point(2.0 / 3, 0), Point(2.0 / 3, 1));
    // Each triangle must lie wholly in its column. This one spans x from 0.10 to 0.25, inside 0 to
    // 1/3; the next spans 0.45 to 0.60 and the third 0.75 to 0.90.
    addLegacyArea(project.fillAreas, Point(0.15, 0.5), legacyMaterial(0, L"brick"));
    addLegacyArea(project.fillAreas, Point(0.5, 0.5), legacyMaterial(6, L"air"));
    addLegacyArea(project.fillAreas, Point(0.8, 0.5), legacyMaterial(3, L"boundary piece"));
    // No region around it, and no triangle at all: both dropped.
    addLegacyArea(project.fillAreas, Point(5, 5), legacyMaterial(0, L"outside"));
    project.fillAreas.areas.push_back(AreasD::Area{});
}

// Regions carry the name of their material, so a test can find one without relying on the order of
// the cycles. The first match is returned, or null; the graph keeps ownership.
const ci::geometry::AreasGraph2D::cycle_t* regionNamed(const ci::geometry::AreasGraph2D& areas,
                                                       const std::wstring& name)
{
    for (const auto* cycle : areas.getCycles())
        if (cycle->m_strName == name)
            return cycle;
    return nullptr;
}

TEST(FirstGenerationImportTest, FreshStepsRefuseAndLeaveTheSectionUnchanged)
{
    const Section section;
    // The state is taken as text before the steps exist, so creating them must leave the section
    // alone just as a failed validate does.
    const std::string before = section.state();
    const auto ox1 = section.ox1Node();
    EXPECT_EQ(ox1->getRequiredSteps(), 4);
    EXPECT_FALSE(ox1->validate());
    EXPECT_FALSE(ox1->isValid());
    const auto px1 = section.px1Node();
    EXPECT_EQ(px1->getRequiredSteps(), 5);
    EXPECT_FALSE(px1->validate());
    EXPECT_FALSE(px1->isValid());
    EXPECT_EQ(section.state(), before);
}

TEST(PX1ImportTest, LinesAndFilledAreasConvertAsForOX1)
{
    auto legacy = std::make_unique<project_data<double, Point, float, Colour>>();
    drawLegacyProject(*legacy);
    const Section section;
    const auto node = section.px1Node();
    // The lines go first and must succeed, since the regions to be filled are bounded by them.
    ASSERT_TRUE(node->generateLines(*legacy));
    node->generateAreas(*legacy);
    EXPECT_EQ(section.lines().getArches().size(), 6u);
    // Five legacy areas go in and three regions come out: the one outside the square and the one
    // without triangles leave nothing behind.
    ASSERT_EQ(section.areas().getCycles().size(), 3u);
    const auto* brick = regionNamed(section.areas(), L"brick");
    ASSERT_NE(brick, nullptr);
    // Built in code, the project keeps the vapour diffusion a stream drops.
    EXPECT_EQ(brick->m_dVapourDiffusion, 12.0);
    EXPECT_EQ(regionNamed(section.areas(), L"air")->m_type, CurrentMaterial::Gas);
}

TEST(OX1ImportTest, EntryConvertsLinesAndFilledAreas)
{
    ProjectDataD legacy;
    drawLegacyProject(legacy);
    const Section section;
    const auto node = section.ox1Node();
    // The project is saved to bytes and read back through the entry, so this covers the stream
    // reader as well as the conversion. The entry returns 1 on success.
    ASSERT_EQ(importBytes(stream_fixtures::save(legacy), *node), 1);

    EXPECT_EQ(section.lines().getArches().size(), 6u);
    const auto& areas = section.areas();
    ASSERT_EQ(areas.getCycles().size(), 3u);

    const auto* brick = regionNamed(areas, L"brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_type, CurrentMaterial::Standard);
    // The legacy material has a single conductivity, which is copied to the separate axes of the
    // current one.
    EXPECT_EQ(brick->m_conductivity.x, 0.7);
    EXPECT_EQ(brick->m_conductivity.z, 0.7);
    EXPECT_EQ(brick->m_dEmissivity, 0.8);
    // The stream stores no vapour diffusion: it arrives as the legacy zero.
    EXPECT_EQ(brick->m_dVapourDiffusion, 0.0);
    // legacyMaterial sets no thickness; the conversion supplies 0.05 itself.
    EXPECT_EQ(brick->m_dThickness, 0.05);
    EXPECT_EQ(brick->m_color.y, 0.5f);

    const auto* air = regionNamed(areas, L"air");
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->m_type, CurrentMaterial::Gas);
    // A gas takes the conductivity from its gas data on all three axes, and the solid value 0.7 is
    // ignored.
    for (const double k : {air->m_conductivity.x, air->m_conductivity.y, air->m_conductivity.z})
        EXPECT_EQ(k, 0.025);
    EXPECT_EQ(air->m_dGasConductivity, 0.025);
    EXPECT_EQ(air->m_dVolumetricMass, 1.23);
    EXPECT_EQ(air->m_dSpecificThermalCapacity, 1008.0);

    const auto* unknown = regionNamed(areas, L"boundary piece");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->m_type, CurrentMaterial::Standard);
    // Type 3 keeps its region and its name but falls back to a standard material with the default
    // conductivity, not the 0.7 it was given.
    EXPECT_EQ(unknown->m_conductivity.x, CurrentMaterial().m_conductivity.x);

    // One contained point, 1e-5 left of the middle of the first arch.
    for (const auto* cycle : areas.getCycles())
    {
        ASSERT_EQ(cycle->getContainedPoints().size(), 1u);
        const auto p = cycle->getContainedPoints().front();
        const auto* arch = cycle->getArches().front();
        // Left of a direction (x, y) is (-y, x). For an arch from (0, 0) to (1, 0) the direction
        // is (1, 0), so the point is (0.5, 0.00001), just inside a region that runs
        // counterclockwise.
        EXPECT_NEAR(p.x, (arch->v1.x + arch->v2.x) / 2 - 1e-5 * arch->dir.y, 1e-15);
        EXPECT_NEAR(p.y, (arch->v1.y + arch->v2.y) / 2 + 1e-5 * arch->dir.x, 1e-15);
    }
}

TEST(OX1ImportTest, KindsTakeTheirMaterialTypes)
{
    // Kinds 3, 4, 7 and -1 have no type of their own and become Standard, so a number outside the
    // known range is accepted, not refused.
    const std::pair<int, CurrentMaterial::Type> kinds[] = {
        {0, CurrentMaterial::Standard},
        {1, CurrentMaterial::Adiabatic},
        {2, CurrentMaterial::Insulation10077},
        {3, CurrentMaterial::Standard},
        {4, CurrentMaterial::Standard},
        {5, CurrentMaterial::Transparent},
        {6, CurrentMaterial::Gas},
        {7, CurrentMaterial::Standard},
        {-1, CurrentMaterial::Standard},
    };
    for (const auto& [kind, type] : kinds)
    {
        // The conversion is called directly, without a project or a stream, so kinds that the
        // drawn project does not use are covered too.
        const CurrentMaterial material =
            ci::geometry::first_generation_conversion::importedMaterial(legacyMaterial(kind, L"m"));
        EXPECT_EQ(material.m_type, type) << kind;
        EXPECT_EQ(material.m_strName, L"m");
        EXPECT_EQ(material.m_dThickness, 0.05);
        // Only solids and gases take the legacy conductivities.
        const bool takesConductivity = kind == 0 || kind == 6;
        // The comparison works in both directions: kinds 0 and 6 must differ from the default
        // conductivity, and the others must equal it, including 1, 2 and 5, which do get their own
        // type.
        EXPECT_EQ(material.m_conductivity.x != CurrentMaterial().m_conductivity.x, takesConductivity) << kind;
    }
}

TEST(OX1ImportTest, ARefusedStreamLeavesTheSectionUnchanged)
{
    ProjectDataD legacy;
    drawLegacyProject(legacy);
    std::string bytes = stream_fixtures::save(legacy);
    // Cutting only the last three bytes makes the reader fail near the end, after most of the
    // project has been read, when a step that wrote as it went would already have changed the
    // section.
    bytes.resize(bytes.size() - 3);
    const Section section;
    const auto node = section.ox1Node();
    const std::string before = section.state();
    EXPECT_EQ(importBytes(bytes, *node), 177);
    EXPECT_EQ(section.state(), before);
    // The same node is used again after the first refusal. Text that is no project at all gives
    // another code than a cut stream, and the section must still match the state taken at the
    // start.
    EXPECT_EQ(importBytes("not a project", *node), 174);
    EXPECT_EQ(section.state(), before);
}

} // namespace
