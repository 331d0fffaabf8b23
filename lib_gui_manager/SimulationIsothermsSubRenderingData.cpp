/*
 * Empties the isotherm records and estimates their memory, first for the 2D record and then for
 * the 3D record derived from it. Each 3D method calls its 2D counterpart and then handles only the
 * gradient textures, so a new member of the 2D record needs care in the 2D methods alone.
 */
#include "SimulationIsothermsSubRenderingData.h"

#include "SimulationRenderingDataMemory.h"

namespace ci::heat_conduction_2d
{

using rendering_data_detail::releaseStorage;
using rendering_data_detail::usedBytes;

template <class T> void SimulationIsothermsSubRenderingData<T>::clear()
{
    SimulationSubRenderingDataBase<T>::clear();
    releaseStorage(points);
    releaseStorage(colors);
    releaseStorage(widths);
    releaseStorage(styles);
    releaseStorage(labelAnchors);
    // With an inverse range of 0, normalizedZ gives 0 for every finite temperature until the
    // record is filled again.
    valueMin = valueMax = valueInvRange = graphsHeight = 0;
    labels = SimulationRenderingDataLabelsSettings<T>();
}

namespace
{

// Per isotherm one list object, per polyline one list object and its used bytes.
template <class V> std::uint64_t isothermListBytes(const std::vector<std::vector<std::vector<V>>>& lists)
{
    std::uint64_t bytes = 0;
    for (const auto& isotherm : lists)
    {
        bytes += sizeof(isotherm);
        for (const auto& polyline : isotherm)
            bytes += sizeof(polyline) + usedBytes(polyline);
    }
    return bytes;
}

} // namespace

template <class T> std::uint64_t SimulationIsothermsSubRenderingData<T>::getUsedMemory() const
{
    // The sizeof covers the list objects held as members; the helper adds the nested ones and
    // their contents.
    return sizeof(SimulationIsothermsSubRenderingData<T>) + isothermListBytes(points) +
           isothermListBytes(colors) + isothermListBytes(labelAnchors) + usedBytes(widths) +
           usedBytes(styles);
}

template class SimulationIsothermsSubRenderingData<double>;

} // namespace ci::heat_conduction_2d

namespace ci::heat_conduction_3d
{

template <class T> void SimulationIsothermsSubRenderingData<T>::clear()
{
    base_t::clear();
    ci::heat_conduction_2d::rendering_data_detail::releaseStorage(textures);
    ci::heat_conduction_2d::rendering_data_detail::releaseStorage(textureIds);
}

template <class T> std::uint64_t SimulationIsothermsSubRenderingData<T>::getUsedMemory() const
{
    // The 2D estimate starts from the size of the 2D class, so the texture list object is not in
    // it yet.
    std::uint64_t bytes = base_t::getUsedMemory() + sizeof(textures);
    for (const auto& texture : textures)
        bytes += ci::heat_conduction_2d::rendering_data_detail::usedBytes(texture);
    return bytes;
}

template class SimulationIsothermsSubRenderingData<double>;

} // namespace ci::heat_conduction_3d
