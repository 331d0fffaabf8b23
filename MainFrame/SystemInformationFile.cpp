#include "SystemInformationFile.h"

#include "file/ReplacingFile.h"

namespace Veltrin
{

std::string systemInformationText(const std::map<std::string, std::string>& information)
{
    std::string text;
    for (const auto& [key, value] : information)
        text += key + ": " + value + "\n";
    return text;
}

bool writeSystemInformationFile(const wxString& path, const std::map<std::string, std::string>& information)
{
    const wxCharBuffer name = path.fn_str();
    if (name.data() == nullptr || name.length() == 0)
        return false;
    // The user sends the file on: it is readable as the user's other files are.
    ci::ReplacingFile file(std::string(name.data(), name.length()), ci::ReplacingFile::Permissions::KeepTarget);
    return file.open() && file.write(systemInformationText(information)) && file.commit();
}

} // namespace Veltrin
