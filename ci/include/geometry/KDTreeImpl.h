#pragma once

// Member definitions of ci::geometry::KDTree. Included by explicit
// instantiation units only; everybody else includes KDTree.h.

#include "ErrorReport.h"
#include "geometry/KDTree.h"
#include "geometry/KDTreeAxes.h"
#include "numeric/Prefetch.h"

#include <boost/container/small_vector.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace ci::geometry
{

namespace kdtree_detail
{
constexpr double kMachineEpsilon = std::numeric_limits<double>::epsilon();

// Index of the lowest set bit of a non-zero mask.
inline int countTrailingZeros(unsigned mask)
{
#if defined(__GNUC__)
    return __builtin_ctz(mask);
#else
    int n = 0;
    for (; (mask & 1u) == 0; mask >>= 1)
        ++n;
    return n;
#endif
}

// The next value above (stepUp) or below (stepDown) x, as std::nextafter
// towards the infinities answers, without its call on the search and
// insertion paths.
template <class F> F stepUp(F x)
{
    using Bits = std::conditional_t<sizeof(F) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;
    static_assert(sizeof(Bits) == sizeof(F), "a float or a double");
    if (std::isnan(x) || x == std::numeric_limits<F>::infinity())
        return x;
    if (x == F(0))
        return std::numeric_limits<F>::denorm_min();
    Bits bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x > F(0) ? bits + 1 : bits - 1;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

template <class F> F stepDown(F x)
{
    return -stepUp(-x);
}
} // namespace kdtree_detail

// ---------------------------------------------------------------------------
// Node

template <class T, class V, int D, class H> KDTree<T, V, D, H>::Node::~Node()
{
    std::vector<std::unique_ptr<Node>> pending;
    pending.swap(children);
    while (!pending.empty())
    {
        std::unique_ptr<Node> cell = std::move(pending.back());
        pending.pop_back();
        for (auto& c : cell->children)
            pending.push_back(std::move(c));
        cell->children.clear();
        // cell is destroyed here with no children left, so no recursion happens.
    }
}

template <class T, class V, int D, class H> int KDTree<T, V, D, H>::Node::depth() const
{
    int d = 0;
    for (const Node* n = parent; n != nullptr; n = n->parent)
        ++d;
    return d;
}

template <class T, class V, int D, class H>
void KDTree<T, V, D, H>::Node::computeChildrenExtents(const V& min, const V& max, const V& split,
                                                      std::vector<std::pair<V, V>>& out)
{
    constexpr int count = 1 << D;
    out.resize(count);
    for (int i = 0; i < count; ++i)
    {
        V lo = min;
        V hi = max;
        for (int k = 0; k < D; ++k)
        {
            if (i & (1 << k))
                kdtree_axes::set(lo, k, kdtree_axes::get(split, k));
            else
                kdtree_axes::set(hi, k, kdtree_axes::get(split, k));
        }
        out[i] = std::make_pair(lo, hi);
    }
}

template <class T, class V, int D, class H>
std::size_t KDTree<T, V, D, H>::Node::computeAllocatedMemory() const
{
    std::size_t total = 0;
    std::vector<const Node*> pending{this};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        total += 168 + 8 * cell->elements.size() + 8 * cell->children.size();
        for (const auto& c : cell->children)
            pending.push_back(c.get());
    }
    return total;
}

// ---------------------------------------------------------------------------
// Tree

template <class T, class V, int D, class H>
KDTree<T, V, D, H>::KDTree(int childCount_, int leafCapacity_, int pruneDepth_, const V& startSize_)
    : elementNodes(&memory), childCount(childCount_), leafCapacity(leafCapacity_), pruneDepth(pruneDepth_),
      startSize(startSize_)
{
    if (childCount != (1 << D))
        throw std::invalid_argument("KDTree: the child count must be 2 to the power of the dimension");
    if (leafCapacity < 1)
        throw std::invalid_argument("KDTree: the leaf capacity must be at least 1");
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::inBox(const T* e, const V& min, const V& max)
{
    return kdtreeContained(*e, min, max);
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::boxesOverlap(const V& aMin, const V& aMax, const V& bMin, const V& bMax)
{
    for (int k = 0; k < D; ++k)
    {
        if (kdtree_axes::get(aMin, k) > kdtree_axes::get(bMax, k) ||
            kdtree_axes::get(bMin, k) > kdtree_axes::get(aMax, k))
            return false;
    }
    return true;
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::addToCountsUpward(Node* cell, int delta)
{
    for (Node* n = cell; n != nullptr; n = n->parent)
        n->elementCount += delta;
}

template <class T, class V, int D, class H>
typename KDTree<T, V, D, H>::Node* KDTree<T, V, D, H>::firstChildContaining(const Node* cell, const T* e)
{
    const std::size_t count = cell->children.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        V lo = cell->min;
        V hi = cell->max;
        for (int k = 0; k < D; ++k)
        {
            if (i & (std::size_t(1) << k))
                kdtree_axes::set(lo, k, kdtree_axes::get(cell->split, k));
            else
                kdtree_axes::set(hi, k, kdtree_axes::get(cell->split, k));
        }
        if (inBox(e, lo, hi))
            return cell->children[i].get();
    }
    return nullptr;
}

template <class T, class V, int D, class H> bool KDTree<T, V, D, H>::wideEnoughForRoot(const Node* cell) const
{
    for (int k = 0; k < D; ++k)
    {
        if (!(kdtree_axes::get(startSize, k) <=
              kdtree_axes::get(cell->max, k) - kdtree_axes::get(cell->min, k)))
            return false;
    }
    return true;
}

// The first root is placed on a grid of half-size cells covering [-4S, 4S] on
// every axis, so that the first element lies in the central half of the root.
template <class T, class V, int D, class H> void KDTree<T, V, D, H>::placeRoot(const T* e)
{
    const double eps = kdtree_detail::kMachineEpsilon;
    // Origins along each axis, by repeated addition as the grid is defined.
    std::vector<double> origins[D];
    for (int k = 0; k < D; ++k)
    {
        const double s = kdtree_axes::get(startSize, k);
        const double h = s / 2;
        double o = -4 * s;
        origins[k].push_back(o);
        while (o < 4 * s - 1.5 * h)
        {
            o += h;
            origins[k].push_back(o);
        }
    }
    // Candidates are listed axis by axis: the row along x first, then every
    // candidate so far spawns its successors along y (then z).
    std::vector<V> candidates;
    V first{};
    for (int k = 0; k < D; ++k)
        kdtree_axes::set(first, k, origins[k][0]);
    candidates.push_back(first);
    for (int k = 0; k < D; ++k)
    {
        const std::size_t existing = candidates.size();
        for (std::size_t c = 0; c < existing; ++c)
        {
            for (std::size_t i = 1; i < origins[k].size(); ++i)
            {
                V next = candidates[c];
                kdtree_axes::set(next, k, origins[k][i]);
                candidates.push_back(next);
            }
        }
    }

    V rootMin{};
    V rootMax{};
    bool placed = false;
    for (const V& origin : candidates)
    {
        V lo{};
        V hi{};
        for (int k = 0; k < D; ++k)
        {
            const double h = kdtree_axes::get(startSize, k) / 2;
            kdtree_axes::set(lo, k, kdtree_axes::get(origin, k) - eps);
            kdtree_axes::set(hi, k, kdtree_axes::get(origin, k) + h + eps);
        }
        if (inBox(e, lo, hi))
        {
            for (int k = 0; k < D; ++k)
            {
                const double s = kdtree_axes::get(startSize, k);
                const double centre = kdtree_axes::get(origin, k) + s / 4;
                kdtree_axes::set(rootMin, k, centre - s / 2);
                kdtree_axes::set(rootMax, k, centre + s / 2);
            }
            placed = true;
            break;
        }
    }
    if (!placed)
    {
        for (int k = 0; k < D; ++k)
        {
            const double s = kdtree_axes::get(startSize, k);
            kdtree_axes::set(rootMin, k, -s / 2);
            kdtree_axes::set(rootMax, k, s / 2);
        }
    }
    root = std::make_unique<Node>(rootMin, rootMax, nullptr, &memory);
}

// Doubles the root: even steps towards +x, +y (the old root becomes child 0),
// odd steps towards -x, -y (the old root becomes the last child).
template <class T, class V, int D, class H> void KDTree<T, V, D, H>::growRoot(int step)
{
    const bool upwards = (step % 2) == 0;
    V newMin{};
    V newMax{};
    V split{};
    for (int k = 0; k < D; ++k)
    {
        const double lo = kdtree_axes::get(root->min, k);
        const double hi = kdtree_axes::get(root->max, k);
        const double extent = hi - lo;
        if (upwards)
        {
            kdtree_axes::set(newMin, k, lo);
            kdtree_axes::set(newMax, k, lo + 2 * extent);
            kdtree_axes::set(split, k, hi);
        }
        else
        {
            kdtree_axes::set(newMin, k, hi - 2 * extent);
            kdtree_axes::set(newMax, k, hi);
            kdtree_axes::set(split, k, lo);
        }
    }
    std::vector<std::pair<V, V>> boxes;
    Node::computeChildrenExtents(newMin, newMax, split, boxes);
    auto newRoot = std::make_unique<Node>(newMin, newMax, nullptr, &memory);
    newRoot->split = split;
    newRoot->elementCount = root->elementCount;
    const std::size_t oldSlot = upwards ? 0 : static_cast<std::size_t>(childCount - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        if (i == oldSlot)
        {
            root->min = boxes[i].first;
            root->max = boxes[i].second;
            root->parent = newRoot.get();
            newRoot->children.push_back(std::move(root));
        }
        else
        {
            newRoot->children.push_back(
                std::make_unique<Node>(boxes[i].first, boxes[i].second, newRoot.get(), &memory));
        }
    }
    root = std::move(newRoot);
    lastPlaced = nullptr;
}

template <class T, class V, int D, class H> int KDTree<T, V, D, H>::addElement(T* e)
{
    return insertElement(e, false);
}

template <class T, class V, int D, class H> int KDTree<T, V, D, H>::insertElement(T* e, bool fromLastCell)
{
    dropHitIndex();
    if (!root)
        placeRoot(e);
    bool grown = false;
    for (int step = 0; !inBox(e, root->min, root->max); ++step)
    {
        if (step >= kMaxGrowthSteps)
            return ci::errorReport(kCannotGrow);
        growRoot(step);
        grown = true;
    }
    Node* cell = findAndGenerateSubtree(fromLastCell && !grown ? descentStart(e) : root.get(), e);
    if (!elementNodes.emplace(e, cell).second)
        return kAlreadyPresent;
    cell->elements.insert(e);
    addToCountsUpward(cell, 1);
    lastPlaced = cell;
    if (grown)
        fitRootNode();
    return kSuccess;
}

template <class T, class V, int D, class H>
std::size_t KDTree<T, V, D, H>::addElements(T* const* first, T* const* last, int growthRounds)
{
    reserve(size() + static_cast<std::size_t>(last - first));
    std::size_t added = 0;
    for (T* const* it = first; it != last; ++it, ++added)
    {
        int result = insertElement(*it, true);
        for (int round = 0; result == kCannotGrow && round < growthRounds; ++round)
            result = insertElement(*it, true);
        if (result != kSuccess)
            break;
    }
    return added;
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::strictlyInside(const T* e, const Node* cell)
{
    V lo{};
    V hi{};
    for (int k = 0; k < D; ++k)
    {
        kdtree_axes::set(lo, k, kdtree_detail::stepUp(kdtree_axes::get(cell->min, k)));
        kdtree_axes::set(hi, k, kdtree_detail::stepDown(kdtree_axes::get(cell->max, k)));
    }
    return inBox(e, lo, hi);
}

template <class T, class V, int D, class H>
typename KDTree<T, V, D, H>::Node* KDTree<T, V, D, H>::descentStart(const T* e) const
{
    // A few levels up at most: farther away the walk from the root costs no
    // more than the tests.
    constexpr int kLevels = 3;
    int level = 0;
    for (Node* cell = lastPlaced; cell != nullptr && cell != root.get() && level < kLevels;
         cell = cell->parent, ++level)
    {
        if (strictlyInside(e, cell))
            return cell;
    }
    return root.get();
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::splitLeaf(Node* leaf)
{
    std::vector<std::pair<V, V>> boxes;
    V centre{};
    for (int k = 0; k < D; ++k)
        kdtree_axes::set(centre, k, (kdtree_axes::get(leaf->min, k) + kdtree_axes::get(leaf->max, k)) / 2);
    Node::computeChildrenExtents(leaf->min, leaf->max, centre, boxes);
    leaf->split = centre;
    const int share = leafCapacity / 2;
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        leaf->children.push_back(std::make_unique<Node>(boxes[i].first, boxes[i].second, leaf, &memory));
        Node* child = leaf->children.back().get();
        for (auto it = leaf->elements.begin(); it != leaf->elements.end() && child->elementCount < share;)
        {
            T* element = *it;
            if (inBox(element, child->min, child->max))
            {
                it = leaf->elements.erase(it);
                child->elements.insert(element);
                elementNodes[element] = child;
                ++child->elementCount;
            }
            else
            {
                ++it;
            }
        }
    }
}

template <class T, class V, int D, class H>
typename KDTree<T, V, D, H>::Node* KDTree<T, V, D, H>::findAndGenerateSubtree(Node* from, T* e)
{
    dropHitIndex();
    Node* cell = from;
    for (;;)
    {
        if (cell->isLeaf())
        {
            if (static_cast<int>(cell->elements.size()) < leafCapacity)
                return cell;
            splitLeaf(cell);
        }
        Node* next = firstChildContaining(cell, e);
        if (next == nullptr)
            return cell;
        cell = next;
    }
}

template <class T, class V, int D, class H>
typename KDTree<T, V, D, H>::Node* KDTree<T, V, D, H>::smallestContaining(Node* from, const T* e,
                                                                          std::vector<Node*>* path)
{
    if (from == nullptr || !inBox(e, from->min, from->max))
        return nullptr;
    Node* cell = from;
    for (;;)
    {
        if (path != nullptr)
            path->push_back(cell);
        Node* next = firstChildContaining(cell, e);
        if (next == nullptr)
            return cell;
        cell = next;
    }
}

template <class T, class V, int D, class H> int KDTree<T, V, D, H>::removeElement(T* e)
{
    dropHitIndex();
    auto found = elementNodes.find(e);
    if (found == elementNodes.end())
        return kNotFound;
    Node* cell = found->second;
    cell->elements.erase(e);
    elementNodes.erase(found);
    afterLeaving(cell);
    return kSuccess;
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::afterLeaving(Node* cell)
{
    lastPlaced = nullptr;
    if (pruneDepth == 0)
    {
        addToCountsUpward(cell, -1);
        return;
    }

    Node* candidate = nullptr;
    for (Node* n = cell; n != nullptr; n = n->parent)
    {
        --n->elementCount;
        bool qualifies = n->elementCount == 0;
        if (!qualifies && !n->children.empty())
        {
            qualifies = true;
            for (const auto& c : n->children)
            {
                if (c->elementCount != 0)
                {
                    qualifies = false;
                    break;
                }
            }
        }
        if (qualifies)
            candidate = n;
    }
    if (candidate != nullptr && candidate->depth() < pruneDepth)
    {
        candidate->children.clear();
        fitRootNode();
    }
}

template <class T, class V, int D, class H> int KDTree<T, V, D, H>::relocateElement(T* e)
{
    dropHitIndex();
    auto found = elementNodes.find(e);
    if (found == elementNodes.end())
        return ci::errorReport(kNotIndexedOnRelocate);
    Node* current = found->second;
    Node* start = smallestContaining(current, e, nullptr);
    if (start == current)
        return kSuccess;
    if (start == nullptr)
    {
        if (current == root.get() || !inBox(e, root->min, root->max))
        {
            removeElement(e);
            return addElement(e);
        }
        start = root.get();
    }
    Node* target = findAndGenerateSubtree(start, e);
    target->elements.insert(e);
    addToCountsUpward(target, 1);
    // Leaves the old cell as removeElement would but keeps the map entry:
    // splitting only reassigned existing entries, so `found` is still valid.
    current->elements.erase(e);
    afterLeaving(current);
    found->second = target;
    return kSuccess;
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::fitRootNode()
{
    dropHitIndex();
    lastPlaced = nullptr;
    if (!root || !root->elements.empty())
        return;
    Node* cell = root.get();
    while (!cell->children.empty())
    {
        Node* only = nullptr;
        int occupied = 0;
        for (const auto& c : cell->children)
        {
            if (c->elementCount >= 1)
            {
                ++occupied;
                only = c.get();
            }
        }
        if (occupied != 1 || !wideEnoughForRoot(only))
            break;
        cell = only;
        if (!cell->elements.empty())
            break;
    }
    if (cell != root.get())
    {
        Node* parent = cell->parent;
        std::unique_ptr<Node> kept;
        for (auto it = parent->children.begin(); it != parent->children.end(); ++it)
        {
            if (it->get() == cell)
            {
                kept = std::move(*it);
                parent->children.erase(it);
                break;
            }
        }
        kept->parent = nullptr;
        root = std::move(kept);
    }
    else if (root->elementCount == 0)
    {
        root.reset();
    }
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::clear()
{
    dropHitIndex();
    lastPlaced = nullptr;
    root.reset();
    {
        element_map emptied(&memory);
        emptied.swap(elementNodes);
    }
    // Nothing holds a block any more.
    memory.release();
}

template <class T, class V, int D, class H>
int KDTree<T, V, D, H>::findElement(const Node* from, const V& p, double tolerance, T** out) const
{
    int result = kNotFound;
    visitCellsReaching(from, p, tolerance,
                       [&](const Node* cell)
                       {
                           for (T* element : cell->elements)
                           {
                               const V& q = kdtreePoint(*element);
                               bool within = true;
                               for (int k = 0; k < D && within; ++k)
                                   within =
                                       std::abs(kdtree_axes::get(q, k) - kdtree_axes::get(p, k)) <= tolerance;
                               if (within)
                               {
                                   *out = element;
                                   result = kSuccess;
                                   return false;
                               }
                           }
                           return true;
                       });
    return result;
}

template <class T, class V, int D, class H>
template <class Visit>
void KDTree<T, V, D, H>::visitCellsReaching(const Node* from, const V& p, double tolerance, Visit&& visit)
{
    if (from == nullptr)
        return;
    std::vector<const Node*> pending{from};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        if (!visit(cell))
            return;
        // Reverse push keeps the children in child order.
        for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
        {
            const Node* c = it->get();
            if (c->elementCount == 0)
                continue;
            bool reaches = true;
            for (int k = 0; k < D && reaches; ++k)
            {
                const double x = kdtree_axes::get(p, k);
                reaches = kdtree_axes::get(c->min, k) - tolerance <= x &&
                          x <= kdtree_axes::get(c->max, k) + tolerance;
            }
            if (reaches)
                pending.push_back(c);
        }
    }
}

template <class T, class V, int D, class H>
template <class Hit>
int KDTree<T, V, D, H>::findHit(const Node* from, const V& p, double tolerance, Hit&& hit, T** out) const
{
    return findHit(
        from, p, tolerance, std::forward<Hit>(hit), [](const T&) {}, out);
}

template <class T, class V, int D, class H>
template <class Hit, class Prefetch>
int KDTree<T, V, D, H>::findHit(const Node* from, const V& p, double tolerance, Hit&& hit,
                                Prefetch&& prefetch, T** out) const
{
    T* found = nullptr;
    if (hitIndexServes(from, p, tolerance))
    {
        forEachHitCandidate(
            p, tolerance,
            [&](const HitEntry& entry)
            {
                if (!hit(*entry.element))
                    return true;
                found = entry.element;
                return false;
            },
            prefetch);
        if (found == nullptr)
            return kNotFound;
        *out = found;
        return kSuccess;
    }
    visitCellsReaching(from, p, tolerance,
                       [&](const Node* cell)
                       {
                           for (T* element : cell->elements)
                               if (hit(*element))
                               {
                                   found = element;
                                   return false;
                               }
                           return true;
                       });
    if (found == nullptr)
        return kNotFound;
    *out = found;
    return kSuccess;
}

template <class T, class V, int D, class H>
template <class Hit>
void KDTree<T, V, D, H>::findHits(const Node* from, const V& p, double tolerance, Hit&& hit,
                                  std::list<T*>& out) const
{
    if (hitIndexServes(from, p, tolerance))
    {
        forEachHitCandidate(
            p, tolerance,
            [&](const HitEntry& entry)
            {
                if (hit(*entry.element))
                    out.push_back(entry.element);
                return true;
            },
            [](const T&) {});
        return;
    }
    visitCellsReaching(from, p, tolerance,
                       [&](const Node* cell)
                       {
                           for (T* element : cell->elements)
                               if (hit(*element))
                                   out.push_back(element);
                           return true;
                       });
}

// ---------------------------------------------------------------------------
// Hit index

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::dropHitIndex()
{
    if (!hitIndexBuilt)
        return;
    hitIndexBuilt = false;
    std::vector<HitBucket>().swap(hitBuckets);
    std::vector<HitBlock>().swap(hitBlocks);
    std::vector<HitGridCell>().swap(hitGrid);
    for (auto& edges : hitGridEdges)
        std::vector<double>().swap(edges);
    hitGridDepth = 0;
    std::vector<HitCell>().swap(hitCells);
}

namespace kdtree_detail
{
// The float nearest to v on its lower (floatBelow) or upper (floatAbove) side, so that a box rounded
// this way holds the exact one; outside the float range and for NaN the bound opens to infinity.
inline float floatBelow(double v)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (!(v >= -static_cast<double>(std::numeric_limits<float>::max())))
        return -infinity;
    if (v > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::max();
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v)
        f = stepDown(f);
    return f;
}

inline float floatAbove(double v)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (!(v <= static_cast<double>(std::numeric_limits<float>::max())))
        return infinity;
    if (v < -static_cast<double>(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::max();
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v)
        f = stepUp(f);
    return f;
}
} // namespace kdtree_detail

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::buildHitIndex()
{
    dropHitIndex();
    if (!root || elementNodes.size() >= std::numeric_limits<std::uint32_t>::max())
        return;

    std::vector<HitPlaced> placed;
    placed.reserve(elementNodes.size());
    if (!placeHitEntries(placed) || !buildHitBuckets(placed))
    {
        dropHitIndex();
        return;
    }

    double scale = 0.0;
    for (int k = 0; k < D; ++k)
        scale = std::max(
            {scale, std::abs(kdtree_axes::get(root->min, k)), std::abs(kdtree_axes::get(root->max, k))});
    hitMargin = 1e-9 * scale;
    buildHitGrid();
    hitIndexBuilt = true;
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::placeHitEntries(std::vector<HitPlaced>& placed)
{
    // Entries in the visiting order of the cell walk: cells depth first in child order, each cell's
    // elements in the order of its set. Cells are numbered as they are met, the root first.
    std::vector<const Node*> pending{root.get()};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        if (!cell->elements.empty() || cell == root.get())
        {
            if (hitCells.size() >= std::numeric_limits<std::uint32_t>::max())
                return false;
            hitCells.push_back(HitCell{cell->min, cell->max});
        }
        const auto cellIndex = static_cast<std::uint32_t>(hitCells.size() - 1);
        for (T* element : cell->elements)
        {
            HitPlaced entry{V{}, V{}, element, cellIndex};
            kdtreeBounds(*element, entry.min, entry.max);
            // The searches skip the test of an element's cell when p lies within the tolerance of the
            // element's box, which needs the box inside the cell (an element moved without telling the
            // tree, or one without a finite box, leaves the searches to the walk).
            for (int k = 0; k < D; ++k)
            {
                const double lo = kdtree_axes::get(entry.min, k);
                const double hi = kdtree_axes::get(entry.max, k);
                if (!(std::isfinite(lo) && std::isfinite(hi) && kdtree_axes::get(cell->min, k) <= lo &&
                      hi <= kdtree_axes::get(cell->max, k)))
                    return false;
            }
            placed.push_back(entry);
        }
        for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return true;
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::buildHitBuckets(const std::vector<HitPlaced>& placed)
{
    // Buckets depth first; a bucket's list keeps the ascending order of its parent's.
    hitRootMin = root->min;
    hitRootMax = root->max;
    hitBuckets.push_back(HitBucket{V{}, 0, 0, 0});
    std::vector<HitWork> work;
    work.push_back(HitWork{0, 0, root->min, root->max, std::vector<std::uint32_t>(placed.size())});
    for (std::size_t i = 0; i < placed.size(); ++i)
        work.back().items[i] = static_cast<std::uint32_t>(i);
    std::vector<std::pair<V, V>> boxes;
    std::vector<std::uint32_t> childItems[1 << D];
    while (!work.empty())
    {
        HitWork current = std::move(work.back());
        work.pop_back();
        V centre{};
        if (!splitHitWork(current, placed, centre, boxes, childItems))
        {
            if (!listHitLeaf(current, placed))
                return false;
            continue;
        }
        const auto first = static_cast<std::uint32_t>(hitBuckets.size());
        hitBuckets[current.bucket].centre = centre;
        hitBuckets[current.bucket].firstChild = first;
        for (std::size_t c = 0; c < boxes.size(); ++c)
            hitBuckets.push_back(HitBucket{V{}, 0, 0, 0});
        for (std::size_t c = boxes.size(); c-- > 0;)
            work.push_back(HitWork{first + static_cast<std::uint32_t>(c), current.depth + 1, boxes[c].first,
                                   boxes[c].second, std::move(childItems[c])});
    }
    return true;
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::splitHitWork(const HitWork& current, const std::vector<HitPlaced>& placed, V& centre,
                                      std::vector<std::pair<V, V>>& boxes, std::vector<std::uint32_t>* childItems)
{
    // A bucket holding more elements than this is split, up to the depth below, while its children
    // together list at most half as many again: below that, buckets become smaller than the elements
    // and copies grow faster than lists shrink.
    constexpr std::size_t kBucketCapacity = 8;
    constexpr int kMaxBucketDepth = 24;

    if (!(current.items.size() > kBucketCapacity && current.depth < kMaxBucketDepth))
        return false;
    for (int k = 0; k < D; ++k)
        kdtree_axes::set(centre, k, (kdtree_axes::get(current.min, k) + kdtree_axes::get(current.max, k)) / 2);
    Node::computeChildrenExtents(current.min, current.max, centre, boxes);
    std::size_t copies = 0;
    for (std::size_t c = 0; c < boxes.size(); ++c)
    {
        childItems[c].clear();
        for (const std::uint32_t rank : current.items)
            if (boxesOverlap(boxes[c].first, boxes[c].second, placed[rank].min, placed[rank].max))
                childItems[c].push_back(rank);
        copies += childItems[c].size();
    }
    return 2 * copies <= 3 * current.items.size();
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::listHitLeaf(const HitWork& current, const std::vector<HitPlaced>& placed)
{
    const std::size_t blocks = (current.items.size() + kHitLanes - 1) / kHitLanes;
    if (hitBlocks.size() + blocks >= std::numeric_limits<std::uint32_t>::max())
        return false;
    HitBucket& leaf = hitBuckets[current.bucket];
    leaf.begin = static_cast<std::uint32_t>(hitBlocks.size());
    for (std::size_t b = 0; b < blocks; ++b)
    {
        HitBlock block{};
        for (int lane = 0; lane < kHitLanes; ++lane)
        {
            const std::size_t i = kHitLanes * b + static_cast<std::size_t>(lane);
            if (i >= current.items.size())
            {
                // A box of NaNs meets no window, not even an unbounded one (a tree
                // spanning huge coordinates widens the window without limit).
                for (int k = 0; k < D; ++k)
                {
                    block.min[k][lane] = std::numeric_limits<float>::quiet_NaN();
                    block.max[k][lane] = std::numeric_limits<float>::quiet_NaN();
                }
                block.entries[lane] = HitEntry{nullptr, 0, 0};
                continue;
            }
            const std::uint32_t rank = current.items[i];
            const HitPlaced& entry = placed[rank];
            for (int k = 0; k < D; ++k)
            {
                block.min[k][lane] = kdtree_detail::floatBelow(kdtree_axes::get(entry.min, k));
                block.max[k][lane] = kdtree_detail::floatAbove(kdtree_axes::get(entry.max, k));
            }
            block.entries[lane] = HitEntry{entry.element, rank, entry.cell};
        }
        hitBlocks.push_back(block);
    }
    leaf.end = static_cast<std::uint32_t>(hitBlocks.size());
    return true;
}

template <class T, class V, int D, class H> void KDTree<T, V, D, H>::buildHitGrid()
{
    // At most 2^16 grid cells; no deeper than the deepest bucket.
    constexpr int kMaxGridBits = 16;
    struct Visit
    {
        std::uint32_t bucket;
        int depth;
        std::uint32_t index[D];
    };
    int deepest = 0;
    std::vector<Visit> pending{Visit{0, 0, {}}};
    while (!pending.empty())
    {
        const Visit visit = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, visit.depth);
        const HitBucket& bucket = hitBuckets[visit.bucket];
        if (bucket.firstChild != 0 && visit.depth < kMaxGridBits / D)
            for (std::uint32_t c = 0; c < (1u << D); ++c)
                pending.push_back(Visit{bucket.firstChild + c, visit.depth + 1, {}});
    }
    hitGridDepth = deepest;
    const std::uint32_t side = 1u << hitGridDepth;
    for (int k = 0; k < D; ++k)
    {
        // Halving as the buckets are split: the lower child keeps the minimum, the upper the maximum.
        std::vector<double>& edges = hitGridEdges[k];
        edges = {kdtree_axes::get(hitRootMin, k), kdtree_axes::get(hitRootMax, k)};
        for (int level = 0; level < hitGridDepth; ++level)
        {
            std::vector<double> finer;
            finer.reserve(2 * edges.size() - 1);
            for (std::size_t i = 0; i + 1 < edges.size(); ++i)
            {
                finer.push_back(edges[i]);
                finer.push_back((edges[i] + edges[i + 1]) / 2);
            }
            finer.push_back(edges.back());
            edges.swap(finer);
        }
    }
    std::size_t cells = 1;
    for (int k = 0; k < D; ++k)
        cells *= side;
    hitGrid.assign(cells, HitGridCell{0, kHitGridInner, kHitGridInner});
    pending.assign(1, Visit{0, 0, {}});
    while (!pending.empty())
    {
        const Visit visit = pending.back();
        pending.pop_back();
        const HitBucket& bucket = hitBuckets[visit.bucket];
        if (bucket.firstChild != 0 && visit.depth < hitGridDepth)
        {
            for (std::uint32_t c = 0; c < (1u << D); ++c)
            {
                Visit child{bucket.firstChild + c, visit.depth + 1, {}};
                for (int k = 0; k < D; ++k)
                    child.index[k] = 2 * visit.index[k] + ((c >> k) & 1u);
                pending.push_back(child);
            }
            continue;
        }
        // The grid cells below this bucket: a block of `span` cells along each axis.
        const std::uint32_t span = 1u << (hitGridDepth - visit.depth);
        std::uint32_t offset[D] = {};
        for (;;)
        {
            std::size_t cell = 0;
            for (int k = D; k-- > 0;)
                cell = cell * side + visit.index[k] * span + offset[k];
            hitGrid[cell] = bucket.firstChild == 0 ? HitGridCell{visit.bucket, bucket.begin, bucket.end}
                                                   : HitGridCell{visit.bucket, kHitGridInner, kHitGridInner};
            int k = 0;
            while (k < D && ++offset[k] == span)
                offset[k++] = 0;
            if (k == D)
                break;
        }
    }
}

template <class T, class V, int D, class H>
const typename KDTree<T, V, D, H>::HitGridCell* KDTree<T, V, D, H>::hitGridStart(const V& p,
                                                                                 double reach) const
{
    const std::uint32_t last = (1u << hitGridDepth) - 1;
    std::size_t cell = 0;
    for (int k = D; k-- > 0;)
    {
        const std::vector<double>& edges = hitGridEdges[k];
        const double x = kdtree_axes::get(p, k);
        const double width = (edges.back() - edges.front()) / static_cast<double>(last + 1);
        const double guess = std::floor((x - edges.front()) / width);
        auto i = static_cast<std::uint32_t>(std::clamp(guess, 0.0, static_cast<double>(last)));
        // The borders are halved, not spaced evenly: the guess may be one cell off.
        while (i > 0 && x < edges[i])
            --i;
        while (i < last && x >= edges[i + 1])
            ++i;
        // The outer borders are the root's, where no search turns aside.
        if ((i > 0 && !(edges[i] + reach < x)) || (i < last && !(x < edges[i + 1] - reach)))
            return nullptr;
        cell = cell * (last + 1) + i;
    }
    return &hitGrid[cell];
}

template <class T, class V, int D, class H>
bool KDTree<T, V, D, H>::hitIndexServes(const Node* from, const V& p, double tolerance) const
{
    if (!hitIndexBuilt || from == nullptr || from != root.get() || !(tolerance >= 0.0))
        return false;
    // A window as wide as the tree gains nothing over the walk.
    for (int k = 0; k < D; ++k)
        if (!std::isfinite(kdtree_axes::get(p, k)) ||
            !(2.0 * tolerance < kdtree_axes::get(hitRootMax, k) - kdtree_axes::get(hitRootMin, k)))
            return false;
    return true;
}

namespace kdtree_detail
{
// Whether p lies within `reach` of the box [min, max] along every axis.
template <int D, class V> bool withinReach(const V& p, const V& min, const V& max, double reach)
{
    for (int k = 0; k < D; ++k)
    {
        const double x = kdtree_axes::get(p, k);
        if (!(kdtree_axes::get(min, k) - reach <= x && x <= kdtree_axes::get(max, k) + reach))
            return false;
    }
    return true;
}

// The block ranges of the leaf buckets that p reaches, starting from grid cell `start` (from the root
// without one). Only buckets reached by p are entered, so a child is reached when p lies on its side of
// the centre, or within `reach` of it, along every axis.
template <int D, class V, class Bucket, class GridCell, class Ranges>
void reachedBucketRanges(const V& p, double reach, const std::vector<Bucket>& hitBuckets, const GridCell* start,
                         std::uint32_t inner, Ranges& ranges)
{
    boost::container::small_vector<std::uint32_t, 64> buckets;
    if (start == nullptr)
        buckets.push_back(0);
    else if (start->begin == inner)
        buckets.push_back(start->bucket);
    else if (start->begin != start->end)
        ranges.emplace_back(start->begin, start->end);
    while (!buckets.empty())
    {
        const Bucket& bucket = hitBuckets[buckets.back()];
        buckets.pop_back();
        if (bucket.firstChild == 0)
        {
            if (bucket.begin != bucket.end)
                ranges.emplace_back(bucket.begin, bucket.end);
            continue;
        }
        unsigned lower = 0;
        unsigned upper = 0;
        for (int k = 0; k < D; ++k)
        {
            const double x = kdtree_axes::get(p, k);
            const double c = kdtree_axes::get(bucket.centre, k);
            if (x <= c + reach)
                lower |= 1u << k;
            if (c - reach <= x)
                upper |= 1u << k;
        }
        for (unsigned c = 0; c < (1u << D); ++c)
        {
            // Bit k of c chooses the upper half along axis k.
            if (((c & upper) | (~c & lower)) == (1u << D) - 1)
                buckets.push_back(bucket.firstChild + c);
        }
    }
}

// The window a search tests the rounded boxes of a bucket's entries against.
//   Most entries of a bucket lie too far from p: this test reads only their rounded boxes, before
// their cell and the element itself. The window [x - reach, x + reach] is rounded outwards, so a
// box is passed over only when it lies beyond reach of p.
//   The walk reaches an element's cell exactly when the cell's box, widened by the tolerance, holds
// p. The cell holds the element's box, so that test passes whenever the element's exact box widened
// by the tolerance holds p, which the rounded box answers for all but a thin rim: the exact bounds
// lie within one float step inside the rounded ones, so a box whose rounded lower bound lies below
// a float under x + tolerance (and upper bound above a float over x - tolerance) is sure. Only the
// others read their cell's box.
template <int D, int Lanes> struct HitWindow
{
    template <class V> HitWindow(const V& p, double reach, double tolerance)
    {
        for (int k = 0; k < D; ++k)
        {
            const double x = kdtree_axes::get(p, k);
            windowMin[k] = floatBelow(x - reach);
            windowMax[k] = floatAbove(x + reach);
            sureMin[k] = stepUp(floatAbove(x - tolerance));
            sureMax[k] = stepDown(floatBelow(x + tolerance));
        }
    }

    // Bit `lane` of the result is set when that lane's box meets the window, of `sure` when its cell
    // needs no test.
    template <class Block> unsigned scan(const Block& block, unsigned& sure) const
    {
#if defined(__SSE2__)
        static_assert(Lanes == 4, "the packed scan takes four lanes");
        __m128 meets = _mm_castsi128_ps(_mm_set1_epi32(-1));
        __m128 inside = meets;
        for (int k = 0; k < D; ++k)
        {
            const __m128 lo = _mm_load_ps(block.min[k]);
            const __m128 hi = _mm_load_ps(block.max[k]);
            meets = _mm_and_ps(meets, _mm_and_ps(_mm_cmple_ps(lo, _mm_set1_ps(windowMax[k])),
                                                 _mm_cmpge_ps(hi, _mm_set1_ps(windowMin[k]))));
            inside = _mm_and_ps(inside, _mm_and_ps(_mm_cmplt_ps(lo, _mm_set1_ps(sureMax[k])),
                                                   _mm_cmpgt_ps(hi, _mm_set1_ps(sureMin[k]))));
        }
        sure = static_cast<unsigned>(_mm_movemask_ps(inside));
        return static_cast<unsigned>(_mm_movemask_ps(meets));
#else
        unsigned near = 0;
        sure = 0;
        for (int lane = 0; lane < Lanes; ++lane)
        {
            bool meets = true;
            bool inside = true;
            for (int k = 0; k < D; ++k)
            {
                meets = meets && block.min[k][lane] <= windowMax[k] && block.max[k][lane] >= windowMin[k];
                inside = inside && block.min[k][lane] < sureMax[k] && block.max[k][lane] > sureMin[k];
            }
            near |= static_cast<unsigned>(meets) << lane;
            sure |= static_cast<unsigned>(inside) << lane;
        }
        return near;
#endif
    }

    float windowMin[D];
    float windowMax[D];
    float sureMin[D];
    float sureMax[D];
};

// An entry whose rounded box meets the window; `sure` when its cell needs no test.
template <class Entry> struct HitCandidate
{
    const Entry* entry;
    bool sure;
};

// The candidates of the blocks [first, last), in list order, each one's element asked for as it is
// found. The blocks' boxes are read in full: all their lines are asked for at once, and the
// candidates gathered before the first is offered, so that what their tests read is asked for
// together.
template <class T, class Window, class Block, class Candidates, class Prefetch>
void gatherBucketCandidates(const Window& window, const std::vector<Block>& hitBlocks, std::uint32_t first,
                            std::uint32_t last, Candidates& candidates, Prefetch& prefetch)
{
    using Candidate = typename Candidates::value_type;
    for (std::uint32_t b = first; b != last; ++b)
    {
        ci::numeric::prefetch(&hitBlocks[b]);
        ci::numeric::prefetch(&hitBlocks[b].entries);
    }
    for (std::uint32_t b = first; b != last; ++b)
    {
        const Block& block = hitBlocks[b];
        unsigned sure = 0;
        for (unsigned near = window.scan(block, sure); near != 0; near &= near - 1)
        {
            const int lane = countTrailingZeros(near);
            candidates.push_back(Candidate{&block.entries[lane], ((sure >> lane) & 1u) != 0});
            prefetch(static_cast<const T&>(*block.entries[lane].element));
        }
    }
}

// Near bucket borders: the union of the ranges' candidates, in visiting order (by rank, each once).
template <class Window, class Block, class Ranges, class Candidates>
void mergeBucketCandidates(const Window& window, const std::vector<Block>& hitBlocks, const Ranges& ranges,
                           Candidates& merged)
{
    using Candidate = typename Candidates::value_type;
    for (const auto& r : ranges)
        for (std::uint32_t b = r.first; b != r.second; ++b)
        {
            const Block& block = hitBlocks[b];
            unsigned sure = 0;
            for (unsigned near = window.scan(block, sure); near != 0; near &= near - 1)
            {
                const int lane = countTrailingZeros(near);
                merged.push_back(Candidate{&block.entries[lane], ((sure >> lane) & 1u) != 0});
            }
        }
    std::sort(merged.begin(), merged.end(),
              [](const Candidate& a, const Candidate& b) { return a.entry->rank < b.entry->rank; });
    merged.erase(std::unique(merged.begin(), merged.end(),
                             [](const Candidate& a, const Candidate& b)
                             { return a.entry->rank == b.entry->rank; }),
                 merged.end());
}
} // namespace kdtree_detail

template <class T, class V, int D, class H>
template <class F, class Prefetch>
void KDTree<T, V, D, H>::forEachHitCandidate(const V& p, double tolerance, F&& f, Prefetch&& prefetch) const
{
    // Candidates: elements whose box widened by `reach` holds p. An element's own test may accept a
    // point a few roundings beyond its box widened by the tolerance; the margin keeps those. Every such
    // element meets a leaf bucket whose box widened by `reach` holds p (the one holding the point of
    // the element's box nearest to p).
    const double reach = tolerance * (1.0 + 1e-9) + hitMargin;
    if (!kdtree_detail::withinReach<D>(p, hitRootMin, hitRootMax, reach))
        return;

    using Range = std::pair<std::uint32_t, std::uint32_t>;
    boost::container::small_vector<Range, 8> ranges;
    kdtree_detail::reachedBucketRanges<D>(p, reach, hitBuckets, hitGridStart(p, reach), kHitGridInner, ranges);

    const kdtree_detail::HitWindow<D, kHitLanes> window(p, reach, tolerance);
    const auto offer = [&](const HitEntry& entry, bool sure)
    {
        // The root is always visited.
        if (!sure && entry.cell != 0)
        {
            const HitCell& cell = hitCells[entry.cell];
            for (int k = 0; k < D; ++k)
            {
                const double x = kdtree_axes::get(p, k);
                if (!(kdtree_axes::get(cell.min, k) - tolerance <= x &&
                      x <= kdtree_axes::get(cell.max, k) + tolerance))
                    return true;
            }
        }
        return static_cast<bool>(f(entry));
    };

    using Candidate = kdtree_detail::HitCandidate<HitEntry>;
    if (ranges.size() == 1)
    {
        boost::container::small_vector<Candidate, 64> candidates;
        kdtree_detail::gatherBucketCandidates<T>(window, hitBlocks, ranges[0].first, ranges[0].second, candidates,
                                                 prefetch);
        for (const Candidate& candidate : candidates)
            if (!offer(*candidate.entry, candidate.sure))
                return;
        return;
    }
    boost::container::small_vector<Candidate, 256> merged;
    kdtree_detail::mergeBucketCandidates(window, hitBlocks, ranges, merged);
    for (const Candidate& candidate : merged)
        prefetch(static_cast<const T&>(*candidate.entry->element));
    for (const Candidate& candidate : merged)
        if (!offer(*candidate.entry, candidate.sure))
            return;
}

template <class T, class V, int D, class H>
void KDTree<T, V, D, H>::findElements(const Node* from, const V& min, const V& max, std::list<T*>& out) const
{
    std::vector<const Node*> pending{from};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        for (T* element : cell->elements)
        {
            if (inBox(element, min, max))
                out.push_back(element);
        }
        for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
        {
            if ((*it)->elementCount != 0 && boxesOverlap((*it)->min, (*it)->max, min, max))
                pending.push_back(it->get());
        }
    }
}

template <class T, class V, int D, class H>
void KDTree<T, V, D, H>::findSemiContainedElements(const Node* from, const V& min, const V& max,
                                                   std::list<T*>& out) const
{
    std::vector<const Node*> pending{from};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        for (T* element : cell->elements)
        {
            if (kdtreeSemiContained(*element, min, max))
                out.push_back(element);
        }
        for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
        {
            if ((*it)->elementCount != 0 && boxesOverlap((*it)->min, (*it)->max, min, max))
                pending.push_back(it->get());
        }
    }
}

template <class T, class V, int D, class H>
void KDTree<T, V, D, H>::getNodesExtents(const Node* from, V& min, V& max) const
{
    std::vector<const Node*> pending{from};
    while (!pending.empty())
    {
        const Node* cell = pending.back();
        pending.pop_back();
        if (!cell->elements.empty())
        {
            for (int k = 0; k < D; ++k)
            {
                if (kdtree_axes::get(cell->min, k) < kdtree_axes::get(min, k))
                    kdtree_axes::set(min, k, kdtree_axes::get(cell->min, k));
                if (kdtree_axes::get(cell->max, k) > kdtree_axes::get(max, k))
                    kdtree_axes::set(max, k, kdtree_axes::get(cell->max, k));
            }
            continue;
        }
        for (auto it = cell->children.rbegin(); it != cell->children.rend(); ++it)
        {
            if ((*it)->elementCount != 0)
                pending.push_back(it->get());
        }
    }
}

} // namespace ci::geometry
