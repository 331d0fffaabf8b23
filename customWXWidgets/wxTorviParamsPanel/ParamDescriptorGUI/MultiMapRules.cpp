#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapRules.h"

#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <set>
#include <utility>

namespace TorviKastelworksWidgets
{

std::string multiMapEntryKey(const std::string& bind, int number)
{
    return bind + " " + std::to_string(number);
}

std::wstring multiMapNumberedName(const std::wstring& prefix, int number)
{
    return prefix + L" " + std::to_wstring(number);
}

void multiMapEntries(const ci::ParameterMap& value, std::vector<ci::ParameterMap>& entries,
                     std::vector<std::string>& keys)
{
    entries.clear();
    keys.clear();
    ci::getParameterMapsVector(value, entries, &keys, true);
}

std::vector<ci::ParameterMap> multiMapEntryBlocks(const std::vector<ci::ParameterMap>& subDefinitions,
                                                  const std::vector<std::string>& keys)
{
    std::vector<ci::ParameterMap> blocks;
    blocks.reserve(subDefinitions.size() * keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        for (const ci::ParameterMap& definition : subDefinitions)
        {
            ci::ParameterMap copy = definition;
            std::wstring name;
            ci::get_param("name", definition, name);
            copy["name"] = multiMapNumberedName(name, static_cast<int>(i) + 1);
            copy["bind"] = keys[i];
            blocks.push_back(std::move(copy));
        }
    return blocks;
}

bool multiMapEntryBlock(int position, int blockSize, int descriptorCount, int& first)
{
    if (blockSize <= 0 || position < 0 || descriptorCount < 0)
        return false;
    // In long arithmetic: a position from a list control is not trusted to
    // keep the product inside an int.
    const long long start = static_cast<long long>(position) * blockSize;
    if (start + blockSize > descriptorCount)
        return false;
    first = static_cast<int>(start);
    return true;
}

bool multiMapEntryKeyAt(const std::vector<ci::ParameterMap>& descriptors, int blockSize, int position,
                        std::string& key)
{
    int first = 0;
    if (!multiMapEntryBlock(position, blockSize, static_cast<int>(descriptors.size()), first))
        return false;
    key.clear();
    ci::get_param("bind", descriptors[static_cast<size_t>(first)], key);
    return true;
}

int multiMapNewEntryNumber(const std::string& bind, const std::vector<ci::ParameterMap>& descriptors,
                           const std::function<void(const std::string& key, int number)>& tried)
{
    std::set<std::string> taken;
    for (const ci::ParameterMap& descriptor : descriptors)
    {
        std::string key;
        if (ci::get_param("bind", descriptor, key))
            taken.insert(key);
    }
    // At most one more candidate than there are keys: the loop always ends.
    for (int number = 1;; ++number)
    {
        const std::string key = multiMapEntryKey(bind, number);
        if (tried)
            tried(key, number);
        if (taken.count(key) == 0)
            return number;
    }
}

bool multiMapListName(const ci::ParameterMap& descriptor, const std::string& key, int index,
                      const ci::ParameterMap& entry, std::wstring& name)
{
    MultiMapListNameCallback callback;
    if (ci::get_param("__list_name_callback__", descriptor, callback) && !callback.empty() &&
        callback(key, index, boost::any(entry), name))
        return true;
    bool fromEntry = false;
    ci::get_param("__list_name_from_par__", descriptor, fromEntry);
    const std::wstring* own = nullptr;
    if (fromEntry && ci::get_param("name", entry, own))
    {
        name = *own;
        return true;
    }
    std::wstring prefix;
    ci::get_param("name", descriptor, prefix);
    name = multiMapNumberedName(prefix, index + 1);
    return false;
}

bool multiMapSwapKeys(const std::vector<ci::ParameterMap>& descriptors, int blockSize, int lower,
                      std::string& upperKey, std::string& lowerKey)
{
    std::string upper;
    std::string below;
    if (lower < 1 || !multiMapEntryKeyAt(descriptors, blockSize, lower - 1, upper) ||
        !multiMapEntryKeyAt(descriptors, blockSize, lower, below))
        return false;
    upperKey = upper;
    lowerKey = below;
    return true;
}

void multiMapSwapValues(ci::ParameterMap& values, const std::string& first, const std::string& second)
{
    if (first == second)
        return;
    const auto a = values.find(first);
    const auto b = values.find(second);
    if (a != values.end() && b != values.end())
    {
        std::swap(a->second, b->second);
        return;
    }
    if (a == values.end() && b == values.end())
        return;
    const std::string& from = a != values.end() ? first : second;
    const std::string& to = a != values.end() ? second : first;
    boost::any moved = std::move(values[from]);
    values.erase(from);
    values[to] = std::move(moved);
}

} // namespace TorviKastelworksWidgets
