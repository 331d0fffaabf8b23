#pragma once

// The filled regions and the material edges of a cyclic graph (areas,
// elements or boundary graph) as drawing-ready arrays, on top of the graph's
// line lists:
// - every top-level region as a prism in its material's thickness (top face,
//   bottom face, side walls along its outline and its holes' outlines, the
//   closed outline and a label point);
// - every edge that carries a segment material as a thin vertical rectangle
//   in the material's colour, one per edge whichever of its two twin arches
//   holds the material.
//
// Built lazily (the first read after `invalidate` or `clear` rebuilds all) and
// kept current between rebuilds by the editors, region by region and edge by
// edge. Building a region also rewrites the region's contained points in the
// graph (the centroids of its top triangles): hiding and showing groups and
// the region fill use them as seeds, so the manager is part of the model, not
// only of the picture.
//
// A region the triangulator refuses (an outline that crosses itself, a hole
// without area) keeps its outline and walls, gets no face triangles, keeps its
// contained points and is reported on the error log; nothing is thrown.
//
// The areas and boundary graphs have edge materials and region heights (the
// material's thickness); the elements graph has neither: its regions are flat
// and its edges never have data. Three hooks place the planar data in space;
// a derived manager may override them (and `hasRenderingData`, `clear` and
// `generateArchData`, as the boundary rendering data does).
//
// Member definitions are in CyclicRenderingDataManagerImpl.h; the instances
// over the areas, elements and boundary graphs live in lib_gui_manager
// (CyclicRenderingDataManagerInst.h). Built and read on the GUI thread only.

