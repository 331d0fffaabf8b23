#pragma once

// The cut of a section element through the simulated boundary graph: the
// ordered layer profile of its width line (thickness, interval, thermal
// resistance, diffusion factor, material and name of every entry, with the
// total resistance and the boundaries at both ends), and the element's U and
// per-length values from the total resistance.
//
// Entries are material layers (one per crossed region, two halves for the
// drying layer), arch entries (an arch with a segment material or a valid
// boundary id: thin layers add their thickness and diffusion factor but no
// thermal resistance of their own) and end surface entries. Surface
// resistances count only at "environment_air" boundaries.

#include "geometry/graph2D/algorithm/Section.h"
#include "heat_conduction_2d/GlaserDryingLayer.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

// Tolerance of the crossings of a section line (m).
constexpr double kSectionTolerance = 1e-05;
// Type value of the placeholder material of an end surface entry; it lies
// beyond the named material types.
constexpr int kSurfaceMaterialType = 10;

// What the cut asks of the simulation it evaluates. The boundary solver gives
// the boundary conditions; a simulation mesh, when there is one, gives the
// surface resistance of the simulation segment made from exactly one arch of
// the boundary graph (at the analysis' temperature for resistances that
// depend on it): MeshSectionSimulation after a run, BoundarySolverSection
// without a mesh.
class SectionSimulation
{
public:
    virtual ~SectionSimulation() = default;

    virtual const BoundarySolver& boundarySolver() const = 0;
    // The surface resistance (its Glaser form with `glaser`) at `point` of
    // the simulation segment made from exactly the arch `archId`, carrying the
    // boundary `boundaryId`; false when no simulation segment matches.
    virtual bool segmentSurfaceResistance(int archId, int boundaryId, const ci::math::vec2<double>& point,
                                          bool glaser, double& resistance) const = 0;
};

// A simulation known only by its boundary solver (no simulation segments):
// every surface takes the boundary's Glaser surface resistance.
class BoundarySolverSection final : public SectionSimulation
{
public:
    explicit BoundarySolverSection(boost::shared_ptr<const BoundarySolver> solver) : m_solver(std::move(solver)) {}

    const BoundarySolver& boundarySolver() const override { return *m_solver; }
    bool segmentSurfaceResistance(int, int, const ci::math::vec2<double>&, bool, double&) const override
    {
        return false;
    }

private:
    boost::shared_ptr<const BoundarySolver> m_solver;
};

// The material of an end surface entry.
inline Material surfacePlaceholder()
{
    Material m;
    m.m_type = static_cast<Material::Type>(kSurfaceMaterialType);
    m.m_strName.clear();
    return m;
}

// Describes one crossed arch at `point`; false (outputs untouched) when the
// arch has neither a segment material nor a valid boundary id.
template <class Arch>
bool getSectionArchInfo(const SectionSimulation& simulation, const Arch& arch, bool glaser, int& boundaryId,
                        const ci::math::vec2<double>& point, double& thickness, double& resistance, double& mu,
                        Material& material, std::wstring& name, std::wstring& boundaryName)
{
    const BoundarySolver& solver = simulation.boundarySolver();
    const bool validId =
        arch.boundaryID >= 0 && static_cast<std::size_t>(arch.boundaryID) < solver.boundaryCount();
    if (!arch.hasProperties() && !validId)
        return false;
    boundaryId = validId ? arch.boundaryID : -1;
    thickness = arch.hasProperties() ? arch.material->m_dLayerThickness : 0.0;
    resistance = 0.0;
    if (validId && solver.getType(boundaryId) == "environment_air")
    {
        double fromSegment = 0.0;
        resistance = simulation.segmentSurfaceResistance(arch.getID(), boundaryId, point, glaser, fromSegment)
                         ? fromSegment
                         : solver.getGlaserSurfaceResistance(boundaryId);
    }
    if (arch.hasProperties())
    {
        mu = arch.material->m_dVapourDiffusion;
        material = *arch.material;
    }
    else
    {
        mu = 0.0;
        material = surfacePlaceholder();
    }
    if (validId)
        ci::get_param("name", solver.getBoundaryCondition(boundaryId), boundaryName);
    name = arch.hasProperties() ? arch.material->getName() : boundaryName;
    return true;
}

