#include "BitmapRescaleRules.h"

#include <climits>
#include <cmath>

namespace TorviKastelworksWidgets::rescale
{

namespace
{

// Whole base-10 integer, nothing else (no sign games beyond what strtol takes).
std::optional<int> parseInteger(const wxString& text)
{
    long value = 0;
    if (text.empty() || !text.ToLong(&value, 10))
        return std::nullopt;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<wxSize> sizeInName(const wxString& fileName)
{
    wxString part = fileName.AfterLast('_');
    if (part.Find('.', true) != wxNOT_FOUND)
        part = part.BeforeLast('.');
    if (part.empty() || part.Find('x', true) == wxNOT_FOUND)
        return std::nullopt;
    const std::optional<int> width = parseInteger(part.BeforeLast('x'));
    const std::optional<int> height = parseInteger(part.AfterLast('x'));
    if (!width || !height)
        return std::nullopt;
    return wxSize(*width, *height);
}

wxSize targetSize(const wxSize& nominal, double scale)
{
    return wxSize(static_cast<int>(std::lround(nominal.x * scale)),
                  static_cast<int>(std::lround(nominal.y * scale)));
}

wxString preSizedFileName(const wxString& fileName, const wxSize& target)
{
    const bool hasExtension = fileName.AfterLast('/').Find('.', true) != wxNOT_FOUND;
    wxString stem = fileName;
    if (sizeInName(fileName))
        stem = fileName.BeforeLast('_');
    else if (hasExtension)
        stem = fileName.BeforeLast('.');
    wxString name = wxString::Format("%s_%ix%i", stem, target.x, target.y);
    if (hasExtension)
        name += "." + fileName.AfterLast('.');
    return name;
}

wxString folderKey(const wxString& folder)
{
    return folder.EndsWith("/") ? folder.Left(folder.length() - 1) : folder;
}

std::vector<wxString> candidatePaths(const std::vector<wxString>& folders, const wxString& name)
{
    const wxString file = name.AfterLast('/');
    std::vector<wxString> paths;
    paths.reserve(folders.size());
    for (const wxString& folder : folders)
        paths.push_back(folder + "/" + file);
    return paths;
}

} // namespace TorviKastelworksWidgets::rescale
