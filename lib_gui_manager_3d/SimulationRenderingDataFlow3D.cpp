// The heat-flow data of the 3D rendering-data manager (SimulationRenderingDataManager3D.h): the
// outer surface coloured by the magnitude of the heat-flux density, and one arrow per tetrahedron
// along the heat flow. The flux is the conductivity (at 10 °C) applied to the gradient of the
// tetrahedron's temperature polynomial; it points up the gradient, so the heat flows against it.

#include "SimulationRenderingDataManager3D.h"

#include "MeshInst.h"
#include "SimulationRenderingData3DMesh.h"
#include "SimulationRenderingDataStatistics.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace ci::heat_conduction_3d
{

namespace
{

using rendering3d_detail::MeshView;
using vec3_t = ci::math::vec3<double>;

double lengthOf(const vec3_t& v)
{
    const double squared = v.dot(v);
    return squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);
}

// The flow vertex of a surface node for one conductivity: conductivities equal in x and y share
// it (z does not separate materials on the surface).
struct NodeVertex
{
    double x;
    double y;
    unsigned int vertex;
};

// The material conductivity of consecutive tetrahedra, which mostly share their material.
class ConductivityCache
{
public:
    const vec3_t& of(const SimulationMesh::volume_t& volume)
    {
        const ci::heat_conduction_2d::Material* material = volume.data.material.get();
        if (!m_valid || material != m_material)
        {
            m_lambda = rendering3d_detail::conductivityOf(volume);
            m_material = material;
            m_valid = true;
        }
        return m_lambda;
    }

private:
    const ci::heat_conduction_2d::Material* m_material = nullptr;
    vec3_t m_lambda{0.0, 0.0, 0.0};
    bool m_valid = false;
};

// The result's derivative polynomials, when it holds them for every tetrahedron: the flux is then
// read from them instead of being derived again per evaluation.
struct DerivativeView
{
    DerivativeView(const SimulationResult& result, std::size_t tetrahedra)
        : numDC(static_cast<std::size_t>(result.getNumDC())), dx(result.dx_coefficients.data()),
          dy(result.dy_coefficients.data()), dz(result.dz_coefficients.data())
    {
        const std::size_t size = tetrahedra * numDC;
        ready = numDC > 0 && result.dx_coefficients.size() == size && result.dy_coefficients.size() == size &&
                result.dz_coefficients.size() == size;
    }
    const double* x(std::size_t v) const { return dx + v * numDC; }
    const double* y(std::size_t v) const { return dy + v * numDC; }
    const double* z(std::size_t v) const { return dz + v * numDC; }

    std::size_t numDC;
    const double* dx;
    const double* dy;
    const double* dz;
    bool ready = false;
};

} // namespace

template <class T> void SimulationRenderingDataManager<T>::setFlowScale(SubRenderingData& data) const
{
    double min = 0.0;
    double max = 0.0;
    ci::get_param("min_flux", this->globalAnalysisParameters, min);
    ci::get_param("max_flux", this->globalAnalysisParameters, max);
    data.valueMin = min;
    data.valueMax = max;
    data.valueInvRange = base_t::inverseRange(min, max);
    if (this->flowSettings.autoExtent)
    {
        data.gradientMin = min;
        data.gradientMax = (min + max) * 0.5;
    }
    else
    {
        data.gradientMin = this->flowSettings.extentMin;
        data.gradientMax = this->flowSettings.extentMax;
    }
    data.gradientInvRange = base_t::inverseRange(data.gradientMin, data.gradientMax);
}

template <class T> void SimulationRenderingDataManager<T>::generateFlowData() const
{
    if (!hasCoefficients())
        return;
    SubRenderingData& data = *this->flowData;
    const MeshView view = MeshView::of(*simulationData, *simulationResult);
    const SimulationMesh& mesh = *view.mesh;
    const std::size_t numC = view.numC;
    const SimulationResult& result = *simulationResult;

    setFlowScale(data);
    data.positions.clear();
    data.indices.clear();

    std::vector<std::vector<NodeVertex>> nodeVertices(mesh.positions.size());
    std::vector<double> sums;
    std::vector<double> weights;
    std::size_t lastTet = static_cast<std::size_t>(-1);
    vec3_t lambda;
    ConductivityCache conductivities;
    view.forEachOuterFace(
        [&](std::size_t v, const SimulationMesh::triangle_t& triangle)
        {
            if (v != lastTet)
            {
                lambda = conductivities.of(mesh.volumes[v]);
                lastTet = v;
            }
            const vec3_t& a = view.corner(triangle, 0);
            const double areaSquared =
                (view.corner(triangle, 1) - a)
                    .cross(view.corner(triangle, 2) - a)
                    .dot((view.corner(triangle, 1) - a).cross(view.corner(triangle, 2) - a));
            const double area = areaSquared < DBL_EPSILON ? 0.0 : 0.5 * std::sqrt(areaSquared);
            const double* c = &result.coefficients[v * numC];
            const vec3_t& origin = view.reference(v);
            for (std::size_t k = 0; k < 3; ++k)
            {
                const auto node = static_cast<std::size_t>(triangle.node_indices[k]);
                vec3_t q(0.0, 0.0, 0.0);
                result.computeFlow(c, origin, lambda, mesh.positions[node], q);
                auto& entries = nodeVertices[node];
                unsigned int vertex = 0;
                bool found = false;
                for (const NodeVertex& entry : entries)
                    if (entry.x == lambda.x && entry.y == lambda.y)
                    {
                        vertex = entry.vertex;
                        found = true;
                        break;
                    }
                if (!found)
                {
                    vertex = static_cast<unsigned int>(data.positions.size());
                    entries.push_back({lambda.x, lambda.y, vertex});
                    data.positions.push_back(rendering3d_detail::toFloat(mesh.positions[node]));
                    sums.push_back(0.0);
                    weights.push_back(0.0);
                }
                sums[vertex] += area * lengthOf(q);
                weights[vertex] += area;
                data.indices.push_back(vertex);
            }
        });

    // The area-weighted mean; a vertex whose faces all have zero area shows 0.
    std::vector<double> magnitudes(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i)
        magnitudes[i] = weights[i] > 0.0 ? sums[i] / weights[i] : 0.0;

    const double gradientMin = data.gradientMin;
    const double gradientInv = data.gradientInvRange;
    const auto spread =
        ci::heat_conduction_2d::rendering_data_detail::meanAndDeviation(magnitudes.begin(), magnitudes.end());
    // The legend shows mean + deviation as its top; the colours keep the first scale.
    if (spread.deviation > 0.0)
        data.gradientMax = spread.mean + spread.deviation;
    data.colors.resize(magnitudes.size());
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        base_t::getFlowGradientColor((magnitudes[i] - gradientMin) * gradientInv, data.colors[i]);
    data.dirty = false;
}

