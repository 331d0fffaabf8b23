#pragma once

// A boundary editor for the tests of the editors' shared base: the editor
// interface does nothing, and each geometry slot only writes a line into the
// editor's call log ("removeBoundaryOnGeometry 1", "setBoundary 3", ...), so
// that a test sees which slots the base called, with what and in what order.
// A test may give it a morphology, which the base resets.

#include "Graph2DBoundaryGUIManagerInst.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace gui_manager_test
{

class RecordingBoundaryEditor : public ci::geometry::Graph2DBoundaryGUIManagerBase<double>
{
public:
    using Base = ci::geometry::Graph2DBoundaryGUIManagerBase<double>;
    using Boundary = ci::heat_conduction_2d::Boundary;

    // Built as the editor generator builds boundary editors: the default
    // condition and the descriptor tables of the boundary-condition model.
    explicit RecordingBoundaryEditor(const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
        : Base({}, dictionary, defaultBoundary(), Boundary::getParamDescriptors(),
               Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors())
    {
    }

    static ci::ParameterMap defaultBoundary()
    {
        ci::ParameterMap map;
        Boundary::makeDefault(map);
        return map;
    }

    void useMorphology(const boost::shared_ptr<ci::geometry::Graph2DBoundaryMorphologyBase>& value)
    {
        morphology = value;
    }

    // The geometry slots.
    void removeBoundaryOnGeometry(int id) override { log("removeBoundaryOnGeometry " + std::to_string(id)); }
    void clearAssignedBoundaries() override { log("clearAssignedBoundaries"); }
    void setBoundary(int id, const ci::ParameterMap& map) override
    {
        Base::setBoundary(id, map);
        log("setBoundary " + std::to_string(id));
    }
    void swapBoundariesIDOnGeometry(int a, int b) override
    {
        log("swapBoundariesIDOnGeometry " + std::to_string(a) + " " + std::to_string(b));
    }
    void startOperation(OperationMode mode) override
    {
        Base::startOperation(mode);
        log("startOperation " + std::to_string(static_cast<int>(mode)));
    }
    bool expandBoundaries(bool) override { return false; }
    bool findMaterial(const std::wstring&, const std::wstring&, Material&) const override { return false; }

    // The rest of the editor interface.
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    void invalidateRenderingData() const override { log("invalidateRenderingData"); }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_preview; }
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double, double, bool, bool,
                                bool, bool, bool, bool*) const override
    {
        return false;
    }

    // The overlay texts, as a tool would leave them.
    void setOverlay(const std::wstring& label) { m_operationGUILabels.emplace_back(vec3_t(1, 2, 0), label); }

    std::vector<std::string>& calls() { return m_calls; }

private:
    void log(const std::string& call) const { m_calls.push_back(call); }

    mutable std::vector<std::string> m_calls;
    std::vector<vec2_t> m_preview;
};

} // namespace gui_manager_test
