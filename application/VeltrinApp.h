#pragma once

// The application object: the root of the program. It creates the shared
// objects (settings, project document, climatic countries, units, recent
// files), runs the start-up steps in their fixed order, creates the main
// window, runs the event loop and ends with an exit code. The main window
// takes the shared objects through ApplicationServices, which this object
// implements.
//
// GUI thread only.

#include "TorviSoftware1App.h"

#include "ApplicationServices.h"

#include "wx_utility/gui/ShowTimePlacement.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

class wxSplashScreen;

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
}

namespace Veltrin
{

class ClimaticStartUp;
class MainFrame;
class TerminationSignals;
class ProjectData;
class Settings;

class VeltrinApp : public TorviKastelworksWidgets::TorviSoftware1App, public ApplicationServices
{
public:
    VeltrinApp();
    ~VeltrinApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    wxAppTraits* CreateTraits() override;
    void MacOpenFile(const wxString& fileName) override;
    void loadSettings() override;

    bool loadClimaticCountry(const std::wstring& id, const std::wstring& name, const std::wstring& code,
                             bool showMessages);
    wxSplashScreen* showSplash() const;
    wxString getMainFrameIconFileName() const;

    // The main window once OnRun created it; null before and after it.
    MainFrame* mainFrame() const;

    // The start-up steps after the settings file was read, each run once by
    // OnInit in this order.
    // Reads the settings again from the custom settings folder when the
    // settings say so.
    void loadCustomFolderSettings();
    // The scheme index that "gui"/"color_scheme" chooses.
    int colourScheme() const;

    // ApplicationServices
    wxFileHistory& getFileHistory() override { return *m_fileHistory; }
    wxString getResourceFolder() const override { return m_applicationFolder; }
    wxString getUserDataFolder() const override { return m_makerDataFolder; }
    wxString getMathLibraryFolder() const override { return m_mathLibraryFolder; }
    wxString getDisplayName() const override;
    wxString getVersionText() const override;
    bool isDevelopmentBuild() const override { return m_bInBuildTree; }
    const ci::DeviceInfoOGL* getDeviceInformation() const override { return m_oglInfo; }
    void setExitCode(int code) override { m_exitCode = code; }
    void mainFrameDestroying(const wxFrame& frame) override;

    boost::shared_ptr<ProjectData> m_projectData;
    boost::shared_ptr<Settings> m_settings;
    boost::shared_ptr<std::vector<ci::heat_conduction_2d::ClimaticCountry>> m_climaticCountries;

private:
    void createMainFrame();

    // Keeps the ids of the countries already loaded.
    std::unique_ptr<ClimaticStartUp> m_climaticStartUp;
    // From OnInit to OnExit: a logout's signal writes the libraries as an
    // exit does, then ends the program.
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    // Every window the program shows lands below the main window's menu bar.
    ci::wx::ShowTimePlacement m_showTimePlacement;
    wxString m_mathLibraryFolder;
};

} // namespace Veltrin

// The one application object of the process.
Veltrin::VeltrinApp& wxGetApp();
