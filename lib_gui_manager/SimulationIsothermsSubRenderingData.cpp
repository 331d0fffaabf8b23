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
    releaseStorage(xIndex);
    releaseStorage(yIndex);
    releaseStorage(colors);
    releaseStorage(widths);
    releaseStorage(styles);
    releaseStorage(labelAnchors);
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

template <class M> std::uint64_t isothermMapBytes(const std::vector<std::vector<M>>& maps)
{
    std::uint64_t bytes = 0;
    for (const auto& isotherm : maps)
        bytes += sizeof(isotherm) + isotherm.size() * sizeof(M);
    return bytes;
}

} // namespace

template <class T> std::uint64_t SimulationIsothermsSubRenderingData<T>::getUsedMemory() const
{
    return sizeof(SimulationIsothermsSubRenderingData<T>) + isothermListBytes(points) +
           isothermListBytes(colors) + isothermListBytes(labelAnchors) + isothermMapBytes(xIndex) +
           isothermMapBytes(yIndex) + usedBytes(widths) + usedBytes(styles);
}

namespace
{

// Indexes of the points of one map entry: the smallest other coordinate >= low, then the largest <= high.
template <class T> void addExtremes(const std::map<T, int>& entry, T low, T high, std::vector<int>& out)
{
    const auto first = entry.lower_bound(low);
    if (first != entry.end())
        out.push_back(first->second);
    auto last = entry.upper_bound(high);
    if (last != entry.begin())
        out.push_back((--last)->second);
}

// The entry with the smallest key >= low, the entry with the largest key <= high.
template <class M> typename M::const_iterator smallestFrom(const M& map, typename M::key_type low)
{
    return map.lower_bound(low);
}

template <class M> typename M::const_iterator largestUpTo(const M& map, typename M::key_type high)
{
    auto it = map.upper_bound(high);
    return it == map.begin() ? map.end() : --it;
}

} // namespace

template <class T>
bool SimulationIsothermsSubRenderingData<T>::findContainedPoint(int isotherm, int polyline,
                                                                const ci::math::vec2<T>& boxMin,
                                                                const ci::math::vec2<T>& boxMax,
                                                                const ci::math::vec3<T>& reference,
                                                                ci::math::vec3<T>& found) const
{
    const auto i = static_cast<std::size_t>(isotherm);
    const auto p = static_cast<std::size_t>(polyline);
    const PointMap& byX = xIndex[i][p];
    const PointMap& byY = yIndex[i][p];
    const auto& line = points[i][p];

    std::vector<int> candidates;
    candidates.reserve(8);
    const auto fromX = [&](typename PointMap::const_iterator it)
    {
        if (it != byX.end())
            addExtremes(it->second, boxMin.y, boxMax.y, candidates);
    };
    const auto fromY = [&](typename PointMap::const_iterator it)
    {
        if (it != byY.end())
            addExtremes(it->second, boxMin.x, boxMax.x, candidates);
    };
    fromX(smallestFrom(byX, boxMin.x));
    fromY(smallestFrom(byY, boxMin.y));
    fromX(largestUpTo(byX, boxMax.x));
    fromY(largestUpTo(byY, boxMax.y));

    bool any = false;
    T best = 0;
    for (const int j : candidates)
    {
        if (j < 0 || static_cast<std::size_t>(j) >= line.size())
            continue;
        const ci::math::vec3<T>& q = line[static_cast<std::size_t>(j)];
        if (q.x < boxMin.x || q.x > boxMax.x || q.y < boxMin.y || q.y > boxMax.y)
            continue;
        const T dx = q.x - reference.x;
        const T dy = q.y - reference.y;
        const T dz = q.z - reference.z;
        const T d = dx * dx + dy * dy + dz * dz;
        if (!any || d < best)
        {
            any = true;
            best = d;
            found = q;
        }
    }
    return any;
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
    std::uint64_t bytes = base_t::getUsedMemory() + sizeof(textures);
    for (const auto& texture : textures)
        bytes += ci::heat_conduction_2d::rendering_data_detail::usedBytes(texture);
    return bytes;
}

template class SimulationIsothermsSubRenderingData<double>;

} // namespace ci::heat_conduction_3d
