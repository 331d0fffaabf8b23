#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ci
{

namespace
{

// The record of `key` in `table`, filed last in `order` when it is new.
template <class Table, class Key>
typename Table::mapped_type& fileUnder(Table& table, std::vector<Key>& order, const Key& key)
{
    const auto [at, inserted] = table.try_emplace(key);
    if (inserted)
        order.push_back(key);
    return at->second;
}

} // namespace

DictionaryAlgorithmValidatorSharer::DictionaryAlgorithmValidatorSharer()
    : dictionary_validator(boost::make_shared<DictionaryAlgorithmValidator>())
{
}

DictionaryAlgorithmValidatorSharer::DictionaryAlgorithmValidatorSharer(const std::string& name)
    : dictionary_validator(boost::make_shared<DictionaryAlgorithmValidator>(name))
{
}

DictionaryAlgorithmValidatorSharer::~DictionaryAlgorithmValidatorSharer() = default;

void DictionaryAlgorithmValidatorSharer::share(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary, const std::string& key,
    const std::string& subKey)
{
    if (!dictionary)
        return;
    boost::shared_ptr<DictionaryAlgorithmValidatorSharer> self = shared_from_this();
    fileUnder(shared_entries, m_vSharedEntriesOrder, NodeKey(dictionary)).insert(std::make_pair(key, subKey));
    dictionary->sharer = std::move(self);
}

void DictionaryAlgorithmValidatorSharer::share(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary, const std::string& key)
{
    if (!dictionary)
        return;
    boost::shared_ptr<DictionaryAlgorithmValidatorSharer> self = shared_from_this();
    fileUnder(shared_sub_dicts, m_vSharedSubDictsOrder, NodeKey(dictionary)).insert(key);
    dictionary->sharer = std::move(self);
}

void DictionaryAlgorithmValidatorSharer::unshare(
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary)
{
    if (!dictionary || dictionary->sharer.get() != this)
        return;
    // Without the sharer first, so that the dictionary's own map is the one unfiled and filed.
    const boost::shared_ptr<DictionaryAlgorithmValidatorSharer> self = shared_from_this();
    dictionary->sharer.reset();
    const NodeKey key(dictionary);
    const auto sameKey = [&key](const NodeKey& other)
    { return !key.owner_before(other) && !other.owner_before(key); };
    if (const auto whole = shared_sub_dicts.find(key); whole != shared_sub_dicts.end())
    {
        for (const std::string& sharedKey : whole->second)
        {
            dictionary->disconnect(sharedKey);
            for (const auto& [subKey, node] : dictionary_validator->getValidators(sharedKey))
                if (const auto held = node.lock())
                    dictionary->fileAndLink(held, sharedKey, subKey);
        }
        shared_sub_dicts.erase(whole);
    }
    shared_entries.erase(key);
    m_vSharedSubDictsOrder.erase(
        std::remove_if(m_vSharedSubDictsOrder.begin(), m_vSharedSubDictsOrder.end(), sameKey),
        m_vSharedSubDictsOrder.end());
    m_vSharedEntriesOrder.erase(
        std::remove_if(m_vSharedEntriesOrder.begin(), m_vSharedEntriesOrder.end(), sameKey),
        m_vSharedEntriesOrder.end());
}

bool DictionaryAlgorithmValidatorSharer::isShared(const boost::shared_ptr<const AlgorithmValidator>& node,
                                                  const std::string& key, const std::string& subKey) const
{
    const auto found = shared_entries.find(NodeKey(node));
    return found != shared_entries.end() && found->second.count(std::make_pair(key, subKey)) > 0;
}

bool DictionaryAlgorithmValidatorSharer::isShared(const boost::shared_ptr<const AlgorithmValidator>& node,
                                                  const std::string& key) const
{
    const auto found = shared_sub_dicts.find(NodeKey(node));
    return found != shared_sub_dicts.end() && found->second.count(key) > 0;
}

} // namespace ci
