/*
 * Fills the rendering records of one 3D simulation step: init() stores mesh, result and analysis,
 * and the generate methods turn them into vertex, colour and index arrays. Those methods are const
 * because they write through the record pointers held by the base, and they clear a record's dirty
 * flag only after filling it, so an early return leaves the flag as it was. Temperature has to be
 * generated before the isotherm textures, which read that record's ranges and its group starts in
 * indices2. Temperature and error both walk the outer faces through MeshView and colour them on
 * the same ramp.
 */
#include "SimulationRenderingDataManager3D.h"

#include "MeshInst.h"
#include "SimulationRenderingData3DMesh.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace ci::heat_conduction_3d
{

namespace
{

using rendering3d_detail::MeshView;

// The range of a record: the inverse range from its ends, by the base's rule.
template <class T>
void setValueRange(ci::heat_conduction_2d::SimulationSubRenderingData<T>& data, T min, T max)
{
    data.valueMin = min;
    data.valueMax = max;
    data.valueInvRange =
        ci::heat_conduction_2d::SimulationRenderingDataManagerBase<T>::inverseRange(min, max);
}

// The gradient range is the one the colour ramp is stretched over; it may differ from the value
// range, which holds the extremes of the data.
template <class T>
void setGradientRange(ci::heat_conduction_2d::SimulationSubRenderingData<T>& data, T min, T max)
{
    data.gradientMin = min;
    data.gradientMax = max;
    data.gradientInvRange =
        ci::heat_conduction_2d::SimulationRenderingDataManagerBase<T>::inverseRange(min, max);
}

double mapValue(const ParameterMap& map, const char* key)
{
    // Starts at zero so that a key for which get_param writes nothing yields 0.0 and not an
    // indeterminate value.
    double value = 0.0;
    ci::get_param(key, map, value);
    return value;
}

} // namespace

template <class T> SimulationRenderingDataManager<T>::SimulationRenderingDataManager()
{
    // Both records must be created as the 3D type here, because isothermsData3D() and
    // condensationIsothermsData3D() downcast them without a check.
    this->isothermsData = boost::make_shared<IsothermsData3D>();
    this->condensationIsothermsData = boost::make_shared<IsothermsData3D>();
}

template <class T>
SimulationRenderingDataManager<T>::SimulationRenderingDataManager(const SimulationRenderingDataManager& other)
    : base_t(other), simulationData(other.simulationData), simulationResult(other.simulationResult),
      simulationAnalysis(other.simulationAnalysis), isothermTextureSize(other.isothermTextureSize)
{
    // The base copies the isotherm records as 2D records; these are the 3D ones, textures and all.
    this->isothermsData = boost::make_shared<IsothermsData3D>(other.isothermsData3D());
    this->condensationIsothermsData =
        boost::make_shared<IsothermsData3D>(other.condensationIsothermsData3D());
}

template <class T>
SimulationRenderingDataManager<T>&
SimulationRenderingDataManager<T>::operator=(const SimulationRenderingDataManager& other)
{
    if (this == &other)
        return *this;
    simulationData = other.simulationData;
    simulationResult = other.simulationResult;
    simulationAnalysis = other.simulationAnalysis;
    isothermTextureSize = other.isothermTextureSize;
    // The base is assigned before the isotherm records are rebuilt. In the other order its
    // assignment could replace the 3D records with its own, and the downcasts in the accessors
    // would no longer hold.
    base_t::operator=(other);
    this->isothermsData = boost::make_shared<IsothermsData3D>(other.isothermsData3D());
    this->condensationIsothermsData =
        boost::make_shared<IsothermsData3D>(other.condensationIsothermsData3D());
    return *this;
}

template <class T>
void SimulationRenderingDataManager<T>::init(
    const boost::shared_ptr<SimulationData>& data, const boost::shared_ptr<const SimulationResult>& result,
    const boost::shared_ptr<const SimulationAnalysis>& analysis, const ParameterMap& globalAnalysis,
    const ParameterMap& rendering, const Settings& temperature, const Settings& flow, int textureSize,
    const std::vector<IsothermSettings>& isotherms, const CondensationSettings& condensation,
    const std::vector<IsothermSettings>& condensationIsotherms, TemperatureSampler sampler)
{
    // Clearing comes first so that it cannot wipe anything stored below.
    this->clear();
    simulationData = data;
    simulationResult = result;
    simulationAnalysis = analysis;
    base_t::init(globalAnalysis, rendering, temperature, flow, isotherms, condensation, condensationIsotherms,
                 std::move(sampler));
    // Stored as given; generateIsothermsTexture() raises a size below 1 to 1 when it builds the
    // colour texture.
    isothermTextureSize = textureSize;
}

template <class T>
typename SimulationRenderingDataManager<T>::IsothermsData3D&
SimulationRenderingDataManager<T>::isothermsData3D() const
{
    // An unchecked cast: it holds as long as every path that sets the pointer installs an
    // IsothermsData3D, as the constructors and the assignment do.
    return static_cast<IsothermsData3D&>(*this->isothermsData);
}

template <class T>
typename SimulationRenderingDataManager<T>::IsothermsData3D&
SimulationRenderingDataManager<T>::condensationIsothermsData3D() const
{
    return static_cast<IsothermsData3D&>(*this->condensationIsothermsData);
}

template <class T> bool SimulationRenderingDataManager<T>::canGenerateData() const
{
    return simulationData && simulationResult && simulationAnalysis;
}

template <class T> bool SimulationRenderingDataManager<T>::hasCoefficients() const
{
    // The analysis is not required here, so this can hold where canGenerateData() does not. The
    // pointers are tested first because both are dereferenced.
    return simulationData && simulationResult && MeshView::of(*simulationData, *simulationResult).drawable();
}

template <class T> int SimulationRenderingDataManager<T>::arrowVertexCount(std::size_t tetrahedra)
{
    // The steps keep the arrow buffer bounded over a wide range: 500000 tetrahedra give 3000000
    // vertices, 500001 give 2000004, 750000 give 3000000 again and 750001 give 1500002.
    if (tetrahedra < 500001)
        return 6;
    if (tetrahedra < 750001)
        return 4;
    return 2;
}

template <class T> void SimulationRenderingDataManager<T>::generateTriangulationData() const
{
    SubRenderingData& data = *this->triangulationData;
    if (!simulationData || !simulationData->getMesh())
        return;
    const SimulationMesh& mesh = *simulationData->getMesh();
    // Stays transparent black if there is no "general" group or the colour is not written.
    ci::math::vec4<float> colour(0.0f, 0.0f, 0.0f, 0.0f);
    if (const ParameterMap* general = ci::pparam("general", this->renderingParameters))
        ci::get_param("triangulation_color", *general, colour);

    data.positions.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        data.positions[i] = rendering3d_detail::toFloat(mesh.positions[i]);
    data.indices.clear();
    // Four faces of three corners per tetrahedron; an upper bound, since faces with invalid
    // indices are skipped below.
    data.indices.reserve(mesh.volumes.size() * 12);
    // The colour channels are scaled along with the alpha, and the alpha of the setting is
    // ignored: (1, 0.5, 0, 1) becomes (0.2, 0.1, 0, 0.2).
    const ci::math::vec4<float> faint(0.2f * colour.x, 0.2f * colour.y, 0.2f * colour.z, 0.2f);
    data.colors.assign(mesh.positions.size(), faint);
    const std::size_t nodes = mesh.positions.size();
    for (const auto& volume : mesh.volumes)
    {
        for (const int t : volume.indices)
        {
            if (t < 0 || static_cast<std::size_t>(t) >= mesh.triangles.size())
                continue;
            const auto& triangle = mesh.triangles[static_cast<std::size_t>(t)];
            // Has to precede the loops below, which use the corner nodes as indices into the
            // colours.
            if (!rendering3d_detail::cornersValid(triangle, nodes))
                continue;
            for (int k = 0; k < 3; ++k)
                data.indices.push_back(
                    static_cast<unsigned int>(triangle.node_indices[static_cast<std::size_t>(k)]));
            // Only boundary faces write colours, so a node shared with inner faces keeps the full
            // colour whatever order the faces come in.
            if (triangle.data.boundary_id != -1)
                for (int k = 0; k < 3; ++k)
                    data.colors[static_cast<std::size_t>(
                        triangle.node_indices[static_cast<std::size_t>(k)])] = colour;
        }
    }
    data.dirty = false;
}

// Works as a counting sort in two passes over the outer faces: the first counts faces per boundary
// id, the second puts each face into its slot. Both passes must see the same faces, or slots would
// stay unfilled or run past the arrays. For faces with ids 1, -1, 0, 1 the counts are {1, 2} and
// the starts {0, 1, 3}; the faces take slots 1, 3, 0, 2, and indices2 becomes {0, 3, 9} with 12
// vertices in all.
template <class T> void SimulationRenderingDataManager<T>::generateTemperatureData() const
{
    if (!hasCoefficients())
        return;
    SubRenderingData& data = *this->temperatureData;
    const MeshView view = MeshView::of(*simulationData, *simulationResult);
    const SimulationMesh& mesh = *view.mesh;
    const std::size_t numC = view.numC;

    const double min = mapValue(this->globalAnalysisParameters, "min_t");
    const double max = mapValue(this->globalAnalysisParameters, "max_t");
    setValueRange<T>(data, min, max);
    if (this->temperatureSettings.autoExtent)
        setGradientRange<T>(data, min, max);
    else
        setGradientRange<T>(data, this->temperatureSettings.extentMin, this->temperatureSettings.extentMax);

    // The outer faces counted per boundary id, those without one apart.
    std::vector<unsigned int> counts;
    unsigned int withoutId = 0;
    view.forEachOuterFace(
        [&](std::size_t, const SimulationMesh::triangle_t& triangle)
        {
            const int b = triangle.data.boundary_id;
            if (b < 0)
            {
                ++withoutId;
                return;
            }
            // Ids may arrive in any order and with gaps. An id without faces keeps count 0, so its
            // start equals the next one and its group is empty.
            if (static_cast<std::size_t>(b) >= counts.size())
                counts.resize(static_cast<std::size_t>(b) + 1, 0);
            ++counts[static_cast<std::size_t>(b)];
        });

    // Group starts in faces while placing, in vertices once stored.
    std::vector<unsigned int> starts(counts.size() + 1, 0);
    // The extra last entry closes the final group. Without any boundary id the list is just {0},
    // so back() is still valid.
    for (std::size_t b = 0; b < counts.size(); ++b)
        starts[b + 1] = starts[b] + counts[b];
    const unsigned int withId = starts.back();
    const std::size_t faces = static_cast<std::size_t>(withId) + withoutId;
    const std::size_t vertices = 3 * faces;

    // Sized in full beforehand because the second pass writes the slots out of order.
    data.positions.resize(vertices);
    data.auxPositions.resize(vertices);
    data.normals.resize(vertices);
    data.colors.resize(vertices);
    data.indices.resize(vertices);
    data.coefficients.resize(vertices * numC);

    std::vector<unsigned int> placed(counts.size(), 0);
    unsigned int placedWithoutId = 0;
    const auto& temperatures = simulationResult->temperatures;
    const auto& coefficients = simulationResult->coefficients;
    const double gradientMin = data.gradientMin;
    const double gradientInv = data.gradientInvRange;
    view.forEachOuterFace(
        [&](std::size_t v, const SimulationMesh::triangle_t& triangle)
        {
            const int b = triangle.data.boundary_id;
            // Faces without an id go behind all groups. The post-increments hand out each slot
            // once and keep the visiting order within a group.
            const std::size_t slot =
                b < 0 ? withId + placedWithoutId++
                      : starts[static_cast<std::size_t>(b)] + placed[static_cast<std::size_t>(b)]++;
            const ci::math::vec3<float> normal = rendering3d_detail::toFloat(view.faceNormal(triangle));
            const ci::math::vec3<float> offset = rendering3d_detail::toFloat(view.reference(v));
            // The coefficients lie in tetrahedron order, numC per tetrahedron, and the same row is
            // copied to all three vertices of the face.
            const double* c = &coefficients[v * numC];
            for (std::size_t k = 0; k < 3; ++k)
            {
                const std::size_t vertex = 3 * slot + k;
                const auto node = static_cast<std::size_t>(triangle.node_indices[k]);
                data.positions[vertex] = rendering3d_detail::toFloat(mesh.positions[node]);
                data.normals[vertex] = normal;
                data.auxPositions[vertex] = offset;
                // A node beyond the end of the temperature list is coloured as 0.0 instead of
                // being read out of bounds.
                const double t = node < temperatures.size() ? temperatures[node] : 0.0;
                // The argument is the position within the gradient range: with a minimum of -5 and
                // an inverse of 0.04, a temperature of 10 gives 0.6. With a fixed extent it can
                // fall below 0 or above 1.
                base_t::getTemperatureGradientColor((t - gradientMin) * gradientInv, data.colors[vertex]);
                float* out = &data.coefficients[vertex * numC];
                for (std::size_t i = 0; i < numC; ++i)
                    out[i] = static_cast<float>(c[i]);
                // Vertices are not shared between faces, since neighbouring faces may differ in
                // normal, reference point and coefficients; the index list is therefore the plain
                // sequence.
                data.indices[vertex] = static_cast<unsigned int>(vertex);
            }
        });

    // Converted only now, because the placing above needs the starts counted in faces.
    data.indices2.resize(starts.size());
    for (std::size_t b = 0; b < starts.size(); ++b)
        data.indices2[b] = 3 * starts[b];
    data.dirty = false;
}

template <class T> void SimulationRenderingDataManager<T>::generateCondensationData() const
{
    this->condensationData->dirty = false;
}

template <class T> void SimulationRenderingDataManager<T>::generateErrorData() const
{
    if (!simulationData || !simulationData->getMesh() || !simulationResult)
        return;
    const auto& errors = simulationResult->errors;
    const MeshView view = MeshView::of(*simulationData, *simulationResult);
    const SimulationMesh& mesh = *view.mesh;
    // Only tetrahedra with an error of their own are drawn: a list of another length is read no
    // further than it reaches.
    const std::size_t covered = std::min(errors.size(), mesh.volumes.size());
    // Also guards the dereferences below: over an empty range minmax_element returns the end
    // iterator.
    if (covered == 0)
        return;
    SubRenderingData& data = *this->errorData;
    const auto range =
        std::minmax_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(covered));
    // The range covers all tetrahedra with an error, including those without an outer face, so the
    // drawn colours need not reach both ends of the ramp.
    setGradientRange<T>(data, *range.first, *range.second);
    data.valueMin = *range.first;
    data.valueMax = *range.second;
    data.valueInvRange = 0;

    // The faces are appended below, so a second run without clearing would double them.
    data.positions.clear();
    data.colors.clear();
    data.indices.clear();
    const double gradientMin = data.gradientMin;
    const double gradientInv = data.gradientInvRange;
    view.forEachOuterFace(
        [&](std::size_t v, const SimulationMesh::triangle_t& triangle)
        {
            if (v >= covered)
                return;
            ci::math::vec4<float> colour;
            base_t::getTemperatureGradientColor((errors[v] - gradientMin) * gradientInv, colour);
            for (std::size_t k = 0; k < 3; ++k)
            {
                data.positions.push_back(rendering3d_detail::toFloat(
                    mesh.positions[static_cast<std::size_t>(triangle.node_indices[k])]));
                data.colors.push_back(colour);
                // Taken after the position is appended, so the index is that of the vertex just
                // added.
                data.indices.push_back(static_cast<unsigned int>(data.positions.size() - 1));
            }
        },
        covered);
    data.dirty = false;
}

