// The report-tag tree of a simulation output and the lookup of occurrences in
// it. The output is the driver's own: the descriptor list of a steady 2D run
// ("flows" variant) as the driver builds it, every value at its descriptor's
// default, and the boundary lists (the vectors of the "Advanced" popup) and
// the area and boundary grids filled with one item or row per boundary, so
// that the tree holds about 1,000 tags. Measured, each beside a plain std::map
// keyed by the same full names in the same run:
//   - generateTags (the whole tree with its fixed roots), against building
//     that map from the tree's full names;
//   - a cached lookup of an occurrence text (every full name with "?f=2"),
//     against std::map::find of the full name;
//   - a lookup that finds nothing (every full name with "_x" appended: a full
//     depth-first search with its variant comparisons), against
//     std::map::find of the same text.
// Targets: generateTags under 20 ms, a cached lookup under 2 us, a lookup that
// finds nothing under 200 us.
//
// Usage: report_tag_bench [boundaries, default 38] [repeats, default 30]

#include "ReportTagFactory.h"

#include "SimulationOutputDescriptors.h"
#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
namespace hc = ci::heat_conduction_2d;

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fills the lists and grids of a described map with `count` entries each,
// descending into nested maps.
void fillLists(ci::ParameterMap& map, const ci::ParameterMapVector& descriptors, int count)
{
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const ci::ParameterMap& d = descriptors[i];
        const std::string type = ci::descriptorText(d, "type");
        const std::string bind = ci::descriptorText(d, "bind");
        if (ci::parameterIsMapType(type))
        {
            if (ci::ParameterMap* nested = ci::pparam(bind.c_str(), map))
                fillLists(*nested, ci::getParameterSubDefinitions(d), count);
        }
        else if (type == "parameter_vector")
        {
            const ci::ParameterMapVector element("parameter_map", d);
            ci::ParameterMap elementDescriptor;
            if (const auto* single = ci::pparam("parameter_map", d))
                elementDescriptor = *single;
            else if (!element.empty())
                elementDescriptor = element[0];
            std::vector<ci::ParameterMap> items;
            for (int k = 0; k < count; ++k)
            {
                ci::ParameterMap value;
                ci::makeDefault(value, ci::getParameterSubDefinitions(elementDescriptor), false, true);
                items.push_back({{"name", L"Boundary " + std::to_wstring(k + 1)}, {"value", value}});
            }
            map[bind] = items;
        }
        else if (type == "grid")
        {
            std::vector<ci::ParameterMap> rows(static_cast<std::size_t>(count));
            for (ci::ParameterMap& row : rows)
                ci::makeDefault(row, ci::getParameterSubDefinitions(d), false, true);
            map[bind] = rows;
        }
    }
}

