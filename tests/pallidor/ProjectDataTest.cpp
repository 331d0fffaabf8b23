// The first-generation project documents: clearing, the undo dispatch over
// the pipeline's steps and the bridge data, the bridge-mode conversion of
// borders, the frame summary and the defaults.

#include "project_data.h"

#include "FirstGenerationInst.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Project = project_data_d;
using Line = Project::Line;

Line lineBetween(Point a, Point b)
{
    Line line;
    line.init(a, b);
    return line;
}

std::vector<Line> square(double x0, double y0, double side)
{
    const Point corners[4] = {Point(x0, y0), Point(x0 + side, y0), Point(x0 + side, y0 + side),
                              Point(x0, y0 + side)};
    std::vector<Line> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(lineBetween(corners[i], corners[(i + 1) % 4]));
    return lines;
}

TEST(ProjectDataTest, ClearOfBothClasses)
{
    ProjectDataD base;
    base.constructionLines.addLine(0, 0, 1, 0);
    base.constructionLinesUndo.pushUndo();
    base.currentStep = 2;
    base.optionValues = {{9, 9, 9, 9, 9, 9}};
    base.fileHeader = "kept";
    base.clear(false);
    EXPECT_TRUE(base.constructionLines.lines.empty());
    EXPECT_TRUE(base.constructionLinesUndo.states.empty());
    EXPECT_EQ(base.currentStep, 0);
    EXPECT_EQ(base.optionValues[0], 9);
    EXPECT_EQ(base.fileHeader, "kept");
    EXPECT_EQ(base.loadedFlag, 0);
    base.clear(true);
    EXPECT_EQ(base.optionValues, (std::array<int, 6>{0, 0, 5, 0, 1, 1}));
    EXPECT_EQ(base.monthlySeriesA, std::vector<double>(12, 20.0));
    EXPECT_EQ(base.monthlySeriesD, std::vector<double>(12, 0.7));
    EXPECT_EQ(base.monthlyFlags, std::vector<bool>(12, false));

    Project project;
    EXPECT_EQ(project.printHeader.lines[0], L"Project simulated applying finite elements method");
    EXPECT_EQ(project.projectValue, 0.1);
    EXPECT_EQ(project.loadedFlag, 1);
    EXPECT_EQ(project.months.size(), 12u);
    EXPECT_TRUE(project.simulationData.resultsOutdated);

    project.printHeader.lines[0] = L"mine";
    project.optionValues[2] = 7;
    ci::set_param("boundary_condition_to_increase", project.parameters, 3);
    project.bridgeCoreAreas.resize(2);
    project.bridgeCoreAreasUndo.pushUndo();
    project.fillAreasUndo.pushUndo();
    project.clear(false);
    EXPECT_EQ(project.printHeader.lines[0], L"mine");
    EXPECT_EQ(project.optionValues[2], 7);
    EXPECT_EQ(ci::iparam("boundary_condition_to_increase", project.parameters), 3);
    EXPECT_TRUE(project.bridgeCoreAreas.empty());
    EXPECT_TRUE(project.bridgeCoreAreasUndo.states.empty());
    EXPECT_TRUE(project.fillAreasUndo.states.empty());
}

