#include "WallFloorJunctionDrawing.h"

#include "../triangle/ConstructionDetail.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace bench_common
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Vec = ci::math::vec2<double>;
using Graph = hc::ValidatorGraph<double>;
using triangle_bench::DetailMaterial;

template <class G> boost::shared_ptr<G> documentOf(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary(const Graph& graph)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        graph.getDictionaryValidator(0, 0, 0));
}

hc::Material material(DetailMaterial which)
{
    struct Row
    {
        DetailMaterial which;
        const wchar_t* name;
        double conductivity, density, specificHeat;
    };
    // Design values of EN ISO 10456 for the usual products.
    static const Row rows[] = {
        {DetailMaterial::Plaster, L"Lime-cement plaster", 0.8, 1600, 1000},
        {DetailMaterial::Masonry, L"Hollow clay block (webs)", 0.6, 1200, 1000},
        {DetailMaterial::Insulation, L"EPS", 0.035, 20, 1450},
        {DetailMaterial::Render, L"Render", 0.9, 1800, 1000},
        {DetailMaterial::Concrete, L"Reinforced concrete", 2.3, 2300, 1000},
        {DetailMaterial::ImpactInsulation, L"Impact sound insulation", 0.04, 100, 1030},
        {DetailMaterial::Membrane, L"PE membrane", 0.33, 980, 1800},
        {DetailMaterial::Screed, L"Cement screed", 1.4, 2000, 1000},
    };
    hc::Material m;
    if (which == DetailMaterial::Air)
    {
        m.m_strName = L"Air cell";
        m.m_type = hc::Material::Cavity;
        m.m_cavityType = hc::Material::Cavity6946Unventilated;
        m.m_conductivity = {0.025, 0.025, 0.025};
        m.m_dVolumetricMass = 1.2;
        return m;
    }
    for (const auto& row : rows)
        if (row.which == which)
        {
            m.m_strName = row.name;
            m.m_conductivity = {row.conductivity, row.conductivity, row.conductivity};
            m.m_dVolumetricMass = row.density;
            m.m_dSpecificThermalCapacity = row.specificHeat;
        }
    return m;
}

bool onSegment(const Vec& p, const Vec& a, const Vec& b)
{
    const Vec ab = b - a, ap = p - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y;
    const double along = (ab.x * ap.x + ab.y * ap.y) / length2;
    return std::fabs(ab.x * ap.y - ab.y * ap.x) <= 1e-9 && along >= -1e-9 && along <= 1 + 1e-9;
}

// The boundary panel: a new condition with the next id and its "flows" values.
int addCondition(const Graph& graph, const wchar_t* name, const char* type, const ParameterMap& flows)
{
    const auto node = dictionary(graph);
    const int id = static_cast<int>(node->getValidators("boundaries").size());
    auto condition = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", hc::Boundary::getParamDescriptors());
    ParameterMap map = condition->getParameterMap();
    hc::Boundary::makeDefault(map);
    map["id"] = id;
    map["name"] = std::wstring(name);
    map["type"] = std::string(type);
    auto variant = boost::any_cast<ParameterMap>(map["flows"]);
    for (const auto& [key, value] : flows)
        variant[key] = map[key] = value;
    map["flows"] = variant;
    condition->setParameterMap(map, true);
    node->connect(condition, "boundaries", "boundary" + std::to_string(id));
    return id;
}

// The Boundary tab: every arch on the segment from a to b takes the condition.
int assign(const Graph& graph, const Vec& a, const Vec& b, int id)
{
    const auto boundary = documentOf<ci::geometry::BoundaryGraph2D>(graph.getBoundaryValidator(0, 0, 0));
    int assigned = 0;
    for (auto* arch : boundary->getArches())
        if (onSegment(arch->v1, a, b) && onSegment(arch->v2, a, b))
        {
            arch->boundaryID = id;
            ++assigned;
        }
    graph.getBoundaryValidator(0, 0, 0)->invalidate();
    return assigned;
}

} // namespace

