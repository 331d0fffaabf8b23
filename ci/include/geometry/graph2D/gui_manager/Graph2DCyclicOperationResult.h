#pragma once

// The edit record of a cyclic graph (areas, elements) and its editor: cycles
// added or erased, the data of cycles or of arches swapped between a before
// and an after state, and the groups-cycles synchronisation validators that go
// with the change.
//
// A record of a given kind reads only its own fields:
//   0, 1  m_cycles (added or erased; an erased cycle stays a valid object, so
//         the record puts back the very same one with its holes);
//   2, 3  m_arches with m_newArchesData (2) or m_oldArchesData (3) when arches
//         are listed, else m_cycles with m_newCyclesData or m_oldCyclesData;
//         then the validators are given m_newSyncValidators or
//         m_oldSyncValidators when the editor has as many as the record;
//   4, 5  nothing;
//   6     the children, in order.
//
// Applying a record never records: when it changes the material of the
// editor's modifying cycle while the editor is in its modify mode, the editor's
// current properties follow without a new record and the eyedropper notifier
// is told, so that the panel shows the material the area now has.
//
// What the record needs of its editor M (publicly derived from
// Graph2DGUIManagerBase<double>):
//   cycle_data_t, sync_validator_t, OperationModify;
//   getRenderingDataManager() const: the editor's CyclicRenderingDataManager;
//   getModifyingCycle() const, setModifyingCycle(cycle);
//   getEffectiveOperationMode() const;
//   refreshCurrentCycleProperties(data): takes data as the current properties
//         without recording (invalidateGraph when they changed);
//   getEyedropperNotifier() const;
//   getSyncValidators() const: weak pointers to sync_validator_t.
//
// Member definitions are in Graph2DCyclicOperationResultImpl.h, included by
// the instantiation unit of each editor.

#include "geometry/graph2D/gui_manager/Graph2DOperationResultBase.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace ci::geometry
{

template <class G, class M> class Graph2DCyclicOperationResult : public Graph2DOperationResultBase<G>
{
public:
    using base_t = Graph2DOperationResultBase<G>;
    using OperationType = typename base_t::OperationType;
    using editor_t = M;
    using cycle_t = typename G::Cycle;
    using arch_t = typename G::Arch;
    using cycle_data_t = typename G::base_cycle_t;
    using segment_t = typename G::segment_type;
    using sync_validator_t = typename M::sync_validator_t;

    Graph2DCyclicOperationResult(OperationType type, const boost::shared_ptr<G>& graph,
                                 const boost::weak_ptr<M>& editor);

    void apply() override;

    std::vector<cycle_t*> m_cycles;
    // One entry per entry of m_cycles.
    std::vector<cycle_data_t> m_oldCyclesData;
    std::vector<cycle_data_t> m_newCyclesData;
    std::vector<arch_t*> m_arches;
    // One segment copy (geometry and the shared reference to its data) per arch.
    std::vector<segment_t> m_oldArchesData;
    std::vector<segment_t> m_newArchesData;
    // One copy per validator of the editor, in the editor's order.
    std::vector<boost::shared_ptr<sync_validator_t>> m_oldSyncValidators;
    std::vector<boost::shared_ptr<sync_validator_t>> m_newSyncValidators;

protected:
    // Throws boost::bad_weak_ptr when the editor is gone.
    boost::shared_ptr<M> lockEditor() const;

private:
    void update(M& editor, bool forward);
    void restoreValidators(const M& editor, const std::vector<boost::shared_ptr<sync_validator_t>>& copies) const;
};

} // namespace ci::geometry
