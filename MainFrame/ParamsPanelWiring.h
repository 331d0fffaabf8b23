#pragma once

// Which settings nodes of a boundary set's dictionary the main window's
// parameter panels show: the simulation settings and the rendering settings
// on the Simulation tab, the boundary-detection parameters on the Areas tab.

#include <boost/shared_ptr.hpp>

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace Veltrin
{

struct SettingsPanelNodes
{
    using NodePtr = boost::shared_ptr<ci::ParameterMapAlgorithmValidator>;

    // ("algorithm_parameters", "pslg_boundary"): optional.
    NodePtr boundaryAlgorithm;
    // ("algorithm_parameters", "simulation") and ("settings", "rendering"):
    // the panels are connected only when both are there.
    NodePtr simulation;
    NodePtr rendering;

    bool complete() const { return simulation && rendering; }
};

// The nodes filed in `dictionary`; an entry that is missing, expired or holds
// no parameter map stays null, as do all of them without a dictionary.
SettingsPanelNodes settingsPanelNodes(const ci::DictionaryAlgorithmValidator* dictionary);

} // namespace Veltrin
