#pragma once

// The drawing data of the 3D boundary mesh: the boundary triangles in groups
// (with the boundary colours and the colours that identify each triangle in a
// picking frame) and the material volumes under them. The 3D boundary editor
// owns it; the canvas only reads it, asking it first to rebuild what is out of
// date.
//
// An interface: the 3D model supplies the implementation. GUI thread only.

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <vector>

namespace ci::geometry
{

// One group of boundary triangles.
struct BoundaryGraphExtrusionRenderingTriangleData
{
    std::vector<ci::math::vec3<double>> positions;
    // One per position: the boundary colour; its alpha carries the visibility
    // the alpha test reads (assigned boundaries are faint when hidden).
    std::vector<ci::math::vec4<float>> colors;
    // One per position: the colour that names the triangle in a picking frame.
    std::vector<ci::math::vec4<float>> pickingColors;
    // Three per triangle.
    std::vector<unsigned int> indices;
};

// One material volume of the mesh.
struct BoundaryGraphExtrusionRenderingVolumeData
{
    std::vector<ci::math::vec3<double>> positions;
    // One per position.
    std::vector<ci::math::vec3<double>> normals;
    // One per position.
    std::vector<ci::math::vec2<double>> textureCoordinates;
    // Three per triangle.
    std::vector<unsigned int> indices;
    ci::heat_conduction_2d::Material material;
};

class BoundaryGraphExtrusionRenderingDataManager
{
public:
    using vec3_t = ci::math::vec3<double>;
    using triangles_t = std::vector<BoundaryGraphExtrusionRenderingTriangleData>;
    using volumes_t = std::vector<BoundaryGraphExtrusionRenderingVolumeData>;

    virtual ~BoundaryGraphExtrusionRenderingDataManager() = default;

    // Rebuilds the triangle groups and the volumes when out of date; with
    // hideAssigned the triangles of boundaries already assigned are faint.
    virtual void generate(bool hideAssigned) const = 0;
    virtual const triangles_t& getTriangles() const = 0;
    virtual const volumes_t& getVolumes() const = 0;
    // The 3D box of the boundary mesh; the empty box for an empty mesh.
    virtual void getExtents(vec3_t& min, vec3_t& max) const = 0;
};

} // namespace ci::geometry
