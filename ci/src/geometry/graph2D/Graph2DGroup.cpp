#include "geometry/graph2D/Graph2DGroup.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>

namespace ci::geometry
{

namespace
{
const ci::math::vec2<double> kGroupEmptyBoxMin{DBL_MAX, DBL_MAX};
const ci::math::vec2<double> kGroupEmptyBoxMax{-DBL_MAX, -DBL_MAX};

void widenGroupBox(ci::math::vec2<double>& min, ci::math::vec2<double>& max, const ci::math::vec2<double>& p)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}
} // namespace

Graph2DGroup::Graph2DGroup() : min(kGroupEmptyBoxMin), max(kGroupEmptyBoxMax) {}

Graph2DGroup::Graph2DGroup(int id_, const std::set<int>& nodes_, const boost::weak_ptr<Graph2DGroup>& parent_,
                           const vec2_t& min_, const vec2_t& max_)
    : id(id_), nodes(nodes_), parent(parent_), min(min_), max(max_), extentsDirty(false)
{
}

Graph2DGroup& Graph2DGroup::operator=(const Graph2DGroup& other)
{
    if (this == &other)
        return *this;
    // Copy everything out of other first: other may lie inside this group's
    // subtree (or contain it), and this group's children are replaced below.
    const int otherId = other.id;
    const std::string otherName = other.name;
    const std::set<int> otherNodes = other.nodes;
    const vec2_t otherMin = other.min;
    const vec2_t otherMax = other.max;
    const bool otherDirty = other.extentsDirty;
    std::vector<ptr> copied;
    copied.reserve(other.children.size());
    for (const ptr& child : other.children)
    {
        ptr g = boost::make_shared<Graph2DGroup>();
        *g = *child;
        copied.push_back(g);
    }

    id = otherId;
    name = otherName;
    nodes = otherNodes;
    const ptr self = shared_from_this();
    children.swap(copied);
    for (const ptr& child : children)
        child->parent = self;
    min = otherMin;
    max = otherMax;
    extentsDirty = otherDirty;
    return *this;
}

void Graph2DGroup::add(int node)
{
    // New graph nodes take the next id: hinted at the end, that insertion is
    // constant time (any other id still goes to its place).
    nodes.emplace_hint(nodes.end(), node);
    extentsDirty = true;
}

void Graph2DGroup::add(const std::set<int>& nodeIds)
{
    nodes.insert(nodeIds.begin(), nodeIds.end());
    extentsDirty = true;
}

void Graph2DGroup::remove(int node)
{
    nodes.erase(node);
    extentsDirty = true;
}

void Graph2DGroup::remove(const ptr& child)
{
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end())
        children.erase(it);
    extentsDirty = true;
}

void Graph2DGroup::addChild(const ptr& child)
{
    children.push_back(child);
    child->parent = shared_from_this();
}

Graph2DGroup::ptr Graph2DGroup::childOnPathTo(ptr g) const
{
    while (g)
    {
        ptr up = g->parent.lock();
        if (up.get() == this)
            return g;
        g = up;
    }
    return ptr();
}

bool Graph2DGroup::canGroup(const std::list<int>& nodeIds, std::set<int>& direct,
                            std::set<ptr>& subgroups) const
{
    for (int node : nodeIds)
    {
        if (nodes.count(node) != 0)
        {
            direct.insert(node);
            continue;
        }
        for (const ptr& child : children)
        {
            ptr holder = child->findGroupByNode(node);
            if (holder)
            {
                subgroups.insert(childOnPathTo(holder));
                break;
            }
        }
    }

    if (direct.empty() && subgroups.size() < 2)
        return false;
    if (direct.empty() && subgroups.size() == children.size())
        return false;
    const bool isRoot = parent.expired();
    if (!isRoot && direct.size() == nodes.size() && subgroups.size() == children.size())
        return false;
    return true;
}

bool Graph2DGroup::addChild(const std::list<int>& nodeIds, int newId, const vec2_t& boxMin,
                            const vec2_t& boxMax)
{
    std::set<int> direct;
    std::set<ptr> subgroups;
    if (!canGroup(nodeIds, direct, subgroups))
        return false;

    for (int node : direct)
        nodes.erase(node);
    const ptr self = shared_from_this();
    ptr created = boost::make_shared<Graph2DGroup>(newId, direct, self, boxMin, boxMax);

    // Moved sub-groups keep their order among this group's children, so the
    // result does not depend on where the groups live in memory.
    std::vector<ptr> kept;
    for (const ptr& child : children)
    {
        if (subgroups.count(child) != 0)
        {
            created->children.push_back(child);
            child->parent = created;
        }
        else
        {
            kept.push_back(child);
        }
    }
    kept.push_back(created);
    children.swap(kept);
    return true;
}

