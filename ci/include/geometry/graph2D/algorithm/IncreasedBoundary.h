#pragma once

// Increased surface resistances along the boundary: steps where a run of the
// boundary to increase jogs sideways and continues parallel get the increased
// id on the jog and on a measured stretch beside it; the stretches bridged by
// closures get the id of their closure type.

#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "geometry/graph2D/algorithm/PathClosureSearch.h"
#include "heat_conduction_2d/Material.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

namespace ci::geometry
{

using ClosureTypeTable = std::vector<std::pair<int, int>>;

namespace increased_boundary_detail
{
inline constexpr double kTurnLimit = 1.653469863690828;
inline constexpr double kEpsilon = 2.220446049250313e-16;

template <class Vec> double cross(const Vec& a, const Vec& b) { return a.x * b.y - a.y * b.x; }

template <class Vec> double signedTurn(const Vec& a, const Vec& b)
{
    const double angle = std::acos(std::clamp(a.dot(b), -1.0, 1.0));
    return cross(a, b) >= 0 ? angle : -angle;
}

template <class Vec> Vec normalised(const Vec& v)
{
    const double n = std::sqrt(v.dot(v));
    return n > 0 ? v / n : v;
}

inline double toleranceFactor(int tolerance)
{
    return tolerance == 0 ? 1.1 : tolerance == 1 ? 1.2 : 1.5;
}

template <class G> int owningType(const G& graph, const typename G::arch_t* arch)
{
    const auto* own = ownCycleOf(graph, arch);
    return own != nullptr ? static_cast<int>(own->m_type) : -1;
}
} // namespace increased_boundary_detail

namespace increased_boundary_detail
{
template <class G> using StripIt = typename std::list<typename G::arch_t*>::const_iterator;

// Whether the strip, having turned by T (G1 of it at arch q) beyond the turn
// limit, keeps turning over its next 4 t of length: the mean direction of the
// arches from q on (within 4 t of L) still turns beyond the limit. `Lt` sums
// the length of non-cavity arches beyond the limit and restarts after a look.
template <class G>
bool turnsBeyondLimit(const G& graph, const std::list<typename G::arch_t*>& strip, StripIt<G> q,
                      const typename G::vec2_t& m, const typename G::vec2_t& u, double T, double G1, double L,
                      double t, double& Lt)
{
    using vec2_t = typename G::vec2_t;
    const auto* Ak = *q;
    const vec2_t v = Ak->dir;
    if (!(std::abs(T) > kTurnLimit))
    {
        Lt = 0;
        return false;
    }
    if (owningType(graph, Ak) == heat_conduction_2d::Material::Cavity)
        return false;
    Lt += Ak->length;
    if (!(Lt > 4 * t))
        return false;
    vec2_t f = u + v * Ak->length;
    double K = L + Ak->length;
    if (std::next(q) != strip.end() && K < 4 * t)
        for (StripIt<G> w = std::next(q); w != strip.end(); ++w)
        {
            if (std::next(w) == strip.end())
                break;
            f = f + (*w)->dir * (*w)->length;
            K += (*w)->length;
            if (K >= 4 * t)
                break;
        }
    f = normalised(f);
    if (std::abs(T - G1 + signedTurn(m, f)) > kTurnLimit)
        return true;
    Lt = 0;
    return false;
}

enum class StepCandidate
{
    No,
    Yes,
    // The strip comes back onto the first arch's line: no step.
    Abort
};

// Whether arch q (after the first, turned by T in all) may end the step:
// parallel to the first arch again and, when the strip has not turned, away
// from its line and longer than t.
template <class G>
StepCandidate stepCandidate(const typename G::arch_t* A0, const typename G::arch_t* Ak, double T, double t)
{
    const double c = Ak->dir.dot(A0->dir);
    if (std::abs(T) < 0.2)
    {
        if (c >= 0.999)
        {
            if (std::abs(A0->signedDistance(Ak->v2)) < t / 2.5)
                return StepCandidate::Abort;
            return Ak->length > t ? StepCandidate::Yes : StepCandidate::No;
        }
        return StepCandidate::No;
    }
    return c >= 0.99 ? StepCandidate::Yes : StepCandidate::No;
}

// The mean direction of the arches around q that run along d0 (forwards
// from q, then backwards from q), normalised, and their length `R`.
template <class G>
typename G::vec2_t directionAlong(const std::list<typename G::arch_t*>& strip, StripIt<G> q,
                                  const typename G::vec2_t& d0, double& R)
{
    using vec2_t = typename G::vec2_t;
    vec2_t Da(0, 0);
    R = 0;
    for (StripIt<G> w = q; w != strip.end() && (*w)->dir.dot(d0) >= 0.97; ++w)
    {
        Da = Da + (*w)->dir * (*w)->length;
        R += (*w)->length;
    }
    if (q != strip.begin())
        for (StripIt<G> w = q; w != strip.begin() && (*w)->dir.dot(d0) >= 0.97; --w)
        {
            Da = Da + (*w)->dir * (*w)->length;
            R += (*w)->length;
        }
    if (R > 0)
        Da = Da / R;
    return normalised(Da);
}

// The mean direction (not normalised) and the length `W` of the arches at p
// that run along d0, backwards from p and forwards after it; with `s`,
// arches without a boundary id are left out.
template <class G>
typename G::vec2_t directionBefore(const std::list<typename G::arch_t*>& strip, StripIt<G> p,
                                   const typename G::vec2_t& d0, bool s, double& W)
{
    using vec2_t = typename G::vec2_t;
    vec2_t Db(0, 0);
    W = 0;
    const auto take = [&](const typename G::arch_t* a)
    {
        if (s && a->boundaryID == -1)
            return;
        Db = Db + a->dir * a->length;
        W += a->length;
    };
    for (StripIt<G> w = p;; --w)
    {
        if ((*w)->dir.dot(d0) < 0.97)
            break;
        take(*w);
        if (w == strip.begin())
            break;
    }
    for (StripIt<G> w = std::next(p); w != strip.end() && (*w)->dir.dot(d0) >= 0.97; ++w)
        take(*w);
    return Db;
}
} // namespace increased_boundary_detail

// True when the strip makes a step right after the arch at p; the outputs
// describe it (written also before some false results).
template <class G>
bool evaluateArchStripCorner(const G& graph, const std::list<typename G::arch_t*>& strip,
                             typename std::list<typename G::arch_t*>::const_iterator p,
                             const typename G::vec2_t& flow, double t, int tolerance,
                             std::vector<typename G::arch_t*>& X, double& L, bool& s,
                             typename std::list<typename G::arch_t*>::const_iterator& Pb, typename G::vec2_t& Db,
                             typename std::list<typename G::arch_t*>::const_iterator& Pa, typename G::vec2_t& Da,
                             double& E)
{
    using namespace increased_boundary_detail;
    using vec2_t = typename G::vec2_t;
    using It = typename std::list<typename G::arch_t*>::const_iterator;
    const double F = toleranceFactor(tolerance);
    const auto* A0 = *p;
    const vec2_t d0 = A0->dir;
    const It first = std::next(p);
    if (first == strip.end() || std::next(first) == strip.end())
        return false;
    if (d0.dot((*first)->dir) > 0.9999)
        return false;

    Pb = p;
    L = 0;
    Da = vec2_t(0, 0);
    s = false;
    vec2_t m = d0;
    double T = 0;
    double Lt = 0;
    vec2_t u(0, 0);
    int n = 0;
    double J = 0;
    vec2_t V(0, 0);
    bool found = false;
    for (It q = first; q != strip.end() && !found; ++q)
    {
        const auto* Ak = *q;
        const vec2_t v = Ak->dir;
        const double G1 = signedTurn(m, v);
        T += G1;
        if (turnsBeyondLimit(graph, strip, q, m, u, T, G1, L, t, Lt))
            return false;

        StepCandidate candidate = StepCandidate::No;
        if (q != first)
            candidate = stepCandidate<G>(A0, Ak, T, t);
        if (candidate == StepCandidate::Abort)
            return false;
        if (candidate == StepCandidate::Yes)
        {
            double R = 0;
            Da = directionAlong<G>(strip, q, d0, R);
            const vec2_t O = normalised(n > 0 ? u / static_cast<double>(n) : u);
            const double a1 = signedTurn(d0, O);
            const double a2 = signedTurn(O, Da);
            bool turning = true;
            if (a1 > 0.01 && a2 < -0.01)
                s = true;
            else if (a1 < -0.01 && a2 > 0.01)
                s = false;
            else
                turning = false;
            if (turning)
            {
                E = std::min(0.03, std::abs(A0->signedDistance(Ak->v1))) - J;
                if (R > (s ? L / 14 : L / 15) && E > t / 10)
                {
                    Pa = q;
                    V = Da;
                    const vec2_t gap = Ak->v1 - A0->v2;
                    const double g2 = gap.dot(gap);
                    const double g = g2 < kEpsilon ? 0.0 : std::sqrt(g2);
                    const double h = L / 2;
                    if (!(L > F * g) && !(h > std::abs(cross(d0, gap)) && h > std::abs(cross(v, gap))))
                        found = true;
                }
            }
        }
        if (found)
            break;
        L += Ak->length;
        X.push_back(const_cast<typename G::arch_t*>(Ak));
        u = u + v;
        ++n;
        J += v.dot(d0) * Ak->length;
        m = v;
    }
    if (!found)
        return false;

    double W = 0;
    Db = directionBefore<G>(strip, p, d0, s, W);
    if (W < kEpsilon || (s ? L / 15 : L / 14) > A0->length)
        return false;
    Db = normalised(Db / W);
    if (cross(Db, flow) < 0.96)
        return false;
    return Db.dot(V) >= static_cast<double>(0.98f);
}

// Gives `id` to a stretch of length d of the strip from `start`, forwards
// when s is set, backwards otherwise, splitting the arch where it ends. When
// the split would fall at an end of the arch (cutArch cuts nothing), the whole
// arch takes the id.
template <class G>
void assignBoundaryID(G& graph, std::list<typename G::arch_t*>& strip,
                      typename std::list<typename G::arch_t*>::iterator& /*p*/,
                      typename std::list<typename G::arch_t*>::iterator start, int id, bool s, double t, double L,
                      const typename G::vec2_t& w, double d)
{
    using arch_t = typename G::arch_t;
    double dev = 0;
    auto y = start;
    while (true)
    {
        arch_t* Y = *y;
        if (w.dot(Y->dir) < 0.95)
        {
            dev += Y->length;
            if (dev > L / 15)
                return;
        }
        if (Y->boundaryID != -1)
        {
            if (std::abs(d - Y->length) < t / 10)
            {
                Y->boundaryID = id;
                return;
            }
            if (d > Y->length)
                Y->boundaryID = id;
            else
            {
                const double x = s ? d : Y->length - d;
                arch_t* made = nullptr;
                const auto* own = ownCycleOf(graph, Y);
                if (graph.cutArch(Y, x, &made) == nullptr)
                {
                    Y->boundaryID = id;
                    return;
                }
                arch_t* Z = made;
                if (own != nullptr)
                {
                    const auto& list = own->getArches();
                    const auto at = std::find(list.begin(), list.end(), Y);
                    if (at != list.end() && std::next(at) != list.end())
                        Z = *std::next(at);
                }
                if (Y->material != nullptr)
                    Z->material = boost::make_shared<heat_conduction_2d::Material>(*Y->material);
                if (s)
                {
                    Z->boundaryID = Y->boundaryID;
                    Y->boundaryID = id;
                }
                else
                    Z->boundaryID = id;
                strip.insert(std::next(y), Z);
                return;
            }
        }
        const double left = Y->length;
        if (s)
        {
            ++y;
            if (y == strip.end())
                return;
        }
        else
        {
            if (y == strip.begin())
                return;
            --y;
        }
        d -= left;
    }
}

// Increases the resistance along steps of boundary `idToIncrease` (unless
// increasedId is -1) and along the stretches bridged by closures of the
// table's types. A closure whose nodes are not in this graph changes nothing.
template <class G>
void increaseBoundaryResistance(G& graph, int idToIncrease, int increasedId, const typename G::vec2_t& flow, double t,
                                int tolerance, const std::list<PathClosureSimple>& closures,
                                const ClosureTypeTable& table)
{
    using arch_t = typename G::arch_t;
    using Strip = std::list<arch_t*>;
    std::vector<int> ids;
    if (increasedId != -1)
        ids.push_back(increasedId);
    for (const auto& pair : table)
        ids.push_back(pair.second);
    std::vector<Strip> strips;
    getArchStrips(graph, idToIncrease, ids, strips);

    if (increasedId != -1)
        for (Strip& strip : strips)
            for (auto p = strip.begin(); p != strip.end(); ++p)
            {
                std::vector<arch_t*> X;
                double L = 0, E = 0;
                bool s = false;
                typename Strip::const_iterator Pb, Pa;
                typename G::vec2_t Db, Da;
                if (!evaluateArchStripCorner(graph, strip, typename Strip::const_iterator(p), flow, t, tolerance, X, L,
                                             s, Pb, Db, Pa, Da, E))
                    continue;
                for (arch_t* a : X)
                    if (a->boundaryID != -1)
                        a->boundaryID = increasedId;
                const auto chosen = s ? Pa : Pb;
                const auto startIt = strip.erase(chosen, chosen); // const_iterator to iterator
                assignBoundaryID(graph, strip, p, startIt, increasedId, s, t, L, s ? Da : Db, E);
            }

    const auto& nodes = graph.getNodes();
    for (const auto& pair : table)
        for (const PathClosureSimple& closure : closures)
        {
            if (closure.type != pair.first || strips.empty())
                continue;
            if (closure.start_node >= nodes.size() || closure.end_node >= nodes.size())
                continue;
            const auto* S = nodes[closure.start_node];
            const auto* N = nodes[closure.end_node];
            Strip* holding = nullptr;
            typename Strip::iterator at;
            for (Strip& strip : strips)
            {
                at = std::find_if(strip.begin(), strip.end(), [S](const arch_t* a) { return a->getNode1() == S; });
                if (at != strip.end())
                {
                    holding = &strip;
                    break;
                }
            }
            if (holding == nullptr)
                continue;
            if (S == N)
            {
                for (arch_t* a : *holding)
                    if (a->boundaryID != -1)
                        a->boundaryID = pair.second;
                continue;
            }
            for (; at != holding->end() && (*at)->getNode1() != N; ++at)
                if ((*at)->boundaryID != -1)
                    (*at)->boundaryID = pair.second;
        }
}

} // namespace ci::geometry