bool drawWallFloorJunction(const Graph& graph)
{
    const auto detail = triangle_bench::wallFloorJunction();
    const auto lines = documentOf<ci::geometry::LinesGraph2D>(graph.getConstructionLinesValidator(0));
    std::set<double> xs, ys;
    for (std::size_t s = 0; s < detail.segments.size(); s += 2)
    {
        const auto a = std::size_t(detail.segments[s]), b = std::size_t(detail.segments[s + 1]);
        const Vec pa(detail.points[2 * a], detail.points[2 * a + 1]);
        const Vec pb(detail.points[2 * b], detail.points[2 * b + 1]);
        ci::geometry::addLine(*lines, pa, pb, nullptr, nullptr, true, 1e-9);
        xs.insert({pa.x, pb.x});
        ys.insert({pa.y, pb.y});
    }
    graph.getConstructionLinesValidator(0)->invalidate();
    if (!graph.getAreasValidator(0, 0)->validate())
        return false;
    const auto pslgLines = documentOf<ci::geometry::LinesGraph2D>(graph.getPSLGConstructionLinesValidator(0));
    const auto areas = documentOf<ci::geometry::AreasGraph2D>(graph.getAreasValidator(0, 0));
    // Every cell of the grid the segments lie on has its centre inside one region.
    const std::vector<double> gx(xs.begin(), xs.end()), gy(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < gx.size(); ++i)
        for (std::size_t j = 0; j + 1 < gy.size(); ++j)
        {
            const Vec centre(0.5 * (gx[i] + gx[i + 1]), 0.5 * (gy[j] + gy[j + 1]));
            const DetailMaterial which = triangle_bench::wallFloorJunctionMaterialAt(centre.x, centre.y);
            if (which == DetailMaterial::Outside)
                continue;
            ci::geometry::floodFill(*pslgLines, *areas, centre, material(which),
                                    boost::function1<void, ci::geometry::AreasGraph2D::cycle_set_t&>());
        }
    ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
    graph.getAreasValidator(0, 0)->invalidate();
    if (!graph.getBoundaryValidator(0, 0, 0)->validate())
        return false;

    const int inside = addCondition(graph, L"Internal", "environment_air",
                                    {{"air_temperature", 20.0},
                                     {"surface_resistance_type", std::string("fixed")},
                                     {"surface_resistance", 0.13}});
    const int outside = addCondition(graph, L"External", "environment_air",
                                     {{"air_temperature", 0.0},
                                      {"surface_resistance_type", std::string("fixed")},
                                      {"surface_resistance", 0.04}});
    const int cut = addCondition(graph, L"Cut", "adiabatic", {});
    const struct
    {
        Vec a, b;
        int id;
    } assignments[] = {
        {Vec(0, 0), Vec(0, 1.285), inside},        {Vec(0, 1.571), Vec(0, 3), inside},
        {Vec(-2.5, 1.285), Vec(0, 1.285), inside}, {Vec(-2.5, 1.571), Vec(0, 1.571), inside},
        {Vec(0.425, 0), Vec(0.425, 3), outside},   {Vec(0, 0), Vec(0.425, 0), cut},
        {Vec(0, 3), Vec(0.425, 3), cut},           {Vec(-2.5, 1.285), Vec(-2.5, 1.571), cut},
    };
    for (const auto& assignment : assignments)
        if (assign(graph, assignment.a, assignment.b, assignment.id) == 0)
            return false;
    return graph.getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate();
}

boost::shared_ptr<ci::geometry::BoundaryGraph2D> junctionBoundaryGraph()
{
    namespace hc = ci::heat_conduction_2d;
    const auto graph = boost::make_shared<hc::ValidatorGraph<double>>(
        ci::math::vec2<double>(4, 4), hc::ValidatorGraph<double>::Tasks{},
        boost::shared_ptr<ci::i_unknown_t>(), boost::make_shared<ci::image::ImageLibrary>());
    graph->clear(true);
    if (!drawWallFloorJunction(*graph))
        std::exit(1);
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getIncreasedResistanceBoundaryValidator(0, 0, 0));
    if (!node || !node->validate())
        std::exit(1);
    // A copy: the section's own pipeline may be released with `graph`.
    return boost::make_shared<ci::geometry::BoundaryGraph2D>(
        dynamic_cast<const ci::geometry::BoundaryGraph2D&>(*node->getGraph()));
}

} // namespace bench_common
