// Equivalent conductivities of cavity and gas volumes from their projections
// on the coordinate planes, and the volumes whose material conducts no heat.

#include "heat_conduction_3d/SimulationAnalysis.h"

#include "geometry/Hull2D.h"
#include "geometry/graph_extrusion/MeshNormal.h"
#include "geometry/graph_extrusion/MeshVolumeNodes.h"
#include "heat_conduction_2d/GasGapEN673.h"
#include "heat_conduction_2d/simulation_analysis_util/CavityConductivity.h"
#include "heat_conduction_3d/SimulationData.h"

#include <cfloat>
#include <cmath>
#include <set>

namespace ci::heat_conduction_3d
{

namespace
{

using vec3_t = ci::math::vec3<double>;

// Axis 0 is x and 1 is y; any other value gives z.
double component(const vec3_t& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void setComponent(vec3_t& v, int axis, double value)
{
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

} // namespace

// Drops the coordinate that is not in `axes` and appends the hull of the projected nodes to
// `outline` as a closed ring of segments. A recess in the volume's silhouette is therefore covered
// by the hull. The outline is not cleared first, so the caller passes an empty one.
void SimulationAnalysis::volumeTo2DSegmentProjection(const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                                                     int volume, const std::pair<int, int>& axes,
                                                     std::vector<segment_t>& outline) const
{
    // A node shared by several triangles enters the set once, so the hull gets no repeated nodes.
    std::set<int> nodes;
    ci::geometry::getVolumeNodeIndices(boundaryMesh->triangles,
                                       boundaryMesh->volumes[static_cast<std::size_t>(volume)], nodes);
    std::vector<vec2_t> points;
    points.reserve(nodes.size());
    for (const int n : nodes)
    {
        const vec3_t& p = boundaryMesh->positions[static_cast<std::size_t>(n)];
        points.emplace_back(component(p, axes.first), component(p, axes.second));
    }
    std::vector<vec2_t> hull;
    ci::geometry::hull2d(points, hull);
    // The modulo closes the ring: 4 hull points give 0-1, 1-2, 2-3 and 3-0. An empty hull adds
    // nothing.
    for (std::size_t i = 0; i < hull.size(); ++i)
        outline.emplace_back(hull[i], hull[(i + 1) % hull.size()]);
}

// Replaces the projected volume by a rectangle and averages the emissivities of the walls around
// it. The thickness runs along axes.first, the extent along axes.second. On false the emissivities
// hold the default, and the extent and thickness are left as the caller set them.
bool SimulationAnalysis::analyseVolumeProjection(const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                                                 int volume, const std::pair<int, int>& axes,
                                                 double defaultEmissivity, double& extentAcross,
                                                 double& thickness, double& emissivityPlus,
                                                 double& emissivityMinus) const
{
    emissivityPlus = defaultEmissivity;
    emissivityMinus = defaultEmissivity;
    std::vector<segment_t> outline;
    volumeTo2DSegmentProjection(boundaryMesh, volume, axes, outline);
    if (outline.empty())
        return false;

    double area = 0.0;
    vec2_t low = outline.front().v1;
    vec2_t high = low;
    for (const segment_t& s : outline)
    {
        const vec2_t& a = s.v1;
        const vec2_t& b = s.v2;
        // Shoelace sum: twice the enclosed area, with a sign that depends on the direction of the
        // ring, hence the std::abs below. Looking at the start points alone is enough for the
        // bounds, as each hull point starts one segment.
        area += a.x * b.y - a.y * b.x;
        low = vec2_t(std::min(low.x, a.x), std::min(low.y, a.y));
        high = vec2_t(std::max(high.x, a.x), std::max(high.y, a.y));
    }
    area *= 0.5;
    const double w = high.x - low.x;
    const double h = high.y - low.y;
    // Rejects a projection that has collapsed to a line or point, which also keeps the two
    // divisions below away from zero.
    if (h < DBL_EPSILON || area == 0.0 || w < DBL_EPSILON)
        return false;
    // The rectangle keeps the area and the width-to-height ratio of the projection. A triangle
    // with w = 0.04, h = 0.02 and area 0.0004 gives an extent of about 0.0141 and a thickness of
    // about 0.0283, whose product is again 0.0004. A projection that fills its bounding box gives
    // h and w themselves.
    extentAcross = std::sqrt(std::abs(area) * h / w);
    thickness = std::sqrt(std::abs(area) * w / h);

    // Walls towards exactly one other volume; the outer faces of the model
    // have no neighbour to radiate to.
    double sumPlus = 0.0;
    double totalPlus = 0.0;
    double sumMinus = 0.0;
    double totalMinus = 0.0;
    for (const int t : boundaryMesh->volumes[static_cast<std::size_t>(volume)].indices)
    {
        const auto& triangle = boundaryMesh->triangles[static_cast<std::size_t>(t)];
        if (triangle.volume_indices.size() != 2)
            continue;
        const int other =
            triangle.volume_indices[0] == volume ? triangle.volume_indices[1] : triangle.volume_indices[0];
        // A triangle with the same volume on both sides is no wall of it.
        if (other == volume)
            continue;
        vec3_t normal;
        ci::geometry::computeTriangleNormal(triangle, boundaryMesh->positions, normal);
        const vec3_t& p0 = boundaryMesh->positions[static_cast<std::size_t>(triangle.node_indices[0])];
        const vec3_t cross =
            (boundaryMesh->positions[static_cast<std::size_t>(triangle.node_indices[1])] - p0)
                .cross(boundaryMesh->positions[static_cast<std::size_t>(triangle.node_indices[2])] - p0);
        const double squared = cross.dot(cross);
        // The cross product is twice the triangle's area in length. A degenerate triangle gets
        // area 0 and so no weight in the means.
        const double triangleArea = squared < DBL_EPSILON ? 0.0 : 0.5 * std::sqrt(squared);
        const double emissivity = boundaryMesh->volumes[static_cast<std::size_t>(other)].data.m_dEmissivity;
        if (component(normal, axes.first) > 0.0)
        {
            sumPlus += emissivity * triangleArea;
            totalPlus += triangleArea;
        }
        else
        {
            sumMinus += emissivity * triangleArea;
            totalMinus += triangleArea;
        }
    }
    // Area-weighted mean: walls of 0.002 at 0.9 and 0.001 at 0.3 give 0.0021 / 0.003 = 0.7. A side
    // without wall area keeps the default emissivity.
    if (totalPlus > DBL_EPSILON)
        emissivityPlus = sumPlus / totalPlus;
    if (totalMinus > DBL_EPSILON)
        emissivityMinus = sumMinus / totalMinus;
    return true;
}

// Computes a conductivity per axis for each cavity or gas volume, then writes every handled
// volume's material both to the tetrahedra of the simulation mesh and back to the boundary mesh.
// Temperatures come from the volume records of an earlier analysis where there are any, so a
// repeated call can give other conductivities.
void SimulationAnalysis::computeParameters(const boost::shared_ptr<SimulationResult>& /*result*/,
                                           double defaultEmissivity,
                                           ci::heat_conduction_2d::GravityDirection gravity,
                                           Material::CavityHeatTransmission cavityHeatTransmission1,
                                           Material::CavityHeatTransmission cavityHeatTransmission2,
                                           SimulationData& data,
                                           const boost::shared_ptr<BoundaryMesh>& boundaryMesh, int /*step*/)
{
    default_cavity_ht = cavityHeatTransmission1;
    default_gas_ht = cavityHeatTransmission2;
    // The lists are released at the end of this method, so a later call normally builds them
    // again.
    if (volume_tets.empty())
        initVolumeTets(data);
    if (!boundaryMesh || !data.getMesh())
        return;
    const SimulationMesh& mesh = *data.getMesh();
    // Entry k starts with axis k, the direction whose conductivity is computed; the second axis
    // gives the extent across it. For k = 2 the volume is projected on z and x, and the result
    // goes to the z component.
    static const std::pair<int, int> axisPairs[3] = {{0, 1}, {1, 2}, {2, 0}};
    for (std::size_t i = 0; i < volume_tets.size() && i < boundaryMesh->volumes.size(); ++i)
    {
        if (volume_tets[i].empty())
            continue;
        // All changes are made on a copy, so the three projections work from one material and the
        // finished one is written out as a whole.
        Material copy = boundaryMesh->volumes[i].data;
        if (copy.m_type == Material::Cavity || copy.m_type == Material::Gas)
        {
            // The three axes get separate values, and getZeroConductivityVolumes looks at y and z
            // only when this flag is off.
            copy.m_bIsotropic = false;
            // Starting temperatures, used as long as no analysis has filled the volume's record.
            double tMin = 5.0;
            double tMax = 15.0;
            double tMean = 10.0;
            if (order != 0 && i < volume_analyses.size())
            {
                tMin = volume_analyses[i].min_t;
                tMax = volume_analyses[i].max_t;
                tMean = volume_analyses[i].av_t;
            }
            for (int k = 0; k < 3; ++k)
            {
                double extent = 0.0;
                double thickness = 0.0;
                double ePlus = defaultEmissivity;
                double eMinus = defaultEmissivity;
                // A degenerate projection leaves this component of the conductivity at the value
                // the material already had.
                if (!analyseVolumeProjection(boundaryMesh, static_cast<int>(i), axisPairs[k],
                                             defaultEmissivity, extent, thickness, ePlus, eMinus))
                    continue;
                // The gas formula takes only the thickness of the equivalent rectangle, the cavity
                // formula its extent as well.
                const double lambda = copy.m_type == Material::Cavity
                                          ? ci::heat_conduction_2d::computeCavityConductivity<double>(
                                                &copy, gravity, Material::FlowHorizontal, extent, thickness,
                                                ePlus, eMinus, tMin, tMax, tMean, nullptr, nullptr, true)
                                          : ci::heat_conduction_2d::gasISO673(
                                                thickness, ePlus, eMinus, tMin, tMax, tMean,
                                                copy.m_dVolumetricMass, copy.m_dDynamicViscosity,
                                                copy.m_dGasConductivity, copy.m_dSpecificThermalCapacity);
                setComponent(copy.m_conductivity, k, lambda);
            }
        }
        // Every tetrahedron of a source volume normally shares one material
        // object; each distinct one is written once.
        std::set<Material*> written;
        // With 1000 tetrahedra sharing one material object, the first insert succeeds and the
        // other 999 skip the assignment. Tetrahedra without a material are passed over.
        for (const int t : volume_tets[i])
        {
            Material* target = mesh.volumes[static_cast<std::size_t>(t)].data.material.get();
            if (target != nullptr && written.insert(target).second)
                *target = copy;
        }
        // Keeps the boundary mesh in step with the simulation mesh, so that
        // getZeroConductivityVolumes sees the computed values.
        boundaryMesh->volumes[i].data = copy;
    }
    // Swapping with an empty temporary gives the memory back, which clear() would not do.
    std::vector<std::vector<int>>().swap(volume_tets);
}

// Adds the indices to `volumes` without clearing it; the return value tells whether this call
// found one, even if the index was already in the set.
bool SimulationAnalysis::getZeroConductivityVolumes(const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                                                    std::set<int>& volumes) const
{
    bool found = false;
    if (!boundaryMesh)
        return false;
    for (std::size_t i = 0; i < boundaryMesh->volumes.size(); ++i)
    {
        const Material& m = boundaryMesh->volumes[i].data;
        // Materials of any other type, cavities included, are not checked.
        const bool conducting = m.m_type == Material::Standard || m.m_type == Material::Insulation10077 ||
                                m.m_type == Material::Gas || m.m_type == Material::Screw13947;
        if (!conducting)
            continue;
        const vec3_t& k = m.m_conductivity;
        // An isotropic material is judged by x alone. With (0.04, 0, 0.04) a volume is listed if
        // its material is anisotropic and passed over if it is isotropic.
        if (k.x <= 1e-6 || (!m.m_bIsotropic && (k.y <= 1e-6 || k.z <= 1e-6)))
        {
            volumes.insert(static_cast<int>(i));
            found = true;
        }
    }
    return found;
}

} // namespace ci::heat_conduction_3d
