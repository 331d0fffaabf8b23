/*
 * Turns a picked point or a drawn outline into changes of the areas graph, the drawing data and
 * the undo stack. A press goes either to the edge fill or to the region fill, depending on the
 * current material. The region fill lets floodFill replace the areas under the point, gathers what
 * was replaced through a callback, and puts the old edge materials back on the new outline. The
 * validator is shared state that the callback changes too, so it is copied before the flood fill
 * and again after it. Each recorded change is pushed once, as a single undo step.
 */
#pragma once

// Filling of ci::geometry::Graph2DCyclicGUIManager: the region fill with and
// without undo, the edge fill with segment materials, the carrying over of
// edge materials from replaced areas, and closed paths. Included by the
// editor's instantiation unit only.
//
// Over the elements graph the same code runs with edges that carry no data:
// nothing is carried over, and the edge fill reduces to picking an edge (or
// its chain of edges bordering one region) and recording it unchanged.

#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/ConnectedArches.h"
#include "geometry/graph2D/algorithm_validator/Graph2DGroupsCyclesSyncValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <list>
#include <vector>

namespace ci::geometry
{

namespace cyclic_fill_detail
{

// A distance whose square is below 2^-52 counts as 0.
inline constexpr double kZeroSquared = 2.220446049250313e-16;
// Two edges coincide when both ends match within this part of the shorter length.
inline constexpr double kCoincidence = 0.001;
// Two consecutive sides of an outline whose directions' dot product is below
// this turn back on each other.
inline constexpr double kSpikeCosine = -0.99;

// The (region, arch) entries along the edge of `arch`; null when it has none.
template <class G> const typename G::adjacency_list_t* usersOf(const G& graph, const typename G::arch_t* arch)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto found = adjacency.find(arch->getID());
    return found == adjacency.end() ? nullptr : found->second;
}

// An edge missing from the adjacency map counts 0, one bordered by a single region 1, and one
// shared by two neighbours 2. fillArches uses the value 1 to recognise edges on a free border.
template <class G> std::size_t userCount(const G& graph, const typename G::arch_t* arch)
{
    const auto* users = usersOf(graph, arch);
    return users == nullptr ? 0 : users->size();
}

// Compares squares, which saves the root. The test is strict: with a distance of 0 even two equal
// points are not within it, so an edge of zero length never coincides with anything in
// refillArches.
template <class V> bool within(const V& a, const V& b, double distance)
{
    const V d = a - b;
    return d.dot(d) < distance * distance;
}

} // namespace cyclic_fill_detail

// The kind of the current material decides: segment data goes to the edges near the pointer,
// anything else fills the region around it. Only the edge fill uses the tolerance and the height
// in position.z.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::pressFill(const vec3_t& position, double tolerance)
{
    if (traits_t::isSegmentData(m_currentCycleProperties))
        return fillArches(position, tolerance, this->getSelectionMode() == base_t::SelectionAdd);
    return fillWithCurrentProperties(vec2_t(position.x, position.y));
}

// The fill without undo: the callback is empty, so replaced areas are neither recorded nor taken
// out of the validator here, and their edge materials are not carried over. newCycle may be null;
// when given, it is written on failure as well, with null.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::floodFill(const vec2_t& point, const cycle_data_t& data,
                                                   cycle_t** newCycle)
{
    cycle_t* created = ci::geometry::floodFill(*m_graph, *m_graphCyclic, point, data,
                                               boost::function1<void, cycle_set_t&>());
    if (newCycle != nullptr)
        *newCycle = created;
    if (created == nullptr)
        return false;
    m_renderingData.generateCycleData(created);
    this->invalidateGraph();
    return true;
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::fillWithCurrentProperties(const vec2_t& point)
{
    const auto batch = makeCyclicResult(cyclic_result_t::OperationBatch);
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    const auto validatorRecord = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    // The copy has to be taken before floodFill runs, because the erase callback already removes
    // the replaced areas from the live validator during that call.
    if (validator)
        validatorRecord->m_oldSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));

    // Holds copies of the edges, not pointers, so the materials can still be read when
    // refillArches runs after the replaced areas have left the graph.
    std::vector<segment_t> savedArches;
    const boost::function1<void, cycle_set_t&> erased = [this, &batch, &savedArches](cycle_set_t& cycles)
    { fillAreasErasedCyclesCallback(cycles, batch, savedArches); };
    cycle_t* created =
        ci::geometry::floodFill(*m_graph, *m_graphCyclic, point, m_currentCycleProperties, erased);
    if (created == nullptr)
        return false;

    if (validator)
    {
        validator->newCycle(created->getID(), created->getUniqueID(), -1, true);
        validator->invalidate();
    }
    boost::shared_ptr<cyclic_result_t> refill;
    // Comes before the drawing data is built, so the new area is drawn with the materials it takes
    // over. The record stays null when no area was replaced.
    refillArches(savedArches, created, refill);
    m_renderingData.generateCycleData(created);
    this->invalidateGraph();

    const auto added = makeCyclicResult(cyclic_result_t::OperationAdd);
    added->m_cycles.push_back(created);
    const auto& holes = created->getSubcycles();
    added->m_cycles.insert(added->m_cycles.end(), holes.begin(), holes.end());
    if (validator)
    {
        // By now the validator has lost the replaced areas and gained the new one, so this copy
        // together with the earlier one spans the whole fill.
        validatorRecord->m_newSyncValidators.push_back(boost::make_shared<sync_validator_t>(*validator));
        batch->addChild(validatorRecord);
    }
    // The erase record entered the batch during floodFill, so the children stand in the order
    // erase, validator, add, edge materials. The edge record names edges of the new area and
    // therefore has to follow the record that adds it.
    batch->addChild(added);
    batch->addChild(refill);
    m_undoStack.push(batch);
    return true;
}

