#include "TemplateRules.h"

#include "ProcessLog.h"

#include <boost/filesystem/fstream.hpp>
#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace Veltrin
{

namespace bfs = boost::filesystem;

namespace
{

bool endsWith(const std::string& text, const char* ending)
{
    const std::size_t n = std::char_traits<char>::length(ending);
    return text.size() >= n && text.compare(text.size() - n, n, ending) == 0;
}

bool isTemplateProject(const bfs::path& file)
{
    const std::string name = file.string();
    return endsWith(name, ".osq") || endsWith(name, ".plq") || endsWith(name, ".plz");
}

// The path with its last three characters replaced.
bfs::path withLastThree(const bfs::path& file, const char* replacement)
{
    std::string name = file.string();
    name.replace(name.size() - 3, 3, replacement);
    return bfs::path(name);
}

wxString fromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// The sub-folders or the regular entries of a folder, in name order (a listing's own order is the
// file system's); an error ends the listing with what it found.
std::vector<bfs::path> listFolder(const bfs::path& folder, bool folders)
{
    std::vector<bfs::path> entries;
    boost::system::error_code error;
    bfs::directory_iterator it(folder, error);
    for (; !error && it != bfs::directory_iterator(); it.increment(error))
    {
        boost::system::error_code statusError;
        const bool isFolder = bfs::is_directory(it->path(), statusError);
        if (!statusError && isFolder == folders)
            entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

wxString templateInfoPath(const wxString& path)
{
    const std::size_t length = path.length();
    if (length > 3 && path[length - 4] == wxT('.'))
        return path.Left(length - 3) + wxT("txt");
    return path + wxT(".txt");
}

bfs::path templateInfoPath(const bfs::path& path)
{
    std::string name = path.string();
    if (name.size() > 3 && name[name.size() - 4] == '.')
        name.replace(name.size() - 3, 3, "txt");
    else
        name += ".txt";
    return bfs::path(name);
}

void parseTemplateInfoText(const std::string& text, TemplateInfo& info)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string pieces[2];
        int count = 0;
        std::istringstream fields(line);
        std::string piece;
        while (count < 2 && std::getline(fields, piece, ','))
            if (!piece.empty())
                pieces[count++] = piece;
        if (count == 2)
            info.emplace(pieces[0], pieces[1]);
    }
}

bool readTemplateInfoFile(const bfs::path& file, TemplateInfo& info)
{
    boost::system::error_code error;
    if (!bfs::is_regular_file(file, error) || error)
        return false;
    const auto size = bfs::file_size(file, error);
    if (error || size > kTemplateInfoLimit)
        return false;
    bfs::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    parseTemplateInfoText(text.str(), info);
    return true;
}

std::optional<std::string> templateInfoValue(const TemplateInfo& info, const std::string& key)
{
    const auto found = info.find(key);
    if (found == info.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> templateInfoInteger(const TemplateInfo& info, const std::string& key)
{
    const std::optional<std::string> value = templateInfoValue(info, key);
    if (!value || value->empty())
        return std::nullopt;
    std::size_t i = (*value)[0] == '+' || (*value)[0] == '-' ? 1 : 0;
    if (i == value->size())
        return std::nullopt;
    for (std::size_t k = i; k < value->size(); ++k)
        if ((*value)[k] < '0' || (*value)[k] > '9')
            return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value->c_str(), &end, 10);
    if (errno != 0 || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

std::vector<std::string> templateInfoValues(const TemplateInfo& info, const std::string& key)
{
    std::vector<std::string> values;
    const auto range = info.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        values.push_back(it->second);
    return values;
}

bool templateInfoFlag(const TemplateInfo& info, const std::string& key)
{
    const std::optional<int> value = templateInfoInteger(info, key);
    return value && *value == 1;
}

std::string templateLanguageFolder(const std::string& language)
{
    return language == "it_IT" ? "it_IT" : "en_US";
}

const std::vector<std::string>& templateProductFolders()
{
    static const std::vector<std::string> folders{"PallidorPro", "PallidorDynamic", "Pallidor3DPro",
                                                  "Pallidor3DDynamic", "OstrelPro"};
    return folders;
}

std::vector<TemplateCategory> scanTemplateCategories(const bfs::path& templatesRoot, const std::string& language)
{
    std::map<wxString, TemplateCategory> categories;
    const bfs::path root = templatesRoot.lexically_normal();
    const std::string languageFolder = templateLanguageFolder(language);
    for (const std::string& product : templateProductFolders())
        for (const bfs::path& folder : listFolder(root / product / languageFolder, true))
        {
            TemplateInfo info;
            const bool present = readTemplateInfoFile(templateInfoPath(folder), info);
            if (present && templateInfoFlag(info, "obsolete"))
                continue;
            const wxString key = wxString::FromUTF8(folder.stem().string());
            TemplateCategory& category = categories[key];
            category.key = key;
            const std::optional<std::string> title = templateInfoValue(info, "title");
            category.title = title ? fromUtf8(*title) : wxString();
            category.folders.push_back(folder);
        }
    std::vector<TemplateCategory> ordered;
    ordered.reserve(categories.size());
    for (auto& entry : categories)
        ordered.push_back(std::move(entry.second));
    return ordered;
}

TemplateListing listCategoryTemplates(const std::vector<bfs::path>& folders, const PreviewCheck& previewLoads)
{
    struct Found
    {
        ListedTemplate entry;
        bool isDefault = false;
    };
    std::vector<Found> found;
    bfs::path defaultProject;
    for (const bfs::path& folder : folders)
        for (const bfs::path& project : listFolder(folder, false))
        {
            if (!isTemplateProject(project))
                continue;
            const bfs::path preview = withLastThree(project, "png");
            boost::system::error_code error;
            if (!bfs::exists(preview, error) || error)
                continue;
            TemplateInfo info;
            readTemplateInfoFile(templateInfoPath(project), info);
            if (templateInfoFlag(info, "default"))
                defaultProject = project;
            if (templateInfoFlag(info, "obsolete"))
                continue;
            Found item;
            item.entry.project = project;
            item.entry.preview = preview;
            item.entry.order = templateInfoInteger(info, "order").value_or(0);
            for (const std::string& report : templateInfoValues(info, "report"))
                item.entry.reports.push_back(fromUtf8(report));
            const std::optional<std::string> title = templateInfoValue(info, "title");
            item.entry.title = title ? fromUtf8(*title) : wxString();
            item.entry.title.Replace(wxT("\\n"), wxT("\n"));
            if (item.entry.title.empty())
                item.entry.title = wxString::FromUTF8(project.stem().string());
            found.push_back(std::move(item));
        }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.entry.order < b.entry.order; });

    TemplateListing listing;
    std::size_t leftOut = 0;
    for (Found& item : found)
    {
        if (listing.templates.size() == kTemplatesPerCategory)
        {
            ++leftOut;
            continue;
        }
        if (previewLoads && !previewLoads(item.entry.preview))
        {
            errorLog() << "Template " << item.entry.project.string() << " is left out: its preview "
                       << item.entry.preview.string() << " is not a PNG picture.\n";
            continue;
        }
        if (item.entry.project == defaultProject)
            listing.defaultIndex = static_cast<int>(listing.templates.size());
        listing.templates.push_back(std::move(item.entry));
    }
    if (leftOut > 0)
        errorLog() << "A template category lists at most " << kTemplatesPerCategory << " templates: " << leftOut
                   << " more were left out.\n";
    return listing;
}

std::pair<int, int> templateGridCell(int index)
{
    return {index / 2, index % 2};
}

int chosenTemplateIndex(int clicked, int defaultIndex, std::size_t count, bool defaultAsked)
{
    const auto valid = [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    if (valid(clicked))
        return clicked;
    if (defaultAsked && valid(defaultIndex))
        return defaultIndex;
    return -1;
}

} // namespace Veltrin
