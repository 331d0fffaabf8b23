#pragma once

// Small tetrahedral scenes for the 3D rendering-data tests, built in code: hand-placed tetrahedra
// whose values are worked out by hand, the result of a field at their nodes, and a manager
// initialised over them.

#include "Analysis3DTestSupport.h"
#include "SimulationGUIManagerInst.h"

#include <boost/make_shared.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace rendering3d_fixtures
{

using namespace ci::test3d;
namespace hc2 = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using Manager = hc3::SimulationRenderingDataManager3D;
using Record = hc2::SimulationSubRenderingData<double>;
using Iso = Manager::IsothermSettings;
using Settings = Manager::Settings;
using F3 = ci::math::vec3<float>;
using F4 = ci::math::vec4<float>;
using DataType = Manager::DataType;

inline boost::shared_ptr<Material> sharedMaterial(double x, double y, double z)
{
    auto m = boost::make_shared<Material>(material(L"m", x));
    m->m_bIsotropic = false;
    m->m_conductivity = V3(x, y, z);
    return m;
}

// The unit corner tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1) moved by `at`: positively
// oriented, so its faces (corners 0 2 1, 1 3 0, 2 3 1, 3 2 0) face outward.
inline std::array<V3, 4> cornerTet(const V3& at, double size = 1.0)
{
    return {at, at + V3(size, 0, 0), at + V3(0, size, 0), at + V3(0, 0, size)};
}

// Two separate corner tetrahedra (nodes 0-3 at the origin, 4-7 at (2, 0, 0)), each face its own
// triangle; boundary ids per face in tetrahedron and face order.
inline SimulationMesh twoTets(const std::array<int, 8>& ids, int order = 1,
                              const boost::shared_ptr<Material>& first = sharedMaterial(1, 1, 1),
                              const boost::shared_ptr<Material>& second = sharedMaterial(1, 1, 1))
{
    std::vector<V3> positions;
    for (const V3& p : cornerTet(V3(0, 0, 0)))
        positions.push_back(p);
    for (const V3& p : cornerTet(V3(2, 0, 0)))
        positions.push_back(p);
    SimulationMesh mesh =
        makeTetMesh(positions, {{{0, 1, 2, 3}, first, 0}, {{4, 5, 6, 7}, second, 1}}, order, nullptr);
    for (std::size_t t = 0; t < 8; ++t)
        mesh.triangles[t].data.boundary_id = ids[t];
    return mesh;
}

// A mesh, the result of a field at its nodes and an analysis (empty records unless given), with a
// manager over them.
struct Scene
{
    boost::shared_ptr<SimulationData> data;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis = boost::make_shared<Analysis>();
    ci::ParameterMap global;
    ci::ParameterMap rendering;
    Settings temperature;
    Settings flow;
    std::vector<Iso> isotherms;
    std::vector<Iso> condensation;
    int textureSize = 256;
    Manager manager;

    Scene(const SimulationMesh& mesh, int order, const Field& field,
          const boost::shared_ptr<Solver>& solver = makeSolver({{}, {}, {}}))
    {
        loadMathLibrary();
        data = dataOver(mesh, solver, order);
        result = resultOf(*data, field);
    }

    void setRange(double min, double max)
    {
        global["min_t"] = min;
        global["max_t"] = max;
    }

    void init()
    {
        manager.init(data, result, analysis, global, rendering, temperature, flow, textureSize, isotherms,
                     Manager::CondensationSettings(), condensation, Manager::TemperatureSampler());
    }

    const Record& get(DataType type)
    {
        std::int64_t memory = 0;
        return static_cast<const Record&>(*manager.getData(type, memory, true, false));
    }
};

inline F4 temperatureColour(double x)
{
    F4 c;
    Manager::getTemperatureGradientColor(x, c);
    return c;
}

} // namespace rendering3d_fixtures
