// The label kinds at 1920 x 1080.
//   1. A hit-test scan of 100 mouse positions over 1,000 laid-out labels (200
//      each of screen, world, directed, dimension and sample labels) and one
//      snap-point query of every label, against a plain loop over the same
//      1,000 cached boxes (an inclusive box test per mouse position; the nine
//      box points unprojected per label). Target: at most three times.
//   2. 500 sample labels (temperature, flow and material) resampling a
//      100,000-triangle second-order result after a step change, against 500
//      direct calls of the manager's samplers at the same points. Target: at
//      most 1.5 times. Then a redraw without a change: the labels that sample
//      are counted (expected 0).
//
// Usage: label_kinds_bench [repeats]

#include "LabelValidator.h"
#include "ScreenLabelValidator.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "WorldDimensionLabelValidator.h"
#include "WorldDirectedLabelValidator.h"
#include "WorldLabelValidator.h"
#include "WorldSampleLabelValidator.h"

#include "../common/QuadraticResult.h"
#include "../common/ResultProject.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using Clock = std::chrono::steady_clock;
using Vec2f = ci::math::vec2<float>;
using Vec3f = ci::math::vec3<float>;
using Vec2d = ci::math::vec2<double>;
using Vec3d = ci::math::vec3<double>;
using Label = boost::shared_ptr<Veltrin::LabelValidator>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Loads the font the labels are laid out with. The directory macro must be a string literal, since
// it is joined to the file name at compile time. A file that can't be opened, or a load result
// other than 1, ends the whole program with status 1.
boost::shared_ptr<ci::rendering::OGLText<wchar_t>> programFont()
{
    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    std::ifstream file(VELTRIN_FONTS_DIR "/en_US/font1.ogf", std::ios::binary);
    std::vector<unsigned char> texels;
    if (!file || font->load(file, texels) != 1)
    {
        std::fprintf(stderr, "the program's font is built with the veltrin_fonts target\n");
        std::exit(1);
    }
    return font;
}

// Turns a label into the given kind: its "label" entry is replaced by one that holds only the
// descriptor name, and makeDefault then fills in the rest from the label descriptors. Parameters
// set earlier are lost with the old entry, so call this before any setLabelParam.
void makeKind(Veltrin::LabelValidator& label, const std::string& kind)
{
    ci::ParameterMap map = label.getParameterMap();
    map["label"] = ci::ParameterMap{{"__descriptor_name__", kind}};
    ci::makeDefault(map, ci::ParameterMapVector(Veltrin::LabelValidator::m_descriptors), true, true);
    label.setParameterMap(map, true);
}

// World x in [0, 19.2] and y in [0, 10.8]: 100 pixels per unit.
Veltrin::LabelScreenSettings screen()
{
    ci::math::matrix4x4<double> m;
    double* d = m.data();
    // Only the scale and the translation are set, in column-major order. World x = 9.6 gives 9.6 *
    // 2 / 19.2 - 1 = 0, the middle of the view, which is pixel 960.
    d[0] = 2.0 / 19.2;
    d[5] = 2.0 / 10.8;
    d[12] = -1.0;
    d[13] = -1.0;
    Veltrin::LabelScreenSettings s;
    s.init(m, m, kWidth, kHeight, 1.0, false, {}, {}, {}, {}, 0.0f, 0.0f, 0, false, 40);
    return s;
}

// A label's box as getExtents reports it, in pixels. The position is the lower left corner, with y
// counted upwards from the bottom of the view.
struct Box
{
    Vec2f position;
    Vec2f size;
};