template <class T> void SimulationRenderingDataManager<T>::generateFlowDirectionData() const
{
    if (!hasCoefficients())
        return;
    SubRenderingData& data = *this->flowDirectionData;
    const MeshView view = MeshView::of(*simulationData, *simulationResult);
    const SimulationMesh& mesh = *view.mesh;
    const std::size_t numC = view.numC;
    const SimulationResult& result = *simulationResult;
    const std::size_t n = view.tetrahedra();
    const auto k = static_cast<std::size_t>(arrowVertexCount(n));

    setFlowScale(data);
    data.valueInvRange = 0;
    data.positions.resize(n * k);
    data.colors.resize(n * k);
    data.indices.clear();
    std::vector<double> magnitudes(n, 0.0);
    // The colours take the scale as it stands before the spread correction, so they are written
    // with the arrows.
    const double gradientMin = data.gradientMin;
    const double gradientInv = data.gradientInvRange;
    const DerivativeView derivatives(result, n);
    ConductivityCache conductivities;

    for (std::size_t v = 0; v < n; ++v)
    {
        ci::math::vec3<float>* out = &data.positions[v * k];
        // A tetrahedron that does not fit the mesh keeps a collapsed arrow at the origin.
        if (!view.tetrahedronValid(v))
        {
            std::fill_n(out, k, ci::math::vec3<float>(0.0f, 0.0f, 0.0f));
            base_t::getFlowGradientColor(-gradientMin * gradientInv, data.colors[v * k]);
            std::fill_n(&data.colors[v * k + 1], k - 1, data.colors[v * k]);
            continue;
        }
        const vec3_t& lambda = conductivities.of(mesh.volumes[v]);
        const vec3_t& p0 = view.corner(view.face(v, 0), 0);
        const vec3_t& p1 = view.corner(view.face(v, 1), 0);
        const vec3_t& p2 = view.corner(view.face(v, 2), 0);
        const vec3_t& p3 = view.corner(view.face(v, 3), 0);
        const vec3_t centre = (p0 + p1 + p2 + p3) * 0.25;
        const double volume = std::fabs((p0 - p3).dot((p1 - p3).cross(p2 - p3))) / 6.0;
        const double size = std::cbrt(volume);

        vec3_t q(0.0, 0.0, 0.0);
        if (derivatives.ready)
            result.computeFlow(derivatives.x(v), derivatives.y(v), derivatives.z(v), p0, lambda, centre, q);
        else
            result.computeFlow(&result.coefficients[v * numC], p0, lambda, centre, q);
        const double magnitude = std::sqrt(q.dot(q));
        const vec3_t d = magnitude > 0.0 ? q * (1.0 / magnitude) : q;
        magnitudes[v] = magnitude;
        const vec3_t side = rendering3d_detail::arrowSideVector(d);

        // The head is the end against q: the arrow points the way the heat flows.
        const vec3_t head = centre - d * (0.5 * size);
        out[0] = rendering3d_detail::toFloat(head);
        out[1] = rendering3d_detail::toFloat(centre + d * (0.5 * size));
        if (k >= 4)
        {
            out[2] = out[0];
            out[3] = rendering3d_detail::toFloat(head + (d * 2.0 + side) * (0.3 * size / 3.0));
        }
        if (k == 6)
        {
            out[4] = out[0];
            out[5] = rendering3d_detail::toFloat(head + (d * 2.0 - side) * (0.3 * size / 3.0));
        }
        ci::math::vec4<float> colour;
        base_t::getFlowGradientColor((magnitude - gradientMin) * gradientInv, colour);
        std::fill_n(&data.colors[v * k], k, colour);
    }

    const auto spread =
        ci::heat_conduction_2d::rendering_data_detail::meanAndDeviation(magnitudes.begin(), magnitudes.end());
    if (spread.deviation > 0.0)
        data.gradientMax = spread.mean + spread.deviation;
    data.dirty = false;
}

template void SimulationRenderingDataManager<double>::setFlowScale(SubRenderingData&) const;
template void SimulationRenderingDataManager<double>::generateFlowData() const;
template void SimulationRenderingDataManager<double>::generateFlowDirectionData() const;

} // namespace ci::heat_conduction_3d
