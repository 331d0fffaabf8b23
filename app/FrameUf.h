#pragma once

// The frame transmittance Uf of EN ISO 10077-2 from a simulated section whose
// glazing is replaced by the insulation panel: the panel elements' share of
// the two-dimensional coupling coefficient L2D is taken off and the rest is
// spread over the frame elements, Uf = (L2D - sum Up*bp) / bf.
//
// The Elements tab calls it after a simulation with a copy of the simulator
// node's results and stores the outputs back under "uf", "utj", "bf", "bp",
// "dp", "psi" and "psij".

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::image
{
class ImageLibrary;
}

namespace ci::heat_conduction_2d
{
class SectionElement;
}

namespace Veltrin
{

// Conductivity the panel's layers count with, whatever material the cut
// found there (W/(m*K)).
constexpr double kInsulationPanelConductivity = 0.035;

// The thermal resistance (m^2*K/W) of a panel element from the layer profile
// of its cut: the surface layers at ends that lie on a boundary
// (`firstBoundary` / `lastBoundary` not -1) count with their resistance,
// every other layer that resists heat flow with its thickness over the panel
// conductivity.
double insulationPanelResistance(const std::vector<double>& thicknesses,
                                 const std::vector<double>& resistances, int firstBoundary, int lastBoundary);

// Computes Uf (W/(m^2*K)), the frame width bf and the panel width bp (m), the
// linear transmittance psi (W/(m*K)), and appends each panel's thickness to
// `dp`; with exactly two panels also the values of a frame between them,
// `utj` (W/(m^2*K)) and `psij` (W/(m*K)), which are left alone otherwise.
//
// `results` holds the top-level "lf2d" (L2D, W/(m*K)) and "simulation_1"
// (its "lf2d", "simulation_data", "simulation_analysis", "boundary_graph"
// and "advanced_results" / "elements_1"); a simulation entry whose
// "boundary_variant" is "flows" takes the place of "simulation_1" for the
// element results. `elements` are the section elements in the order of the
// entries of "elements_1"; their result maps are regenerated in place (the
// image library, when given, colours the inner rows of their layer tables).
// `graph` receives the boundary graph of "simulation_1"; its incoming value
// is not used.
//
// Returns false, without throwing, when an input is missing or of another
// type, or when no frame element has a result: without "lf2d" nothing is
// touched; otherwise bf, bp and psi are reset to 0 first and the outputs keep
// what was reached.
bool solveUf(ci::ParameterMap& results,
             const std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>& elements,
             boost::shared_ptr<ci::geometry::BoundaryGraph2D> graph, double& uf, double& utj, double& bf,
             double& bp, std::vector<double>& dp, double& psi, double& psij,
             const ci::image::ImageLibrary* images = nullptr,
             ci::heat_conduction_2d::Material::FlowDirection cavitiesFlowDirection =
                 ci::heat_conduction_2d::Material::FlowHorizontal);

} // namespace Veltrin
