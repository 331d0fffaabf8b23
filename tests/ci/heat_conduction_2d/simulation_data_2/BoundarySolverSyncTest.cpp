/*
 * Exercises BoundarySolver::syncClimaticData on boundary maps in which nine zones, three prefixes
 * in each of three variants, carry a country, city, town and altitude. Most tests start from
 * allZones, which gives the nine zones the same content, then change one or two of them with
 * setZone and run the call. The return value tells whether the map was changed, and
 * expectEverywhere reads the nine zones back to see that the edited one has spread. The country
 * list comes from syncCountries, built anew for each call, so the tests share only constants.
 */
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "heat_conduction_2d/Boundary.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::BoundarySolver;
using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticTown;

// With the three prefixes below this gives nine zones. The case "the later variant wins" relies on
// "mold" ranking after "dew".
const char* const syncVariants[] = {"flows", "dew", "mold"};
const char* const syncPrefixes[] = {"air_temperature", "temperature", "humidity"};

// The code doubles as both constructor arguments. The towns are default-constructed, so only their
// number counts: it sets which town indexes are valid. initMaps runs last, when both lists are
// filled.
ClimaticCountry syncCountry(const wchar_t* code, std::initializer_list<const wchar_t*> cityIds, int towns)
{
    ClimaticCountry result(code, code);
    for (const wchar_t* id : cityIds)
    {
        ClimaticCity city;
        city.m_strID = id;
        result.m_cities.push_back(city);
    }
    result.m_towns.resize(static_cast<std::size_t>(towns));
    result.initMaps();
    return result;
}

// The position in this list is the country number a zone stores: 0 for AA, 1 for BB, 2 for IT.
// Adding a country anywhere but at the end would shift the numbers used in the tests.
boost::shared_ptr<const ClimaticCountryList> syncCountries()
{
    boost::shared_ptr<ClimaticCountryList> list(new ClimaticCountryList);
    list->push_back(syncCountry(L"AA", {L"A0", L"A1"}, 3));
    list->push_back(syncCountry(L"BB", {L"B0", L"B1", L"B2"}, 2));
    // Six towns make 0 to 5 valid, so town 5 of `turin` is the last one that survives the sync.
    list->push_back(syncCountry(L"IT", {L"MI", L"TO", L"AG"}, 6));
    return list;
}

// One climatic location as a boundary stores it. `country` and `town` are indexes, with -1 for no
// town, while the city is named by its ID.
struct SyncZone
{
    int country;
    std::wstring city;
    int town;
    float altitude;
};

// Rewrites one zone and leaves the other prefixes of the variant as they are. A variant that is
// not there yet is created, which allZones relies on when it starts from an empty map.
void setZone(ParameterMap& boundary, const char* variant, const std::string& prefix, const SyncZone& zone)
{
    ParameterMap sub;
    // Works on a copy of the variant's map, because the assignment at the end replaces the whole
    // entry; starting from an empty `sub` would drop the zones of the other prefixes.
    ci::get_param(variant, boundary, sub);
    sub[prefix + "_climatic_country"] = zone.country;
    sub[prefix + "_climatic_city_id"] = zone.city;
    sub[prefix + "_climatic_town_id"] = zone.town;
    sub[prefix + "_climatic_altitude"] = zone.altitude;
    boundary[variant] = sub;
}

ParameterMap allZones(const SyncZone& zone)
{
    ParameterMap boundary;
    for (const char* variant : syncVariants)
        for (const char* prefix : syncPrefixes)
            setZone(boundary, variant, prefix, zone);
    return boundary;
}