TEST(ProjectDataTest, DefaultsReplaceTheWholeMap)
{
    Project project;
    ci::set_param("boundary_condition_to_increase", project.parameters, 3);
    project.set_defaults();
    EXPECT_EQ(project.parameters.count("boundary_condition_to_increase"), 0u);
    EXPECT_EQ(ci::iparam("simulation_month", project.parameters), -1);
    EXPECT_EQ(ci::fparam("local_altitude", project.parameters), 230.0f);
    EXPECT_EQ(ci::fparam("Te_min_avrg", project.parameters), 5.0f);
    EXPECT_EQ(project.parameters.count("ie_consensation_check"), 1u);

    std::vector<ci::ParameterMap> environments;
    ASSERT_TRUE(ci::get_param("boundary_conditions", project.parameters, environments));
    ASSERT_EQ(environments.size(), 5u);
    const wchar_t* names[5] = {L"External Wall", L"External Frame", L"Ground", L"Internal Wall",
                               L"Internal Frame"};
    const float red[5] = {0, 0.4f, 0.7f, 1, 1};
    for (std::size_t i = 0; i < 5; ++i)
    {
        std::wstring name;
        ci::get_param("name", environments[i], name);
        EXPECT_EQ(name, names[i]);
        ci::math::vec4<float> color;
        ASSERT_TRUE(ci::get_param("color", environments[i], color));
        EXPECT_EQ(color.x, red[i]);
        for (const char* key : {"custom_temperature", "custom_humidity"})
        {
            std::vector<float> values;
            ASSERT_TRUE(ci::get_param(key, environments[i], values)) << key;
            EXPECT_EQ(values.size(), 12u) << key;
        }
        std::vector<int> heating;
        ASSERT_TRUE(ci::get_param("custom_heating", environments[i], heating));
        EXPECT_EQ(heating, std::vector<int>(12, 1));
    }
    EXPECT_EQ(ci::fparam("phi_sat", environments[3]), 80.0f);
    EXPECT_EQ(ci::fparam("fixed_humidity", environments[2]), 100.0f);
    std::vector<ci::ParameterMap> checks;
    ASSERT_TRUE(ci::get_param("condensation_checks", project.parameters, checks));
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(ci::iparam("internal_condition", checks[1]), 4);
}

TEST(ProjectDataTest, UndoDispatchFollowsTheStep)
{
    Project project;
    const auto fillAreaCount = [&] { return project.fillAreas.areas.size(); };
    project.currentStep = 1;
    project.pushUndo();
    project.fillAreas.areas.resize(3);
    project.boundingAreasUndo.pushUndo();
    project.simulationAreasUndo.pushUndo();
    project.undo();
    EXPECT_EQ(fillAreaCount(), 0u);
    EXPECT_TRUE(project.boundingAreasUndo.states.empty());
    EXPECT_EQ(project.simulationAreasUndo.states.size(), 1u);
    project.redo();
    EXPECT_EQ(fillAreaCount(), 3u);

    // Step 3 touches only its own history.
    project.currentStep = 3;
    project.fillAreasUndo.pushUndo();
    project.pushUndo();
    project.simulationAreas.areas.resize(2);
    project.undo();
    EXPECT_TRUE(project.simulationAreas.areas.empty());
    EXPECT_FALSE(project.fillAreasUndo.states.empty());

    // Step 0: the construction lines and the bridge data together; the fill
    // and boundary histories go.
    project.currentStep = 0;
    project.pushUndo();
    ASSERT_EQ(project.constructionLines.addLine(0, 0, 1, 0), 1);
    project.bridgeCoreAreas.resize(1);
    project.bridgeCoreAreas[0].lines = square(0, 0, 1);
    project.constructionLines.optimizationID = 5;
    project.simulationData.resultsOutdated = false;
    project.undo();
    EXPECT_TRUE(project.constructionLines.lines.empty());
    EXPECT_TRUE(project.bridgeCoreAreas.empty());
    EXPECT_EQ(project.constructionLines.optimizationID, -1);
    EXPECT_TRUE(project.simulationData.resultsOutdated);
    EXPECT_TRUE(project.fillAreasUndo.states.empty());
    project.redo();
    ASSERT_EQ(project.bridgeCoreAreas.size(), 1u);
    EXPECT_EQ(project.bridgeCoreAreas[0].lines.size(), 4u);
    EXPECT_EQ(project.constructionLines.lines.size(), 1u);

    project.currentStep = 7;
    project.pushUndo(); // no such step: nothing
    EXPECT_EQ(project.constructionLinesUndo.states.size(), 2u);
}

