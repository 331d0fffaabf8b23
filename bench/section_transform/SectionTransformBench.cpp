// The section transform as the Transform command runs it (Veltrin::transform
// on a project's section) on a section of about 100,000 construction-line
// nodes, 10,000 areas with one seed each, 100 section elements and five
// boundary sets of 10,000 regions with 100 labels each. The floor beside it:
// the same point map over plain copies of every coordinate it moves (node
// positions and seeds, no indexes). Resident memory is read before and after
// ten rounds of every kind.
// Run: section_transform_bench [rounds] (default 10).

#include "Graph2DBoundaryInst.h"
#include "Graph2DInst.h"
#include "Graph2DTransformer.h"
#include "LabelValidator.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationContext.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/SectionElement.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <list>
#include <unistd.h>
#include <vector>

namespace
{

using Vec = ci::math::vec2<double>;
using Vec2f = ci::math::vec2<float>;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
namespace geo = ci::geometry;

// The getters of the graph, the filling of its lists and the loop in buildSection all rely on this
// one number.
constexpr int boundarySets = 5;

// The least a label needs to take part in a transform: one world position that can be read and
// written back. Snapping and drawing do nothing.
class PointLabel : public Veltrin::LabelValidator
{
public:
    explicit PointLabel(const ci::math::vec3<float>& p) : LabelValidator(L"label"), m_point(p) {}
    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        return boost::make_shared<PointLabel>(*this);
    }
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>&,
                               const Veltrin::LabelScreenSettings&) const override
    {
        return false;
    }
    void getTextScreenPosition(const ci::ParameterMap&, const Veltrin::LabelScreenSettings&,
                               ci::math::vec2<float>&) const override
    {
    }
    void drawGL(const Fonts&, const Veltrin::LabelScreenSettings&, bool, const ci::math::vec4<float>&,
                bool) const override
    {
    }
    // With a single position, the getter and the setter below can ignore their index.
    int getNumWorldPositions() const override { return 1; }
    void getWorldPosition(int, ci::math::vec3<float>& p, const Veltrin::LabelScreenSettings&) const override
    {
        p = m_point;
    }
    void setWorldPosition(int, const ci::math::vec3<float>& p, const Veltrin::LabelScreenSettings&) override
    {
        m_point = p;
    }
    // Held in single precision, unlike the graph nodes, so repeated transforms round it more
    // coarsely.
    ci::math::vec3<float> m_point;
};

// The 2D graph whose areas set has five boundary sets.
class BenchGraph : public ci::heat_conduction_2d::ValidatorGraph<double>
{
public:
    using ci::heat_conduction_2d::ValidatorGraph<double>::ValidatorGraph;
    // Reports five whatever the lists hold, and the getters below index them unchecked. Both lists
    // therefore need five entries before a caller asks for set k.
    int getNumBoundaryValidators(int, int) const override { return boundarySets; }
    NodePtr getBoundaryValidator(int, int, int k) const override
    {
        return boundaries[static_cast<std::size_t>(k)];
    }
    NodePtr getDictionaryValidator(int, int, int k) const override
    {
        return dictionaries[static_cast<std::size_t>(k)];
    }
    // Parallel to the dictionaries: entry k of both belongs to the same boundary set.
    std::vector<NodePtr> boundaries;
    std::vector<NodePtr> dictionaries;
};

class BenchProject : public Veltrin::ProjectData
{
public:
    // The base class first makes a graph of its own. The bench graph takes over its tasks,
    // simulation context and image library, which must be read before the pointer is replaced.
    BenchProject()
        : ProjectData(boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(),
                      Veltrin::Settings(), Veltrin::ProjectDataSettings())
    {
        graph = boost::make_shared<BenchGraph>(Vec(2, 2), m_validatorGraph->getTasks(),
                                               m_validatorGraph->getSimulationContext(),
                                               m_validatorGraph->getImageLibrary());
        m_validatorGraph = graph;
        // The context is the one handed on from the replaced graph, so it has to be pointed at the
        // new one.
        getSimulationContext()->setValidatorGraph(m_validatorGraph);
    }
    // The same object as m_validatorGraph under its own type, which gives access to the boundary
    // lists without a cast.
    boost::shared_ptr<BenchGraph> graph;
};

// The node must hold a Graph2DAlgorithmValidator, as the first cast is dereferenced unchecked. A
// graph of another type than G comes back as null, and the callers here dereference that too, so G
// has to match.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(node)->getGraph());
}

// n x n unit squares as cycles with one seed each.
template <class G> void squares(G& graph, int n)
{
    // For n = 100 this gives 10,000 squares over 101 x 101 = 10,201 distinct corner positions,
    // since neighbours touch.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
        {
            auto* cycle = graph.addCycle(
                std::list<Vec>{Vec(c, r), Vec(c + 1, r), Vec(c + 1, r + 1), Vec(c, r + 1)}, nullptr);
            // The seed lies in the middle of its square, away from every side.
            cycle->setContainedPoints(std::list<Vec>{Vec(c + 0.5, r + 0.5)});
        }
}

