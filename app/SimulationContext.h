#pragma once

// The context handed to the project's scripted tasks: it knows the climatic
// countries, the project's validator graph and image library, which the
// simulation driver of the scripted-simulation work will use. Until that
// driver exists the context answers no interface query.

#include "interface/InterfaceId.h"

#include <boost/enable_shared_from_this.hpp>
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
} // namespace heat_conduction_2d
} // namespace ci

namespace Veltrin
{

class SimulationContext : public ci::i_unknown_t
{
public:
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;
    using ValidatorGraph2D = ci::heat_conduction_2d::ValidatorGraph<double>;

    SimulationContext() = default;
    explicit SimulationContext(ClimaticCountries countries);
    SimulationContext(const SimulationContext&) = delete;
    SimulationContext& operator=(const SimulationContext&) = delete;
    ~SimulationContext() override;

    // No interface is answered yet: the simulator joins with the driver.
    bool query_interface(const ci::iid_t& iid, void* out) override;

    // Drops the results and state of the last simulation.
    void clear();
    // The context keeps a weak reference: the graph owns the context.
    void setValidatorGraph(const boost::shared_ptr<ValidatorGraph2D>& graph);
    void setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library);

    const ClimaticCountries& getClimaticCountries() const { return m_countries; }
    boost::shared_ptr<ValidatorGraph2D> getValidatorGraph() const { return m_validatorGraph.lock(); }
    const boost::shared_ptr<ci::image::ImageLibrary>& getImageLibrary() const { return m_imageLibrary; }

private:
    ClimaticCountries m_countries;
    boost::weak_ptr<ValidatorGraph2D> m_validatorGraph;
    boost::shared_ptr<ci::image::ImageLibrary> m_imageLibrary;
};

} // namespace Veltrin