template <class T> void SimulationRenderingDataManager<T>::generateMinTemperaturePoints() const
{
    auto& points = this->minTemperaturePointList;
    // A filled list is reused while the option is on; an empty one is built again on each call.
    if (!points.empty() && this->temperatureSettings.minTemperaturePoints)
        return;
    if (!simulationAnalysis)
        return;
    // Reached only with an analysis, so without one the old list stays even when the option is
    // off. With the option off, the list ends up empty.
    points.clear();
    if (!this->temperatureSettings.minTemperaturePoints)
        return;
    const ci::heat_conduction_2d::BoundarySolver* solver =
        simulationData ? simulationData->getBoundarySolver().get() : nullptr;
    const auto& boundaries = simulationAnalysis->boundary_analysis;
    // The position in the analysis list serves as the boundary id for the solver. Without a solver
    // no boundary is skipped as adiabatic.
    for (std::size_t i = 0; i < boundaries.size(); ++i)
    {
        // A boundary the solver does not know is not adiabatic.
        if (solver != nullptr && solver->getType(static_cast<int>(i)) == "adiabatic")
            continue;
        const PrimitiveAnalysis& record = boundaries[i];
        // A boundary without a surface keeps its initial, largest temperature.
        if (record.min_t < 100000.0)
            points.emplace_back(record.min_t_pos, record.min_t);
    }
}

// The member definitions are in source files and the header declares this instantiation extern, so
// other units link against the one made here. The texture members are instantiated in the source
// file that defines them.
template class SimulationRenderingDataManager<double>;

} // namespace ci::heat_conduction_3d