void hitBench(int repeats)
{
    const auto font = programFont();
    const Veltrin::LabelValidator::Fonts fonts{font};
    const Veltrin::LabelScreenSettings s = screen();
    // A fixed seed, so repeated runs of one build place the same labels and mouse positions and
    // their figures can be compared.
    std::mt19937 random(7);
    // Positions stay 0.5 units, or 50 pixels, inside the view's edges.
    std::uniform_real_distribution<float> x(0.5f, 18.7f);
    std::uniform_real_distribution<float> y(0.5f, 10.3f);
    std::vector<Label> labels;
    const char* kinds[] = {"__screen__", "__world__", "__world_directed__", "__world_dimension__",
                           "__world_sample__"};
    auto units = boost::make_shared<ci::UnitsManager>();
    for (int i = 0; i < 1000; ++i)
    {
        const int k = i % 5;
        Label label;
        switch (k)
        {
        case 0:
            label = boost::make_shared<Veltrin::ScreenLabelValidator>(L"screen");
            break;
        case 1:
            label = boost::make_shared<Veltrin::WorldLabelValidator>(L"world");
            break;
        case 2:
            label = boost::make_shared<Veltrin::WorldDirectedLabelValidator>(L"directed");
            break;
        case 3:
            label = boost::make_shared<Veltrin::WorldDimensionLabelValidator>(L"dimension");
            break;
        default:
            label = boost::make_shared<Veltrin::WorldSampleLabelValidator>(L"sample");
            break;
        }
        makeKind(*label, kinds[k]);
        label->setUnitsManager(units);
        const Vec3f p(x(random), y(random), 0.0f);
        // A screen label takes its position as a fraction of the view, the other kinds in world
        // units: x = 4.8 becomes 4.8 / 19.2 = 0.25 for a screen label.
        if (k == 0)
            label->setLabelParam("position", Vec2f(p.x / 19.2f, p.y / 10.8f));
        else
            label->setLabelParam("position", p);
        label->setLabelParam("text", std::wstring(L"Label ") + std::to_wstring(i));
        label->setLabelParam("point_position_0", Vec3f(x(random), y(random), 0.0f));
        label->setLabelParam("point_position_1", Vec3f(x(random), y(random), 0.0f));
        label->validate();
        const ci::ParameterMap& params = label->getLabelParams();
        // The layout is built here, after the last parameter is set and before the clock starts,
        // so the timed scan doesn't pay for a first layout.
        label->validateLayoutCache(params, label->getOGLText(fonts, params), s);
        labels.push_back(label);
    }
    std::vector<Box> boxes;
    for (const Label& label : labels)
    {
        // The plain loop gets the labels' own boxes, so both sides work on the same geometry.
        Vec2f tp, ts, bp, bs;
        label->getExtents(fonts, s, tp, ts, bp, bs, false, -1);
        boxes.push_back({bp, bs});
    }
    std::vector<Vec2d> mice;
    std::uniform_real_distribution<double> mx(0.0, kWidth);
    std::uniform_real_distribution<double> my(0.0, kHeight);
    for (int i = 0; i < 100; ++i)
        mice.emplace_back(mx(random), my(random));
    const double tolerance = 3.0;

    // The fastest repeat counts here, not the median; the huge start value makes the first repeat
    // always replace it.
    double labelTime = 1e30;
    double plainTime = 1e30;
    long hits = 0;
    long plainHits = 0;
    double snapSum = 0.0;
    double plainSnapSum = 0.0;
    const ci::math::matrix4x4<double>& inverse = s.m_viewProjInv;
    for (int r = 0; r < repeats; ++r)
    {
        // Counts and sums start again in each repeat, so the printed values are those of one pass
        // and don't grow with the number of repeats.
        hits = 0;
        snapSum = 0.0;
        auto start = Clock::now();
        std::vector<Vec3f> snaps;
        for (const Vec2d& mouse : mice)
            for (const Label& label : labels)
            {
                int sub = 0;
                Vec2f grab;
                Vec3f world;
                hits += label->hitTest(mouse, Vec3d(0, 0, 0), tolerance, fonts, s, sub, grab, world) ? 1 : 0;
            }
        // Adding up a coordinate of the last snap point uses the query's result; the sum is
        // printed at the end, so the work can't be optimized away.
        for (const Label& label : labels)
            if (label->getWorldSnapPositions(snaps, s))
                snapSum += snaps.back().x;
        labelTime = std::min(labelTime, bench::secondsSince(start));

        plainHits = 0;
        plainSnapSum = 0.0;
        start = Clock::now();
        for (const Vec2d& mouse : mice)
        {
            // Mouse y counts down from the top while the boxes count up from the bottom, so it is
            // flipped once per mouse position: y = 100 becomes 980.
            const double up = kHeight - mouse.y;
            for (const Box& b : boxes)
                plainHits +=
                    b.position.x - tolerance <= mouse.x && mouse.x <= b.position.x + b.size.x + tolerance &&
                            b.position.y - tolerance <= up && up <= b.position.y + b.size.y + tolerance
                        ? 1
                        : 0;
        }
        std::vector<Vec3f> points(9);
        const double* m = inverse.data();
        for (const Box& b : boxes)
        {
            // Pixels to clip space: 0 becomes -1, 960 becomes 0 and 1920 becomes 1. The inverse
            // matrix then takes the box's lower left corner to world space.
            const double nx = (b.position.x / kWidth - 0.5) * 2.0;
            const double ny = (b.position.y / kHeight - 0.5) * 2.0;
            const double cx = nx * m[0] + ny * m[4] + m[12];
            const double cy = nx * m[1] + ny * m[5] + m[13];
            // The box's size in world units. Only the diagonal terms are used, which is enough
            // because the view has no rotation: 100 pixels give 100 / 1920 * 2 * 9.6 = 1 unit.
            const double dx = b.size.x / kWidth * 2.0 * m[0];
            const double dy = b.size.y / kHeight * 2.0 * m[5];
            // The points form a 3 x 3 grid, with i % 3 as the column and i / 3 as the row. Index 5
            // is column 2, row 1, the middle of the right edge; index 8 is the upper right corner.
            for (int i = 0; i < 9; ++i)
                points[static_cast<std::size_t>(i)] =
                    Vec3f(static_cast<float>(cx + dx * (i % 3) / 2.0),
                          static_cast<float>(cy + dy * (i / 3) / 2.0), 0.0f);
            plainSnapSum += points[8].x;
        }
        plainTime = std::min(plainTime, bench::secondsSince(start));
    }
    std::printf(
        "1. hit scan (100 x 1000) + snap query (1000): labels %.3f ms (%ld hits), plain boxes %.3f ms "
        "(%ld hits); ratio %.2f (target <= 3) [%g %g]\n",
        labelTime * 1e3, hits, plainTime * 1e3, plainHits, labelTime / plainTime, snapSum, plainSnapSum);
}

