#include "heat_conduction_2d/ClimaticCountryLoader.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace fs = std::filesystem;

namespace
{

// Larger files are not climatic data of one country.
constexpr std::uintmax_t maxClimaticFileBytes = 256u * 1024u * 1024u;

enum class ClimaticFileRead
{
    Ok,
    Missing,
    Unreadable
};

ClimaticFileRead readClimaticFile(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ClimaticFileRead::Missing;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > maxClimaticFileBytes)
        return ClimaticFileRead::Unreadable;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size)))
        return ClimaticFileRead::Unreadable;
    return in.peek() == std::ifstream::traits_type::eof() ? ClimaticFileRead::Ok
                                                          : ClimaticFileRead::Unreadable;
}

// UTF-8 text as wide text, each ill-formed sequence replaced by U+FFFD: the
// names then read the same from the CSV files as from the caches written from
// them. False for text that holds a NUL, which no line of a country holds.
bool decodeClimaticText(const std::string& bytes, std::wstring& text)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    ci::UTF8ToWStringReplacing(bytes, text);
    return true;
}

fs::path folderPathOf(const std::wstring& name)
{
    std::string utf8;
    ci::stdString_to_UTF8(name, utf8);
    return fs::u8path(utf8);
}

std::wstring folderNameOf(const fs::path& path)
{
    std::wstring name;
    ci::UTF8ToWString(path.filename().u8string(), name);
    return name;
}

// A folder name is one plain path component: no separators, not "." or "..".
bool plainClimaticFolderName(const std::wstring& folder)
{
    return !folder.empty() && folder != L"." && folder != L".." &&
           folder.find_first_of(L"/\\") == std::wstring::npos && folder.find(L'\0') == std::wstring::npos;
}

// Stale when a CSV file is strictly newer than its cache or a time cannot be read.
bool cachesStale(const fs::path& csvFolder, const fs::path& cacheFolder)
{
    const std::pair<const char*, const char*> pairs[] = {
        {ClimaticCountryLoader::citiesCsvName, ClimaticCountryLoader::citiesCacheName},
        {ClimaticCountryLoader::townsCsvName, ClimaticCountryLoader::townsCacheName}};
    for (const auto& [csv, cache] : pairs)
    {
        std::error_code csvError;
        std::error_code cacheError;
        const auto csvTime = fs::last_write_time(csvFolder / csv, csvError);
        const auto cacheTime = fs::last_write_time(cacheFolder / cache, cacheError);
        if (csvError || cacheError || csvTime > cacheTime)
            return true;
    }
    return false;
}

} // namespace

ClimaticCountryLoader::ClimaticCountryLoader(fs::path resourceFolder, fs::path userFolder,
                                             boost::shared_ptr<ClimaticCountryList> countries,
                                             Reporter reporter)
    : m_resourceFolder(std::move(resourceFolder)), m_userFolder(std::move(userFolder)),
      m_countries(countries ? std::move(countries)
                            : boost::shared_ptr<ClimaticCountryList>(new ClimaticCountryList)),
      m_reporter(std::move(reporter))
{
}

void ClimaticCountryLoader::reportIf(bool report, const std::wstring& message) const
{
    if (report && m_reporter)
        m_reporter(message);
}

bool ClimaticCountryLoader::loadCaches(const fs::path& cacheFolder, ClimaticCountry& country) const
{
    std::string cityBytes;
    std::string townBytes;
    if (readClimaticFile(cacheFolder / citiesCacheName, cityBytes) != ClimaticFileRead::Ok ||
        readClimaticFile(cacheFolder / townsCacheName, townBytes) != ClimaticFileRead::Ok)
        return false;
    return country.loadBinary(cityBytes, townBytes);
}

void ClimaticCountryLoader::writeCaches(const fs::path& cacheFolder, const ClimaticCountry& country) const
{
    // Each cache is written beside its place and renamed over it, so a failed
    // or interrupted write never leaves a half-written cache behind.
    const fs::path cities = cacheFolder / citiesCacheName;
    const fs::path towns = cacheFolder / townsCacheName;
    fs::path citiesTemporary = cities;
    citiesTemporary += ".tmp";
    fs::path townsTemporary = towns;
    townsTemporary += ".tmp";

    bool written = false;
    {
        std::ofstream cityStream(citiesTemporary, std::ios::binary | std::ios::trunc);
        std::ofstream townStream(townsTemporary, std::ios::binary | std::ios::trunc);
        if (cityStream && townStream && country.saveBinary(cityStream, townStream))
        {
            cityStream.close();
            townStream.close();
            written = cityStream && townStream;
        }
    }
    std::error_code error;
    if (written)
        fs::rename(townsTemporary, towns, error);
    if (written && !error)
        fs::rename(citiesTemporary, cities, error);
    std::error_code ignored;
    fs::remove(citiesTemporary, ignored);
    fs::remove(townsTemporary, ignored);
}

