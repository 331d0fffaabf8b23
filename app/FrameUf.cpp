/*
 * Turns the stored results of a simulated section into Uf and its companion values. Helpers in the
 * unnamed namespace read typed entries out of nested parameter maps and answer a missing or
 * differently typed entry with null, so solveUf() tests pointers instead of catching failed casts.
 * solveUf() rebuilds the "simulation_1" solver, pairs the elements with their result maps by
 * position, solves each pair again and counts the element's length as panel or frame. The closing
 * formulas use the sums of that loop, so they have to stay behind it.
 */
#include "FrameUf.h"

#include "SectionCutInst.h"
#include "SectionElementOutput.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace Veltrin
{

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using UfGraph = ci::geometry::BoundaryGraph2D;
using UfGraphPtr = boost::shared_ptr<UfGraph>;
using UfMeshPtr = boost::shared_ptr<hc::SimulationData2D>;
using UfAnalysisPtr = boost::shared_ptr<hc::SimulationAnalysis2D>;

// Limit under which a resistance or a width counts as zero before something is divided by it.
constexpr double kUfZero = std::numeric_limits<double>::epsilon();

// The value under `key` when it has exactly the type T; null otherwise.
template <class T> T* ufEntry(ParameterMap& map, const char* key)
{
    const auto found = map.find(key);
    // The pointer form of any_cast answers a type mismatch with null instead of throwing, so an
    // int stored where T is double reads as missing.
    return found == map.end() ? nullptr : boost::any_cast<T>(&found->second);
}

// A non-null shared pointer stored under `key`, else an empty one.
template <class T> boost::shared_ptr<T> ufPointer(ParameterMap& map, const char* key)
{
    const auto* stored = ufEntry<boost::shared_ptr<T>>(map, key);
    return stored ? *stored : boost::shared_ptr<T>();
}

// Orders "element_9" before "element_10": the entries are keyed by the
// element's index written in decimal, and a plain text order would pair the
// eleventh entry with the third element.
auto ufElementKeyOrder(const std::string& key)
{
    const std::size_t digits = key.find_last_not_of("0123456789") + 1; // npos + 1 == 0: all digits
    // A number made only of zeros gives npos here, which min() turns into the key's length:
    // "element_0" gets an empty number of size 0 and sorts ahead of "element_1".
    const std::size_t significant = std::min(key.find_first_not_of('0', digits), key.size());
    const std::string number = key.substr(significant);
    // Digit count is compared before the digits: "element_9" gives ("element_", true, 1, "9") and
    // "element_10" gives ("element_", true, 2, "10"), so 9 comes first. The whole key stands last
    // to separate "element_7" from "element_07", which agree in the other parts.
    return std::make_tuple(key.substr(0, digits), digits < key.size(), number.size(), number, key);
}

// The entries of an "elements_1" map in element order, its descriptor name left out.
std::vector<boost::any*> ufElementEntries(ParameterMap* elementResults)
{
    // The collected pointers lead into the caller's map and hold only while its entries stay in
    // place. A null map gives an empty list.
    std::vector<std::pair<decltype(ufElementKeyOrder(std::string())), boost::any*>> ordered;
    if (elementResults)
        for (auto& [key, value] : *elementResults)
            if (key != "__descriptor_name__")
                ordered.emplace_back(ufElementKeyOrder(key), &value);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<boost::any*> entries;
    entries.reserve(ordered.size());
    for (const auto& entry : ordered)
        entries.push_back(entry.second);
    return entries;
}

ParameterMap* ufElementResults(ParameterMap& simulation)
{
    ParameterMap* advanced = ufEntry<ParameterMap>(simulation, "advanced_results");
    return advanced ? ufEntry<ParameterMap>(*advanced, "elements_1") : nullptr;
}

// Null when there is no k-th entry or it is not a map; solveUf() then skips the element, or does
// without its second map.
ParameterMap* ufEntryMap(const std::vector<boost::any*>& entries, std::size_t k)
{
    return k < entries.size() ? boost::any_cast<ParameterMap>(entries[k]) : nullptr;
}

// The first simulation other than "simulation_1", in key order, that ran the
// "flows" boundary variant.
ParameterMap* ufFlowsSimulation(ParameterMap& results)
{
    for (auto& [key, value] : results)
    {
        if (key == "simulation_1")
            continue;
        if (auto* simulation = boost::any_cast<ParameterMap>(&value))
        {
            const auto* variant = ufEntry<std::string>(*simulation, "boundary_variant");
            if (variant && *variant == "flows")
                return simulation;
        }
    }
    return nullptr;
}

// One result map of an element and the boundary graph of its simulation.
struct UfResultMap
{
    ParameterMap* map;
    const UfGraph* graph;
};

} // namespace

