/*
 * Connects the 3D results editor to the steps upstream of its simulator and builds the rendering
 * data of cached simulation steps. The helpers walk from the simulator to the boundary mesh step
 * and on to the extrusion step; a link that is not found gives a null pointer, which the callers
 * accept. The constructor hands the extrusion input and a callback for the boundary graphs to the
 * line drawing. Rendering data is made on demand: the base prepares the cache entry, then its
 * mesh, result and analysis go with the settings into the 3D rendering manager.
 */
#include "SimulationResultGUIManager3D.h"

#include "MeshInst.h"
#include "SimulationCacheItem3D.h"
#include "SimulationRenderingDataManager3D.h"
#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "parameter/Parameters.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace ci::heat_conduction_3d
{

namespace
{

// The boundary mesh step upstream of the simulator: the boundary copy step reaches the simulator
// without a bind and is found by its node name, the boundary mesh step by its bind.
boost::shared_ptr<ci::AlgorithmValidator>
boundaryMeshStep(const boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>& simulator)
{
    // Without a simulator there is nothing to walk from, so the callers get null, just as for a
    // broken chain.
    if (!simulator)
        return {};
    ci::AlgorithmValidatorIterator it(simulator);
    // Each successful parent call moves the iterator one step upstream, so the two names must be
    // asked for in this order. The short circuit stops the walk at the first missing link.
    if (!it.parent("boundary_copy_graph_extrusion") || !it.parent("boundary_graph_extrusion"))
        return {};
    return *it;
}

boost::shared_ptr<ci::geometry::GraphExtrusionInput>
extrusionInput(const boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>& simulator)
{
    const boost::shared_ptr<ci::AlgorithmValidator> boundaryMesh = boundaryMeshStep(simulator);
    if (!boundaryMesh)
        return {};
    ci::AlgorithmValidatorIterator it(boundaryMesh);
    if (!it.parent("graph_extrusion"))
        return {};
    const auto stack = boost::dynamic_pointer_cast<ci::geometry::GraphExtrusionValidator>(*it);
    // A step named graph_extrusion but of another type fails the cast and gives null, as a missing
    // step does.
    return stack ? stack->getGraphExtrusionInput() : boost::shared_ptr<ci::geometry::GraphExtrusionInput>();
}

} // namespace

template <class T>
SimulationResultGUIManager<T>::SimulationResultGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator>& simulator,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    : base_t(unitsManager, simulator, dictionary)
{
    // The callback holds a bare this pointer, so the drawing must not call it after the editor is
    // gone. The extrusion input is looked up once, here, while the boundary graphs are looked up
    // again at every call.
    extrusionRendering = boost::make_shared<ExtrusionRendering>(
        boost::bind(&SimulationResultGUIManager::getBoundaryGraphs, this, boost::placeholders::_1),
        extrusionInput(simulator), true);
}

template <class T> void SimulationResultGUIManager<T>::clear()
{
    base_t::clear();
    if (extrusionRendering)
        extrusionRendering->clear();
}

template <class T> void SimulationResultGUIManager<T>::getBoundaryGraphs(GraphList& out) const
{
    const auto boundaryMesh = boost::dynamic_pointer_cast<ci::geometry::BoundaryGraphExtrusionValidator>(
        boundaryMeshStep(this->simulatorValidator));
    // Without a boundary mesh step of the expected type, out is left as it came in and is not
    // cleared.
    if (boundaryMesh)
        boundaryMesh->getGraphs(out);
}

template <class T>
typename SimulationResultGUIManager<T>::CacheItemPtr SimulationResultGUIManager<T>::createCacheItem() const
{
    return boost::make_shared<SimulationCacheItem<T>>();
}

template <class T> bool SimulationResultGUIManager<T>::generateRenderingData(int simulation, int step) const
{
    if (!base_t::generateRenderingData(simulation, step))
        return false;
    // Cache entries are shifted by one against the step number: step -1 is entry 0, step 0 is
    // entry 1. The base call above must have succeeded before this indexing, which has no range
    // check of its own.
    const CacheItemPtr& item =
        this->cache[static_cast<std::size_t>(simulation)][static_cast<std::size_t>(step + 1)];
    if (!item)
        return false;
    // Data that is still valid is kept, so repeated calls for the same step skip the costly setup
    // below.
    if (item->validRenderingData())
        return true;

    ParameterMap globalAnalysis;
    std::string boundaryVariant;
    if (!this->generateRenderingDataInitCacheItem(simulation, step, item, globalAnalysis, boundaryVariant))
        return false;

    // These are defaults that the base may overwrite from the item and its boundary variant. They
    // are passed by name in a fixed order that differs from the one used by init further down.
    typename base_t::Settings temperature;
    typename base_t::Settings flow;
    std::vector<typename base_t::IsothermSettings> isotherms;
    typename base_t::CondensationSettings condensation;
    std::vector<typename base_t::IsothermSettings> condensationIsotherms;
    double isothermResolution = 200.0;
    int textureSize = SimulationRenderingDataManager<T>::kDefaultIsothermTextureSize;
    this->generateRenderingDataInitSettings(item, boundaryVariant, temperature, flow, isotherms,
                                            isothermResolution, textureSize, condensation,
                                            condensationIsotherms);

    // The local pointer keeps the settings node alive while rendering, a reference taken from it,
    // is used by init.
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node(this->getRenderingSettings(simulation));
    const ParameterMap& rendering =
        static_cast<const ci::ParameterMapAlgorithmValidator&>(*node).getParameterMap();

    const auto manager =
        boost::dynamic_pointer_cast<SimulationRenderingDataManager<T>>(item->renderingDataManager);
    // An item whose manager is not the 3D one cannot take this data, so the call reports failure
    // instead of using a null pointer.
    if (!manager)
        return false;
    manager->init(boost::dynamic_pointer_cast<SimulationData>(item->data),
                  boost::dynamic_pointer_cast<const SimulationResult>(item->result),
                  boost::dynamic_pointer_cast<const SimulationAnalysis>(item->analysis), globalAnalysis,
                  rendering, temperature, flow, textureSize, isotherms, condensation, condensationIsotherms,
                  typename SimulationRenderingDataManager<T>::TemperatureSampler());
    return true;
}

// The header declares this instantiation extern, so it has to exist once in the program. It covers
// the members defined above; the samplers are defined elsewhere and instantiated there one by one.
template class SimulationResultGUIManager<double>;

} // namespace ci::heat_conduction_3d