void buildSection(BenchProject& project)
{
    BenchGraph& graph = *project.graph;
    graph.clear(true);
    // Lines: a 316 x 317 lattice of nodes with its horizontal and vertical arches.
    const auto lines = graphOf<geo::LinesGraph2D>(graph.getConstructionLinesValidator(0));
    // 316 x 317 gives 100,172 nodes, with 315 x 317 + 316 x 316 = 199,711 arches between them.
    const int columns = 316;
    const int rows = 317;
    // Kept row by row, so node (r, c) is at r * columns + c: row 2, column 3 is entry 635.
    std::vector<geo::LinesGraph2D::node_t*> nodes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            nodes.push_back(lines->addNode(Vec(c * 0.01, r * 0.01), false, 0));
    // A second pass, because a vertical arch needs the node of the next row to exist already.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            // Without this test the last node of a row would be joined to the first node of the
            // next one; the test on r below keeps the index inside the list.
            if (c + 1 < columns)
                lines->addArch(nodes[r * columns + c], nodes[r * columns + c + 1]);
            if (r + 1 < rows)
                lines->addArch(nodes[r * columns + c], nodes[(r + 1) * columns + c]);
        }
    squares(*graphOf<geo::AreasGraph2D>(graph.getAreasValidator(0, 0)), 100);

    const auto elements = graphOf<geo::ElementsGraph2D>(graph.getElementsGroupValidator(0, 0));
    std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>> list;
    for (int i = 0; i < 100; ++i)
    {
        auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
        element->m_v1 = {Vec(i, 0), Vec(i, 0)};
        element->m_v2 = {Vec(i, 1), Vec(i, 1)};
        element->m_width = 0.5;
        list.push_back(element);
    }
    // The elements live in the parameter map, not among the nodes of the graph, so collect does
    // not count them in the floor.
    elements->getParameterMap()["section_elements"] = list;

    // Boundary and dictionary are appended in the same pass, which keeps their indexes paired.
    for (int k = 0; k < boundarySets; ++k)
    {
        auto boundary = boost::make_shared<geo::BoundaryGraph2D>(Vec(2, 2), true);
        squares(*boundary, 100);
        graph.boundaries.push_back(boost::make_shared<geo::Graph2DAlgorithmValidator>("boundary", boundary));
        auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
        for (int i = 0; i < 100; ++i)
            dictionary->connect(boost::make_shared<PointLabel>(ci::math::vec3<float>(i, i, 1)), "labels");
        graph.dictionaries.push_back(dictionary);
    }
}

// Every coordinate the transform moves, as plain copies.
struct Coordinates
{
    std::vector<Vec> points;
};

// Copies the positions before any transform runs, so the floor later moves its own data and leaves
// the project alone. The lambdas are generic because the graphs have different node and cycle
// types.
Coordinates collect(const BenchGraph& graph)
{
    Coordinates out;
    const auto add = [&out](const auto& g)
    {
        for (const auto* node : g.getNodes())
            out.points.push_back(node->position);
    };
    const auto addCyclic = [&](const auto& g)
    {
        add(g);
        for (const auto* cycle : g.getCycles())
            for (const Vec& p : cycle->getContainedPoints())
                out.points.push_back(p);
    };
    add(*graphOf<geo::LinesGraph2D>(graph.getConstructionLinesValidator(0)));
    addCyclic(*graphOf<geo::AreasGraph2D>(graph.getAreasValidator(0, 0)));
    addCyclic(*graphOf<geo::ElementsGraph2D>(graph.getElementsGroupValidator(0, 0)));
    for (const NodePtr& b : graph.boundaries)
        add(*graphOf<geo::BoundaryGraph2D>(b));
    return out;
}

// The second field of statm is the resident size in pages: 25,600 pages of 4,096 bytes are 100 MB.
// If the file cannot be read, the result is 0.
double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The name alone describes the mirrors and the centring; the other kinds add their parameters to
// this map.
ci::ParameterMap named(const char* name)
{
    return ci::ParameterMap{{"__descriptor_name__", std::string(name)}};
}

// Each kind states its numbers twice, as parameters of the transform and inside the point map; a
// change to one needs the same change in the other.
struct Kind
{
    const char* name;
    ci::ParameterMap transformation;
    // The floor's point map.
    Vec (*map)(const Vec&);
};

