#pragma once

// The edit record of the section-element editor: section elements added,
// removed or changed, on top of the cyclic record of the elements graph.
//
// A record carries either section elements or cyclic changes, never both.
// With elements listed, a record of kind
//   0  appends each element to the editor's list (an undone removal thus
//      puts the element back at the end: the list is addressed by object
//      identity, not by position);
//   1  removes the list entry holding each element;
//   2  copies m_newSectionElements[i] into m_sectionElements[i];
//   3  copies m_oldSectionElements[i] into it.
// Elements no longer in the list are skipped. Without elements, or with any
// other kind, the record is the cyclic record. The element branch does not
// tell the graph-change notifiers: the editor's undo and redo mark the
// drawing data out of date afterwards.
//
// What the record needs of its editor M, besides what the cyclic record
// needs: addSectionElement, removeSectionElement and updateSectionElement.
//
// Member definitions are in Graph2DElementsOperationResultImpl.h.

#include "geometry/graph2D/gui_manager/Graph2DCyclicOperationResult.h"
#include "heat_conduction_2d/SectionElement.h"

#include <vector>

namespace ci::geometry
{

template <class G, class M> class Graph2DElementsOperationResult : public Graph2DCyclicOperationResult<G, M>
{
public:
    using base_t = Graph2DCyclicOperationResult<G, M>;
    using OperationType = typename base_t::OperationType;

    Graph2DElementsOperationResult(OperationType type, const boost::shared_ptr<G>& graph,
                                   const boost::weak_ptr<M>& editor);

    void apply() override;

    // The live objects of the editor's list.
    std::vector<ci::heat_conduction_2d::SectionElementPtr> m_sectionElements;
    // One value per entry of m_sectionElements, kinds 2 and 3 only.
    std::vector<ci::heat_conduction_2d::SectionElement> m_oldSectionElements;
    std::vector<ci::heat_conduction_2d::SectionElement> m_newSectionElements;
};

} // namespace ci::geometry
