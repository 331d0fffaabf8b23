/*
 * Reads neighbours straight from the graph's arches and rebuilds the base's two count tables from
 * them. validate fills both tables together and then marks them valid; getNeighboursID uses no
 * cached counts, so it also answers before the first validation.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DBoundaryMorphology. Included by
// the instantiation unit in lib_gui_manager; everybody else includes
// Graph2DBoundaryGUIManagerInst.h.

#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphology.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"

#include <cstddef>
#include <stdexcept>

namespace ci::geometry
{

namespace boundary_morphology_detail
{
// connectedBoundaries meets each contact from both of its arches.
constexpr int kCountsPerContact = 2;
} // namespace boundary_morphology_detail

template <class G>
Graph2DBoundaryMorphology<G>::Graph2DBoundaryMorphology(const boost::shared_ptr<G>& graph)
    : Graph2DBoundaryMorphologyBase(boundary_morphology_detail::kCountsPerContact), graph(graph)
{
    // The other methods dereference the graph without a check, so null has to be stopped here.
    if (!graph)
        throw std::invalid_argument("boundary morphology: no boundary graph was given");
}

template <class G>
void Graph2DBoundaryMorphology<G>::getNeighboursID(int archIndex, std::vector<int>& out) const
{
    // Cleared ahead of the range check, so a bad index leaves an empty list and not the caller's
    // old ids.
    out.clear();
    const auto& arches = graph->getArches();
    if (archIndex < 0 || static_cast<std::size_t>(archIndex) >= arches.size())
        return;
    ci::heat_conduction_2d::forEachArchAtEnds(*arches[static_cast<std::size_t>(archIndex)],
                                              [&out](const auto& other)
                                              {
                                                  if (other.boundaryID >= 0)
                                                      out.push_back(other.boundaryID);
                                              });
}

template <class G> bool Graph2DBoundaryMorphology<G>::validate()
{
    if (m_bValidated)
        return false;
    ci::heat_conduction_2d::connectedBoundaries(*graph, std::vector<bool>(), m_neighbourCounts);
    // The loop below only adds, so it needs an empty table: arches with ids 0, 2, 2 and -1 leave
    // entries 0 to 2 at 1, 0 and 2.
    m_usageCounts.clear();
    for (const auto* arch : graph->getArches())
        if (arch->boundaryID >= 0)
        {
            growUsage(arch->boundaryID);
            ++m_usageCounts[static_cast<std::size_t>(arch->boundaryID)];
        }
    // Set last: if a step above throws, the next call computes again.
    m_bValidated = true;
    return true;
}

} // namespace ci::geometry
