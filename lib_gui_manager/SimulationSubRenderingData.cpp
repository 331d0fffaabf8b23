/*
 * Empties the rendering records and estimates their memory, and instantiates the three record
 * templates for double. Both clear() overrides first call the base, which sets the dirty flag, and
 * then give up the arrays and reset the labels.
 */
#include "SimulationSubRenderingData.h"

#include "SimulationRenderingDataMemory.h"

namespace ci::heat_conduction_2d
{

using rendering_data_detail::releaseStorage;
using rendering_data_detail::usedBytes;

// An array added to the class has to be added here and in getUsedMemory().
template <class T> void SimulationSubRenderingData<T>::clear()
{
    SimulationSubRenderingDataBase<T>::clear();
    releaseStorage(positions);
    releaseStorage(normals);
    releaseStorage(colors);
    releaseStorage(auxPositions);
    releaseStorage(coefficients);
    releaseStorage(indices);
    releaseStorage(indices2);
    minHeight = maxHeight = 0;
    coefficientsOffset = ci::math::vec3<float>(0.0f, 0.0f, 0.0f);
    valueMin = valueMax = valueInvRange = graphsHeight = 0;
    gradientMin = gradientMax = gradientInvRange = 0;
    labels = SimulationRenderingDataLabelsSettings<T>();
}

template <class T> std::uint64_t SimulationSubRenderingData<T>::getUsedMemory() const
{
    // The size of the derived object already includes the base part, so the base's figure is not
    // added.
    return sizeof(*this) + usedBytes(positions) + usedBytes(normals) + usedBytes(colors) +
           usedBytes(auxPositions) + usedBytes(coefficients) + usedBytes(indices) + usedBytes(indices2);
}

template <class T> void SimulationCondensationSubRenderingData<T>::clear()
{
    SimulationSubRenderingDataBase<T>::clear();
    releaseStorage(stripPositions);
    releaseStorage(stripIndices);
    releaseStorage(stripColors);
    labels = SimulationRenderingDataLabelsSettings<T>();
}

template <class T> std::uint64_t SimulationCondensationSubRenderingData<T>::getUsedMemory() const
{
    std::uint64_t bytes = sizeof(*this);
    // The inner vectors live on the heap, outside sizeof(*this), so their own size counts besides
    // their elements.
    for (const auto& strip : stripPositions)
        bytes += sizeof(strip) + usedBytes(strip);
    for (const auto& strip : stripColors)
        bytes += sizeof(strip) + usedBytes(strip);
    return bytes;
}

// The header declares these instantiations extern; they are defined here.
template class SimulationSubRenderingDataBase<double>;
template class SimulationSubRenderingData<double>;
template class SimulationCondensationSubRenderingData<double>;

} // namespace ci::heat_conduction_2d