// Three borders of one line each: one inside the core area, one outside, one
// adiabatic inside; a fourth inside with its line shared by the first.
AreasD bridgeAreas()
{
    AreasD areas;
    const auto addBorder = [&](Point a, Point b, int type)
    {
        AreasD::AreaBorder border;
        border.material.type = type;
        border.material.conductivity = 0.5;
        AreasD::Vertex va;
        va.position = a;
        AreasD::Vertex vb;
        vb.position = b;
        AreasD::AreaBorder::BorderLine line;
        line.init(a, b);
        line.lineKind = 3;
        line.vertex1 = static_cast<int>(areas.borderVertices.size());
        areas.borderVertices.push_back(va);
        line.vertex2 = static_cast<int>(areas.borderVertices.size());
        areas.borderVertices.push_back(vb);
        border.lines.push_back(line);
        border.boundsMin = Point(std::min(a.x, b.x), std::min(a.y, b.y));
        border.boundsMax = Point(std::max(a.x, b.x), std::max(a.y, b.y));
        areas.borders.push_back(border);
        const int id = static_cast<int>(areas.borderLineIds.size());
        areas.borderLineIds.push_back({static_cast<int>(areas.borders.size()) - 1, 0});
        areas.borderVertices[static_cast<std::size_t>(line.vertex1)].lineIds.push_back(id);
    };
    addBorder(Point(0.2, 0.5), Point(0.8, 0.5), 0);
    addBorder(Point(3, 3), Point(4, 3), 0);
    addBorder(Point(0.2, 0.2), Point(0.8, 0.2), 1);
    // A neighbour whose line joins the first border's two vertices, listed
    // at the first border's start vertex.
    AreasD::AreaBorder neighbour = areas.borders[0];
    neighbour.lines[0].vertex1 = 1;
    neighbour.lines[0].vertex2 = 0;
    areas.borders.push_back(neighbour);
    areas.borderLineIds.push_back({3, 0});
    areas.borderVertices[0].lineIds.push_back(3);
    areas.areas2.resize(areas.borders.size());
    return areas;
}

TEST(ProjectDataTest, ConstructionLinesStepOptimisesWithTheBridgeLines)
{
    // A square drawn by the user with a spur; the bridge core area adds a
    // second square sharing its right side.
    const auto draw = [](ConstructionLinesD& lines)
    {
        for (const Line& line : square(0, 0, 1))
            ASSERT_EQ(lines.addLine(line.v1.x, line.v1.y, line.v2.x, line.v2.y), 1);
        ASSERT_EQ(lines.addLine(0, 0, -0.5, -0.5), 1);
    };
    {
        SCOPED_TRACE("without bridge data");
        ProjectDataD project;
        draw(project.constructionLines);
        bool regenerated = false;
        EXPECT_EQ(project.constructionLinesStep(project.constructionLines, project.optimizedLines,
                                                project.fillAreas, &regenerated),
                  1);
        EXPECT_TRUE(regenerated);
        EXPECT_EQ(project.optimizedLines.lines.size(), 4u);
        EXPECT_EQ(project.constructionLines.lines.size(), 5u);
        // Up to date: nothing to do, and a null flag is fine.
        EXPECT_EQ(project.constructionLinesStep(project.constructionLines, project.optimizedLines,
                                                project.fillAreas, nullptr),
                  1);
        EXPECT_EQ(project.optimizedLines.optimizationID, project.constructionLines.optimizationID);
    }
    {
        SCOPED_TRACE("with a bridge core area");
        Project project;
        draw(project.constructionLines);
        project.bridgeCoreAreas.resize(1);
        project.bridgeCoreAreas[0].lines = square(1, 0, 1);
        bool regenerated = false;
        EXPECT_EQ(project.constructionLinesStep(project.constructionLines, project.optimizedLines,
                                                project.fillAreas, &regenerated),
                  1);
        EXPECT_TRUE(regenerated);
        // Four lines added (one duplicates the shared side); seven remain.
        EXPECT_EQ(project.constructionLines.lines.size(), 9u);
        EXPECT_EQ(project.optimizedLines.lines.size(), 7u);
    }
}

