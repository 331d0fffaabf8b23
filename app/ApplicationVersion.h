#pragma once

// How the program presents itself: version text, build date, product name and
// the system information that the main window saves and shows.

#include <wx/string.h>

#include <map>
#include <string>

namespace ci
{
struct DeviceInfoOGL;
}

namespace TorviKastelworksWidgets
{

struct ApplicationVersion
{
    int major = 4;
    int minor = 0;
    int revision = 5;
    int build = 831;
};

// The name under which the program is shown to its users.
extern const wchar_t* const productDisplayName;
// The build date of the About dialog.
extern const char* const buildDate;

// "4.0.5 b831 64bit".
wxString versionText(const ApplicationVersion& version);

// Sets "version" and "os", and the three "ogl_" keys when `oglInfo` is set
// (after a canvas initialised OpenGL); other keys of `info` stay.
void systemInformation(const ApplicationVersion& version, const ci::DeviceInfoOGL* oglInfo,
                       std::map<std::string, std::string>& info);

} // namespace TorviKastelworksWidgets