void Graph2DGroup::mergeIntoParent()
{
    ptr up = parent.lock();
    if (!up)
        return;
    up->nodes.insert(nodes.begin(), nodes.end());
    up->extentsDirty = true;
    for (const ptr& child : children)
    {
        up->children.push_back(child);
        child->parent = up;
    }
    nodes.clear();
    children.clear();
    extentsDirty = true;
}

bool Graph2DGroup::contains(const vec2_t& boxMin, const vec2_t& boxMax) const
{
    return boxMin.x >= min.x && boxMin.y >= min.y && boxMax.x <= max.x && boxMax.y <= max.y;
}

Graph2DGroup::ptr Graph2DGroup::findGroupByNode(int node)
{
    if (nodes.count(node) != 0)
        return shared_from_this();
    for (const ptr& child : children)
    {
        ptr found = child->findGroupByNode(node);
        if (found)
            return found;
    }
    return ptr();
}

Graph2DGroup::const_ptr Graph2DGroup::findGroupByNode(int node) const
{
    if (nodes.count(node) != 0)
        return shared_from_this();
    for (const ptr& child : children)
    {
        const_ptr found = static_cast<const Graph2DGroup&>(*child).findGroupByNode(node);
        if (found)
            return found;
    }
    return const_ptr();
}

Graph2DGroup::ptr Graph2DGroup::findSmallestContaining(const vec2_t& boxMin, const vec2_t& boxMax)
{
    for (const ptr& child : children)
    {
        ptr found = child->findSmallestContaining(boxMin, boxMax);
        if (found)
            return found;
    }
    if (contains(boxMin, boxMax))
        return shared_from_this();
    return ptr();
}

bool Graph2DGroup::isDescendant(const const_ptr& other) const
{
    const Graph2DGroup* g = this;
    ptr holder; // keeps the ancestor alive while it is inspected
    while (g != nullptr)
    {
        if (g == other.get())
            return true;
        holder = g->parent.lock();
        g = holder.get();
    }
    return false;
}

void Graph2DGroup::getTreeNodes(std::vector<int>& out) const
{
    out.insert(out.end(), nodes.begin(), nodes.end());
    for (const ptr& child : children)
        child->getTreeNodes(out);
}

void Graph2DGroup::fixNodeIDs(int last)
{
    nodes.erase(nodes.upper_bound(last), nodes.end());
    for (const ptr& child : children)
        child->fixNodeIDs(last);
}

void Graph2DGroup::updateExtents(const vec2_t& p)
{
    widenGroupBox(min, max, p);
}

bool Graph2DGroup::validateExtents(const position_function& position)
{
    bool childRecomputed = false;
    for (const ptr& child : children)
    {
        if (child->validateExtents(position))
            childRecomputed = true;
    }
    if (childRecomputed)
        extentsDirty = true;
    if (!extentsDirty)
        return false;

    if (parent.lock())
    {
        min = kGroupEmptyBoxMin;
        max = kGroupEmptyBoxMax;
        vec2_t p;
        for (int node : nodes)
        {
            position(node, p);
            widenGroupBox(min, max, p);
        }
        // The union with each sub-group's box; an empty sub-group adds nothing
        // (its inverted corners would otherwise widen the box to the plane).
        for (const ptr& child : children)
        {
            if (child->min.x <= child->max.x && child->min.y <= child->max.y)
            {
                widenGroupBox(min, max, child->min);
                widenGroupBox(min, max, child->max);
            }
        }
    }
    else
    {
        min = vec2_t(-DBL_MAX, -DBL_MAX);
        max = vec2_t(DBL_MAX, DBL_MAX);
    }
    extentsDirty = false;
    return true;
}

std::size_t Graph2DGroup::computeAllocatedMemory() const
{
    std::size_t total = 8 + 4 * nodes.size();
    for (const ptr& child : children)
        total += child->computeAllocatedMemory();
    return total;
}

} // namespace ci::geometry
