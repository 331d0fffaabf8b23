#pragma once

// Marks every drawing label of a project invalid, so that each reads its
// values again (results, units, report tags) when it is next drawn.

namespace ci::heat_conduction_2d
{
template <class T> class ValidatorGraph;
}

namespace Veltrin
{

// The labels of every section, areas set and boundary of `graph`: the
// members of the group "labels" of each boundary's dictionary node.
void invalidateProjectLabels(const ci::heat_conduction_2d::ValidatorGraph<double>& graph);

} // namespace Veltrin
