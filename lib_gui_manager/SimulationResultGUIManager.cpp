#include "SimulationResultGUIManager.h"

#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"

double SimulationResultGUIManager::sampleTemperature(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                                     const boost::shared_ptr<Result>& result,
                                                     const boost::shared_ptr<BoundaryGraph>&, bool* found)
{
    if (!mesh || !result)
    {
        if (found)
            *found = false;
        return 0.0;
    }
    return ci::heat_conduction_2d::sampleResultTemperature(p, *mesh, *result, found);
}

double SimulationResultGUIManager::sampleFlow(const Point& p, const boost::shared_ptr<Mesh>& mesh,
                                              const boost::shared_ptr<Result>& result,
                                              const boost::shared_ptr<BoundaryGraph>&, bool* found)
{
    if (!mesh || !result)
    {
        if (found)
            *found = false;
        return 0.0;
    }
    return ci::heat_conduction_2d::sampleResultFlow(p, *mesh, *result, found);
}
