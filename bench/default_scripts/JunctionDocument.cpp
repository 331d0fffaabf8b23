#include "JunctionDocument.h"

#include "../common/WallFloorJunctionDrawing.h"


#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace default_scripts_bench
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Graph = Veltrin::ProjectData::ValidatorGraph2D;

boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary(const Graph& graph)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        graph.getDictionaryValidator(0, 0, 0));
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator> settingsNode(const Graph& graph, const char* name)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary(graph)->getValidator("algorithm_parameters", name).lock());
}

} // namespace

boost::shared_ptr<Veltrin::ProjectData> newDocument(const std::filesystem::path& resources)
{
    Veltrin::ProjectData::setResourceFolder(resources);
    const auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto document = boost::make_shared<Veltrin::ProjectData>(countries, Veltrin::Settings(),
                                                             Veltrin::ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

bool drawWallFloorJunction(Veltrin::ProjectData& document)
{
    return bench_common::drawWallFloorJunction(*document.getValidatorGraph());
}

void setSimulationOption(Veltrin::ProjectData& document, const std::string& tab, const std::string& key,
                         const boost::any& value)
{
    const auto node = settingsNode(*document.getValidatorGraph(), "simulation");
    ParameterMap& settings = node->getParameterMap();
    auto& entry = settings[tab];
    if (!boost::any_cast<ParameterMap>(&entry))
        entry = ParameterMap();
    boost::any_cast<ParameterMap&>(entry)[key] = value;
    node->invalidate();
}

void useAdvancedLayout(Veltrin::ProjectData& document, const AdvancedLayout& layout)
{
    const std::pair<const char*, boost::any> values[] = {
        {"__descriptor_name__", std::string("__advanced__")},
        {"simulator_type", std::string("quadratic")},
        {"steps", layout.steps},
        {"ref_steps", layout.refinementSteps},
        {"max_iterations", 10000},
        {"max_error", layout.maxError},
        {"max_triangle_error", layout.maxTriangleError},
    };
    for (const auto& [key, value] : values)
        setSimulationOption(document, "simulation_settings", key, value);
}

void setHourlyTiming(Veltrin::ProjectData& document, int hours)
{
    const auto node = settingsNode(*document.getValidatorGraph(), "boundary_timing");
    ParameterMap map = node->getParameterMap();
    map["dynamic_timing"] = ParameterMap{{"__descriptor_name__", std::string("__dynamic_timing_hour__")},
                                         {"active", true},
                                         {"start_time", 0.0},
                                         {"end_time", static_cast<double>(hours)},
                                         {"static_simulation_offset", 0.0}};
    node->setParameterMap(map, false);
}

} // namespace default_scripts_bench
