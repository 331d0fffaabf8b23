#pragma once

// A label that shows the simulation results at a world point; the canvas
// hands it the results editor it samples before each draw.

#include "LabelValidator.h"

#include <boost/shared_ptr.hpp>

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
}

namespace Veltrin
{

class WorldSampleLabelValidator : public LabelValidator
{
public:
    using SimulationManager = ci::geometry::Graph2DGUIManagerBase<double>;

    using LabelValidator::LabelValidator;
    ~WorldSampleLabelValidator() override;

    void setSimulationManager(const boost::shared_ptr<SimulationManager>& manager)
    {
        m_simulationManager = manager;
    }
    const boost::shared_ptr<SimulationManager>& getSimulationManager() const { return m_simulationManager; }

protected:
    boost::shared_ptr<SimulationManager> m_simulationManager;
};

} // namespace Veltrin
