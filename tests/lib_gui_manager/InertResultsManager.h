#pragma once

// The editor side of a results manager in a test that only samples from it:
// no quick sampling, cache items, undo, snapping or deletion.

#include "SimulationResultGUIManagerBase.h"

namespace gui_manager_test
{

class InertResultsManager : public ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>
{
public:
    using SimulationResultGUIManagerBase::SimulationResultGUIManagerBase;

    void startQuickSampling(double, int, int) const override {}
    CacheItemPtr createCacheItem() const override { return CacheItemPtr(); }
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    void invalidateUI() override {}
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double, double, bool, bool,
                                bool, bool, bool, bool*) const override
    {
        return false;
    }
};

} // namespace gui_manager_test
