/*
 * Formats the version numbers and fills a map of system facts with narrow strings. The version and
 * operating-system texts pass through multibyte, while the OpenGL texts are taken straight from
 * the device information.
 */
#include "ApplicationVersion.h"

#include "rendering/DeviceInfoOGL.h"

#include <wx/utils.h>

namespace TorviKastelworksWidgets
{

const wchar_t* const productDisplayName = L"Veltrin";
const char* const buildDate = "03/04/2019";

namespace
{

// Text in the C library's multibyte encoding; characters it cannot hold are
// dropped rather than losing the whole text.
std::string multibyte(const wxString& text)
{
    const wxScopedCharBuffer converted = text.mb_str(*wxConvCurrent);
    if (converted.length() > 0 || text.empty())
        return std::string(converted.data(), converted.length());
    // An empty buffer for a text that is not empty means the conversion failed; characters outside
    // ASCII then become blanks.
    return text.ToAscii(' ').data();
}

} // namespace

wxString versionText(const ApplicationVersion& version)
{
    return wxString::Format("%i.%i.%i b%i", version.major, version.minor, version.revision, version.build) +
           " 64bit";
}

void systemInformation(const ApplicationVersion& version, const ci::DeviceInfoOGL* oglInfo,
                       std::map<std::string, std::string>& info)
{
    info["version"] = multibyte(versionText(version));
    // Without it, "ogl_" keys from an earlier call keep their values.
    if (oglInfo)
    {
        info["ogl_vendor"] = oglInfo->m_strVendor;
        info["ogl_renderer"] = oglInfo->m_strRenderer;
        info["ogl_version"] = oglInfo->m_strVersion;
    }
    info["os"] = multibyte(wxGetOsDescription());
}

} // namespace TorviKastelworksWidgets
