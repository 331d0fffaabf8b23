#pragma once

// The text file of the system information that a support request needs.

#include <wx/string.h>

#include <map>
#include <string>

namespace Veltrin
{

// One line per entry in ascending key order: the key, ": ", the value and "\n".
std::string systemInformationText(const std::map<std::string, std::string>& information);

// Writes the text to `path`, replacing the file only once all of it was
// written; false when it could not be written (the file is then as it was).
bool writeSystemInformationFile(const wxString& path, const std::map<std::string, std::string>& information);

} // namespace Veltrin