// The order matters: main takes entry 1 as the rotation for its breakdown by graph.
std::vector<Kind> kinds()
{
    ci::ParameterMap translation = named("__traslation__");
    translation["traslation"] = Vec2f(0.25f, -0.5f);
    ci::ParameterMap rotation = named("__rotation__");
    rotation["rotation"] = 30.0f;
    rotation["center"] = Vec2f(1, 1);
    ci::ParameterMap scale = named("__scale__");
    // Factors close to 1 keep the coordinates in range although the rounds accumulate: ten rounds
    // stretch x by about 1.105 about the centre.
    scale["scale"] = Vec2f(1.01f, 0.99f);
    scale["center"] = Vec2f(1, 1);
    // The lambdas capture nothing, which lets them convert to the plain function pointer. The map
    // for the centring subtracts a fixed 1.5 and searches for no centre, so its floor holds only
    // the moving of the points.
    return {
        {"translation", translation, [](const Vec& p) { return Vec(p.x + 0.25, p.y - 0.5); }},
        {"rotation", rotation,
         [](const Vec& p)
         {
             // Turns counterclockwise about (1, 1): the point (2, 1) goes to about (1.866, 1.5).
             // The sine and cosine are written per point, so they may count in the floor of this
             // kind.
             const double a = 30.0 / 180.0 * M_PI;
             return Vec(1 + (p.x - 1) * std::cos(a) - (p.y - 1) * std::sin(a),
                        1 + (p.x - 1) * std::sin(a) + (p.y - 1) * std::cos(a));
         }},
        {"scale", scale, [](const Vec& p) { return Vec(1 + (p.x - 1) * 1.01, 1 + (p.y - 1) * 0.99); }},
        {"horizontal mirror", named("__h_mirror__"), [](const Vec& p) { return Vec(-p.x, p.y); }},
        {"vertical mirror", named("__v_mirror__"), [](const Vec& p) { return Vec(p.x, -p.y); }},
        {"centre to the origin", named("__center_to_selected_nodes__"),
         [](const Vec& p) { return Vec(p.x - 1.5, p.y - 1.5); }},
    };
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of the process: on a busy machine the wall time also counts
// the waits for a core.
double cpuSeconds()
{
    // This clock adds up all threads of the process, so with parallel work it can exceed the wall
    // time.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and, like a negative count, becomes one round, so the
    // medians below always have a value.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    auto project = boost::make_shared<BenchProject>();
    buildSection(*project);
    Coordinates floor = collect(*project->graph);
    std::printf("section: %zu coordinates moved per transform, %d rounds per kind\n", floor.points.size(),
                rounds);
    std::printf("%-22s %12s %10s %12s %8s\n", "kind", "transform s", "cpu s", "floor s", "ratio");

    const double residentBefore = residentMb();
    // All kinds and rounds work on the same project, each starting from the geometry the previous
    // one left; the floor's copies move along in the same way.
    for (const Kind& kind : kinds())
    {
        const ci::ParameterMap parameters{{"transformation", kind.transformation}};
        std::vector<double> times;
        std::vector<double> cpuTimes;
        std::vector<double> floors;
        for (int r = 0; r < rounds; ++r)
        {
            // The processor clock starts after the wall clock and is read before it, so its
            // interval lies inside the wall interval.
            auto start = Clock::now();
            const double cpuStart = cpuSeconds();
            Veltrin::transform(project, 0, parameters, {});
            cpuTimes.push_back(cpuSeconds() - cpuStart);
            times.push_back(seconds(start));

            start = Clock::now();
            for (Vec& p : floor.points)
                p = kind.map(p);
            floors.push_back(seconds(start));
        }
        // Sorting puts the median in the middle and the slowest round at the back. With ten
        // rounds, entry 5 is the upper of the two middle values.
        std::sort(times.begin(), times.end());
        std::sort(cpuTimes.begin(), cpuTimes.end());
        std::sort(floors.begin(), floors.end());
        const double median = times[times.size() / 2];
        const double floorMedian = floors[floors.size() / 2];
        std::printf("%-22s %12.4f %10.4f %12.5f %8.1f   (max %.4f s, resident %.1f MB)\n", kind.name, median,
                    cpuTimes[cpuTimes.size() / 2], floorMedian, median / floorMedian, times.back(),
                    residentMb());
    }
    // The first reading was taken after the section and the floor were built, so the difference
    // shows what the rounds left behind, not the size of the model.
    std::printf("resident memory: %.1f MB before the rounds, %.1f MB after\n", residentBefore, residentMb());

    // Where a rotation's time goes, graph by graph.
    const ci::ParameterMap rotation = kinds()[1].transformation;
    const BenchGraph& graph = *project->graph;
    // Calls transformGraph on one graph directly, once and without a median. What the rotation row
    // above takes beyond these times belongs to the rest of the project's transform.
    const auto timed = [&rotation](const char* what, auto& g)
    {
        const auto start = Clock::now();
        Veltrin::transformGraph(g, rotation);
        std::printf("  rotation of the %-16s %8.4f s\n", what, seconds(start));
    };
    timed("lines graph", *graphOf<geo::LinesGraph2D>(graph.getConstructionLinesValidator(0)));
    timed("areas graph", *graphOf<geo::AreasGraph2D>(graph.getAreasValidator(0, 0)));
    // One of five equal sets, so the whole transform meets about five times this work.
    timed("first boundary", *graphOf<geo::BoundaryGraph2D>(graph.boundaries[0]));
    return 0;
}
