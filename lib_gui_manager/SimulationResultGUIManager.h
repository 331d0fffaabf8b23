#pragma once

// The results display of a 2D simulation. So far only its point sampling, which the display's probes
// and the scripts' sampling of the last run share (the driver reaches the same sampling from the
// engine, below this library).

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include <boost/shared_ptr.hpp>

class SimulationResultGUIManager
{
public:
    using Mesh = ci::heat_conduction_2d::SimulationData2D;
    using Result = ci::heat_conduction_2d::SimulationResult<double>;
    using BoundaryGraph = ci::geometry::BoundaryGraph2D;
    using Point = ci::math::vec2<double>;

    // The temperature (degrees C) of the result at p. 0, with `found` (when given) false, without a
    // mesh or a result or when p lies outside the mesh. The mesh builds its point index on first use.
    static double sampleTemperature(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                    const boost::shared_ptr<Result>& result,
                                    const boost::shared_ptr<BoundaryGraph>& graph, bool* found = nullptr);
    // The magnitude of the heat-flux density (W/m2) of the result at p, as above.
    static double sampleFlow(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                             const boost::shared_ptr<Result>& result,
                             const boost::shared_ptr<BoundaryGraph>& graph, bool* found = nullptr);
};