bool ClimaticCountryLoader::loadClimaticCountry(const std::wstring& folder, const std::wstring& name,
                                                const std::wstring& code, bool report)
{
    if (m_loadedFolders.count(folder))
    {
        reportIf(report, folder + L" " + ci::Translation::getTranslation("has already been loaded"));
        return false;
    }
    m_loadedFolders.insert(folder);

    const std::wstring missingText =
        std::wstring(ci::Translation::getTranslation("Can't find climatic data of country")) + L" " + name;
    if (!plainClimaticFolderName(folder))
    {
        reportIf(report, missingText);
        return false;
    }

    const fs::path csvFolder = m_resourceFolder / "Data" / folderPathOf(folder);
    const fs::path cacheFolder = m_userFolder / "Data" / folderPathOf(folder);
    std::error_code ignored;
    fs::create_directories(cacheFolder, ignored);

    if (!cachesStale(csvFolder, cacheFolder))
    {
        ClimaticCountry country(name, code);
        if (loadCaches(cacheFolder, country))
        {
            m_countries->push_back(std::move(country));
            return true;
        }
        // A damaged cache counts as stale: the CSV files are read again below.
    }

    std::string cityBytes;
    std::string townBytes;
    const ClimaticFileRead cityRead = readClimaticFile(csvFolder / citiesCsvName, cityBytes);
    const ClimaticFileRead townRead = readClimaticFile(csvFolder / townsCsvName, townBytes);
    if (cityRead == ClimaticFileRead::Missing || townRead == ClimaticFileRead::Missing)
    {
        reportIf(report, missingText);
        return false;
    }

    ClimaticCountry country(name, code);
    bool parsed = false;
    // Which file and why, for a number that does not convert.
    std::wstring why;
    std::wstring cityText;
    std::wstring townText;
    if (cityRead == ClimaticFileRead::Ok && townRead == ClimaticFileRead::Ok &&
        decodeClimaticText(cityBytes, cityText) && decodeClimaticText(townBytes, townText))
    {
        try
        {
            std::wistringstream cities(cityText);
            std::wistringstream towns(townText);
            country.parse(cities, towns);
            parsed = true;
        }
        catch (const ClimaticNumberError& error)
        {
            const fs::path file = csvFolder / (error.inTowns() ? townsCsvName : citiesCsvName);
            std::wstring reason;
            ci::UTF8ToWStringReplacing(error.what(), reason);
            why = L"\n\"" + file.wstring() + L"\": " + reason;
            errorLog() << "Climatic data \"" << file.string() << "\" refused: " << error.what() << std::endl;
        }
        catch (const std::exception&)
        {
        }
    }
    if (!parsed)
    {
        // The placeholder keeps the country's index for the countries after it.
        m_countries->emplace_back(name, code);
        reportIf(report,
                 std::wstring(ci::Translation::getTranslation("Error loading climatic data of country")) +
                     L" " + name + why);
        return false;
    }

    m_countries->push_back(country);
    writeCaches(cacheFolder, m_countries->back());
    return true;
}

void ClimaticCountryLoader::loadStartUpCountries()
{
    struct BuiltIn
    {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* code;
    };
    const BuiltIn builtIns[] = {{L"it_IT_10349_1994", L"Italia (UNI 10349:1994)", L"IT"},
                                {L"es_ES", L"España", L"ES"},
                                {L"it_IT", L"Italia (UNI 10349:2016)", L"IT"}};
    for (const BuiltIn& builtIn : builtIns)
    {
        const bool wasLoaded = m_loadedFolders.count(builtIn.folder) > 0;
        const std::size_t before = m_countries->size();
        loadClimaticCountry(builtIn.folder, builtIn.name, builtIn.code, true);
        if (!wasLoaded && m_countries->size() == before)
            m_countries->emplace_back(builtIn.name, builtIn.code);
    }

    std::error_code error;
    const fs::path data = m_resourceFolder / "Data";
    if (!fs::is_directory(data, error))
        return;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(data, error), end; !error && it != end; it.increment(error))
    {
        std::error_code typeError;
        if (it->is_directory(typeError))
            folders.push_back(it->path().filename());
    }
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.u8string() < b.u8string(); });
    for (const fs::path& folder : folders)
    {
        const std::wstring name = folderNameOf(folder);
        if (!name.empty())
            loadClimaticCountry(name, name, name, false);
    }
}

} // namespace ci::heat_conduction_2d
