#pragma once

// The simulation document of a first-generation project: the mesh with its
// solver boundary records, the results kept for display, the dimension boxes
// of the frame and the panels, and the lists derived for drawing. Not the
// current simulation mesh.

#include "geometry/quadtree_def/Quadtree.h"
#include "heat_conduction_2d/simulation_data_def/TextLabel.h"
#include "heat_conduction_2d/summary_data/SummaryData.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace ci::heat_conduction_2d::first_generation
{

template <class T, class V, class F, class C> class SimulationData
{
public:
    struct Triangle
    {
        std::array<std::uint32_t, 3> nodes{{0, 0, 0}};
        T value = 0;

        // The document whose nodes the triangle tree reads while it is being
        // filled. thread_local: import tasks build documents on their own threads.
        static thread_local const SimulationData* m_pVertices;

        // All three corners in the closed box; a corner past the node list
        // fits nowhere.
        friend bool quadtreeContains(const Triangle& triangle, const V& boxMin, const V& boxMax)
        {
            const SimulationData* document = m_pVertices;
            if (!document)
                return false;
            for (const std::uint32_t node : triangle.nodes)
            {
                if (node >= document->nodes.size())
                    return false;
                const V& p = document->nodes[node];
                if (!(boxMin.x <= p.x && p.x <= boxMax.x && boxMin.y <= p.y && p.y <= boxMax.y))
                    return false;
            }
            return true;
        }
    };

    struct PhiBoundary
    {
        std::uint32_t node = 0;
        T value = 0;
    };
    struct QBoundary
    {
        std::array<std::uint32_t, 2> nodes{{0, 0}};
        T value = 0;
    };
    struct HBoundary
    {
        std::array<std::uint32_t, 2> nodes{{0, 0}};
        T value1 = 0;
        T value2 = 0;
    };

    struct Isotherm
    {
        T value = 0;
        std::vector<V> points;
    };

    struct SampledLabel
    {
        TextLabel<V, C> label;
        int sampleKind = 0;
    };

    // Width: first to second corner; thickness: third to fourth.
    struct BoxDimensions
    {
        std::array<V, 4> corners{};
        int kind = 0;
    };

    struct BoundaryStats
    {
        T m1 = 0;
        T m2 = 0;
        T m3 = 0;
        V m4{};
        V m5{};
        T m6 = 0;
        T m7 = 0;
        T m8 = 0;
        T m9 = 0;
        T m10 = 0;
        T m11 = 0;
        T m12 = 0;
    };

    using TriangleTree = ci::geometry::Quadtree<T, V, Triangle>;

    // The conductivity of the frame's insulation panels, the panel of
    // EN ISO 10077-2 (W/(m·K)); neither file format stores it.
    static constexpr T defaultPanelConductivity = T(0.035);

    SimulationData();

    // Empties the mesh and the results; fullReset also resets the summary
    // values, keepDimensions keeps the dimension boxes and sampled labels.
    void clear(bool fullReset, bool keepDimensions);
    // Rebuilds the drawing lists and the triangle tree: 1, or 175 when a
    // triangle does not fit the tree. Triangles with a node past the node
    // list are left out of the index list and get no arrow; so do those
    // without a flow vector.
    int generateRenderingData();
    // The frame's U value from l2d less each panel's share (EN ISO 10077-2):
    // 0 without a frame box, for a frame of width 0 and for a result not
    // above 0.
    T getUf(T rs1, T rs2) const;
    // The summary that the first-generation writer stores.
    SummaryData<T> summary(T rs1, T rs2) const;

    std::vector<V> nodes;
    std::list<std::array<std::int32_t, 3>> legacyElements;
    std::vector<T> nodeValues;
    std::vector<std::vector<int>> lineStrips;
    std::vector<C> lineStripColors;
    std::vector<V> triangleFlows;
    std::vector<Isotherm> isotherms;
    std::vector<Isotherm> secondaryIsotherms;
    int mode = 0;
    std::vector<TextLabel<V, C>> textLabels;
    std::vector<TextLabel<V, C>> secondaryTextLabels;
    std::vector<SampledLabel> sampledLabels;
    std::vector<Triangle> triangles;
    TriangleTree triangleTree;
    std::vector<unsigned> triangleIndices;
    std::vector<V> flowArrows;
    std::vector<PhiBoundary> phiBoundaries;
    std::vector<int> indexListA;
    std::vector<QBoundary> qBoundaries;
    std::vector<HBoundary> hBoundaries;
    std::vector<int> indexListB;
    std::vector<BoxDimensions> frameBoxes;
    std::vector<BoxDimensions> panelBoxes;
    std::array<T, 4> summaryValues{};
    T extraValue = 0;
    T l2d = 0;
    bool secondaryFlag = false;
    T secondaryValue = 0;
    std::vector<int> indexListC;
    std::map<int, BoundaryStats> boundaryStatsById;
    BoundaryStats boundaryStats;
    V extraPoint{T(0), T(-1000000)};
    T panelConductivity = defaultPanelConductivity;
    int defaultMode = 0;
    bool resultsOutdated = false;
    bool modified = false;
};

} // namespace ci::heat_conduction_2d::first_generation
