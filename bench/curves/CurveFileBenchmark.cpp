// Saves and loads a curve file of 100,000 keys through the curve key editor's
// curve files (the replacing file and the checked reader the Load and Save
// tools use), beside a bare Boost binary archive saving and loading the same
// key vector to and from a plain file in the same folder.
//
// Run: build/bench/curves/curve_file_bench

#include "wxTorviSpEditor/CurveFile.h"
#include "../common/Timing.h"

#include "numeric/InterpolationCurveBuilderSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

using bench::Clock;
using bench::median;
using Builder = TorviKastelworksWidgets::curve_file::Builder;
constexpr int kKeys = 100000;
constexpr int kRuns = 7;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    Builder curve;
    curve.keys.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i)
    {
        Builder::key_t key;
        key.time = 3600.0 * i;
        key.value = 10.0 + 8.0 * std::sin(i * 0.001);
        key.in_weight = key.out_weight = 0.2;
        curve.keys.push_back(key);
    }
    const auto folder = std::filesystem::temp_directory_path() / "curve_file_bench";
    std::filesystem::create_directories(folder);
    const auto curvePath = (folder / "curve.vtc").string();
    const auto barePath = (folder / "bare.bin").string();

    std::vector<double> save, load, bareSave, bareLoad;
    for (int run = 0; run < kRuns; ++run)
    {
        auto start = Clock::now();
        if (!TorviKastelworksWidgets::curve_file::save(curvePath, curve))
            return 1;
        save.push_back(since(start));
        start = Clock::now();
        const Builder loaded = TorviKastelworksWidgets::curve_file::load(curvePath);
        load.push_back(since(start));
        if (loaded.keys.size() != curve.keys.size())
            return 1;

        start = Clock::now();
        {
            std::ofstream out(barePath, std::ios::binary);
            boost::archive::binary_oarchive archive(out);
            archive << curve.keys;
        }
        bareSave.push_back(since(start));
        start = Clock::now();
        std::vector<Builder::key_t> keys;
        {
            std::ifstream in(barePath, std::ios::binary);
            boost::archive::binary_iarchive archive(in);
            archive >> keys;
        }
        bareLoad.push_back(since(start));
        if (keys.size() != curve.keys.size())
            return 1;
    }
    std::filesystem::remove_all(folder);
    const double s = median(save), l = median(load), bs = median(bareSave), bl = median(bareLoad);
    std::printf("%d keys, median of %d runs\n", kKeys, kRuns);
    std::printf("save: curve file %.1f ms, bare archive %.1f ms, ratio %.2f\n", s, bs, s / bs);
    std::printf("load: curve file %.1f ms, bare archive %.1f ms, ratio %.2f\n", l, bl, l / bl);
    return 0;
}
