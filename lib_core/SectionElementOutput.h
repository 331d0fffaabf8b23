#pragma once

// What a section element publishes after its cut: the output parameters
// (U, R, widths, lengths, the boundaries at both ends and the layer table)
// and the profile copied into the result records of its analyses.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ci::image
{
class ImageLibrary;
}

namespace ci::heat_conduction_2d
{

class SectionElement;

// Writes the element's output parameters into `output`. `boundaries` are the
// boundary conditions the ids index; configuration 2 (Glaser only) leaves out
// the transmittance keys; `glaserResistances` are read only with `glaserCut`.
// Without an image library the inner rows of the layer table get no colour.
// Beside each length's "length_i" and "l2d_i" ("length" and "l2d" of a single
// length) it writes the lengths of ψ's two reference systems,
// "length_internal" and "length_external" with "l2d_internal" and
// "l2d_external": a double length paired by the option "psi_lengths"
// ("ext_int": length 0 external, otherwise length 0 internal), a single
// length in both unless "psi_lengths" says "int" or "ext" (0 in the other).
template <class T>
void generateSectionElementParams(const boost::shared_ptr<SectionElement>& element,
                                  const std::vector<ParameterMap>& boundaries, int configuration, bool glaserCut,
                                  T totalResistance, int firstId, int lastId, const std::vector<std::wstring>& names,
                                  const std::vector<T>& thicknesses, const std::vector<T>& resistances,
                                  const std::vector<T>& glaserResistances, const std::vector<T>& diffusionFactors,
                                  const std::vector<Material>& materials, const std::vector<T>& perLength, T u,
                                  const ci::image::ImageLibrary* imageLibrary, Material::FlowDirection flowDirection,
                                  ParameterMap& output);

// Fills the profile and the display settings of an analysis record created
// by the caller with the kind the analysis needs; `analysisParameters` is the
// element's sub-map of that analysis.
template <class T>
void initSectionElementAnalysisResults(const boost::shared_ptr<SectionElement>& element,
                                       const ParameterMap& analysisParameters, int firstId, int lastId,
                                       const std::vector<T>& thicknesses,
                                       const std::vector<std::pair<T, T>>& intervals,
                                       const std::vector<T>& resistances, const std::vector<T>& diffusionFactors,
                                       const std::vector<Material>& materials,
                                       const ci::image::ImageLibrary* imageLibrary,
                                       Material::FlowDirection flowDirection,
                                       const boost::shared_ptr<SectionElementResultsInput>& record);

// Whether the element's U comes from the layers its section line crosses: it
// affects the heat flow and finds its U itself ("affect_heat_flow" and
// "auto_u", both true when missing).
bool measuresTransmittance(const ParameterMap& parameters);
// Whether the element reads its section line at all: for its U or for one of
// its analyses (temperature, flow or Glaser).
bool readsSectionLine(const ParameterMap& parameters);
// Whether a cut whose ends found these boundary ids crossed the section from
// one boundary to another (at least one layer lies between them).
inline bool crossesSection(int firstId, int lastId)
{
    return firstId >= 0 && lastId >= 0;
}
// The warning of a section line that does not cross the section, naming the
// element, in the interface language.
std::wstring uncrossedSectionLineWarning(const std::wstring& name);
// An element whose section line crossed nothing: its output gets the warning
// under "warning" and, when its U would come from the cut, loses "u", "r" and
// its U·L values ("l2d", "l2d_0", ...), so that no U of 0 passes for a result.
void markUncrossedSectionLine(const std::wstring& warning, bool withdrawTransmittance, ParameterMap& output);

extern template void generateSectionElementParams<double>(
    const boost::shared_ptr<SectionElement>&, const std::vector<ParameterMap>&, int, bool, double, int, int,
    const std::vector<std::wstring>&, const std::vector<double>&, const std::vector<double>&,
    const std::vector<double>&, const std::vector<double>&, const std::vector<Material>&,
    const std::vector<double>&, double, const ci::image::ImageLibrary*, Material::FlowDirection, ParameterMap&);
extern template void initSectionElementAnalysisResults<double>(
    const boost::shared_ptr<SectionElement>&, const ParameterMap&, int, int, const std::vector<double>&,
    const std::vector<std::pair<double, double>>&, const std::vector<double>&, const std::vector<double>&,
    const std::vector<Material>&, const ci::image::ImageLibrary*, Material::FlowDirection,
    const boost::shared_ptr<SectionElementResultsInput>&);

} // namespace ci::heat_conduction_2d
