#pragma once

// The drawing data of the Boundary tab: the regions of the boundary graph
// with their material edges, as the area rendering data keeps them, and over
// them every boundary arch (an edge on which a boundary condition can act)
// as a rectangle in the colour of the condition assigned to it, white while
// it has none.
//
// The boundary arches keep their entries in lists of their own, so that the
// canvas draws them after the regions; an arch with a segment material that
// is a boundary arch is drawn only there, one that is not (an edge between
// two regions) keeps its entry in the base lists.
//
// Colours come from the conditions in the project's validator dictionary
// (group "boundaries", first node in key order whose "id" matches, its
// "color"). They are cached per condition id so that expanding or clearing a
// large section does not walk the dictionary once per arch. The cache is
// dropped by every full rebuild and by `invalidateColours`, which the
// boundary editor calls whenever a condition's map or the numbering changes;
// a change of the number of conditions drops it too.
//
// Member definitions are in BoundaryRenderingDataManagerImpl.h; the instance
// over the boundary graph lives in lib_gui_manager
// (BoundaryRenderingDataManagerInst.h). Built and read on the GUI thread only.

#include "geometry/graph2D/gui_manager/CyclicRenderingDataManager.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <map>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
}

namespace ci::geometry
{

template <class G> class BoundaryRenderingDataManager : public CyclicRenderingDataManager<G>
{
public:
    using base_t = CyclicRenderingDataManager<G>;
    using typename base_t::arch_data_t;
    using typename base_t::arch_indices_t;
    using typename base_t::arch_t;
    using typename base_t::arches_data_t;
    using typename base_t::arches_t;
    using typename base_t::color_t;
    using typename base_t::cycle_t;

    // No graph and no dictionary; out of date. Only a placeholder: generating
    // data needs both.
    BoundaryRenderingDataManager() = default;
    BoundaryRenderingDataManager(const boost::shared_ptr<G>& graph,
                                 const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary);
    BoundaryRenderingDataManager(const BoundaryRenderingDataManager&) = default;
    BoundaryRenderingDataManager& operator=(const BoundaryRenderingDataManager&) = default;
    ~BoundaryRenderingDataManager() override = default;

    // The base's data, the boundary arch data and the colour cache.
    void clear() override;
    // True when the arch carries a segment material or is a boundary arch.
    bool hasRenderingData(const arch_t* arch) const override;
    // Refreshes the arch's entry: a boundary arch in the colour of its
    // condition in the boundary lists, another arch with a segment material
    // in the base lists. An arch with neither loses its entries and gives
    // false.
    bool generateArchData(const arch_t* arch) override;
    using base_t::generateArchData;

    // Each rebuilds first when out of date; entry i of the arch list names
    // the arch of entry i of the data.
    const arches_data_t& getBoundaryArchesData();
    const arches_t& getBoundaryArchesDataArches();
    // The position of an arch's boundary entry, -1 when it has none (no
    // rebuild).
    int findBoundaryArchData(const arch_t* arch) const;

    // The colour arches of this condition are drawn in: its "color", or
    // opaque white for -1, an unknown id or a condition without a colour.
    // An entry of the dictionary whose node no longer exists raises
    // boost::bad_weak_ptr.
    color_t getBoundaryColour(int id) const;
    // The next colour read walks the dictionary again.
    void invalidateColours() const { m_bColoursValid = false; }

    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& getDictionary() const { return m_dictionary; }

private:
    void refreshColours() const;

    arches_data_t m_boundaryArchesData;
    arches_t m_boundaryArches;
    arch_indices_t m_boundaryArchIndices;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> m_dictionary;

    // The colour cache: the first "color" met for each id, and the number of
    // conditions it was read from.
    mutable std::map<int, color_t> m_boundaryColours;
    mutable std::size_t m_iColoursCount = 0;
    mutable bool m_bColoursValid = false;
};

} // namespace ci::geometry
