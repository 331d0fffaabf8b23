#include "SimulationCacheItem3D.h"

#include "MeshInst.h"
#include "ProcessLog.h"
#include "SimulationRenderingDataManager3D.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <ostream>

namespace ci::heat_conduction_3d
{

template <class T> SimulationCacheItem<T>::SimulationCacheItem()
{
    this->renderingDataManager = boost::make_shared<SimulationRenderingDataManager<T>>();
}

template <class T>
bool SimulationCacheItem<T>::initSimulationPointers(const ParameterMap& stepParameters,
                                                    const ParameterMap& simulationParameters)
{
    ci::get_param<SimulationData>("simulation_data", simulationParameters, this->data);
    ci::get_param<SimulationResult>("simulation_result", stepParameters, this->result);
    ci::get_param<SimulationAnalysis>("simulation_analysis", stepParameters, this->analysis);
    return this->data && this->result && this->analysis;
}

template <class T> void SimulationCacheItem<T>::initResult()
{
    const auto* mesh = dynamic_cast<const SimulationData*>(this->data.get());
    auto* full = dynamic_cast<SimulationResult*>(this->result.get());
    if (mesh == nullptr || full == nullptr || !mesh->getMesh())
        return;
    const SimulationMesh& m = *mesh->getMesh();
    // The polynomials first, then the derivatives and corner flows a minimal result dropped: the
    // analysis is made again only from a result whose flows are ready.
    try
    {
        full->init(m.positions, m.triangles, m.volumes);
    }
    catch (const std::exception& error)
    {
        errorLog() << error.what() << std::endl;
    }
}

template <class T> void SimulationCacheItem<T>::initAnalysis()
{
    if (!this->analysis)
        return;
    // A result that could not be made whole leaves the analysis as it is, rather than ending the
    // program from a drawing request.
    try
    {
        this->analysis->init(this->data, this->result, this->analysis->getPrevAnalysis());
    }
    catch (const std::exception& error)
    {
        errorLog() << error.what() << std::endl;
    }
}

template class SimulationCacheItem<double>;

} // namespace ci::heat_conduction_3d
