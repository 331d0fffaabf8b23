#include "SimulationContext.h"

#include "image/ImageLibrary.h"

#include "ValidatorGraphInst.h"

#include <utility>

namespace Veltrin
{

SimulationContext::SimulationContext(ClimaticCountries countries) : m_countries(std::move(countries)) {}

SimulationContext::~SimulationContext() = default;

bool SimulationContext::query_interface(const ci::iid_t& /*iid*/, void* /*out*/)
{
    return false;
}

void SimulationContext::clear() {}

void SimulationContext::setValidatorGraph(const boost::shared_ptr<ValidatorGraph2D>& graph)
{
    m_validatorGraph = graph;
}

void SimulationContext::setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library)
{
    m_imageLibrary = library;
}

} // namespace Veltrin
