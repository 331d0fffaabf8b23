#pragma once

// The boundary morphology of a boundary graph: elements are arches (by their
// index in the graph's arch table), two arches are in contact at every node
// they share, and the ids are the arches' boundary ids. The full computation
// meets every contact from both of its arches and so counts it twice.
//
// Member definitions are in Graph2DBoundaryMorphologyImpl.h; the instance
// over the boundary graph lives in lib_gui_manager
// (Graph2DBoundaryGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class G> class Graph2DBoundaryMorphology final : public Graph2DBoundaryMorphologyBase
{
public:
    using graph_t = G;

    // Shares the graph; a null graph is refused with std::invalid_argument.
    explicit Graph2DBoundaryMorphology(const boost::shared_ptr<G>& graph);
    ~Graph2DBoundaryMorphology() = default;

    // The boundary ids of the other assigned arches at the arch's start node
    // and then at its end node, one entry per contact; empty for an index
    // outside the arch table.
    void getNeighboursID(int archIndex, std::vector<int>& out) const override;
    bool validate() override;

    const boost::shared_ptr<G>& getGraph() const { return graph; }

private:
    boost::shared_ptr<G> graph;
};

} // namespace ci::geometry
