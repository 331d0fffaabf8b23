/*
 * Fills a project in memory with small fixed values, so that a stream test can compare what it
 * saved with what it loads. One entry function runs the helpers for lines, areas and simulation
 * data on the project's parts. Containers of the same type get a different shift or seed per call,
 * so that a mix-up between them shows as a difference. The flow directions are set last and have
 * to agree with what loading makes of them.
 */
#include "ProjectStreamFixtures.h"

namespace stream_fixtures
{

namespace
{

AreasD::Material material(int type, const wchar_t* name)
{
    AreasD::Material m;
    m.type = type;
    m.conductivity = 0.17;
    m.emissivity = 0.83;
    m.name = name;
    m.gas = {1.2, 1.8e-5, 0.025, 1008};
    m.flag = true;
    m.color = Colour(0.1f, 0.2f, 0.3f, 0.9f);
    return m;
}

// Sets text, position and kind but no colour; the read-back test expects loaded labels to have
// colour (0, 0, 0, 0).
TextLabel<Point, Colour> label(const wchar_t* text, double x)
{
    TextLabel<Point, Colour> l;
    l.text = text;
    // The y value is the negated x, so 0.5 gives (0.5, -0.5) and exchanged coordinates would show.
    l.position = Point(x, -x);
    l.kind = 2;
    return l;
}

// Builds a chain in which line i runs from vertex i to vertex i + 1. With shift 10 the vertices
// are (10, 0), (11, 0.5) and (10, 2).
void populateLines(ConstructionLinesD& lines, double shift)
{
    lines.vertices.resize(3);
    const Point points[] = {Point(shift, 0), Point(shift + 1, 0.5), Point(shift, 2)};
    for (int i = 0; i < 3; ++i)
    {
        lines.vertices[i].position = points[i];
        lines.vertices[i].referencePosition = points[i];
    }
    lines.lines.resize(2);
    for (int i = 0; i < 2; ++i)
    {
        lines.lines[i].vertex1 = i;
        lines.lines[i].vertex2 = i + 1;
        // The ends are the same points as the vertices named by the two indices, so indices and
        // geometry agree.
        lines.lines[i].init(points[i], points[i + 1]);
    }
    lines.vertices[0].lineIds = {0};
    lines.vertices[1].lineIds = {0, 1};
    lines.vertices[2].lineIds = {1};
    lines.optimizationID = 41;
}

void populateAreas(AreasD& areas, int seed)
{
    areas.vertices.resize(3);
    for (int i = 0; i < 3; ++i)
        areas.vertices[i].position = areas.vertices[i].referencePosition = Point(i, i * i + seed);
    AreasD::Area area;
    area.triangles.push_back({{0, 1, 2}, 9});
    area.material = material(6, L"air \u00e9");
    areas.areas = {area};
    // The area was copied into the first list with its earlier material, so changing it here
    // affects only the two copies in the second list.
    area.material = material(2, L"panel");
    areas.areas2 = {area, area};

    AreasD::AreaBorder border;
    border.lines.resize(1);
    auto& line = border.lines[0];
    line.vertex1 = 0;
    line.vertex2 = 1;
    line.init(Point(0, 0), Point(1, 0));
    line.lineKind = 3;
    line.boundaryIndex = -2;
    line.values = {{0.13, 20, 0.5}};
    border.loops = {{ConstructionLinesD::Line()}};
    border.loops[0][0].init(Point(0, 0), Point(0, 1));
    border.material = material(4, L"cavity");
    border.boundsMin = Point(-1, -2);
    border.boundsMax = Point(3, 4);
    areas.borders = {border};
    areas.borderVertices.resize(2);
    areas.borderVertices[0].position = Point(0, 0);
    areas.borderVertices[1].position = Point(1, 0);
    // The other border vertex is given no line ids.
    areas.borderVertices[0].lineIds = {0};
    areas.borderLineIds = {{0, 0}};
    AreasD::AmbientLine ambient;
    ambient.lineRef = {0, 0};
    ambient.kind = 4;
    ambient.start = Point(0.25, 0);
    ambient.end = Point(0.75, 0);
    ambient.flag1 = true;
    // The second inner list is empty, so the stream also has to carry an empty list inside a
    // filled one.
    areas.ambientLines = {{ambient, ambient}, {}};
    areas.option = 5;
    areas.cachedIndex1 = 6;
    areas.cachedIndex2 = 7;
    areas.textLabels = {label(L"Rsi", 0.5)};
    areas.settingValues = {{1.5, 2.5, 3.5, 0, 0.125, 5.5, 0.0625}};
    areas.cavityModel = 2;
    areas.extraValues[1] = 0.8;
    areas.extraOption = 3;
    areas.optionFlags[1] = true;
}

void populateSimulation(SimulationDataD& simulation)
{
    simulation.nodes = {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)};
    SimulationDataD::Triangle t;
    t.nodes = {0, 1, 2};
    t.value = 12.5;
    simulation.triangles = {t};
    // Reuses the triangle, whose value stays 12.5; the two triangles split the unit square along
    // its diagonal from node 0 to node 2.
    t.nodes = {0, 2, 3};
    simulation.triangles.push_back(t);
    simulation.phiBoundaries = {{3, 20}};
    simulation.qBoundaries = {{{0, 1}, 4.5}};
    simulation.hBoundaries = {{{1, 2}, 7.7, -10}};
    simulation.indexListB = {3, -1};
    simulation.nodeValues = {20, 15, 10, 5};
    simulation.lineStrips = {{0, 1, 2}, {3, 0}};
    simulation.triangleFlows = {Point(0.5, 0.25), Point(-1, 2)};
    simulation.isotherms = {{12.0, {Point(0, 0.5), Point(1, 0.5)}}};
    simulation.secondaryIsotherms = {{13.0, {Point(0.5, 0)}}};
    simulation.secondaryTextLabels = {label(L"12\u00b0C", 0.25)};
    simulation.mode = 3;
    simulation.summaryValues = {{1, 2, 3, 4}};
    simulation.l2d = 0.42;
    SimulationDataD::BoxDimensions box;
    box.corners = {Point(0, 0), Point(0.1, 0), Point(0, 0), Point(0, 0.02)};
    box.kind = 1;
    simulation.frameBoxes = {box};
    box.kind = 2;
    simulation.panelBoxes = {box, box};
    simulation.secondaryFlag = true;
    simulation.secondaryValue = -3.25;
    simulation.resultsOutdated = true;
    simulation.textLabels = {label(L"psi", 1)};
}

} // namespace

void populate(ProjectDataD& project)
{
    populateLines(project.constructionLines, 0);
    populateLines(project.optimizedLines, 10);
    populateAreas(project.fillAreas, 0);
    populateAreas(project.boundingAreas, 1);
    populateAreas(project.simulationAreas, 2);
    populateSimulation(project.simulationData);
    // The loader turns the bounding areas to the stored direction.
    project.flowDirection = ProjectDataD::FlowRight;
    // This has to be the vector that belongs to FlowRight, or the loaded project would differ from
    // the saved one.
    project.boundingAreas.flowDirection = Point(1, 0);
    project.fillAreas.flowDirection = Point(0.6, 0.8);
    // Project versions 1 and 2 load with this flag true, so false shows that the stored value came
    // back.
    project.optionFlag = false;
}

} // namespace stream_fixtures
