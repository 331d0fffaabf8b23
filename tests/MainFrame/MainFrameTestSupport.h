#pragma once

// The shared objects a main window is built with, as the application would
// hand them over, with the application's services as plain values.

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"

#include "heat_conduction_2d/Climatic.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

namespace Veltrin::test
{

struct SharedObjects
{
    SharedObjects()
    {
        ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
        project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    }

    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    boost::shared_ptr<ProjectData> project;
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
};

} // namespace Veltrin::test
