/*
 * Builds and searches a complete quadtree whose nodes all lie in one array owned by the root,
 * linked by raw pointers. Construction first works out the depth, allocates the pool once and then
 * hands nodes out depth first, so two trees built from the same parameters match slot by slot.
 * Insertion descends to the deepest node that contains an element and stores its index there;
 * queries prune children by box and read coordinates from the caller's vector. That vector must
 * therefore keep the order it had when the indices were stored. Relocation climbs parent links,
 * which have to be mended whenever the root object moves.
 */
#pragma once

#include "geometry/quadtree_def/Quadtree.h"

#include "ErrorReport.h"

#include <algorithm>
#include <cmath>

namespace ci::geometry
{

namespace quadtree_detail
{
// NaN and infinity fail isfinite, so a box extent that overflows to infinity is refused as well.
template <class T> bool finitePositive(T value)
{
    return std::isfinite(value) && value > 0;
}

// Scans the whole list, so the cost grows with the number of indices the node holds. An index
// already present is left where it is.
inline void appendUnique(std::vector<int>& list, int index)
{
    if (std::find(list.begin(), list.end(), index) == list.end())
        list.push_back(index);
}

// Both edges count as inside, unlike the half-open test that findElements applies to points.
template <class V> bool inClosedBox(const V& p, const V& boxMin, const V& boxMax)
{
    return boxMin.x <= p.x && p.x <= boxMax.x && boxMin.y <= p.y && p.y <= boxMax.y;
}
} // namespace quadtree_detail

template <class T, class V, class E>
Quadtree<T, V, E>::Quadtree(const V& boxMin, const V& boxMax, T cellSize, T tolerance)
{
    build(boxMin, boxMax, cellSize, tolerance);
}

template <class T, class V, class E>
void Quadtree<T, V, E>::build(const V& boxMin, const V& boxMax, T cellSize, T tolerance)
{
    using quadtree_detail::finitePositive;
    // The upper corner needs no finiteness test of its own: with a finite lower corner, a finite
    // difference implies it.
    const bool sound = finitePositive(cellSize) && finitePositive(tolerance) && std::isfinite(boxMin.x) &&
                       std::isfinite(boxMin.y) && finitePositive(boxMax.x - boxMin.x) &&
                       finitePositive(boxMax.y - boxMin.y);
    std::size_t count = 0;
    int levels = 0;
    if (sound)
    {
        std::size_t k = 1;
        T hx = (boxMax.x - boxMin.x) / 2;
        T hy = (boxMax.y - boxMin.y) / 2;
        // Adds a level while the halved box is still at least one cell wide and high. An 8 by 8
        // box with cell size 1 halves to 4, 2 and 1, which gives 3 levels and 4 + 16 + 64 = 84
        // nodes; the next half, 0.5, stops the loop.
        while (cellSize <= hx && cellSize <= hy && levels < maxDepth)
        {
            count += 4 * k;
            k *= 4;
            hx /= 2;
            hy /= 2;
            ++levels;
        }
    }
    else
    {
        ci::errorReport(outside);
    }
    m_poolSize = count;
    // A plain new because the default constructor is private, which std::make_unique could not
    // call. The array never grows afterwards, so pointers to its nodes stay valid as long as the
    // pool lives.
    m_pool.reset(count > 0 ? new Quadtree[count] : nullptr);
    for (std::size_t i = 0; i < count; ++i)
        m_pool[i].children.reserve(4);
    nodePool = m_pool.get();
    minCellSize = cellSize;
    epsilon = tolerance;
    epsilonXY = V{tolerance, tolerance};
    std::size_t counter = 0;
    // Every branch goes down the same number of levels, the number the pool
    // was sized for: halving the child boxes again could round a cell to
    // just above the cell size on one branch and below it on another. A
    // refused tree stays one leaf whatever its cell size says.
    generate(boxMin, boxMax, nullptr, counter, 0, levels);
}

// Fills in this node and, below the depth limit, takes four nodes from the pool and recurses. The
// counter is shared by reference through the whole recursion, so a child's entire subtree is
// numbered before its next sibling.
template <class T, class V, class E>
void Quadtree<T, V, E>::generate(const V& boxMin, const V& boxMax, Quadtree* parentNode, std::size_t& counter,
                                 int depth, int levels)
{
    min = boxMin;
    max = boxMax;
    parent = parentNode;
    // The root has no parent and received these values in build; every other node copies them from
    // above, so parents must be filled in before their children.
    if (parentNode)
    {
        minCellSize = parentNode->minCellSize;
        epsilon = parentNode->epsilon;
        epsilonXY = parentNode->epsilonXY;
        nodePool = parentNode->nodePool;
    }
    children.clear();
    if (depth >= levels)
        return;
    // Neighbouring children use the same computed centre as their common edge, so rounding can
    // leave no gap between them.
    const T cx = (min.x + max.x) / 2;
    const T cy = (min.y + max.y) / 2;
    // Order: low x low y, low x high y, high x low y, high x high y. Searches try the children in
    // this order, so it decides which one receives an element that several contain.
    const V childMin[4] = {V{min.x, min.y}, V{min.x, cy}, V{cx, min.y}, V{cx, cy}};
    const V childMax[4] = {V{cx, cy}, V{cx, max.y}, V{max.x, cy}, V{max.x, max.y}};
    for (int i = 0; i < 4; ++i)
    {
        Quadtree* child = &nodePool[counter++];
        children.push_back(child);
        child->generate(childMin[i], childMax[i], this, counter, depth + 1, levels);
    }
}

// Rebuilds the tree instead of copying pointers, which would still lead into the other tree's
// pool. The stored parameters give the same number of levels, so slot i means the same box in both
// pools.
template <class T, class V, class E> Quadtree<T, V, E>::Quadtree(const Quadtree& other)
{
    build(other.min, other.max, other.minCellSize, other.epsilon);
    // Both pools were handed out depth first in the same order.
    elements = other.elements;
    for (std::size_t i = 0; i < m_poolSize; ++i)
        m_pool[i].elements = other.m_pool[i].elements;
}

template <class T, class V, class E>
Quadtree<T, V, E>::Quadtree(Quadtree&& other) noexcept
    : min(other.min), max(other.max), minCellSize(other.minCellSize), elements(std::move(other.elements)),
      children(std::move(other.children)), epsilon(other.epsilon), epsilonXY(other.epsilonXY),
      nodePool(other.nodePool), m_pool(std::move(other.m_pool)), m_poolSize(other.m_poolSize)
{
    // Only the first level points at the root object itself. Deeper parent links lead to pool
    // nodes, whose addresses do not change when ownership of the array is handed over.
    adoptRoot();
    other.children.clear();
    other.nodePool = nullptr;
    other.m_poolSize = 0;
}

template <class T, class V, class E> Quadtree<T, V, E>& Quadtree<T, V, E>::operator=(const Quadtree& other)
{
    // The copy is completed in a temporary before anything here changes, so an exception while
    // building it leaves this tree as it was.
    if (this != &other)
        *this = Quadtree(other);
    return *this;
}

template <class T, class V, class E>
Quadtree<T, V, E>& Quadtree<T, V, E>::operator=(Quadtree&& other) noexcept
{
    if (this != &other)
    {
        min = other.min;
        max = other.max;
        minCellSize = other.minCellSize;
        elements = std::move(other.elements);
        parent = nullptr;
        children = std::move(other.children);
        epsilon = other.epsilon;
        epsilonXY = other.epsilonXY;
        nodePool = other.nodePool;
        m_pool = std::move(other.m_pool);
        m_poolSize = other.m_poolSize;
        adoptRoot();
        other.children.clear();
        other.nodePool = nullptr;
        other.m_poolSize = 0;
    }
    return *this;
}

template <class T, class V, class E> void Quadtree<T, V, E>::adoptRoot()
{
    parent = nullptr;
    for (Quadtree* child : children)
        child->parent = this;
}

template <class T, class V, class E> void Quadtree<T, V, E>::clear()
{
    elements.clear();
    for (Quadtree* child : children)
        child->clear();
}

template <class T, class V, class E> int Quadtree<T, V, E>::init(const std::vector<E>& items)
{
    clear();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Quadtree* node = smallestContaining(items[i], nullptr);
        if (!node)
            return ci::errorReport(outside);
        // No duplicate check is needed: the lists were just emptied and each index is visited
        // once.
        node->elements.push_back(static_cast<int>(i));
    }
    return ok;
}

