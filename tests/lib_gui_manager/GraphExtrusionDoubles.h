#pragma once

// Stand-ins for the 3D boundary editor and its mesh drawing data: what a test
// puts in them is what the canvas and the drawing functions read.

#include "BoundaryGraphExtrusionGUIManager.h"
#include "NullEditor.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace gui_manager_test
{

using vec3d = ci::math::vec3<double>;

// The empty box: lower corner at +max, upper at -max.
inline std::pair<vec3d, vec3d> emptyBox()
{
    const double big = std::numeric_limits<double>::max();
    return {vec3d(big, big, big), vec3d(-big, -big, -big)};
}

class BoundaryMeshDataDouble : public ci::geometry::BoundaryGraphExtrusionRenderingDataManager
{
public:
    void generate(bool hide) const override
    {
        ++generated;
        hideAssigned = hide;
    }
    const triangles_t& getTriangles() const override { return triangles; }
    const volumes_t& getVolumes() const override { return volumes; }
    void getExtents(vec3_t& min, vec3_t& max) const override
    {
        min = box.first;
        max = box.second;
    }

    triangles_t triangles;
    volumes_t volumes;
    std::pair<vec3d, vec3d> box = emptyBox();
    mutable int generated = 0;
    mutable bool hideAssigned = false;
};

class BoundaryMeshEditorDouble : public NullEditorOf<ci::geometry::BoundaryGraphExtrusionGUIManager>
{
public:
    void setPickedTriangleIDs(const std::vector<int>& ids) override { picked = ids; }
    boost::shared_ptr<const ci::geometry::BoundaryGraphExtrusionRenderingDataManager>
    getBoundaryRenderingDataManager() const override
    {
        return data;
    }
    void setOperationMode(int mode) { m_iOperationMode = mode; }

    boost::shared_ptr<BoundaryMeshDataDouble> data = boost::make_shared<BoundaryMeshDataDouble>();
    std::vector<int> picked;
};

} // namespace gui_manager_test
