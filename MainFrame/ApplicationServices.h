#pragma once

// What the main window takes from the application object: the one
// recent-files list, the folders the application found at start-up and the
// exit code. The application implements it; tests implement it with plain
// objects. It outlives the main window.

#include <wx/string.h>

class wxFileHistory;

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
    // True when the program runs from its development build tree.
    virtual bool isDevelopmentBuild() const = 0;
    virtual void setExitCode(int code) = 0;
};

} // namespace Veltrin