// Goes down into the first child that contains the element and settles for this node when none
// does. The skip applies to direct children only; deeper calls pass null.
template <class T, class V, class E>
Quadtree<T, V, E>* Quadtree<T, V, E>::smallestContaining(const E& element, const Quadtree* skip)
{
    if (!quadtreeContains(element, min, max))
        return nullptr;
    for (Quadtree* child : children)
    {
        if (child == skip)
            continue;
        if (Quadtree* found = child->smallestContaining(element, nullptr))
            return found;
    }
    return this;
}

template <class T, class V, class E>
void Quadtree<T, V, E>::findElements(const V& boxMin, const V& boxMax, std::vector<int>& out,
                                     const std::vector<E>& items) const
{
    for (const int index : elements)
    {
        const V& p = items[static_cast<std::size_t>(index)].position;
        if (boxMin.x <= p.x && p.x < boxMax.x && boxMin.y <= p.y && p.y < boxMax.y)
            out.push_back(index);
    }
    // The overlap test includes touching edges, so a child may be visited without contributing;
    // the half-open test on each point decides what is appended.
    for (const Quadtree* child : children)
        if (child->max.x >= boxMin.x && boxMax.x >= child->min.x && child->max.y >= boxMin.y &&
            boxMax.y >= child->min.y)
            child->findElements(boxMin, boxMax, out, items);
}

