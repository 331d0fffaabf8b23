#pragma once

// The rules of the parameter-map list, without windows. Its value is a map
// whose map-valued members are the entries, each under the list's "bind", a
// blank and its number n >= 1 ("layer 1", "layer 2", ...). The entries' panel
// describes entry i (in list order) by block i of the descriptor list: one
// copy of each sub-definition, bound to the entry's key.

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <functional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

// The callbacks a list descriptor may carry; one stored with another function
// type is not called.
// (entry key, entry position, the entry's map in an any, name to fill in):
// true when it supplied the name.
using MultiMapListNameCallback = boost::function<bool(const std::string&, int, const boost::any&, std::wstring&)>;
// The key of an entry added or removed.
using MultiMapEntryCallback = boost::function<void(const std::string&)>;
// The keys of the upper and the lower entry, after their contents were exchanged.
using MultiMapSwapCallback = boost::function<void(const std::string&, const std::string&)>;

// Keeps a value that holds a T; replaces any other by the descriptor's
// "default" read as a T, or by `fallback` when there is no such "default".
template <class T> void checkValue(boost::any& value, const ci::ParameterMap& descriptor, T fallback)
{
    if (boost::any_cast<T>(&value) != nullptr)
        return;
    const auto stored = descriptor.find("default");
    if (stored != descriptor.end())
        if (const T* typed = boost::any_cast<T>(&stored->second))
            fallback = *typed;
    value = fallback;
}

// "<bind> <number>".
std::string multiMapEntryKey(const std::string& bind, int number);
// `prefix` followed by a blank and the number.
std::wstring multiMapNumberedName(const std::wstring& prefix, int number);

// The entries of a list value and their keys in list order: by the number
// after the key's last blank (entry 10 after entry 9), then any others.
void multiMapEntries(const ci::ParameterMap& value, std::vector<ci::ParameterMap>& entries,
                     std::vector<std::string>& keys);

// The descriptors of the entries' panel for these keys in this order: per
// key a copy of every sub-definition bound to the key and named with its
// "name" and the entry's position + 1.
std::vector<ci::ParameterMap> multiMapEntryBlocks(const std::vector<ci::ParameterMap>& subDefinitions,
                                                  const std::vector<std::string>& keys);

// The index of the first descriptor of entry `position`'s block; false when
// there are no blocks (`blockSize` 0) or the block is not wholly inside the
// list.
bool multiMapEntryBlock(int position, int blockSize, int descriptorCount, int& first);
// The key of entry `position`: the "bind" of its block's first descriptor;
// false when the block is outside the list.
bool multiMapEntryKeyAt(const std::vector<ci::ParameterMap>& descriptors, int blockSize, int position,
                        std::string& key);

// The number of a new entry: the first c = 1, 2, ... whose key no
// descriptor binds. `tried` hears every key considered, in order, the one
// chosen last.
int multiMapNewEntryNumber(const std::string& bind, const std::vector<ci::ParameterMap>& descriptors,
                           const std::function<void(const std::string& key, int number)>& tried);

// The name of an entry in the list, first rule that applies: the list-name
// callback when it answers true; the entry's own wide "name" when
// "__list_name_from_par__" is true (both results true); else the list's
// "name", a blank and index + 1 (result false).
bool multiMapListName(const ci::ParameterMap& descriptor, const std::string& key, int index,
                      const ci::ParameterMap& entry, std::wstring& name);

// The two keys whose contents exchange when entry `lower` moves up past
// entry `lower` - 1; false when either block lies outside the list.
bool multiMapSwapKeys(const std::vector<ci::ParameterMap>& descriptors, int blockSize, int lower,
                      std::string& upperKey, std::string& lowerKey);
// Exchanges what the two keys hold; a missing key is exchanged as missing.
void multiMapSwapValues(ci::ParameterMap& values, const std::string& first, const std::string& second);

} // namespace TorviKastelworksWidgets