// Called by floodFill with the areas it replaces. It records them, saves their edges and removes
// them from the validator and the drawing data. A null batch leaves out only the record; the other
// steps still run.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::fillAreasErasedCyclesCallback(
    cycle_set_t& erased, const boost::shared_ptr<cyclic_result_t>& batch, std::vector<segment_t>& savedArches)
{
    if (erased.empty())
        return;
    // The set is ordered by address; the record, the saved arches and the
    // validator must not depend on where the areas happen to live.
    std::vector<cycle_t*> ordered(erased.begin(), erased.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const cycle_t* a, const cycle_t* b) { return a->getUniqueID() < b->getUniqueID(); });

    const auto record = makeCyclicResult(cyclic_result_t::OperationErase);
    record->m_cycles = ordered;
    const boost::shared_ptr<sync_validator_t> validator = getSyncValidator();
    for (cycle_t* cycle : ordered)
    {
        // Holes go behind all the areas in the record: areas A and B with one hole each give A, B,
        // hole of A, hole of B. Only the edges of the outer outline are saved for carrying over.
        const auto& holes = cycle->getSubcycles();
        record->m_cycles.insert(record->m_cycles.end(), holes.begin(), holes.end());
        for (const arch_t* arch : cycle->getArches())
            savedArches.emplace_back(static_cast<const segment_t&>(*arch));
        if (validator)
            validator->eraseCycle(cycle->getID(), cycle->getUniqueID(), true);
    }
    if (batch)
        batch->addChild(record);
    for (cycle_t* cycle : ordered)
        m_renderingData.eraseData(cycle);
}

// Compares every saved edge that has a material with every outline edge of the new area and copies
// the material where they coincide. With nothing saved or no new area, record is left untouched;
// otherwise it is replaced by a new one, which stays empty if no edge matches.
template <class G2D, class GCyc>
void Graph2DCyclicGUIManager<G2D, GCyc>::refillArches(const std::vector<segment_t>& savedArches,
                                                      cycle_t* newCycle,
                                                      boost::shared_ptr<cyclic_result_t>& record)
{
    using cyclic_fill_detail::within;
    if (savedArches.empty() || newCycle == nullptr)
        return;
    record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    for (const segment_t& saved : savedArches)
    {
        if (!traits_t::hasArchData(saved))
            continue;
        for (arch_t* arch : newCycle->getArches())
        {
            // The margin scales with the shorter edge: for lengths 5 and 2 it is 0.001 * 2 =
            // 0.002. A short edge therefore cannot match a long one merely because the long one
            // allows more slack.
            const double margin = cyclic_fill_detail::kCoincidence * std::min(saved.length, arch->length);
            const vec2_t& b1 = arch->getNode1()->position;
            const vec2_t& b2 = arch->getNode2()->position;
            // Both directions are tried, since the same edge may run the opposite way in the
            // outline of another area.
            const bool coincide = (within(b1, saved.v1, margin) && within(b2, saved.v2, margin)) ||
                                  (within(b2, saved.v1, margin) && within(b1, saved.v2, margin));
            if (!coincide)
                continue;
            const auto* users = cyclic_fill_detail::usersOf(*m_graphCyclic, arch);
            // A material on either side of the edge wins over the saved one, so a neighbour that
            // was not replaced keeps its look and the edge does not get a second material.
            const bool edgeHasData =
                users != nullptr &&
                std::any_of(users->begin(), users->end(),
                            [](const auto& user)
                            { return user.second != nullptr && traits_t::hasArchData(*user.second); });
            if (edgeHasData)
                continue;
            record->m_arches.push_back(arch);
            // The old state has to be copied before copyArchData writes to the edge in place.
            record->m_oldArchesData.emplace_back(static_cast<const segment_t&>(*arch));
            traits_t::copyArchData(*arch, saved);
            record->m_newArchesData.emplace_back(static_cast<const segment_t&>(*arch));
        }
    }
}

