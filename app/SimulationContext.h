#pragma once

// The context handed to the project's scripted tasks: it knows the climatic
// countries, the project's validator graph and image library, and owns the
// project's 2D simulation driver. A task asks it for
// ci::heat_conduction_2d::iid_simulator and receives that driver.

#include "interface/InterfaceId.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace ci
{
namespace image
{
class ImageLibrary;
}
namespace heat_conduction_2d
{
class ClimaticCountry;
template <class T> class ValidatorGraph;
template <class T> class ValidatorGraphSimulator;
} // namespace heat_conduction_2d
} // namespace ci

namespace Veltrin
{

class SimulationContext : public ci::i_unknown_t
{
public:
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;
    using ValidatorGraph2D = ci::heat_conduction_2d::ValidatorGraph<double>;
    using Simulator2D = ci::heat_conduction_2d::ValidatorGraphSimulator<double>;

    // Builds the driver over the same countries.
    explicit SimulationContext(ClimaticCountries countries);
    SimulationContext(const SimulationContext&) = delete;
    SimulationContext& operator=(const SimulationContext&) = delete;
    ~SimulationContext() override;

    // Answers iid_simulator with the driver (a boost::shared_ptr<i_simulator_t>
    // at `out`, sharing ownership with the context); any other id answers
    // false and leaves `out` alone.
    bool query_interface(const ci::iid_t& iid, void* out) override;

    // Drops the driver's results and state of the last simulation.
    void clear();
    // The context and the driver keep a weak reference: the graph owns the context.
    void setValidatorGraph(const boost::shared_ptr<ValidatorGraph2D>& graph);
    void setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library);

    const ClimaticCountries& getClimaticCountries() const { return m_countries; }
    boost::shared_ptr<ValidatorGraph2D> getValidatorGraph() const { return m_validatorGraph.lock(); }
    const boost::shared_ptr<ci::image::ImageLibrary>& getImageLibrary() const { return m_imageLibrary; }
    const boost::shared_ptr<Simulator2D>& getSimulator() const { return m_simulator; }

protected:
    // A context owning `simulator`, a driver of a derived kind made over the same countries.
    SimulationContext(ClimaticCountries countries, boost::shared_ptr<Simulator2D> simulator);

private:
    ClimaticCountries m_countries;
    boost::weak_ptr<ValidatorGraph2D> m_validatorGraph;
    boost::shared_ptr<ci::image::ImageLibrary> m_imageLibrary;
    boost::shared_ptr<Simulator2D> m_simulator;
};

} // namespace Veltrin
