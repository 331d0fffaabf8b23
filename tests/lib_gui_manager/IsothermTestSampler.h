#pragma once

// A temperature sampler with the contract the isotherm workers rely on: point location in the mesh
// with a tolerance, the containing triangle's polynomial, the largest double outside the mesh, and a
// last-found triangle per caller index below 128. The cached triangle is only a shortcut: it is used
// when the point lies farther inside it than any other triangle's widened outline reaches, so that a
// point's value never depends on which caller asks or on what that caller sampled before. Copies share
// the cache; callers with distinct indexes may sample at once (each writes only its own entry, and the
// index is only read).

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "geometry/KDTreeImpl.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace isotherm_test_sampler
{

namespace hc = ci::heat_conduction_2d;

class IsothermTestSampler
{
public:
    static constexpr int kCachedCallers = 128;

    // The mesh's triangle index must be built before sampling starts.
    IsothermTestSampler(boost::shared_ptr<const hc::SimulationData2D> mesh,
                        boost::shared_ptr<const hc::SimulationResult<double>> result, double tolerance)
        : m_state(boost::make_shared<State>())
    {
        m_state->mesh = std::move(mesh);
        m_state->result = std::move(result);
        m_state->tolerance = tolerance;
        m_state->cache.assign(kCachedCallers, -1);
    }

    double operator()(const ci::math::vec3<double>& point, int caller) const
    {
        const State& s = *m_state;
        const ci::math::vec2<double> p(point.x, point.y);
        int triangle = -1;
        const bool cached = caller >= 0 && caller < kCachedCallers;
        if (cached && s.cache[static_cast<std::size_t>(caller)] >= 0 &&
            deepInside(s.cache[static_cast<std::size_t>(caller)], p))
            triangle = s.cache[static_cast<std::size_t>(caller)];
        if (triangle < 0)
            triangle = locate(p);
        if (triangle < 0)
            return std::numeric_limits<double>::max();
        if (cached)
            s.cache[static_cast<std::size_t>(caller)] = triangle;
        return s.result->sampleTemperature(static_cast<unsigned>(triangle), p);
    }

private:
    using triangle_t = hc::SimulationData2D::triangle_t;

    struct State
    {
        boost::shared_ptr<const hc::SimulationData2D> mesh;
        boost::shared_ptr<const hc::SimulationResult<double>> result;
        double tolerance = 0.0;
        // Entry k is written by caller k only.
        mutable std::vector<int> cache;
    };

    // The first triangle whose widened outline holds p, in the index's visiting order.
    int locate(const ci::math::vec2<double>& p) const
    {
        const State& s = *m_state;
        const auto tree = s.mesh->getTriangleQuadtree();
        if (!tree || tree->getRoot() == nullptr)
            return -1;
        const auto& positions = s.mesh->getPositions();
        triangle_t* found = nullptr;
        const double tolerance = s.tolerance;
        const int status = tree->findHit(
            tree->getRoot(), p, tolerance,
            [&](triangle_t& t) {
                return t.hitTest(p.x, p.y, positions[t.index_0], positions[t.index_1], positions[t.index_2],
                                 tolerance);
            },
            &found);
        return status == hc::SimulationData2D::quadtree_t::kSuccess && found != nullptr
                   ? static_cast<int>(found->id)
                   : -1;
    }

    // p lies inside triangle t by more than twice the tolerance from each edge: no other triangle's
    // widened outline reaches it, so the search would answer t as well.
    bool deepInside(int t, const ci::math::vec2<double>& p) const
    {
        const State& s = *m_state;
        const auto& triangle = s.mesh->getTriangles()[static_cast<std::size_t>(t)];
        const auto& positions = s.mesh->getPositions();
        const ci::math::vec2<double> v[3] = {positions[triangle.index_0], positions[triangle.index_1],
                                             positions[triangle.index_2]};
        const double orientation = (v[1] - v[0]).cross(v[2] - v[0]) > 0 ? 1.0 : -1.0;
        const double margin = 2.0 * s.tolerance + 1e-12;
        for (int k = 0; k < 3; ++k)
        {
            const ci::math::vec2<double> e = v[(k + 1) % 3] - v[k];
            const double length = std::sqrt(e.dot(e));
            if (!(orientation * e.cross(p - v[k]) > margin * length))
                return false;
        }
        return true;
    }

    boost::shared_ptr<State> m_state;
};

} // namespace isotherm_test_sampler
