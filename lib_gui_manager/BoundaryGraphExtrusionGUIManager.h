#pragma once

// The 3D boundary editor as the canvas meets it: an editor of the common
// interface whose boundary mesh the canvas draws, fits and picks triangles of.
//
// An interface: the 3D model supplies the editor. GUI thread only.

#include "BoundaryGraphExtrusionRenderingDataManager.h"
#include "Graph2DGUIManagerBaseInst.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

// The boundary conditions on the faces of the 3D mesh, picked triangle by
// triangle.
class BoundaryGraphExtrusionGUIManager : public Graph2DGUIManagerBase<double>
{
public:
    using Graph2DGUIManagerBase<double>::Graph2DGUIManagerBase;

    // The triangles under the pointer in the last picking frame; the next
    // press acts on them.
    virtual void setPickedTriangleIDs(const std::vector<int>& ids) = 0;
    // The drawing data of the boundary mesh; may be null.
    virtual boost::shared_ptr<const BoundaryGraphExtrusionRenderingDataManager>
    getBoundaryRenderingDataManager() const = 0;
    int getOperationMode() const { return m_iOperationMode; }

protected:
    ~BoundaryGraphExtrusionGUIManager() = default;

    int m_iOperationMode = 0;
};

} // namespace ci::geometry