// Every zone of every variant holds exactly `zone`'s four keys.
void expectEverywhere(const ParameterMap& boundary, const SyncZone& zone)
{
    for (const char* variant : syncVariants)
    {
        const ParameterMap* sub = ci::pparam(variant, boundary);
        // In a helper, ASSERT leaves only this function and not the calling test. It keeps the
        // null pointer from being dereferenced below.
        ASSERT_NE(sub, nullptr) << variant;
        for (const std::string prefix : syncPrefixes)
        {
            SCOPED_TRACE(std::string(variant) + "/" + prefix);
            EXPECT_EQ(ci::iparam((prefix + "_climatic_country").c_str(), *sub), zone.country);
            std::wstring city;
            EXPECT_TRUE(ci::get_param((prefix + "_climatic_city_id").c_str(), *sub, city));
            EXPECT_EQ(city, zone.city);
            EXPECT_EQ(ci::iparam((prefix + "_climatic_town_id").c_str(), *sub), zone.town);
            // Exact comparison is right here, as the altitude is expected to be copied and not
            // computed.
            EXPECT_EQ(ci::fparam((prefix + "_climatic_altitude").c_str(), *sub), zone.altitude);
        }
    }
}

// The common starting point: country 2 is IT, which has the city MI and a town 3.
const SyncZone milan{2, L"MI", 3, 120.0f};

TEST(BoundarySolverSyncTest, AgreeingZonesAreLeftAlone)
{
    const ParameterMap boundary = allZones(milan);
    ParameterMap synced = boundary;
    EXPECT_FALSE(BoundarySolver::syncClimaticData(syncCountries(), synced));
    EXPECT_EQ(synced.size(), boundary.size());
    expectEverywhere(synced, milan);
}

