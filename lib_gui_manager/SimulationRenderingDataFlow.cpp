// The heat-flux map and the flow arrows of the 2D rendering-data manager.

#include "SimulationRenderingDataManagerInst.h"

#include "SimulationDataInst.h"
#include "SimulationRenderingDataStatistics.h"
#include "SimulationResultInst.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace
{

using Vec2 = ci::math::vec2<double>;

// Both the map and the arrows take a region's conductivity from here, so they rest on the same
// value.
Vec2 conductivityAt10(const Material& material)
{
    Vec2 lambda(0.0, 0.0);
    material.getConductivity(lambda, 10.0);
    return lambda;
}

// Whether the result holds a polynomial the flow can be taken from for every one of n triangles.
bool flowCoefficientsUsable(const SimulationResult<double>& result, std::size_t n)
{
    // Accepts three or six coefficients per triangle. With 6 coefficients and 100 triangles the
    // list needs at least 600 values; a longer list passes too.
    const int c = result.getNumCoefficientsPerTriangle();
    return (c == 3 || c == 6) && result.coefficients.size() >= static_cast<std::size_t>(c) * n;
}

ci::math::vec3<float> flatPoint(const Vec2& p)
{
    return ci::math::vec3<float>(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

} // namespace

// Walks the triangles region by region, making vertices with a height as it meets new pairs of
// node and conductivity and summing the flow at each vertex. Colours come last, because they need
// the mean over all triangles at a vertex.
template <class G> void SimulationRenderingDataManager<G>::generateFlowData() const
{
    SubRenderingData& data = *flowData;
    const auto& positions = simulationData->getPositions();
    const auto& triangles = simulationData->getTriangles();
    const result_t& result = *simulationResult;
    // Leaving here keeps the record's buffers and its dirty flag as they were.
    if (triangles.empty() || result.coefficients.empty())
        return;
    setFlowScale(data);
    // setFlowScale leaves the inverse value range to its caller: the map needs it for its heights,
    // while the arrows set it to 0.
    data.valueInvRange = inverseRange(data.valueMin, data.valueMax);
    data.graphsHeight = graphsHeight;

    const std::size_t n = triangles.size();
    if (flowCoefficientsUsable(result, n))
    {
        const std::size_t c = static_cast<std::size_t>(result.getNumCoefficientsPerTriangle());
        data.positions.clear();
        // Zeros first: a triangle no region lists stays degenerate instead of keeping indices of an
        // earlier build that may lie beyond the new vertices.
        data.indices.assign(3 * n, 0u);

        // Per node, the vertices made for it, one per conductivity met there: the surface is shared
        // within a region and between regions of equal conductivity, and breaks where it changes.
        struct NodeVertex
        {
            Vec2 lambda;
            unsigned int vertex;
            int next;
        };
        // Head of each node's chain in nodeVertices; -1 marks a node without vertices and also
        // ends a chain.
        std::vector<int> firstOfNode(positions.size(), -1);
        std::vector<NodeVertex> nodeVertices;
        // Room for one vertex per node and an eighth more for nodes where conductivities meet, so
        // 800 nodes reserve 900. This is only an estimate; the lists grow if it is too small.
        nodeVertices.reserve(positions.size() + positions.size() / 8);
        // These sums grow together with data.positions, so one vertex number addresses all three
        // lists.
        std::vector<double> weighted;
        std::vector<double> areas;
        weighted.reserve(nodeVertices.capacity());
        areas.reserve(nodeVertices.capacity());
        data.positions.reserve(nodeVertices.capacity());

        // Starts from the height already recorded, so this build can raise it but not lower it.
        double maxHeight = data.maxHeight;
        for (const auto& region : simulationData->getCycles())
        {
            const Vec2 lambda = conductivityAt10(region.material());
            for (const unsigned t : region.triangle_indices)
            {
                // A region may list triangles the mesh does not have; they would read past the
                // coefficients.
                if (t >= n)
                    continue;
                const auto& triangle = triangles[t];
                // The coefficients lie triangle by triangle: with c = 6, those of triangle 2 start
                // at 12.
                const double* own = &result.coefficients[c * t];
                for (int j = 0; j < 3; ++j)
                {
                    const std::uint32_t p = triangle.corner(j);
                    Vec2 q(0.0, 0.0);
                    result.computeFlow(own, lambda, positions[p], q);
                    const double squared = q.x * q.x + q.y * q.y;
                    // Flows below about 1.5e-8, the root of DBL_EPSILON, count as exactly zero.
                    const double magnitude = squared < DBL_EPSILON ? 0.0 : std::sqrt(squared);

                    int entry = firstOfNode[p];
                    // Follows the node's chain to the vertex of this conductivity. The comparison
                    // is exact, so values that differ even slightly get separate vertices and the
                    // surface breaks between them.
                    while (entry >= 0 &&
                           !(nodeVertices[static_cast<std::size_t>(entry)].lambda.x == lambda.x &&
                             nodeVertices[static_cast<std::size_t>(entry)].lambda.y == lambda.y))
                        entry = nodeVertices[static_cast<std::size_t>(entry)].next;
                    unsigned int vertex = 0;
                    if (entry >= 0)
                    {
                        vertex = nodeVertices[static_cast<std::size_t>(entry)].vertex;
                    }
                    else
                    {
                        vertex = static_cast<unsigned int>(data.positions.size());
                        // The new entry becomes the head and points to the former one. A node met
                        // first with conductivity 0.04 as entry 0 and then with 2.1 as entry 1 has
                        // head 1, whose next is 0, whose next is -1. The entry must be pushed
                        // before the head is moved, since the old head is stored in it.
                        nodeVertices.push_back(NodeVertex{lambda, vertex, firstOfNode[p]});
                        firstOfNode[p] = static_cast<int>(nodeVertices.size() - 1);
                        // The height is set by the triangle that creates the vertex; later
                        // triangles at the same vertex only enter the mean behind its colour.
                        const double z = (magnitude - data.valueMin) * data.valueInvRange;
                        data.positions.emplace_back(static_cast<float>(positions[p].x),
                                                    static_cast<float>(positions[p].y),
                                                    static_cast<float>(z));
                        maxHeight = std::max(maxHeight, z);
                        weighted.push_back(0.0);
                        areas.push_back(0.0);
                    }
                    // Large triangles count for more: a magnitude of 10 on area 1 and of 20 on
                    // area 3 sum to 70 over 4, a mean of 17.5.
                    weighted[vertex] += magnitude * triangle.area;
                    areas[vertex] += triangle.area;
                    data.indices[3 * t + static_cast<std::size_t>(j)] = vertex;
                }
            }
        }
        data.maxHeight = maxHeight;

        // Area-weighted means; a vertex of degenerate triangles only has no area to weigh by.
        for (std::size_t v = 0; v < weighted.size(); ++v)
            weighted[v] = areas[v] > 0.0 ? weighted[v] / areas[v] : 0.0;
        const auto spread = rendering_data_detail::meanAndDeviation(weighted.begin(), weighted.end());
        if (spread.deviation > 0.0)
            data.gradientMax = spread.mean + spread.deviation;

        data.colors.resize(weighted.size());
        for (std::size_t v = 0; v < weighted.size(); ++v)
            getFlowGradientColor((weighted[v] - data.gradientMin) * data.gradientInvRange, data.colors[v]);
    }
    data.dirty = false;
}

// Builds one arrow per triangle, centred on its centroid, as six vertices in pairs: shaft, first
// barb, second barb. Triangle t owns vertices 6t to 6t + 5, so arrows can be written in region
// order without an index list.
template <class G> void SimulationRenderingDataManager<G>::generateFlowDirectionData() const
{
    SubRenderingData& data = *flowDirectionData;
    const auto& positions = simulationData->getPositions();
    const auto& triangles = simulationData->getTriangles();
    const result_t& result = *simulationResult;
    if (result.coefficients.empty())
        return;
    setFlowScale(data);
    data.graphsHeight = 0.0;
    data.valueInvRange = 0.0;

    const std::size_t n = triangles.size();
    // A polynomial of another order or a short list gives no flow: every arrow collapses to its centre.
    const bool usable = flowCoefficientsUsable(result, n);
    const std::size_t c = static_cast<std::size_t>(result.getNumCoefficientsPerTriangle());
    // Triangles that no region lists keep six coincident points with alpha 0.
    data.positions.assign(6 * n, ci::math::vec3<float>(0.0f, 0.0f, 0.0f));
    data.colors.assign(6 * n, ci::math::vec4<float>(0.0f, 0.0f, 0.0f, 0.0f));

    // Scratch lists for one region, cleared and reused for the next. They run in step, because a
    // magnitude's place in the list is not its triangle number.
    std::vector<double> magnitudes;
    std::vector<unsigned> regionTriangles;
    for (const auto& region : simulationData->getCycles())
    {
        const Vec2 lambda = conductivityAt10(region.material());
        magnitudes.clear();
        regionTriangles.clear();
        for (const unsigned t : region.triangle_indices)
        {
            if (t >= n)
                continue;
            const auto& triangle = triangles[t];
            // The arrow is as long as the side of a square of the triangle's area, so it shrinks
            // with the mesh: area 4 gives length 2.
            const double s = std::sqrt(triangle.area);
            const Vec2 g =
                (positions[triangle.index_0] + positions[triangle.index_1] + positions[triangle.index_2]) /
                3.0;
            Vec2 q(0.0, 0.0);
            if (usable)
                result.computeFlow(&result.coefficients[c * t], lambda, g, q);
            double magnitude = std::sqrt(q.x * q.x + q.y * q.y);
            Vec2 u(0.0, 0.0);
            // Only a flow that is not zero is divided by its magnitude; otherwise the direction
            // stays (0, 0).
            if (magnitude != 0.0)
                u = q / magnitude;
            else
                magnitude = 0.0;
            magnitudes.push_back(magnitude);
            regionTriangles.push_back(t);

            // The pointed end lies where the heat goes: the flow is the negative of the heat flux.
            const double b = 0.3 * s;
            const Vec2 tip = g - u * (s / 2.0);
            const Vec2 tail = g + u * (s / 2.0);
            // Each barb runs back from the tip, two parts along the shaft and one part to the
            // side. With u = (1, 0), s = 1 and the centre at the origin, the tip is (-0.5, 0), the
            // tail (0.5, 0) and the barbs end at (-0.3, 0.1) and (-0.3, -0.1).
            const Vec2 barb1 = tip + Vec2((2.0 * u.x - u.y) / 3.0, (2.0 * u.y + u.x) / 3.0) * b;
            const Vec2 barb2 = tip + Vec2((2.0 * u.x + u.y) / 3.0, (2.0 * u.y - u.x) / 3.0) * b;
            ci::math::vec3<float>* v = &data.positions[6 * t];
            v[0] = flatPoint(tip);
            v[1] = flatPoint(tail);
            v[2] = v[0];
            v[3] = flatPoint(barb1);
            v[4] = v[0];
            v[5] = flatPoint(barb2);
        }
        if (!magnitudes.empty())
        {
            const auto spread = rendering_data_detail::meanAndDeviation(magnitudes.begin(), magnitudes.end());
            if (spread.deviation > 0.0)
                data.gradientMax = spread.mean + spread.deviation;
        }
        for (std::size_t i = 0; i < regionTriangles.size(); ++i)
        {
            ci::math::vec4<float> colour;
            getFlowGradientColor((magnitudes[i] - data.gradientMin) * data.gradientInvRange, colour);
            // The whole arrow has one colour, written at the place given by the triangle number.
            std::fill_n(&data.colors[6 * regionTriangles[i]], 6, colour);
        }
    }
    data.dirty = false;
}

// The class is instantiated in another source that does not see these bodies, so they are
// instantiated here.
template void SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateFlowData() const;
template void
SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>::generateFlowDirectionData() const;

} // namespace ci::heat_conduction_2d
