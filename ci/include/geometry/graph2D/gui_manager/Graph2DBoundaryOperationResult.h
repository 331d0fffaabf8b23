#pragma once

// The edit record of the boundary graph and its boundary assignment editor:
// the segment values of the arches whose boundary ids an operation changed,
// before and after the change. Kind 2 writes the after values back into the
// arches, kind 3 the before values, kind 6 applies the children in order;
// the other kinds do nothing. Each restored arch's drawing is refreshed
// through the editor; applying never records and, unlike the other records,
// does not call the editor's invalidateGraph: the boundary editor notifies
// its geometry observers itself after an undo or a redo.
//
// What the record needs of its editor M (publicly derived from
// Graph2DGUIManagerBase<double>):
//   generateArchRenderingData(const arch_t*) const.
//
// Member definitions are in Graph2DBoundaryOperationResultImpl.h, included by
// the instantiation unit of the editor.

#include "geometry/graph2D/gui_manager/Graph2DOperationResultBase.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class G, class M> class Graph2DBoundaryOperationResult : public Graph2DOperationResultBase<G>
{
public:
    using base_t = Graph2DOperationResultBase<G>;
    using OperationType = typename base_t::OperationType;
    using editor_t = M;
    using arch_t = typename G::Arch;
    using segment_t = typename G::segment_type;

    Graph2DBoundaryOperationResult(OperationType type, const boost::shared_ptr<G>& graph,
                                   const boost::weak_ptr<M>& editor);

    // Raises boost::bad_weak_ptr, with nothing changed, when the editor is gone.
    void apply() override;

    // Exchanges boundary ids a and b in every stored value, here and in the
    // children: the list of conditions was reordered, and the record must go
    // on naming the same conditions.
    void swapBoundaryIDs(int a, int b);

    // The three lists run in parallel, in the order the arches were changed.
    std::vector<arch_t*> m_arches;
    std::vector<segment_t> m_oldArchesData;
    std::vector<segment_t> m_newArchesData;

private:
    boost::shared_ptr<M> lockEditor() const;
};

} // namespace ci::geometry