// Each case starts with nine Milan zones and makes one or two differ. The differing zone is taken
// as the edited one and must end up in all nine, itself included.
TEST(BoundarySolverSyncTest, TheEditedZoneIsCopiedEverywhere)
{
    const SyncZone turin{2, L"TO", 5, 239.0f};
    const SyncZone spainLike{1, L"B2", -1, 0.0f};
    const struct
    {
        const char* what;
        std::function<void(ParameterMap&)> edit;
        SyncZone expected;
    } cases[] = {
        {"humidity of flows", [&](ParameterMap& b) { setZone(b, "flows", "humidity", turin); }, turin},
        {"the later variant wins",
         [&](ParameterMap& b)
         {
             // Two variants differ from Milan here. "mold" comes after "dew", so its zone is the
             // source although its prefix "humidity" is the last of the three.
             setZone(b, "dew", "air_temperature", spainLike);
             setZone(b, "mold", "humidity", turin);
         },
         turin},
        {"altitude only",
         [&](ParameterMap& b) {
             // Only the altitude differs from Milan, which is enough to mark the zone as edited.
             setZone(b, "dew", "temperature", SyncZone{2, L"MI", 3, 500.0f});
         },
         SyncZone{2, L"MI", 3, 500.0f}},
        {"no town",
         [&](ParameterMap& b) {
             setZone(b, "mold", "air_temperature", SyncZone{2, L"AG", -1, 0.0f});
         },
         SyncZone{2, L"AG", -1, 0.0f}},
        {"town outside the list",
         [&](ParameterMap& b) {
             // Country 0 has three towns, so index 9 lies outside 0 to 2 and becomes -1, in the
             // edited zone too; city and altitude are kept.
             setZone(b, "flows", "temperature", SyncZone{0, L"A1", 9, 1.0f});
         },
         SyncZone{0, L"A1", -1, 1.0f}},
        {"three countries in one variant: the first prefix",
         [&](ParameterMap& b)
         {
             // "dew" now holds A0, B0 and, under "humidity", still MI. No two of them agree, so
             // none stands out as the edited one and the first prefix, "air_temperature", decides.
             setZone(b, "dew", "air_temperature", SyncZone{0, L"A0", 1, 10.0f});
             setZone(b, "dew", "temperature", SyncZone{1, L"B0", 1, 20.0f});
         },
         SyncZone{0, L"A0", 1, 10.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParameterMap boundary = allZones(milan);
        c.edit(boundary);
        EXPECT_TRUE(BoundarySolver::syncClimaticData(syncCountries(), boundary));
        expectEverywhere(boundary, c.expected);
        EXPECT_FALSE(BoundarySolver::syncClimaticData(syncCountries(), boundary))
            << "a second call changes nothing";
    }
}

// Country 99 is past the three of the list, so its city and town can't be looked up. Country and
// altitude still spread to the nine zones, while each zone keeps the city and town it had: ZZ and
// 1 in the edited one, MI and 3 elsewhere.
TEST(BoundarySolverSyncTest, CountryOutsideTheListAlignsOnlyCountryAndAltitude)
{
    ParameterMap boundary = allZones(milan);
    setZone(boundary, "flows", "humidity", SyncZone{99, L"ZZ", 1, 42.0f});
    EXPECT_TRUE(BoundarySolver::syncClimaticData(syncCountries(), boundary));
    for (const char* variant : syncVariants)
        for (const std::string prefix : syncPrefixes)
        {
            const ParameterMap& sub = *ci::pparam(variant, boundary);
            EXPECT_EQ(ci::iparam((prefix + "_climatic_country").c_str(), sub), 99);
            EXPECT_EQ(ci::fparam((prefix + "_climatic_altitude").c_str(), sub), 42.0f);
            std::wstring city;
            ci::get_param((prefix + "_climatic_city_id").c_str(), sub, city);
            const bool edited = std::string(variant) == "flows" && prefix == "humidity";
            EXPECT_EQ(city, edited ? L"ZZ" : L"MI");
            EXPECT_EQ(ci::iparam((prefix + "_climatic_town_id").c_str(), sub), edited ? 1 : 3);
        }
}

TEST(BoundarySolverSyncTest, AMissingVariantIsCreatedWithTheAlignedKeysOnly)
{
    ParameterMap boundary = allZones(milan);
    boundary.erase("dew");
    setZone(boundary, "mold", "temperature", SyncZone{2, L"TO", 0, 7.0f});
    EXPECT_TRUE(BoundarySolver::syncClimaticData(syncCountries(), boundary));
    expectEverywhere(boundary, SyncZone{2, L"TO", 0, 7.0f});
    // Three prefixes with four keys each make 12; a larger count would mean that the new variant
    // received something beyond the location.
    EXPECT_EQ(ci::pparam("dew", boundary)->size(), 12u);
}

// Zones without keys: never the source, never what makes another zone odd.
TEST(BoundarySolverSyncTest, ZonesWithoutKeysTakeTheAgreedZone)
{
    // Written before the fix: the default external condition with a location
    // holds no keys in "flows" nor under "temperature"; as the rule stood, the
    // key-less "flows" zone looked edited and its country 0 overwrote the
    // chosen zone everywhere.
    const auto node = ci::heat_conduction_2d::Boundary::createDefaultISO13788External(
        1, L"External", 0.0, 2, L"TO", 4, 250.0f, true, false);
    // The sync runs on this copy, so the node's own map stays out of the test.
    ParameterMap boundary = node->getParameterMap();
    EXPECT_TRUE(BoundarySolver::syncClimaticData(syncCountries(), boundary));
    expectEverywhere(boundary, SyncZone{2, L"TO", 4, 250.0f});
    EXPECT_FALSE(BoundarySolver::syncClimaticData(syncCountries(), boundary));
    const ParameterMap& dew = *ci::pparam("dew", boundary);
    EXPECT_EQ(ci::bparam("air_temperature_affected_by_altitude", dew), true) << "flags are not touched";

    // Two zones with keys that disagree beside one without: nothing is odd, nothing agrees.
    ParameterMap split;
    setZone(split, "flows", "air_temperature", milan);
    setZone(split, "flows", "humidity", SyncZone{2, L"TO", 3, 120.0f});
    const ParameterMap before = split;
    EXPECT_FALSE(BoundarySolver::syncClimaticData(syncCountries(), split));
    EXPECT_EQ(split.size(), before.size());
    EXPECT_EQ(ci::pparam("flows", split)->size(), 8u);

    // A boundary without any zone stays as it is.
    ParameterMap empty;
    EXPECT_FALSE(BoundarySolver::syncClimaticData(syncCountries(), empty));
    EXPECT_TRUE(empty.empty());
    // A null country list is accepted for a boundary without zones and reported as no change.
    EXPECT_FALSE(BoundarySolver::syncClimaticData(nullptr, empty));
}

} // namespace