#include "geometry/graph2D/gui_manager/ConstructionRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/CycleRenderingData.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace ci::geometry
{

template <class G> class CyclicRenderingDataManager : public ConstructionRenderingDataManager<G>
{
public:
    using base_t = ConstructionRenderingDataManager<G>;
    using cycle_t = typename G::Cycle;
    using arch_t = typename G::Arch;
    using vec2_t = ci::math::vec2<double>;
    using vec3_t = ci::math::vec3<double>;
    using color_t = ci::math::vec4<float>;
    using cycle_data_t = CycleRenderingData<G>;
    using arch_data_t = ArchRenderingData<G>;
    using cycles_data_t = std::vector<cycle_data_t>;
    using cycle_indices_t = std::map<const cycle_t*, int>;
    using arches_data_t = std::vector<arch_data_t>;
    using arches_t = std::vector<const arch_t*>;
    using arch_indices_t = std::map<const arch_t*, int>;

    // No graph; out of date.
    CyclicRenderingDataManager() = default;
    explicit CyclicRenderingDataManager(const boost::shared_ptr<G>& graph);
    CyclicRenderingDataManager(const CyclicRenderingDataManager&) = default;
    CyclicRenderingDataManager& operator=(const CyclicRenderingDataManager&) = default;
    ~CyclicRenderingDataManager() override = default;

    // Empties the line, region and edge data and marks it out of date.
    void clear() override;
    // When out of date: the line lists, then every region of the graph in
    // index order (holes only refresh their edges).
    void generate() override;

    // Each rebuilds first when out of date.
    const cycles_data_t& getCyclesData();
    const arches_data_t& getArchesData();
    // Entry i names the arch whose data is getArchesData()[i].
    const arches_t& getArchesDataArches();
    // The top faces of all region entries in one set of arrays, so that a flat drawing of many regions
    // takes one call: float positions, each entry's top-face indices shifted to them and, per entry in
    // the order of getCyclesData(), where its part lies. An entry without a top face, or whose top-face
    // indices leave it, gets an invalid, empty range. Rebuilt on the first read after any change of the
    // region data (redraws between changes only read it). The colours are sized with the positions and
    // start as (-1, -1, -1, -1), a colour no region has; the drawing writes the regions' current
    // colours into them and keeps them between frames.
    struct MergedTopFaces
    {
        struct Range
        {
            unsigned int firstVertex = 0;
            unsigned int vertexCount = 0;
            unsigned int firstIndex = 0;
            unsigned int indexCount = 0;
            bool valid = false;
        };
        std::vector<ci::math::vec3<float>> positions;
        std::vector<color_t> colors;
        std::vector<unsigned int> indices;
        std::vector<Range> ranges;
    };
    // Rebuilds the region data first when out of date.
    MergedTopFaces& getMergedTopFaces();
    // The position of a region's or an edge's entry, -1 when it has none
    // (no rebuild: the editors ask between rebuilds).
    int findCycleData(const cycle_t* cycle) const;
    int findArchData(const arch_t* arch) const;

    // Builds or rebuilds the prism of a top-level region and the data of its
    // edges and of its holes' edges (their height follows the region); a hole
    // only refreshes its own edges. Rewrites the region's contained points.
    // False when the triangulator refused the region (logged).
    bool generateCycleData(const cycle_t* cycle);
    // Refreshes the data of the edge of `arch`: true when the edge now has
    // data, false when its data was removed (or it never had any). An edge has
    // at most one entry, under the twin that carries its material. A derived
    // manager overriding it brings the other overload back with a using
    // declaration.
    virtual bool generateArchData(const arch_t* arch);
    // Writes the rectangle of `arch` in `colour` into the given containers
    // (the manager passes its own; a derived manager may pass others).
    void generateArchData(const arch_t* arch, const color_t& colour, arches_data_t& archesData,
                          arches_t& arches, arch_indices_t& archIndices) const;
    // Appends the side walls along a closed arch path (a region's outline or
    // one of its holes) of the given height to `data`.
    void generateCycleVerticalData(const cycle_t* cycle, cycle_data_t& data, double height) const;

    // Removes a region's entry, then its holes' entries, and the data of its
    // own material edges. Nothing happens for a region without an entry.
    void eraseData(const cycle_t* cycle);
    void eraseData(const arch_t* arch);
    void eraseData(const arch_t* arch, arches_data_t& archesData, arches_t& arches,
                   arch_indices_t& archIndices) const;

    // Whether an arch is drawn as an edge of its own: in this manager, when it
    // carries a segment material (never in the elements graph).
    virtual bool hasRenderingData(const arch_t* arch) const;
    // Places a point with z = 0 at the bottom (z = 0) or the top (z = height)
    // of a prism.
    virtual void transformPosition(bool bottom, double height, vec3_t& position) const;
    // Leaves the normal as it is.
    virtual void transformNormal(bool bottom, vec3_t& normal) const;
    // Whether walls along smooth outlines share vertices and normals.
    virtual bool smoothNormals() const;

    // The arch whose segment material the edge of `arch` shows: `arch` itself
    // when it has one, else the first twin of the edge with one, else `arch`.
    const arch_t* getArchWithProperties(const arch_t* arch) const;
    // The height of an edge's rectangle: its own material's thickness when
    // positive; else for a hole's edge the larger of hole and parent; else the
    // largest thickness of the regions along the edge; 0 without a region.
    double getArchThickness(const arch_t* arch) const;
    // The height of a region's prism: its material's thickness (0 for
    // regions without a thickness, such as elements).
    static double getCycleHeight(const cycle_t& cycle);

protected:
    cycles_data_t m_cyclesData;
    cycle_indices_t m_cycleIndices;
    arches_data_t m_archesData;
    arches_t m_archesDataArches;
    arch_indices_t m_archIndices;

private:
    // Failures of one full rebuild, reported once at its end.
    struct RebuildFailures
    {
        int count = 0;
        int firstCycleID = -1;
        std::string firstReason;
    };

    bool buildCycleData(const cycle_t& cycle, std::string& failure);
    // The number of graph nodes on the region's outline and holes.
    std::size_t countDistinctNodes(const cycle_t& cycle);
    void eraseOtherTwinsData(const arch_t* arch);

    MergedTopFaces m_mergedTopFaces;
    bool m_bMergedTopFacesDirty = true;
    // Scratch of the triangulation, kept to spare allocations between regions.
    std::vector<vec2_t> m_planarPositions;
    std::vector<int> m_nodeIDs;
    // Set only while generate() rebuilds everything.
    RebuildFailures* m_pRebuildFailures = nullptr;
};

} // namespace ci::geometry
