#pragma once

// The outputs of a successful run: output descriptors, U factors and the output maps.
// Placeholder bodies: the output stays as the start of the run left it until they are built.

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

namespace ci::heat_conduction_2d
{

template <class T>
void ValidatorGraphSimulator<T>::generateOutputDescriptors(DescriptorList& out, const OptionsBase&) const
{
    out.clear();
}

template <class T> const DescriptorList& ValidatorGraphSimulator<T>::getBoundaryAnalysisDescriptors() const
{
    static const DescriptorList none;
    return none;
}

template <class T>
void ValidatorGraphSimulator<T>::computeUFactors(const BoundaryGraphPtr&, const boost::shared_ptr<Mesh>&,
                                                 const boost::shared_ptr<Analysis>&, const ParameterMap&,
                                                 ParameterMap&, DescriptorList&) const
{
}

template <class T>
void ValidatorGraphSimulator<T>::generateOutput(const Options&, const BoundaryGraphPtr&,
                                                const boost::shared_ptr<DictionaryAlgorithmValidator>&,
                                                const boost::shared_ptr<BoundarySolver>&, const StepsOutput&,
                                                const ParameterMap&, ParameterMap&, DescriptorList&) const
{
}

} // namespace ci::heat_conduction_2d
