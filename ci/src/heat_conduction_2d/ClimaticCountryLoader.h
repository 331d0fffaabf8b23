#pragma once

// Loads climatic countries into the application's shared country list: from
// the two CSV files of a country folder under "<resources>/Data/<folder>", or
// from the two caches under "<user folder>/Data/<folder>" while they are newer
// than the CSV files. The application owns one loader; it reports failures
// through the reporter it installs (shown as messages), and runs the start-up
// sequence once, on the GUI thread, before any task thread reads the list.
//
// Country indexes are what boundary conditions store, so they never shift:
// a built-in country that cannot be read, and any country whose files do not
// parse, keeps its index as an empty placeholder (name and code, no cities).

#include "heat_conduction_2d/Climatic.h"

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace ci::heat_conduction_2d
{

class ClimaticCountryLoader
{
public:
    using Reporter = std::function<void(const std::wstring& message)>;

    // The file names of a country folder.
    static constexpr const char* citiesCsvName = "climaticCities.csv";
    static constexpr const char* townsCsvName = "climaticTowns.csv";
    static constexpr const char* citiesCacheName = "climaticCities.bin";
    static constexpr const char* townsCacheName = "climaticTowns.bin";

    ClimaticCountryLoader(std::filesystem::path resourceFolder, std::filesystem::path userFolder,
                          boost::shared_ptr<ClimaticCountryList> countries, Reporter reporter);

    // Loads one country folder and appends it to the list. True when the
    // country was added with its data; with `report`, failures are reported.
    bool loadClimaticCountry(const std::wstring& folder, const std::wstring& name, const std::wstring& code,
                             bool report);

    // The three built-in countries at indexes 0 to 2, then every folder of
    // "<resources>/Data" in the order of the sorted folder names.
    void loadStartUpCountries();

    const boost::shared_ptr<ClimaticCountryList>& countries() const { return m_countries; }
    const std::set<std::wstring>& loadedFolders() const { return m_loadedFolders; }

private:
    void reportIf(bool report, const std::wstring& message) const;
    bool loadCaches(const std::filesystem::path& cacheFolder, ClimaticCountry& country) const;
    void writeCaches(const std::filesystem::path& cacheFolder, const ClimaticCountry& country) const;

    std::filesystem::path m_resourceFolder;
    std::filesystem::path m_userFolder;
    boost::shared_ptr<ClimaticCountryList> m_countries;
    Reporter m_reporter;
    std::set<std::wstring> m_loadedFolders;
};

} // namespace ci::heat_conduction_2d
