#pragma once

// An editor that implements the editor interface and does nothing: the base
// of the test editors, which override what their tests look at. NullEditorOf
// does the same over a derived editor interface (the 3D editors).

#include "Graph2DGUIManagerBaseInst.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace gui_manager_test
{

template <class Base = ci::geometry::Graph2DGUIManagerBase<double>> class NullEditorOf : public Base
{
public:
    using typename Base::vec2_t;
    using typename Base::vec3_t;

    explicit NullEditorOf(const boost::shared_ptr<ci::UnitsManager>& unitsManager = {}) : Base(unitsManager)
    {
    }

    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    void stopOperations() override {}
    void invalidateRenderingData() const override {}
    void invalidateUI() override {}
    const void* getSelection() const override { return nullptr; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_preview; }
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double, double, bool, bool,
                                bool, bool, bool, bool*) const override
    {
        return false;
    }
    // Every event refused, also over an editor with handlers of its own.
    bool OnMouseLeftDown(const vec3_t&, double) override { return false; }
    bool OnMouseLeftDClick(const vec3_t&, double) override { return false; }
    bool OnMouseRightDown(const vec3_t&, double) override { return false; }
    bool OnMouseLeftUp(const vec3_t&, double) override { return false; }
    bool OnMouseRightUp(const vec3_t&, double) override { return false; }
    bool OnMouseMotion(const vec3_t&, bool, bool, double) override { return false; }
    bool OnDelete() override { return false; }

    // The overlay texts, as a tool would leave them.
    void setOverlay(const std::wstring& label, const std::wstring& status)
    {
        this->m_operationGUILabels.emplace_back(vec3_t(1, 2, 0), label);
        this->m_operationGUIStatusText = status;
    }

private:
    std::vector<vec2_t> m_preview;
};

using NullEditor = NullEditorOf<>;

} // namespace gui_manager_test
