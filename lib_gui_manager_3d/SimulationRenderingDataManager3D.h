#pragma once

// The 3D rendering-data manager: holds one step's tetrahedral mesh, result and analysis and builds
// from them what the canvas draws of a 3D result. Every array lives in the base's records; the
// layouts, per record:
//
// - triangulation: positions = every mesh node once, in node order; indices = the three corner
//   nodes of each of the four faces of every tetrahedron (inner faces twice); colours, one per node:
//   the triangulation colour on nodes of boundary faces, 0.2 of it with alpha 0.2 elsewhere.
// - temperature: every outer face with its own three vertices (3 f, 3 f + 1, 3 f + 2 for face
//   slot f), grouped by boundary id. positions, normals (the face's unit normal), auxPositions (the
//   reference point of the face's tetrahedron: the origin of its polynomial), colours (the nodal
//   temperature on the temperature ramp), indices (0 to V - 1, as triangles) and coefficients
//   (numC = coefficients.size() / positions.size() floats per vertex, 4 or 10: the polynomial of
//   the face's tetrahedron). indices2 holds the group starts: entry b is the first vertex of
//   boundary id b, the last entry (the closing one) the first vertex after all faces with a
//   boundary id; the faces without boundary id follow it up to V.
// - error: positions, colours, indices of every outer face, three vertices each, in tetrahedron
//   and face order; the colour of the tetrahedron's error on the temperature ramp.
// - flow: positions, colours, indices; one vertex per surface node and conductivity (shared by
//   the outer faces around it with that conductivity), coloured by the area-weighted mean flux.
// - flow direction: positions and colours only; vertices 2 i and 2 i + 1 form one line segment,
//   arrowVertexCount() vertices per tetrahedron.
// - isotherms (SimulationIsothermsSubRenderingData of heat_conduction_3d): textures[0] the colour
//   texture of isothermTextureSize RGBA texels, textures[1] the index texture of
//   kIndexTextureTexels texels; the temperature display range maps onto texel 0 to N.
// - condensation isotherms (the same record type): one texture of kCondensationTextureTexels RGBA
//   texels per temperature group (indices2 entry, the closing group included); the temperature
//   value range maps onto it.
// Every texture carries an id drawn fresh from the process-wide counter (nextTextureId).
//
// Definitions: SimulationRenderingDataManager3D.cpp (lifecycle, triangulation, temperature, error,
// minimum temperatures), SimulationRenderingDataTextures3D.cpp (isotherm and condensation
// textures), SimulationRenderingDataFlow3D.cpp (surface flux and arrows).

#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationRenderingDataManagerBase.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstddef>
#include <vector>

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;
class SimulationAnalysis;

template <class T>
class SimulationRenderingDataManager : public ci::heat_conduction_2d::SimulationRenderingDataManagerBase<T>
{
public:
    using base_t = ci::heat_conduction_2d::SimulationRenderingDataManagerBase<T>;
    using typename base_t::CondensationSettings;
    using typename base_t::IsothermSettings;
    using typename base_t::Settings;
    using typename base_t::SubRenderingData;
    using typename base_t::TemperatureSampler;
    using IsothermsData3D = SimulationIsothermsSubRenderingData<T>;
    using Texture = std::vector<unsigned char>;

    static constexpr int kDefaultIsothermTextureSize = 512;
    static constexpr int kIndexTextureTexels = 128;
    static constexpr int kCondensationTextureTexels = 256;

    // Both isotherm records are 3D records, empty and dirty.
    SimulationRenderingDataManager();
    // Shares the three simulation pointers, copies the texture size and the base.
    SimulationRenderingDataManager(const SimulationRenderingDataManager& other);
    SimulationRenderingDataManager& operator=(const SimulationRenderingDataManager& other);
    ~SimulationRenderingDataManager() override = default;

    // clear(), then stores the simulation, hands the maps, settings and the sampler to the base's
    // init and keeps the isotherm texture size (texels of the colour texture).
    void init(const boost::shared_ptr<SimulationData>& data,
              const boost::shared_ptr<const SimulationResult>& result,
              const boost::shared_ptr<const SimulationAnalysis>& analysis, const ParameterMap& globalAnalysis,
              const ParameterMap& rendering, const Settings& temperature, const Settings& flow,
              int textureSize, const std::vector<IsothermSettings>& isotherms,
              const CondensationSettings& condensation,
              const std::vector<IsothermSettings>& condensationIsotherms, TemperatureSampler sampler);

    // Mesh, result and analysis all set.
    bool canGenerateData() const override;
    void generateTriangulationData() const override;
    // Nothing (the record stays dirty) without tetrahedra or coefficients.
    void generateTemperatureData() const override;
    // Both isotherm textures and the condensation textures; the flag is not used.
    void generateIsothermsData(bool force) const override;
    void generateFlowData() const override;
    void generateFlowDirectionData() const override;
    // In 3D condensation is drawn with the condensation textures: only marks the record up to date.
    void generateCondensationData() const override;
    void generateErrorData() const override;
    void generateMinTemperaturePoints() const override;

    // One isotherm texture: the index texture (kIndexTextureTexels texels, R = G = B = the isotherm's
    // index) or the colour texture (isothermTextureSize texels). Resized, given a fresh id; left as
    // it was beyond the size without settings.
    void generateIsothermsTexture(const std::vector<IsothermSettings>& settings, bool indexTexture,
                                  Texture& texture, int& textureId) const;
    // One condensation texture per group of the temperature record, each with a fresh id.
    void generateCondensationIsothermsTextures(const std::vector<IsothermSettings>& settings,
                                               std::vector<Texture>& textures,
                                               std::vector<int>& textureIds) const;

    // The two isotherm records as the 3D records they are.
    IsothermsData3D& isothermsData3D() const;
    IsothermsData3D& condensationIsothermsData3D() const;

    // Vertices of one flow arrow: 6 (shaft and two barbs) below 500001 tetrahedra, 4 (one barb)
    // below 750001, else 2 (the shaft).
    static int arrowVertexCount(std::size_t tetrahedra);
    // The next texture id: every texture build takes one, so an id marks one content.
    static int nextTextureId() { return m_iCurrentTextureID.fetch_add(1, std::memory_order_relaxed); }

    // The texture-id counter of the process, shared by every manager. Atomic: managers on any thread
    // may draw ids at once, and no two draws return the same id.
    inline static std::atomic<int> m_iCurrentTextureID{0};

    boost::shared_ptr<SimulationData> simulationData;
    boost::shared_ptr<const SimulationResult> simulationResult;
    boost::shared_ptr<const SimulationAnalysis> simulationAnalysis;
    // Texels of the isotherm colour texture (256 to 2048 by the isotherm quality).
    int isothermTextureSize = kDefaultIsothermTextureSize;

private:
    // The flow scale of both flow records, from the global analysis and the flow settings.
    void setFlowScale(SubRenderingData& data) const;
    // Tetrahedra and coefficients to draw from.
    bool hasCoefficients() const;
};

extern template class SimulationRenderingDataManager<double>;

} // namespace ci::heat_conduction_3d
