#pragma once

// The "OutputDescriptors" list of a 2D simulation: the global result rows and the "Advanced" popup
// with its boundary page (boundary results, boundary list, temperature and flow analysis) and its
// areas page (area list, materials list). The driver rebuilds it for every run; the later output
// stages (special elements, U factors, output maps) add their own rows to it. The 3D driver shares
// the core with its own rows and measure suffix ("area" instead of "length").
//
// The tables of other classes that the list is made from (materials, boundary conditions, boundary
// solver results, boundary analysis) are static and built once, thread-safely, by their own getters;
// they are only copied here, never changed.

#include "parameter/ParameterMap.h"

#include <string>

namespace ci::heat_conduction_2d
{

// What of a run shapes its output list.
struct SimulationOutputMode
{
    std::string boundaryVariant = "flows";
    bool dynamic = false;
    bool staticForDynamic = false;
};

// Replaces `out` with the base list of a 2D run: suffix "length", the material tables of the area
// and material grids, and `boundaryAnalysisTable` (the simulator's boundary analysis rows) as the
// source of the analysis columns.
void generateOutputDescriptors(DescriptorList& out, const SimulationOutputMode& mode,
                               const DescriptorList& boundaryAnalysisTable);

// The part shared with the 3D driver: replaces `out` with the error rows, the given triangles,
// condensation and mould rows and the "advanced_results" popup holding the boundary page and the
// given areas page. Does not apply the variant layout.
void generateOutputDescriptorsCore(DescriptorList& out, const ParameterMap& trianglesRow,
                                   const ParameterMap& condensationRow, const ParameterMap& mouldRow,
                                   const ParameterMap& areasPage, const std::string& measureSuffix,
                                   const SimulationOutputMode& mode,
                                   const DescriptorList& boundaryAnalysisTable);

// Adapts the top level (never the nested lists) to the variant and the run mode.
void outputDescriptorsVariantLayout(DescriptorList& out, const std::string& measureSuffix,
                                    const SimulationOutputMode& mode);

// Turns a copy of the boundary analysis table into the analysis columns: a "Name" column in front,
// the condensation and mould measures the variant does not produce left out.
void generateBoundaryAnalysisDescriptors(DescriptorList& columns, const std::string& measureSuffix,
                                         const SimulationOutputMode& mode);

// Replaces `results` with the boundary page's list: the boundary solver's result rows for the
// variant, then the boundary grid and vector and the analysis grid and vector.
void generateBoundaryResultsDescriptors(DescriptorList& results, const DescriptorList& analysisColumns,
                                        const SimulationOutputMode& mode);

// The nested list of the first top-level row bound to "advanced_results"; null when there is none or
// it holds no descriptor list. The pointer stays valid while that row is neither replaced nor erased.
DescriptorList* getAdvancedResultsDescriptors(DescriptorList& descriptors);

} // namespace ci::heat_conduction_2d