double insulationPanelResistance(const std::vector<double>& thicknesses,
                                 const std::vector<double>& resistances, int firstBoundary, int lastBoundary)
{
    // Entries beyond the shorter list are ignored. Thicknesses {0, 0.07, 0} and resistances {0.13,
    // 0.5, 0.04} with both ends on a boundary give 0.13 + 0.07 / 0.035 + 0.04 = 2.17; the middle
    // 0.5 only shows that the layer resists.
    const std::size_t layers = std::min(thicknesses.size(), resistances.size());
    const auto asPanel = [&](std::size_t i)
    { return resistances[i] > 0.0 ? thicknesses[i] / kInsulationPanelConductivity : 0.0; };
    double r = 0.0;
    for (std::size_t i = 0; i < layers; ++i)
    {
        // A single layer is first and last at once, so either boundary makes it a surface layer.
        const bool surface = i == 0 ? firstBoundary != -1 || (layers == 1 && lastBoundary != -1)
                                    : i + 1 == layers && lastBoundary != -1;
        r += surface ? resistances[i] : asPanel(i);
    }
    return r;
}

bool solveUf(ParameterMap& results, const std::vector<boost::shared_ptr<hc::SectionElement>>& elements,
             boost::shared_ptr<UfGraph> graph, double& uf, double& utj, double& bf, double& bp,
             std::vector<double>& dp, double& psi, double& psij, const ci::image::ImageLibrary* images,
             hc::Material::FlowDirection cavitiesFlowDirection)
{
    double l2d = 0.0;
    if (!ci::get_param("lf2d", results, l2d))
        return false;
    bf = 0.0;
    bp = 0.0;
    psi = 0.0;

    ParameterMap* first = ufEntry<ParameterMap>(results, "simulation_1");
    if (!first)
        return false;
    double l1 = 0.0;
    ci::get_param("lf2d", *first, l1);
    const UfMeshPtr mesh = ufPointer<hc::SimulationData2D>(*first, "simulation_data");
    const UfAnalysisPtr analysis = ufPointer<hc::SimulationAnalysis2D>(*first, "simulation_analysis");
    graph = ufPointer<UfGraph>(*first, "boundary_graph");
    if (!mesh || !analysis || !graph)
        return false;
    // A mesh without its boundary solver cannot give the surface resistances.
    std::optional<hc::MeshSectionSimulation2D> simulation;
    // The optional lets the simulation be built inside the try block and live on after it, as the
    // element loop and the `solver` reference require.
    try
    {
        simulation.emplace(mesh, analysis);
    }
    catch (const std::invalid_argument&)
    {
        return false;
    }
    const hc::BoundarySolver& solver = simulation->boundarySolver();
    std::vector<ParameterMap> boundaries;
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
        boundaries.push_back(solver.getBoundaryCondition(static_cast<int>(i)));

    // A "flows" simulation supplies the primary maps and "simulation_1" the secondary ones.
    // Without it "simulation_1" is primary and the secondary list stays empty.
    ParameterMap* flows = ufFlowsSimulation(results);
    ParameterMap& primary = flows ? *flows : *first;
    const UfGraphPtr primaryGraph = flows ? ufPointer<UfGraph>(*flows, "boundary_graph") : graph;
    ParameterMap* primaryResults = ufElementResults(primary);
    if (!primaryGraph || !primaryResults)
        return false;
    const std::vector<boost::any*> primaryEntries = ufElementEntries(primaryResults);
    const std::vector<boost::any*> secondaryEntries =
        flows ? ufElementEntries(ufElementResults(*first)) : std::vector<boost::any*>();

    double l2dWithoutPanels = l2d;
    double panelFlows = 0.0;
    double elementPsi = 0.0;
    std::vector<double> panelI, panelJ, panelLengths;
    for (std::size_t k = 0; k < elements.size(); ++k)
    {
        const boost::shared_ptr<hc::SectionElement>& element = elements[k];
        ParameterMap* primaryMap = ufEntryMap(primaryEntries, k);
        // A skipped element adds nothing to bf, bp or the psi sum. The index k still advances,
        // which keeps the later elements beside their own entries.
        if (!element || !primaryMap)
            continue;
        elementPsi += ci::dparam("psi", element->m_parameterMap);

        // The order counts: i and j are overwritten on each pass, so the last map in this list
        // decides them.
        std::vector<UfResultMap> maps{{primaryMap, primaryGraph.get()}};
        if (ParameterMap* secondaryMap = ufEntryMap(secondaryEntries, k))
            maps.push_back({secondaryMap, graph.get()});

        bool panel = false;
        double panelConductance = 0.0;
        double sectionWidth = 0.0;
        double i = 0.0;
        double j = 0.0;
        for (const UfResultMap& resultMap : maps)
        {
            double total = 0.0;
            int firstId = -1, lastId = -1, dryingLayer = -1;
            std::vector<std::wstring> names;
            std::vector<double> thicknesses, resistances, mu;
            std::vector<std::pair<double, double>> intervals;
            std::vector<hc::Material> materials;
            hc::solveSectionElement(element, *simulation, *resultMap.graph, false, total, firstId, lastId,
                                    names, thicknesses, intervals, resistances, mu, materials, dryingLayer);
            std::vector<double> perLength;
            double u = 0.0;
            hc::solveSectionElement<double>(element, total, perLength, u);
            hc::generateSectionElementParams<double>(element, boundaries, 1, false, total, firstId, lastId,
                                                     names, thicknesses, resistances, std::vector<double>(),
                                                     mu, materials, perLength, u, images,
                                                     cavitiesFlowDirection, *resultMap.map);
            ci::get_param("section_width", *resultMap.map, sectionWidth);
            // Once a map has flagged the panel the later ones are not asked, so the conductance
            // comes from the pass that found the flag. A resistance near zero gives a conductance
            // of 0 instead of a division by zero.
            if (!panel)
            {
                ci::get_param("10077_insulation_panel", *resultMap.map, panel);
                if (panel)
                {
                    const double r = insulationPanelResistance(thicknesses, resistances, firstId, lastId);
                    panelConductance = r > kUfZero ? element->getLength(0) / r : 0.0;
                }
            }
            // The last map read is the secondary one when there is one.
            i = perLength.empty() ? 0.0 : perLength.front();
            j = u;
        }

        const double length = element->getLength(0);
        if (panel)
        {
            panelI.push_back(i);
            panelJ.push_back(j);
            bp += length;
            panelLengths.push_back(length);
            l2dWithoutPanels -= panelConductance;
            panelFlows += i;
            dp.push_back(sectionWidth);
        }
        else
            bf += length;
    }

    // Without frame width there is nothing to divide by. By now bp and `dp` hold the panels found,
    // while psi is still 0.
    if (bf < kUfZero)
        return false;
    // With L2D = 0.5, one panel 0.2 m long of resistance 1 and 0.1 m of frame, 0.5 - 0.2 = 0.3 is
    // left and Uf = 0.3 / 0.1 = 3.
    uf = l2dWithoutPanels / bf;
    psi = l1 - panelFlows - l2dWithoutPanels - elementPsi;
    // Counted in this call: `dp` may arrive holding the caller's earlier values.
    if (panelLengths.size() == 2)
    {
        utj = (l1 - panelI[0] - panelI[1]) / bf;
        // Each side takes its panel plus half the frame: panels of 0.2 m around 0.1 m of frame
        // count with 0.25 m each. Index 0 is the panel that comes first in `elements`.
        psij = l1 - (panelLengths[0] + bf / 2.0) * panelJ[0] - (bf / 2.0 + panelLengths[1]) * panelJ[1];
    }
    return true;
}

} // namespace Veltrin