// A 2 m x 1 m section of two materials refined to about `target` triangles.
boost::shared_ptr<hc::SimulationData2D> section(double target,
                                                boost::shared_ptr<ci::geometry::BoundaryGraph2D>& graph)
{
    using Vec = ci::math::vec2<double>;
    // The graph is handed back through the parameter because the caller stores it in the project
    // next to the mesh.
    graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
    const double lambdas[] = {0.04, 1.6};
    for (int k = 0; k < 2; ++k)
    {
        hc::Material m;
        m.m_strName = k == 0 ? L"Insulation" : L"Concrete";
        m.m_conductivity = ci::math::vec3<double>(lambdas[k], lambdas[k], lambdas[k]);
        // Two unit squares side by side, x from 0 to 1 and from 1 to 2. They meet at x = 1, where
        // the conductivity changes.
        auto* cycle =
            graph->addCycle(std::list<Vec>{Vec(k, 0), Vec(k + 1, 0), Vec(k + 1, 1), Vec(k, 1)}, nullptr);
        graph->updateCycle(cycle, m);
    }
    auto mesh = boost::make_shared<hc::SimulationData2D>(graph, boost::shared_ptr<hc::BoundarySolver>(),
                                                         hc::Material::FlowHorizontal,
                                                         hc::Material::ConvectionRadiation, false);
    // Stops at 90 percent of the target, 90,000 triangles for 100,000, or after 30 rounds, so a
    // refinement that no longer adds triangles can't loop forever. The count reached is printed by
    // the caller.
    for (int round = 0; round < 30 && double(mesh->getTriangles().size()) < 0.9 * target; ++round)
    {
        hc::SimulationAnalysis2D analysis;
        // The vector needs one entry per present triangle, so it is built anew each round as the
        // mesh grows.
        mesh->refine(std::vector<double>(mesh->getTriangles().size(), 3.0 / target), analysis, 0);
    }
    return mesh;
}

