// Validation of a long chain of nodes, and saving and loading a large
// parameter map through the value serializer, beside a map of plain doubles
// archived by Boost directly as the reference.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "math/vec2.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"

#include <benchmark/benchmark.h>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/map.hpp>

#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{

using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

constexpr int chainLength = 10000;
constexpr int mapSize = 100000;

std::vector<NodePtr> makeChain(int length)
{
    std::vector<NodePtr> chain;
    chain.reserve(length);
    for (int i = 0; i < length; ++i)
    {
        chain.push_back(boost::make_shared<ci::ParameterMapAlgorithmValidator>("n" + std::to_string(i),
                                                                               ci::DescriptorList()));
        if (i > 0)
            ci::AlgorithmValidator::connect(chain[i - 1], chain[i]);
    }
    chain.back()->validate();
    return chain;
}

// The whole chain recomputes: its first node changed.
void BM_ValidateChainAfterChangeAtTheTop(benchmark::State& state)
{
    const auto chain = makeChain(chainLength);
    for (auto _ : state)
    {
        chain.front()->invalidate();
        benchmark::DoNotOptimize(chain.back()->validate());
    }
    state.counters["nodes"] = chainLength;
}
BENCHMARK(BM_ValidateChainAfterChangeAtTheTop)->Unit(benchmark::kMillisecond);

// Nothing changed: the validation only walks the chain.
void BM_ValidateValidChain(benchmark::State& state)
{
    const auto chain = makeChain(chainLength);
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.back()->validate());
}
BENCHMARK(BM_ValidateValidChain)->Unit(benchmark::kMillisecond);

// Doubles, ints, texts and small vectors in equal parts.
ci::ParameterMap makeMixedMap(int size)
{
    ci::ParameterMap map;
    for (int i = 0; i < size; ++i)
    {
        char key[16];
        std::snprintf(key, sizeof key, "key%06d", i);
        switch (i % 4)
        {
        case 0:
            map[key] = 0.5 * i;
            break;
        case 1:
            map[key] = i;
            break;
        case 2:
            map[key] = std::string("value");
            break;
        default:
            map[key] = ci::math::vec2<double>(i, -i);
            break;
        }
    }
    return map;
}

std::map<std::string, double> makeDoubleMap(int size)
{
    std::map<std::string, double> map;
    for (int i = 0; i < size; ++i)
    {
        char key[16];
        std::snprintf(key, sizeof key, "key%06d", i);
        map[key] = 0.5 * i;
    }
    return map;
}

// Appends to a string whose capacity is kept between runs, so that the
// timings measure the archive and not the growth of a memory stream.
class ReservedStringBuffer : public std::streambuf
{
public:
    explicit ReservedStringBuffer(std::string& target) : m_target(target) { m_target.clear(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_target.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        m_target.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    std::string& m_target;
};

template <class Map> void saveMap(benchmark::State& state, const Map& map)
{
    std::string bytes;
    bytes.reserve(std::size_t(64) << 20);
    for (auto _ : state)
    {
        ReservedStringBuffer buffer(bytes);
        std::ostream stream(&buffer);
        boost::archive::binary_oarchive archive(stream);
        archive << map;
    }
    state.counters["values"] = static_cast<double>(map.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <class Map> void loadMap(benchmark::State& state, const Map& map)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << map;
    }
    const std::string bytes = out.str();
    for (auto _ : state)
    {
        Map loaded;
        std::istringstream stream(bytes, std::ios::binary);
        boost::archive::binary_iarchive archive(stream);
        archive >> loaded;
        benchmark::DoNotOptimize(loaded.size());
    }
    state.counters["values"] = static_cast<double>(map.size());
}

void BM_SaveParameterMap(benchmark::State& state)
{
    saveMap(state, makeMixedMap(mapSize));
}
BENCHMARK(BM_SaveParameterMap)->Unit(benchmark::kMillisecond);

void BM_LoadParameterMap(benchmark::State& state)
{
    loadMap(state, makeMixedMap(mapSize));
}
BENCHMARK(BM_LoadParameterMap)->Unit(benchmark::kMillisecond);

void BM_SaveParameterMapOfDoubles(benchmark::State& state)
{
    ci::ParameterMap map;
    for (const auto& entry : makeDoubleMap(mapSize))
        map[entry.first] = entry.second;
    saveMap(state, map);
}
BENCHMARK(BM_SaveParameterMapOfDoubles)->Unit(benchmark::kMillisecond);

void BM_LoadParameterMapOfDoubles(benchmark::State& state)
{
    ci::ParameterMap map;
    for (const auto& entry : makeDoubleMap(mapSize))
        map[entry.first] = entry.second;
    loadMap(state, map);
}
BENCHMARK(BM_LoadParameterMapOfDoubles)->Unit(benchmark::kMillisecond);

// Reference: the same doubles in a std::map<std::string, double>, without the serializer.
void BM_SaveReferenceMapOfDoubles(benchmark::State& state)
{
    saveMap(state, makeDoubleMap(mapSize));
}
BENCHMARK(BM_SaveReferenceMapOfDoubles)->Unit(benchmark::kMillisecond);

void BM_LoadReferenceMapOfDoubles(benchmark::State& state)
{
    loadMap(state, makeDoubleMap(mapSize));
}
BENCHMARK(BM_LoadReferenceMapOfDoubles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Veltrin::addAnySerializationTypes();
    Veltrin::addAnySerializationTypes3D();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
