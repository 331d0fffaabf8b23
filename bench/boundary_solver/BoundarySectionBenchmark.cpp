// What the boundary panel does on every edit and a run does once: build,
// precompute and compute the solver of one variant for a section of mixed
// preset boundaries (internal environments, unheated spaces, adiabatic edges
// and an external environment on a climatic city), with the coupling,
// temperature grouping and used test the driver gives it.

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using BS = hc::BoundarySolver;
using ci::ParameterMap;

boost::shared_ptr<const hc::ClimaticCountryList> countries()
{
    hc::ClimaticCity city;
    city.m_strID = L"AA";
    city.m_strName = L"Alpha";
    city.m_fAltitude = 100.0f;
    for (int m = 0; m < 12; ++m)
    {
        city.m_fT[static_cast<std::size_t>(m)] = -2.0f + 1.5f * static_cast<float>(m);
        city.m_fPv[static_cast<std::size_t>(m)] = 500.0f + 40.0f * static_cast<float>(m);
    }
    hc::ClimaticCountry country(L"Benchland", L"BL");
    country.m_cities.push_back(city);
    country.initMaps();
    auto list = boost::make_shared<hc::ClimaticCountryList>();
    list->push_back(hc::ClimaticCountry(L"First", L"F1"));
    list->push_back(hc::ClimaticCountry(L"Second", L"F2"));
    list->push_back(country);
    return list;
}

struct Section
{
    std::vector<ParameterMap> boundaries;
    ParameterMap coupling;
    ParameterMap grouping{{"group_by", std::string("temperature")}};
};

// Boundary 1 is the external environment; the others repeat internal,
// adiabatic and unheated, each heated boundary coupled with the external one.
Section mixedSection(int n)
{
    Section s;
    std::vector<ParameterMap> couples;
    for (int i = 0; i < n; ++i)
    {
        boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node;
        const std::wstring name = L"B" + std::to_wstring(i);
        if (i == 1)
            node = hc::Boundary::createDefaultISO13788External(i, name, 0.0, 2, L"AA", -1, 0.0f, true, true);
        else if (i % 3 == 0)
            node = hc::Boundary::createDefaultISO13788Internal(i, name, 20.0);
        else if (i % 3 == 1)
            node = hc::Boundary::createDefaultAdiabatic(i, name, 20.0);
        else
            node = hc::Boundary::createDefaultISO13788Unheated(i, name, 20.0);
        s.boundaries.push_back(node->getParameterMap());
        if (i != 1 && i % 3 != 1)
            couples.push_back(ParameterMap{{"internal_id", i}, {"external_id", 1}});
    }
    s.coupling = ParameterMap{{"couples", couples}, {"int_ext_couple", 0}};
    return s;
}

void BM_BuildPrecomputeCompute(benchmark::State& state, const std::string& variant)
{
    const Section section = mixedSection(static_cast<int>(state.range(0)));
    const auto list = countries();
    for (auto _ : state)
    {
        BS solver({{"gravity_direction", 3}}, section.boundaries, section.coupling, section.grouping, {}, list,
                  [](int, int) { return true; }, [](int) { return true; }, variant, L"", true);
        solver.compute(false);
        benchmark::DoNotOptimize(solver.getResults().size());
    }
}

void BM_SectionFlows(benchmark::State& s)
{
    BM_BuildPrecomputeCompute(s, "flows");
}
void BM_SectionDew(benchmark::State& s)
{
    BM_BuildPrecomputeCompute(s, "dew");
}
void BM_SectionMold(benchmark::State& s)
{
    BM_BuildPrecomputeCompute(s, "mold");
}

BENCHMARK(BM_SectionFlows)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionDew)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionMold)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