void sampleBench(int repeats)
{
    using Vec = ci::math::vec2<double>;
    boost::shared_ptr<ci::geometry::BoundaryGraph2D> graph;
    const auto mesh = section(100000.0, graph);
    // The phase tilts the field along y, so each step has other values at the same point: at (1,
    // 1) phase 0 gives 14 and phase 3 gives 17.
    const auto field = [](const Vec& p, double phase)
    { return 20.0 - 8.0 * p.x + 2.0 * p.x * p.y + phase * p.y; };
    const auto first = bench_common::quadraticResult(*mesh, [&](const Vec& p) { return field(p, 0.0); });
    const auto analysis = boost::make_shared<hc::SimulationAnalysis2D>(
        mesh, first, boost::make_shared<hc::SimulationAnalysis2D>(Vec(1, 0)), false, 1, 3);
    std::vector<boost::any> steps;
    // The steps use phases 1 to 4, so no two are alike and none equals the first result. They
    // share one mesh and one analysis; only the temperatures change.
    for (int k = 0; k < 4; ++k)
        steps.emplace_back(ci::ParameterMap{
            {"simulation_result",
             bench_common::quadraticResult(*mesh, [&](const Vec& p) { return field(p, k + 1.0); })},
            {"simulation_analysis", analysis}});
    const bench_common::ResultProject project;
    project.simulator->getParameterMap()["simulation_1"] = ci::ParameterMap{
        {"simulation_data", mesh},    {"simulation_result", first}, {"simulation_analysis", analysis},
        {"boundary_graph", graph},    {"dynamic_steps", steps},     {"dynamic_start_time", 0.0},
        {"dynamic_end_time", 14400.0}};
    auto units = boost::make_shared<ci::UnitsManager>();
    auto manager =
        boost::make_shared<hc::SimulationResultGUIManager>(units, project.simulator, project.dictionary);

    std::mt19937 random(11);
    std::uniform_real_distribution<double> px(0.01, 1.99);
    std::uniform_real_distribution<double> py(0.01, 0.99);
    const char* types[] = {"temperature", "flow", "material"};
    std::vector<boost::shared_ptr<Veltrin::WorldSampleLabelValidator>> labels;
    std::vector<Vec3d> points;
    for (int i = 0; i < 500; ++i)
    {
        auto label = boost::make_shared<Veltrin::WorldSampleLabelValidator>(L"sample");
        makeKind(*label, "__world_sample__");
        label->setUnitsManager(units);
        label->setLabelParam("text", std::wstring());
        // The types take turns by i % 3, giving 167 temperature, 167 flow and 166 material labels.
        // The switch in the direct pass relies on the same order.
        label->setLabelParam("sample_type", std::string(types[i % 3]));
        label->setLabelParam("auto_height", false);
        // The points are kept in double for the direct calls, while the label gets them rounded to
        // float. They stay 0.01 inside the section's outline.
        points.emplace_back(px(random), py(random), 0.0);
        label->setLabelParam("point_position_0", Vec3f(static_cast<float>(points.back().x),
                                                       static_cast<float>(points.back().y), 0.0f));
        labels.push_back(label);
    }
    std::printf("%zu triangles, second order\n", mesh->getTriangles().size());

    double labelTime = 1e30;
    double directTime = 1e30;
    // Counts on through the repeats and is taken modulo 4, so the steps run 0, 1, 2, 3, 0 and two
    // successive repeats never show the same one. Without a change the labels would have nothing
    // to resample.
    int step = 0;
    std::wstring text;
    for (int r = 0; r < repeats; ++r)
    {
        // The step change; its result is loaded before either pass is timed.
        manager->setCurrentSimulation(0, step++ % 4);
        manager->getCurrentTemperatureData();
        auto start = Clock::now();
        for (const auto& label : labels)
        {
            // The manager is handed over before validate, as in the redraw pass below, so that the
            // label can sample from the step now shown.
            label->setSimulationManager(manager);
            label->validate();
        }
        labelTime = std::min(labelTime, bench::secondsSince(start));

        start = Clock::now();
        hc::Material material;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // The labels' own tolerance, so that the direct calls search under the same
            // conditions.
            const double t = Veltrin::WorldSampleLabelValidator::samplingTolerance;
            switch (i % 3)
            {
            case 0:
                manager->sampleTemperature(points[i], t, 2, text);
                break;
            case 1:
                manager->sampleFlow(points[i], t, 2, text);
                break;
            default:
                manager->sampleMaterial(points[i], t, material);
                break;
            }
        }
        directTime = std::min(directTime, bench::secondsSince(start));
    }
    // A redraw without a change.
    int sampling = 0;
    for (const auto& label : labels)
    {
        // The step is still that of the last repeat. Validity is read after the manager is set and
        // before validate, because validating first would hide a label that had to sample again.
        label->setSimulationManager(manager);
        sampling += label->isValid() ? 0 : 1;
        label->validate();
    }
    std::printf(
        "2. resampling 500 labels after a step change: labels %.3f ms, direct samplers %.3f ms; ratio %.2f "
        "(target <= 1.5); a redraw without a change samples %d labels\n",
        labelTime * 1e3, directTime * 1e3, labelTime / directTime, sampling);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // A font that can't be loaded ends the program in this first part, before the second runs.
    // Otherwise the status is 0 even when a target is missed; the ratios have to be read from the
    // output.
    hitBench(repeats);
    sampleBench(repeats);
    return 0;
}
