#pragma once

// The fixed-seed mutation run the tests of the first-generation readers share:
// a sound file, cut short, with bits flipped and with hostile words and
// doubles written over it, each input read under an address-space limit and
// timed, a sample of the refused and of the loaded inputs checked in full.

#include "AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace import_mutation
{

template <class T> void patch(std::string& bytes, std::size_t at, T value)
{
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&bytes[at], &value, sizeof(T));
}

inline std::array<double, 5> hostileDoubles()
{
    return {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            1e308, -1e300};
}

// How a source is damaged: cut short at every length below `everyByteUpTo`,
// then in about `cutSteps` steps; bits, words and doubles changed at or after
// `firstByte` (a reader may skip a header it checks first).
struct Damage
{
    std::size_t everyByteUpTo;
    std::size_t cutSteps;
    std::size_t firstByte;
    int bitFlips;
    int wordPatches;
    int doublePatches;
};

// Reads each input with `Reader`, which gives the project type, the outcome
// of a load, whether it loaded, the outcomes a refusal may have, and the full
// checks `refused` and `loaded` (an empty text when they pass).
template <class Reader> class MutationRun
{
public:
    void check(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        auto project = std::make_unique<typename Reader::Project>();
        typename Reader::Outcome outcome{};
        {
            const test_limits::AddressSpaceLimit limit(1ull << 28);
            outcome = Reader::load(bytes, *project);
        }
        ++m_iRuns;
        if (!Reader::isLoaded(outcome))
        {
            if (m_iRefused++ % 8 == 0)
            {
                EXPECT_EQ(m_reader.refused(bytes, outcome), "");
            }
            else
            {
                Reader::expectKnownRefusal(outcome);
            }
        }
        else
            EXPECT_EQ(m_reader.loaded(bytes, *project, m_iLoaded++ % 3 == 0), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    // Each damage of `damage` once, at positions drawn from `random`.
    template <class Word, std::size_t N>
    void damageAndCheck(const std::string& source, const Damage& damage, std::mt19937& random,
                        const Word (&hostileWords)[N], const std::string& wordName)
    {
        check(source, "undamaged");
        for (std::size_t length = 0; length < source.size();
             length += length < damage.everyByteUpTo ? 1 : source.size() / damage.cutSteps + 1)
            check(source.substr(0, length), "cut at " + std::to_string(length));

        std::uniform_int_distribution<std::size_t> position(damage.firstByte, source.size() - 1);
        for (int i = 0; i < damage.bitFlips; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
            check(damaged, "bit flipped at " + std::to_string(at));
        }
        for (int i = 0; i < damage.wordPatches; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            const Word word = hostileWords[i % N];
            patch(damaged, at, word);
            check(damaged, wordName + " " + std::to_string(word) + " at " + std::to_string(at));
        }
        const auto doubles = hostileDoubles();
        for (int i = 0; i < damage.doublePatches; ++i)
        {
            std::string damaged = source;
            const std::size_t at = position(random);
            patch(damaged, at, doubles[i % doubles.size()]);
            check(damaged, "double at " + std::to_string(at));
        }
    }

    // Both outcomes must have been reached, or the mutations test nothing.
    void expectBothOutcomes() const
    {
        EXPECT_GT(m_iRefused, m_iRuns / 4);
        EXPECT_LT(m_iRefused, m_iRuns);
    }

private:
    Reader m_reader;
    int m_iRuns = 0;
    int m_iRefused = 0;
    int m_iLoaded = 0;
};

} // namespace import_mutation