// Picks one edge in a square of half side tolerance around the pointer, widens it to a chain if
// asked, and gives the result the current material. False means that nothing was changed or
// recorded.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::fillArches(const vec3_t& position, double tolerance, bool extend)
{
    using cyclic_fill_detail::userCount;
    const GCyc& graph = *m_graphCyclic;
    typename GCyc::arch_list_t found;
    graph.findArches(vec2_t(position.x - tolerance, position.y - tolerance),
                     vec2_t(position.x + tolerance, position.y + tolerance), found, true);
    if (found.empty())
        return false;

    // Edges of holes shared with the area filling the hole belong to that
    // area; edges only transparent areas border cannot be seen.
    const auto eligible = [this, &graph](const arch_t* arch)
    {
        const auto* users = cyclic_fill_detail::usersOf(graph, arch);
        if (users == nullptr || users->empty())
            return false;
        const cycle_t* own = getArchCycle(arch);
        if (own != nullptr && own->isSubcycle() && users->size() != 1)
            return false;
        return std::any_of(users->begin(), users->end(),
                           [](const auto& user)
                           { return user.first != nullptr && !traits_t::isTransparent(*user.first); });
    };
    // Twins are the two directions of one edge: A to B and B to A. Without this test the reverse
    // side of the edge with a material would pass for a different edge under the pointer.
    const auto twins = [](const arch_t* a, const arch_t* b)
    { return a != b && a->getNode1() == b->getNode2() && a->getNode2() == b->getNode1(); };

    // An edge with a material is taken only when no other edge, at the
    // picked height, is under the pointer.
    arch_t* withData = nullptr;
    for (arch_t* arch : found)
    {
        if (eligible(arch) && traits_t::hasArchData(*arch))
        {
            withData = arch;
            break;
        }
    }
    arch_t* other = nullptr;
    for (arch_t* arch : found)
    {
        if (!eligible(arch) || (withData != nullptr && twins(arch, withData)))
            continue;
        // An edge counts as hit while the pointer is no higher than its thickness plus the
        // tolerance: thickness 0.2 and tolerance 0.05 accept a height of 0.24 but not 0.3. The
        // edge with a material is exempt, as it was found without a height test.
        if (getArchThickness(arch) + tolerance >= position.z)
        {
            if (arch == withData)
                continue;
            other = arch;
            break;
        }
    }
    arch_t* chosen = other != nullptr ? other : withData;
    if (chosen == nullptr)
        return false;

    std::vector<arch_t*> arches;
    // A chain grows only from an edge with one user, through edges that also have one user and the
    // same data as the start. An edge shared by two regions is filled alone even when extend is
    // set.
    if (extend && userCount(graph, chosen) == 1)
    {
        const ConnectedArchPredicate<GCyc> border = [&graph](const arch_t* start, const arch_t* candidate)
        { return userCount(graph, candidate) == 1 && traits_t::sameArchData(*start, *candidate); };
        getConnectedArches<GCyc>(border, chosen, arches);
    }
    else
    {
        // An edge that already has the current material is left alone, which avoids an undo step
        // that changes nothing.
        if (traits_t::archDataEquals(*chosen, m_currentCycleProperties))
            return false;
        arches.push_back(chosen);
    }

    const auto record = makeCyclicResult(cyclic_result_t::OperationUpdateForward);
    std::vector<cycle_t*> redraw;
    const auto noteRedraw = [&redraw](cycle_t* cycle)
    {
        if (cycle != nullptr && std::find(redraw.begin(), redraw.end(), cycle) == redraw.end())
            redraw.push_back(cycle);
    };
    for (arch_t* arch : arches)
    {
        record->m_arches.push_back(arch);
        record->m_oldArchesData.emplace_back(static_cast<const segment_t&>(*arch));
        cycle_t* own = getArchCycle(arch);
        noteRedraw(own);
        // The edge of a hole also borders the area around the hole, so the parent has to be
        // redrawn too. noteRedraw keeps each area once, however many of its edges are in the
        // chain.
        if (own != nullptr && own->isSubcycle())
            noteRedraw(own->getParent());
    }
    // Starts only after the loop above has copied the old state of the whole chain.
    for (arch_t* arch : arches)
        traits_t::setArchData(*arch, m_currentCycleProperties);
    for (cycle_t* cycle : redraw)
        m_renderingData.generateCycleData(cycle);
    for (arch_t* arch : arches)
        record->m_newArchesData.emplace_back(static_cast<const segment_t&>(*arch));
    m_undoStack.push(record);
    this->invalidateGraph();
    return true;
}

