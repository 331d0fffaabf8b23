/*
 * Holds the state the 2D builders share and builds the triangulation and temperature records. init
 * stores the mesh, result and analysis, drops isotherms out of range and hands the settings to the
 * base class; the builders then read those pointers unchecked, so canGenerateData has to be true
 * before they run. A builder clears its record's dirty flag only when it reaches its end. The
 * temperature record's value range is reused by the isotherm builder, and setFlowScale serves both
 * flow builders.
 */
#include "SimulationRenderingDataManagerInst.h"

#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "TriangleEdges.h"
#include "parameter/Parameters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace ci::heat_conduction_2d
{

// The copy shares the mesh, result and analysis with the source instead of duplicating them, so a
// triangle index built through one manager is there for the other. A new member has to be added
// both here and in the assignment below.
template <class G>
SimulationRenderingDataManager<G>::SimulationRenderingDataManager(const SimulationRenderingDataManager& other)
    : base_t(other), simulationData(other.simulationData), simulationResult(other.simulationResult),
      simulationAnalysis(other.simulationAnalysis), graphsHeight(other.graphsHeight),
      isothermCellSize(other.isothermCellSize), quickIsothermCellSize(other.quickIsothermCellSize),
      isothermWorkers(other.isothermWorkers)
{
}

template <class G>
SimulationRenderingDataManager<G>&
SimulationRenderingDataManager<G>::operator=(const SimulationRenderingDataManager& other)
{
    if (this == &other)
        return *this;
    simulationData = other.simulationData;
    simulationResult = other.simulationResult;
    simulationAnalysis = other.simulationAnalysis;
    graphsHeight = other.graphsHeight;
    isothermCellSize = other.isothermCellSize;
    quickIsothermCellSize = other.quickIsothermCellSize;
    isothermWorkers = other.isothermWorkers;
    base_t::operator=(other);
    return *this;
}

template <class G>
void SimulationRenderingDataManager<G>::init(
    const boost::shared_ptr<data_t>& data, const boost::shared_ptr<const result_t>& result,
    const boost::shared_ptr<const analysis_t>& analysis, const ParameterMap& globalAnalysis, double height,
    const ParameterMap& rendering, const Settings& temperature, const Settings& flow, double cellSize,
    double quickCellSize, const std::vector<IsothermSettings>& isotherms,
    const CondensationSettings& condensation, const std::vector<IsothermSettings>& condensationIsotherms,
    TemperatureSampler sampler)
{
    // Clearing comes before any member is set, so it cannot undo what is stored below.
    clear();
    simulationData = data;
    simulationResult = result;
    simulationAnalysis = analysis;
    graphsHeight = height;
    isothermCellSize = cellSize;
    quickIsothermCellSize = quickCellSize;

    // Isotherms outside the result's temperatures would draw nothing; without an analysis there is
    // no range and nothing can be drawn at all.
    std::vector<IsothermSettings> kept;
    std::vector<IsothermSettings> keptCondensation;
    if (analysis)
    {
        const double min = analysis->getGlobalAnalysis().min_t;
        const double max = analysis->getGlobalAnalysis().max_t;
        // Both ends count as inside: a result from 5 to 20 degrees keeps isotherms at 5 and 20 and
        // drops one at 20.1.
        const auto inRange = [min, max](const IsothermSettings& s)
        { return s.temperature >= min && s.temperature <= max; };
        std::copy_if(isotherms.begin(), isotherms.end(), std::back_inserter(kept), inRange);
        std::copy_if(condensationIsotherms.begin(), condensationIsotherms.end(),
                     std::back_inserter(keptCondensation), inRange);
    }
    // The base class gets the filtered lists, so isotherm numbers in the records refer to the kept
    // isotherms, not to those passed in.
    base_t::init(globalAnalysis, rendering, temperature, flow, kept, condensation, keptCondensation,
                 std::move(sampler));
}

template <class G> bool SimulationRenderingDataManager<G>::canGenerateData() const
{
    return simulationData && simulationResult && simulationAnalysis;
}

// Vertex i is mesh position i, so triangles share vertices and their corner numbers serve as
// indices unchanged.
template <class G> void SimulationRenderingDataManager<G>::generateTriangulationData() const
{
    SubRenderingData& data = *triangulationData;
    const auto& positions = simulationData->getPositions();
    const auto& triangles = simulationData->getTriangles();
    data.positions.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        data.positions[i] = ci::math::vec3<float>(static_cast<float>(positions[i].x),
                                                  static_cast<float>(positions[i].y), 0.0f);
    data.indices.resize(3 * triangles.size());
    unsigned int* index = data.indices.data();
    for (const auto& t : triangles)
    {
        *index++ = t.index_0;
        *index++ = t.index_1;
        *index++ = t.index_2;
    }
    // The edges are derived from the triangle indices, which therefore have to be complete by now.
    data.indices2 = uniqueTriangleEdges(data.indices, data.positions.size());
    data.dirty = false;
}

// Gives each triangle three vertices of its own, because every vertex carries the coefficients of
// its triangle and neighbours differ in them. Heights use the value range, while colours use the
// gradient range, which the settings may override.
template <class G> void SimulationRenderingDataManager<G>::generateTemperatureData() const
{
    SubRenderingData& data = *temperatureData;
    const auto& positions = simulationData->getPositions();
    const auto& triangles = simulationData->getTriangles();
    const result_t& result = *simulationResult;
    // Also keeps the division by the number of triangles below from dividing by zero.
    if (triangles.empty() || result.coefficients.empty())
        return;
    // A result read against another mesh may lack temperatures of some corners: no picture then,
    // rather than colours that do not belong to their numbers.
    std::uint32_t largestCorner = 0;
    // One pass for the largest corner number covers all corners, so the fill loop can index
    // without checks.
    for (const auto& t : triangles)
        largestCorner = std::max({largestCorner, t.index_0, t.index_1, t.index_2});
    if (largestCorner >= result.temperatures.size() || largestCorner >= positions.size())
        return;

    const std::size_t n = triangles.size();
    // The count per triangle follows from the list length: 600 values for 100 triangles give 6.
    // The division rounds down, so n times c never reaches past the list.
    const std::size_t c = result.coefficients.size() / n;
    data.valueMin = ci::dparam("min_t", globalAnalysisParameters);
    data.valueMax = ci::dparam("max_t", globalAnalysisParameters);
    data.valueInvRange = inverseRange(data.valueMin, data.valueMax);
    data.graphsHeight = graphsHeight;
    // A fixed extent changes only the colours; the heights keep following the result's own minimum
    // and maximum.
    data.gradientMin = temperatureSettings.autoExtent ? data.valueMin : temperatureSettings.extentMin;
    data.gradientMax = temperatureSettings.autoExtent ? data.valueMax : temperatureSettings.extentMax;
    data.gradientInvRange = inverseRange(data.gradientMin, data.gradientMax);

    data.positions.resize(3 * n);
    data.colors.resize(3 * n);
    data.indices.resize(3 * n);
    // The coefficients are repeated for each corner: 100 triangles with 6 coefficients take 1800
    // floats.
    data.coefficients.resize(3 * n * c);

    const double* temperatures = result.temperatures.data();
    const double* coefficients = result.coefficients.data();
    ci::math::vec3<float>* position = data.positions.data();
    ci::math::vec4<float>* colour = data.colors.data();
    float* vertexCoefficients = data.coefficients.data();
    unsigned int* index = data.indices.data();
    // Carries on from the height already recorded, so the value can only grow here.
    double maxHeight = data.maxHeight;
    for (std::size_t t = 0; t < n; ++t)
    {
        const auto& triangle = triangles[t];
        const double* own = coefficients + t * c;
        for (int j = 0; j < 3; ++j)
        {
            const std::size_t k = 3 * t + static_cast<std::size_t>(j);
            const std::uint32_t p = triangle.corner(j);
            const double temperature = temperatures[p];
            // With a minimum of 0 and an inverse range of 0.05, 15 degrees gives a height of 0.75.
            const double z = (temperature - data.valueMin) * data.valueInvRange;
            position[k] = ci::math::vec3<float>(static_cast<float>(positions[p].x),
                                                static_cast<float>(positions[p].y), static_cast<float>(z));
            maxHeight = std::max(maxHeight, z);
            getTemperatureGradientColor((temperature - data.gradientMin) * data.gradientInvRange, colour[k]);
            // The pointer runs on across vertices, so the coefficients of vertex k start at k
            // times c; skipping a corner would shift all later ones.
            for (std::size_t i = 0; i < c; ++i)
                *vertexCoefficients++ = static_cast<float>(own[i]);
            index[k] = static_cast<unsigned int>(k);
        }
    }
    data.maxHeight = maxHeight;
    const auto& offset = result.getCoefficientsOffset();
    data.coefficientsOffset =
        ci::math::vec3<float>(static_cast<float>(offset.x), static_cast<float>(offset.y), 0.0f);
    data.dirty = false;
}

// Sets the value and gradient ranges of a flow record from the global analysis and the flow
// settings. Callers set valueInvRange themselves.
template <class G> void SimulationRenderingDataManager<G>::setFlowScale(SubRenderingData& data) const
{
    data.valueMin = ci::dparam("min_flux", globalAnalysisParameters);
    data.valueMax = ci::dparam("max_flux", globalAnalysisParameters);
    if (flowSettings.autoExtent)
    {
        // Two thirds of the way up: the peaks at corners would otherwise wash out the rest.
        data.gradientMin = data.valueMin;
        // A flux range from 3 to 30 puts the upper end at (60 + 3) / 3 = 21.
        data.gradientMax = (2.0 * data.valueMax + data.valueMin) / 3.0;
    }
    else
    {
        data.gradientMin = flowSettings.extentMin;
        data.gradientMax = flowSettings.extentMax;
    }
    data.gradientInvRange = inverseRange(data.gradientMin, data.gradientMax);
}

// Covers only the members whose bodies are visible here; builders defined in other sources are
// instantiated next to their definitions.
template class SimulationRenderingDataManager<ci::geometry::BoundaryGraph2D>;

} // namespace ci::heat_conduction_2d
