#pragma once

// The part of the application object that the maker's desktop programs
// share: the folders, the settings hook, the recent-files list, the locale,
// the command line, the version and the About item. The program's own
// object derives from it and adds its shared objects and start-up steps.
//
// GUI thread only.

#include "ApplicationVersion.h"
#include "StartUpMessages.h"

#include <boost/shared_ptr.hpp>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/string.h>

#include <map>
#include <string>

class wxCmdLineParser;
class wxFileHistory;
class wxFrame;

namespace ci
{
class UnitsManager;
struct DeviceInfoOGL;
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviSoftware1App : public wxApp
{
public:
    TorviSoftware1App(const std::wstring& nameSuffix, const std::wstring& subProjectName);
    ~TorviSoftware1App() override;
    TorviSoftware1App(const TorviSoftware1App&) = delete;
    TorviSoftware1App& operator=(const TorviSoftware1App&) = delete;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Open requests of the desktop. They are not toolkit virtuals on this
    // platform; a desktop integration calls them. A request naming exactly
    // one file is handed to MacOpenFile, others are ignored.
    virtual void MacOpenFiles(const wxArrayString& fileNames);
    virtual void MacOpenFile(const wxString& fileName);

    // Called once during the start-up, after the folders exist.
    virtual void loadSettings() = 0;

    void getVersion(wxString& version) const;
    void getSystemInformatrion(std::map<std::string, std::string>& info) const;
    int contentScaleFactor() const { return 1; }
    bool futureVersion() const { return false; }
    // Appends the About item to the main window's last menu.
    void initMainFrame();

    // The reporting function of the start-up: standard error in a batch run.
    const StartUpMessages& startUpMessages() const { return m_startUpMessages; }
    // The folder the program was started in; command-line paths are taken
    // relative to it.
    const wxString& startFolder() const { return m_startFolder; }

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    wxFrame* m_mainFrame = nullptr;
    wxLocale m_locale;
    std::wstring m_nameSuffix;
    std::wstring m_subProjectName;
    wxString m_applicationFolder;
    wxString m_executableName;
    wxString m_userConfigFolder;
    wxString m_userDataFolder;
    wxString m_makerDataFolder;
    wxString m_tmpFolder;
    wxString m_inputFile;
    wxString m_customOption1;
    boost::shared_ptr<wxFileHistory> m_fileHistory;
    int m_versionMajor = 3;
    int m_versionMinor = 0;
    int m_versionRevision = 5;
    int m_versionBuild = 831;
    std::wstring m_aboutIconFileName;
    int m_exitCode = 0;
    int m_aboutMenuItemId = -1;
    bool m_bMenuItemsBound = false;
    bool m_bInBuildTree = false;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
    // Set by the main canvas once it initialised OpenGL; not owned.
    const ci::DeviceInfoOGL* m_oglInfo = nullptr;

protected:
    void OnAboutMenuItem(wxCommandEvent& event);
    ApplicationVersion version() const;
    // The recent-files file in the per-user settings folder.
    wxString fileHistoryPath() const;
    StartUpMessages m_startUpMessages;

private:
    void loadFileHistory();
    void saveFileHistory() const;
    static void addImageHandlers();
    static void addFileSystemHandlers();

    wxString m_startFolder;
};

} // namespace TorviKastelworksWidgets
