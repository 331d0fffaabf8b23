#pragma once

// Small cyclic graphs and independent geometry checks for the region and
// edge rendering-data tests.

#include "CyclicRenderingDataManagerInst.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <list>
#include <type_traits>
#include <vector>

namespace cyclic_rendering_test
{

using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Material = ci::heat_conduction_2d::Material;
using Areas = ci::geometry::AreasGraph2D;
using Elements = ci::geometry::ElementsGraph2D;
using Boundary = ci::geometry::BoundaryGraph2D;

template <class G> boost::shared_ptr<G> emptyGraph()
{
    return boost::make_shared<G>(Vec(64, 64), true);
}

template <class G> typename G::Cycle* addRegion(G& graph, const std::list<Vec>& points)
{
    return graph.addCycle(points, nullptr);
}

// An outline as its node positions in order (no repeated end point).
template <class Cycle> std::vector<Vec> polygonOf(const Cycle& cycle)
{
    std::vector<Vec> polygon;
    for (const auto* arch : cycle.getArches())
        polygon.push_back(arch->getNode1()->position);
    return polygon;
}

// Positive for a counter-clockwise polygon.
inline double signedArea(const std::vector<Vec>& polygon)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        sum += polygon[i].cross(polygon[(i + 1) % polygon.size()]);
    return sum / 2.0;
}

// Even-odd ray casting, whatever the polygon's direction.
inline bool insidePolygon(const std::vector<Vec>& polygon, const Vec& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const Vec& a = polygon[i];
        const Vec& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

inline double triangleArea(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
}

inline Vec3 normalised(const Vec3& v)
{
    const double length = std::sqrt(v.dot(v));
    return length > 0 ? v / length : v;
}

inline boost::shared_ptr<Material> edgeMaterial(double thickness, ci::math::vec4<float> colour = {1, 0, 0, 1},
                                                double opacity = 1.0)
{
    auto material = boost::make_shared<Material>();
    material->m_type = Material::StandardSegment;
    material->m_dThickness = thickness;
    material->m_color = colour;
    material->m_dOpacity = opacity;
    return material;
}

// The arch of `cycle` from a to b, or null.
template <class Cycle> auto archFromTo(const Cycle& cycle, Vec a, Vec b)
{
    using Arch = std::remove_const_t<std::remove_reference_t<decltype(cycle.getArches().front())>>;
    for (Arch arch : cycle.getArches())
        if (arch->getNode1()->position == a && arch->getNode2()->position == b)
            return arch;
    return Arch(nullptr);
}

} // namespace cyclic_rendering_test
