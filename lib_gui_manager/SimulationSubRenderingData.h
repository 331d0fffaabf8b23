#pragma once

// The records into which the rendering-data manager writes the arrays the canvas draws: 32-bit float
// positions and colours and 32-bit indices, ready for GL client-side arrays. A record is dirty until
// a generator has filled it; getUsedMemory() is a cheap estimate (the record's own size and the used
// part of its arrays) by which the results editor bounds its cache.

#include "SimulationRenderingDataSettings.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <cstdint>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationSubRenderingDataBase
{
public:
    SimulationSubRenderingDataBase() = default;
    SimulationSubRenderingDataBase(const SimulationSubRenderingDataBase&) = default;
    SimulationSubRenderingDataBase& operator=(const SimulationSubRenderingDataBase&) = default;
    virtual ~SimulationSubRenderingDataBase() = default;

    // Empties the record, storage released, and marks it dirty.
    virtual void clear() { dirty = true; }
    // Bytes: the record's own size plus the used part of its arrays.
    virtual std::uint64_t getUsedMemory() const { return sizeof(*this); }

    bool dirty = true;
};

// The triangulation, temperature, flow, flow-direction and error data.
template <class T> class SimulationSubRenderingData : public SimulationSubRenderingDataBase<T>
{
public:
    void clear() override;
    std::uint64_t getUsedMemory() const override;

    // z holds a normalised value (temperature, flow) or 0.
    std::vector<ci::math::vec3<float>> positions;
    std::vector<ci::math::vec3<float>> normals;
    T minHeight = 0;
    T maxHeight = 0;
    std::vector<ci::math::vec4<float>> colors;
    std::vector<ci::math::vec3<float>> auxPositions;
    // Temperature data: per vertex, the polynomial coefficients of its triangle.
    std::vector<float> coefficients;
    // Temperature data: the origin (x, y, 0) of the coefficients' coordinates.
    ci::math::vec3<float> coefficientsOffset{0.0f, 0.0f, 0.0f};
    std::vector<unsigned int> indices;
    // Triangulation data: every edge of the triangles once, as pairs for GL_LINES.
    std::vector<unsigned int> indices2;
    T valueMin = 0;
    T valueMax = 0;
    T valueInvRange = 0;
    T graphsHeight = 0;
    // The colour scale: its ends as the Simulation tab shows them, and the inverse width the colours
    // were computed with.
    T gradientMin = 0;
    T gradientMax = 0;
    T gradientInvRange = 0;
    SimulationRenderingDataLabelsSettings<T> labels;
};

// The condensation and mould ribbons along the boundary: per strip, four vertices per segment (A, 0),
// (B, 0), (B, h), (A, h), and the base line's indices 0, then 4s + 1 for segment s. The three strip
// lists always have the strip count as their length.
template <class T> class SimulationCondensationSubRenderingData : public SimulationSubRenderingDataBase<T>
{
public:
    void clear() override;
    // The index lists are not counted.
    std::uint64_t getUsedMemory() const override;

    std::vector<std::vector<ci::math::vec3<float>>> stripPositions;
    std::vector<std::vector<int>> stripIndices;
    std::vector<std::vector<ci::math::vec4<float>>> stripColors;
    SimulationRenderingDataLabelsSettings<T> labels;
};

extern template class SimulationSubRenderingDataBase<double>;
extern template class SimulationSubRenderingData<double>;
extern template class SimulationCondensationSubRenderingData<double>;

} // namespace ci::heat_conduction_2d
