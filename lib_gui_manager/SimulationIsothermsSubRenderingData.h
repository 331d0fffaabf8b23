#pragma once

// The isotherm records: per isotherm and polyline, its points (z the isotherm's normalised
// temperature) with one colour each and the anchors of the temperature labels; per isotherm its line
// width and style. The manager keeps one record for the ordinary isotherms and one for the dew-point
// and mould isotherms. The 3D record adds the isotherm gradient textures, from which the 3D view
// draws.

#include "SimulationRenderingDataSettings.h"
#include "SimulationSubRenderingData.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationIsothermsSubRenderingData : public SimulationSubRenderingDataBase<T>
{
public:
    using Style = typename SimulationRenderingDataIsothermSettings<T>::Style;

    void clear() override;
    std::uint64_t getUsedMemory() const override;

    // The normalised temperature of an isotherm at t.
    T normalizedZ(T t) const { return (t - valueMin) * valueInvRange; }

    // [isotherm][polyline][point]
    std::vector<std::vector<std::vector<ci::math::vec3<T>>>> points;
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
