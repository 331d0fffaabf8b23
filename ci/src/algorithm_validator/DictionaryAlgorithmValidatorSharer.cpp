#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"

#include <boost/make_shared.hpp>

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
