#pragma once

// A project document holding the plane wall of the driver's end-to-end tests
// (three layers between an internal and an external environment, adiabatic
// cuts above and below), drawn, filled and bounded through the document's
// own graph as the editors do, with the runner's test scripts as its default
// scripts.

#include "PythonTaskTestSupport.h"

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "ProjectData.h"
#include "heat_conduction_2d/Climatic.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Veltrin::test
{

// What the application's start-up does before any project is simulated; the
// driver fixture adds the boundary tables and the math libraries.
inline void registerProjectValueTypes()
{
    static const bool registered = []
    {
        addAnySerializationTypes();
        return true;
    }();
    (void)registered;
}

// A new document over the runner's test scripts.
inline boost::shared_ptr<ProjectData> newRunnerDocument()
{
    registerProjectValueTypes();
    ProjectData::setResourceFolder(runnerResources());
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    auto document = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

// Builds `wall` into the document's one section. The driver fixture's editing
// operations work on whatever graph they are given: here the document's.
inline void buildPlaneWall(ProjectData& document, driver_project::PlaneWall& wall)
{
    driver_project::DriverProject editors;
    editors.graph = document.getValidatorGraph();
    wall.build(editors);
}

// Changes, through `change`, the transient ("Dynamic") settings stored with the document's section,
// made empty where there are none yet, and marks the simulation settings changed as their panel
// does; false, and nothing changed, when the section has no simulation settings.
inline bool changeStoredTransientSettings(ProjectData& document,
                                          const std::function<void(ci::ParameterMap&)>& change)
{
    driver_project::DriverProject editors;
    editors.graph = document.getValidatorGraph();
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        editors.dictionaryNode()->getValidator("algorithm_parameters", "simulation").lock());
    if (!node)
        return false;
    ci::ParameterMap& settings = node->getParameterMap();
    if (ci::pparam("transient", settings) == nullptr)
        settings["transient"] = ci::ParameterMap();
    change(*ci::pparam("transient", settings));
    node->invalidate();
    return true;
}

} // namespace Veltrin::test