// Checks the outline as a closed ring, the last corner joining the first. With checkExisting it
// must also bring at least one side that the graph does not have yet.
template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::checkClosedPath(const std::vector<vec2_t>& path,
                                                         bool checkExisting) const
{
    using side_t = Segment2D<double, vec2_t>;
    const std::size_t n = path.size();
    // Fewer than three corners or a side of zero length enclose nothing.
    if (n < 3)
        return false;
    std::vector<side_t> sides;
    sides.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const vec2_t& a = path[i];
        const vec2_t& b = path[(i + 1) % n];
        const vec2_t d = b - a;
        // Written as a negated comparison so that a NaN coordinate, for which every comparison is
        // false, is rejected as well.
        if (!(d.dot(d) >= cyclic_fill_detail::kZeroSquared))
            return false;
        sides.emplace_back(a, b);
    }

    for (std::size_t i = 0; i < n; ++i)
    {
        if (sides[(i + 1) % n].dir.dot(sides[i].dir) < cyclic_fill_detail::kSpikeCosine)
            return false;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        for (std::size_t j = 0; j < n; ++j)
        {
            // Neighbouring sides share a corner and would always meet, so they are skipped. In a
            // triangle every pair is neighbouring and nothing is tested here; a quadrilateral has
            // its two pairs of opposite sides tested.
            if (j == i || j == (i + 1) % n || (j + 1) % n == i)
                continue;
            vec2_t point;
            double t1 = 0;
            double t2 = 0;
            if (side_t::intersect(sides[i], sides[j], point, t1, t2, side_t::kEpsilon))
                return false;
        }
    }
    if (!checkExisting)
        return true;

    // A path that only retraces edges the graph has would add an area on top
    // of existing ones without a new edge to show for it.
    const GCyc& graph = *m_graphCyclic;
    for (const side_t& side : sides)
    {
        const double margin = cyclic_fill_detail::kCoincidence * side.length;
        typename GCyc::node_list_t atStart;
        typename GCyc::node_list_t atEnd;
        graph.findNodes(vec2_t(side.v1.x - margin, side.v1.y - margin),
                        vec2_t(side.v1.x + margin, side.v1.y + margin), atStart, false);
        graph.findNodes(vec2_t(side.v2.x - margin, side.v2.y - margin),
                        vec2_t(side.v2.x + margin, side.v2.y + margin), atEnd, false);
        bool exists = false;
        for (const node_t* a : atStart)
        {
            for (const node_t* b : atEnd)
            {
                // Outgoing and incoming edges are both searched, so a side counts as present
                // whichever way its edge runs. Only a direct edge counts: a side covering two
                // existing edges in a row is taken as new.
                const auto& out = a->getOutArches();
                const auto& in = a->getInArches();
                exists =
                    std::any_of(out.begin(), out.end(),
                                [b](const arch_t* x) { return x->getNode2() == b; }) ||
                    std::any_of(in.begin(), in.end(), [b](const arch_t* x) { return x->getNode1() == b; });
                if (exists)
                    break;
            }
            if (exists)
                break;
        }
        // One new side is enough, so the search ends at the first side without an edge.
        if (!exists)
            return true;
    }
    return false;
}

template <class G2D, class GCyc>
bool Graph2DCyclicGUIManager<G2D, GCyc>::addClosedPath(const std::vector<vec2_t>& path)
{
    if (!checkClosedPath(path, true))
        return false;
    // Areas run counter-clockwise (their containment tests rely on it); a
    // path drawn clockwise is taken the other way round.
    double twiceArea = 0.0;
    // Sums the cross products of successive corners, which gives twice the signed area. The unit
    // square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, positive and so
    // counter-clockwise; the reverse order gives -2.
    for (std::size_t i = 0; i < path.size(); ++i)
        twiceArea += path[i].cross(path[(i + 1) % path.size()]);
    std::list<vec2_t> outline(path.begin(), path.end());
    if (twiceArea < 0)
        outline.reverse();

    cycle_t* cycle = m_graphCyclic->addCycle(outline, nullptr);
    if (cycle == nullptr)
        return false;
    m_renderingData.generateCycleData(cycle);
    this->invalidateGraph();
    const auto record = makeCyclicResult(cyclic_result_t::OperationAdd);
    record->m_cycles.push_back(cycle);
    m_undoStack.push(record);
    return true;
}

} // namespace ci::geometry
