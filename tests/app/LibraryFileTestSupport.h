#pragma once

// For the tests of the tree library files (labels, views): entries as other
// versions of the program wrote them, and damaged copies of a file.

#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A tree library entry as other versions of the program wrote it: `Fields`
// holds what the entry stored and writes it with `fields(ar, entryVersion)`;
// the entry is written at class version `EntryVersion` and its node at
// `NodeVersion`.
template <class Fields, unsigned EntryVersion, unsigned NodeVersion> struct OldLibraryEntry : Fields
{
    OldLibraryEntry() = default;
    OldLibraryEntry(const OldLibraryEntry&) = default;
    OldLibraryEntry& operator=(const OldLibraryEntry&) = default;
    virtual ~OldLibraryEntry() = default;
    template <class Archive> void serialize(Archive& ar, unsigned int /*version*/)
    {
        Fields::fields(ar, EntryVersion);
    }
};

namespace boost::serialization
{
template <class F, unsigned E, unsigned N> struct version<OldLibraryEntry<F, E, N>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<E> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
template <class F, unsigned E, unsigned N> struct tracking_level<OldLibraryEntry<F, E, N>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_selectively> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
} // namespace boost::serialization

namespace TorviKastelworksWidgets
{
template <class F, unsigned E, unsigned N> struct TreeLibraryItem<OldLibraryEntry<F, E, N>>
{
    static constexpr unsigned int nodeVersion = N;
    static void markFolder(OldLibraryEntry<F, E, N>&) {}
};
} // namespace TorviKastelworksWidgets

// The bytes of a file cut short at about sixty lengths from none, then 150
// copies with one to four bits flipped at places drawn from `seed`.
inline std::vector<std::string> damagedCopies(const std::string& original, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::string> damaged;
    for (std::size_t length = 0; length < original.size(); length += 1 + original.size() / 60)
        damaged.push_back(original.substr(0, length));
    for (int i = 0; i < 150; ++i)
    {
        std::string bytes = original;
        const int flips = 1 + int(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] ^= char(1u << (random() % 8));
        damaged.push_back(bytes);
    }
    return damaged;
}
