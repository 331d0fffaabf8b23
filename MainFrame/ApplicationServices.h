#pragma once

// What the main window takes from the application object: the one
// recent-files list, the folders the application found at start-up and the
// exit code. The application implements it; tests implement it with plain
// objects. It outlives the main window.

#include "ApplicationVersion.h"
#include "RecentFiles.h"

#include <wx/filehistory.h>
#include <wx/string.h>

class wxFrame;

namespace ci
{
struct DeviceInfoOGL;
}

namespace Veltrin
{

class ApplicationServices
{
public:
    virtual ~ApplicationServices() = default;

    // The recent-files list (ids 5051 to 5059), saved by the application at exit.
    virtual wxFileHistory& getFileHistory() = 0;
    // The read-only resources (icons, templates, default scripts).
    virtual wxString getResourceFolder() const = 0;
    // The maker's per-user data folder and the math-library folder.
    virtual wxString getUserDataFolder() const = 0;
    virtual wxString getMathLibraryFolder() const = 0;
    // The product's display name, untranslated, for window titles.
    virtual wxString getDisplayName() const = 0;
    // The program's version as reports show it ("4.0.5 b831 64bit").
    virtual wxString getVersionText() const = 0;
    // True when the program runs from its development build tree.
    virtual bool isDevelopmentBuild() const = 0;
    virtual void setExitCode(int code) = 0;
    // The OpenGL device of the main canvas once the canvas initialised
    // OpenGL; null before that and whenever it is not known.
    virtual const ci::DeviceInfoOGL* getDeviceInformation() const { return nullptr; }
    // Called first thing in the main window's destructor: from then on the
    // application hands the window nothing more (events to filter, files to
    // open), since what is left of it is no longer a main window.
    virtual void mainFrameDestroying(const wxFrame& /*frame*/) {}
};

// The services as plain values: a recent-files list of its own (9 entries,
// ids from 5051) that nobody saves, the given resource folder and the
// product's name; for programs without the application object (tests,
// benchmarks).
class PlainApplicationServices : public ApplicationServices
{
public:
    explicit PlainApplicationServices(const wxString& resourceFolder) : m_strResourceFolder(resourceFolder) {}

    wxFileHistory& getFileHistory() override { return m_fileHistory; }
    wxString getResourceFolder() const override { return m_strResourceFolder; }
    wxString getUserDataFolder() const override { return wxEmptyString; }
    wxString getMathLibraryFolder() const override { return wxEmptyString; }
    wxString getDisplayName() const override { return wxT("Veltrin Suite"); }
    wxString getVersionText() const override
    {
        return TorviKastelworksWidgets::versionText(TorviKastelworksWidgets::ApplicationVersion{});
    }
    bool isDevelopmentBuild() const override { return false; }
    void setExitCode(int code) override { m_iExitCode = code; }
    int getExitCode() const { return m_iExitCode; }
    const ci::DeviceInfoOGL* getDeviceInformation() const override { return m_pDeviceInformation; }
    // Not owned; it outlives its use.
    void setDeviceInformation(const ci::DeviceInfoOGL* device) { m_pDeviceInformation = device; }

private:
    wxString m_strResourceFolder;
    RecentFiles m_fileHistory{9, 5051};
    int m_iExitCode = 0;
    const ci::DeviceInfoOGL* m_pDeviceInformation = nullptr;
};

} // namespace Veltrin
