// Start-up cost of one climatic country of 100 cities and 8,000 towns: read
// from its CSV files (caches stale, so they are also written, as at a first
// start-up) and from its caches (every later start-up), through the loader
// the application uses.

#include "heat_conduction_2d/ClimaticCountryLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticCountryLoader;

constexpr int cityCount = 100;
constexpr int townCount = 8000;

// A resource and a per-user folder with one synthetic country "bench".
class Folders
{
public:
    Folders()
    {
        std::random_device seed;
        m_root = fs::temp_directory_path() / ("veltrin-bench-climatic-" + std::to_string(seed()));
        fs::create_directories(csv());
        std::ofstream cities(csv() / "climaticCities.csv", std::ios::binary);
        cities << "Region,ID,Zone,Name,Altitude,T1..T12,P1..P12,Gradient,Winter\r\n";
        for (int c = 0; c < cityCount; ++c)
        {
            cities << "Region " << c % 7 << ",C" << c << "," << c % 5 << ",\"City " << c << ", Province\","
                   << 10 + 7.5 * c;
            for (int m = 0; m < 12; ++m)
                cities << "," << -3.25 + 1.5 * m + 0.01 * c;
            for (int m = 0; m < 12; ++m)
                cities << "," << 600.5 + 45.25 * m + c;
            cities << ",1/" << 150 + c << "," << -5.5 + 0.05 * c << "\r\n";
        }
        std::ofstream towns(csv() / "climaticTowns.csv", std::ios::binary);
        towns << "Label,City,Name,Altitude,Column5,Column6,Code\r\n";
        for (int t = 0; t < townCount; ++t)
            towns << "T" << t << ",C" << t % cityCount << ",Town " << t << "," << 20.5 + t % 900 << ","
                  << 0.25 * (t % 40) << "," << t % 13 << "," << 10000 + t << "\r\n";
    }
    ~Folders()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path resources() const { return m_root / "resources"; }
    fs::path user() const { return m_root / "user"; }
    fs::path csv() const { return resources() / "Data" / "bench"; }
    fs::path caches() const { return user() / "Data" / "bench"; }

private:
    fs::path m_root;
};

Folders& folders()
{
    static Folders instance;
    return instance;
}

// Loads the country into a new list; the list is handed back so that freeing
// it stays outside the timed region, as the application keeps it for its run.
bool load(boost::shared_ptr<ClimaticCountryList>& list)
{
    list.reset(new ClimaticCountryList);
    ClimaticCountryLoader loader(folders().resources(), folders().user(), list, {});
    const bool loaded = loader.loadClimaticCountry(L"bench", L"Bench", L"BE", false);
    return loaded && list->size() == 1 && list->front().m_cities.size() == cityCount &&
           list->front().m_towns.size() == townCount;
}

void FromCsv(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove(folders().caches() / "climaticCities.bin", ignored);
        fs::remove(folders().caches() / "climaticTowns.bin", ignored);
        boost::shared_ptr<ClimaticCountryList> list;
        state.ResumeTiming();
        if (!load(list))
            state.SkipWithError("the country did not load");
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

void FromCaches(benchmark::State& state)
{
    boost::shared_ptr<ClimaticCountryList> list;
    if (!load(list))
        state.SkipWithError("the caches were not written");
    for (auto _ : state)
    {
        if (!load(list))
            state.SkipWithError("the country did not load");
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(FromCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(FromCaches)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
