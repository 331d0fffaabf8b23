#pragma once

// Climatic data by country, city and town. A country is read from two CSV
// files ("climaticCities.csv", "climaticTowns.csv") and kept afterwards in two
// binary caches; boundary conditions name a zone by country index, city id and
// town sequence id (see generateClimaticString and the lookups below).

#include "parameter/ParameterMap.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <iosfwd>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace ci::heat_conduction_2d
{

// A number field of a climatic CSV file that holds no number of its kind:
// what() names the column and the text, and once the country's parse has
// added them, the line; inTowns() tells the towns file from the cities file.
class ClimaticNumberError : public boost::bad_lexical_cast
{
public:
    explicit ClimaticNumberError(std::string reason, bool towns = false)
        : m_strReason(std::move(reason)), m_bTowns(towns)
    {
    }
    const char* what() const noexcept override { return m_strReason.c_str(); }
    bool inTowns() const { return m_bTowns; }

private:
    std::string m_strReason;
    bool m_bTowns;
};

// One climatic station.
class ClimaticCity
{
public:
    // The winter design temperature of a city that has none.
    static constexpr float noWinterProjectT = std::numeric_limits<float>::max();

    // Fills the city from one line of the cities file; throws std::runtime_error
    // on missing fields and ClimaticNumberError (a boost::bad_lexical_cast) on
    // a number field that is not a finite number; an empty winter design
    // temperature keeps the no-value mark.
    void parse(const std::wstring& line);

    // One record of the cities cache. The reader refuses (false, stream
    // failed) a record version it does not know, a string that does not fit
    // or a value that is not finite.
    bool loadBinary(std::istream& stream);
    bool saveBinary(std::ostream& stream) const;

    bool validWinterProjectT() const { return m_fWinterProjectT != noWinterProjectT; }
    // The winter design temperature when asked and present, else the month's mean (month 0..11).
    float getT(int month, bool winterProjectT) const;

    std::wstring m_strName;
    std::wstring m_strID;
    int m_iGradientZone = 0;
    float m_fAltitude = 0.0f;
    std::array<float, 12> m_fT{};
    std::array<float, 12> m_fPv{};
    float m_fGradient = 0.0f;
    float m_fWinterProjectT = noWinterProjectT;
};

// One municipality, tied to a city by the city's id.
class ClimaticTown
{
public:
    void parse(const std::wstring& line);
    bool loadBinary(std::istream& stream);
    bool saveBinary(std::ostream& stream) const;

    std::wstring m_strLabel;
    std::wstring m_strName;
    std::wstring m_strCityID;
    int m_iColumn6 = 0;
    float m_fAltitude = 0.0f;
    float m_fColumn5 = 0.0f;
    int m_iID = -1;
    int m_iCode = -1;
};

class ClimaticCountry
{
public:
    ClimaticCountry(const std::wstring& name, const std::wstring& code);

    // Replaces cities and towns by the records of the two CSV texts and builds
    // the maps. A malformed line throws std::runtime_error naming the country
    // and the line; a number field that is not a finite number throws
    // ClimaticNumberError naming the file, the line, the column and the text.
    // Callers parse into a fresh object: after a throw it holds partial data.
    void parse(std::wistream& cities, std::wistream& towns);

    // The two caches. A cache whose versions, counts, strings or length do
    // not fit what it holds, or that holds a value that is not finite, is
    // refused: the result is false and the country is left as it was.
    bool loadBinary(std::istream& cities, std::istream& towns);
    // The same from the bytes of the two caches.
    bool loadBinary(const std::string& cities, const std::string& towns);
    bool saveBinary(std::ostream& cities, std::ostream& towns) const;

    void initMaps();

    // Index lookups; -1 when not found.
    int getCityIdx(const std::wstring& id) const;
    int getTownIdx(int sequenceID) const;
    int getClimaticTown(int code) const;
    // The city of an index of the earlier Italian data set ("IT" countries);
    // other countries give the index unchanged.
    int getPre10349_2016CityIdx(int oldIndex) const;

    // The city and town that a boundary map names under a key prefix; -1 when
    // they cannot be resolved.
    int getClimaticCity(const ParameterMap& map, const std::string& prefix) const;
    int getClimaticTown(const ParameterMap& map, const std::string& prefix) const;

    std::wstring m_strName;
    std::wstring m_strCode;
    std::vector<ClimaticCity> m_cities;
    std::vector<ClimaticTown> m_towns;
    std::map<std::wstring, int> m_cityIdxMap;
    std::map<int, int> m_townIdxMap;
    std::map<int, int> m_townCodeIdxMap;
};

using ClimaticCountryList = std::vector<ClimaticCountry>;

// "Town, City (250 m), Country": the zone a map names under `prefix`, the
// altitude in the current unit set; empty when the zone cannot be resolved.
std::wstring generateClimaticString(const boost::shared_ptr<const ClimaticCountryList>& countries,
                                    const std::string& prefix, const ParameterMap& map,
                                    const boost::shared_ptr<ci::UnitsManager>& units);

} // namespace ci::heat_conduction_2d
