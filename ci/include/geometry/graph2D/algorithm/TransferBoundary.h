#pragma once

// Carries the boundary-condition assignment of one boundary graph over to
// another: arches of the target that lie along an assigned arch of the source
// take its boundary id.

#include "heat_conduction_2d/Material.h"

#include <algorithm>
#include <cmath>

namespace ci::geometry
{

template <class G>
void preserveBoundary(const G& source, G& target, typename G::value_type tolerance, bool onlyUnassigned)
{
    using Material = heat_conduction_2d::Material;
    using vec2_t = typename G::vec2_t;
    const auto& adjacency = target.getArchAdjacencyMap();
    for (const auto* s : source.getArches())
    {
        if (s->boundaryID == -1)
            continue;
        const vec2_t lo(std::min(s->v1.x, s->v2.x) - tolerance, std::min(s->v1.y, s->v2.y) - tolerance);
        const vec2_t hi(std::max(s->v1.x, s->v2.x) + tolerance, std::max(s->v1.y, s->v2.y) + tolerance);
        typename G::arch_list_t found;
        target.findArches(lo, hi, found, true);
        for (auto* t : found)
        {
            if (onlyUnassigned && t->boundaryID != -1)
                continue;
            const auto entry = adjacency.find(t->getID());
            if (entry == adjacency.end() || entry->second == nullptr)
                continue;
            const auto& pairs = *entry->second;
            bool transparentEdge = false;
            int adiabatic = 0;
            if (pairs.size() == 2)
            {
                const int transparent = static_cast<int>(std::count_if(
                    pairs.begin(), pairs.end(), [](const auto& p) { return p.first->m_type == Material::Transparent; }));
                if (transparent != 1)
                    continue;
                transparentEdge = true;
                adiabatic = static_cast<int>(std::count_if(
                    pairs.begin(), pairs.end(), [](const auto& p) { return p.first->m_type == Material::Adiabatic; }));
            }
            else if (pairs.size() != 1)
                continue;
            const typename G::cycle_t* own = nullptr;
            for (const auto& p : pairs)
                if (p.second == t)
                {
                    own = p.first;
                    break;
                }
            if (own != nullptr &&
                (own->m_type == Material::Adiabatic || own->m_type == Material::FixedTemperature ||
                 own->m_type == Material::Transparent) &&
                !transparentEdge)
                continue;
            if (transparentEdge && adiabatic == 1)
                continue;
            if (!(std::abs(s->signedDistance(t->v1)) <= tolerance) || !(std::abs(s->signedDistance(t->v2)) <= tolerance))
                continue;
            const double m = std::min(tolerance, 0.05 * (s->length + t->length));
            const auto along = [](const auto* x, const vec2_t& q) { return x->dir.dot(q - x->v1); };
            const vec2_t onT[3] = {s->v1, s->v2, (s->v1 + s->v2) * 0.5};
            const vec2_t onS[3] = {t->v1, t->v2, (t->v1 + t->v2) * 0.5};
            bool overlap = false;
            for (const vec2_t& q : onT)
            {
                const double u = along(t, q);
                overlap = overlap || (m < u && u < t->length - m);
            }
            for (const vec2_t& q : onS)
            {
                const double v = along(s, q);
                overlap = overlap || (m < v && v < s->length - m);
            }
            if (overlap)
                t->boundaryID = s->boundaryID;
        }
    }
}

} // namespace ci::geometry
