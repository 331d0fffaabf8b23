#include "ParamsPanelWiring.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <boost/pointer_cast.hpp>

namespace Veltrin
{

namespace
{

SettingsPanelNodes::NodePtr parametersNode(const ci::DictionaryAlgorithmValidator& dictionary,
                                           const char* key, const char* subKey)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary.getValidator(key, subKey).lock());
}

} // namespace

SettingsPanelNodes settingsPanelNodes(const ci::DictionaryAlgorithmValidator* dictionary)
{
    SettingsPanelNodes nodes;
    if (!dictionary)
        return nodes;
    nodes.boundaryAlgorithm = parametersNode(*dictionary, "algorithm_parameters", "pslg_boundary");
    nodes.simulation = parametersNode(*dictionary, "algorithm_parameters", "simulation");
    nodes.rendering = parametersNode(*dictionary, "settings", "rendering");
    return nodes;
}

} // namespace Veltrin
