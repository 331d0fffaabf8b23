#pragma once

// The editors of a stacked 3D model as the canvas meets them: the
// graph-extrusion editor (sections placed and moved in space) and the 3D
// section-element editor. Each is an editor of the common interface with what
// the canvas reads of it for drawing, fitting and 3D snapping.
//
// Interfaces: the 3D model supplies the editors. GUI thread only.

#include "Graph2DGUIManagerBaseInst.h"
#include "GraphExtrusionRenderingDataManager.h"

#include "geometry/graph_extrusion/ElementsRenderingData.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_3d
{
class SectionElement;
}

namespace ci::geometry
{

class GraphExtrusionGUIManager : public Graph2DGUIManagerBase<double>
{
public:
    // The operation that moves a section (while at step 1 the section
    // follows the pointer by the pending offset).
    static constexpr int OperationMoveSection = 1;

    using Graph2DGUIManagerBase<double>::Graph2DGUIManagerBase;
    using Graph2DGUIManagerBase<double>::computeSnappedPosition;

    // Snaps a 3D position to an extruded vertex (when `vertices`) or segment
    // (when `lines`) within the tolerance; both outputs start as the position.
    virtual bool computeSnappedPosition(const vec3_t& position, double tolerance, bool vertices, bool lines,
                                        vec3_t& snapped, vec3_t& marker) const = 0;
    // The drawing data of the extruded sections; may be null.
    virtual boost::shared_ptr<const GraphExtrusionRenderingDataManager> getRenderingDataManager() const = 0;

    // The section being edited, -1 for none.
    int getCurrentSection() const { return m_iCurrentSection; }
    int getOperationMode() const { return m_iOperationMode; }
    int getOperationStep() const { return m_iOperationStep; }
    // Where the section being moved would go, relative to where it is.
    const vec3_t& getPendingOffset() const { return m_pendingOffset; }

    // Told when a press in the move mode, while idle, starts moving a
    // section, and when the move is complete (the placement stored, recorded
    // for undo and the node invalidated). Empty at first; empty ones are
    // skipped.
    using OperationCallback = boost::function<void()>;
    void setOperationStartedCallback(const OperationCallback& callback)
    {
        m_operationStartedCallback = callback;
    }
    void setOperationFinishedCallback(const OperationCallback& callback)
    {
        m_operationFinishedCallback = callback;
    }
    const OperationCallback& getOperationStartedCallback() const { return m_operationStartedCallback; }
    const OperationCallback& getOperationFinishedCallback() const { return m_operationFinishedCallback; }

protected:
    ~GraphExtrusionGUIManager() = default;

    void notifyOperationStarted() const
    {
        if (m_operationStartedCallback)
            m_operationStartedCallback();
    }
    void notifyOperationFinished() const
    {
        if (m_operationFinishedCallback)
            m_operationFinishedCallback();
    }

    OperationCallback m_operationStartedCallback;
    OperationCallback m_operationFinishedCallback;

    int m_iCurrentSection = -1;
    int m_iOperationMode = 0;
    int m_iOperationStep = 0;
    vec3_t m_pendingOffset;
};

// The 3D section elements, placed on the extruded model.
class ElementsGraphExtrusionGUIManager : public GraphExtrusionGUIManager
{
public:
    using GraphExtrusionGUIManager::GraphExtrusionGUIManager;

    // Which element a pick prefers, as the 2D elements editor's hint.
    virtual void setSelectionHint(int hint) = 0;
    virtual const std::vector<boost::shared_ptr<ci::heat_conduction_3d::SectionElement>>&
    getSectionElements() const = 0;
    // Lines, quads, handle points and centre of section element i.
    virtual const ElementsRenderingData& getRenderingData(int element) const = 0;
    // Preview segments of the running operation in 3D: consecutive pairs.
    const std::vector<vec3_t>& getOperationGUIPositions3D() const { return m_operationGUIPositions3D; }

protected:
    ~ElementsGraphExtrusionGUIManager() = default;

    std::vector<vec3_t> m_operationGUIPositions3D;
};

} // namespace ci::geometry