TEST(ProjectDataTest, BridgeModesConvertTheRightBorders)
{
    struct Case
    {
        int mode;
        std::vector<int> converted;
    };
    const Case cases[] = {{0, {}}, {1, {0, 3}}, {2, {1}}};
    for (const Case& c : cases)
    {
        Project project;
        project.bridgeMode = c.mode;
        project.bridgeCoreAreas.resize(1);
        project.bridgeCoreAreas[0].lines = square(0, 0, 1);
        AreasD areas = bridgeAreas();
        EXPECT_EQ(project.preProcessSimulationStep(areas), 1);
        for (int i = 0; i < 4; ++i)
        {
            const bool converted = std::find(c.converted.begin(), c.converted.end(), i) != c.converted.end();
            const auto& border = areas.borders[static_cast<std::size_t>(i)];
            if (i == 2)
            {
                EXPECT_EQ(border.material.conductivity, 0.5) << "adiabatic borders are never touched";
                continue;
            }
            EXPECT_EQ(border.material.type, converted ? 1 : 0) << c.mode << " border " << i;
            EXPECT_EQ(border.material.conductivity, converted ? 0.0 : 0.5) << c.mode << " border " << i;
            EXPECT_EQ(areas.areas2[static_cast<std::size_t>(i)].material.type, converted ? 1 : 0);
        }
        // The first border's line and its neighbour's coincident line.
        const bool firstConverted = c.mode == 1;
        EXPECT_EQ(areas.borders[0].lines[0].lineKind, firstConverted ? 6 : 3) << c.mode;
        EXPECT_EQ(areas.borders[3].lines[0].lineKind, firstConverted ? 6 : 3) << c.mode;
        EXPECT_EQ(areas.borders[1].lines[0].lineKind, c.mode == 2 ? 6 : 3) << c.mode;
    }
}

TEST(ProjectDataTest, BridgeConversionStaysWithinTheSecondAreaList)
{
    Project project;
    project.bridgeMode = 2; // no core area: every eligible border converts
    AreasD areas = bridgeAreas();
    areas.areas2.resize(1);
    EXPECT_EQ(project.preProcessSimulationStep(areas), 1);
    EXPECT_EQ(areas.areas2.size(), 1u);
    EXPECT_EQ(areas.areas2[0].material.type, 1);
    EXPECT_EQ(areas.borders[1].material.type, 1);
    EXPECT_EQ(areas.borders[2].material.conductivity, 0.5);
}

TEST(ProjectDataTest, SummaryAfterASimulation)
{
    Project project;
    project.boundingAreas.settingValues = {1.5, 2.5, 0, 0, 0.13, 0, 0.04};
    SimulationDataD simulation; // no frame box: Uf = 0
    EXPECT_EQ(project.postProcessSimulationStep(simulation), 1);
    const auto& s = project.summary.values;
    EXPECT_EQ(s[0], 2.5);
    EXPECT_EQ(s[1], 1.5);
    EXPECT_EQ(s[4], 0.0);
    EXPECT_EQ(s[7], 0.0);
    EXPECT_DOUBLE_EQ(s[6], -0.17);
    EXPECT_DOUBLE_EQ(s[5], 1 / -0.17);
    EXPECT_EQ(s[8], 0.0);

    // A frame 0.1 wide and 0.07 thick with l2d 0.2: Uf 2, 1/Uf 0.5, R 0.33.
    SimulationDataD frame;
    frame.l2d = 0.2;
    SimulationDataD::BoxDimensions box;
    box.corners = {Point(0, 0), Point(0.1, 0), Point(0, 0), Point(0, 0.07)};
    frame.frameBoxes = {box};
    project.postProcessSimulationStep(frame);
    EXPECT_NEAR(s[4], 2.0, 1e-12);
    EXPECT_NEAR(s[6], 0.33, 1e-12);
    EXPECT_NEAR(s[5], 1 / 0.33, 1e-12);
    EXPECT_NEAR(s[8], 0.07 / 0.33, 1e-12);
}

} // namespace