// Turns a raw section into the layer profile. The six vectors are cleared,
// the total set to 0 and both ids to -1 first; `dryingLayer` is the raw layer
// to split in two halves (-1 for none).
template <class Cycle, class Arch>
void getSectionInfo(const SectionSimulation& simulation, const ci::math::vec2<double>& a,
                    const ci::math::vec2<double>& b, const std::vector<const Cycle*>& regions,
                    const std::vector<const Arch*>& arches, const std::vector<double>& thicknesses,
                    const std::vector<std::pair<double, double>>& intervals, int dryingLayer, bool glaser,
                    int& firstId, int& lastId, std::vector<double>& thickness,
                    std::vector<std::pair<double, double>>& interval, std::vector<double>& resistance,
                    std::vector<double>& mu, std::vector<Material>& materials, std::vector<std::wstring>& names,
                    double& totalResistance)
{
    constexpr double eps = std::numeric_limits<double>::epsilon();
    thickness.clear();
    interval.clear();
    resistance.clear();
    mu.clear();
    materials.clear();
    names.clear();
    totalResistance = 0.0;
    firstId = -1;
    lastId = -1;

    ci::math::vec2<double> direction(b.x - a.x, b.y - a.y);
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.0)
        direction = ci::math::vec2<double>(direction.x / length, direction.y / length);
    const auto append = [&](double d, std::pair<double, double> span, double r, double m, const Material& mat,
                            const std::wstring& n)
    {
        thickness.push_back(d);
        interval.push_back(span);
        resistance.push_back(r);
        mu.push_back(m);
        materials.push_back(mat);
        names.push_back(n);
    };

    const std::size_t layers = regions.size();
    for (std::size_t i = 0; i < layers; ++i)
    {
        const double t0 = intervals[i].first;
        const double t1 = intervals[i].second;
        const bool last = i + 1 == layers;

        {
            int id = -1;
            double l = 0.0, m = 0.0, muA = 0.0;
            Material material;
            std::wstring name, boundaryName;
            const ci::math::vec2<double> p(a.x + t0 * direction.x, a.y + t0 * direction.y);
            if (getSectionArchInfo(simulation, *arches[2 * i], glaser, id, p, l, m, muA, material, name,
                                   boundaryName))
            {
                bool surfaceAppended = false;
                if (i == 0 && id != -1)
                {
                    firstId = id;
                    if (l > eps)
                    {
                        append(0.0, {t0, t0}, m, 0.0, surfacePlaceholder(), boundaryName);
                        totalResistance += m;
                        surfaceAppended = true;
                    }
                }
                append(l, {t0, t0}, surfaceAppended ? 0.0 : m, muA, material, name);
                if (!surfaceAppended)
                    totalResistance += m;
            }
        }

        {
            const Material& region = *regions[i];
            ci::math::vec2<double> lambda;
            region.getConductivity(lambda, direction, 10.0);
            const double d = thicknesses[i];
            const double r = lambda.x > eps ? d / lambda.x : 0.0;
            totalResistance += r;
            if (static_cast<int>(i) == dryingLayer)
            {
                const double middle = (t0 + t1) / 2.0;
                append(d / 2.0, {t0, middle}, r / 2.0, region.m_dVapourDiffusion, region, region.getName());
                append(d / 2.0, {middle, t1}, r / 2.0, region.m_dVapourDiffusion, region, region.getName());
            }
            else
                append(d, {t0, t1}, r, region.m_dVapourDiffusion, region, region.getName());
        }

        {
            int id = -1;
            double l = 0.0, m = 0.0, muA = 0.0;
            Material material;
            std::wstring name, boundaryName;
            const ci::math::vec2<double> p(a.x + t1 * direction.x, a.y + t1 * direction.y);
            if (getSectionArchInfo(simulation, *arches[2 * i + 1], glaser, id, p, l, m, muA, material, name,
                                   boundaryName))
            {
                const bool endSurface = last && id != -1 && l > eps;
                append(l, {t1, t1}, endSurface ? 0.0 : m, muA, material, name);
                if (!endSurface)
                    totalResistance += m;
                if (last && id != -1)
                {
                    lastId = id;
                    if (l > eps)
                    {
                        append(0.0, {t1, t1}, m, 0.0, surfacePlaceholder(), boundaryName);
                        totalResistance += m;
                    }
                }
            }
        }
    }
}

// The whole cut of one section element along V3 -> V4 through `graph`.
// `dryingLayer` receives the first profile entry holding the element's
// centre when its Glaser analysis is a drying one, else -1.
template <class Graph>
void solveSectionElement(const boost::shared_ptr<SectionElement>& element, const SectionSimulation& simulation,
                         const Graph& graph, bool glaser, double& totalResistance, int& firstId, int& lastId,
                         std::vector<std::wstring>& names, std::vector<double>& thickness,
                         std::vector<std::pair<double, double>>& interval, std::vector<double>& resistance,
                         std::vector<double>& mu, std::vector<Material>& materials, int& dryingLayer)
{
    SectionElement::Point a;
    SectionElement::Point b;
    element->getV3(a);
    element->getV4(b);
    std::vector<const typename Graph::Cycle*> regions;
    std::vector<const typename Graph::Arch*> arches;
    std::vector<double> thicknesses;
    std::vector<std::pair<double, double>> intervals;
    ci::geometry::getSection(graph, a, b, kSectionTolerance, regions, arches, thicknesses, intervals);
    dryingLayer = getGlaserDryingLayer(element, intervals);
    getSectionInfo(simulation, a, b, regions, arches, thicknesses, intervals, dryingLayer, glaser, firstId, lastId,
                   thickness, interval, resistance, mu, materials, names, totalResistance);
    dryingLayer = getGlaserDryingLayer(element, interval);
}

// U from the total resistance (0 when the element does not affect the heat
// flow, the parameter "u" without automatic U) and one per-length value per
// length of the element.
template <class T>
void solveSectionElement(const boost::shared_ptr<SectionElement>& element, T totalResistance,
                         std::vector<T>& perLength, T& u)
{
    perLength.clear();
    const ParameterMap& parameters = element->m_parameterMap;
    bool affects = true;
    bool automatic = true;
    ci::get_param("affect_heat_flow", parameters, affects);
    ci::get_param("auto_u", parameters, automatic);
    if (!affects)
        u = T(0);
    else if (automatic)
        u = totalResistance > std::numeric_limits<T>::epsilon() ? T(1) / totalResistance : T(0);
    else
        u = static_cast<T>(ci::dparam("u", parameters));
    for (int i = 0; i < element->getNumLengths(); ++i)
        perLength.push_back(static_cast<T>(element->getLength(i)) * u);
}

} // namespace ci::heat_conduction_2d
