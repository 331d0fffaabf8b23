/*
 * Sorts the arches to be drawn into two sets of lists: exposed boundary arches go into this
 * class's own lists in the colour of their condition, other arches with properties into those of
 * the base. generateArchData() erases an arch from the set it does not belong to, so an arch that
 * changes kind is not drawn twice. Colours are answered from a cache by condition id, which is
 * refilled from the dictionary on the next read after it was invalidated or the number of
 * conditions changed.
 */
#pragma once

// Member definitions of ci::geometry::BoundaryRenderingDataManager. Included
// by its instantiation unit in lib_gui_manager.

#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "geometry/graph2D/gui_manager/BoundaryRenderingDataManager.h"
#include "geometry/graph2D/gui_manager/CyclicRenderingDataManagerImpl.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

namespace ci::geometry
{

template <class G>
BoundaryRenderingDataManager<G>::BoundaryRenderingDataManager(
    const boost::shared_ptr<G>& graph, const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    : base_t(graph), m_dictionary(dictionary)
{
}

template <class G> void BoundaryRenderingDataManager<G>::clear()
{
    base_t::clear();
    m_boundaryArchesData.clear();
    m_boundaryArches.clear();
    m_boundaryArchIndices.clear();
    // A full rebuild reads the colours afresh: the project behind the
    // dictionary may have been replaced meanwhile.
    invalidateColours();
}

// Applies the same test as generateArchData(), and the two have to stay in step. Without a graph
// only arches with properties count.
template <class G> bool BoundaryRenderingDataManager<G>::hasRenderingData(const arch_t* arch) const
{
    if (arch == nullptr)
        return false;
    if (arch->hasProperties())
        return true;
    return this->m_graph && isExposedBoundaryArch(*this->m_graph, arch);
}

template <class G> bool BoundaryRenderingDataManager<G>::generateArchData(const arch_t* arch)
{
    if (arch == nullptr)
        return false;
    const bool boundary = this->m_graph && isExposedBoundaryArch(*this->m_graph, arch);
    if (!boundary && !arch->hasProperties())
    {
        // The arch may have been of either kind at its last refresh, so both sets are cleared.
        this->eraseData(arch, m_boundaryArchesData, m_boundaryArches, m_boundaryArchIndices);
        this->eraseData(arch);
        return false;
    }
    if (!boundary)
    {
        // Removes the entry left from a time when this arch was still exposed.
        this->eraseData(arch, m_boundaryArchesData, m_boundaryArches, m_boundaryArchIndices);
        return base_t::generateArchData(arch);
    }
    // A boundary arch is drawn in its condition's colour only, also when it
    // carries a segment material.
    this->eraseData(arch);
    this->generateArchData(arch, getBoundaryColour(arch->boundaryID), m_boundaryArchesData, m_boundaryArches,
                           m_boundaryArchIndices);
    return true;
}

template <class G>
const typename BoundaryRenderingDataManager<G>::arches_data_t&
BoundaryRenderingDataManager<G>::getBoundaryArchesData()
{
    this->generate();
    return m_boundaryArchesData;
}

template <class G>
const typename BoundaryRenderingDataManager<G>::arches_t&
BoundaryRenderingDataManager<G>::getBoundaryArchesDataArches()
{
    this->generate();
    return m_boundaryArches;
}

template <class G> int BoundaryRenderingDataManager<G>::findBoundaryArchData(const arch_t* arch) const
{
    const auto found = m_boundaryArchIndices.find(arch);
    return found != m_boundaryArchIndices.end() ? found->second : -1;
}

template <class G>
typename BoundaryRenderingDataManager<G>::color_t
BoundaryRenderingDataManager<G>::getBoundaryColour(int id) const
{
    const color_t white(1.0f, 1.0f, 1.0f, 1.0f);
    // An arch without a condition is answered here, without asking the dictionary.
    if (id < 0 || !m_dictionary)
        return white;
    const std::size_t count =
        m_dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup).size();
    // Adding a condition goes through no slot of the editor: its count tells.
    if (!m_bColoursValid || count != m_iColoursCount)
        refreshColours();
    const auto found = m_boundaryColours.find(id);
    return found != m_boundaryColours.end() ? found->second : white;
}

template <class G> void BoundaryRenderingDataManager<G>::refreshColours() const
{
    m_boundaryColours.clear();
    const auto& entries = m_dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup);
    for (const auto& entry : entries)
    {
        // An entry whose node is gone raises boost::bad_weak_ptr, as every
        // lookup of a condition does.
        const boost::shared_ptr<ci::AlgorithmValidator> held(entry.second);
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(held);
        if (!node)
            continue;
        const ParameterMap& map = std::as_const(*node).getParameterMap();
        int id = -1;
        // The first entry in iteration order wins for a repeated id; entries without an id or with
        // a negative one are left out.
        if (!ci::get_param("id", map, id) || id < 0 || m_boundaryColours.count(id) != 0)
            continue;
        // White stays when the condition has no "color", and it is cached as well: a later entry
        // with the same id does not replace it.
        color_t colour(1.0f, 1.0f, 1.0f, 1.0f);
        ci::get_param("color", map, colour);
        m_boundaryColours.emplace(id, colour);
    }
    // Counts all entries, including the skipped ones, because getBoundaryColour() compares with
    // the size of the group. With 5 entries and 4 usable ids, storing 4 would refill the cache on
    // each read.
    m_iColoursCount = entries.size();
    m_bColoursValid = true;
}

} // namespace ci::geometry
