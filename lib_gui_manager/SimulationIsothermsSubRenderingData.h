#pragma once

// The isotherm records: per isotherm and polyline, its points (z the isotherm's normalised
// temperature) with one colour each, point maps by x and by y that keep labels on screen, and the
// anchors of the temperature labels; per isotherm its line width and style. The manager keeps one
// record for the ordinary isotherms and one for the dew-point and mould isotherms. The 3D record adds
// the isotherm gradient textures, from which the 3D view draws.

#include "SimulationRenderingDataSettings.h"
#include "SimulationSubRenderingData.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationIsothermsSubRenderingData : public SimulationSubRenderingDataBase<T>
{
public:
    using Style = typename SimulationRenderingDataIsothermSettings<T>::Style;
    // Coordinate -> (other coordinate -> index of the point in its polyline).
    using PointMap = std::map<T, std::map<T, int>>;

    void clear() override;
    // Maps count one map object per polyline; their contents are not counted.
    std::uint64_t getUsedMemory() const override;

    // A point of polyline `polyline` of isotherm `isotherm` inside the closed box, for a label whose
    // end lies off screen: of the points with the smallest or largest x and y within the box's range
    // (found through the two maps), the one nearest `reference`, the earlier on equal distances. False,
    // and `found` unchanged, when none of them lies in the box. The indexes must be valid.
    bool findContainedPoint(int isotherm, int polyline, const ci::math::vec2<T>& boxMin,
                            const ci::math::vec2<T>& boxMax, const ci::math::vec3<T>& reference,
                            ci::math::vec3<T>& found) const;

    // The normalised temperature of an isotherm at t.
    T normalizedZ(T t) const { return (t - valueMin) * valueInvRange; }

    // [isotherm][polyline][point]
    std::vector<std::vector<std::vector<ci::math::vec3<T>>>> points;
    std::vector<std::vector<PointMap>> xIndex;
    std::vector<std::vector<PointMap>> yIndex;
    std::vector<std::vector<std::vector<ci::math::vec4<float>>>> colors;
    // [isotherm]
    std::vector<T> widths;
    std::vector<Style> styles;
    T valueMin = 0;
    T valueMax = 0;
    T valueInvRange = 0;
    T graphsHeight = 0;
    // [isotherm][polyline]: (temperature, point) at the polyline's first and last point.
    std::vector<std::vector<std::vector<std::pair<T, ci::math::vec3<T>>>>> labelAnchors;
    SimulationRenderingDataLabelsSettings<T> labels;
};

extern template class SimulationIsothermsSubRenderingData<double>;

} // namespace ci::heat_conduction_2d

namespace ci::heat_conduction_3d
{

template <class T>
class SimulationIsothermsSubRenderingData
    : public ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<T>
{
public:
    using base_t = ci::heat_conduction_2d::SimulationIsothermsSubRenderingData<T>;

    // The textures are released; `settings` stays, every 3D build replaces it.
    void clear() override;
    // The 2D estimate, one list object and the bytes of every texture.
    std::uint64_t getUsedMemory() const override;

    // RGBA bytes, 4 per texel.
    std::vector<std::vector<unsigned char>> textures;
    std::vector<int> textureIds;
    std::vector<ci::heat_conduction_2d::SimulationRenderingDataIsothermSettings<T>> settings;
};

extern template class SimulationIsothermsSubRenderingData<double>;

} // namespace ci::heat_conduction_3d
