/*
 * Keeps the data that scripted tasks share beside one simulation driver, and forwards the
 * validator graph and image library to that driver whenever they are set, so that both work with
 * the same ones.
 */
#include "SimulationContext.h"

#include "image/ImageLibrary.h"

#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"

#include <utility>

namespace Veltrin
{

// The driver is built from the member, since the parameter has been moved from by then; this
// relies on m_countries being declared before m_simulator.
SimulationContext::SimulationContext(ClimaticCountries countries)
    : m_countries(std::move(countries)), m_simulator(new Simulator2D(m_countries))
{
}

SimulationContext::SimulationContext(ClimaticCountries countries, boost::shared_ptr<Simulator2D> simulator)
    : m_countries(std::move(countries)), m_simulator(std::move(simulator))
{
}

SimulationContext::~SimulationContext() = default;

bool SimulationContext::query_interface(const ci::iid_t& iid, void* out)
{
    if (iid != ci::heat_conduction_2d::iid_simulator)
        return false;
    return m_simulator->query_interface(iid, out);
}

void SimulationContext::clear()
{
    m_simulator->clear();
}

void SimulationContext::setValidatorGraph(const boost::shared_ptr<ValidatorGraph2D>& graph)
{
    m_validatorGraph = graph;
    m_simulator->setValidatorGraph(graph);
}

void SimulationContext::setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library)
{
    m_imageLibrary = library;
    m_simulator->setImageLibrary(library);
}

} // namespace Veltrin
