#pragma once

// One step of a face walk: along an arch to its far end (the pivot), then the
// arch that turns most to the left (counter-clockwise result) and the one
// that turns most to the right (clockwise result) among the pivot's arches.
// A walk that always takes the counter-clockwise result keeps the face it
// walks around on its left.

#include "geometry/graph2D/algorithm/GraphPredicates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ci::geometry
{

namespace next_ccw_detail
{
// Chooses among the arches at `turnNode`, for a walk arriving from `fromNode`
// in the unit direction `incoming`, the one turning most to the left and the
// one turning most to the right. `skip` and arches joining the two nodes are
// never candidates. Outputs as described for getNextCCWArch below.
template <class G>
void chooseTurn(const typename G::node_t* fromNode, const typename G::node_t* turnNode,
                const typename G::arch_t* skip, const typename G::vec2_t& incoming,
                const NodePredicate<G>& nodePredicate, const ArchPredicate<G>& archPredicate,
                typename G::arch_t** ccwArch, typename G::arch_t** cwArch, typename G::value_type* ccwAngle,
                typename G::value_type* cwAngle)
{
    using value_type = typename G::value_type;
    using arch_t = typename G::arch_t;
    using node_t = typename G::node_t;
    using vec2_t = typename G::vec2_t;

    value_type bestLeft = std::numeric_limits<value_type>::lowest();
    value_type bestRight = std::numeric_limits<value_type>::max();
    arch_t* left = nullptr;
    arch_t* right = nullptr;
    int leftPhase = -1;
    int rightPhase = -1;

    const auto consider = [&](arch_t* c, int phase)
    {
        if (c == skip)
            return;
        if ((c->getNode1() == fromNode && c->getNode2() == turnNode) ||
            (c->getNode1() == turnNode && c->getNode2() == fromNode))
            return;
        if (archPredicate && !archPredicate(c))
            return;
        const bool leaves = c->getNode1() == turnNode;
        const node_t* far = leaves ? c->getNode2() : c->getNode1();
        if (nodePredicate && !nodePredicate(far))
            return;
        const vec2_t outgoing = leaves ? c->dir : -c->dir;
        value_type theta = std::acos(std::clamp(incoming.dot(outgoing), value_type(-1), value_type(1)));
        if (outgoing.x * incoming.y - outgoing.y * incoming.x > 0)
            theta = -theta;
        if (theta > bestLeft || (theta == bestLeft && phase == leftPhase && c->getID() < left->getID()))
        {
            bestLeft = theta;
            left = c;
            leftPhase = phase;
        }
        if (theta < bestRight || (theta == bestRight && phase == rightPhase && c->getID() < right->getID()))
        {
            bestRight = theta;
            right = c;
            rightPhase = phase;
        }
    };
    for (arch_t* c : turnNode->getInArches())
        consider(c, 0);
    for (arch_t* c : turnNode->getOutArches())
        consider(c, 1);

    if (ccwAngle != nullptr)
        *ccwAngle = bestLeft;
    if (cwAngle != nullptr)
        *cwAngle = bestRight;
    if (left != nullptr && ccwArch != nullptr)
        *ccwArch = left;
    if (right != nullptr && cwArch != nullptr)
        *cwArch = right;
}
} // namespace next_ccw_detail

// Turning angles lie in (-pi, pi]: positive to the left, 0 straight on, pi for
// a reversal. Arches joining the same two nodes as `arch` are never
// candidates. Without a candidate the arch outputs are left untouched and the
// angles are the most negative and the largest finite double. Among arches of
// equal angle, incoming arches of the pivot win over outgoing ones and within
// one set the smaller id wins, so results do not depend on hash order.
template <class G>
void getNextCCWArch(const typename G::arch_t* arch, const typename G::node_t* fromNode,
                    typename G::arch_t** ccwArch, typename G::arch_t** cwArch,
                    typename G::value_type* ccwAngle, typename G::value_type* cwAngle,
                    const typename G::node_t** pivot, NodePredicate<G> nodePredicate = NodePredicate<G>(),
                    ArchPredicate<G> archPredicate = ArchPredicate<G>())
{
    const bool forward = arch->getNode1() == fromNode;
    const typename G::node_t* const turnNode = forward ? arch->getNode2() : arch->getNode1();
    const typename G::vec2_t incoming = forward ? arch->dir : -arch->dir;
    next_ccw_detail::chooseTurn<G>(fromNode, turnNode, arch, incoming, nodePredicate, archPredicate, ccwArch,
                                   cwArch, ccwAngle, cwAngle);
    if (pivot != nullptr)
        *pivot = turnNode;
}

// The node-pair form: the walk arrives at `to` from `from` (not necessarily
// along an arch). Candidates are the arches at `to` except those joining the
// two nodes; ties are broken as in the arch-and-node form. Every output may
// be null; without a candidate the arch outputs are left untouched and the
// angles are the most negative and the largest finite double.
template <class G>
void getNextCCWArch(const typename G::node_t* from, const typename G::node_t* to,
                    typename G::arch_t** leftArch, typename G::arch_t** rightArch,
                    typename G::value_type* leftAngle, typename G::value_type* rightAngle,
                    NodePredicate<G> nodeFilter = NodePredicate<G>(),
                    ArchPredicate<G> archFilter = ArchPredicate<G>())
{
    typename G::vec2_t e = to->position - from->position;
    const typename G::value_type norm = std::sqrt(e.dot(e));
    if (norm > 0)
        e = e / norm;
    next_ccw_detail::chooseTurn<G>(from, to, nullptr, e, nodeFilter, archFilter, leftArch, rightArch,
                                   leftAngle, rightAngle);
}

} // namespace ci::geometry