template <class T, class V, class E>
void Quadtree<T, V, E>::findSemiContainedElements(const V& boxMin, const V& boxMax, std::vector<int>& out,
                                                  const std::vector<E>& items) const
{
    // Inner nodes hold the segments that fit no single child, so every visited node tests its own
    // list, not just the leaves.
    for (const int index : elements)
        if (items[static_cast<std::size_t>(index)].semiContained(boxMin, boxMax))
            out.push_back(index);
    for (const Quadtree* child : children)
        if (child->max.x >= boxMin.x && boxMax.x >= child->min.x && child->max.y >= boxMin.y &&
            boxMax.y >= child->min.y)
            child->findSemiContainedElements(boxMin, boxMax, out, items);
}

// Tests the box grown by epsilon on each side. The entry was filed under the segment's earlier
// geometry, so the search for it must tolerate ends that have since drifted slightly over an edge.
// With epsilon 0.1, a box ending at x = 4 still accepts an end at 4.05.
template <class T, class V, class E> bool Quadtree<T, V, E>::widenedContainsEnds(const E& element) const
{
    const V lo{min.x - epsilonXY.x, min.y - epsilonXY.y};
    const V hi{max.x + epsilonXY.x, max.y + epsilonXY.y};
    return quadtree_detail::inClosedBox(element.v1, lo, hi) &&
           quadtree_detail::inClosedBox(element.v2, lo, hi);
}

// Looks for the node that stores the index, then refiles the entry from there: downwards first,
// then through the ancestors. Children are entered according to the segment's current ends, not
// its former ones.
template <class T, class V, class E>
int Quadtree<T, V, E>::relocateElement(int index, const std::vector<E>& items)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return notFound;
    const E& element = items[static_cast<std::size_t>(index)];
    if (std::find(elements.begin(), elements.end(), index) != elements.end())
    {
        Quadtree* found = smallestContaining(element, nullptr);
        if (found == this)
            return ok;
        // The index is in this node's own list, so the call erases it there without descending.
        const int status = removeElement(index, items);
        if (status != ok)
            return status;
        if (found)
        {
            quadtree_detail::appendUnique(found->elements, index);
            return ok;
        }
        // This node no longer contains the segment, so the climb starts at the parent and passes
        // this node as the child to skip. If even the root rejects the segment, the entry stays
        // removed and the tree no longer holds that index.
        for (Quadtree* ancestor = parent; ancestor; ancestor = ancestor->parent)
        {
            if (Quadtree* node = ancestor->smallestContaining(element, this))
            {
                quadtree_detail::appendUnique(node->elements, index);
                return ok;
            }
        }
        return notFound;
    }
    for (Quadtree* child : children)
    {
        if (!child->widenedContainsEnds(element))
            continue;
        // The loop goes on after a success. A later sibling may meet the entry just moved into it,
        // but then finds it already in its fitting node and leaves it alone.
        const int status = child->relocateElement(index, items);
        if (status != ok)
            return status;
    }
    return ok;
}

template <class T, class V, class E>
int Quadtree<T, V, E>::removeElement(int index, const std::vector<E>& items)
{
    // The own list is searched before the index is checked against items, because the geometry is
    // needed only to choose children.
    const auto at = std::find(elements.begin(), elements.end(), index);
    if (at != elements.end())
    {
        elements.erase(at);
        return ok;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return notFound;
    const E& element = items[static_cast<std::size_t>(index)];
    for (Quadtree* child : children)
        if (child->widenedContainsEnds(element) && child->removeElement(index, items) == ok)
            return ok;
    return notFound;
}

template <class T, class V, class E>
int Quadtree<T, V, E>::findElementOnLeaf(T x, T y, int& index, const std::vector<E>& items, Quadtree** node)
{
    if (!children.empty())
    {
        for (Quadtree* child : children)
        {
            // Boxes are widened by epsilon because a match may lie in the neighbouring leaf. With
            // epsilon 0.1 and an edge at x = 4, a query at 3.95 also enters the leaf beginning at
            // 4 and can find a point at 4.02.
            if (child->min.x - epsilon <= x && x <= child->max.x + epsilon && child->min.y - epsilon <= y &&
                y <= child->max.y + epsilon && child->findElementOnLeaf(x, y, index, items, node) == ok)
                return ok;
        }
        return notFound;
    }
    for (const int stored : elements)
    {
        const V& p = items[static_cast<std::size_t>(stored)].position;
        if (x - epsilon <= p.x && p.x < x + epsilon && y - epsilon <= p.y && p.y < y + epsilon)
        {
            index = stored;
            if (node)
                *node = this;
            return ok;
        }
    }
    // Each unsuccessful leaf overwrites the previous one, so after a miss the caller sees the last
    // leaf tried.
    if (node)
        *node = this;
    return notFound;
}

} // namespace ci::geometry