void collectNames(const Veltrin::ReportTagFactory::TagList& tags, std::vector<std::wstring>& names)
{
    for (const auto& tag : tags)
    {
        names.push_back(tag->getTag());
        collectNames(tag->getChildren(), names);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int boundaries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 38;
    const int repeats = argc > 2 ? std::max(3, std::atoi(argv[2])) : 30;

    ci::DescriptorList descriptors;
    hc::generateOutputDescriptors(descriptors, hc::SimulationOutputMode(),
                                  hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    ci::ParameterMap output;
    ci::makeDefault(output, descriptors, false, true);
    fillLists(output, descriptors, boundaries);

    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    Veltrin::ReportTagFactory factory(units);
    factory.setVersionText(L"4.0.5 b831 64bit");

    // generateTags, and the reference map of the same full names.
    std::vector<double> generateTimes;
    std::vector<double> mapBuildTimes;
    std::vector<std::wstring> names;
    for (int r = 0; r < repeats; ++r)
    {
        const auto start = Clock::now();
        factory.generateTags(output, descriptors, nullptr, L"Wall floor junction");
        generateTimes.push_back(secondsSince(start));

        names.clear();
        collectNames(factory.getTags(), names);
        const auto mapStart = Clock::now();
        std::map<std::wstring, boost::shared_ptr<Veltrin::ReportTag>> byName;
        for (const std::wstring& name : names)
            byName.emplace(name, boost::shared_ptr<Veltrin::ReportTag>());
        mapBuildTimes.push_back(secondsSince(mapStart));
    }

    std::map<std::wstring, boost::shared_ptr<Veltrin::ReportTag>> reference;
    for (const std::wstring& name : names)
    {
        Veltrin::ReportTagOptions options;
        reference.emplace(name, factory.findTag(name, options));
    }

    // Cached lookups: the first pass fills the cache.
    std::vector<std::wstring> occurrences;
    for (const std::wstring& name : names)
        occurrences.push_back(name + L"?f=2");
    std::size_t found = 0;
    for (const std::wstring& text : occurrences)
    {
        Veltrin::ReportTagOptions options;
        found += factory.findTag(text, options) ? 1 : 0;
    }
    std::vector<double> cachedTimes;
    std::vector<double> referenceTimes;
    std::size_t sink = 0;
    for (int r = 0; r < repeats; ++r)
    {
        auto start = Clock::now();
        for (const std::wstring& text : occurrences)
        {
            Veltrin::ReportTagOptions options;
            sink += factory.findTag(text, options) ? options.size() : 0;
        }
        cachedTimes.push_back(secondsSince(start) / static_cast<double>(occurrences.size()));

        start = Clock::now();
        for (const std::wstring& name : names)
            sink += reference.find(name) != reference.end() ? 1 : 0;
        referenceTimes.push_back(secondsSince(start) / static_cast<double>(names.size()));
    }

    // Lookups that find nothing: a full search each time.
    std::vector<std::wstring> missing;
    for (const std::wstring& name : names)
        missing.push_back(name + L"_x");
    std::vector<double> missingTimes;
    std::vector<double> missingReferenceTimes;
    for (int r = 0; r < std::max(3, repeats / 10); ++r)
    {
        auto start = Clock::now();
        for (const std::wstring& text : missing)
        {
            Veltrin::ReportTagOptions options;
            sink += factory.findTag(text, options) ? 1 : 0;
        }
        missingTimes.push_back(secondsSince(start) / static_cast<double>(missing.size()));

        start = Clock::now();
        for (const std::wstring& text : missing)
            sink += reference.find(text) != reference.end() ? 1 : 0;
        missingReferenceTimes.push_back(secondsSince(start) / static_cast<double>(missing.size()));
    }

    const double generate = medianOf(generateTimes);
    const double mapBuild = medianOf(mapBuildTimes);
    const double cached = medianOf(cachedTimes);
    const double cachedReference = medianOf(referenceTimes);
    const double miss = medianOf(missingTimes);
    const double missReference = medianOf(missingReferenceTimes);

    std::printf("tags in the tree: %zu (%zu found by their occurrence text), %d boundaries, %d repeats\n",
                names.size(), found, boundaries, repeats);
    std::printf("%-28s %12s %14s %10s %10s\n", "", "report tags", "std::map ref.", "ratio", "target");
    std::printf("%-28s %9.3f ms %11.3f ms %10.1f %7.0f ms\n", "generateTags / map build", generate * 1e3,
                mapBuild * 1e3, generate / mapBuild, 20.0);
    std::printf("%-28s %9.3f us %11.3f us %10.1f %7.0f us\n", "cached lookup / find", cached * 1e6,
                cachedReference * 1e6, cached / cachedReference, 2.0);
    std::printf("%-28s %9.3f us %11.3f us %10.1f %7.0f us\n", "lookup finding nothing / find", miss * 1e6,
                missReference * 1e6, miss / missReference, 200.0);
    std::printf("(checksum %zu)\n", sink);
    const bool met = generate < 20e-3 && cached < 2e-6 && miss < 200e-6;
    std::printf("targets %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
