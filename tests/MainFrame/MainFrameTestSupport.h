#pragma once

// The shared objects a main window is built with, as the application would
// hand them over, and the application's services as plain objects.

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"

#include "heat_conduction_2d/Climatic.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/filehistory.h>

namespace Veltrin::test
{

class TestApplication : public ApplicationServices
{
public:
    wxFileHistory& getFileHistory() override { return m_fileHistory; }
    wxString getResourceFolder() const override { return VELTRIN_RESOURCE_DIR; }
    wxString getUserDataFolder() const override { return wxEmptyString; }
    wxString getMathLibraryFolder() const override { return wxEmptyString; }
    wxString getDisplayName() const override { return wxT("Veltrin Suite"); }
    bool isDevelopmentBuild() const override { return false; }
    void setExitCode(int code) override { m_iExitCode = code; }

    wxFileHistory m_fileHistory{9, 5051};
    int m_iExitCode = 0;
};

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
    TestApplication application;
};

} // namespace Veltrin::test
